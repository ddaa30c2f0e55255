#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTemporaryDir>

#include "base/files.h"
#include "base/image.h"
#include "base/image_buffer.h"
#include "base/text_codec.h"
#include "support/file_contents.h"

namespace lumenfold {
namespace {

using testing::ReadWholeFile;

QRgb At(const Image& image, int x, int y) {
  return image.pixel(x, y);
}

TEST(ImageTest, RotationAboutACentreTurnsClockwiseOnScreen) {
  // A 40x10 bar centred at (50, 50), turned by 90 degrees about its centre,
  // becomes a 10x40 bar at the same centre.
  Image image = MakeBlankImage(100, 100, PixelFormat::Argb32);
  {
    Surface surface(&image);
    surface.FillRect({0, 0, 100, 100}, MakeColorRef(255, 255, 255));
    // The rotation acts on later calls only, so the white fill above covers the whole image
    // unturned and just the bar below is rotated.
    surface.RotateAbout(50, 50, 90);
    surface.FillRect({30, 45, 40, 10}, MakeColorRef(255, 0, 0));
    // Without the reset the blue square would be turned as well and land in the top right corner,
    // at x 98 to 99, leaving (1, 1) white.
    surface.ResetTransform();
    surface.FillRect({0, 0, 2, 2}, MakeColorRef(0, 0, 255));  // after the reset: unrotated
  }
  // Unturned, the bar would cover x 30 to 69 and y 45 to 54; turned, it covers x 45 to 54 and y 30
  // to 69. So (50, 32) and (50, 67) are red only after the turn, and (32, 50) is white only if no
  // unturned bar was drawn.
  EXPECT_EQ(At(image, 50, 32), qRgb(255, 0, 0));
  EXPECT_EQ(At(image, 50, 67), qRgb(255, 0, 0));
  EXPECT_EQ(At(image, 32, 50), qRgb(255, 255, 255));
  EXPECT_EQ(At(image, 1, 1), qRgb(0, 0, 255));
}

TEST(ImageTest, SmallRotationTurnsClockwise) {
  Image image = MakeBlankImage(100, 100, PixelFormat::Argb32);
  {
    Surface surface(&image);
    surface.FillRect({0, 0, 100, 100}, MakeColorRef(255, 255, 255));
    surface.RotateAbout(50, 50, 30);
    // The hand starts at the pivot, so its middle line runs out from there at 30 degrees. At 30
    // pixels to the right it has dropped by 30 * tan 30 = 17.3 pixels, which puts (80, 67) inside
    // its thickness of 4. The mirrored point (80, 33) would be black instead if the turn went the
    // other way.
    surface.FillRect({50, 48, 45, 4}, MakeColorRef(0, 0, 0));  // a hand pointing right
  }
  // Clockwise on screen (y down): the right-pointing hand now points down-right.
  EXPECT_EQ(At(image, 50 + 30, 50 + 17), qRgb(0, 0, 0));
  EXPECT_EQ(At(image, 50 + 30, 50 - 17), qRgb(255, 255, 255));
}

TEST(ImageTest, FadedDrawingScalesAlphaOnly) {
  Image red = MakeBlankImage(10, 10, PixelFormat::Argb32);
  red.fill(qRgba(255, 0, 0, 255));
  Image target = MakeBlankImage(10, 10, PixelFormat::Argb32);
  {
    Surface surface(&target);
    surface.FillRect({0, 0, 10, 10}, MakeColorRef(0, 0, 255));
    surface.DrawImageFaded(red, {0, 0, 10, 10}, {0, 0, 10, 10}, 0.5);
  }
  const QColor mixed(At(target, 5, 5));
  // Red at half strength over opaque blue leaves 255 * 0.5 = 127.5 in both channels; the tolerance
  // of 2 allows for rounding.
  EXPECT_NEAR(mixed.red(), 128, 2);
  EXPECT_EQ(mixed.green(), 0);
  EXPECT_NEAR(mixed.blue(), 127, 2);
  EXPECT_EQ(mixed.alpha(), 255);
}

TEST(ImageTest, ThumbnailsHaveExactlyTheAskedSize) {
  const Image source = MakeBlankImage(1800, 1200, PixelFormat::Argb32);
  EXPECT_EQ(MakeThumbnail(source, 192, 128).size(), QSize(192, 128));
  // The source is 3:2, as is the 192x128 above, but 100x300 is not: the asked size wins over the
  // proportions of the source.
  EXPECT_EQ(MakeThumbnail(source, 100, 300).size(), QSize(100, 300));
  // A null source or a side of zero gives a null image, which callers have to expect.
  EXPECT_TRUE(MakeThumbnail(Image(), 10, 10).isNull());
  EXPECT_TRUE(MakeThumbnail(source, 0, 10).isNull());
}

// Every pixel lands where Qt's own mirror puts it, in each format and
// direction, odd sizes included; the pixels stay in their buffer, even one
// of a decoder's own, unless another image shares them.
TEST(ImageTest, MirroringMovesEveryPixelInPlace) {
  const std::vector<QImage::Format> formats = {QImage::Format_ARGB32_Premultiplied,
                                               QImage::Format_RGB32, QImage::Format_RGB888,
                                               QImage::Format_Grayscale8};
  for (const QImage::Format format : formats) {
    for (const QSize size : {QSize(5, 3), QSize(4, 4), QSize(1, 1), QSize(7, 2)}) {
      for (const Mirror mirror : {Mirror::LeftRight, Mirror::TopBottom}) {
        Image image = MakeDecodeTarget(size.width(), size.height(), format, 3u << 20);
        ASSERT_FALSE(image.isNull());
        for (int y = 0; y < size.height(); ++y) {
          for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(x * 40, y * 60, x + y));
        }
        // A copy of its own: Qt hands back a 1x1 picture itself, shared.
        const Image expected =
            image.mirrored(mirror == Mirror::LeftRight, mirror == Mirror::TopBottom).copy();
        const uchar* pixels = image.constBits();
        MirrorImage(image, mirror);
        EXPECT_EQ(image, expected) << format << " " << size.width() << "x" << size.height();
        if (format != QImage::Format_Grayscale8) {
          EXPECT_EQ(image.constBits(), pixels) << format;
        }
      }
    }
  }
  // A shared picture is left as it was: the mirrored one has pixels of its own.
  Image image = MakeBlankImage(3, 2, PixelFormat::Argb32);
  image.setPixel(0, 0, qRgb(1, 2, 3));
  const Image shared = image;
  MirrorImage(image, Mirror::LeftRight);
  EXPECT_EQ(At(image, 2, 0), qRgb(1, 2, 3));
  EXPECT_EQ(At(shared, 0, 0), qRgb(1, 2, 3));
  EXPECT_NE(image.cacheKey(), shared.cacheKey());
  MirrorImage(image, Mirror::TopBottom);
  EXPECT_EQ(At(image, 2, 1), qRgb(1, 2, 3));
}

TEST(ImageTest, AreaCopiesKeepThePixelFormatAndStayInside) {
  const Image rgb = MakeBlankImage(100, 80, PixelFormat::Rgb24);
  const Image copy = CopyImageArea(rgb, {0, 0, 99, 80});
  EXPECT_EQ(copy.size(), QSize(99, 80));
  EXPECT_EQ(copy.format(), rgb.format());
  // An area one column too wide is refused, not clipped to the image, and an empty area gives a
  // null image too.
  EXPECT_TRUE(CopyImageArea(rgb, {0, 0, 101, 80}).isNull());
  EXPECT_TRUE(CopyImageArea(rgb, {0, 0, 0, 80}).isNull());
}

TEST(ImageTest, AreaCopiesStayApartFromTheirSourceBothWays) {
  struct Case {
    QImage::Format format;
    QRect area;
  };
  const Case cases[] = {
      {QImage::Format_ARGB32, {0, 0, 9, 8}},  // from the left edge: shares the rows
      {QImage::Format_ARGB32, {0, 2, 10, 5}},  {QImage::Format_RGB888, {0, 0, 9, 8}},
      {QImage::Format_ARGB32, {3, 1, 5, 5}},  // elsewhere: copied
      {QImage::Format_Indexed8, {0, 0, 9, 8}},
  };
  for (const Case& c : cases) {
    Image source(10, 8, c.format);
    if (c.format == QImage::Format_Indexed8) {
      // Index 0 is the colour the other formats are filled with and index 1 a different one, so
      // the colour checks below serve palette and direct formats alike.
      source.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50)});
      source.fill(0);
    } else {
      source.fill(QColor(10, 20, 30));
    }
    // Resolution and text belong to the image and not to its pixels, so a copy that only took over
    // the rows would lose them.
    source.setDotsPerMeterX(11811);
    source.setText(QStringLiteral("Title"), QStringLiteral("Oak"));
    Image copy = CopyImageArea(source, c.area);
    ASSERT_EQ(copy.size(), c.area.size()) << c.format;
    EXPECT_EQ(copy.format(), c.format);
    EXPECT_EQ(copy.dotsPerMeterX(), 11811);
    EXPECT_EQ(copy.text(QStringLiteral("Title")), QStringLiteral("Oak"));
    EXPECT_EQ(copy.pixelColor(0, 0), QColor(10, 20, 30));

    // A write to a copy shows neither in the source nor in another copy,
    // and a write to the source shows in no copy.
    const Image second = CopyImageArea(source, c.area);
    // setPixelColor does not write to indexed images, so this format gets the palette index 1
    // through setPixel.
    if (c.format == QImage::Format_Indexed8) {
      copy.setPixel(1, 1, 1);
    } else {
      copy.setPixelColor(1, 1, Qt::blue);
    }
    // Pixel (1, 1) of the copy lies at the area's corner plus one in the source: for the area {3,
    // 1, 5, 5} that is (4, 2).
    EXPECT_EQ(source.pixelColor(c.area.left() + 1, c.area.top() + 1), QColor(10, 20, 30));
    EXPECT_EQ(second.pixelColor(1, 1), QColor(10, 20, 30));
    if (c.format == QImage::Format_Indexed8) {
      source.setPixel(c.area.left(), c.area.top(), 1);
    } else {
      source.setPixelColor(c.area.topLeft(), Qt::red);
    }
    // The second copy is checked because nothing has written to it: if it still shared rows with
    // the source, the write just made would show here.
    EXPECT_EQ(second.pixelColor(0, 0), QColor(10, 20, 30)) << c.format;
  }
}

