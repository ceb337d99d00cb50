#!/usr/bin/env bash
# The golden scenarios: every module's main path in the demo course, run headless from its
# step of the plan with a key script, as `course play --step` previews it. Each
# tests/golden/<module>/ holds the scenario (`step`: the plan's step id, `keys`: the key
# script) and what the run left: the screen's text, a PNG of it as the monitor shows it
# (every pixel of the screen, losslessly, at twice the size) and the sound log.
#
#   scripts/update-golden.sh [BUILD]          runs every scenario and writes the files anew;
#                                             look at the PNGs and `git diff` before you commit
#   scripts/update-golden.sh --check [BUILD]  runs them into a scratch folder and fails on
#                                             any byte that differs (CTest's GoldenScreens)
#
# BUILD is the build folder holding `course` and the built demo course (default: build).
set -euo pipefail

check=false
if [ "${1:-}" = "--check" ]; then
  check=true
  shift
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
golden=$root/tests/golden
outputs=(screen.txt screen.png sound.log)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failed=0
for scenario in "$golden"/*/; do
  scenario=${scenario%/}
  module=$(basename "$scenario")
  out=$scratch/$module
  mkdir -p "$out"
  status=0
  "$build/course" play --step "$(cat "$scenario/step")" --front headless \
    --state-dir "$scratch/state" --keys-file "$scenario/keys" \
    --screen-text "$out/screen.txt" --screenshot "$out/screen.png" --aspect 4:3 --scale 2 \
    --sound-log "$out/sound.log" \
    >"$out/output" 2>&1 || status=$?
  # The keys run out (status 3) where the scenario ends; anything else is a fault.
  if [ "$status" -ne 3 ]; then
    echo "$module: course play ended with status $status, expected 3 (the keys ran out):" >&2
    cat "$out/output" >&2
    failed=$((failed + 1))
    continue
  fi
  for file in "${outputs[@]}"; do
    if ! $check; then
      cp "$out/$file" "$scenario/$file"
    elif ! cmp -s "$out/$file" "$scenario/$file"; then
      echo "$module: $file differs from tests/golden/$module/$file" >&2
      [ "$file" = screen.txt ] || [ "$file" = sound.log ] &&
        diff -u "$scenario/$file" "$out/$file" >&2 || true
      failed=$((failed + 1))
    fi
  done
done

if [ "$failed" -gt 0 ]; then
  $check && echo "golden: $failed difference(s); if the change is meant, run" \
    "scripts/update-golden.sh and review the new screens" >&2
  exit 1
fi
if $check; then
  echo "golden: every scenario matches"
else
  echo "golden: written under tests/golden/; review the PNGs and git diff before committing"
fi
