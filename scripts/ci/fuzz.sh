#!/usr/bin/env bash
# Builds the libFuzzer targets (preset fuzz: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each on its seed corpus (fuzz/corpus/)
# for a fixed time, side by side; fails on any finding. New inputs and
# findings stay under build/fuzz/runs/<target>/.
#
#   ZOR_FUZZ_SECONDS=600 scripts/ci/fuzz.sh      # ten minutes per target
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${ZOR_FUZZ_SECONDS:-60}"
targets=(ZORSceneReaderFuzzer ZORLibraryOperationsFuzzer)

cmake --preset fuzz -DZOR_WERROR=ON
cmake --build --preset fuzz

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
runs=build/fuzz/runs
rm -rf "${runs}"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "${runs}/${target}/corpus" "${runs}/${target}/findings"
  options=(-max_total_time="${seconds}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="${runs}/${target}/findings/")
  if [[ -f "fuzz/${target}.dict" ]]; then options+=(-dict="fuzz/${target}.dict"); fi
  "build/fuzz/fuzz/${target}" "${options[@]}" "${runs}/${target}/corpus" "fuzz/corpus/${target}" \
    > "${runs}/${target}/log" 2>&1 &
  pids+=($!)
done

failed=0
for index in "${!targets[@]}"; do
  target="${targets[${index}]}"
  if wait "${pids[${index}]}"; then
    runs_done=$(sed -n 's/^stat::number_of_executed_units: *//p' "${runs}/${target}/log")
    echo "${target}: ${runs_done:-?} inputs in ${seconds} s, no finding"
  else
    failed=1
    echo "${target}: FINDING (input and log in ${runs}/${target}/)"
    grep -v -E '^#[0-9]+|^INFO:|^MS:|^base64:|^\s*$' "${runs}/${target}/log" | head -n 60
  fi
done
exit "${failed}"
