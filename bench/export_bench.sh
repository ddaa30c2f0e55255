#!/bin/sh
# Exports as users run them: the real lumenfold-render on saved projects,
# interleaved with what it is measured against, pinned to two cores.
#
#  - a 24-megapixel photo in a 10X8 frame, high resolution (3000x2400,
#    JPEG quality 100), against the codec floor (djpeg of the photo, cjpeg
#    of a 3000x2400 picture) and against ImageMagick's composite of the
#    same inputs;
#  - a 1-megapixel photo in a 6X4 frame, standard (600x400), against its
#    floor (djpeg of the photo, cjpeg of a 600x400 picture).
#
#   bench/export_bench.sh BUILD_DIR [CPUS] [ROUNDS]     (CPUS default 0,1)
set -eu
build=$(cd "${1:?build folder}" && pwd)
cpus=${2:-0,1}
rounds=${3:-10}
here=$(cd "$(dirname "$0")" && pwd)
tool="$build/stage/lumenfold-render"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
# The quality comes from the settings: a private settings file at 100.
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/Lumenfold"
printf '; Lumenfold settings\n[Key]\nClass=FullScreen\n[Values]\nCompValue=100\n' \
  > "$XDG_CONFIG_HOME/Lumenfold/Lumenfold.conf"

# Inputs, made once: a detailed camera-like photo (about 9 MB at quality
# 92), the same at 1224x816, a 3000x2400 frame (8-bit RGBA) with a smooth
# textured border and a see-through window, and pictures of the output
# sizes for cjpeg.
convert -size 3000x2000 plasma:fractal -resize 6000x4000! -attenuate 0.25 +noise Gaussian \
  -depth 8 -quality 92 "$work/photo24.jpg"
convert "$work/photo24.jpg" -resize 1224x816! -quality 92 "$work/photo1.jpg"
convert -size 750x600 plasma:fractal -blur 0x2 -resize 3000x2400! \
  \( -size 3000x2400 xc:white -fill black -draw "roundrectangle 240,240 2760,2160 120,120" \) \
  -alpha off -compose CopyOpacity -composite -depth 8 "$work/frame.png"
convert -size 3000x2400 plasma:fractal -depth 8 "$work/canvas.ppm"
convert "$work/canvas.ppm" -resize 600x400! "$work/canvas1.ppm"

"$build/bench/bench_project" "$work/install" "$work/photo24.jpg" "$work/frame.png" 10X8 \
  "$work/photo24.bwk"
"$build/bench/bench_project" "$work/install" "$work/photo1.jpg" "$work/frame.png" 6X4 \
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
cat > "$work/floor1.sh" <<SCRIPT
#!/bin/sh
djpeg "$work/photo1.jpg" > /dev/null && cjpeg -quality 100 "$work/canvas1.ppm" > "$work/floor1.jpg"
SCRIPT
chmod +x "$work/magick.sh" "$work/floor24.sh" "$work/floor1.sh"

# The first opening of the group builds its index; the runs time exports.
"$tool" "$work/photo24.bwk" "$work/warm.jpg" --install "$work/install"

python3 "$here/interleave.py" --cpus "$cpus" --rounds "$rounds" \
  "highres-24MP=$tool $work/photo24.bwk $work/ours24.jpg --profile highres --install $work/install" \
  "floor-24MP=$work/floor24.sh" \
  "imagemagick-24MP=$work/magick.sh" \
  "standard-1MP=$tool $work/photo1.bwk $work/ours1.jpg --install $work/install" \
  "floor-1MP=$work/floor1.sh" \
  --ratio highres-24MP/floor-24MP --ratio highres-24MP/imagemagick-24MP \
  --ratio standard-1MP/floor-1MP

taskset -c "$cpus" /usr/bin/time -f '%M' -o "$work/peak" \
  "$tool" "$work/photo24.bwk" "$work/ours24.jpg" --profile highres --install "$work/install"
echo "  highres-24MP peak memory: $(($(cat "$work/peak") / 1024)) MB"
identify "$work/ours24.jpg" "$work/ours1.jpg" "$work/magick.jpg"
