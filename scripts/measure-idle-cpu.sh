#!/usr/bin/env bash
# Measures the course player in a window under Xvfb: start to first drawn frame (the
# median of RUNS starts), CPU used while the course waits for a key (at the first page and
# at the topic menu), the time from a key press to the frame that shows it, memory.
# Usage: scripts/measure-idle-cpu.sh [COURSE_BINARY] [SECONDS] [RUNS]   (needs xvfb, xdotool)
set -euo pipefail

binary=${1:-build/course}
seconds=${2:-10}
runs=${3:-1}
binary=$(realpath "$binary")

# Re-run inside a virtual X server of its own, with the x11 video driver.
if [ -z "${MEASURE_IN_XVFB:-}" ]; then
  MEASURE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$binary" "$seconds" "$runs"
fi
export SDL_VIDEODRIVER=x11
# An audio device that exists everywhere and plays in real time; it discards the sound.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# CPU per cent of one core over $seconds.
measure_cpu() {
  local before after
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  awk -v d=$((after - before)) -v t="$ticks" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * d / t / s}'
}

# Starts the course afresh and waits for its first frame; appends start to frame in ms to
# $work/first-frames.
start_course() {
  rm -f "$work/frames.log"
  local start_us first_us
  start_us=$(date +%s%6N)
  "$binary" play --learner "Idle Measure" --restart --state-dir "$work/state" \
    --frame-log "$work/frames.log" 2>"$work/stderr" &
  pid=$!
  for _ in $(seq 500); do
    [ -s "$work/frames.log" ] && break
    sleep 0.01
  done
  [ -s "$work/frames.log" ] || { echo "no frame was drawn" >&2; cat "$work/stderr" >&2; exit 1; }
  first_us=$(awk 'NR == 1 {print $3}' "$work/frames.log")
  echo $(( (first_us - start_us) / 1000 )) >>"$work/first-frames"
}

# The last start stays running for the figures after it.
for run in $(seq "$runs"); do
  start_course
  if [ "$run" -lt "$runs" ]; then
    kill "$pid"
    wait "$pid" 2>/dev/null || true
  fi
done
median=$(sort -n "$work/first-frames" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
echo "start to first drawn frame: $median ms (median of $runs)"

sleep 3  # the first page is drawn and waits at its pause
echo "CPU waiting at the first page: $(measure_cpu)% of one core over ${seconds} s"
frames_before=$(wc -l <"$work/frames.log")
key_us=$(date +%s%6N)
xdotool key space
sleep 3  # the prompt is blanked, the topic menu is drawn and waits for a choice
# xdotool's own start is in the figure: it is an upper bound.
shown_us=$(awk -v n="$frames_before" 'NR == n + 1 {print $3}' "$work/frames.log")
echo "key press to the frame showing it: at most $(( (shown_us - key_us) / 1000 )) ms"
echo "CPU waiting at the topic menu: $(measure_cpu)% of one core over ${seconds} s"
echo "frames presented so far: $(wc -l <"$work/frames.log")"
grep -E 'VmRSS|VmHWM' "/proc/$pid/status" | awk '{printf "%s %.1f MB\n", $1, $2 / 1024}'
