/*
 * Holds EncodePackedJpeg to the very bytes that Qt's QImageWriter produces for the same image and
 * quality. Picture makes repeatable input and WriterJpeg the reference; further cases feed the
 * encoder rows while they are still being drawn. The result has three states that callers must
 * tell apart: no value for an image the encoder does not take, an empty array when the rows stop
 * short, and otherwise the finished file.
 */
#include "base/jpeg_encoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>
#include <QRandomGenerator>
#include <string>
#include <vector>

namespace lumenfold {
namespace {

// Smooth gradients with noise and, for the formats with alpha, pixels of
// every opacity: what a render holds, and what would show a stray alpha.
Image Picture(int width, int height, QImage::Format format) {
  // The pattern is laid down with straight alpha and converted at the end, so one formula serves
  // all formats and premultiplied pixels get colours that fit their alpha.
  Image image(width, height, QImage::Format_ARGB32);
  // The fixed seed gives the same noise on every run.
  QRandomGenerator random(11);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int noise = int(random.bounded(24));
      image.setPixel(x, y,
                     qRgba((x * 255 / width + noise) % 256, (y * 255 / height) % 256,
                           (x * y + noise) % 256, (x * 7 + y * 3) % 256));
    }
  }
  return image.convertToFormat(format);
}

QByteArray WriterJpeg(const Image& image, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  EXPECT_TRUE(writer.write(image));
  return bytes;
}

TEST(JpegEncoderTest, PackedImagesGiveTheImageWritersBytes) {
  struct Case {
    QImage::Format format;
    QSize size;
    int quality;
    int dotsPerMeter;
  };
  // 16x16 fills one 16-pixel block exactly, 33x17 and 129x65 run one pixel past a block edge, and
  // 1x1 is nearly all padding: the edges are where two encoders would most easily differ.
  const std::vector<Case> cases = {
      {QImage::Format_ARGB32_Premultiplied, {61, 37}, 100, 11811},   // 300 ppi
      {QImage::Format_ARGB32_Premultiplied, {600, 400}, 100, 3937},  // 100 ppi
      {QImage::Format_ARGB32, {33, 17}, 75, 3780},
      {QImage::Format_RGB32, {16, 16}, 0, 2835},
      {QImage::Format_RGB32, {1, 1}, 50, 3900},  // closer to 39 per centimetre
      {QImage::Format_ARGB32_Premultiplied, {129, 65}, 92, 10000},
  };
  for (const Case& c : cases) {
    Image image = Picture(c.size.width(), c.size.height(), c.format);
    image.setDotsPerMeterX(c.dotsPerMeter);
    image.setDotsPerMeterY(c.dotsPerMeter);
    const std::string what = std::to_string(c.format) + " " + std::to_string(c.size.width()) + "x" +
                             std::to_string(c.size.height()) + " q" + std::to_string(c.quality) +
                             " " + std::to_string(c.dotsPerMeter);
    const std::optional<QByteArray> ours = EncodePackedJpeg(image, c.quality);
    ASSERT_TRUE(ours) << what;
    EXPECT_EQ(*ours, WriterJpeg(image, c.quality)) << what;
  }
}

TEST(JpegEncoderTest, RowsTakenAsTheyAreDrawnGiveTheSameBytes) {
  const Image image = Picture(70, 90, QImage::Format_ARGB32_Premultiplied);
  const QByteArray whole = *EncodePackedJpeg(image, 90);
  // Rows come in uneven steps, across the encoder's 16-row blocks.
  std::vector<int> asked;
  // The callback is told how many rows are needed from the top and returns how many are ready,
  // which may be more but not fewer.
  const std::optional<QByteArray> followed = EncodePackedJpeg(image, 90, [&](int wanted) {
    asked.push_back(wanted);
    return std::min(image.height(), wanted + 6);
  });
  ASSERT_TRUE(followed);
  EXPECT_EQ(*followed, whole);
  // Each request is for one row past those ready: asked for 1, the callback reports 7, so 8 comes
  // next. At 85 it would report 91, is capped at the image's 90 rows, and the asking ends.
  EXPECT_EQ(asked, (std::vector<int>{1, 8, 15, 22, 29, 36, 43, 50, 57, 64, 71, 78, 85}));
}

TEST(JpegEncoderTest, RowsThatStopShortGiveNoBytes) {
  const Image image = Picture(40, 40, QImage::Format_RGB32);
  const std::optional<QByteArray> bytes =
      EncodePackedJpeg(image, 90, [](int wanted) { return std::min(wanted, 20) - 1; });
  ASSERT_TRUE(bytes);
  // The first request is for 1 row and is answered with 0, one too few, so encoding is given up.
  // The empty array keeps this apart from an image that should go to the writer.
  EXPECT_TRUE(bytes->isEmpty());
}

TEST(JpegEncoderTest, OtherImagesAreLeftToTheWriter) {
  Image withText = Picture(8, 8, QImage::Format_RGB32);
  withText.setText("Description", "kept by the writer");
  Image withColourSpace = Picture(8, 8, QImage::Format_RGB32);
  withColourSpace.setColorSpace(QColorSpace::SRgb);
  const std::vector<std::pair<const char*, Image>> cases = {
      {"null", Image()},
      {"RGB888", Picture(8, 8, QImage::Format_RGB888)},
      {"grey", Picture(8, 8, QImage::Format_Grayscale8)},
      {"indexed", Picture(8, 8, QImage::Format_Indexed8)},
      {"text keys", withText},
      {"a colour space", withColourSpace},
  };
  for (const auto& [what, image] : cases) EXPECT_FALSE(EncodePackedJpeg(image, 90)) << what;
}

}  // namespace
}  // namespace lumenfold
