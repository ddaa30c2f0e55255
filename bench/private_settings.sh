# Sourced by the export benchmarks.
#
# The program reads its JPEG quality from its settings, so each run gets a
# private settings file at quality 100 under WORK (the benchmark's scratch
# folder).
#
#   use_private_settings WORK
use_private_settings() {
  export XDG_CONFIG_HOME="$1/config"
  mkdir -p "$XDG_CONFIG_HOME/Lumenfold"
  printf '; Lumenfold settings\n[Key]\nClass=FullScreen\n[Values]\nCompValue=100\n' \
    > "$XDG_CONFIG_HOME/Lumenfold/Lumenfold.conf"
}

# A private install under WORK/install holding the staged library's GROUPs
# in every print size, for --install.
#
#   copy_staged_groups BUILD_DIR WORK GROUP...
copy_staged_groups() {
  staged=$1
  into=$2
  shift 2
  for size in 10X8 8X10 6X4 4X6; do
    mkdir -p "$into/install/$size"
    for group in "$@"; do cp -R "$staged/stage/$size/$group" "$into/install/$size/"; done
  done
}
