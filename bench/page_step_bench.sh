#!/bin/sh
# The frame browser's page step with and without a photo loaded, pinned to
# two cores, with the ratios it is held to:
#   step with a photo, each page new        / step without a photo  (at most 1.2)
#   step with a photo, each page composed   / step without a photo  (at most 1.2)
# Usage: bench/page_step_bench.sh [build folder] [repetitions]
# LUMENFOLD_BENCH_INSTALL names another install folder than the staged one.
set -eu
build=${1:-build}
repetitions=${2:-7}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
taskset -c 0,1 "$build/bench/page_step_bench" \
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
    print(f"{name:40s} median {median[name]:9.1f} us")
plain = m("PageStep/0/")
new, composed = m("PageStep/1/"), m("PageStep/2/")
print(f"photo, new pages / no photo        {new / plain:.2f}  (at most 1.2)")
print(f"photo, composed pages / no photo   {composed / plain:.2f}  (at most 1.2)")
print(f"photo, rapid paging / no photo     {m('PageStep/3/') / plain:.2f}")
ok = new / plain <= 1.2 and composed / plain <= 1.2
sys.exit(0 if ok else 1)
PY
