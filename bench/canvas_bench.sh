#!/bin/sh
# Runs the canvas and decoding benchmarks side by side and prints the ratios
# with their limits. Usage: bench/canvas_bench.sh [build folder]
set -eu
build=${1:-build}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$build/bench/canvas_bench" --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_out="$out" --benchmark_out_format=json >/dev/null 2>&1
python3 "$(dirname "$0")/canvas_bench_ratios.py" "$out"
