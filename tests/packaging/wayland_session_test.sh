#!/usr/bin/env bash
# The program on a Wayland-only session: a headless weston, no X display.
# It must connect natively (no Xwayland, no offscreen), open its window
# under the desktop entry's name with the icon's app id, and draw the splash
# and then the main menu into it (the second picture it hands over).
# Status 77 (skipped) where no headless compositor can run here.
set -uo pipefail
stage=$1
work=$(mktemp -d)
compositor=""
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }

command -v weston >/dev/null || skip "weston is not installed"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home XDG_DATA_HOME=$work/home/data \
       XDG_CONFIG_HOME=$work/home/config XDG_CACHE_HOME=$work/home/cache
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$HOME"
unset DISPLAY QT_QPA_PLATFORM

# weston's log says when its socket is there: it starts its shell client
# only after it listens.
mkfifo "$work/weston.log"
weston --backend=headless-backend.so --socket=lumenfold-test --idle-time=0 \
  >"$work/weston.log" 2>&1 &
compositor=$!
exec 3<"$work/weston.log"
ready=0
while IFS= read -r -t 20 line <&3; do
  case $line in *"launching '"*desktop-shell*) ready=1; break ;; esac
done
# Keep draining the log so that weston never blocks on it.
cat <&3 >/dev/null &
[ "$ready" = 1 ] && [ -S "$XDG_RUNTIME_DIR/lumenfold-test" ] ||
  skip "the headless weston did not start here"

# The program's side of the protocol, one message a line.
mkfifo "$work/client.log"
WAYLAND_DISPLAY=lumenfold-test WAYLAND_DEBUG=client "$stage/lumenfold" >/dev/null 2>"$work/client.log" &
program=$!
exec 4<"$work/client.log"
title="" app_id="" pictures=0
while IFS= read -r -t 30 line <&4; do
  case $line in
    *"xdg_toplevel@"*".set_title("*) title=${line#*set_title(} ;;
    *"xdg_toplevel@"*".set_app_id("*) app_id=${line#*set_app_id(} ;;
    *" -> wl_surface@"*".attach(wl_buffer@"*) pictures=$((pictures + 1)) ;;
    *"Could not load the Qt platform plugin"* | *"no Qt platform plugin"*) fail "$line" ;;
  esac
  [ "$pictures" -ge 2 ] && break
done
cat <&4 >/dev/null &
kill -0 "$program" 2>/dev/null || fail "the program ended on the Wayland session"
[ "$app_id" = '"lumenfold")' ] || fail "the window's app id is $app_id"
case $title in '"'*Lumenfold*) ;; *) fail "the window's title is $title" ;; esac
[ "$pictures" -ge 2 ] || fail "the window got $pictures pictures, not the splash and the main menu"
echo ok
