#!/usr/bin/env bash
# Installs or removes Lumenfold.
#
#   install.sh install   STAGE_DIR [FILE_LIST]
#   install.sh uninstall [MANIFEST]
#
# FILE_LIST (by default STAGE_DIR.files, which the build writes beside the
# stage) names the files the build put into the stage, one a line: only
# those are installed, never what trying the program left there (projects,
# exports, Clip.bmp, thumbnail indexes).
#
# Per user by default: the program, its tools and its content go into one
# writable install folder, $XDG_DATA_HOME/lumenfold (~/.local/share/lumenfold),
# with launchers in ~/.local/bin, a desktop entry, its AppStream description
# and an icon. With PREFIX set (and optionally DESTDIR, for a packager) the
# build's own install rules lay the programs and the content out under
# PREFIX as a distribution does (bin, share/lumenfold, ...); users' projects
# then go to their own XDG folders. Removing such an install takes the files
# the install recorded in MANIFEST (the build folder's install_manifest.txt).
set -euo pipefail

action=${1:-}
stage=${2:-}
stage=${stage%/}
file_list=${3:-$stage.files}
data_home=${XDG_DATA_HOME:-$HOME/.local/share}
destdir=${DESTDIR:-}

app_dir=$data_home/lumenfold
bin_dir=$HOME/.local/bin
share_dir=$data_home
desktop_file=$share_dir/applications/lumenfold.desktop
app_id=org.lumenfold.Lumenfold
metainfo_file=$share_dir/metainfo/$app_id.metainfo.xml
icon_file=$share_dir/icons/hicolor/scalable/apps/lumenfold.svg
manifest=$app_dir/.installed-files
tools=(lumenfold-pack lumenfold-render)
here=$(cd "$(dirname "$0")" && pwd)

