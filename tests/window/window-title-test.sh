#!/usr/bin/env bash
# The window's title as the window system holds it, read from outside with xprop: under
# Xvfb, bare and with a window manager (openbox), with the program in a UTF-8 and in the
# C locale, at a page pause, at the topic menu and on a lesson's page, both properties a
# title bar or a task list reads (_NET_WM_NAME, WM_NAME) hold the key hint, its dash
# encoded once; openbox's title bar shows it (_NET_WM_VISIBLE_NAME).
# Usage: tests/window/window-title-test.sh COURSE_BINARY   (needs xvfb, xdotool, x11-utils
# and openbox; skipped, with the reason, without them)
set -euo pipefail

binary=$(realpath "$1")

source "$(dirname "$0")/../support/skip.sh"
for tool in Xvfb xdotool xprop openbox; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh --checks)"
done
export SDL_VIDEODRIVER=x11
unset LC_ALL LC_CTYPE

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    { kill -9 "$pid" && wait "$pid"; } 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "window title: $1" >&2
  cat "$work/stderr" >&2 || true
  exit 1
}

# Waits up to SECONDS for a condition given as a command: `within 30 ...`, since a machine
# under load may take that long to start a program and open its window.
within() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 20))); do
    if "$@"; then return 0; fi
    sleep 0.05
  done
  return 1
}

# An X server of the test's own, on a display number it picks itself and writes out once
# it listens: no race with other tests starting theirs. It does not reset when its last
# client leaves, which would refuse the next program's connection for a moment.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
within 30 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
window=""
find_window() { window=$(xdotool search --name "Customer Planning" 2>/dev/null | head -1) && [ -n "$window" ]; }
# The property as xprop prints it, decoded in a UTF-8 locale.
property() { LANG=C.UTF-8 xprop -id "$window" "$1" 2>/dev/null; }
holds() { [ "$(property "$1")" = "$1$2" ]; }
# Every property of the title holds "Customer Planning (sound off) — HINT".
title_says() {
  local title="Customer Planning (sound off) — $1"
  holds _NET_WM_NAME "(UTF8_STRING) = \"$title\"" && holds WM_NAME "(UTF8_STRING) = \"$title\"" &&
    { [ "$manager" = none ] || holds _NET_WM_VISIBLE_NAME "(UTF8_STRING) = \"$title\""; }
}
expect_title() {
  within 30 title_says "$1" ||
    fail "LANG=$LANG, window manager $manager: the title did not say \"$1\":
$(property _NET_WM_NAME; property WM_NAME; property _NET_WM_VISIBLE_NAME)"
}

for manager in none openbox; do
  if [ "$manager" = openbox ]; then
    openbox --sm-disable >/dev/null 2>&1 &
    pids+=($!)
    within 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
      fail "openbox did not start"
  fi
  for LANG in C.UTF-8 C; do
    export LANG
    "$binary" play --mute --learner "Pat Lee" --state-dir "$work/state" --restart \
      2>"$work/stderr" &
    pid=$!
    pids+=($pid)
    within 30 find_window || fail "no window named \"Customer Planning\" was shown"
    expect_title "Space: go on · Q: back to the menu"
    xdotool key space
    expect_title "Type 1, 2, 3, 4 or C"
    # The menu may clear the keyboard once it is drawn, after its hint is up: the key is
    # typed again until the lesson's first page is there (where a 1 does nothing).
    for _ in $(seq 20); do
      xdotool key 1
      within 1 title_says "Space: go on · Q: back to the menu" && break
    done
    expect_title "Space: go on · Q: back to the menu"
    kill -TERM "$pid"
    wait "$pid" || fail "closing the window ended the program with status $?"
  done
done
echo "window title: the key hints reached _NET_WM_NAME and WM_NAME, bare and under openbox," \
  "in the UTF-8 and the C locale"
