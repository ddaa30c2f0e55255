#!/bin/sh
# Export peak memory of photos that are not JPEG: a 96-megapixel photo
# (12000x8000) stored as PNG and as an uncompressed 24-bit BMP, exported
# by the real lumenfold-render (standard 600x480 and high resolution
# 3000x2400, 10X8, in a real frame of the staged library), each ROUNDS
# times on two cores; min and median peak resident memory (the kernel's
# own accounting, /usr/bin/time). The photo's file is read whole, so it
# counts in full (about 275 MiB each: noise that deflate cannot shrink);
# what is left is the decode and the output.
#
#   bench/photo_format_memory.sh BUILD_DIR [CPUS] [ROUNDS] [FRAME]
#       (CPUS default 0,1; FRAME default Wood/Teak.png)
set -eu
build=$(cd "${1:?build folder}" && pwd)
cpus=${2:-0,1}
rounds=${3:-3}
frame=${4:-Wood/Teak.png}
group=${frame%%/*}
tool="$build/stage/lumenfold-render"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
. "$(dirname "$0")/private_settings.sh"
use_private_settings "$work"
copy_staged_groups "$build" "$work" "$group"

# The photos: rows of one noise pattern, each shifted, written straight
# (PNG at deflate level 1, BMP bottom-up).
python3 - "$work" <<'PHOTOS'
import random, struct, sys, zlib
work = sys.argv[1]
width, height = 12000, 8000
random.seed(1)
noise = bytes(random.getrandbits(8) for _ in range(width * 3 + 3000))
def row(y):
    at = (y * 37) % 3000
    return noise[at:at + width * 3]
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
with open(work + "/photo.png", "wb") as png:
    png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
    deflate = zlib.compressobj(1)
    for y in range(height):
        data = deflate.compress(b"\x00" + row(y))
        if data:
            png.write(chunk(b"IDAT", data))
    png.write(chunk(b"IDAT", deflate.flush()) + chunk(b"IEND", b""))
stride = (width * 3 + 3) // 4 * 4
with open(work + "/photo.bmp", "wb") as bmp:
    bmp.write(b"BM" + struct.pack("<IHHI", 54 + stride * height, 0, 0, 54))
    bmp.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, stride * height, 2835, 2835, 0, 0))
    for y in range(height - 1, -1, -1):
        bmp.write(row(y) + b"\0" * (stride - width * 3))
PHOTOS

# The lowest and the middle of a list of numbers, one a line.
min_median() {
  sort -n | awk '{ v[NR] = $1 } END { printf "%d %d", v[1], v[int((NR + 1) / 2)] }'
}

for kind in png bmp; do
  "$build/bench/bench_project" "$work/install" "$work/photo.$kind" "$frame" 10X8 \
    "$work/$kind.bwk"
  for profile in standard highres; do
    : > "$work/peaks"
    round=0
    while [ "$round" -lt "$rounds" ]; do
      taskset -c "$cpus" /usr/bin/time -f '%M' -o "$work/peak" \
        "$tool" "$work/$kind.bwk" "$work/out.jpg" --profile "$profile" --install "$work/install"
      echo $(($(cat "$work/peak") / 1024)) >> "$work/peaks"
      round=$((round + 1))
    done
    set -- $(min_median < "$work/peaks")
    printf '  96 MP %s, %-8s peak min %4d MiB   median %4d MiB\n' "$kind" "$profile" "$1" "$2"
  done
done
