#!/usr/bin/env bash
# The program on a private X server: its window carries the icon
# (_NET_WM_ICON) for window lists and task bars, at 48, 64 and 128 px (Qt
# hands the X server none of the larger sizes).
# Status 77 (skipped) without Xvfb, xdotool and xprop.
set -uo pipefail
stage=$1
work=$(mktemp -d)
server=""
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }
for tool in Xvfb xdotool xprop; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config \
       XDG_CACHE_HOME=$work/home/cache XDG_RUNTIME_DIR=$work/run
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$HOME"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# Xvfb writes its display number once it accepts connections.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
read -r -t 20 number <"$work/display" || skip "Xvfb did not start here"
export DISPLAY=:$number

"$stage/lumenfold" >/dev/null 2>"$work/program.log" &
program=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$program" --name Lumenfold | head -n 1)
[ -n "$window" ] || fail "no window appeared: $(cat "$work/program.log")"
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
for size in 48 64 128; do
  case $icons in *"($size x $size)"*) ;; *) fail "the window's icons are $icons, without ${size}x$size" ;; esac
done
echo ok