TEST(ImageTest, BlankImagesAreClearAndOfTheirFormat) {
  const Image argb = MakeBlankImage(4, 4, PixelFormat::Argb32);
  EXPECT_TRUE(argb.hasAlphaChannel());
  EXPECT_EQ(qAlpha(At(argb, 0, 0)), 0);
  EXPECT_EQ(MakeBlankImage(4, 4, PixelFormat::Rgb24).depth(), 24);
  // A side of zero gives a null image and not an empty one of the asked format.
  EXPECT_TRUE(MakeBlankImage(0, 4, PixelFormat::Rgb24).isNull());
}

TEST(ImageTest, EncodersAreFoundByMimeType) {
  for (const char* type : {"image/jpeg", "image/bmp", "image/png"}) {
    const Result<int> encoder = FindEncoder(type);
    ASSERT_TRUE(encoder) << type;
    EXPECT_GE(*encoder, 0) << type;
  }
  EXPECT_NE(*FindEncoder("image/jpeg"), *FindEncoder("image/png"));
  for (const char* type : {"image/x-unknown", "IMAGE/JPEG"}) {
    const Result<int> missing = FindEncoder(type);
    ASSERT_FALSE(missing) << type;
    EXPECT_EQ(missing.ErrorKind(), ErrorCode::Unsupported) << type;
    EXPECT_NE(missing.Reason().find(type), std::string::npos) << missing.Reason();
  }
  // A save with an encoder not found fails with the find's reason.
  const Status save = SaveImage(MakeBlankImage(2, 2, PixelFormat::Rgb24), "unused.gif",
                                FindEncoder("image/gif"), 0);
  ASSERT_FALSE(save);
  EXPECT_EQ(save.Reason(), "There is no image encoder for image/gif");
}

