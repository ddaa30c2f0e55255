#!/bin/sh
# Runs every hostile-pack case in a process of its own and prints its time
# and peak memory.   hostile_packs.sh BUILD_DIR
set -e
bench="${1:-build}/bench/hostile_packs_bench"
for c in shared_stream overlap ratio zero_streams overstated; do
  "$bench" "$c"
done
