#!/bin/sh
# The high-resolution export of a 10X8 creation (3000x2400): a 24-megapixel
# JPEG photo turned 17 degrees, a 300-ppi PNG frame and three texts, JPEG at
# quality 100. Ours against ImageMagick doing the same composite, and
# against the floor of djpeg decoding the photo plus cjpeg encoding a
# 3000x2400 image. Every side starts from the same files and ends with the
# JPEG on disk.
#
#   bench/render_export.sh BUILD_DIR [CPUS]     (CPUS for taskset, default 0,1)
set -eu
build=${1:?build folder}
cpus=${2:-0,1}
tool="$build/bench/render_export"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Inputs, made once: a detailed 6000x4000 camera-like photo (about 9 MB at
# quality 92) and a 3000x2400 frame (8-bit RGBA, about 3.5 MB) with a smooth
# textured border and a see-through window.
convert -size 3000x2000 plasma:fractal -resize 6000x4000! -attenuate 0.25 +noise Gaussian \
  -depth 8 -quality 92 "$work/photo.jpg"
convert -size 750x600 plasma:fractal -blur 0x2 -resize 3000x2400! \
  \( -size 3000x2400 xc:white -fill black -draw "roundrectangle 240,240 2760,2160 120,120" \) \
  -alpha off -compose CopyOpacity -composite -depth 8 -density 300 -units PixelsPerInch \
  "$work/frame.png"
convert -size 3000x2400 plasma:fractal -depth 8 "$work/canvas.ppm"

# The photo fits the 500x400 canvas at 500x333, drawn at (0, 20); at scale 6
# it is 3000x1998 at (0, 120), turned about its centre (1500, 1119).
cat > "$work/magick.sh" <<SCRIPT
#!/bin/sh
convert -size 3000x2400 xc:'rgb(40,60,90)' \\
  \\( "$work/photo.jpg" -resize 3000x1998! -background none -rotate 17 \\) \\
  -gravity center -geometry +0-81 -composite \\
  "$work/frame.png" -gravity northwest -geometry +0+0 -composite \\
  -font Liberation-Sans-Bold -fill white -pointsize 132 -annotate +360+240 'Summer 2026' \\
  -fill 'rgb(250,220,60)' -pointsize 105 -annotate +360+1800 'Lumenfold' \\
  -fill 'rgb(20,20,20)' -pointsize 79 -annotate +1800+2040 'with love' \\
  -quality 100 "$work/magick.jpg"
SCRIPT
cat > "$work/floor.sh" <<SCRIPT
#!/bin/sh
djpeg "$work/photo.jpg" > /dev/null && cjpeg -quality 100 "$work/canvas.ppm" > "$work/floor.jpg"
SCRIPT
chmod +x "$work/magick.sh" "$work/floor.sh"

export QT_QPA_PLATFORM=offscreen
run() { taskset -c "$cpus" "$@"; }

hyperfine --warmup 2 --runs 10 --export-json "$work/times.json" \
  -n ours "taskset -c $cpus $tool $work/photo.jpg $work/frame.png $work/ours.jpg" \
  -n imagemagick "taskset -c $cpus $work/magick.sh" \
  -n floor "taskset -c $cpus $work/floor.sh"

python3 - "$work/times.json" <<'PY'
import json, sys
r = {x["command"]: x["mean"] for x in json.load(open(sys.argv[1]))["results"]}
print(f"ours / imagemagick = {r['ours'] / r['imagemagick']:.3f} (target <= 0.15)")
print(f"ours / floor       = {r['ours'] / r['floor']:.2f} (target <= 2.5)")
PY

run /usr/bin/time -v "$tool" "$work/photo.jpg" "$work/frame.png" "$work/ours.jpg" 2> "$work/time.txt"
peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
echo "ours peak memory = $((peak / 1024)) MB (target <= 250)"
identify "$work/ours.jpg" "$work/magick.jpg"
