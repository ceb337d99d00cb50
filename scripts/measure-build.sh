#!/usr/bin/env bash
# Measures a clean build of the default target as CI makes it (RelWithDebInfo, -Werror,
# Ninja, -jJOBS): RUNS times, each in a fresh build folder with the compiler cache off, the
# configure step not counted. Prints per run the wall and user CPU seconds with the load
# average at the start (the machine is shared, so the load says how far runs compare), then
# the slowest compile steps of the last run from Ninja's log.
# Usage: scripts/measure-build.sh [RUNS] [JOBS] [-- extra cmake arguments]
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-3}
jobs=${2:-8}
shift $(( $# < 2 ? $# : 2 ))
[[ ${1:-} == -- ]] && shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export CCACHE_DISABLE=1
unset CMAKE_CXX_COMPILER_LAUNCHER
for run in $(seq "$runs"); do
    dir="$work/build-$run"
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-Werror \
        "$@" >/dev/null
    load=$(cut -d ' ' -f 1 /proc/loadavg)
    /usr/bin/time -f "%e %U" -o "$work/time" cmake --build "$dir" -j"$jobs" >"$work/log" ||
        { tail -n 40 "$work/log" >&2; exit 1; }
    read -r wall user <"$work/time"
    steps=$(awk -F "\t" 'NR > 1 && $4 ~ /\.o$/' "$dir/.ninja_log" | sort -u | wc -l)
    echo "run $run: ${wall} s wall, ${user} s user CPU, load ${load} at start, $steps objects"
    [[ $run == "$runs" ]] || rm -rf "$dir"
done

# .ninja_log: start and end in milliseconds, then the output; the last entry of each output
# is the one of this build.
echo "== slowest compile steps of the last run (seconds)"
awk -F '\t' 'NR > 1 && $4 ~ /\.o$/ { t[$4] = ($2 - $1) / 1000 }
    END { for (o in t) printf "%6.1f %s\n", t[o], o }' "$dir/.ninja_log" |
    sort -rn | head -n 25 | sed -e 's|CMakeFiles/[^/]*\.dir/||'
echo "== when the programs were linked (seconds from the start of the build)"
awk -F '\t' 'NR > 1 && ($4 == "course" || $4 == "tests/course_tests") {
        printf "%s: linked from %.1f to %.1f\n", $4, $1 / 1000, $2 / 1000 }
    NR > 1 && $4 ~ /\.o$/ && $2 > last { last = $2 }
    END { printf "the last object compiled at %.1f\n", last / 1000 }' "$dir/.ninja_log"
echo "== compile time by folder (seconds, summed over its objects)"
awk -F '\t' 'NR > 1 && $4 ~ /\.o$/ { split($4, p, "/"); t[p[1]] += ($2 - $1) / 1000; all += ($2 - $1) / 1000 }
    END { for (d in t) printf "%7.1f %s\n", t[d], d; printf "%7.1f all\n", all }' \
    "$dir/.ninja_log" | sort -rn
