// Side-by-side timings of the canvas paint and of photo decoding. Run with
// bench/canvas_bench.sh, which prints the ratios the code must keep.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "base/photo_file.h"
#include "base/text_codec.h"
#include "model/canvas_paint.h"
#include "model/composition_drawing.h"
#include "model/composition_ops.h"

namespace lumenfold {
namespace {

// Something like a photo: smooth light with fine grain, so that neither
// the scaler nor the decoder meets a trivial picture.
Image PhotoLike(int width, int height) {
  // RGB32 keeps one 32-bit QRgb per pixel, which is what lets each scan line be written through a
  // QRgb pointer below.
  Image photo(width, height, QImage::Format_RGB32);
  // The fixed seed gives the same grain in each run, so timings of separate runs are taken on
  // identical pixels.
  QRandomGenerator random(42);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int grain = int(random.bounded(24));
      // One grain value, 0 to 23, goes into all three channels. The mask keeps each sum within a
      // byte: at x = 5999 of 6000 the red ramp is 254, and a grain of 23 makes 277, which wraps to
      // 21. Blue ends at 214 at most and does not wrap.
      row[x] = qRgb((x * 255 / width + grain) & 0xFF, (y * 255 / height + grain) & 0xFF,
                    ((x + y) * 128 / (width + height) + 64 + grain) & 0xFF);
    }
  }
  return photo;
}

// A frame at full 6X4 resolution: an ornate border over a clear opening.
Image FullFrame() {
  Image frame(1800, 1200, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so the clearing must come before any painting; what the
  // border leaves untouched stays transparent.
  frame.fill(Qt::transparent);
  QPainter painter(&frame);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(120, 80, 30), 6));
  // Each rectangle lies 3 pixels inside the last while the pen is 6 wide, so neighbouring strokes
  // overlap and leave no gaps. The last one, i = 39, starts at 117, 117 and measures 1566 by 966.
  for (int i = 0; i < 40; ++i) painter.drawRect(i * 3, i * 3, 1800 - i * 6, 1200 - i * 6);
  painter.fillRect(0, 0, 1800, 60, QColor(90, 60, 20));
  return frame;
}

// Sets up the creation that the paint benchmarks share, so that they differ in the photo and the
// way of painting and not in the layers.
Composition BenchComposition(const Image& photo) {
  Composition composition;
  composition.printSize = PrintSize::Size6X4;
  ApplyPrintSize(composition, 16);
  composition.photo = photo;
  composition.zoom = 1.3;
  composition.angle = 17;
  composition.photoX = -60;
  composition.photoY = -40;
  composition.matteColor = MakeColorRef(30, 40, 50);
  composition.sizeFrames[SizeIndex(PrintSize::Size6X4)] = FullFrame();
  // Fitted from the full-size frame stored just above, so that assignment has to come first.
  composition.displayFrame =
      FitFrameToCanvas(composition.sizeFrames[SizeIndex(PrintSize::Size6X4)].Pixels(), {500, 332});
  // Five texts stepping down and to the right in alternating faces and weights: the last, i = 4,
  // sits at 280, 250 with height 40.
  for (int i = 0; i < 5; ++i) {
    TextObject& text = composition.texts[std::size_t(i)];
    text.state = kTextStateInUse;
    text.left = 40 + i * 60;
    text.top = 30 + i * 55;
    text.font.height = 24 + i * 4;
    text.font.weight = i % 2 ? kFontWeightBold : kFontWeightNormal;
    std::strcpy(text.font.faceName, i % 2 ? "DejaVu Sans" : "Liberation Serif");
    text.SetText("Happy birthday");
    text.color = MakeColorRef(255, 255 - i * 40, i * 50);
  }
  // Has to agree with the number of entries filled in by the loop.
  composition.textCount = 5;
  composition.currentText = 2;
  return composition;
}

// The large photo has 24 million pixels, 96 MB at four bytes each; the small one has the same 3:2
// shape with about 0.67 million.
struct Photos {
  Image large = PhotoLike(6000, 4000);
  Image small = PhotoLike(1000, 667);
};
// The callers ask for the photos before their timed loops start, so making them is not measured.
Photos& SharedPhotos() {
  static Photos photos;  // built once for the whole run
  return photos;
}

Image CanvasTarget() {
  Image target(500, 332, QImage::Format_RGB32);
  target.fill(Qt::black);
  return target;
}

