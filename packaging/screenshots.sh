#!/usr/bin/env bash
# Makes the README's screenshots: runs the staged program on its default
# content under a private X server with a private home, drives it with
# clicks and keys, and saves the 800x600 screens as small PNGs.
#
#   packaging/screenshots.sh STAGE_DIR OUT_DIR
set -euo pipefail
stage=$(cd "$1" && pwd)
out=$2
mkdir -p "$out"
out=$(cd "$out" && pwd)
for tool in Xvfb xdotool import convert xdpyinfo; do
  command -v $tool >/dev/null || { echo "screenshots: needs $tool (apt-get install xvfb xdotool imagemagick x11-utils)" >&2; exit 1; }
done

sandbox=$(mktemp -d /tmp/lumenfold-shots.XXXXXX)
display=95
while [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "$sandbox"; }
trap cleanup EXIT
export DISPLAY=:$display HOME=$sandbox/home XDG_CONFIG_HOME=$sandbox/config \
       XDG_DATA_HOME=$sandbox/data XDG_RUNTIME_DIR=$sandbox/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# A private copy of the install folder, so projects made here stay here.
cp -a "$stage" "$sandbox/app"
# A photo to frame: a drawn landscape, the same every time.
photo=$sandbox/home/lake.jpg
convert -size 1500x1000 gradient:'#7fb8ea'-'#f3d9b1' \
  -fill '#f8e27a' -draw 'circle 1080,300 1080,380' \
  -fill '#5b7f9c' -draw 'polygon 0,620 300,380 520,560 760,300 1100,600 1500,420 1500,1000 0,1000' \
  -fill '#3c6e47' -draw 'polygon 0,760 260,640 600,720 900,620 1200,700 1500,640 1500,1000 0,1000' \
  -fill '#2e5a8a' -draw 'rectangle 0,850 1500,1000' \
  -blur 0x1.2 -quality 92 "$photo"

(cd "$sandbox" && exec "$sandbox/app/lumenfold" >"$sandbox/app.log" 2>&1) &
app=$!
x0=102 y0=34  # where the windowed program sits on a 1024x768 display

click() { xdotool mousemove --sync $((x0 + $1)) $((y0 + $2)) click 1; sleep "${3:-0.7}"; }
typetext() { xdotool type --delay 20 "$1"; sleep 0.4; }
key() { xdotool key "$1"; sleep 0.6; }
shot() {
  import -window root -crop 800x600+$x0+$y0 +repage "$sandbox/shot.png"
  convert "$sandbox/shot.png" -strip -define png:compression-level=9 "$out/$1"
  if [ "$(stat -c %s "$out/$1")" -gt 300000 ]; then
    convert "$sandbox/shot.png" -strip -dither FloydSteinberg -colors 256 "PNG8:$out/$1"
  fi
  echo "saved $out/$1 ($(stat -c %s "$out/$1") bytes)"
}

sleep 6                     # the splash
click 620 184 1.5           # Frame a Photo: the photo dialog opens
typetext "$photo"; key Return; sleep 1
click 744 286 1.5           # Frames: the frame browser, groups first
shot frame-browser-groups.png
click 160 190 4             # the first group: its frames (the first opening builds the index)
shot frame-browser-frames.png
click 420 190 2             # a frame: back to the create screen
click 73 216 1              # Text: the text pop-up
typetext "Summer at the lake"
click 540 228 1             # OK (the pop-up is its own window, centred on the display)
shot create.png
click 743 564 1.5           # Back: saved, and shown on the main menu
shot main-menu.png
click 620 364 1.5           # My Projects
shot project-browser.png
