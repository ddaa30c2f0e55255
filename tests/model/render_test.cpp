#include <gtest/gtest.h>

#include <QImageReader>
#include <QTemporaryDir>
#include <cmath>
#include <thread>

#include "base/files.h"
#include "base/text_codec.h"
#include "model/composition_drawing.h"
#include "model/render_composition.h"
#include "model/render_profile.h"
#include "support/file_contents.h"
#include "support/output_fixtures.h"

namespace lumenfold {
namespace {

using testing::ReadWholeFile;

using testing::BorderFrame;
using testing::CompositionAt;
using testing::Le16;
using testing::Le32;
using testing::Near;
using testing::SolidImage;
using testing::TextAt;

constexpr ColorRef kMatte = MakeColorRef(0, 160, 0);
constexpr ColorRef kPhoto = MakeColorRef(220, 20, 20);
constexpr ColorRef kFrame = MakeColorRef(10, 10, 120);
constexpr ColorRef kText = MakeColorRef(255, 255, 255);

struct SizeCase {
  RenderProfile profile;
  PrintSize size;
  int width;
  int height;
  double scale;
};

TEST(RenderProfileTest, EveryProfileAndPrintSizeHasItsSizeScaleAndFormat) {
  const SizeCase cases[] = {
      {RenderProfile::StandardJpeg, PrintSize::Size8X10, 800, 1000, 2.5},
      {RenderProfile::StandardJpeg, PrintSize::Size10X8, 1000, 800, 2.0},
      {RenderProfile::StandardJpeg, PrintSize::Size4X6, 400, 600, 1.5},
      {RenderProfile::StandardJpeg, PrintSize::Size6X4, 600, 400, 1.2},
      {RenderProfile::HighResJpeg, PrintSize::Size8X10, 2400, 3000, 7.5},
      {RenderProfile::HighResJpeg, PrintSize::Size10X8, 3000, 2400, 6.0},
      {RenderProfile::HighResJpeg, PrintSize::Size4X6, 1200, 1800, 4.5},
      {RenderProfile::HighResJpeg, PrintSize::Size6X4, 1800, 1200, 3.6},
      {RenderProfile::WallpaperBmp, PrintSize::Size8X10, 800, 1000, 2.5},
      {RenderProfile::WallpaperBmp, PrintSize::Size10X8, 1000, 800, 2.0},
      {RenderProfile::WallpaperBmp, PrintSize::Size4X6, 400, 600, 1.5},
      {RenderProfile::WallpaperBmp, PrintSize::Size6X4, 600, 400, 1.2},
      {RenderProfile::ClipboardBmp, PrintSize::Size8X10, 320, 400, 1.0},
      {RenderProfile::ClipboardBmp, PrintSize::Size10X8, 500, 400, 1.0},
      {RenderProfile::ClipboardBmp, PrintSize::Size4X6, 268, 400, 1.0},
      {RenderProfile::ClipboardBmp, PrintSize::Size6X4, 500, 332, 1.0},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(std::string(InfoOf(c.size).label) + " profile " + std::to_string(int(c.profile)));
    const Composition composition = CompositionAt(c.size);
    const RenderSize size =
        RenderSizeOf(c.profile, c.size, composition.canvasWidth, composition.canvasHeight);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    EXPECT_DOUBLE_EQ(size.scale, c.scale);

    const Image image = RenderImage(composition, c.profile);
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
    const bool clipboard = c.profile == RenderProfile::ClipboardBmp;
    EXPECT_EQ(image.depth(), clipboard ? 24 : 32);
    EXPECT_EQ(image.hasAlphaChannel(), !clipboard);
  }
}

TEST(RenderProfileTest, EncodersFollowTheProfile) {
  EXPECT_EQ(EncoderMimeTypeOf(RenderProfile::StandardJpeg), "image/jpeg");
  EXPECT_EQ(EncoderMimeTypeOf(RenderProfile::HighResJpeg), "image/jpeg");
  EXPECT_EQ(EncoderMimeTypeOf(RenderProfile::WallpaperBmp), "image/bmp");
  EXPECT_EQ(EncoderMimeTypeOf(RenderProfile::ClipboardBmp), "image/bmp");
}

struct FontCase {
  RenderProfile profile;
  PrintSize size;
  int height;  // of a 24-high, 10-wide LOGFONT
  int width;
};

TEST(RenderProfileTest, TextSizeRulesTruncateEachProduct) {
  const FontCase cases[] = {
      {RenderProfile::StandardJpeg, PrintSize::Size4X6, 33, 14},   // x 1.4, not 1.5
      {RenderProfile::StandardJpeg, PrintSize::Size8X10, 57, 24},  // x 2.4
      {RenderProfile::StandardJpeg, PrintSize::Size10X8, 48, 20},  // x 2
      {RenderProfile::StandardJpeg, PrintSize::Size6X4, 28, 12},   // x 1.2
      {RenderProfile::HighResJpeg, PrintSize::Size8X10, 177, 74},  // x 7.4
      {RenderProfile::HighResJpeg, PrintSize::Size4X6, 105, 44},   // x 4.4
      {RenderProfile::HighResJpeg, PrintSize::Size6X4, 86, 36},    // x 3.6
      {RenderProfile::WallpaperBmp, PrintSize::Size4X6, 36, 10},   // height only
      {RenderProfile::WallpaperBmp, PrintSize::Size8X10, 60, 10},
      {RenderProfile::ClipboardBmp, PrintSize::Size8X10, 24, 10},  // unchanged
  };
  LogFontA font;
  font.height = 24;
  font.width = 10;
  for (const FontCase& c : cases) {
    SCOPED_TRACE(std::string(InfoOf(c.size).label) + " profile " + std::to_string(int(c.profile)));
    const TextFontFactors factors = TextFontFactorsOf(c.profile, c.size);
    const LogFontA scaled = ScaledFont(font, factors.height, factors.width);
    EXPECT_EQ(scaled.height, c.height);
    EXPECT_EQ(scaled.width, c.width);
  }
}

TEST(RenderProfileTest, ScaledFontsStayInsideTheField) {
  LogFontA font;
  font.height = INT32_MAX;  // a project file may hold any height
  font.width = -2000000000;
  const LogFontA scaled = ScaledFont(font, 7.4, 7.4);
  EXPECT_EQ(scaled.height, INT32_MAX);
  EXPECT_EQ(scaled.width, INT32_MIN);
  font.height = -24;
  EXPECT_EQ(ScaledFont(font, 1.4, 1.0).height, -33);  // toward zero
}

TEST(RenderCompositionTest, PhotoPositionAndSizeAreScaledFromTheCanvas) {
  // 10X8: a 1000x752 photo at zoom 0.5 fits the canvas at 250x188; placed at
  // (10, 20) it is drawn at (20, 40) as 500x376.
  Composition composition = CompositionAt(PrintSize::Size10X8);
  composition.matteColor = kMatte;
  composition.photo = SolidImage(1000, 752, kPhoto);
  composition.zoom = 0.5;
  composition.photoX = 10;
  composition.photoY = 20;
  const Image image = RenderImage(composition, RenderProfile::StandardJpeg);
  ASSERT_EQ(image.size(), QSize(1000, 800));
  EXPECT_TRUE(Near(image.pixel(21, 41), kPhoto));
  EXPECT_TRUE(Near(image.pixel(518, 414), kPhoto));
  EXPECT_TRUE(Near(image.pixel(18, 60), kMatte));
  EXPECT_TRUE(Near(image.pixel(60, 38), kMatte));
  EXPECT_TRUE(Near(image.pixel(521, 200), kMatte));
  EXPECT_TRUE(Near(image.pixel(200, 417), kMatte));
}

TEST(RenderCompositionTest, LayersLandWhereTheCanvasPutsThemScaled) {
  // 8X10 high resolution (s = 7.5): matte, photo, a frame with a 4-pixel
  // border scaled over the whole 2400x3000 image, and a text object.
  Composition composition = CompositionAt(PrintSize::Size8X10);
  composition.matteColor = kMatte;
  composition.photo = SolidImage(100, 200, kPhoto);  // taller: fitted 200x400 at zoom 1
  composition.photoX = 100;
  composition.photoY = 0;
  composition.sizeFrames[SizeIndex(PrintSize::Size8X10)] = BorderFrame(240, 300, 4, kFrame);
  composition.texts[3] = TextAt("WWW", QRect(20, 200, 60, 40), 30, kText);
  const Image image = RenderImage(composition, RenderProfile::HighResJpeg);
  ASSERT_EQ(image.size(), QSize(2400, 3000));

  EXPECT_TRUE(Near(image.pixel(20, 20), kFrame));  // frame border: 40 output pixels
  EXPECT_TRUE(Near(image.pixel(2390, 2990), kFrame));
  EXPECT_TRUE(Near(image.pixel(400, 1000), kMatte));   // left of the photo
  EXPECT_TRUE(Near(image.pixel(760, 1000), kPhoto));   // photo from x = 750
  EXPECT_TRUE(Near(image.pixel(2240, 1000), kPhoto));  // to 750 + 1500
  EXPECT_TRUE(Near(image.pixel(2300, 1000), kMatte));

  // The text is drawn inside its scaled box (150, 1500, 450 x 300) only.
  int inside = 0;
  int outside = 0;
  for (int y = 1400; y < 1900; ++y) {
    for (int x = 60; x < 700; ++x) {
      if (!Near(image.pixel(x, y), kText, 30)) continue;
      const bool inBox = x >= 150 && x < 600 && y >= 1500 && y < 1800;
      (inBox ? inside : outside) += 1;
    }
  }
  EXPECT_GT(inside, 1000);
  EXPECT_EQ(outside, 0);
}

TEST(RenderCompositionTest, RotationTurnsAboutTheScaledPhotosCentreAndCutsOffTheRest) {
  // 6X4 standard (s = 1.2): a 400x100 photo at zoom 1 fits 500x125; at
  // (0, 100) and turned 90 degrees it stands 150 wide and 600 tall about its
  // centre (300, 195) and leaves the 400-row image at top and bottom.
  Composition composition = CompositionAt(PrintSize::Size6X4);
  composition.matteColor = kMatte;
  composition.photo = SolidImage(400, 100, kPhoto);
  composition.photoY = 100;
  composition.angle = 90;
  const Image image = RenderImage(composition, RenderProfile::StandardJpeg);
  ASSERT_EQ(image.size(), QSize(600, 400));
  EXPECT_TRUE(Near(image.pixel(300, 2), kPhoto));
  EXPECT_TRUE(Near(image.pixel(300, 397), kPhoto));
  EXPECT_TRUE(Near(image.pixel(230, 195), kPhoto));
  EXPECT_TRUE(Near(image.pixel(220, 195), kMatte));
  EXPECT_TRUE(Near(image.pixel(380, 195), kMatte));
}

TEST(RenderCompositionTest, PhotosAreReducedToTheirOutputSizeOnlyWhenShrunk) {
  // 10X8: a 6000x4000 photo fits the canvas at 500x333.
  Composition composition = CompositionAt(PrintSize::Size10X8);
  composition.photo = SolidImage(6000, 4000, kPhoto);
  EXPECT_EQ(PhotoForOutput(composition, 6, 6).size(), QSize(3000, 1998));
  EXPECT_EQ(PhotoForOutput(composition, 2, 2.5).size(), QSize(1000, 832));
  EXPECT_EQ(PhotoForOutput(composition, 12, 12).size(), QSize(6000, 3996));  // height only
  EXPECT_EQ(PhotoForOutput(composition, 13, 13).cacheKey(), composition.photo.cacheKey());
  composition.zoom = 1e6;  // a wild zoom from a damaged project leaves the photo as it is
  EXPECT_EQ(PhotoForOutput(composition, 6, 6).cacheKey(), composition.photo.cacheKey());
  composition.zoom = -1;  // drawn mirrored at the size zoom 1 gives
  EXPECT_EQ(PhotoForOutput(composition, 6, 6).size(), QSize(3000, 1998));
}

TEST(RenderCompositionTest, RenderingChangesNothingInTheComposition) {
  Composition composition = CompositionAt(PrintSize::Size4X6);
  composition.photo = SolidImage(300, 200, kPhoto);
  composition.texts[0] = TextAt("Hello", QRect(5, 5, 10, 10), 24, kText);
  const TextObject before = composition.texts[0];
  const qint64 photoKey = composition.photo.cacheKey();
  RenderImage(composition, RenderProfile::StandardJpeg);
  EXPECT_EQ(std::memcmp(&composition.texts[0], &before, sizeof before), 0);
  EXPECT_EQ(composition.photo.cacheKey(), photoKey);
  EXPECT_EQ(composition.photo.size(), QSize(300, 200));
}

// Pictures whose every pixel differs from its neighbours, so that any
// change in where or how a layer is sampled shows.
Image Gradient(int width, int height, bool softAlpha) {
  Image image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int alpha = softAlpha ? (x * 5 + y * 3) % 256 : 255;
      image.setPixel(x, y, qRgba((x * 7) % 256, (y * 5) % 256, (x * y) % 256, alpha));
    }
  }
  return image;
}

