#!/usr/bin/env bash
# Run by CTest around the suite (tests/CTestCustom.cmake.in): with --clear before it,
# removes the notes of an earlier run; after it, says below CTest's list of the tests that
# did not run why each was skipped, which CTest itself tells only with -V. The notes are
# written by the skipped tests themselves: script tests through tests/support/skip.sh,
# GoogleTest cases through tests/support/skip_notes.cpp.
# Usage: tests/skipped-reasons.sh [--clear] NOTES_DIR
set -euo pipefail

if [ "$1" = "--clear" ]; then
  rm -rf "$2"
  exit 0
fi
notes=$1
[ -d "$notes" ] || exit 0
shopt -s nullglob
files=("$notes"/*)
[ ${#files[@]} -eq 0 ] && exit 0
echo "Why they did not run:"
for file in "${files[@]}"; do
  printf '\t%s\n' "$(cat "$file")"
done
