#!/usr/bin/env bash
# Installs or removes Lumenfold.
#
#   install.sh install   STAGE_DIR [FILE_LIST]
#   install.sh uninstall
#
# FILE_LIST (by default STAGE_DIR.files, which the build writes beside the
# stage) names the files the build put into the stage, one a line: only
# those are installed, never what trying the program left there (projects,
# exports, Clip.bmp, thumbnail indexes).
#
# Per user by default: the program, its tools and its content go into one
# writable install folder, $XDG_DATA_HOME/lumenfold (~/.local/share/lumenfold),
# with launchers in ~/.local/bin, a desktop entry, its AppStream description
# and an icon. With PREFIX set
# (and optionally DESTDIR, for a packager) everything goes under PREFIX
# instead; since users cannot write there, the launcher then gives each user
# a private, writable copy of the folder structure whose files link back to
# the shared content.
set -euo pipefail

action=${1:-}
stage=${2:-}
stage=${stage%/}
file_list=${3:-$stage.files}
data_home=${XDG_DATA_HOME:-$HOME/.local/share}
destdir=${DESTDIR:-}

if [ -n "${PREFIX:-}" ]; then
  app_dir=$PREFIX/lib/lumenfold
  bin_dir=$PREFIX/bin
  share_dir=$PREFIX/share
  system=1
else
  app_dir=$data_home/lumenfold
  bin_dir=$HOME/.local/bin
  share_dir=$data_home
  system=0
fi
desktop_file=$share_dir/applications/lumenfold.desktop
app_id=example.lumenfold.Lumenfold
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
  local path=$destdir$bin_dir/$1
  if [ "$system" = 1 ]; then
    # Users cannot write into the shared folder: each gets a private folder
    # tree under their data folder, its files linking to the shared ones, and
    # runs the program from there so that projects and frame indexes have a
    # place to go.
    cat >"$path" <<LAUNCHER
#!/bin/sh
shared='$app_dir'
mine="\${XDG_DATA_HOME:-\$HOME/.local/share}/lumenfold"
mkdir -p "\$mine" && cp -rsuf "\$shared/." "\$mine/" 2>/dev/null
rm -f "\$mine/$1" && cp -f "\$shared/$1" "\$mine/$1"
exec "\$mine/$1" "\$@"
LAUNCHER
    chmod 755 "$path"
  else
    ln -sfn "$2" "$path"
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
  local exec_path=$app_dir/lumenfold
  [ "$system" = 1 ] && exec_path=$bin_dir/lumenfold
  sed "s|@EXEC@|$(desktop_quote "$exec_path" | sed 's/[|&]/\\&/g')|" "$here/lumenfold.desktop.in" \
    >"$destdir$desktop_file"
  cp -f "$here/lumenfold.svg" "$destdir$icon_file"
  cp -f "$here/$app_id.metainfo.xml" "$destdir$metainfo_file"
  if [ -z "$destdir" ]; then
    command -v update-desktop-database >/dev/null && update-desktop-database -q "$(dirname "$desktop_file")" || true
  fi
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
  echo "Removed Lumenfold; your projects in $destdir$app_dir/MyFrames are kept."
}

case "$action" in
  install) install_all ;;
  uninstall) uninstall_all ;;
  *) echo "usage: install.sh install STAGE_DIR [FILE_LIST] | uninstall" >&2; exit 2 ;;
esac
