"""Prints the median of each benchmark and the ratios the code must keep."""
import json
import sys

with open(sys.argv[1]) as f:
    report = json.load(f)

median = {}
minimum = {}
slowest = {}
for b in report["benchmarks"]:
    name = b["run_name"]
    if b.get("aggregate_name") == "median":
        median[name] = b["real_time"]  # milliseconds
        if "slowest_ms" in b:  # the median over the repetitions
            slowest[name] = b["slowest_ms"]
    if b.get("aggregate_name") == "min":
        minimum[name] = b["real_time"]

for name, ms in median.items():
    low = f"min {minimum[name]:9.3f} ms  " if name in minimum else ""
    print(f"{name:40s} {low}median {ms:9.3f} ms")

checks = [
    ("24MP paint / small-photo paint", "BM_PaintCanvas_24MP", "BM_PaintCanvas_Small", 1.5),
    ("24MP paint / full images every paint", "BM_PaintCanvas_24MP",
     "BM_PaintCanvas_FullImagesEveryTime", 0.5),
    ("drag step / full paint", "BM_DragStep", "BM_PaintCanvas_24MP", 0.2),
    ("JPEG load / djpeg", "BM_LoadJpeg_24MP", "BM_Djpeg_24MP", 1.3),
    ("Qt's JPEG reader / djpeg (reference)", "BM_QtReaderJpeg_24MP", "BM_Djpeg_24MP", None),
]
failed = False
print()
for label, a, b, limit in checks:
    ratio = median[a] / median[b]
    verdict = "" if limit is None else ("ok" if ratio <= limit else "OVER")
    failed |= verdict == "OVER"
    bound = "" if limit is None else f"(at most {limit})"
    print(f"{label:40s} {ratio:6.3f} {bound:14s} {verdict}")
# Each event on the canvas is painted within a 60 Hz frame: the median
# event, and for the wheel the slowest event of a repetition too (its
# median over the repetitions).
events = [
    ("drag move, event to paint", "BM_DragStep", median),
    ("drag release, event to paint", "BM_DragRelease_24MP", median),
    ("wheel zoom at 1x, event to paint", "BM_WheelZoomStep_24MP/1", median),
    ("wheel zoom at 2x, event to paint", "BM_WheelZoomStep_24MP/2", median),
    ("wheel zoom at 1x, slowest event", "BM_WheelZoomStep_24MP/1", slowest),
    ("wheel zoom at 2x, slowest event", "BM_WheelZoomStep_24MP/2", slowest),
]
for label, name, table in events:
    if name not in table:
        continue
    verdict = "ok" if table[name] <= 16.0 else "OVER"
    failed |= verdict == "OVER"
    print(f"{label:40s} {table[name]:6.2f} ms (at most 16)  {verdict}")
sys.exit(1 if failed else 0)
