#!/bin/sh
# The first opening of a 1000-frame group against a plain libpng decode of
# its 6X4 frames at the same thread count, interleaved and pinned (target:
# at most 0.7 times the decode: the index decodes its frames without
# libpng). The group is made of the staged library's
# 6X4 frames at their real size, repeated under new names to 1000 members
# and packed by the real lumenfold-pack; each opening (group_open) removes
# the group's TAGS folder first, so every run builds the index.
#
#   bench/group_open_bench.sh BUILD_DIR [CPUS] [ROUNDS]   (default 0,1 and 5)
set -eu
build=$(cd "${1:?build folder}" && pwd)
cpus=${2:-0,1}
rounds=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
pack="$build/stage/lumenfold-pack"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

mkdir -p "$work/source" "$work/frames" "$work/install/6X4/Thousand"
for group in "$build/stage/6X4"/*/; do
  name=$(basename "$group")
  "$pack" list "$group/frame.pak" | while IFS= read -r member; do
    "$pack" extract "$group/frame.pak" "$member" "$work/source/$name $member"
  done
done
python3 - "$work/source" "$work/frames" <<'PY'
import os, sys
source, frames = sys.argv[1:]
names = sorted(os.listdir(source))
for i in range(1000):
    name = names[i % len(names)]
    os.link(os.path.join(source, name), os.path.join(frames, f"{i:04d} {name}"))
print(f"1000 frames from {len(names)} staged 6X4 frames")
PY
"$pack" create "$work/install/6X4/Thousand/frame.pak" "$work/frames"/*.png
echo "pack: $(du -h "$work/install/6X4/Thousand/frame.pak" | cut -f1)"

echo "== one run each, pinned to cores $cpus, as the programs time themselves"
taskset -c "$cpus" "$build/bench/group_open" "$work/install" Thousand
taskset -c "$cpus" "$build/bench/png_decode_floor" "$work/frames"

echo "== whole processes"
python3 "$here/interleave.py" --cpus "$cpus" --rounds "$rounds" \
  "first-opening=$build/bench/group_open $work/install Thousand" \
  "libpng-decode=$build/bench/png_decode_floor $work/frames" \
  --ratio first-opening/libpng-decode
