#!/usr/bin/env bash
# Installs the staged program into a throw-away home, checks the layout,
# reinstalls over a user's project and an added frame group, and uninstalls.
set -euo pipefail
source_dir=$1
stage=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data
unset PREFIX DESTDIR
fail() { echo "FAIL: $*" >&2; exit 1; }
app=$home/data/lumenfold

"$source_dir/packaging/install.sh" install "$stage" >/dev/null
[ -x "$app/lumenfold" ] || fail "program not installed"
[ "$(readlink -f "$home/.local/bin/lumenfold")" = "$(readlink -f "$app/lumenfold")" ] || fail "launcher"
grep -q '^Categories=Graphics;Photography;$' "$home/data/applications/lumenfold.desktop" || fail "categories"
grep -q "^Exec=\"$app/lumenfold\"$" "$home/data/applications/lumenfold.desktop" || fail "exec line"
[ -f "$home/data/icons/hicolor/scalable/apps/lumenfold.svg" ] || fail "icon"

mkdir -p "$app/MyFrames" "$app/6X4/MyOwnGroup"
echo project >"$app/MyFrames/frame_00001.bwk"
echo pack >"$app/6X4/MyOwnGroup/frame.pak"
"$source_dir/packaging/install.sh" install "$stage" >/dev/null
[ "$(cat "$app/MyFrames/frame_00001.bwk")" = project ] || fail "reinstall lost a project"
[ -f "$app/6X4/MyOwnGroup/frame.pak" ] || fail "reinstall lost an added group"

"$source_dir/packaging/install.sh" uninstall >/dev/null
[ ! -e "$app/lumenfold" ] || fail "program left behind"
[ ! -e "$home/.local/bin/lumenfold" ] || fail "launcher left behind"
[ ! -e "$home/data/applications/lumenfold.desktop" ] || fail "desktop entry left behind"
[ "$(cat "$app/MyFrames/frame_00001.bwk")" = project ] || fail "uninstall lost a project"
left=$(cd "$app" && find . -type f ! -path './MyFrames/*' ! -path './6X4/MyOwnGroup/*')
[ -z "$left" ] || fail "files left behind: $left"

# A packager's install under a prefix: a user's first start gets a private,
# writable folder whose program is a real copy.
dest=$home/pkg
PREFIX=/usr DESTDIR=$dest "$source_dir/packaging/install.sh" install "$stage" >/dev/null
[ -x "$dest/usr/lib/lumenfold/lumenfold" ] || fail "prefix install"
grep -q '^Exec="/usr/bin/lumenfold"$' "$dest/usr/share/applications/lumenfold.desktop" || fail "prefix exec"
echo ok
