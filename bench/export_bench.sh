#!/bin/sh
# Exports as users run them: the real lumenfold-render on saved projects,
# interleaved with what it is measured against, pinned to two cores.
#
#  - a 24-megapixel photo in a 10X8 frame, high resolution (3000x2400,
#    JPEG quality 100), against the codec floor (djpeg of the photo, cjpeg
#    of a 3000x2400 picture) and against ImageMagick's composite of the
#    same inputs;
#  - the same project with a 1-megapixel photo, high resolution, against
#    its floor (djpeg of that photo, cjpeg of a 3000x2400 picture);
#  - a 1-megapixel photo in a 6X4 frame, standard (600x400), against its
#    floor (djpeg of the photo, cjpeg of a 600x400 picture).
#
# Each pair runs interleaved on the two cores; min and median are printed,
# and the ratio of each.
#
# The frame is a real one of the staged library (FRAME, GROUP/MEMBER), in
# each print size's own 300-ppi member: 3000x2400 for 10X8, 1800x1200 for
# 6X4, as the content generator writes them.
#
#   bench/export_bench.sh BUILD_DIR [CPUS] [ROUNDS] [FRAME]
#       (CPUS default 0,1; FRAME default Wood/Teak.png)
set -eu
build=$(cd "${1:?build folder}" && pwd)
cpus=${2:-0,1}
rounds=${3:-10}
frame=${4:-Wood/Teak.png}
group=${frame%%/*}
member=${frame#*/}
here=$(cd "$(dirname "$0")" && pwd)
tool="$build/stage/lumenfold-render"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
. "$(dirname "$0")/private_settings.sh"
use_private_settings "$work"

# Inputs, made once: a detailed camera-like photo (about 9 MB at quality
# 92), the same at 1224x816, the frame's group copied from the staged
# library (its 10X8 member also as a file for ImageMagick), and pictures of
# the output sizes for cjpeg.
convert -size 3000x2000 plasma:fractal -resize 6000x4000! -attenuate 0.25 +noise Gaussian \
  -depth 8 -quality 92 "$work/photo24.jpg"
convert "$work/photo24.jpg" -resize 1224x816! -quality 92 "$work/photo1.jpg"
copy_staged_groups "$build" "$work" "$group"
"$build/stage/lumenfold-pack" extract "$work/install/10X8/$group/frame.pak" "$member" \
  "$work/frame.png"
convert -size 3000x2400 plasma:fractal -depth 8 "$work/canvas.ppm"
convert "$work/canvas.ppm" -resize 600x400! "$work/canvas1.ppm"

"$build/bench/bench_project" "$work/install" "$work/photo24.jpg" "$group/$member" 10X8 \
  "$work/photo24.bwk"
"$build/bench/bench_project" "$work/install" "$work/photo1.jpg" "$group/$member" 10X8 \
  "$work/photo1h.bwk"
"$build/bench/bench_project" "$work/install" "$work/photo1.jpg" "$group/$member" 6X4 \
  "$work/photo1.bwk"

# The project's photo fits the 500x400 canvas at 500x333, drawn at (0, 20);
# at scale 6 it is 3000x1998 at (0, 120), turned about its centre.
cat > "$work/magick.sh" <<SCRIPT
#!/bin/sh
convert -size 3000x2400 xc:'rgb(40,60,90)' \\
  \\( "$work/photo24.jpg" -resize 3000x1998! -background none -rotate 17 \\) \\
  -gravity center -geometry +0-81 -composite \\
  "$work/frame.png" -gravity northwest -geometry +0+0 -composite \\
  -font Liberation-Sans-Bold -fill white -pointsize 132 -annotate +360+240 'Summer 2026' \\
  -fill 'rgb(250,220,60)' -pointsize 105 -annotate +360+1680 'Lumenfold' \\
  -fill 'rgb(20,20,20)' -pointsize 79 -annotate +1800+1800 'with love' \\
  -quality 100 "$work/magick.jpg"
SCRIPT
cat > "$work/floor24.sh" <<SCRIPT
#!/bin/sh
djpeg "$work/photo24.jpg" > /dev/null && cjpeg -quality 100 "$work/canvas.ppm" > "$work/floor24.jpg"
SCRIPT
cat > "$work/floor1h.sh" <<SCRIPT
#!/bin/sh
djpeg "$work/photo1.jpg" > /dev/null && cjpeg -quality 100 "$work/canvas.ppm" > "$work/floor1h.jpg"
SCRIPT
cat > "$work/floor1.sh" <<SCRIPT
#!/bin/sh
djpeg "$work/photo1.jpg" > /dev/null && cjpeg -quality 100 "$work/canvas1.ppm" > "$work/floor1.jpg"
SCRIPT
chmod +x "$work/magick.sh" "$work/floor24.sh" "$work/floor1h.sh" "$work/floor1.sh"

# The first opening of the group builds its index; the runs time exports.
"$tool" "$work/photo24.bwk" "$work/warm.jpg" --install "$work/install"

# The floors and ImageMagick in sets of their own: the run after an
# ImageMagick composite (gigabytes touched and freed) pays several times
# its usual kernel time, which would land on whichever export came next.
python3 "$here/interleave.py" --cpus "$cpus" --rounds "$rounds" \
  "highres-24MP=$tool $work/photo24.bwk $work/ours24.jpg --profile highres --install $work/install" \
  "floor-24MP=$work/floor24.sh" \
  "highres-1MP=$tool $work/photo1h.bwk $work/ours1h.jpg --profile highres --install $work/install" \
  "floor-highres-1MP=$work/floor1h.sh" \
  "standard-1MP=$tool $work/photo1.bwk $work/ours1.jpg --install $work/install" \
  "floor-1MP=$work/floor1.sh" \
  --ratio highres-24MP/floor-24MP --ratio highres-1MP/floor-highres-1MP \
  --ratio standard-1MP/floor-1MP
python3 "$here/interleave.py" --cpus "$cpus" --rounds "$rounds" \
  "highres-24MP=$tool $work/photo24.bwk $work/ours24.jpg --profile highres --install $work/install" \
  "imagemagick-24MP=$work/magick.sh" \
  --ratio highres-24MP/imagemagick-24MP

taskset -c "$cpus" /usr/bin/time -f '%M' -o "$work/peak" \
  "$tool" "$work/photo24.bwk" "$work/ours24.jpg" --profile highres --install "$work/install"
echo "  highres-24MP peak memory: $(($(cat "$work/peak") / 1024)) MB"
identify "$work/ours24.jpg" "$work/ours1h.jpg" "$work/ours1.jpg" "$work/magick.jpg"
# Every export is the same file from run to run.
"$tool" "$work/photo24.bwk" "$work/again24.jpg" --profile highres --install "$work/install"
cmp "$work/ours24.jpg" "$work/again24.jpg" && echo "  highres-24MP: the same bytes again"
