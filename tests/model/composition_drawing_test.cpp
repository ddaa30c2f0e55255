#include <gtest/gtest.h>

#include <cstring>

#include "model/canvas_paint.h"
#include "model/composition_drawing.h"
#include "model/composition_ops.h"
#include "support/composition_fixtures.h"

namespace lumenfold {
namespace {

using testing::HalvesPhoto;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;

// A frame with a 10-pixel white border and a clear middle.
Image BorderFrame(int width, int height) {
  Image frame(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so the middle is only clear because of this fill.
  frame.fill(Qt::transparent);
  QPainter painter(&frame);
  painter.fillRect(0, 0, width, 10, Qt::white);
  painter.fillRect(0, height - 10, width, 10, Qt::white);
  painter.fillRect(0, 0, 10, height, Qt::white);
  painter.fillRect(width - 10, 0, 10, height, Qt::white);
  return frame;
}

// The photo covers x 50 to 300 and y 40 to 206, with red on the left and green on the right.
// Probes outside that rectangle should find the blue matte.
Composition KnownComposition() {
  Composition composition;
  ApplyPrintSize(composition, 16);
  composition.matteColor = MakeColorRef(0, 0, 255);
  composition.photo = HalvesPhoto();
  composition.photoX = 50;
  composition.photoY = 40;
  composition.zoom = 0.5;  // fitted 250 x 166, centre (175, 123)
  return composition;
}

// Renders into a black image of the given size. The matte covers the whole image from (0, 0),
// while the frame starts at scale.origin, so an origin shifts the frame but not the matte. A null
// frame leaves the frame layer out.
Image Draw(const Composition& composition, const LayerScale& scale, QSize size, const Image* frame,
           double frameAlpha = 1.0) {
  Image out(size, QImage::Format_RGB32);
  out.fill(Qt::black);
  Surface surface(&out);
  LayerSources sources;
  sources.frame = frame;
  sources.frameRect = QRect(scale.origin, size);
  sources.matteRect = QRect(QPoint(0, 0), size);
  sources.frameAlpha = frameAlpha;
  DrawCompositionLayers(surface, composition, scale, sources);
  return out;
}

TEST(CompositionDrawingTest, PhotoTurnsClockwiseAboutItsCentre) {
  struct Case {
    float angle;
    QPoint at;
    QRgb expected;
  };
  // A clockwise quarter turn takes the red left half to the top, so (175, 40) turns red. The
  // turned photo is 166 wide about x = 175, from 92 to 258, which leaves (270, 123) on the matte.
  // At -90 the two halves trade places.
  const Case cases[] = {
      {0, {100, 123}, kRed},    {0, {250, 123}, kGreen},   {0, {175, 30}, kBlue},
      {0, {30, 123}, kBlue},    {90, {175, 40}, kRed},     {90, {175, 200}, kGreen},
      {90, {270, 123}, kBlue},  {180, {100, 123}, kGreen}, {180, {250, 123}, kRed},
      {-90, {175, 40}, kGreen}, {-90, {175, 200}, kRed},
  };
  for (const Case& c : cases) {
    Composition composition = KnownComposition();
    composition.angle = c.angle;
    const Image out = Draw(composition, {}, {500, 332}, nullptr);
    EXPECT_EQ(out.pixel(c.at), c.expected)
        << "angle " << c.angle << " at " << c.at.x() << "," << c.at.y();
  }
}

TEST(CompositionDrawingTest, FrameCoversThePhotoAndFadesToHalf) {
  const Composition composition = KnownComposition();
  const Image frame = BorderFrame(500, 332);
  const Image solid = Draw(composition, {}, {500, 332}, &frame);
  EXPECT_EQ(solid.pixel(5, 5), kWhite);
  EXPECT_EQ(solid.pixel(495, 100), kWhite);
  EXPECT_EQ(solid.pixel(55, 100), kRed) << "the frame's clear middle shows the photo";
  EXPECT_EQ(solid.pixel(100, 123), kRed);

  const Image faded = Draw(composition, {}, {500, 332}, &frame, 0.5);
  const QColor mixed(faded.pixel(5, 5));
  // At (5, 5) the white border lies over the blue matte, not the photo. Half of each gives (255 +
  // 0) / 2 = 127.5 in red and green, while blue is 255 in both layers; the tolerance takes up
  // rounding.
  EXPECT_NEAR(mixed.red(), 128, 2);
  EXPECT_NEAR(mixed.green(), 128, 2);
  EXPECT_EQ(mixed.blue(), 255);
}

TEST(CompositionDrawingTest, OutputScaleMultipliesPositionAndSizeAndOriginShifts) {
  Composition composition = KnownComposition();
  composition.angle = 90;
  LayerScale scale;
  scale.x = scale.y = 2.0;  // photo at (100, 80), 500 x 332, centre (350, 246)
  const Image out = Draw(composition, scale, {1000, 664}, nullptr);
  EXPECT_EQ(out.pixel(350, 90), kRed);
  EXPECT_EQ(out.pixel(350, 400), kGreen);
  // Turned by 90 degrees the photo is 332 wide about x = 350, so it ends at 516 and this probe
  // lies on the matte.
  EXPECT_EQ(out.pixel(530, 246), kBlue);

  scale.origin = {31, 7};
  const Image shifted = Draw(composition, scale, {1100, 700}, nullptr);
  // The probes are the earlier ones moved by the origin: (350, 90) + (31, 7) = (381, 97).
  EXPECT_EQ(shifted.pixel(381, 97), kRed);
  EXPECT_EQ(shifted.pixel(381, 407), kGreen);
}

TEST(CompositionDrawingTest, ANegativeZoomDrawsThePhotoMirroredIntoItsRectangle) {
  // Zoom -0.5 from the far corner forms the same rectangle as zoom 0.5
  // from (50, 40): the halves change sides.
  Composition composition = KnownComposition();
  // The fitted size becomes -250 x -166, and 300 - 250 = 50 and 206 - 166 = 40 give the usual
  // corner. The height is mirrored too, but a photo of two side-by-side halves shows only the
  // left-right change.
  composition.zoom = -0.5;
  composition.photoX = 300;
  composition.photoY = 206;
  const Image out = Draw(composition, {}, {500, 332}, nullptr);
  EXPECT_EQ(out.pixel(100, 123), kGreen);
  EXPECT_EQ(out.pixel(250, 123), kRed);
  EXPECT_EQ(out.pixel(175, 30), kBlue);   // the matte above it
  EXPECT_EQ(out.pixel(320, 123), kBlue);  // and beside it

  composition.angle = 180;  // turned about the rectangle's centre
  const Image turned = Draw(composition, {}, {500, 332}, nullptr);
  EXPECT_EQ(turned.pixel(100, 123), kRed);
  EXPECT_EQ(turned.pixel(250, 123), kGreen);
}

TEST(CompositionDrawingTest, TextsAreMeasuredBoxedAndDrawnInTheirColour) {
  Composition composition = KnownComposition();
  // A reference into slot 2, so the lines below edit the composition itself. Slot 3 later receives
  // a copy, and changes to it leave this text alone.
  TextObject& text = composition.texts[2];
  text.state = kTextStateInUse;
  text.left = 300;
  text.top = 250;
  text.font.height = 30;
  text.font.weight = kFontWeightBold;
  std::strcpy(text.font.faceName, "DejaVu Sans");
  text.SetText("MMMM");
  text.color = MakeColorRef(255, 255, 0);
  composition.texts[3] = text;
  composition.texts[3].state = kTextStateEmpty;  // empty slots are neither measured nor drawn
  composition.texts[3].left = 10;
  composition.texts[3].top = 10;
  // A marker value: measuring slot 3 would overwrite the 11.
  composition.texts[3].right = 11;

  MeasureTextBoxes(composition);
  const QSizeF measured = MeasureText(QStringLiteral("MMMM"), MakeFont(text.font));
  // The width is cut to a whole number and then widened by 20 pixels; the height gets no such
  // margin.
  EXPECT_EQ(text.right, 300 + int(measured.width()) + 20);
  EXPECT_EQ(text.bottom, 250 + int(measured.height()));
  EXPECT_EQ(composition.texts[3].right, 11);

  const Image out = Draw(composition, {}, {500, 332}, nullptr);
  int yellow = 0;
  for (int y = text.top; y < text.bottom; ++y) {
    // Only exact yellow counts, so blended pixels at the glyph edges are left out and the
    // threshold stays far below the area of the letters.
    for (int x = text.left; x < text.right; ++x) yellow += out.pixel(x, y) == qRgb(255, 255, 0);
  }
  EXPECT_GT(yellow, 100);
  for (int y = 0; y < 250; ++y) {
    for (int x = 280; x < 500; ++x) ASSERT_NE(out.pixel(x, y), qRgb(255, 255, 0));
  }
}

// A photo whose every pixel differs from its neighbours.
Image GradientPhoto() {
  Image photo(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < photo.height(); ++y) {
    for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
  }
  return photo;
}

Composition PlacedComposition(const Image& photo, float angle, double zoom, int x, int y) {
  Composition composition = KnownComposition();
  composition.photo = photo;
  composition.angle = angle;
  composition.zoom = zoom;
  composition.photoX = x;
  composition.photoY = y;
  return composition;
}

// An output drawn while the photo decodes waits, band by band, for the
// rows PhotoRowsUnder names: a band must come out the same whatever the
// photo holds below them. Turned both ways, mirrored, larger than the
// output and off its edges.
TEST(CompositionDrawingTest, ABandReadsNoPhotoRowBelowThoseItWaitsFor) {
  struct Case {
    float angle;
    double zoom;
    int photoX;
    int photoY;
  };
  const Case cases[] = {
      {0, 1.0, 0, 20},       {17, 0.9, 20, 40},     {-35, 1.3, -60, -30},
      {90, 0.7, 100, 0},     {180, -0.8, 400, 300},  // a negative zoom draws it mirrored
      {17, 3.0, -400, -300},
  };
  const Image photo = GradientPhoto();
  const LayerScale scale{2.0, 2.0, {}, 1.0, 1.0};
  constexpr int kBand = 64;
  for (const Case& c : cases) {
    SCOPED_TRACE("angle " + std::to_string(c.angle) + " zoom " + std::to_string(c.zoom));
    const Composition composition = PlacedComposition(photo, c.angle, c.zoom, c.photoX, c.photoY);
    Image truth(1000, 800, QImage::Format_ARGB32_Premultiplied);
    Image spoiled(truth.size(), truth.format());
    for (int top = 0; top < truth.height(); top += kBand) {
      const QRect band(0, top, truth.width(), kBand);
      const int rows = PhotoRowsUnder(composition, scale, photo, band);
      ASSERT_GE(rows, 0);
      ASSERT_LE(rows, photo.height());
      // The rows not yet decoded hold anything at all.
      Image partial = photo.copy();
      for (int y = rows; y < partial.height(); ++y) {
        std::memset(partial.scanLine(y), 0xFF, std::size_t(partial.bytesPerLine()));
      }
      for (const auto& [target, source] : {std::pair{&truth, &photo}, {&spoiled, &partial}}) {
        LayerSources sources;
        sources.photo = source;
        sources.matteRect = band;
        Surface surface(target);
        surface.SetClip(band);
        DrawMatteAndPhoto(surface, composition, scale, sources);
      }
      EXPECT_EQ(truth.copy(band), spoiled.copy(band)) << "band at " << top << ", rows " << rows;
    }
  }
}

// An output drawn from a photo decoded only where PhotoAreaUnder says the
// output reads it comes out the same whatever the photo holds elsewhere,
// and the part is smaller than the photo where the photo is zoomed past
// the output or drawn off its edges. The cases of the test above, and one
// drawn wholly off the output.
TEST(CompositionDrawingTest, AnOutputReadsNoPhotoPixelOutsideItsArea) {
  struct Case {
    float angle;
    double zoom;
    int photoX;
    int photoY;
    bool lessThanAll;
  };
  const Case cases[] = {
      {0, 1.0, 0, 20, false},     {17, 0.9, 20, 40, false},     {-35, 1.3, -60, -30, true},
      {90, 0.7, 100, 0, true},    {180, -0.8, 400, 300, false}, {17, 3.0, -400, -300, true},
      {0, 1.0, 2000, 2000, true},  // off the output: nothing read
  };
  const Image photo = GradientPhoto();
  const LayerScale scale{2.0, 2.0, {}, 1.0, 1.0};
  for (const Case& c : cases) {
    SCOPED_TRACE("angle " + std::to_string(c.angle) + " zoom " + std::to_string(c.zoom) + " at " +
                 std::to_string(c.photoX) + "," + std::to_string(c.photoY));
    const Composition composition = PlacedComposition(photo, c.angle, c.zoom, c.photoX, c.photoY);
    Image truth(1000, 800, QImage::Format_ARGB32_Premultiplied);
    const QRect area = PhotoAreaUnder(composition, scale, photo, truth.rect());
    EXPECT_TRUE(photo.rect().contains(area) || area.isEmpty());
    EXPECT_EQ(area != photo.rect(), c.lessThanAll)
        << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
    // Outside the area the photo holds anything at all.
    Image partial = photo.copy();
    for (int y = 0; y < partial.height(); ++y) {
      for (int x = 0; x < partial.width(); ++x) {
        if (!area.contains(x, y)) partial.setPixel(x, y, qRgb(255, 0, 255));
      }
    }
    Image spoiled(truth.size(), truth.format());
    for (const auto& [target, source] : {std::pair{&truth, &photo}, {&spoiled, &partial}}) {
      LayerSources sources;
      sources.photo = source;
      sources.matteRect = truth.rect();
      Surface surface(target);
      DrawMatteAndPhoto(surface, composition, scale, sources);
    }
    EXPECT_EQ(truth, spoiled);
  }
}

TEST(ScaledFontTest, TruncatesEachProduct) {
  LogFontA font;
  font.height = 24;
  font.width = 7;
  const LogFontA a = ScaledFont(font, 1.4, 1.4);
  EXPECT_EQ(a.height, 33);  // 33.6
  EXPECT_EQ(a.width, 9);    // 9.8
  // The first factor acts on the height and the second on the width: 24 * 7.4 is cut to 177, and 7
  // * 1.0 stays 7.
  const LogFontA b = ScaledFont(font, 7.4, 1.0);
  EXPECT_EQ(b.height, 177);  // 177.6
  EXPECT_EQ(b.width, 7);
  // A negative height is scaled with its sign kept.
  font.height = -24;
  EXPECT_EQ(ScaledFont(font, 1.5, 1).height, -36);
}

}  // namespace
}  // namespace lumenfold

namespace lumenfold {
namespace {

// Numbers from a damaged project file: the picture is left undrawn or
// clipped, never computed through an out-of-range conversion.
TEST(CompositionDrawingTest, WildPlacementNumbersStayInRange) {
  struct Case {
    double zoom;
    std::int32_t photoX;
    int fittedWidth;
  };
  // The first three zooms push the fitted width past the int range, for example 500 * 1e9, so it
  // stops at INT_MAX or INT_MIN. The last case has an ordinary size but an extreme position, which
  // the output scale of 3 multiplies beyond 32 bits.
  for (const Case& c : {Case{1e30, 0, INT_MAX}, Case{-1e30, 0, INT_MIN},
                        Case{1e9, INT32_MAX, INT_MAX}, Case{1.0, INT32_MIN, 500}}) {
    Composition composition = KnownComposition();
    composition.zoom = c.zoom;
    composition.photoX = c.photoX;
    const QSize fitted = FittedPhotoSize(composition);
    EXPECT_EQ(fitted.width(), c.fittedWidth) << c.zoom;
    Image target = MakeBlankImage(100, 80, PixelFormat::Argb32);
    Surface surface(&target);
    LayerScale scale;
    scale.x = scale.y = 3.0;
    LayerSources sources;
    sources.matteRect = {0, 0, 100, 80};
    DrawCompositionLayers(surface, composition, scale, sources);
    // The canvas's own picture, at a high-density screen's scale.
    CanvasState canvas;
    ComposeCanvas(composition, canvas, QSize(500, 332), 2.0);
    EXPECT_FALSE(canvas.composed.isNull());
  }
}

}  // namespace
}  // namespace lumenfold