// The layers as one painter draws them over the whole output, on a fresh
// thread as outputs are drawn (a thread draws its first glyphs of a size a
// little differently from later ones).
Image DrawnWhole(const Composition& composition, RenderProfile profile);

Image DrawnWholeHere(const Composition& composition, RenderProfile profile) {
  const RenderSize size = RenderSizeOf(profile, composition.printSize, composition.canvasWidth,
                                       composition.canvasHeight);
  Image image = MakeBlankImage(size.width, size.height, PixelFormatOf(profile));
  if (const std::optional<int> density = FileDensityOf(profile)) {
    image.setDotsPerMeterX(int(std::lround(*density / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(*density / 0.0254)));
  }
  const Image photo = PhotoForOutput(composition, size.scale, size.scale);
  const Image& frame = composition.sizeFrames[SizeIndex(composition.printSize)].Pixels();
  const TextFontFactors fonts = TextFontFactorsOf(profile, composition.printSize);
  LayerScale scale;
  scale.x = size.scale;
  scale.y = size.scale;
  scale.fontHeight = fonts.height;
  scale.fontWidth = fonts.width;
  LayerSources sources;
  sources.photo = &photo;
  sources.frame = frame.isNull() ? nullptr : &frame;
  sources.frameRect = image.rect();
  sources.matteRect = image.rect();
  Surface surface(&image);
  DrawCompositionLayers(surface, composition, scale, sources);
  return image;
}

Image DrawnWhole(const Composition& composition, RenderProfile profile) {
  Image image;
  std::thread([&] { image = DrawnWholeHere(composition, profile); }).join();
  return image;
}

TEST(RenderCompositionTest, OutputsDrawnInBandsOnSeveralThreadsMatchOnePainterPixelForPixel) {
  struct Case {
    const char* what;
    PrintSize size;
    double angle;
    double zoom;
    bool flipX;
  };
  const Case cases[] = {
      {"10X8 turned 17 degrees", PrintSize::Size10X8, 17, 1, false},
      {"8X10 turned -33.3, zoomed, mirrored", PrintSize::Size8X10, -33.3, 1.7, true},
      {"6X4 upside down, a negative zoom", PrintSize::Size6X4, 180, -0.8, false},
      {"4X6 square on", PrintSize::Size4X6, 0, 1, false},
  };
  for (const Case& c : cases) {
    Composition composition = CompositionAt(c.size);
    composition.matteColor = kMatte;
    composition.photo = Gradient(640, 480, false);
    composition.angle = c.angle;
    composition.zoom = c.zoom;
    composition.flipX = c.flipX;
    composition.photoX = 20;
    composition.photoY = 15;
    // A frame one column short of its output, as pack frames come, with
    // every opacity, and texts across the bands' edges or outside them all.
    const QSize output = QSize(composition.canvasWidth, composition.canvasHeight) * 6;
    composition.sizeFrames[SizeIndex(c.size)] =
        Gradient(output.width() / 2 - 1, output.height() / 2, true);
    composition.texts[0] = TextAt("Across the bands", QRect(10, 15, 300, 60), 48, kText);
    composition.texts[1] = TextAt("Lower", QRect(40, 200, 120, 30), -20, kFrame);
    composition.texts[2] = TextAt("Backwards", QRect(200, 120, -150, -40), 30, kText);
    composition.texts[3] = TextAt("Far off", QRect(5000, 5000, 100, 30), 30, kText);
    for (const RenderProfile profile :
         {RenderProfile::HighResJpeg, RenderProfile::WallpaperBmp, RenderProfile::ClipboardBmp}) {
      const Image banded = RenderImage(composition, profile);
      const Image whole = DrawnWhole(composition, profile);
      ASSERT_FALSE(whole.isNull()) << c.what;
      EXPECT_EQ(banded.format(), whole.format()) << c.what;
      EXPECT_TRUE(banded == whole) << c.what << ", profile " << int(profile);
    }
  }
}

class RenderFileTest : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const { return PathFromQString(dir_.path()) + "/" + name; }
  Composition Sample() const {
    Composition composition = CompositionAt(PrintSize::Size10X8);
    composition.matteColor = kMatte;
    composition.photo = SolidImage(640, 480, kPhoto);
    composition.angle = 17;
    composition.photoX = 30;
    composition.sizeFrames[SizeIndex(PrintSize::Size10X8)] = BorderFrame(300, 240, 10, kFrame);
    composition.texts[0] = TextAt("Lumen", QRect(40, 40, 200, 60), 40, kText);
    return composition;
  }
  QTemporaryDir dir_;
};

