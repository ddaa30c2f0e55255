#include "base/exif_orientation.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <optional>
#include <string>

#include "base/photo_file.h"
#include "support/photo_fixtures.h"

namespace lumenfold {
namespace {

using testing::ShortExifJpeg;

QByteArray Bytes(unsigned first, unsigned second) {
  QByteArray bytes;
  bytes.append(char(first & 0xFF)).append(char(second & 0xFF));
  return bytes;
}
QByteArray Be16(unsigned v) {
  return Bytes(v >> 8, v);
}
QByteArray Le16(unsigned v) {
  return Bytes(v, v >> 8);
}
QByteArray Le32(unsigned v) {
  return Le16(v & 0xFFFF) + Le16(v >> 16);
}

// A start of image, one APP1 segment of these bytes, then the image data.
QByteArray JpegWithApp1(const QByteArray& body) {
  return QByteArray("\xFF\xD8\xFF\xE1", 4) + Be16(unsigned(body.size() + 2)) + body +
         QByteArray("\xFF\xDA\x00\x02\xFF\xD9", 6);
}
QByteArray Exif(const QByteArray& tiff) {
  return JpegWithApp1(QByteArray("Exif\0\0", 6) + tiff);
}
// Little-endian TIFF data with one directory at `directory` of these entries.
QByteArray Entry(unsigned tag, unsigned type, unsigned count, unsigned value) {
  return Le16(tag) + Le16(type) + Le32(count) + Le16(value) + Le16(0);
}
QByteArray Tiff(const QByteArray& entries, unsigned count, unsigned directory = 8) {
  QByteArray tiff = QByteArray("II") + Le16(42) + Le32(directory);
  tiff.resize(directory, '\0');
  return tiff + Le16(count) + entries + Le32(0);
}

struct Case {
  const char* what;
  QByteArray bytes;
  std::optional<int> orientation;  // none: refused
  ErrorCode code = ErrorCode::Malformed;
};

TEST(ExifOrientationTest, ReadsTheOrientationOrRefusesWithAReason) {
  const QByteArray orientation6 = Entry(0x0112, 3, 1, 6);
  const QByteArray otherTag = Entry(0x0100, 3, 1, 640);
  const Case cases[] = {
      {"little-endian", Exif(Tiff(orientation6, 1)), 6},
      {"big-endian",
       Exif(QByteArray("MM\x00\x2A\x00\x00\x00\x08\x00\x01\x01\x12\x00\x03"
                       "\x00\x00\x00\x01\x00\x08\x00\x00\x00\x00\x00\x00",
                       26)),
       8},
      {"after another tag", Exif(Tiff(otherTag + orientation6, 2)), 6},
      {"directory further on", Exif(Tiff(orientation6, 1, 20)), 6},
      {"no orientation tag", Exif(Tiff(otherTag, 1)), 1},
      {"no Exif segment", JpegWithApp1("http://ns.adobe.com/xap/1.0/"), 1},
      {"ends before the image data", QByteArray("\xFF\xD8\xFF\xFE\x00\x04xx", 8), 1},
      {"padded markers", QByteArray("\xFF\xD8\xFF\xFF\xFF", 5) + Exif(Tiff(orientation6, 1)).mid(3),
       6},
      {"not a JPEG", QByteArray("GIF89a"), std::nullopt, ErrorCode::Unsupported},
      {"empty", QByteArray(), std::nullopt, ErrorCode::Unsupported},
      {"TIFF data of 10 bytes claiming 65535 entries",
       Exif(QByteArray("II") + Le16(42) + Le32(8) + Le16(0xFFFF)), std::nullopt},
      {"TIFF data of 3 bytes", Exif("II*"), std::nullopt},
      {"empty TIFF data", Exif(""), std::nullopt},
      {"entry cut short", Exif(Tiff(orientation6, 1).left(18)), std::nullopt},
      {"directory past the end", Exif(QByteArray("II") + Le16(42) + Le32(0xFFFFFFF0)),
       std::nullopt},
      {"directory at the last byte", Exif(QByteArray("II") + Le16(42) + Le32(8) + "x"),
       std::nullopt},
      {"unknown byte order", Exif(QByteArray("XX") + Tiff(orientation6, 1).mid(2)), std::nullopt},
      {"not TIFF", Exif(QByteArray("II") + Le16(43) + Tiff(orientation6, 1).mid(4)), std::nullopt},
      {"orientation as a LONG", Exif(Tiff(Entry(0x0112, 4, 1, 6), 1)), std::nullopt},
      {"two values", Exif(Tiff(Entry(0x0112, 3, 2, 6), 1)), std::nullopt},
      {"value 0", Exif(Tiff(Entry(0x0112, 3, 1, 0), 1)), std::nullopt},
      {"value 9", Exif(Tiff(Entry(0x0112, 3, 1, 9), 1)), std::nullopt},
      {"segment longer than the file",
       QByteArray("\xFF\xD8\xFF\xE1\xFF\xF0"
                  "Exif",
                  10),
       std::nullopt},
      {"segment length below 2",
       QByteArray("\xFF\xD8\xFF\xE1\x00\x01"
                  "Exif\0\0",
                  12),
       std::nullopt},
      {"cut inside a segment header", QByteArray("\xFF\xD8\xFF\xE1\x00", 5), std::nullopt},
      {"garbage between segments", QByteArray("\xFF\xD8\x00\xE1\x00\x04xx", 8), std::nullopt},
  };
  for (const Case& c : cases) {
    const Result<int> read = ReadJpegExifOrientation(ByteSource::OverBytes(c.bytes));
    if (c.orientation) {
      ASSERT_TRUE(read.Ok()) << c.what << ": " << read.Reason();
      EXPECT_EQ(*read, *c.orientation) << c.what;
      EXPECT_EQ(JpegExifOrientation(c.bytes), *c.orientation) << c.what;
    } else {
      ASSERT_FALSE(read.Ok()) << c.what << " read as " << *read;
      EXPECT_EQ(read.ErrorKind(), c.code) << c.what;
      EXPECT_FALSE(read.Reason().empty()) << c.what;
      EXPECT_EQ(JpegExifOrientation(c.bytes), 1) << c.what << ": damaged reads as upright";
    }
  }
}

TEST(ExifOrientationTest, TheShortExifPhotoLoadsAsStored) {
  const QByteArray jpeg = ShortExifJpeg();
  EXPECT_EQ(jpeg.size(), 1024);
  const Result<LoadedPhoto> loaded = DecodePhoto(jpeg);
  ASSERT_TRUE(loaded) << loaded.Reason();
  const LoadedPhoto& photo = *loaded;
  ASSERT_FALSE(photo.image.isNull());
  EXPECT_EQ(photo.decoder, PhotoDecoder::Jpeg);
  EXPECT_EQ(photo.image.size(), QSize(16, 16));
  EXPECT_EQ(testing::QuadrantAt(photo.image, 4, 4), testing::kTopLeft);
  EXPECT_EQ(testing::QuadrantAt(photo.image, 12, 12), testing::kBottomRight);
}

}  // namespace
}  // namespace lumenfold
