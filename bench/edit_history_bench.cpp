// An undo step on the create screen with a 24-megapixel photo: the step
// itself and the canvas paint that shows it. The step must stay under
// 16 ms, paint included.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <cstring>
#include <functional>

#include "model/canvas_paint.h"
#include "model/composition_ops.h"
#include "model/edit_history.h"
#include "model/frame_library.h"
#include "model/photo_loading.h"
#include "model/photo_placement.h"

namespace lumenfold {
namespace {

// Adds seeded grain of 0 to 23 to colour ramps along both axes, so the same size gives the same
// pixels each time. Halfway across 6000 pixels, red is 3000 * 255 / 6000 = 127 plus the grain.
Image PhotoLike(int width, int height) {
  Image photo(width, height, QImage::Format_RGB32);
  QRandomGenerator random(42);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int grain = int(random.bounded(24));
      row[x] = qRgb((x * 255 / width + grain) & 0xFF, (y * 255 / height + grain) & 0xFF,
                    ((x + y) * 128 / (width + height) + 64 + grain) & 0xFF);
    }
  }
  return photo;
}

// A 6X4 frame at 300 ppi with an opening off the centre.
Image FullFrame() {
  Image frame(1800, 1200, QImage::Format_ARGB32_Premultiplied);
  frame.fill(QColor(90, 60, 20));
  QPainter painter(&frame);
  // Clear mode erases to transparent. In the default mode, filling with a transparent colour would
  // leave the brown as it was and there would be no opening.
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  // Leaves margins of 200 on the left, 500 on the right, 150 above and 200 below.
  painter.fillRect(200, 150, 1100, 850, Qt::transparent);
  return frame;
}

// Shared by the benchmarks and made on first use, in the Bench constructor and so outside the
// timed loops.
const Image& Photo24MP() {
  static const Image photo = PhotoLike(6000, 4000);
  return photo;
}

struct Bench {
  Composition composition;
  CanvasState canvas;
  FrameLibrary frames;
  EditHistory history;

  // Ends with a paint, so the timed steps start from a canvas that has been composed once already.
  Bench() {
    composition.printSize = PrintSize::Size6X4;
    ApplyPrintSize(composition, std::int32_t(PrintSize::Size6X4));
    composition.photo = Photo24MP();
    composition.zoom = 1.3;
    composition.angle = 17;
    composition.sizeFrames[SizeIndex(PrintSize::Size6X4)] = FullFrame();
    composition.displayFrame = FitFrameToCanvas(
        composition.sizeFrames[SizeIndex(PrintSize::Size6X4)].Pixels(), {500, 332});
    TextObject& text = composition.texts[0];
    text.state = kTextStateInUse;
    text.left = 40;
    text.top = 30;
    text.font.height = 24;
    std::strcpy(text.font.faceName, "DejaVu Sans");
    text.SetText("Summer by the sea");
    composition.textCount = 1;
    // Snapshots are taken with the frame library at hand, so it gets a list of realistic length.
    // Names and thumbnails are kept equally long.
    frames.frameNames.assign(200, "A frame with a longish name.png");
    frames.frameThumbs.assign(200, Image());
    Paint();
  }
  void Paint() { ComposeCanvas(composition, canvas, {500, 332}, 1.0); }
  // The snapshot has to be taken before the edit runs, or there would be no earlier state to
  // return to. It is moved into the history afterwards and must not be used again here.
  void Edit(const std::function<void()>& edit) {
    EditSnapshot before = TakeSnapshot(composition, canvas, frames);
    edit();
    RecordEdit(history, std::move(before), composition);
    Paint();
  }
};

// Undo and redo in turn over one edit, each followed by the canvas paint.
void RunSteps(benchmark::State& state, Bench& bench) {
  // Undo comes first because the edit was only just recorded and there is nothing to redo yet.
  // Taking turns lets the loop run any number of times on a single edit.
  bool undo = true;
  for (auto _ : state) {
    if (undo) {
      UndoEdit(bench.history, bench.composition, bench.canvas, bench.frames);
    } else {
      RedoEdit(bench.history, bench.composition, bench.canvas, bench.frames);
    }
    bench.Paint();
    undo = !undo;
  }
}

void BM_UndoStep_Zoom_24MP(benchmark::State& state) {
  Bench bench;
  // Changes a number only, 1.3 to 1.33; the photo's pixels stay the same.
  bench.Edit([&] { bench.composition.zoom += 0.03; });
  RunSteps(state, bench);
}

void BM_UndoStep_Flip_24MP(benchmark::State& state) {
  Bench bench;
  // Unlike the zoom edit, this one changes the picture itself, so the paint after each step has
  // different photo content to show.
  bench.Edit([&] { FlipPhoto(bench.composition, bench.canvas, Mirror::LeftRight); });
  RunSteps(state, bench);
}

void BM_UndoStep_NewPhoto_24MP(benchmark::State& state) {
  Bench bench;
  // Static because the library may call this function several times while it settles the number of
  // iterations.
  static const Image other = PhotoLike(4000, 6000);
  bench.Edit([&] { InstallPhoto(bench.composition, bench.canvas, "/photos/b.jpg", other); });
  RunSteps(state, bench);
}

void BM_UndoStep_FullHistory_24MP(benchmark::State& state) {
  Bench bench;
  // Each edit moves the photo by one more, so no two recorded states are alike. The timed steps
  // still go back and forth over the newest one.
  for (int i = 0; i < 99; ++i) bench.Edit([&] { bench.composition.photoX += 1; });
  RunSteps(state, bench);
}

// What the F key costs on the same creation (the opening is found in the
// canvas-sized frame), paint included.
void BM_FillOpening_24MP(benchmark::State& state) {
  Bench bench;
  for (auto _ : state) {
    // Puts the zoom back so that each pass fits from the same starting value and not from the
    // result of the pass before.
    bench.composition.zoom = 1.3;
    FitPhotoToOpening(bench.composition, OpeningFit::Cover);
    bench.Paint();
  }
}

BENCHMARK(BM_UndoStep_Zoom_24MP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoStep_Flip_24MP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoStep_NewPhoto_24MP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoStep_FullHistory_24MP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillOpening_24MP)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumenfold

int main(int argc, char** argv) {
  // Must precede the application object, which reads it while being built.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
