#!/bin/sh
# The time from the program's start to its main menu on screen, the
# splash's fixed four seconds not counted (target: at most 150 ms), and
# where it goes: to the splash on screen, the art and group list loaded
# behind it, the wait's timer firing late, the main menu's paint.
# start_bench is the real start-up with a watch on its events; each round
# starts it anew under a private X server with a private home, pinned to
# the given cores, and times from just before the process is started.
#
#   bench/start_bench.sh BUILD_DIR [CPUS] [ROUNDS]     (default 0,1 and 10)
# Needs Xvfb and xdpyinfo (Debian: xvfb x11-utils).
set -eu
build=$(cd "${1:?build folder}" && pwd)
cpus=${2:-0,1}
rounds=${3:-10}
for tool in Xvfb xdpyinfo; do
  command -v $tool >/dev/null || { echo "start_bench: needs $tool" >&2; exit 1; }
done

. "$(dirname "$0")/private_display.sh"
start_private_display
trap 'kill $xvfb 2>/dev/null; rm -rf "$sandbox"' EXIT
mkdir -p "$XDG_CONFIG_HOME/Lumenfold"

# A private copy of the install folder, which the settings name: the bench
# program does not sit in it as lumenfold does.
cp -a "$build/stage" "$sandbox/app"
printf '; Lumenfold settings\n[Key]\nClass=InstallPath\n[Values]\nInstallPath=%s/app/\n' \
  "$sandbox" > "$XDG_CONFIG_HOME/Lumenfold/Lumenfold.conf"

python3 - "$build/bench/start_bench" "$cpus" "$rounds" <<'PY'
import os, statistics, subprocess, sys, time
program, cpus, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
os.sched_setaffinity(0, {int(c) for c in cpus.split(",")})
spans = {
    "start to the splash shown": ("start", "splash-shown", 0),
    "  then to the splash sequence": ("splash-shown", "sequence-start", 0),
    "  the art and the group list": ("sequence-start", "wait-start", 0),
    "  the wait, less 4000 ms": ("wait-start", "wait-over", 4000),
    "  the main menu painted": ("wait-over", "menu-shown", 0),
    "start to the main menu, less 4000 ms": ("start", "menu-shown", 4000),
}
times = {label: [] for label in spans}
for round_ in range(1 + rounds):
    start = time.monotonic_ns()
    out = subprocess.run([program], capture_output=True, text=True, timeout=60)
    marks = {"start": start}
    for line in out.stdout.splitlines():
        name, _, value = line.partition(" ")
        marks[name] = int(value)
    if out.returncode != 0 or "menu-shown" not in marks:
        sys.exit(f"start_bench failed ({out.returncode}): {out.stderr}")
    if round_ == 0:
        continue  # warm-up: the first start reads the files from disk
    for label, (a, b, less) in spans.items():
        times[label].append((marks[b] - marks[a]) / 1e6 - less)
print(f"{rounds} starts on cores {cpus}")
for label, t in times.items():
    print(f"  {label:<38} min {min(t):7.1f} ms   median {statistics.median(t):7.1f} ms"
          f"   max {max(t):7.1f} ms")
print("  target: the main menu at most 150 ms after the start, less the 4000 ms")
PY
