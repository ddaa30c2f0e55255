#include <gtest/gtest.h>

#include <cmath>

#include "model/canvas_paint.h"
#include "model/composition_drawing.h"
#include "model/composition_ops.h"

namespace lumenfold {
namespace {

// One-pixel black and white columns: the hardest picture to shrink.
Image Stripes(int width, int height) {
  Image photo(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    // Format_RGB32 holds one QRgb per pixel, so a scan line can be written as a QRgb array; a
    // format of another depth would break this cast.
    auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < width; ++x) row[x] = x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
  }
  return photo;
}

// Standard deviation of the grey levels, from one pass of running sums. Even grey gives 0, while
// equal shares of black and white give 127.5. The area must be non-empty, as n divides the sums.
// QRect's right() and bottom() are the last pixels inside, hence the <= in both loops.
double GreySpread(const Image& image, const QRect& area) {
  double sum = 0, squares = 0;
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const double g = qGray(image.pixel(x, y));
      sum += g;
      squares += g * g;
      ++n;
    }
  }
  const double mean = sum / n;
  // Rounding can bring the difference slightly below zero on an even area, and the square root
  // would then be NaN.
  return std::sqrt(std::max(0.0, squares / n - mean * mean));
}

Composition StripesComposition() {
  Composition composition;
  ApplyPrintSize(composition, 16);
  composition.photo = Stripes(3000, 2000);
  composition.angle = 7;
  return composition;
}

TEST(CanvasPaintTest, TheDisplayCopyShrinksLargePhotosWithoutAliasing) {
  Composition composition = StripesComposition();
  CanvasState canvas;
  ComposeCanvas(composition, canvas, {500, 332}, 1.0);
  const QRect inside(150, 100, 200, 120);
  const double withCopy = GreySpread(canvas.composed, inside);

  Image direct(500, 332, QImage::Format_RGB32);
  {
    // The baseline: the layers are drawn from the 3000-pixel photo, without a display copy. The
    // inner block ends the surface before the pixels are read.
    Surface surface(&direct);
    LayerSources sources;
    sources.matteRect = QRect(0, 0, 1000, 1000);
    DrawCompositionLayers(surface, composition, LayerScale{}, sources);
  }
  const double fromFullPhoto = GreySpread(direct, inside);
  EXPECT_LT(withCopy, 16) << "an even grey, as the eye sees fine stripes";
  EXPECT_GT(fromFullPhoto, 4 * withCopy) << "sampling the full photo aliases";
}

TEST(CanvasPaintTest, TheDisplayCopyIsMadeOncePerPhotoAndRemadeWhenZoomedPast) {
  Composition composition = StripesComposition();
  CanvasState canvas;
  ComposeCanvas(composition, canvas, {500, 332}, 1.0);
  // Equal cache keys mean the same image data, so a rebuilt copy would show up even at the same
  // size.
  const qint64 first = canvas.displayPhoto.cacheKey();
  const int width = canvas.displayPhoto.width();
  EXPECT_GE(width, 500);
  EXPECT_LT(width, 3000);

  // The photo is now drawn about 550 wide; neither this nor the new angle may cost a new copy.
  composition.zoom = 1.1;  // still inside the copy's headroom
  composition.angle = 30;
  ComposeCanvas(composition, canvas, {500, 332}, 1.0);
  EXPECT_EQ(canvas.displayPhoto.cacheKey(), first);

  composition.zoom = 2.0;  // drawn larger than the copy
  ComposeCanvas(composition, canvas, {500, 332}, 1.0);
  EXPECT_GE(canvas.displayPhoto.width(), 1000);

  composition.zoom = 10.0;  // larger than the photo itself: the photo is drawn
  ComposeCanvas(composition, canvas, {500, 332}, 1.0);
  EXPECT_EQ(canvas.displayPhoto.size(), QSize(3000, 2000));

  composition.zoom = 1.0;
  ComposeCanvas(composition, canvas, {500, 332}, 2.0);  // a screen of two pixels per pixel
  EXPECT_GE(canvas.displayPhoto.width(), 1000);
  EXPECT_EQ(canvas.composed.size(), QSize(1000, 664));

  const qint64 before = canvas.displayPhoto.cacheKey();
  // Nothing tells the canvas about this assignment, so ComposeCanvas has to notice the new photo
  // by itself.
  composition.photo = Stripes(1200, 800);  // a new photo, whoever installed it
  ComposeCanvas(composition, canvas, {500, 332}, 1.0);
  EXPECT_NE(canvas.displayPhoto.cacheKey(), before);
  EXPECT_LE(canvas.displayPhoto.width(), 1200);
}