// The canvas state outlives the loop, so the timed paints can reuse what the untimed first paint
// left in it. The inner block ends the first surface before the loop opens another on the same
// image.
void PaintWithDisplayCopies(benchmark::State& state, const Image& photo) {
  Composition composition = BenchComposition(photo);
  CanvasState canvas;
  Image target = CanvasTarget();
  {
    Surface surface(&target);  // the first paint makes the display copy
    PaintCanvas(surface, composition, canvas, {500, 332}, 1.0);
  }
  for (auto _ : state) {
    Surface surface(&target);
    PaintCanvas(surface, composition, canvas, {500, 332}, 1.0);
    benchmark::DoNotOptimize(target.constBits());
  }
}

double MinOf(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

// Differs from the small run in the photo alone, so a gap between the two is what photo size still
// costs once the display copy exists.
void BM_PaintCanvas_24MP(benchmark::State& state) {
  PaintWithDisplayCopies(state, SharedPhotos().large);
}
void BM_PaintCanvas_Small(benchmark::State& state) {
  PaintWithDisplayCopies(state, SharedPhotos().small);
}

// The same layers drawn straight from the full photo and the full-size frame.
void BM_PaintCanvas_FullImagesEveryTime(benchmark::State& state) {
  Composition composition = BenchComposition(SharedPhotos().large);
  Image target = CanvasTarget();
  for (auto _ : state) {
    // Stays inside the loop so that measuring the texts counts towards the time of each repaint.
    MeasureTextBoxes(composition);
    Surface surface(&target);
    LayerSources sources;
    sources.matteRect = QRect(0, 0, 1000, 1000);
    // Points into the composition, which therefore has to outlive the sources.
    sources.frame = &composition.sizeFrames[SizeIndex(PrintSize::Size6X4)].Pixels();
    sources.frameRect = QRect(0, 0, 500, 332);
    DrawCompositionLayers(surface, composition, LayerScale{}, sources);
    benchmark::DoNotOptimize(target.constBits());
  }
}

// One mouse move of a photo drag: the screen area of the old and the new
// ghost is repainted from the last composition.
void BM_DragStep(benchmark::State& state) {
  Composition composition = BenchComposition(SharedPhotos().large);
  CanvasState canvas;
  Image target = CanvasTarget();
  {
    Surface surface(&target);
    PaintCanvas(surface, composition, canvas, {500, 332}, 1.0);
  }
  // The paint above must come first: the drag steps repaint from the composition it leaves in the
  // canvas state.
  StartCanvasDrag(composition, canvas, {200, 200});
  int step = 0;
  for (auto _ : state) {
    // Runs from -20 to 19 and then starts over, so step 0 moves to 180, 190 and step 39 to 219,
    // 209.
    const int dx = (step++ % 40) - 20;
    MoveCanvasDrag(canvas, {200 + dx, 200 + dx / 2});
    Surface surface(&target);
    // Taken after the move, so the region covers the new ghost as well as the old one. Without the
    // clip the paint would not be held to that area.
    surface.Painter().setClipRegion(GhostUpdateRegion(composition, canvas));
    PaintCanvas(surface, composition, canvas, {500, 332}, 1.0);
    benchmark::DoNotOptimize(target.constBits());
  }
}

// One wheel message on the canvas and the paint that follows it, at the
// screen's device scale (1 or 2): the zoom runs 60 steps up and 60 back down
// again and again, so the display copy is remade wherever a zoom leaves the
// copy's range (on a worker, as the canvas window has it made). The slowest
// event is reported beside the mean.
void BM_WheelZoomStep_24MP(benchmark::State& state) {
  const double deviceScale = double(state.range(0));
  Composition composition = BenchComposition(SharedPhotos().large);
  CanvasState canvas;
  canvas.remakeInBackground = true;  // as the canvas window paints
  Image target(QSize(500, 332) * int(deviceScale), QImage::Format_RGB32);
  target.setDevicePixelRatio(deviceScale);
  {
    Surface surface(&target);
    PaintCanvas(surface, composition, canvas, {500, 332}, deviceScale);
  }
  int step = 0;
  double slowest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    WheelZoom(composition, (step++ / 60) % 2 == 0 ? 120 : -120);
    Surface surface(&target);
    PaintCanvas(surface, composition, canvas, {500, 332}, deviceScale);
    benchmark::DoNotOptimize(target.constBits());
    slowest = std::max(
        slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  state.counters["slowest_ms"] = slowest;
}

// The release that ends a photo drag: the photo moves and the whole canvas
// is composed again.
void BM_DragRelease_24MP(benchmark::State& state) {
  Composition composition = BenchComposition(SharedPhotos().large);
  CanvasState canvas;
  Image target = CanvasTarget();
  {
    Surface surface(&target);
    PaintCanvas(surface, composition, canvas, {500, 332}, 1.0);
  }
  int step = 0;
  for (auto _ : state) {
    StartCanvasDrag(composition, canvas, {200, 200});
    const int dx = (step++ % 40) - 20;
    MoveCanvasDrag(canvas, {200 + dx, 200 + dx / 2});
    EndCanvasDrag(composition, canvas);
    Surface surface(&target);
    PaintCanvas(surface, composition, canvas, {500, 332}, 1.0);
    benchmark::DoNotOptimize(target.constBits());
  }
}

// Making the display copy itself: once per photo load or flip.
void BM_MakeDisplayCopy_24MP(benchmark::State& state) {
  const Image& photo = SharedPhotos().large;
  for (auto _ : state) {
    // A fresh state for each pass leaves no earlier copy to reuse, so the scaling is really done
    // each time. The size keeps the photo's shape: 650 * 4000 / 6000 is 433.
    CanvasState canvas;
    benchmark::DoNotOptimize(DisplayPhoto(photo, {650, 433}, canvas).constBits());
  }
}

// Encodes the large photo into a temporary folder that is deleted together with this object, so
// the path is good only while the object lives.
struct JpegFile {
  QTemporaryDir dir;
  std::string path;
  JpegFile() {
    path = PathFromQString(dir.path()) + "/camera.jpg";
    QImageWriter writer(PathToQString(path), "jpeg");
    writer.setQuality(92);
    writer.write(SharedPhotos().large);
  }
};
// The three decoding benchmarks read this same file, which makes their times comparable.
JpegFile& SharedJpeg() {
  static JpegFile file;
  return file;
}

void BM_LoadJpeg_24MP(benchmark::State& state) {
  const std::string& path = SharedJpeg().path;
  for (auto _ : state) {
    const Image image = LoadPhotoFile(path);
    // A failed load gives a null image of width 0, which this check catches.
    if (image.width() != 6000) state.SkipWithError("decode failed");
  }
}

void BM_QtReaderJpeg_24MP(benchmark::State& state) {
  const QString path = PathToQString(SharedJpeg().path);
  for (auto _ : state) {
    QImageReader reader(path);
    // Leaves out any turning by the orientation tag, so only the decoding is timed.
    reader.setAutoTransform(false);
    const Image image = reader.read();
    if (image.width() != 6000) state.SkipWithError("decode failed");
  }
}

// The reference decoder: djpeg of the same file to a null output.
void BM_Djpeg_24MP(benchmark::State& state) {
  const QString path = PathToQString(SharedJpeg().path);
  for (auto _ : state) {
    QProcess djpeg;
    djpeg.setStandardOutputFile(QProcess::nullDevice());
    djpeg.start(QStringLiteral("djpeg"),
                {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), path});
    // Waits without a time limit. The wait also returns false when djpeg could not be started, so
    // a missing program is reported here too.
    if (!djpeg.waitForFinished(-1) || djpeg.exitCode() != 0) state.SkipWithError("djpeg failed");
  }
}

BENCHMARK(BM_PaintCanvas_24MP)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinOf);
BENCHMARK(BM_PaintCanvas_Small)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinOf);
BENCHMARK(BM_PaintCanvas_FullImagesEveryTime)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", MinOf);
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinOf);
BENCHMARK(BM_DragRelease_24MP)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinOf);
BENCHMARK(BM_WheelZoomStep_24MP)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", MinOf);
BENCHMARK(BM_MakeDisplayCopy_24MP)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinOf);
BENCHMARK(BM_LoadJpeg_24MP)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinOf);
BENCHMARK(BM_QtReaderJpeg_24MP)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinOf);
BENCHMARK(BM_Djpeg_24MP)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinOf);

}  // namespace
}  // namespace lumenfold

int main(int argc, char** argv) {
  // Qt picks its platform while the application object is built, so this must be set before it;
  // offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Initialize has already taken its own flags out of argv, so whatever is left is unknown.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
