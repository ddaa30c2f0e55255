#!/usr/bin/env bash
# Makes the README's pictures of the frame library from the staged content:
# a contact sheet of every group's tag with its name and frame count, and
# corners of a few frames at full print resolution (300 pixels per inch,
# one frame pixel to one picture pixel), each over the sample photo, and a
# contact sheet of a corner of two frames of every group (four gilt) at 100 %.
#
#   packaging/frame_sheet.sh STAGE_DIR OUT_DIR
set -euo pipefail
stage=$(cd "$1" && pwd)
out=$2
mkdir -p "$out"
out=$(cd "$out" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
for tool in convert montage; do
  command -v $tool >/dev/null || { echo "frame_sheet: needs $tool (apt-get install imagemagick)" >&2; exit 1; }
done
pack_tool=$stage/lumenfold-pack
font=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
bold=/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
for file in "$pack_tool" "$font" "$bold"; do
  [ -e "$file" ] || { echo "frame_sheet: $file is missing" >&2; exit 1; }
done

work=$(mktemp -d /tmp/lumenfold-frames.XXXXXX)
trap 'rm -rf "$work"' EXIT
cream='#efe9dc' ink='#1f2a44'

# title TEXT SHEET OUT.jpg: the sheet under a bold title, with a margin, as a
# JPEG without chroma subsampling (the textures make PNGs too large).
title() {
  convert "$2" -background "$cream" -fill "$ink" -font "$bold" -pointsize 24 \
    -gravity north -splice 0x44 -annotate +0+12 "$1" \
    -bordercolor "$cream" -border 10 -strip -sampling-factor 1x1 -quality 92 "$3"
  echo "saved $3 ($(stat -c %s "$3") bytes)"
}

# Every group of the 6X4 folder, by name, at the browser's 192x128.
tiles=() groups=0 frames=0
while IFS= read -r dir; do
  group=${dir##*/}
  [ -f "$dir/tag.bmp" ] && [ -f "$dir/frame.pak" ] || continue
  count=$("$pack_tool" list "$dir/frame.pak" | wc -l)
  groups=$((groups + 1)) frames=$((frames + count))
  convert "$dir/tag.bmp" -resize 192x128 "$work/tag-$groups.png"
  label="$group, $count frames"
  tiles+=(-label "${label//%/%%}" "$work/tag-$groups.png")
done < <(find "$stage/6X4" -mindepth 1 -maxdepth 1 -type d | LC_ALL=C sort)
[ "$groups" -gt 0 ] || { echo "frame_sheet: no frame groups in $stage/6X4" >&2; exit 1; }

montage -background "$cream" -fill "$ink" -font "$font" -pointsize 15 \
  "${tiles[@]}" -tile 4x -geometry 192x128+14+12 -shadow "$work/tags.png"
title "The frame library: $groups groups, $frames frames" "$work/tags.png" "$out/frame-groups.jpg"

# Corners of four 6x4 frames, 500x350 frame pixels each, the photo behind.
"$here/sample_photo.sh" "$work/photo.jpg"
convert "$work/photo.jpg" -resize 1800x1200! "$work/photo-6x4.png"
details=()
while IFS='|' read -r group frame caption; do
  "$pack_tool" extract "$stage/6X4/$group/frame.pak" "$frame.png" "$work/frame.png" >/dev/null
  convert "$work/photo-6x4.png" "$work/frame.png" -composite -crop 500x350+0+0 +repage \
    "$work/detail-${#details[@]}.png"
  label="$frame ($group): $caption"
  details+=(-label "${label//%/%%}" "$work/detail-${#details[@]}.png")
done <<'LIST'
Wood|Walnut|wood grain and a mitred corner
Gilt|Baroque|gilt ornament over red bole
Modern|Triple Mat|three mats with bevelled cuts
Holidays|Christmas Holly|a drawn, shaded ornament
LIST
montage -background "$cream" -fill "$ink" -font "$font" -pointsize 16 \
  "${details[@]}" -tile 2x -geometry +8+8 "$work/details.png"
title "Frame corners at full print resolution (300 pixels per inch, not scaled)" \
  "$work/details.png" "$out/frame-details.jpg"

# A corner of two frames of every group (four of the gilt, where the carved
# runs meet their corner blocks), 300x240 frame pixels, at 100 % (the mitre,
# the ornaments, the grain and the mat as printed).
corners=()
while IFS='|' read -r group frame; do
  n=${#corners[@]}
  "$pack_tool" extract "$stage/6X4/$group/frame.pak" "$frame.png" "$work/corner.png" >/dev/null
  convert "$work/photo-6x4.png" "$work/corner.png" -composite -crop 300x240+0+0 +repage \
    "$work/corner-$n.png"
  label="$frame ($group)"
  corners+=(-label "${label//%/%%}" "$work/corner-$n.png")
done <<'LIST'
Wood|Oak
Wood|Tiger Maple
Gilt|Antique Gold
Gilt|Louis
Gilt|Florentine
Gilt|Gilt Oval
Metal|Bronze
Metal|Polished Chrome
Modern|Triple Mat
Modern|Float
Painted|Red Lacquer
Painted|Crackle Cream
Holidays|Christmas Holly
Holidays|New Year
Kids|Stars and Moon
Kids|Balloons
Wedding|Roses
Wedding|Pearls
Travel|Compass
Travel|Nautical
Floral|Daisies
Floral|Cherry Blossom
Retro|Cased Image
Retro|Album Corners
LIST
montage -background "$cream" -fill "$ink" -font "$font" -pointsize 13 \
  "${corners[@]}" -tile 6x -geometry +6+6 "$work/corners.png"
title "A corner of frames of every group at full print resolution (300 pixels per inch)" \
  "$work/corners.png" "$out/frame-corners.jpg"
