#!/bin/sh
# The create screen's responses on the real program, timed from outside:
# the staged lumenfold started on a 24 MP photo under a private X server,
# driven through XTest by gui_latency, which times each input to the last
# paint it causes (the server's Damage reports). Frame steps to frames not
# shown yet (against one decode of the member, target <= 1.1x) and back to
# frames shown (target <= 16 ms) at each size named, then a drag of the
# photo and wheel zoom (each event <= 16 ms to its paint). The program, the
# X server and the tool all run on the given cores.
#
#   bench/gui_latency_bench.sh BUILD_DIR [CPUS] [PASSES] [SIZE...]
#                                  (default 0,1, 3 passes, 6X4 and 10X8)
# A pass steps forward over up to 12 frames not shown yet and back again;
# the shown-frame cache is emptied before each.
# Needs Xvfb and xdpyinfo (Debian: xvfb x11-utils) and a build of
# gui_latency (libxtst-dev, libxdamage-dev, libxfixes-dev).
set -eu
build=$(cd "${1:?build folder}" && pwd)
cpus=${2:-0,1}
passes=${3:-3}
[ $# -gt 3 ] && shift 3 || set --
[ $# -gt 0 ] || set -- 6X4 10X8
for tool in Xvfb xdpyinfo; do
  command -v $tool >/dev/null || { echo "gui_latency_bench: needs $tool" >&2; exit 1; }
done
[ -x "$build/bench/gui_latency" ] || { echo "gui_latency_bench: $build/bench/gui_latency not built" >&2; exit 1; }

. "$(dirname "$0")/private_display.sh"
start_private_display
taskset -a -p -c "$cpus" "$xvfb" >/dev/null
# The program on a 24 MP photo, from a private copy of the install folder
# (the index and the shown frames it makes, in SHOWN, stay there).
start_program_on_photo "$build" "$cpus"
if ! taskset -c "$cpus" "$build/bench/gui_latency" "$sandbox/app/" \
    "$sandbox/app/SHOWN" "$passes" "$@"; then
  echo "gui_latency_bench: the run failed; the program's output:" >&2
  cat "$sandbox/app.log" >&2
  exit 1
fi
kill -0 "$app" 2>/dev/null || { echo "gui_latency_bench: the program ended early" >&2; cat "$sandbox/app.log" >&2; exit 1; }
