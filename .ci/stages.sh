# shellcheck shell=bash
# CI's stages: each runs in a shell of its own in the background, its output in
# $CI_LOGS/NAME.log, and stops at its first failing command. When a stage ends, its log is
# printed whole, every line labelled with the stage's name, so that stages running side by
# side do not interleave. Sourced by .ci/run, which sets CI_LOGS.

declare -A stage_pid=()
declare -A stage_result=()
stage_order=()

# start_stage NAME FUNCTION: runs FUNCTION as stage NAME.
start_stage() {
  local name=$1 function=$2
  (
    set -euo pipefail
    start=$SECONDS
    "$function"
    echo $((SECONDS - start)) >"$CI_LOGS/$name.seconds"
  ) >"$CI_LOGS/$name.log" 2>&1 &
  stage_pid[$name]=$!
  stage_order+=("$name")
  echo "ci: $name started"
}

# skip_stage NAME NEEDED: records that NAME did not run because NEEDED failed.
skip_stage() {
  stage_order+=("$1")
  stage_result[$1]="not run: $2 failed"
  echo "ci: $1 not run: $2 failed"
}

# finish_stages NAME...: waits for each stage, prints its log and whether it passed.
finish_stages() {
  local name
  for name in "$@"; do
    if wait "${stage_pid[$name]}"; then
      stage_result[$name]="passed in $(cat "$CI_LOGS/$name.seconds") s"
    else
      stage_result[$name]="FAILED"
    fi
    sed "s/^/[$name] /" "$CI_LOGS/$name.log"
    echo "ci: $name ${stage_result[$name]}"
  done
}

# passed NAME...: whether every one of these stages passed.
passed() {
  local name
  for name in "$@"; do
    [[ ${stage_result[$name]} == passed* ]] || return 1
  done
}

# The first stage of NAMES that did not pass.
first_failed() {
  local name
  for name in "$@"; do
    passed "$name" || { echo "$name"; return; }
  done
}

# Prints every stage's result; fails when one did not pass, naming them.
report_stages() {
  local name failed=()
  echo "ci: summary"
  for name in "${stage_order[@]}"; do
    printf 'ci:   %-11s %s\n' "$name" "${stage_result[$name]}"
    passed "$name" || failed+=("$name")
  done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "ci: FAILED: ${failed[*]} (logs in $CI_LOGS/)"
    return 1
  fi
  echo "ci: all stages passed"
}
