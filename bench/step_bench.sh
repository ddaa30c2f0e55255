#!/bin/sh
# A frame step against decoding that size's frame alone, pinned to two
# cores, on the staged library (or the install folder given) and its
# largest group, for the largest and the smallest print size.
#
#   bench/step_bench.sh BUILD_DIR [INSTALL] [CPUS]     (CPUS default 0,1)
set -eu
build=${1:?build folder}
install=${2:-$build/stage}
cpus=${3:-0,1}
export QT_QPA_PLATFORM=offscreen
group=$(for pack in "$install"/6X4/*/frame.pak; do
  echo "$("$build/stage/lumenfold-pack" list "$pack" | wc -l) $(basename "$(dirname "$pack")")"
done | sort -n | tail -1 | cut -d' ' -f2-)
for size in 10X8 6X4; do
  taskset -c "$cpus" "$build/bench/step_bench" "$install" "$group" "$size" 30
done
