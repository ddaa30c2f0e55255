// A frame step on the create screen against decoding that size's frame
// alone, interleaved: each round decodes frame k of the group's pack of the
// print size by itself, then steps the composition onto frame k (the
// model's StepFrame and the canvas paint that follows it), the first time
// it is shown (target: at most 1.1 times the decode). A second pass steps
// back over the frames already shown, which the shown-frame cache serves
// (target: at most 16 ms). The cache entry of a new frame is written after
// the paint, out of the timing. bench/gui_latency_bench.sh times the same
// steps as clicks on the real program. The library is read in place; the cache is a
// fresh folder, removed at the end. Run it pinned (bench/step_bench.sh).
//
//   step_bench INSTALL GROUP SIZE [ROUNDS]     (SIZE: 8X10, 10X8, 4X6 or 6X4)
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/paths.h"
#include "formats/pack_archive.h"
#include "model/canvas_paint.h"
#include "model/composition_ops.h"
#include "model/frame_library.h"
#include "model/shown_frames.h"

namespace lumenfold {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Times {
  std::vector<double> ms;
  double Min() const { return *std::min_element(ms.begin(), ms.end()); }
  double Median() const {
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  }
};

// One step and the canvas paint after it; the new frame's cache entry is
// written after the paint, as the create screen does, and not timed.
double TimedStep(const FrameLibrary& library, const Settings& settings, Composition& composition,
                 CanvasState& canvas, Image& target, int direction) {
  UnwrittenShownFrames unwritten;
  const Clock::time_point start = Clock::now();
  StepFrame(library, settings, composition, direction, &unwritten);
  {
    Surface surface(&target);
    PaintCanvas(surface, composition, canvas, target.size(), 1.0);
  }
  const double ms = MillisecondsSince(start);
  WriteShownFrames(unwritten);
  return ms;
}

int Run(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s INSTALL GROUP SIZE [ROUNDS]\n", argv[0]);
    return 2;
  }
  std::string install = argv[1];
  if (!install.ends_with('/')) install += '/';
  const std::string group = argv[2];
  const std::string sizeName = argv[3];
  int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 20;
  const PrintSizeInfo* size = nullptr;
  for (const PrintSizeInfo& info : kPrintSizes) {
    if (info.label == sizeName) size = &info;
  }
  if (size == nullptr) {
    std::fprintf(stderr, "unknown size %s\n", sizeName.c_str());
    return 2;
  }

  const QTemporaryDir cache;
  if (!cache.isValid()) {
    std::fprintf(stderr, "no folder for the cache\n");
    return 1;
  }
  Settings settings;
  settings.installFolder = install;
  settings.cacheFolder = cache.path().toStdString() + "/";
  Composition composition;
  FrameLibrary library;
  {
    PackReader packs;
    OpenPackArchive(packs, install, JoinPath(kMasterSizeFolder, {group}), kFramePackName);
    BuildFrameList(library, composition, packs);
  }
  const int warmup = 3;
  // Every first step goes to a frame not shown yet, and every frame stepped
  // back to is still within the cache's bound.
  rounds =
      std::min({rounds, composition.frameCount - warmup - 1, int(kMaxShownFrames) - warmup - 1});
  if (rounds < 2) {
    std::fprintf(stderr, "the group %s has too few frames\n", group.c_str());
    return 1;
  }
  composition.frameGroup = group;
  composition.printSize = size->size;
  ApplyPrintSize(composition, std::int32_t(size->size));
  const QSize canvasSize(composition.canvasWidth, composition.canvasHeight);
  CanvasState canvas;
  Image target(canvasSize, QImage::Format_RGB32);

  Times decode;
  Times step;
  Times stepBack;
  PackReader reader;
  for (int round = 0; round < warmup + rounds; ++round) {
    const std::size_t frame = std::size_t(round + 1) % library.frameNames.size();

    Clock::time_point start = Clock::now();
    Result<Image> alone =
        ExtractSizeFrame(reader, install, size->label, group, library.frameNames[frame]);
    const double decodeMs = MillisecondsSince(start);
    if (!alone) {
      std::fprintf(stderr, "%s\n", alone.Reason().c_str());
      return 1;
    }
    alone = Image();  // as a step finds it: one frame of the size held

    composition.frameIndex = std::int32_t(frame) - 1;
    const double stepMs = TimedStep(library, settings, composition, canvas, target, +1);
    if (round >= warmup) {
      decode.ms.push_back(decodeMs);
      step.ms.push_back(stepMs);
    }
  }
  // Back over the frames just shown, each already in the cache.
  for (int round = 0; round < rounds; ++round) {
    stepBack.ms.push_back(TimedStep(library, settings, composition, canvas, target, -1));
  }
  std::printf("%d interleaved rounds, %s frames of %s (%d frames)\n", rounds, sizeName.c_str(),
              group.c_str(), composition.frameCount);
  std::printf("  decoding the size's frame alone  min %7.1f ms   median %7.1f ms\n", decode.Min(),
              decode.Median());
  std::printf("  frame step and canvas paint      min %7.1f ms   median %7.1f ms\n", step.Min(),
              step.Median());
  std::printf("  step / decode: %.2f (min)   %.2f (median)   (target <= 1.1)\n",
              step.Min() / decode.Min(), step.Median() / decode.Median());
  std::printf(
      "  step back to a frame shown       min %7.1f ms   median %7.1f ms   (target <= 16)\n",
      stepBack.Min(), stepBack.Median());
  return 0;
}

}  // namespace
}  // namespace lumenfold

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return lumenfold::Run(argc, argv);
}
