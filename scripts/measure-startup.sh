#!/usr/bin/env bash
# Measures `course play --front headless` on the demo course: the time from start to the
# first wait for a key (the first page drawn), and its peak resident memory, medians of
# RUNS runs. The window's figures are scripts/measure-idle-cpu.sh's.
# Usage: scripts/measure-startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail

build=${1:-build}
runs=${2:-5}
course="$build/course"
[[ -x "$course" ]] || { echo "no program at $course: build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now_us() { echo $(( $(date +%s%N) / 1000 )); }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "== headless: start to the first wait for a key (the first page drawn), peak memory"
for _ in $(seq "$runs"); do
    start=$(now_us)
    /usr/bin/time -f "%M" -o "$work/time" "$course" play --front headless --restart \
        --learner "Measure Startup" --state-dir "$work/state" --keys "" >/dev/null 2>&1 || true
    echo "$(( ($(now_us) - start) / 1000 )) $(tail -n 1 "$work/time")"
done >"$work/headless"
echo "start-up: $(awk '{ print $1 }' "$work/headless" | median) ms (median of $runs)"
echo "peak resident memory: $(awk '{ print $2 }' "$work/headless" | median) KB"
