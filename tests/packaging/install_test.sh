#!/usr/bin/env bash
# Installs the staged program into a throw-away home, checks the layout, the
# desktop entry and its AppStream description, reinstalls over a user's
# project and an added frame group, and uninstalls.
set -euo pipefail
source_dir=$1
real_stage=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data
unset PREFIX DESTDIR
fail() { echo "FAIL: $*" >&2; exit 1; }
app=$home/data/lumenfold
desktop=$home/data/applications/lumenfold.desktop
metainfo=$home/data/metainfo/org.lumenfold.Lumenfold.metainfo.xml

# A stage as trying the program leaves it: the build's files (linked, not
# copied, where the file system allows) and what the program wrote there.
stage=$home/stage
cp -al "$real_stage" "$stage" 2>/dev/null || { rm -rf "$stage"; cp -a "$real_stage" "$stage"; }
cp "$real_stage.files" "$stage.files"
# A group the content ships, whatever the library names its groups.
shipped=$(sed -n 's|^6X4/\([^/]*\)/frame\.pak$|\1|p' "$real_stage.files" | head -n 1)
[ -n "$shipped" ] || fail "the content lists no frame group"
mkdir -p "$stage/MyFrames" "$stage/6X4/$shipped/TAGS" "$stage/6X4/Tried"
echo project >"$stage/MyFrames/frame_00009.bwk"
echo thumb >"$stage/6X4/$shipped/TAGS/Gilt.lf0"
echo pack >"$stage/6X4/Tried/frame.pak"
echo clip >"$stage/Clip.bmp"
echo jpeg >"$stage/FRAME_0.jpg"

"$source_dir/packaging/install.sh" install "$stage" >/dev/null
[ -x "$app/lumenfold" ] || fail "program not installed"
[ -x "$app/lumenfold-pack" ] || fail "pack tool not installed"
[ "$(readlink -f "$home/.local/bin/lumenfold")" = "$(readlink -f "$app/lumenfold")" ] || fail "launcher"
[ -f "$app/help/index.html" ] || fail "help not installed"
installed=$(cd "$app" && find . -type f ! -name .installed-files | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$(LC_ALL=C sort -u "$stage.files")" ] ||
  fail "installed files differ from the build's: $(diff <(echo "$installed") <(LC_ALL=C sort -u "$stage.files") || true)"
for leftover in MyFrames Clip.bmp FRAME_0.jpg 6X4/$shipped/TAGS 6X4/Tried; do
  [ ! -e "$app/$leftover" ] || fail "build leftover $leftover installed"
done

# The desktop entry opens photos of every kind the program reads.
grep -q '^Categories=Graphics;Photography;$' "$desktop" || fail "categories"
grep -q "^Exec=\"$app/lumenfold\" %f$" "$desktop" || fail "exec line"
mime=$(sed -n 's/^MimeType=//p' "$desktop")
for type in image/jpeg image/png image/bmp image/tiff image/webp image/gif image/heic image/heif image/avif; do
  case ";$mime" in *";$type;"*) ;; *) fail "desktop entry lacks $type" ;; esac
done
[ -f "$home/data/icons/hicolor/scalable/apps/lumenfold.svg" ] || fail "icon"

# The AppStream description names that entry, and its screenshots are the
# README's pictures.
[ -f "$metainfo" ] || fail "metainfo not installed"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
  fail "metainfo does not name the desktop entry"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "content rating"
shots=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")
[ -n "$shots" ] || fail "no screenshots"
for shot in $shots; do
  [ -f "$source_dir/docs/screenshots/$(basename "$shot")" ] || fail "screenshot $shot is not in docs/screenshots"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >"$home/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$home/appstream.log")"
fi

# The help in every language is installed, and every link of it leads to
# a page that is installed with it.
for language in de fr es; do
  [ -f "$app/help/$language/index.html" ] || fail "the $language help is not installed"