TEST(ImageTest, BmpKeepsTheImagesOwnDepth) {
  struct Case {
    PixelFormat format;
    int bitsPerPixel;
  };
  for (const Case& c : {Case{PixelFormat::Argb32, 32}, Case{PixelFormat::Rgb24, 24}}) {
    Image image = MakeBlankImage(5, 3, c.format);
    image.fill(QColor(10, 20, 30));
    image.setPixel(0, 0, qRgb(200, 100, 50));
    const QByteArray bmp = EncodeBmp(image);
    // The file header takes 14 bytes and the information header 40, so the pixels start at 54. The
    // assertion also keeps the indexing below within the data.
    ASSERT_GE(bmp.size(), 54);
    EXPECT_EQ(bmp.left(2), "BM");
    EXPECT_EQ(quint8(bmp[14]), 40);  // information header
    EXPECT_EQ(quint8(bmp[28]), c.bitsPerPixel);
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, padded to
    // 16, while 5 of 32 bits fill 20 exactly. The last of the 3 rows therefore starts at 54 + 32 =
    // 86 or at 54 + 40 = 94.
    const int rowBytes = (5 * c.bitsPerPixel / 8 + 3) / 4 * 4;
    EXPECT_EQ(bmp.size(), 54 + rowBytes * 3);
    // Bottom-up: the top-left pixel is in the last row, stored B, G, R.
    const int topRow = 54 + rowBytes * 2;
    EXPECT_EQ(quint8(bmp[topRow]), 50);
    EXPECT_EQ(quint8(bmp[topRow + 1]), 100);
    EXPECT_EQ(quint8(bmp[topRow + 2]), 200);
    const Image back = LoadImageData(bmp);
    EXPECT_EQ(back.pixel(0, 0), qRgb(200, 100, 50));
    EXPECT_EQ(back.pixel(4, 2), qRgb(10, 20, 30));
  }
}