# Quotes a path for a desktop entry's Exec line.
desktop_quote() {
  local s=${1//\\/\\\\}
  s=${s//\"/\\\"}
  s=${s//\`/\\\`}
  s=${s//\$/\\\$}
  printf '"%s"' "$s"
}

write_launcher() {  # name target
  ln -sfn "$2" "$destdir$bin_dir/$1"
}

# The desktop's caches of entries and types, refreshed after a change to
# applications; a packager's DESTDIR is left to the package's triggers.
refresh_caches() {  # share folder
  [ -z "$destdir" ] || return 0
  if command -v update-desktop-database >/dev/null && [ -d "$1/applications" ]; then
    update-desktop-database -q "$1/applications" || true
  fi
  if command -v update-mime-database >/dev/null && [ -d "$1/mime/packages" ]; then
    update-mime-database "$1/mime" || true
  fi
}

install_all() {
  [ -x "$stage/lumenfold" ] || { echo "install: no program in $stage (run make build)" >&2; exit 1; }
  [ -f "$file_list" ] || { echo "install: no list of the staged files, $file_list (run make build)" >&2; exit 1; }
  local file
  while IFS= read -r file; do
    case "/$file/" in
      //|*/../*|*/./*) echo "install: $file_list: unusable name '$file'" >&2; exit 1 ;;
    esac
    case "$file" in
      /*) echo "install: $file_list: unusable name '$file'" >&2; exit 1 ;;
    esac
    [ -f "$stage/$file" ] || { echo "install: $stage/$file is missing (run make build)" >&2; exit 1; }
  done <"$file_list"
  mkdir -p "$destdir$app_dir" "$destdir$bin_dir" "$(dirname "$destdir$desktop_file")" \
           "$(dirname "$destdir$icon_file")" "$(dirname "$destdir$metainfo_file")"
  # Cached frame indexes of the shipped groups may describe old frames.
  sed -n 's|^\([^/]*/[^/]*\)/frame\.pak$|\1/TAGS|p' "$file_list" | while IFS= read -r tags; do
    rm -rf "$destdir$app_dir/$tags"
  done
  # Copy over what is there: projects in MyFrames and groups the user added stay.
  LC_ALL=C sort -u "$file_list" >"$destdir$manifest.new"
  tar -C "$stage" -cf - --no-recursion --verbatim-files-from -T "$destdir$manifest.new" |
    tar -C "$destdir$app_dir" -xf -
  mv "$destdir$manifest.new" "$destdir$manifest"
  write_launcher lumenfold "$app_dir/lumenfold"
  for tool in "${tools[@]}"; do
    [ -x "$stage/$tool" ] && write_launcher "$tool" "$app_dir/$tool"
  done
  sed "s|@EXEC@|$(desktop_quote "$app_dir/lumenfold" | sed 's/[|&]/\\&/g')|" "$here/lumenfold.desktop.in" \
    >"$destdir$desktop_file"
  cp -f "$here/lumenfold.svg" "$destdir$icon_file"
  cp -f "$here/$app_id.metainfo.xml" "$destdir$metainfo_file"
  refresh_caches "$share_dir"
  echo "Installed Lumenfold into $destdir$app_dir"
  echo "Start it from the desktop menu or with $bin_dir/lumenfold"
}

uninstall_all() {
  if [ -f "$destdir$manifest" ]; then
    while IFS= read -r file; do
      case "$file" in MyFrames/*|*..*) continue ;; esac
      rm -f "$destdir$app_dir/$file"
    done <"$destdir$manifest"
    # The frame indexes the program made for the shipped groups go with them.
    sed -n 's|^\(6X4/[^/]*\)/frame\.pak$|\1/TAGS|p' "$destdir$manifest" | while read -r tags; do
      rm -rf "$destdir$app_dir/$tags"
    done
    rm -f "$destdir$manifest"
    find "$destdir$app_dir" -mindepth 1 -depth -type d -empty ! -path '*/MyFrames*' -delete 2>/dev/null || true
  fi
  for name in lumenfold "${tools[@]}"; do rm -f "$destdir$bin_dir/$name"; done
  rm -f "$destdir$desktop_file" "$destdir$icon_file" "$destdir$metainfo_file"
  refresh_caches "$share_dir"
  echo "Removed Lumenfold; your projects in $destdir$app_dir/MyFrames are kept."
}

# Under a prefix: the build's install rules, and the files they recorded.
install_prefix() {
  local build=${stage%/stage}
  [ "$build" != "$stage" ] || { echo "install: $stage is not a build's stage folder" >&2; exit 1; }
  DESTDIR=$destdir cmake --install "$build" --prefix "$PREFIX"
  refresh_caches "$PREFIX/share"
}

uninstall_prefix() {
  local manifest=${1:-}
  [ -f "$manifest" ] || { echo "uninstall: no record of the install, $manifest" >&2; exit 1; }
  local file
  # The record names the files as under the prefix, without DESTDIR; its
  # last line has no newline.
  while IFS= read -r file || [ -n "$file" ]; do
    case "$file" in
      */../*) ;;
      "$PREFIX"/*) rm -f "$destdir$file" ;;
    esac
  done <"$manifest"
  rm -df "$destdir$PREFIX/share/lumenfold"/*/* "$destdir$PREFIX/share/lumenfold"/* \
    "$destdir$PREFIX/share/lumenfold" "$destdir$PREFIX/share/doc/lumenfold" 2>/dev/null || true
  refresh_caches "$PREFIX/share"
  echo "Removed Lumenfold from $destdir$PREFIX; projects in the users' own folders are kept."
}

case "$action" in
  install) if [ -n "${PREFIX:-}" ]; then install_prefix; else install_all; fi ;;
  uninstall) if [ -n "${PREFIX:-}" ]; then uninstall_prefix "$stage"; else uninstall_all; fi ;;
  *) echo "usage: install.sh install STAGE_DIR [FILE_LIST] | uninstall [MANIFEST]" >&2; exit 2 ;;
esac
