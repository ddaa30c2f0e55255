#!/bin/sh
# Runs the frame library benchmarks pinned to two cores and prints the
# medians with the ratios the frame library is held to:
#   first opening on two cores / the same on one thread   (at most 0.6)
#   second opening / first opening                        (at most 0.1)
# Usage: bench/frames_ratios.sh [build folder] [repetitions]
# LUMENFOLD_BENCH_INSTALL names another install folder than the staged one.
set -eu
build=${1:-build}
repetitions=${2:-7}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
taskset -c 0,1 "$build/bench/frames_bench" \
  --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true \
  --benchmark_format=json >"$out"
python3 - "$out" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {r["run_name"]: r["real_time"] for r in runs
          if r.get("aggregate_name") == "median"}
errors = [r["run_name"] + ": " + r["error_message"] for r in runs if r.get("error_occurred")]
if errors:
    sys.exit("\n".join(sorted(set(errors))))
def m(name):
    return next(v for k, v in median.items() if k.startswith(name))
for name in sorted(median):
    print(f"{name:45s} median {median[name]:9.2f} ms")
first1, first2 = m("FirstOpening/1/"), m("FirstOpening/0/")
print(f"first opening, two cores / one thread      {first2 / first1:.2f}  (at most 0.6)")
print(f"second opening / first opening             {m('SecondOpening') / first2:.3f} (at most 0.1)")
PY
