#!/usr/bin/env bash
# README's run command in a real X window, as a learner meets it: `course play` under Xvfb
# on SDL's x11 driver, the learner's name typed on the emulated screen, the sign-on page
# taken by the space bar, then the window told to close (SIGTERM, as SDL turns it into a
# close request). Passes when a frame was presented, the keys reached the course, the
# title said which keys work at the pause and at the menu, the progress was saved past
# the sign-on, and the program ended with status 0.
# Usage: scripts/window-smoke.sh [COURSE_BINARY]   (needs xvfb and xdotool)
set -euo pipefail

binary=$(realpath "${1:-build/course}")

if [ -z "${SMOKE_IN_XVFB:-}" ]; then
  SMOKE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$binary"
fi
export SDL_VIDEODRIVER=x11
export SDL_AUDIODRIVER=dummy

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state
save=$XDG_STATE_HOME/course/demo/pat-lee.save.json

fail() {
  echo "window smoke: $1" >&2
  cat "$work/stderr" >&2 || true
  exit 1
}

# Waits up to ten seconds for a condition given as a command.
wait_for() {
  for _ in $(seq 200); do
    if "$@"; then return 0; fi
    sleep 0.05
  done
  return 1
}
frames_presented() { [ -s "$work/frames.log" ]; }
saved_at_menu() { grep -Eqs '"step": ?"menu"' "$save"; }
window_shown() { xdotool search --name "Customer Planning" >/dev/null 2>&1; }
# The title says what the keys do while the course waits.
title_says() { xdotool search --name "$1" >/dev/null 2>&1; }
title_says_go_on() { title_says "Space: go on"; }
title_says_menu_keys() { title_says "Type 1, 2, 3, 4 or C"; }

"$binary" play --frame-log "$work/frames.log" 2>"$work/stderr" &
pid=$!
wait_for frames_presented || fail "no frame reached the window"
wait_for window_shown || fail "no window named \"Customer Planning\" was shown"
sleep 1  # the sign-in page waits for the first name
xdotool type --delay 50 "Pat"
xdotool key Return
xdotool type --delay 50 "Lee"
xdotool key Return
wait_for title_says_go_on || fail "the title did not say the pause's keys on the sign-on page"
xdotool key space
wait_for saved_at_menu || fail "the progress was not saved past the sign-on page"
wait_for title_says_menu_keys || fail "the title did not say the menu's keys"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "closing the window ended the program with status $status"
saved_at_menu || fail "closing the window lost the saved progress"
echo "window smoke: $(wc -l <"$work/frames.log") frames presented; the learner's keys reached" \
  "the course; the title said the keys; progress saved at the topic menu; the window closed" \
  "cleanly"
