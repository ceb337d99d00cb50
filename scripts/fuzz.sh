#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a set time, from its seed
# corpus in fuzz/corpus/. Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] (default 30).
#   FUZZ_BUILD   build folder (default build-fuzz)
#   FUZZ_JOBS    targets run side by side (default: the number of processors)
#   FUZZ_TARGETS the targets to run (default: all of them)
# A target that crashes, hangs (20 s on one input), leaks or runs out of memory fails the
# script; the input that did it is kept as FUZZ_BUILD/fuzz-artifacts/<target>/crash-*.
# The long run: scripts/fuzz.sh 1800 (half an hour a target), see docs/reliability.md.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
build="${FUZZ_BUILD:-build-fuzz}"
jobs="${FUZZ_JOBS:-$(nproc)}"
all_targets=(fuzz_picture_file fuzz_course_text fuzz_state_file fuzz_course_plan
  fuzz_text_source fuzz_key_script fuzz_console_script fuzz_save_file fuzz_results_log)
read -r -a targets <<< "${FUZZ_TARGETS:-${all_targets[*]}}"

# A build folder already made with COURSE_FUZZ (CI's sanitizer build) is used as it is; a
# new one is a Ninja build unless CMAKE_GENERATOR names another (a folder that exists keeps
# its own generator).
if ! grep -qs '^COURSE_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
  CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}" cmake -S . -B "$build" -DCOURSE_FUZZ=ON -DCOURSE_TESTS=OFF -DCOURSE_BENCHMARKS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ > /dev/null
fi
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

# What a target takes beyond libFuzzer's defaults: the JSON readers get inputs of a few
# hundred KB at once (the default grows them slowly from about 4 KB, far short of a
# nesting that could exhaust the stack) and the dictionary of their tokens.
target_options() {
  case "$1" in
    fuzz_state_file|fuzz_save_file)
      echo "-max_len=400000 -len_control=0 -dict=fuzz/dictionaries/json.dict" ;;
  esac
}

# One target: the seeds are copied into a working corpus, so the repository keeps only
# the small seed set while the runs grow their own.
run_target() {
  local target="$1"
  local corpus="$build/fuzz-corpus/$target" artifacts="$build/fuzz-artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
  # shellcheck disable=SC2046 # the options are words of their own
  "$build/fuzz/$target" $(target_options "$target") -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" \
    > "$build/fuzz-$target.log" 2>&1
}

pids=()
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run_target "$target" &
  pids+=("$!")
done

failed=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz-$target.log")
    echo "fuzz: $target: ${runs:-?} executions in ${seconds} s, no crash, hang or leak"
  else
    failed=1
    echo "fuzz: $target FAILED; see $build/fuzz-$target.log" >&2
    grep -E '^(==[0-9]+==ERROR|SUMMARY)' "$build/fuzz-$target.log" >&2 || true
  fi
done
exit "$failed"
