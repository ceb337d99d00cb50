#!/usr/bin/env bash
# Measures the time from a key press to the first changed pixel of the screen, from
# outside the program: an XTEST key event into an Xvfb of its own, then the root window's
# pixels read until they change (scripts/key-to-pixel.cpp). PRESSES presses each at the
# demo course's first page waiting at its pause, at the topic menu, and in an answer
# field; prints each figure's median, lowest and highest, with the machine's load.
# Usage: scripts/measure-key-latency.sh [COURSE_BINARY] [PRESSES]
#   (needs xvfb, xdotool, a C++ compiler and libxtst-dev)
set -euo pipefail

binary=$(realpath "${1:-build/course}")
presses=${2:-20}
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
log_dir=$(mktemp -d /dev/shm/course-keys.XXXXXX 2>/dev/null || mktemp -d)
xvfb=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work" "$log_dir"
}
trap cleanup EXIT

c++ -O2 -o "$work/key-to-pixel" "$here/key-to-pixel.cpp" -lX11 -lXext -lXtst

# shellcheck source=scripts/own-xvfb.sh
source "$here/own-xvfb.sh"
start_own_xvfb 800x600 "$work"

log=$log_dir/frames.log
frames_now() { { wc -l <"$log"; } 2>/dev/null || echo 0; }

# Waits until no frame has been presented for `quiet` hundredths of a second.
wait_for_stillness() {
  local quiet=$1 last=-1 still=0 count
  for _ in $(seq 3000); do
    count=$(frames_now)
    if [ "$count" -eq "$last" ]; then
      still=$((still + 1))
      [ "$still" -ge "$quiet" ] && return 0
    else
      still=0
      last=$count
    fi
    sleep 0.01
  done
}

# Waits for the next frame: a blinking cursor then has most of its period to go.
wait_for_next_frame() {
  local from
  from=$(frames_now)
  while [ "$(frames_now)" -eq "$from" ]; do sleep 0.002; done
}

start_course() {
  rm -f "$log"
  "$binary" play --learner "Key Measure" --restart --state-dir "$work/state" --mute \
    --scale 2 --frame-log "$log" 2>"$work/stderr" &
  pid=$!
  wait_for_stillness 100
}

stop_course() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

# Goes on with keys, each once the screen is still.
keys_then_still() {
  for key in "$@"; do
    xdotool key "$key"
    wait_for_stillness 50
  done
}

summary() {
  sort -n "$work/$1" | awk -v name="$2" '
    { v[NR] = $1 / 1000 }
    END { printf "%s: median %.1f ms, lowest %.1f, highest %.1f (%d presses)\n", name, v[int((NR + 1) / 2)], v[1], v[NR], NR }'
}

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
for _ in $(seq "$presses"); do
  start_course
  "$work/key-to-pixel" space >>"$work/pause"
  stop_course
done
summary pause "at a pause (the first page)"

for _ in $(seq "$presses"); do
  start_course
  keys_then_still space
  "$work/key-to-pixel" 4 >>"$work/menu"
  stop_course
done
summary menu "at the topic menu (topic 4)"

# Topic 1's first exercise: a letter typed into the answer field, then rubbed out.
start_course
keys_then_still space 1 space space
for i in $(seq "$presses"); do
  if [ $((i % 2)) -eq 1 ]; then key=c; else key=BackSpace; fi
  wait_for_next_frame
  "$work/key-to-pixel" "$key" >>"$work/answer"
done
stop_course
summary answer "in an answer field (a letter, then Backspace)"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