TEST_F(RenderFileTest, JpegFilesAreTheRenderEncodedAtTheQualitySetting) {
  const Composition composition = Sample();
  for (const int quality : {30, 100}) {
    Settings settings;
    settings.jpegQuality = quality;
    const std::string path = PathOf("out.jpg");
    ASSERT_TRUE(RenderComposition(composition, settings, RenderProfile::StandardJpeg, path));
    QImageReader reader(PathToQString(path));
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(1000, 800));

    const std::string expected = PathOf("expected.jpg");
    ASSERT_TRUE(SaveImage(RenderImage(composition, RenderProfile::StandardJpeg), expected,
                          FindEncoder("image/jpeg"), quality));
    EXPECT_EQ(ReadWholeFile(path), ReadWholeFile(expected)) << "quality " << quality;
  }
}

TEST_F(RenderFileTest, TwoRendersGiveIdenticalFiles) {
  const Composition composition = Sample();
  Settings settings;
  settings.jpegQuality = 90;
  for (const RenderProfile profile : {RenderProfile::StandardJpeg, RenderProfile::WallpaperBmp}) {
    ASSERT_TRUE(RenderComposition(composition, settings, profile, PathOf("a")));
    ASSERT_TRUE(RenderComposition(composition, settings, profile, PathOf("b")));
    const std::optional<QByteArray> a = ReadWholeFile(PathOf("a"));
    ASSERT_TRUE(a && !a->isEmpty());
    EXPECT_EQ(a, ReadWholeFile(PathOf("b")));
  }
}

