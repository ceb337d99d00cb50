# shellcheck shell=bash
# Sourced by the window's measuring scripts: start_own_xvfb SIZE WORK_DIR starts an Xvfb
# of the script's own with a SIZE (WIDTHxHEIGHT) screen, and points SDL's x11 video driver
# at it and its audio at SDL's dummy driver, which plays in real time and discards the
# sound. Sets DISPLAY, and xvfb to the server's PID for the script's cleanup.
start_own_xvfb() {
  local size=$1 work=$2
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
  # shellcheck disable=SC2034 # the sourcing script stops the server by it
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  DISPLAY=:$(cat "$work/display")
  export DISPLAY SDL_VIDEODRIVER=x11
  export SDL_AUDIODRIVER=dummy
}
