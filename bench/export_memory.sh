#!/bin/sh
# Export peak memory against libvips: the high-resolution export (10X8,
# 3000x2400 at quality 100) of a camera-like photo turned 17 degrees on a
# matte, in a real frame of the staged library, with three texts, run by
# the real lumenfold-render; beside it libvips's composite of the same
# photo, frame and placement in one process (vips_composite, without the
# texts). Photos of 1, 6, 24, 50, 96, 100 and 200 megapixels, each run
# ROUNDS times on two cores; min and median peak resident memory (the
# kernel's own accounting, /usr/bin/time), and their ratio.
#
#   bench/export_memory.sh BUILD_DIR [CPUS] [ROUNDS] [FRAME]
#       (CPUS default 0,1; FRAME default Wood/Teak.png)
set -eu
build=$(cd "${1:?build folder}" && pwd)
cpus=${2:-0,1}
rounds=${3:-3}
frame=${4:-Wood/Teak.png}
group=${frame%%/*}
member=${frame#*/}
tool="$build/stage/lumenfold-render"
vips="$build/bench/vips_composite"
[ -x "$vips" ] || { echo "no $vips: install libvips-dev and rebuild the benchmarks"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
. "$(dirname "$0")/private_settings.sh"
use_private_settings "$work"
copy_staged_groups "$build" "$work" "$group"
"$build/stage/lumenfold-pack" extract "$work/install/10X8/$group/frame.pak" "$member" \
  "$work/frame.png"

# The lowest and the middle of a list of numbers, one a line.
min_median() {
  sort -n | awk '{ v[NR] = $1 } END { printf "%d %d", v[1], v[int((NR + 1) / 2)] }'
}

# Every size is 3:2: the project's photo fits the 500x400 canvas at 500x333,
# at (0, 20); at scale 6 it is drawn 3000x1998, its centre at (1500, 1119).
printf '%6s  %17s  %17s  %s\n' "MP" "export min/median" "libvips min/median" "ratio (median)"
for case in 1:1224x816 6:3000x2000 24:6000x4000 50:8660x5774 96:12000x8000 100:12240x8160 \
  200:17320x11548; do
  mp=${case%%:*}
  sides=${case#*:}
  photo="$work/photo$mp.jpg"
  "$build/bench/photo_sample" "$photo" "${sides%x*}" "${sides#*x}"
  "$build/bench/bench_project" "$work/install" "$photo" "$group/$member" 10X8 "$work/p$mp.bwk"
  # The first opening builds nothing that is timed here; it warms the cache.
  "$tool" "$work/p$mp.bwk" "$work/ours.jpg" --profile highres --install "$work/install"
  : > "$work/ours.peaks"
  : > "$work/vips.peaks"
  i=0
  while [ "$i" -lt "$rounds" ]; do
    taskset -c "$cpus" /usr/bin/time -f '%M' -a -o "$work/ours.peaks" \
      "$tool" "$work/p$mp.bwk" "$work/ours.jpg" --profile highres --install "$work/install"
    taskset -c "$cpus" /usr/bin/time -f '%M' -a -o "$work/vips.peaks" \
      "$vips" "$photo" "$work/frame.png" "$work/vips.jpg" 3000 2400 3000 1998 17 1500 1119
    i=$((i + 1))
  done
  ours=$(min_median < "$work/ours.peaks")
  theirs=$(min_median < "$work/vips.peaks")
  printf '%6s  %8s/%-8s  %8s/%-8s  %.2f\n' "$mp" \
    "$((${ours% *} / 1024))" "$((${ours#* } / 1024)) MiB" \
    "$((${theirs% *} / 1024))" "$((${theirs#* } / 1024)) MiB" \
    "$(echo "${ours#* } ${theirs#* }" | awk '{ print $1 / $2 }')"
  rm -f "$photo"
done
