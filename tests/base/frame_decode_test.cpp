#include <gtest/gtest.h>

#include <QBuffer>
#include <QRandomGenerator>
#include <cstdlib>

#include "base/image_shrink.h"
#include "base/png_rows.h"

namespace lumenfold {
namespace {

// A picture with every kind of pixel a frame has: opaque, see-through and
// partly see-through, in varied colours.
Image Patterned(int width, int height, QImage::Format format) {
  Image image(width, height, QImage::Format_ARGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The first test makes opaque patches, the second clears scattered pixels between them and
      // the rest vary. In row 0, x = 0 gives 255, x = 9 gives 0 (9 / 7 is 1, and 9 divides by 3),
      // and x = 7 gives 7 * 13 = 91.
      const int alpha = (x / 7 + y / 5) % 3 == 0 ? 255 : (x + y) % 3 == 0 ? 0 : (x * 13 + y) % 256;
      image.setPixel(x, y, qRgba(int(random.bounded(256)), (x * 5) % 256, (y * 3) % 256, alpha));
    }
  }
  return image.convertToFormat(format);
}

QByteArray Encoded(const Image& image, const char* format = "PNG") {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

TEST(PngRowsTest, GivesTheImageReadersPixelsAndFormat) {
  for (const QImage::Format format :
       {QImage::Format_ARGB32, QImage::Format_RGB32, QImage::Format_RGB888}) {
    const QByteArray bytes = Encoded(Patterned(61, 37, format));
    // The reader may choose another format than the one that was encoded, so its choice, not the
    // loop's format, is what the decoder has to match.
    const Image expected = LoadImageData(bytes);
    int lastReport = 0;
    const std::optional<Image> decoded =
        DecodePngRows(bytes, [&](const Image&, int rows) { lastReport = rows; });
    ASSERT_TRUE(decoded) << format;
    EXPECT_EQ(decoded->format(), expected.format()) << format;
    EXPECT_EQ(*decoded, expected) << format;
    // The callback's count has to end at the full height of 37 rows.
    EXPECT_EQ(lastReport, 37);
  }
}

TEST(PngRowsTest, LeavesOtherKindsToTheReaderAndRefusesDamage) {
  const Image grey = Patterned(20, 10, QImage::Format_Grayscale8);
  EXPECT_FALSE(DecodePngRows(Encoded(grey), {}));
  EXPECT_FALSE(DecodePngRows(Encoded(Patterned(20, 10, QImage::Format_Indexed8)), {}));
  EXPECT_FALSE(DecodePngRows(Encoded(Patterned(20, 10, QImage::Format_RGBA64)), {}));
  EXPECT_FALSE(DecodePngRows(Encoded(Patterned(20, 10, QImage::Format_ARGB32), "JPG"), {}));
  // Four bytes are only half of the eight-byte PNG signature.
  EXPECT_FALSE(DecodePngRows(QByteArray("\x89PNG"), {}));

  // Damage is left to the image reader too, so its verdict stands.
  const QByteArray whole = Encoded(Patterned(200, 150, QImage::Format_ARGB32));
  EXPECT_FALSE(DecodePngRows(whole.left(whole.size() / 2), {}));
  QByteArray flipped = whole;
  // The XOR with 0x55 inverts four bits, so the byte is certain to change whatever it held.
  // Writing to flipped leaves whole intact, as the two QByteArrays part on the first write.
  flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x55);
  EXPECT_FALSE(DecodePngRows(flipped, {}));
}

TEST(PngRowsTest, DecodesIntoAReusedBufferOnlyWhenItFitsAndIsFree) {
  const QByteArray bytes = Encoded(Patterned(40, 30, QImage::Format_ARGB32));
  const Image expected = LoadImageData(bytes);

  PngLentBuffers free;
  free.pixels = Image(40, 30, QImage::Format_ARGB32);
  const uchar* memory = free.pixels.constBits();
  const std::optional<Image> into = DecodePngRows(bytes, {}, &free);
  ASSERT_TRUE(into);
  EXPECT_EQ(into->constBits(), memory);
  EXPECT_TRUE(free.pixels.isNull());
  EXPECT_EQ(*into, expected);

  struct Case {
    const char* what;
    QSize size;
    QImage::Format format;
    bool shared;
  };
  for (const Case& c : {Case{"other size", {41, 30}, QImage::Format_ARGB32, false},
                        Case{"other format", {40, 30}, QImage::Format_RGB32, false},
                        Case{"held elsewhere", {40, 30}, QImage::Format_ARGB32, true}}) {
    PngLentBuffers buffers;
    buffers.pixels = Image(c.size, c.format);
    buffers.pixels.fill(Qt::red);
    const Image holder = c.shared ? buffers.pixels : Image();
    const Image before = buffers.pixels.copy();
    const std::optional<Image> decoded = DecodePngRows(bytes, {}, &buffers);
    ASSERT_TRUE(decoded) << c.what;
    EXPECT_EQ(*decoded, expected) << c.what;
    EXPECT_EQ(buffers.pixels, before) << c.what << ": left as it was";
    // The same through libpng alone.
    const std::optional<Image> throughLibpng = DecodePngRowsWithLibpng(bytes, {}, &buffers.pixels);
    ASSERT_TRUE(throughLibpng) << c.what;
    EXPECT_EQ(*throughLibpng, expected) << c.what;
    EXPECT_EQ(buffers.pixels, before) << c.what << ": left as it was by libpng";
  }
}

// Each target pixel is the alpha-weighted mean of the block it covers.
TEST(ShrinkImageTest, AveragesBlocksWeightedByAlpha) {
  Image image(4, 2, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // The left block holds two opaque and two clear pixels. Premultiplied, its means are alpha 510 /
  // 4, rounded to 128, red 200 / 4 = 50 and blue 100 / 4 = 25. Dividing the alpha out again gives
  // 50 * 255 / 128, about 100, and likewise 50 for blue. Clear pixels thus lower the opacity
  // without darkening the colour.
  image.setPixel(0, 0, qRgba(200, 0, 0, 255));
  image.setPixel(1, 1, qRgba(0, 0, 100, 255));
  for (int x = 2; x < 4; ++x) {
    for (int y = 0; y < 2; ++y) image.setPixel(x, y, qRgba(0, 255, 0, 255));
  }
  const Image shrunk = ShrinkImage(image, 2, 1);
  ASSERT_EQ(shrunk.size(), QSize(2, 1));
  EXPECT_EQ(shrunk.format(), QImage::Format_ARGB32);
  // Two opaque pixels of four: half alpha and the mean of their colours.
  EXPECT_EQ(shrunk.pixel(0, 0), qRgba(100, 0, 50, 128));
  EXPECT_EQ(shrunk.pixel(1, 0), qRgba(0, 255, 0, 255));
  // Enlarging is the smooth scaling's.
  EXPECT_EQ(ShrinkImage(image, 8, 4),
            image.scaled(8, 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The block mean worked out plainly, pixel by pixel: each source pixel
// premultiplied, each channel's sum rounded to the nearest mean.
Image PlainBlockMeans(const Image& source, int width, int height) {
  // RGB32 has no transparency to weigh, so its pixels are summed as they are.
  const Image premultiplied = source.format() == QImage::Format_RGB32
                                  ? source
                                  : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  Image target(width, height, premultiplied.format());
  for (int y = 0; y < height; ++y) {
    // Each block ends where the next begins, so no source pixel is skipped or counted twice.
    // Shrinking 7 columns to 3 puts the edges at 0, 2, 4 and 7, giving blocks 2, 2 and 3 wide. The
    // target must not be larger than the source, or a block could be empty and count zero.
    const int top = int(std::int64_t(source.height()) * y / height);
    const int bottom = int(std::int64_t(source.height()) * (y + 1) / height);
    for (int x = 0; x < width; ++x) {
      const int left = int(std::int64_t(source.width()) * x / width);
      const int right = int(std::int64_t(source.width()) * (x + 1) / width);
      // 32 bits are enough for these cases: the largest block, 64x600, sums to at most 38400 * 255
      // = 9792000 per channel.
      std::uint32_t sums[4] = {0, 0, 0, 0};
      for (int sy = top; sy < bottom; ++sy) {
        for (int sx = left; sx < right; ++sx) {
          const QRgb p = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(sy))[sx];
          for (int k = 0; k < 4; ++k) sums[k] += (p >> (8 * k)) & 0xff;
        }
      }
      const std::uint32_t count = std::uint32_t((bottom - top) * (right - left));
      QRgb mean = 0;
      // Adding half the count rounds to the nearest value: 510 over 4 pixels becomes 512 / 4 =
      // 128, where plain division would give 127.
      for (int k = 0; k < 4; ++k) mean |= ((sums[k] + count / 2) / count) << (8 * k);
      reinterpret_cast<QRgb*>(target.scanLine(y))[x] = mean;
    }
  }
  // Only ARGB32 input was converted on the way in and needs converting back; the premultiplied and
  // RGB32 cases are compared in the format they came in.
  return source.format() == QImage::Format_ARGB32 ? target.convertToFormat(QImage::Format_ARGB32)
                                                  : target;
}

TEST(ShrinkImageTest, BlockMeansAreThePlainOnesForEveryOpacityAndShape) {
  struct Case {
    QImage::Format format;
    QSize from;
    QSize to;
  };
  const Case cases[] = {
      {QImage::Format_ARGB32, {1799, 120}, {500, 33}},  // a frame one column short, to its canvas
      {QImage::Format_ARGB32, {301, 240}, {192, 128}},
      {QImage::Format_ARGB32, {7, 5}, {3, 2}},  // narrower than the averager's four pixels
      {QImage::Format_ARGB32_Premultiplied, {203, 61}, {50, 20}},
      {QImage::Format_RGB32, {130, 70}, {33, 17}},
      {QImage::Format_ARGB32, {64, 600}, {1, 1}},  // one block over everything
  };
  for (const Case& c : cases) {
    // Every opacity from clear to opaque, with colours that differ pixel to pixel.
    Image source(c.from, QImage::Format_ARGB32);
    QRandomGenerator random(5);
    for (int y = 0; y < c.from.height(); ++y) {
      for (int x = 0; x < c.from.width(); ++x) {
        const int kind = int(random.bounded(4));
        // A quarter of the pixels are clear and a quarter opaque on average, so the two extremes
        // occur often beside the random opacities.
        const int alpha = kind == 0 ? 0 : kind == 1 ? 255 : int(random.bounded(256));
        source.setPixel(x, y,
                        qRgba(int(random.bounded(256)), int(random.bounded(256)),
                              int(random.bounded(256)), alpha));
      }
    }
    source = source.convertToFormat(c.format);
    const Image shrunk = ShrinkImage(source, c.to.width(), c.to.height(), 1);
    EXPECT_EQ(shrunk, PlainBlockMeans(source, c.to.width(), c.to.height()))
        << c.format << " " << c.from.width() << "x" << c.from.height();
  }
}

TEST(ShrinkImageTest, ShrinkingWhileDecodingGivesWhatShrinkingAfterGives) {
  struct Case {
    QImage::Format format;
    const char* file;
    QSize size;
  };
  // Greyscale is a kind DecodePngRows turns down, so this case covers the way through the image
  // reader. The 400x40 target is wider than the picture but lower, which mixes enlarging with
  // shrinking.
  for (const Case& c :
       {Case{QImage::Format_ARGB32, "PNG", {50, 40}}, Case{QImage::Format_RGB32, "PNG", {33, 17}},
        Case{QImage::Format_Grayscale8, "PNG", {50, 40}},
        Case{QImage::Format_ARGB32, "PNG", {400, 40}}}) {
    const Image picture = Patterned(301, 240, c.format);
    const QByteArray bytes = Encoded(picture, c.file);
    // The image must keep its 301 columns, while the shrunk copy is expected to come from the
    // first 300 only, as the comparison with copy(0, 0, 300, 240) shows.
    const DecodedAndShrunk both = DecodeAndShrink(bytes, 1, c.size);
    const Image decoded = LoadImageData(bytes);
    EXPECT_EQ(both.image, decoded) << c.format;
    EXPECT_EQ(both.shrunk,
              ShrinkImage(decoded.copy(0, 0, 300, 240), c.size.width(), c.size.height()))
        << c.format;
    EXPECT_EQ(both.shrunk.size(), c.size);
  }
  // Data that is no picture gives two null images, even though a target size was asked for.
  const DecodedAndShrunk none = DecodeAndShrink(QByteArray("not a picture"), 1, {10, 10});
  EXPECT_TRUE(none.image.isNull());
  EXPECT_TRUE(none.shrunk.isNull());
}

}  // namespace
}  // namespace lumenfold
