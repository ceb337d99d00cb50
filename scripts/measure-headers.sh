#!/usr/bin/env bash
# Measures what including one library header costs a translation unit: a file that holds
# only the #include, compiled as the build compiles (g++ -std=c++20 -O2 -g), parsed only
# (-fsyntax-only) and compiled to an object, the median of RUNS runs (3 unless given),
# for the heavy headers the course uses.
# Usage: scripts/measure-headers.sh [RUNS]
set -euo pipefail

runs=${1:-3}
compiler=${CXX:-c++}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

headers=("<string>" "<CLI/CLI.hpp>" "<nlohmann/json.hpp>" "<gtest/gtest.h>"
  "<gmock/gmock.h>" "<toml++/toml.h>" "<simdjson.h>" "<SDL2/SDL.h>" "<curl/curl.h>")

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Milliseconds the compiler takes with these arguments.
compile_ms() {
  local start_ns
  start_ns=$(date +%s%N)
  "$compiler" -std=c++20 -O2 -g "$@" >/dev/null 2>&1 || { echo failed; return; }
  echo $((($(date +%s%N) - start_ns) / 1000000))
}

printf '%-22s %10s %12s %10s\n' header "parse, ms" "compile, ms" "object, KB"
for header in "${headers[@]}"; do
  echo "#include $header" >"$work/one.cpp"
  parse=$(for _ in $(seq "$runs"); do compile_ms -fsyntax-only "$work/one.cpp"; done | median)
  object=$(for _ in $(seq "$runs"); do compile_ms -c "$work/one.cpp" -o "$work/one.o"; done | median)
  size=$(($(stat -c %s "$work/one.o" 2>/dev/null || echo 0) / 1024))
  printf '%-22s %10s %12s %10s\n' "$header" "$parse" "$object" "$size"
done
