#!/bin/sh
# lumenfold-pack extract against Info-ZIP's unzip -p on the same 24 MB
# deflated member of the same pack, both writing to /dev/null.
#   extract_compare.sh STAGE_DIR BENCH_BIN_DIR
set -eu
stage=$1
bin=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/bench_sample" "$work/frame.png" 24000000
"$stage/lumenfold-pack" create "$work/sample.pak" "$work/frame.png"
"$stage/lumenfold-pack" list -v "$work/sample.pak"
hyperfine -N --warmup 5 --runs 40 \
  --export-json "$work/result.json" \
  "$stage/lumenfold-pack extract $work/sample.pak frame.png" \
  "unzip -p $work/sample.pak frame.png"
python3 - "$work/result.json" <<'PY' || true
import json, sys
r = json.load(open(sys.argv[1]))["results"]
ours, theirs = r[0]["mean"], r[1]["mean"]
print(f"lumenfold-pack extract {ours*1000:.1f} ms, unzip -p {theirs*1000:.1f} ms: ratio {ours/theirs:.2f}")
print(f"throughput: {24/ours:.0f} MB/s against {24/theirs:.0f} MB/s")
PY
