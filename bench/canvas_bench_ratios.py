"""Prints the median of each benchmark and the ratios the code must keep."""
import json
import sys

with open(sys.argv[1]) as f:
    report = json.load(f)

median = {}
for b in report["benchmarks"]:
    if b.get("aggregate_name") == "median":
        median[b["run_name"]] = b["real_time"]  # milliseconds

for name, ms in median.items():
    print(f"{name:40s} median {ms:9.3f} ms")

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
sys.exit(1 if failed else 0)
