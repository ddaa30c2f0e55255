#!/usr/bin/env bash
# The install under a prefix, as a distribution packages it: cmake --install
# into a DESTDIR stages the FHS tree listed here; the desktop entry, the
# AppStream description, the manual pages and the completion are checked by
# their own tools where they are installed; cpack builds a .deb whose
# dependencies name what the programs open at run time, and lintian finds
# no error in it. The package is unpacked into a folder of its own, where
# Lumenfold starts over its content, saves a project into the user's XDG
# data folder and lumenfold-render renders it.
set -euo pipefail
source_dir=$1
build_dir=$2
session=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

dest=$work/dest
DESTDIR=$dest cmake --install "$build_dir" --prefix /usr >"$work/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$work/install.log")"

# Everything but the content, by name; the content is what the build staged.
expected="usr/bin/lumenfold
usr/bin/lumenfold-pack
usr/bin/lumenfold-render
usr/share/applications/lumenfold.desktop
usr/share/bash-completion/completions/lumenfold-pack
usr/share/bash-completion/completions/lumenfold-render
usr/share/doc/lumenfold/changelog.gz
usr/share/doc/lumenfold/copyright
usr/share/icons/hicolor/128x128/apps/lumenfold.png
usr/share/icons/hicolor/256x256/apps/lumenfold.png
usr/share/icons/hicolor/48x48/apps/lumenfold.png
usr/share/icons/hicolor/64x64/apps/lumenfold.png
usr/share/icons/hicolor/scalable/apps/lumenfold.svg
usr/share/man/man1/lumenfold-pack.1.gz
usr/share/man/man1/lumenfold-render.1.gz
usr/share/man/man1/lumenfold.1.gz
usr/share/metainfo/org.lumenfold.Lumenfold.metainfo.xml"
content=$(grep -v -x -e lumenfold -e lumenfold-pack -e lumenfold-render "$build_dir/stage.files" |
          sed 's|^|usr/share/lumenfold/|')
want=$(printf '%s\n%s\n' "$expected" "$content" | LC_ALL=C sort)
got=$(cd "$dest" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$got" = "$want" ] || fail "the staged tree differs: $(diff <(echo "$want") <(echo "$got") || true)"
for size in 48 64 128 256; do
  file "$dest/usr/share/icons/hicolor/${size}x$size/apps/lumenfold.png" |
    grep -q "PNG image data, $size x $size" || fail "the ${size}px icon is not ${size}x$size"
done
grep -q '^Exec=lumenfold %f$' "$dest/usr/share/applications/lumenfold.desktop" || fail "exec line"

metainfo=$dest/usr/share/metainfo/org.lumenfold.Lumenfold.metainfo.xml
for tag in '<release ' '<project_license>' '<content_rating ' '<screenshot'; do
  grep -q "$tag" "$metainfo" || fail "the AppStream description lacks $tag"
done
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --strict --no-net "$metainfo" >"$work/as.log" 2>&1 ||
    fail "appstreamcli validate --strict: $(cat "$work/as.log")"
fi
if command -v appstream-util >/dev/null; then
  appstream-util validate-relax --nonet "$metainfo" >"$work/au.log" 2>&1 ||
    fail "appstream-util validate-relax: $(cat "$work/au.log")"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$dest/usr/share/applications/lumenfold.desktop" ||
    fail "desktop-file-validate"
fi
if command -v man >/dev/null; then
  for page in "$dest"/usr/share/man/man1/*.1.gz; do
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  done
fi

# The completion offers the commands, the profiles and the options.
completes() {  # file words... -> what the last word completes to
  local file=$1
  shift
  (
    source "$file"
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    "$(complete -p "$1" | sed 's/.*-F \([^ ]*\) .*/\1/')"
    printf '%s\n' "${COMPREPLY[@]}"
  )
}
completions=$dest/usr/share/bash-completion/completions
[ "$(completes "$completions/lumenfold-pack" lumenfold-pack "" | tr '\n' ' ')" = \
  "list extract create tag install --help --version " ] || fail "lumenfold-pack commands"
[ "$(completes "$completions/lumenfold-pack" lumenfold-pack install /tmp --i)" = "--into" ] ||
  fail "lumenfold-pack install options"
[ "$(completes "$completions/lumenfold-render" lumenfold-render a.bwk out.jpg --profile h)" = \
  highres ] || fail "lumenfold-render profiles"
[ "$(completes "$completions/lumenfold-render" lumenfold-render a.bwk --v)" = --version ] ||
  fail "lumenfold-render options"
[ "$(completes "$completions/lumenfold-render" lumenfold-render --ba)" = --batch ] ||
  fail "lumenfold-render batch option"
[ "$(completes "$completions/lumenfold-render" lumenfold-render --batch list.txt --pdf --i)" = \
  --install ] || fail "lumenfold-render batch PDF: --pdf takes no file"

# The package.
(cd "$build_dir" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) ||
  fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/pkg/lumenfold_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for package in libheif1 qt6-image-formats-plugins qt6-qpa-plugins qt6-wayland libqt6widgets6; do
  case ", $depends," in *", $package"[,\ ]*) ;; *) fail "the package does not depend on $package: $depends" ;; esac
done
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
  ! grep -q '^E: ' "$work/lintian.log" || fail "lintian: $(grep '^E: ' "$work/lintian.log")"
fi
root=$work/root
dpkg -x "$deb" "$root"
[ ! -e "$root/usr/lib/lumenfold" ] || fail "the package puts files in /usr/lib/lumenfold"

# The unpacked programs over their content, for a user of their own.
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CACHE_HOME=$work/home/cache \
       XDG_CONFIG_HOME=$work/home/config
"$root/usr/bin/lumenfold" --version | grep -q '^lumenfold (Lumenfold) ' || fail "lumenfold --version"
photo=$root/usr/share/lumenfold/GameArt/SplashScreen.jpg
project=$("$session" "$root/usr/bin/" "$photo") || fail "the session over the package"
case $project in
  "$XDG_DATA_HOME/Lumenfold/MyFrames/frame_"*.bwk) ;;
  *) fail "the project went to $project, not the user's data folder" ;;
esac
[ -z "$(find "$root" -newer "$deb" -name 'frame_*')" ] || fail "something was written into the package's tree"
"$root/usr/bin/lumenfold-render" "$project" "$work/out.jpg" 2>"$work/render.log" ||
  fail "lumenfold-render: $(cat "$work/render.log")"
[ ! -s "$work/render.log" ] || fail "lumenfold-render said: $(cat "$work/render.log")"
file "$work/out.jpg" | grep -q 'JPEG image data' || fail "no JPEG rendered"
echo ok
