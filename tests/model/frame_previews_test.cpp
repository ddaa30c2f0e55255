#include <gtest/gtest.h>

#include <QPainter>

#include "model/frame_previews.h"

namespace lumenfold {
namespace {

// A 192x128 thumbnail, brown but for a clear window.
Image WindowedThumbnail(QRect window) {
  Image thumbnail(192, 128, QImage::Format_ARGB32);
  thumbnail.fill(QColor(120, 80, 40));
  QPainter painter(&thumbnail);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(window, Qt::transparent);
  return thumbnail;
}

PreviewPhoto PhotoOf(QSize size, QColor colour, float angle) {
  Image photo(size, QImage::Format_RGB32);
  photo.fill(colour);
  PreviewPhoto preview;
  preview.photo = PreviewPhotoCopy(photo);
  preview.photoKey = photo.cacheKey();
  preview.angle = angle;
  preview.matteColor = 0x00ff00;  // green, in ColorRef order
  return preview;
}

// The photo covers the window whatever its shape and turn, the frame
// stays over it, and the preview is opaque.
TEST(FramePreviewTest, ThePhotoCoversTheWindowUnderTheFrame) {
  const QRect window(40, 30, 112, 68);
  const Image thumbnail = WindowedThumbnail(window);
  const struct {
    QSize photo;
    float angle;
  } cases[] = {{{3000, 2000}, 0}, {{800, 3000}, 0}, {{3000, 2000}, 90}, {{3000, 2000}, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.photo.width() << "x" << c.photo.height() << " at " << c.angle);
    const Image preview = ComposeFramePreview(thumbnail, PhotoOf(c.photo, Qt::red, c.angle));
    ASSERT_EQ(preview.size(), thumbnail.size());
    for (int y = 0; y < preview.height(); ++y) {
      for (int x = 0; x < preview.width(); ++x) {
        const QColor pixel = preview.pixelColor(x, y);
        ASSERT_EQ(pixel.alpha(), 255) << x << "," << y;
        if (window.contains(x, y)) {
          ASSERT_EQ(pixel, QColor(Qt::red)) << x << "," << y;
        } else {
          ASSERT_EQ(pixel, QColor(120, 80, 40)) << x << "," << y;
        }
      }
    }
  }
  EXPECT_TRUE(ComposeFramePreview(Image(), PhotoOf({30, 20}, Qt::red, 0)).isNull());
  EXPECT_TRUE(ComposeFramePreview(thumbnail, PreviewPhoto{}).isNull());
}

TEST(FramePreviewTest, ThePhotoCopyIsSmallButCoversATwiceSizeThumbnail) {
  Image large(6000, 4000, QImage::Format_RGB32);
  large.fill(Qt::red);
  const Image copy = PreviewPhotoCopy(large);
  EXPECT_LT(copy.width(), 1200);
  EXPECT_GE(copy.height(), 2 * 128);
  EXPECT_NEAR(double(copy.width()) / copy.height(), 1.5, 0.01);
  Image small(300, 200, QImage::Format_RGB32);
  EXPECT_EQ(PreviewPhotoCopy(small).size(), small.size());
}

// A preview serves only the thumbnail and photo it was made from; one of
// another photo drops those of the old.
TEST(FramePreviewTest, APreviewServesOnlyWhatItWasMadeFrom) {
  const Image thumbnail = WindowedThumbnail({40, 30, 112, 68});
  const Image other = WindowedThumbnail({10, 10, 20, 20});
  const PreviewPhoto red = PhotoOf({300, 200}, Qt::red, 0);
  FramePreviews previews;
  EXPECT_EQ(ReadyPreview(previews, 0, thumbnail, red), nullptr);
  KeepPreview(previews, 3, thumbnail.cacheKey(), red, ComposeFramePreview(thumbnail, red));
  ASSERT_NE(ReadyPreview(previews, 3, thumbnail, red), nullptr);
  EXPECT_EQ(ReadyPreview(previews, 2, thumbnail, red), nullptr);
  EXPECT_EQ(ReadyPreview(previews, 3, other, red), nullptr) << "another frame list";
  PreviewPhoto turned = red;
  turned.angle = 90;
  EXPECT_EQ(ReadyPreview(previews, 3, thumbnail, turned), nullptr);
  PreviewPhoto matte = red;
  matte.matteColor = 0;
  EXPECT_EQ(ReadyPreview(previews, 3, thumbnail, matte), nullptr);

  const PreviewPhoto blue = PhotoOf({300, 200}, Qt::blue, 0);
  KeepPreview(previews, 1, thumbnail.cacheKey(), blue, ComposeFramePreview(thumbnail, blue));
  EXPECT_EQ(ReadyPreview(previews, 3, thumbnail, red), nullptr);
  EXPECT_EQ(ReadyPreview(previews, 3, thumbnail, blue), nullptr);
  EXPECT_NE(ReadyPreview(previews, 1, thumbnail, blue), nullptr);
  EXPECT_TRUE(previews.shows.photo.isNull()) << "the key only";
}

}  // namespace
}  // namespace lumenfold
