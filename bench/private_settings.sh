# Sourced by the export benchmarks: the program reads its JPEG quality from
# its settings, so each run gets a private settings file at quality 100
# under WORK (the benchmark's scratch folder).
#
#   use_private_settings WORK
use_private_settings() {
  export XDG_CONFIG_HOME="$1/config"
  mkdir -p "$XDG_CONFIG_HOME/Lumenfold"
  printf '; Lumenfold settings\n[Key]\nClass=FullScreen\n[Values]\nCompValue=100\n' \
    > "$XDG_CONFIG_HOME/Lumenfold/Lumenfold.conf"
}