done
for page in "$app"/help/*.html "$app"/help/*/*.html; do
  grep -o 'href="[^"]*"' "$page" | sed 's/^href="//; s/"$//; s/#.*//' | while IFS= read -r target; do
    [ -z "$target" ] && continue
    [ -f "$(dirname "$page")/$target" ] ||
      fail "${page#"$app/"} links to $target, which is not installed"
  done
done

mkdir -p "$app/MyFrames" "$app/6X4/MyOwnGroup" "$app/6X4/$shipped/TAGS"
echo project >"$app/MyFrames/frame_00001.bwk"
echo pack >"$app/6X4/MyOwnGroup/frame.pak"
echo old >"$app/6X4/$shipped/TAGS/Gilt.lf0"
"$source_dir/packaging/install.sh" install "$stage" >/dev/null
[ "$(cat "$app/MyFrames/frame_00001.bwk")" = project ] || fail "reinstall lost a project"
[ -f "$app/6X4/MyOwnGroup/frame.pak" ] || fail "reinstall lost an added group"
[ ! -e "$app/6X4/$shipped/TAGS" ] || fail "reinstall kept a shipped group's old frame index"

# A list naming a file outside the stage is refused before anything is done.
echo "../outside" >"$home/bad.files"
if "$source_dir/packaging/install.sh" install "$stage" "$home/bad.files" >/dev/null 2>&1; then
  fail "a list with ../ was taken"
fi

"$source_dir/packaging/install.sh" uninstall >/dev/null
[ ! -e "$app/lumenfold" ] || fail "program left behind"
[ ! -e "$home/.local/bin/lumenfold" ] || fail "launcher left behind"
[ ! -e "$desktop" ] || fail "desktop entry left behind"
[ ! -e "$metainfo" ] || fail "metainfo left behind"
[ "$(cat "$app/MyFrames/frame_00001.bwk")" = project ] || fail "uninstall lost a project"
left=$(cd "$app" && find . -type f ! -path './MyFrames/*' ! -path './6X4/MyOwnGroup/*')
[ -z "$left" ] || fail "files left behind: $left"

# A packager's install under a prefix: the build's own install rules, the
# content under share and no launcher that copies anything per user; its
# removal takes what it recorded and leaves the prefix as it was.
dest=$home/pkg
PREFIX=/usr DESTDIR=$dest "$source_dir/packaging/install.sh" install "$real_stage" >/dev/null
[ "$(head -c 4 "$dest/usr/bin/lumenfold" | tail -c 3)" = ELF ] || fail "prefix program is no program"
[ -f "$dest/usr/share/lumenfold/help/index.html" ] || fail "prefix content"
[ -f "$dest/usr/share/lumenfold/help/de/screens.html" ] || fail "prefix translated help"
[ ! -e "$dest/usr/lib/lumenfold" ] || fail "prefix install into lib"
grep -q '^Exec=lumenfold %f$' "$dest/usr/share/applications/lumenfold.desktop" || fail "prefix exec"
[ -f "$dest/usr/share/metainfo/org.lumenfold.Lumenfold.metainfo.xml" ] || fail "prefix metainfo"
PREFIX=/usr DESTDIR=$dest "$source_dir/packaging/install.sh" uninstall \
  "$(dirname "$real_stage")/install_manifest.txt" >/dev/null
left=$(find "$dest" -type f)
[ -z "$left" ] || fail "prefix files left behind: $left"

# Removing the per-user install takes its types out of the desktop's cache.
if command -v update-desktop-database >/dev/null; then
  "$source_dir/packaging/install.sh" install "$stage" >/dev/null
  grep -q 'lumenfold.desktop' "$home/data/applications/mimeinfo.cache" || fail "no types cached"
  "$source_dir/packaging/install.sh" uninstall >/dev/null
  ! grep -qs 'lumenfold.desktop' "$home/data/applications/mimeinfo.cache" ||
    fail "the cache still names the removed entry"
fi
echo ok
