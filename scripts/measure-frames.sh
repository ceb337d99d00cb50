#!/usr/bin/env bash
# Measures how the window presents animation, under an Xvfb of its own on SDL's x11
# driver: the intervals between presented frames (a histogram) for three console-script
# animations and for the demo course's pen and showcase pages, the CPU time per presented
# frame at 640x480 and 1280x960 (the process and the X server), and the time from start
# to the first frame that shows the page. With FRAMES_DIR it also keeps screenshots taken
# every 50 ms through the pen and showcase pages there, to look at.
# Usage: scripts/measure-frames.sh [COURSE_BINARY] [FRAMES_DIR]   (needs xvfb, xdotool,
# and imagemagick for FRAMES_DIR)
set -euo pipefail

binary=$(realpath "${1:-build/course}")
frames_dir=${2:-}
demo=$(dirname "$binary")/courses/demo

work=$(mktemp -d)
# The frame log in memory where the machine has a tmpfs: a line written to a disk's file
# system each frame would be a good part of the CPU time measured.
log_dir=$(mktemp -d /dev/shm/course-frames.XXXXXX 2>/dev/null || mktemp -d)
xvfb=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work" "$log_dir"
}
trap cleanup EXIT

# shellcheck source=scripts/own-xvfb.sh
source "$(dirname "$(realpath "$0")")/own-xvfb.sh"
start_own_xvfb 1600x1200 "$work"

log=$log_dir/frames.log
frames_now() { { wc -l <"$log"; } 2>/dev/null || echo 0; }
# CPU time in microseconds of every thread of a process (schedstat: nanoseconds on a CPU).
cpu_us() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s / 1000 }'; }

# Waits until the frame log has not grown for `quiet` seconds (at most `limit` seconds).
wait_for_stillness() {
  local quiet=$1 limit=$2 last=-1 still=0 count
  for _ in $(seq $((limit * 20))); do
    count=$(frames_now)
    if [ "$count" -eq "$last" ]; then
      still=$((still + 1))
      [ "$still" -ge $((quiet * 20)) ] && return 0
    else
      still=0
      last=$count
    fi
    sleep 0.05
  done
}

# The intervals between the frames numbered past `from` up to `to`: their histogram in
# whole milliseconds and the share within 16.7 +- 2 ms.
report_intervals() {
  local name=$1 from=$2 to=$3
  awk -v name="$name" -v from="$from" -v to="$to" '
    $2 > from && $2 <= to {
      if (seen) {
        d = ($3 - last) / 1000
        n++; if (d >= 14.7 && d <= 18.7) ok++; if (d >= 25) long++
        bin[int(d + 0.5)]++
      }
      last = $3; seen = 1
    }
    END {
      if (n == 0) { printf "%s: no intervals\n", name; exit }
      printf "%s: %d intervals, %.1f%% within 16.7 +- 2 ms, %d of two frames or more;", name, n, 100 * ok / n, long
      printf " histogram (ms:count)"
      for (ms = 0; ms <= 1000; ms++) if (ms in bin) printf " %d:%d", ms, bin[ms]
      printf "\n"
    }' "$log"
}

# Runs a console script in the window until its animation is over, then reports its
# intervals (the first frames, the window settling, left out) and its CPU per frame.
measure_animation() {
  local name=$1 script=$2 scale=$3 first cpu_first server_first last cpu_last server_last
  rm -f "$log"
  "$binary" console "$script" --front window --mute --scale "$scale" --frame-log "$log" \
    2>"$work/stderr" &
  pid=$!
  while [ "$(frames_now)" -lt 5 ]; do sleep 0.01; done
  first=$(frames_now) cpu_first=$(cpu_us "$pid") server_first=$(cpu_us "$xvfb")
  wait_for_stillness 1 60
  last=$(frames_now)
  cpu_last=$(cpu_us "$pid") server_last=$(cpu_us "$xvfb")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  report_intervals "$name" "$first" "$last"
  awk -v c=$((cpu_last - cpu_first)) -v s=$((server_last - server_first)) \
    -v f=$((last - first)) -v w=$((320 * scale)) -v h=$((240 * scale)) -v name="$name" \
    'BEGIN { printf "%s at %dx%d: CPU per frame %.3f ms in the process (the second of stillness included), %.3f ms in the X server\n", name, w, h, c / f / 1000, s / f / 1000 }'
}

# The three animations: a character on the 40-column screen every 16.1 ms, a line on
# the graphics screen every 17.1 ms, a 64x40 picture placed by exclusive-or every 9.6 ms.
{
  echo "setTextWidth 40"; echo "setColours 14 1"; echo "clearScreen"
  for i in $(seq 400); do
    echo "moveCursor 12 20 0"; echo "writeText \"$((i % 10))\""; echo "delayLoop 16"
  done
} >"$work/text40.txt"
{
  echo "setScreenMode 1"; echo "setColours 0 1"
  for i in $(seq 400); do
    echo "drawLine 10 $((i % 190 + 5)) 309 $((i % 190 + 5)) $((i % 3 + 1))"; echo "delayLoop 12"
  done
} >"$work/lines.txt"
cp "$demo/TRAN.SCR" "$work/"
{
  echo "setScreenMode 1"; echo "setColours 0 1"; echo "loadPicture TRAN TRAN.SCR 644"
  for _ in $(seq 700); do echo "placeImage 128 80 TRAN -1"; done
} >"$work/xor.txt"

measure_animation "text, 40 columns, a change every 16.1 ms" "$work/text40.txt" 2
measure_animation "graphics, a line every 17.1 ms" "$work/lines.txt" 2
measure_animation "graphics, XOR placement every 9.6 ms" "$work/xor.txt" 2
measure_animation "text, 40 columns, a change every 16.1 ms" "$work/text40.txt" 4

# The demo course: start to the first frame with content, then the pen and showcase pages.
rm -f "$log"
start_us=$(date +%s%6N)
"$binary" play "$demo" --learner "Frame Measure" --restart --state-dir "$work/state" --mute \
  --scale 2 --frame-log "$log" 2>"$work/stderr" &
pid=$!
for _ in $(seq 500); do
  grep -q content "$log" 2>/dev/null && break
  sleep 0.01
done
first_content_us=$(awk '$4 == "content" { print $3; exit }' "$log")
first_us=$(awk 'NR == 1 { print $3 }' "$log")
echo "start to the first presented frame: $(((first_us - start_us) / 1000)) ms;" \
  "to the first frame with content: $(((first_content_us - start_us) / 1000)) ms"

# Presses keys one by one and measures the frames from the last press until the screen
# is still; keeps screenshots in FRAMES_DIR/NAME when asked.
shoot_until_still() {
  local name=$1 from shots=0
  shift
  for key in "$@"; do
    wait_for_stillness 1 30
    from=$(frames_now)
    xdotool key "$key"
  done
  if [ -n "$frames_dir" ]; then
    mkdir -p "$frames_dir/$name"
    while [ "$shots" -lt 200 ]; do
      import -window root "$frames_dir/$name/$(printf %03d "$shots").png"
      shots=$((shots + 1))
      sleep 0.05
    done
  fi
  wait_for_stillness 1 60
  report_intervals "$name" "$((from + 1))" "$(frames_now)"
}

wait_for_stillness 1 30
# The sign-on page, the menu's topic 4, its first page: then the pen writes.
shoot_until_still "pen page (penwords)" space 4 space
# The bridge page, then the pen over money, time and ease.
shoot_until_still "pen page (penbenefits)" space space
# The features and benefits exercise, then the showcase's spotlight and jewel.
shoot_until_still "showcase page" space B F B F space F B B F space space
