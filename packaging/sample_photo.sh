#!/usr/bin/env bash
# Draws the photo the README's pictures are framed with: a lake landscape,
# 1500x1000, the same every time.
#
#   packaging/sample_photo.sh OUT.jpg
set -euo pipefail
convert -size 1500x1000 gradient:'#7fb8ea'-'#f3d9b1' \
  -fill '#f8e27a' -draw 'circle 1080,300 1080,380' \
  -fill '#5b7f9c' -draw 'polygon 0,620 300,380 520,560 760,300 1100,600 1500,420 1500,1000 0,1000' \
  -fill '#3c6e47' -draw 'polygon 0,760 260,640 600,720 900,620 1200,700 1500,640 1500,1000 0,1000' \
  -fill '#2e5a8a' -draw 'rectangle 0,850 1500,1000' \
  -blur 0x1.2 -quality 92 "$1"
