#!/usr/bin/env bash
# Measures a new learner's start: from starting `course play` on the demo course with no
# learner saved to the first presented frame with content, which is the sign-in form,
# in a window under its own Xvfb (x11 video driver, SDL's dummy audio driver); and beside
# it the parts of that time: the process's own start with its shared libraries (`course
# --version`), the same start headless to the form's wait for a key, and the window's
# start in the C locale (no UTF-8 input method and compose table to load). Medians of
# RUNS runs (9 unless given), the variants interleaved run by run. What loading the two
# largest trees of shared libraries costs, SDL's and libcurl's, comes from an empty
# program linked to each (with a C compiler at hand).
# Usage: scripts/measure-signin.sh [BUILD_DIR] [RUNS]   (needs xvfb)
set -euo pipefail

build=$(realpath "${1:-build}")
runs=${2:-9}
binary=$build/course
demo=$build/courses/demo
[[ -x $binary && -e $demo/course.toml ]] || { echo "no program or demo course in $build: build first" >&2; exit 1; }
if [ -z "${MEASURE_IN_XVFB:-}" ]; then
  MEASURE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$runs"
fi
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

now_us() { date +%s%6N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Milliseconds from start to the first frame with content in the window (a fresh state
# folder: no learner saved, so the sign-in form comes first).
window_start() {
  rm -rf "$work/state" "$work/frames.log"
  local start_us shown_us
  start_us=$(now_us)
  "$@" "$binary" play "$demo" --state-dir "$work/state" --frame-log "$work/frames.log" \
    2>"$work/stderr" &
  pid=$!
  for _ in $(seq 2500); do
    grep -q content "$work/frames.log" 2>/dev/null && break
    sleep 0.002
  done
  shown_us=$(awk '$4 == "content" { print $3; exit }' "$work/frames.log")
  [ -n "$shown_us" ] || { echo "no frame with content" >&2; cat "$work/stderr" >&2; exit 1; }
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  echo $(((shown_us - start_us) / 1000))
}

# Milliseconds a command takes to its end.
run_time() {
  local start_us
  start_us=$(now_us)
  "$@" >/dev/null 2>&1 || true
  echo $((($(now_us) - start_us) / 1000))
}
# Microseconds are kept for the empty programs: they start in a few milliseconds.
run_time_us() {
  local start_us
  start_us=$(now_us)
  "$@" >/dev/null 2>&1 || true
  echo $(($(now_us) - start_us))
}

empty=()
if command -v cc >/dev/null; then
  echo 'int main(void) { return 0; }' >"$work/empty.c"
  for libraries in "" "-lSDL2" "-lcurl"; do
    name=empty${libraries:+-${libraries#-l}}
    # shellcheck disable=SC2086 # no library or one
    cc "$work/empty.c" -o "$work/$name" -Wl,--no-as-needed $libraries && empty+=("$name")
  done
fi

for _ in $(seq "$runs"); do
  for name in "${empty[@]}"; do
    echo "$name $(run_time_us "$work/$name")"
  done
  echo "version $(run_time "$binary" --version)"
  rm -rf "$work/state"
  echo "headless $(run_time "$binary" play "$demo" --front headless --state-dir "$work/state" --keys "")"
  echo "window $(window_start env)"
  echo "window-c $(window_start env LC_ALL=C)"
done >"$work/times"

figure() { awk -v k="$1" '$1 == k { print $2 }' "$work/times" | median; }
echo "new learner, start to the sign-in form (medians of $runs):"
echo "  the process started, its shared libraries loaded (course --version): $(figure version) ms"
echo "  headless, to the form's wait for a key: $(figure headless) ms"
echo "  window, to the first frame with content (the form): $(figure window) ms"
echo "  window in the C locale (no UTF-8 input method): $(figure window-c) ms"
for name in "${empty[@]}"; do
  echo "  an empty program${name#empty}: $(figure "$name") µs"
done
