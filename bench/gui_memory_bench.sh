#!/bin/sh
# The program's peak memory as a user reaches it: the staged lumenfold,
# started on a 24 MP photo under a private X server, driven by clicks to
# the 10X8 size, a frame picked from the first group (its first opening
# builds the index), then 10 flips, 10 turns and 100 frame steps, each an
# undo step, then a wheel zoom in to about four times. Prints the process's resident memory and its peak (VmHWM)
# along the way, what a frame step adds to the resident memory, and the
# peak in MB (target: at most 250 MB). The program runs on the given
# cores, as in the other benches.
#
#   bench/gui_memory_bench.sh BUILD_DIR [CPUS] [SHOTS_DIR]
# SHOTS_DIR, when given, receives a screenshot after each step, to check
# that the clicks did what they should. Needs Xvfb, xdotool, xdpyinfo and,
# for the screenshots, ImageMagick (Debian: xvfb xdotool x11-utils
# imagemagick).
set -eu
build=$(cd "${1:?build folder}" && pwd)
cpus=${2:-0,1}
shots=${3:-}
for tool in Xvfb xdotool xdpyinfo; do
  command -v $tool >/dev/null || { echo "gui_memory_bench: needs $tool" >&2; exit 1; }
done

. "$(dirname "$0")/private_display.sh"
start_private_display
# The program on a 24 MP photo, from a private copy of the install folder
# (the index and projects it makes stay there).
start_program_on_photo "$build" "$cpus"
x0=102 y0=34  # where the windowed program sits on a 1024x768 display

report() {
  if ! kill -0 "$app" 2>/dev/null; then
    echo "the program ended early:" >&2
    cat "$sandbox/app.log" >&2
    exit 1
  fi
  awk -v step="$1" '/^VmRSS:/ {rss = $2} /^VmHWM:/ {hwm = $2}
    END {printf "%-34s resident %6.1f MiB   peak %6.1f MiB\n", step, rss / 1024, hwm / 1024}' \
    "/proc/$app/status"
  peak=$(awk '/^VmHWM:/ {printf "%.1f", $2 / 1024}' "/proc/$app/status")
  if [ -n "$shots" ]; then
    mkdir -p "$shots"
    import -window root -crop 800x600+$x0+$y0 +repage "$shots/$2.png"
  fi
}
# The pointer leaves after each click: a move to where it already is would
# never end the wait for it to arrive.
click() {
  xdotool mousemove --sync $((x0 + $1)) $((y0 + $2)) click 1 mousemove --sync 0 0
  sleep "$3"
}

sleep 7                      # the splash, then the photo opens on the create screen
report "24 MP photo on the create screen" 1-photo
click 610 35 2               # 10X8
report "10X8 size" 2-size
click 744 286 2              # Frames: the frame browser, groups first
click 160 190 5              # the first group: its frames (the index is built)
report "first group's frames" 3-group
click 420 190 3              # a frame: back to the create screen
report "frame picked" 4-picked
for flip in 1 2 3 4 5 6 7 8 9 10; do
  click 73 292 1             # flip left to right
done
report "10 flips" 5-flips
for turn in 1 2 3 4 5 6 7 8 9 10; do
  click 73 442 1             # a click on rotate: one turn
done
report "10 turns" 6-turns
resident() { awk '/^VmRSS:/ {print $2}' "/proc/$app/status"; }
step=0
while [ $step -lt 100 ]; do
  click 770 437 0.4          # the next frame
  step=$((step + 1))
  [ $step -eq 25 ] && first=$(resident)  # the first steps fill the caches
  case $step in 1 | 25 | 50 | 75 | 100) report "frame step $step" "7-step$step" ;; esac
done
awk -v first="$first" -v last="$(resident)" \
  'BEGIN {printf "resident added by a frame step (steps 26 to 100): %.3f MiB\n", (last - first) / 75 / 1024}'
stepsPeak=$peak
# The canvas holds the photo only as large as it shows it: a wheel zoom to
# about four times the canvas has it decoded again larger.
xdotool mousemove --sync $((x0 + 414)) $((y0 + 282))
notch=0
while [ $notch -lt 300 ]; do
  xdotool click 4
  notch=$((notch + 1))
done
sleep 3
report "wheel zoom in, 300 notches" 8-zoom
awk -v peak="$stepsPeak" 'BEGIN {printf "peak %.1f MiB = %.1f MB (VmHWM after the frame steps; target: at most 250 MB)\n", peak, peak * 1.048576}'
