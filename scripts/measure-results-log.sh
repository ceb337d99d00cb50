#!/usr/bin/env bash
# Measures `course progress` on a results log of LINES lines (default 1,000,000) in files
# of the size the player rotates at, every report form: the wall time and the peak
# resident memory of each (/usr/bin/time), the best of RUNS runs. Then the summary of a
# log of about 2 GB (the same files eight times over), to show that memory stays flat as
# the log grows. The log: 5,000 learners, each taking a course of 200 lines with four
# quizzes, their answers recorded.
# Usage: scripts/measure-results-log.sh [BUILD_DIR] [LINES] [RUNS]
set -euo pipefail

build=${1:-build}
lines=${2:-1000000}
runs=${3:-3}
course="$build/course"
[[ -x "$course" ]] || { echo "no program at $course: build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
state="$work/state"
log="$state/demo"
mkdir -p "$log"

python3 - "$log" "$lines" <<'PY'
import json, sys
folder, lines = sys.argv[1], int(sys.argv[2])
rotate_at = 16 * 1024 * 1024
names = ["Ann Smith", "Renée Åberg", "O'Neil, Bo", "Zoë Brandt", "Jürgen Groß"]
quizzes = {40: ("t1.quiz", "CDAB"), 80: ("t2.quiz", "ABCDBA"), 120: ("t3.quiz", "DCBA"),
           160: ("t4.quiz", "BBAC")}
number, out, size = 1, None, 0
def write(text):
    global number, out, size
    if out is None or size >= rotate_at:
        if out:
            out.close()
        out = open(f"{folder}/results.{number}.jsonl", "w", encoding="utf-8")
        number, size = number + 1, 0
    out.write(text)
    size += len(text.encode())
for i in range(lines):
    learner, step = i % 5000, i // 5000 % 200
    line = {"version": 1, "learner": f"{names[learner % 5]} {learner}", "step": f"s{step}",
            "module": "signon", "time": "2027-01-%02dT%02d:%02d:%02dZ" % (
                1 + i // 5000 // 200 % 28, 8 + step // 60 % 10, step % 60, learner % 60),
            "topicDone": [1, int(step > 50), int(step > 100), int(step > 150)], "lesson": 1 + step // 50,
            "lessonsTaken": list(range(1, 1 + step // 50))}
    if step in quizzes:
        quiz, key = quizzes[step]
        given = [key[q] if (learner + q) % 3 else "A" for q in range(len(key))]
        right = [given[q] == key[q] for q in range(len(key))]
        line.update(step=quiz, module="letterquiz", quizResult=2 if all(right) else 1,
                    score=str(sum(right)), questions=len(key), answers=given, right=right)
    write(json.dumps(line, ensure_ascii=False, separators=(",", ":")) + "\n")
out.close()
PY
# The newest file is the one the player appends to.
newest=$(ls "$log" | sort -t. -k2 -n | tail -n 1)
mv "$log/$newest" "$log/results.jsonl"
echo "log: $lines lines in $(ls "$log" | wc -l) files, $(du -sh "$log" | cut -f1)"
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"

measure() {
    local name=$1
    shift
    local best=""
    for _ in $(seq "$runs"); do
        /usr/bin/time -f "%e %M" -o "$work/time" "$course" progress "$build/courses/demo" \
            --state-dir "$state" "$@" >"$work/out" 2>"$work/err"
        local run
        run=$(tail -n 1 "$work/time")
        if [[ -z $best || $(echo "$run" | cut -d' ' -f1) < $(echo "$best" | cut -d' ' -f1) ]]; then
            best=$run
        fi
    done
    printf '| %-28s | %6s s | %7s MB |\n' "$name" "${best%% *}" \
        "$(awk -v kb="${best##* }" 'BEGIN { printf "%.1f", kb / 1024 }')"
}

echo "| form | time | peak memory |"
echo "|---|---:|---:|"
measure "summary" 
measure "--csv" --csv
measure "--json" --json
measure "--html" --html "$work/page.html"
measure "--learner (table)" --learner "ann smith 5"
measure "--learner --csv" --learner "ann smith 5" --csv
measure "--learner --json" --learner "ann smith 5" --json
measure "--questions" --questions
measure "--questions --csv" --questions --csv
measure "--since --until (a third)" --since 2027-01-01T09:00:00Z --until 2027-01-01T09:59:59Z

# One learner on every line: the longest history there can be.
one="$work/one/state/demo"
mkdir -p "$one"
for file in "$log"/*.jsonl; do
    sed 's/"learner":"[^"]*"/"learner":"Ann Smith 5"/' "$file" >"$one/$(basename "$file")"
done
state="$work/one/state"
measure "--learner, on every line" --learner "ann smith 5"
measure "--learner --json, on every line" --learner "ann smith 5" --json
rm -rf "$work/one"
state="$work/state"

# About 2 GB: the same files again and again, numbered on.
bytes() { find "$log" -type f -printf '%s\n' | awk '{ s += $1 } END { printf "%d", s }'; }
count=$(ls "$log" | wc -l)
copies=$(( (2 * 1024 * 1024 * 1024 + $(bytes) - 1) / $(bytes) ))
for copy in $(seq 1 $(( copies - 1 ))); do
    for n in $(seq 1 $(( count - 1 ))); do
        ln "$log/results.$n.jsonl" "$log/results.$(( copy * count + n )).jsonl"
    done
    ln "$log/results.jsonl" "$log/results.$(( copy * count + count )).jsonl"
done
echo "log: $(( lines * copies )) lines in $(ls "$log" | wc -l) files, $(( $(bytes) / 1024 / 1024 )) MiB"
measure "summary, $copies times the lines"
measure "--learner, $copies times the lines" --learner "ann smith 5"
