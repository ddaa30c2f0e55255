#!/bin/sh
# Photo loading on two cores: a 24 MP upright JPEG against djpeg decoding
# the same file, whole processes interleaved (at most 1.2 times its time,
# of the minimums and the medians), and a 200 MP JPEG (at most
# 1.5 s, peak memory under 700 MB). Both photos are camera-like, made by
# photo_sample: 6000x4000 (about 9 MB) and 17320x11548 (about 76 MB), at
# quality 92.
#
#   bench/photo_bench.sh BUILD_DIR [CPUS]     (CPUS for taskset, default 0,1)
# Needs hyperfine and djpeg (Debian: hyperfine, libjpeg-turbo-progs).
set -eu
build=${1:?build folder}
cpus=${2:-0,1}
here=$(cd "$(dirname "$0")" && pwd)
sample="$build/bench/photo_sample"
load="$build/bench/photo_load"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$sample" "$work/24mp.jpg" 6000 4000
"$sample" "$work/200mp.jpg" 17320 11548
run() { taskset -c "$cpus" "$@"; }

echo "== 24 MP upright JPEG: whole processes, ours and djpeg (to /dev/null), interleaved"
python3 "$here/interleave.py" --cpus "$cpus" --rounds 20 --warmup 3 --json "$work/24.json" \
  "load-24MP=$load $work/24mp.jpg" "djpeg-24MP=djpeg -outfile /dev/null $work/24mp.jpg" \
  --ratio load-24MP/djpeg-24MP
echo "== in the process, five loads"
for _ in 1 2 3 4 5; do run "$load" "$work/24mp.jpg"; done

echo "== 200 MP JPEG: whole process"
run hyperfine --warmup 1 --runs 10 -N --export-json "$work/200.json" "$load $work/200mp.jpg"
echo "== in the process, five loads, with the peak memory"
for _ in 1 2 3 4 5; do run "$load" "$work/200mp.jpg"; done | tee "$work/200.txt"

python3 - "$work/24.json" "$work/200.json" "$work/200.txt" <<'PY'
import json, re, statistics, sys
def medians(path):
    return [r["median"] for r in json.load(open(path))["results"]]
times24 = json.load(open(sys.argv[1]))
ours24, djpeg24 = (times24[name] for name in ("load-24MP", "djpeg-24MP"))
(ours200,) = medians(sys.argv[2])
peaks = [float(m.group(1)) for m in re.finditer(r"peak ([0-9.]+) MB", open(sys.argv[3]).read())]
checks = [
    ("24 MP load / djpeg (minimums)", min(ours24) / min(djpeg24), 1.2),
    ("24 MP load / djpeg (medians)", statistics.median(ours24) / statistics.median(djpeg24), 1.2),
    ("200 MP load, s (whole process)", ours200, 1.5),
    ("200 MP peak memory, MB", max(peaks), 700),
]
failed = False
print()
for label, value, limit in checks:
    verdict = "ok" if value <= limit else "OVER"
    failed |= verdict == "OVER"
    print(f"{label:40s} {value:9.3f} (at most {limit}) {verdict}")
sys.exit(1 if failed else 0)
PY
