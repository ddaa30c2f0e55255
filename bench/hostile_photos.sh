#!/bin/sh
# The table of hostile photos through the real entry points, each case in
# a process of its own: the photo decoder (the path every screen's photo
# load takes), then lumenfold-render on a saved project naming the photo.
# Prints the time and the peak memory of each.
#
#   bench/hostile_photos.sh BUILD_DIR [FRAME]   (FRAME default Wood/Teak.png)
set -eu
build=$(cd "${1:?build folder}" && pwd)
frame=${2:-Wood/Teak.png}
group=${frame%%/*}
member=${frame#*/}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$work/config"
. "$(dirname "$0")/private_settings.sh"
copy_staged_groups "$build" "$work" "$group"
mkdir -p "$work/photos"
"$build/bench/hostile_photos_bench" write "$work/photos" > "$work/table.txt"
while IFS="$(printf '\t')" read -r file name; do
  echo "== $name ($file, $(stat -c %s "$work/photos/$file") bytes)"
  "$build/bench/hostile_photos_bench" "$work/photos/$file"
  "$build/bench/bench_project" "$work/install" "$work/photos/$file" "$group/$member" 6X4 \
    "$work/project.bwk" > /dev/null
  /usr/bin/time -f "render %e s, peak %M KiB" \
    "$build/stage/lumenfold-render" "$work/project.bwk" "$work/out.jpg" --install "$work/install" \
    2>&1 | sed 's/^/  /' || true
done < "$work/table.txt"
