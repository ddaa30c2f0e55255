#!/bin/sh
# The standard export inside a batch, as a user runs it: the real
# lumenfold-render --batch on 100 saved projects (a 1-megapixel photo in a
# 6X4 frame, turned, on a matte, with three texts; a 600x400 JPEG each),
# interleaved with the codec floor of the same photo and output: djpeg of
# the photo and cjpeg of a 600x400 picture, run once per project. Prints
# both per project (min and median) and their ratio (target: at most 1.5).
#
#   bench/batch_bench.sh BUILD_DIR [CPUS] [ROUNDS] [FRAME] [PROJECTS]
#       (CPUS default 0,1; FRAME default Wood/Teak.png; 100 projects)
#
# FRAME "every" gives the lines a different frame each: they take every
# member of every group of the staged library in turn (83 there), so no
# line finds the frame of the line before it decoded, as in a user's batch
# of different creations.
set -eu
build=$(cd "${1:?build folder}" && pwd)
cpus=${2:-0,1}
rounds=${3:-10}
frame=${4:-Wood/Teak.png}
projects=${5:-100}
here=$(cd "$(dirname "$0")" && pwd)
tool="$build/stage/lumenfold-render"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
. "$(dirname "$0")/private_settings.sh"
use_private_settings "$work"

# The photo (1224x816, camera-like), the frames' groups copied from the
# staged library, a 600x400 picture for cjpeg, and the projects: one saved
# project for each frame, copied in turn under as many names as there are
# lines, each with an output of its own.
"$build/bench/photo_sample" "$work/photo1.jpg" 1224 816
"$build/bench/photo_sample" "$work/canvas1.jpg" 600 400
djpeg "$work/canvas1.jpg" > "$work/canvas1.ppm"
if [ "$frame" = every ]; then
  groups=$(ls "$build/stage/6X4")
  for group in $groups; do
    "$build/stage/lumenfold-pack" list "$build/stage/6X4/$group/frame.pak" |
      sed "s|^|$group/|" >> "$work/frames.txt"
  done
else
  groups=${frame%%/*}
  echo "$frame" > "$work/frames.txt"
fi
copy_staged_groups "$build" "$work" $groups
mkdir "$work/saved" "$work/projects" "$work/out"
frames=0
while IFS= read -r member; do
  "$build/bench/bench_project" "$work/install" "$work/photo1.jpg" "$member" 6X4 \
    "$work/saved/$frames.bwk"
  frames=$((frames + 1))
done < "$work/frames.txt"
i=0
while [ $i -lt "$projects" ]; do
  cp "$work/saved/$((i % frames)).bwk" "$work/projects/$i.bwk"
  printf '%s\t%s\n' "$work/projects/$i.bwk" "$work/out/$i.jpg" >> "$work/batch.txt"
  i=$((i + 1))
done
echo "$projects lines over $frames frame(s)"
cat > "$work/floor.sh" <<SCRIPT
#!/bin/sh
i=0
while [ \$i -lt $projects ]; do
  djpeg "$work/photo1.jpg" > /dev/null && cjpeg -quality 100 "$work/canvas1.ppm" > "$work/floor.jpg"
  i=\$((i + 1))
done
SCRIPT
chmod +x "$work/floor.sh"

# The first opening of a group builds its index; the runs time exports.
# Two lines rendered alone, to hold the batch's outputs against.
"$tool" "$work/saved/0.bwk" "$work/alone0.jpg" --install "$work/install"
"$tool" "$work/saved/$((1 % frames)).bwk" "$work/alone1.jpg" --install "$work/install"

python3 "$here/interleave.py" --cpus "$cpus" --rounds "$rounds" --json "$work/times.json" \
  "batch-$projects=$tool --batch $work/batch.txt --install $work/install" \
  "floor-$projects=$work/floor.sh" \
  --ratio "batch-$projects/floor-$projects"
python3 - "$work/times.json" "$projects" <<'PER_PROJECT'
import json, statistics, sys
times = json.load(open(sys.argv[1]))
count = int(sys.argv[2])
for name, runs in times.items():
    print(f"  {name} per project: min {min(runs) / count:.2f} ms   "
          f"median {statistics.median(runs) / count:.2f} ms")
PER_PROJECT
for i in 0 1; do
  [ "$i" -lt "$projects" ] || break
  cmp -s "$work/out/$i.jpg" "$work/alone$i.jpg" ||
    { echo "the batch output of line $((i + 1)) differs from a single run" >&2; exit 1; }
done
identify "$work/out/0.jpg" 2>/dev/null || true