TEST(ImageTest, PictureFilesReadOrSayWhyNot) {
  QTemporaryDir dir;
  const std::string folder = PathFromQString(dir.path());
  const std::string bmp = folder + "/good.bmp";
  ASSERT_TRUE(SaveImage(MakeBlankImage(3, 2, PixelFormat::Rgb24), bmp, FindEncoder("image/bmp")));
  const Result<Image> good = ReadImageFile(bmp);
  ASSERT_TRUE(good) << good.Reason();
  EXPECT_EQ(good->size(), QSize(3, 2));

  const Result<Image> missing = ReadImageFile(folder + "/missing.png");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.ErrorKind(), ErrorCode::NotFound);
  const Result<Image> garbage = DecodeImageFileBytes("not a picture at all");
  ASSERT_FALSE(garbage);
  EXPECT_EQ(garbage.ErrorKind(), ErrorCode::Malformed);
  EXPECT_FALSE(garbage.Reason().empty());
  // The helpers for an ordinary "none" give a null image instead.
  EXPECT_TRUE(LoadImageFile(folder + "/missing.png").isNull());
  EXPECT_TRUE(LoadImageFileBytes("not a picture at all").isNull());
}

TEST(ImageTest, SavedJpegsFollowTheQuality) {
  QTemporaryDir dir;
  Image image = MakeBlankImage(200, 200, PixelFormat::Argb32);
  for (int y = 0; y < 200; ++y) {
    // The product term adds fine detail that a low quality discards; on a plain image the two file
    // sizes would hardly differ.
    for (int x = 0; x < 200; ++x) image.setPixel(x, y, qRgb(x, y, (x * y) & 255));
  }
  const std::string low = PathFromQString(dir.path()) + "/low.jpg";
  const std::string high = PathFromQString(dir.path()) + "/high.jpg";
  ASSERT_TRUE(SaveImage(image, low, FindEncoder("image/jpeg"), 30));
  ASSERT_TRUE(SaveImage(image, high, FindEncoder("image/jpeg"), 100));
  EXPECT_LT(ReadWholeFile(low)->size(), ReadWholeFile(high)->size());
  EXPECT_EQ(LoadImageFile(high).size(), QSize(200, 200));
  // The index -1, which FindEncoder gives for an unknown type, is refused here, so a caller may
  // pass its result on and look only at the outcome of the save. A missing folder makes the save
  // fail; it is not created.
  EXPECT_FALSE(SaveImage(image, low, -1, 30));
  EXPECT_FALSE(SaveImage(image, PathFromQString(dir.path()) + "/no/such/folder/x.jpg",
                         FindEncoder("image/jpeg"), 30));
}

TEST(ImageTest, FailedLoadsGiveNullImages) {
  EXPECT_TRUE(LoadImageFile("/no/such/file.png").isNull());
  EXPECT_TRUE(LoadImageData("not an image at all").isNull());
}

