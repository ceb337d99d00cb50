#!/usr/bin/env bash
# Measures `course package web` on the demo course and on the demo with PICTURES picture
# files that no step loads beside it (default 20,000; the demo reads its pictures from its
# own folder): the wall time and peak resident memory (/usr/bin/time), the best of RUNS
# runs, and the files in each package. The runtime is the real one when built, else a
# stand-in of small files (the copy of course.wasm is then left out of the figures).
# Usage: scripts/measure-web-package.sh [BUILD_DIR] [PICTURES] [RUNS]
set -euo pipefail

build=${1:-build}
pictures=${2:-20000}
runs=${3:-3}
course="$build/course"
[[ -x "$course" ]] || { echo "no program at $course: build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

runtime="$work/runtime"
mkdir -p "$runtime"
for name in index.html page.js page.css course-files.js course.js course.wasm; do
  echo "$name" >"$runtime/$name"
done
cp -r "$build/courses/demo" "$work/demo"
cp -r "$build/courses/demo" "$work/crowded"
python3 - "$work/crowded" "$pictures" <<'PY'
import sys
folder, count = sys.argv[1], int(sys.argv[2])
picture = open(f"{folder}/TENT.SCR", "rb").read()
for n in range(count):
    open(f"{folder}/X{n:05d}.SCR", "wb").write(picture)
PY

measure() {
  local label=$1 folder=$2 best="" line
  for _ in $(seq "$runs"); do
    rm -rf "$work/site"
    line=$(/usr/bin/time -f "%e %M" "$course" package web --runtime "$runtime" "$folder" \
      "$work/site" 2>&1 >/dev/null | tail -1)
    if [[ -z "$best" ]] || awk -v a="${line%% *}" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then
      best=$line
    fi
  done
  printf '%-40s %6s s %8s KB %7s files\n' "$label" "${best%% *}" "${best##* }" \
    "$(find "$work/site" -type f | wc -l)"
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
measure "demo" "$work/demo"
measure "demo with $pictures pictures unused" "$work/crowded"
