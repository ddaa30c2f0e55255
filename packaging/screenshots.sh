#!/usr/bin/env bash
# Makes the README's screenshots: runs the staged program on its default
# content under a private X server with a private home, drives it with
# clicks and keys, and saves the 800x600 screens as small PNGs. A second run
# at twice the scale (QT_SCALE_FACTOR=2, so the screens draw from the 2x art)
# saves the create screen at 1600x1200. Then every screen in each language
# the program is lettered in (German, French, Spanish), as small JPEGs in
# OUT_DIR/de, fr and es.
#
#   packaging/screenshots.sh STAGE_DIR OUT_DIR
set -euo pipefail
stage=$(cd "$1" && pwd)
out=$2
mkdir -p "$out"
out=$(cd "$out" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool import convert xdpyinfo; do
  command -v $tool >/dev/null || { echo "screenshots: needs $tool (apt-get install xvfb xdotool imagemagick x11-utils)" >&2; exit 1; }
done

sandbox=$(mktemp -d /tmp/lumenfold-shots.XXXXXX)
xvfb= app=
stop_program() {
  local pid
  for pid in $app $xvfb; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  app= xvfb=
}
trap 'stop_program; rm -rf "$sandbox"' EXIT

# A photo to frame: a drawn landscape, the same every time.
photo=$sandbox/lake.jpg
"$here/sample_photo.sh" "$photo"

# start_program SCALE [LANGUAGE]: a display of 1024x768 at SCALE, and on it
# the program, drawn at SCALE in LANGUAGE (the locale's, English when none),
# from a private copy of the install folder (so projects made here stay
# here) with a home of its own.
start_program() {
  scale=$1
  local language=${2:-}
  local run=$sandbox/run-$scale$language display=95
  while [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
  Xvfb :$display -screen 0 $((1024 * scale))x$((768 * scale))x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=:$display HOME=$run/home XDG_CONFIG_HOME=$run/config \
         XDG_DATA_HOME=$run/data XDG_RUNTIME_DIR=$run/xdg
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  cp -a "$stage" "$run/app"
  local locale=C.UTF-8
  [ -n "$language" ] && locale=${language}_$(echo "$language" | tr a-z A-Z).UTF-8
  (cd "$run" && exec env LANG=$locale LANGUAGE= LC_ALL= LC_MESSAGES= QT_SCALE_FACTOR=$scale \
     "$run/app/lumenfold" >"$run/app.log" 2>&1) &
  app=$!
  # Where the windowed program sits, in display pixels.
  local window
  # (The title is in the program's language; every one names Lumenfold.)
  window=$(timeout 20 xdotool search --sync --onlyvisible --name 'Lumenfold') ||
    { echo "screenshots: the program's window did not appear" >&2; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "${window%%$'\n'*}")"
  x0=$X y0=$Y
  [ "$WIDTH" = $((800 * scale)) ] && [ "$HEIGHT" = $((600 * scale)) ] ||
    { echo "screenshots: the window is ${WIDTH}x$HEIGHT, not $((800 * scale))x$((600 * scale))" >&2; exit 1; }
}

# Clicks are at the screens' 800x600 coordinates.
click() { xdotool mousemove --sync $((x0 + scale * $1)) $((y0 + scale * $2)) click 1; sleep "${3:-0.7}"; }
typetext() { xdotool type --delay 20 "$1"; sleep 0.4; }
key() { xdotool key "$1"; sleep 0.6; }
grab() { import -window root -crop $((800 * scale))x$((600 * scale))+$x0+$y0 +repage "$sandbox/shot.png"; }
saved() { echo "saved $1 ($(stat -c %s "$1") bytes)"; }
# shot NAME: a PNG, or for NAME.jpg a small JPEG (no chroma subsampling, so
# that the lettering stays sharp).
shot() {
  grab
  case $1 in
    *.jpg) convert "$sandbox/shot.png" -strip -sampling-factor 1x1 -quality 80 "$out/$1" ;;
    *)
      convert "$sandbox/shot.png" -strip -define png:compression-level=9 "$out/$1"
      if [ "$(stat -c %s "$out/$1")" -gt 300000 ]; then
        convert "$sandbox/shot.png" -strip -dither FloydSteinberg -colors 256 "PNG8:$out/$1"
      fi
      ;;
  esac
  saved "$out/$1"
}

# The create screen with the photo in the first frame of the first group and
# a line of text, not selected. Shots of the screens on the way are named
# $1NAME.$2 (none without $2).
frame_the_photo() {
  local prefix=${1:-} kind=${2:-}
  sleep 6                     # the splash
  click 620 184 1.5           # Frame a Photo: the photo dialog opens
  typetext "$photo"; key Return; sleep 1
  click 744 286 1.5           # Frames: the frame browser, groups first
  [ -n "$kind" ] && shot "${prefix}frame-browser-groups.$kind"
  click 160 190 4             # the first group: its frames (the first opening builds the index)
  [ -n "$kind" ] && shot "${prefix}frame-browser-frames.$kind"
  click 420 190 2             # a frame: back to the create screen
  click 73 216 1              # Text: the text pop-up
  typetext "${3:-Summer at the lake}"
  [ -n "$prefix" ] && shot "${prefix}text-popup.$kind"
  click 540 228 1             # OK (the pop-up is its own window, centred on the display)
  click 560 360 1             # a click on the photo clears the text's selection mark
}

start_program 1
frame_the_photo "" png
shot create.png
click 743 564 1.5           # Back: saved, and shown on the main menu
shot main-menu.png
click 620 364 1.5           # My Projects
shot project-browser.png
stop_program

# At twice the scale, as a JPEG without chroma subsampling: a PNG of the
# textures would be several times larger.
start_program 2
frame_the_photo
grab
convert "$sandbox/shot.png" -strip -sampling-factor 1x1 -quality 90 "$out/create-2x.jpg"
saved "$out/create-2x.jpg"

# Every screen in each language, at 1x.
for language in de fr es; do
  mkdir -p "$out/$language"
  case $language in
    de) words="Sommer am See" ;;
    fr) words="L'été au lac" ;;
    es) words="Verano en el lago" ;;
  esac
  start_program 1 $language
  frame_the_photo "$language/" jpg "$words"
  shot "$language/create.jpg"
  click 743 564 1.5         # Back
  shot "$language/main-menu.jpg"
  click 620 364 1.5         # My Projects
  shot "$language/project-browser.jpg"
  click 723 563 1.5         # Back
  click 600 424 1.5         # Options
  shot "$language/options.jpg"
  stop_program
done
