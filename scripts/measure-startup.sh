#!/usr/bin/env bash
# Measures `course play` on the demo course: the time from start to the first frame the
# window presents (under Xvfb), its resident memory, and its CPU use while it waits for a key;
# and the same start-up and memory headless. Usage: scripts/measure-startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail

build=${1:-build}
runs=${2:-5}
course="$build/course"
[[ -x "$course" ]] || { echo "no program at $course: build first" >&2; exit 1; }
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

now_us() { echo $(( $(date +%s%N) / 1000 )); }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

echo "== headless: start to the first wait for a key (the first page drawn), peak memory"
for _ in $(seq "$runs"); do
    start=$(now_us)
    /usr/bin/time -f "%M" -o "$work/time" "$course" play --front headless --restart \
        --learner "Measure Startup" --state-dir "$work/state" --keys "" >/dev/null 2>&1 || true
    echo "$(( ($(now_us) - start) / 1000 )) $(tail -n 1 "$work/time")"
done >"$work/headless"
echo "start-up: $(awk '{ print $1 }' "$work/headless" | median) ms (median of $runs)"
echo "peak resident memory: $(awk '{ print $2 }' "$work/headless" | median) KB"

if ! command -v Xvfb >/dev/null; then
    echo "no Xvfb: the window figures are not measured"
    exit 0
fi
display=":$(( 90 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY="$display"

echo "== window under Xvfb ($display): start to the first presented frame"
for _ in $(seq "$runs"); do
    rm -f "$work/frames"
    start=$(now_us)
    COURSE_WINDOW_FRAME_LOG="$work/frames" "$course" play --mute --restart \
        --learner "Measure Startup" --state-dir "$work/state" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 300); do
        [[ -s "$work/frames" ]] && break
        sleep 0.01
    done
    first=$(awk 'NR == 1 { print $3 }' "$work/frames" 2>/dev/null || echo "")
    [[ -n "$first" ]] && echo $(( (first - start) / 1000 ))
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
done >"$work/window"
echo "start-up to first frame: $(median <"$work/window") ms (median of $(wc -l <"$work/window"))"

echo "== window waiting for a key on the first page: memory and CPU over 10 s"
"$course" play --mute --restart --learner "Measure Startup" --state-dir "$work/state" \
    >/dev/null 2>&1 &
pid=$!
sleep 2
ticks_before=$(cpu_ticks "$pid")
sleep 10
ticks_after=$(cpu_ticks "$pid")
rss=$(awk '/VmRSS/ { print $2 }' "/proc/$pid/status")
peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
hz=$(getconf CLK_TCK)
echo "resident memory: $rss KB (peak $peak KB)"
awk -v t=$(( ticks_after - ticks_before )) -v hz="$hz" \
    'BEGIN { printf "CPU while waiting: %.2f%% of one core (%d ticks of 1/%d s in 10 s)\n", 100 * t / hz / 10, t, hz }'