TEST_F(RenderFileTest, BitmapProfilesWriteTheirOwnDepth) {
  const Composition composition = Sample();
  const Settings settings;
  struct Case {
    RenderProfile profile;
    int width;
    int height;
    int bits;
  };
  for (const Case& c : {Case{RenderProfile::WallpaperBmp, 1000, 800, 32},
                        Case{RenderProfile::ClipboardBmp, 500, 400, 24}}) {
    ASSERT_TRUE(RenderComposition(composition, settings, c.profile, PathOf("out.bmp")));
    const std::optional<QByteArray> bytes = ReadWholeFile(PathOf("out.bmp"));
    ASSERT_TRUE(bytes && bytes->size() > 54);
    EXPECT_TRUE(bytes->startsWith("BM"));
    EXPECT_EQ(Le32(*bytes, 18), c.width);
    EXPECT_EQ(Le32(*bytes, 22), c.height);
    EXPECT_EQ(Le16(*bytes, 28), c.bits);
    const Image decoded = LoadImageData(*bytes);
    EXPECT_TRUE(Near(decoded.pixel(2, 2), kFrame));
  }
}

TEST_F(RenderFileTest, AnUnwritablePathLeavesNoFileAndReportsFailure) {
  const std::string path = PathOf("missing-folder/out.jpg");
  EXPECT_FALSE(RenderComposition(Sample(), Settings{}, RenderProfile::StandardJpeg, path));
  EXPECT_FALSE(FileExists(path));
}

}  // namespace
}  // namespace lumenfold