// As the canvas window paints: a zoom past the copy keeps drawing the last
// copy of the photo while the new one is made on a worker, and the first
// paint after it is ready takes it. A photo without a copy yet gets one at
// once.
TEST(CanvasPaintTest, InTheBackgroundAZoomPastTheCopyDrawsTheLastCopyUntilTheNewIsReady) {
  Composition composition = StripesComposition();
  CanvasState canvas;
  canvas.remakeInBackground = true;
  ComposeCanvas(composition, canvas, {500, 332}, 1.0);
  EXPECT_FALSE(DisplayCopyPending(canvas)) << "the first copy of a photo is made at once";
  const qint64 first = canvas.displayPhoto.cacheKey();
  const int width = canvas.displayPhoto.width();
  EXPECT_GE(width, 500);

  composition.zoom = 2.0;  // drawn larger than the copy
  ComposeCanvas(composition, canvas, {500, 332}, 1.0);
  EXPECT_EQ(canvas.displayPhoto.cacheKey(), first) << "the last copy, while the new one is made";
  ASSERT_TRUE(DisplayCopyPending(canvas));
  WaitForDisplayCopy(canvas);
  ComposeCanvas(composition, canvas, {500, 332}, 1.0);
  EXPECT_FALSE(DisplayCopyPending(canvas));
  EXPECT_GE(canvas.displayPhoto.width(), 1000);
  EXPECT_EQ(canvas.displayPhotoSource, composition.photo.cacheKey());
  // Made the same way as at once: the stripes come out an even grey.
  CanvasState atOnce;
  ComposeCanvas(composition, atOnce, {500, 332}, 1.0);
  EXPECT_EQ(canvas.displayPhoto, atOnce.displayPhoto);

  // A copy made for a photo replaced meanwhile is dropped.
  composition.zoom = 1.0;
  ComposeCanvas(composition, canvas, {500, 332}, 1.0);
  ASSERT_TRUE(DisplayCopyPending(canvas));
  composition.photo = Stripes(1200, 800);
  WaitForDisplayCopy(canvas);
  ComposeCanvas(composition, canvas, {500, 332}, 1.0);
  EXPECT_EQ(canvas.displayPhotoSource, composition.photo.cacheKey());
  EXPECT_LE(canvas.displayPhoto.width(), 1200);
  EXPECT_FALSE(DisplayCopyPending(canvas));
}

TEST(CanvasPaintTest, AFlipMirrorsTheDisplayCopyAlong) {
  Composition composition;
  ApplyPrintSize(composition, 16);
  Image photo(2000, 1000, QImage::Format_RGB32);
  photo.fill(qRgb(255, 0, 0));
  // The painter is a temporary and ends with this statement, so the photo is finished before it is
  // assigned below. Fitted to 500 x 250, its halves meet at x = 250, between the probes at 100 and
  // 400.
  QPainter(&photo).fillRect(1000, 0, 1000, 1000, Qt::green);
  composition.photo = photo;
  CanvasState canvas;
  ComposeCanvas(composition, canvas, {500, 332}, 1.0);
  EXPECT_EQ(canvas.composed.pixel(100, 100), qRgb(255, 0, 0));
  FlipPhoto(composition, canvas, Mirror::LeftRight);
  // Flipping changes the photo's pixels and so its cache key; the recorded source key has to
  // follow, or the next compose would take the photo for a new one.
  EXPECT_EQ(canvas.displayPhotoSource, composition.photo.cacheKey()) << "kept, not remade";
  ComposeCanvas(composition, canvas, {500, 332}, 1.0);
  EXPECT_EQ(canvas.composed.pixel(100, 100), qRgb(0, 255, 0));
  EXPECT_EQ(canvas.composed.pixel(400, 100), qRgb(255, 0, 0));
}

TEST(CanvasPaintTest, WithoutAPhotoTheGhostIsEmptyAndNothingMoves) {
  Composition composition;
  ApplyPrintSize(composition, 16);
  composition.matteColor = MakeColorRef(0, 0, 255);
  CanvasState canvas;
  Image screen(500, 332, QImage::Format_RGB32);
  {
    Surface surface(&screen);
    PaintCanvas(surface, composition, canvas, {500, 332}, 1.0);
  }
  StartCanvasDrag(composition, canvas, {100, 100});
  MoveCanvasDrag(canvas, {150, 130});
  EXPECT_TRUE(GhostUpdateRegion(composition, canvas).isEmpty());
  {
    Surface surface(&screen);
    PaintCanvas(surface, composition, canvas, {500, 332}, 1.0);
  }
  for (int y = 0; y < 332; y += 7) {
    for (int x = 0; x < 500; x += 7) ASSERT_EQ(screen.pixel(x, y), qRgb(0, 0, 255));
  }
  EndCanvasDrag(composition, canvas);
  // The drag moved by (150, 130) - (100, 100) = (50, 30), which is stored as the photo position
  // even though there is nothing to show.
  EXPECT_EQ(QPoint(composition.photoX, composition.photoY), QPoint(50, 30));
}

}  // namespace
}  // namespace lumenfold