TEST(FontTest, PositiveHeightsAreCellHeightsNegativeAreEmHeights) {
  LogFontA logFont;
  std::strcpy(logFont.faceName, "DejaVu Sans");
  logFont.height = 24;
  const QFont cell = MakeFont(logFont);
  const QFontMetricsF cellMetrics(cell);
  // A positive height has to cover ascent and descent together. These metrics are fractional,
  // hence the tolerance, while the negative height below sets the pixel size exactly.
  EXPECT_NEAR(cellMetrics.ascent() + cellMetrics.descent(), 24.0, 1.0);
  logFont.height = -24;
  EXPECT_EQ(MakeFont(logFont).pixelSize(), 24);
}

TEST(FontTest, WeightItalicAndDecorationsCarryOver) {
  LogFontA logFont;
  std::strcpy(logFont.faceName, "Liberation Sans");
  logFont.height = 20;
  logFont.weight = kFontWeightBold;
  logFont.italic = 1;
  logFont.underline = 1;
  const QFont font = MakeFont(logFont);
  EXPECT_EQ(font.weight(), QFont::Bold);
  EXPECT_TRUE(font.italic());
  EXPECT_TRUE(font.underline());
  // The one decoration left unset must stay off, which would fail if the flags were mixed up on
  // the way.
  EXPECT_FALSE(font.strikeOut());
}

TEST(FontTest, MeasuredTextGrowsWithItsLengthAndLines) {
  LogFontA logFont;
  std::strcpy(logFont.faceName, "Liberation Sans");
  logFont.height = 24;
  const QFont font = MakeFont(logFont);
  const QSizeF one = MeasureText(QStringLiteral("Hello"), font);
  const QSizeF two = MeasureText(QStringLiteral("Hello Hello"), font);
  const QSizeF lines = MeasureText(QStringLiteral("Hello\r\nHello"), font);
  // The longer text holds "Hello" twice and a space, so it should be over twice as wide; the
  // factor 1.8 leaves slack. The pair "\r\n" counts as one line break: two breaks would make three
  // lines and break the height check.
  EXPECT_GT(one.width(), 20);
  EXPECT_GT(two.width(), one.width() * 1.8);
  EXPECT_NEAR(lines.height(), one.height() * 2, 2);
  // Empty text measures zero in height as well, not the height of one line.
  EXPECT_EQ(MeasureText(QString(), font), QSizeF(0, 0));
}

TEST(FontTest, TextIsDrawnInsideItsLayoutRectangleOnly) {
  LogFontA logFont;
  std::strcpy(logFont.faceName, "Liberation Sans");
  logFont.height = 40;
  Image image = MakeBlankImage(200, 100, PixelFormat::Argb32);
  image.fill(Qt::white);
  {
    Surface surface(&image);
    surface.SetAntiAlias(true);
    // Eight capitals at this height are far wider than the 60 pixels given, so unclipped text
    // would run on past x 70. The row probed below, y 30, is the middle of the rectangle.
    surface.DrawText(QStringLiteral("WWWWWWWW"), MakeFont(logFont), QRectF(10, 10, 60, 40), {},
                     MakeColorRef(0, 0, 0));
  }
  bool inside = false;
  for (int x = 10; x < 70; ++x) inside |= qGray(image.pixel(x, 30)) < 128;
  bool outside = false;
  // Starts at 71 and not 70, which leaves one column for a softened edge.
  for (int x = 71; x < 200; ++x) outside |= image.pixel(x, 30) != qRgb(255, 255, 255);
  EXPECT_TRUE(inside);
  EXPECT_FALSE(outside);
}

TEST(TextCodecTest, BytesWidenOneToOneAndNarrowWithQuestionMarks) {
  EXPECT_EQ(WidenText("caf\xE9"), QString::fromUtf8("café"));
  EXPECT_EQ(NarrowText(QString::fromUtf8("café €")), std::string("caf\xE9 ?"));
  // The character is stored as two UTF-16 units, but has to become one question mark, not two.
  EXPECT_EQ(NarrowText(QString::fromUtf8("a\U0001F600b")), "a?b");
  // Windows-1252 gives the bytes 0x80, 0x93 and 0x94 printable characters, where widening one to
  // one would yield control characters. The two decoders are therefore not interchangeable.
  EXPECT_EQ(DecodeWindows1252("\x93quoted\x94 \x80"), QString::fromUtf8("“quoted” €"));
}

}  // namespace
}  // namespace lumenfold
