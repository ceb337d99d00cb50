#!/usr/bin/env bash
# Measures the saved progress of the demo course, which an LMS keeps in suspend_data
# (SCORM 1.2: 4096 characters at most): each key script, the walkthrough
# (courses/demo/walkthrough.keys) and the worst case of every quiz answered wrongly first
# (walkthrough-retries.keys), is played headless one line further each run, by a learner
# whose first and last names fill the sign-in form's 20 characters each with accented
# letters, and the save's size in characters is taken after each. Prints every size and
# the largest of each script.
# Usage: scripts/measure-save-size.sh [BUILD_DIR] ["First Last"]
set -euo pipefail

build=${1:-build}
course="$build/course"
[[ -x "$course" ]] || { echo "no program at $course: build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

learner=${2:-"Zoëllëndörfërmännçhé Müllër-Lüdënschéïdt"}
demo="$(dirname "$0")/../courses/demo"
for script in walkthrough.keys walkthrough-retries.keys; do
    lines=$(grep -c . "$demo/$script")
    largest=0
    for n in $(seq "$lines"); do
        head -n "$n" "$demo/$script" >"$work/keys"
        "$course" play --front headless --restart --learner "$learner" --state-dir "$work/state" \
            --keys-file "$work/keys" >/dev/null 2>&1 || true
        save=$(ls "$work/state/demo/"*.save.json)
        size=$(wc -m <"$save")
        step=$(grep -o '"step":"[^"]*"}$' "$save" | cut -d'"' -f4)
        echo "$script, after line $n of $lines: $size characters (step $step)"
        (( size > largest )) && largest=$size
    done
    echo "$script: largest saved progress $largest characters (SCORM 1.2 keeps 4096)"
done
