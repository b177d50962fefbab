#!/usr/bin/env bash
# Runs every benchmark of the release build once at its smallest size
# (n = 1000), as a smoke test: each benchmark checks what its operation and
# its floor loop gave, and a wrong result fails the stage; where the host
# reads CAD products, the CAD reader's benchmark reads a generated STEP
# product of 1000 instances (it checks its object and triangle counts).
# Timings are not judged here (scripts/bench.sh measures).
set -euo pipefail
cd "$(dirname "$0")/../.."
binary=build/release/bench/ZORPLMCompassBenchmarks
[[ -x "$binary" ]] || { echo "bench-smoke: $binary is missing (build the release preset first)" >&2; exit 1; }
results="$(mktemp)"
log="$(mktemp)"
trap 'rm -f "$results" "$log"' EXIT
"$binary" --benchmark_filter='/1000/' --benchmark_format=csv > "$results" 2> "$log" ||
  { cat "$log" >&2; echo "bench-smoke: the benchmarks failed" >&2; exit 1; }
runs=$(($(wc -l < "$results") - 1))
# error_occurred is the ninth column of the CSV lines.
failed=$(awk -F, 'NR > 1 && $9 == "true"' "$results")
if [[ -n "$failed" ]]; then
  echo "bench-smoke: benchmarks reported wrong results:" >&2
  echo "$failed" >&2
  exit 1
fi
((runs > 0)) || { echo "bench-smoke: no benchmark ran" >&2; exit 1; }
cad_bench=build/release/bench/zor-cad-bench
if [[ -x "$cad_bench" ]]; then
  product="$(mktemp --suffix=.stp)"
  trap 'rm -f "$results" "$log" "$product"' EXIT
  build/release/bench/zor-step-generator 1000 "$product" || { echo "bench-smoke: zor-step-generator failed" >&2; exit 1; }
  "$cad_bench" "$product" > "$log" 2>&1 || { cat "$log" >&2; echo "bench-smoke: zor-cad-bench failed" >&2; exit 1; }
  runs=$((runs + 1))
fi
echo "bench-smoke: ${runs} benchmark runs at n = 1000, all results as expected"
