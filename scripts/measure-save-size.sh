#!/usr/bin/env bash
# Measures the saved progress of the demo course, which an LMS keeps in suspend_data
# (SCORM 1.2: 4096 characters at most): the walkthrough (courses/demo/walkthrough.keys)
# is played headless one line further each run, by a learner whose first and last names
# fill the sign-in form's 20 characters each with accented letters, and the save's size in
# characters is taken after each. Prints every size and the largest.
# Usage: scripts/measure-save-size.sh [BUILD_DIR] ["First Last"]
set -euo pipefail

build=${1:-build}
course="$build/course"
[[ -x "$course" ]] || { echo "no program at $course: build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

learner=${2:-"Zoëllëndörfërmännçhé Müllër-Lüdënschéïdt"}
walkthrough="$(dirname "$0")/../courses/demo/walkthrough.keys"
lines=$(grep -c . "$walkthrough")
largest=0
for n in $(seq "$lines"); do
    head -n "$n" "$walkthrough" >"$work/keys"
    "$course" play --front headless --restart --learner "$learner" --state-dir "$work/state" \
        --keys-file "$work/keys" >/dev/null 2>&1 || true
    size=$(wc -m <"$work/state/demo/"*.save.json)
    step=$(sed -n 's/^ "step": "\(.*\)",*$/\1/p' "$work/state/demo/"*.save.json)
    echo "after line $n of $lines: $size characters (step $step)"
    (( size > largest )) && largest=$size
done
echo "largest saved progress: $largest characters (SCORM 1.2 keeps 4096)"
