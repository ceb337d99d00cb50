#!/bin/bash
# Builds tests/pc/refused/code_page_text.cpp as it stands (it must compile) and once for
# each numbered case (each must fail, the errors naming the case's own line, so that no
# other mistake passes for the refusal). Usage: check.sh COMPILER SOURCE_ROOT
set -u
compiler=$1
root=$2
source=$root/tests/pc/refused/code_page_text.cpp
build() { "$compiler" -std=c++20 -fsyntax-only -I"$root" "$@" "$source" 2>&1; }

if ! output=$(build); then
    echo "the right ways do not compile:"
    echo "$output"
    exit 1
fi
failed=0
cases=$(grep -o 'REFUSED == [0-9]*' "$source" | grep -o '[0-9]*$')
for n in $cases; do
    line=$(($(grep -n "REFUSED == $n\b" "$source" | cut -d: -f1) + 1))
    if output=$(build -DREFUSED="$n"); then
        echo "case $n compiles: $(sed -n "${line}p" "$source")"
        failed=1
    elif ! grep -q "code_page_text.cpp:$line:" <<<"$output"; then
        echo "case $n fails, but not on line $line:"
        echo "$output" | grep error | head -5
        failed=1
    fi
done
[ "$failed" = 0 ] && echo "$(wc -w <<<"$cases") wrong ways refused"
exit "$failed"
