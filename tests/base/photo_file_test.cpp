#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <fstream>

#include "base/bmp_records.h"
#include "base/exif_orientation.h"
#include "base/image_shrink.h"
#include "base/jpeg_decoder.h"
#include "base/photo_file.h"
#include "base/png_rows.h"
#include "base/text_codec.h"
#include "support/hostile_files.h"
#include "support/hostile_photos.h"
#include "support/photo_fixtures.h"

namespace lumenfold {
namespace {

using namespace lumenfold::testing;

// The photo a load gave; an empty one when it was refused.
LoadedPhoto PhotoOf(const Result<LoadedPhoto>& loaded) {
  return loaded ? *loaded : LoadedPhoto{};
}

// A new fixture is built for each test, so the folder starts empty and is removed with its files
// when the test ends.
class PhotoFileTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const {
    return PathFromQString(dir.filePath(QString::fromStdString(name)));
  }
  // Opening for writing empties an older file of that name, so loops may reuse one name. The file
  // closes as the local variable goes, before the caller can read from the returned path.
  std::string Write(const std::string& name, const QByteArray& bytes) const {
    QFile file(QString::fromStdString(PathOf(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return PathOf(name);
  }
  QTemporaryDir dir;
};

// Where each stored corner lands once EXIF orientation 1 to 8 is applied:
// the stored corner seen at the loaded image's top left, top right, bottom
// left and bottom right.
struct Orientation {
  int value;
  std::array<Corner, 4> seen;
};
constexpr Orientation kOrientations[] = {
    {1, {kTopLeft, kTopRight, kBottomLeft, kBottomRight}},
    {2, {kTopRight, kTopLeft, kBottomRight, kBottomLeft}},  // mirrored
    {3, {kBottomRight, kBottomLeft, kTopRight, kTopLeft}},  // upside down
    {4, {kBottomLeft, kBottomRight, kTopLeft, kTopRight}},  // flipped
    {5, {kTopLeft, kBottomLeft, kTopRight, kBottomRight}},  // transposed
    {6, {kBottomLeft, kTopLeft, kBottomRight, kTopRight}},  // a phone portrait: turn clockwise
    {7, {kBottomRight, kTopRight, kBottomLeft, kTopLeft}},  // transversed
    {8, {kTopRight, kBottomRight, kTopLeft, kBottomLeft}},  // turn anticlockwise
};

// Pairs a way of making a file with the decoder that must end up reading it. The plain function
// pointer takes both lambdas without captures and functions such as EncodeTiff.
struct OrientedFormat {
  const char* name;
  PhotoDecoder decoder;
  QByteArray (*encode)(const Image& stored, int orientation);
};
const OrientedFormat kOrientedFormats[] = {
    {"JPEG, fast decoder", PhotoDecoder::Jpeg,
     [](const Image& stored, int orientation) {
       // Both byte orders of the Exif data.
       return WithExifOrientation(EncodeJpeg(stored), orientation, orientation % 2 == 0);
     }},
    {"JPEG, image reader", PhotoDecoder::ImageReader,
     [](const Image& stored, int orientation) {
       // Being CMYK is what sends this JPEG to the image reader. The byte order alternates the
       // other way round from the entry above, so between the two each orientation is read in both
       // orders.
       return WithExifOrientation(EncodeCmykJpeg(stored), orientation, orientation % 2 == 1);
     }},
    {"TIFF", PhotoDecoder::ImageReader, EncodeTiff},
    {"HEIC", PhotoDecoder::Heif,
     [](const Image& stored, int orientation) {
       return EncodeHeif(stored, orientation, HeifCodec::Hevc);
     }},
    {"AVIF", PhotoDecoder::Heif,
     [](const Image& stored, int orientation) {
       return EncodeHeif(stored, orientation, HeifCodec::Av1);
     }},
};

TEST_F(PhotoFileTest, EveryOrientationLoadsUprightThroughEveryDecoder) {
  constexpr int kWidth = 64;
  constexpr int kHeight = 32;
  const Image stored = QuadrantPhoto(kWidth, kHeight);
  for (const OrientedFormat& format : kOrientedFormats) {
    for (const Orientation& orientation : kOrientations) {
      SCOPED_TRACE(std::string(format.name) + ", orientation " + std::to_string(orientation.value));
      const QByteArray bytes = format.encode(stored, orientation.value);
      ASSERT_FALSE(bytes.isEmpty());
      const LoadedPhoto photo = PhotoOf(ReadPhotoFile(Write("photo", bytes)));
      ASSERT_FALSE(photo.image.isNull());
      EXPECT_EQ(photo.decoder, format.decoder);
      if (format.decoder == PhotoDecoder::Heif) {
        // The HEIF writer states the turned size as the stored one.
        EXPECT_EQ(photo.storedSize.width() * photo.storedSize.height(), kWidth * kHeight);
      } else {
        EXPECT_EQ(photo.storedSize, QSize(kWidth, kHeight));
      }
      EXPECT_EQ(photo.reduction, 1);
      const bool turned = orientation.value >= 5;
      ASSERT_EQ(photo.image.size(), turned ? QSize(kHeight, kWidth) : QSize(kWidth, kHeight));
      const int w = photo.image.width();
      const int h = photo.image.height();
      // The middle of each quadrant, away from the blurred edges.
      EXPECT_EQ(QuadrantAt(photo.image, w / 4, h / 4), orientation.seen[0]) << "top left";
      EXPECT_EQ(QuadrantAt(photo.image, w * 3 / 4, h / 4), orientation.seen[1]) << "top right";
      EXPECT_EQ(QuadrantAt(photo.image, w / 4, h * 3 / 4), orientation.seen[2]) << "bottom left";
      EXPECT_EQ(QuadrantAt(photo.image, w * 3 / 4, h * 3 / 4), orientation.seen[3])
          << "bottom right";
    }
  }
}

TEST_F(PhotoFileTest, PicturesThatAreNotPhotosKeepTheirStoredOrientation) {
  const Image stored = QuadrantPhoto(64, 32);
  const Image picture =
      LoadImageFile(Write("art.jpg", WithExifOrientation(EncodeJpeg(stored), 6, false)));
  // With orientation 6 applied, the size would be 32x64 and the stored bottom left would be seen
  // at the top left.
  ASSERT_EQ(picture.size(), QSize(64, 32));
  EXPECT_EQ(QuadrantAt(picture, 16, 8), kTopLeft);
}

TEST_F(PhotoFileTest, DamagedExifDataReadsAsUpright) {
  const QByteArray jpeg = EncodeJpeg(QuadrantPhoto(16, 16));
  // Intact segments come first, in both byte orders, to show that the tag is found at all. Without
  // that, the answer 1 for the damaged data would prove nothing.
  EXPECT_EQ(JpegExifOrientation(WithExifOrientation(jpeg, 6, false)), 6);
  EXPECT_EQ(JpegExifOrientation(WithExifOrientation(jpeg, 8, true)), 8);
  EXPECT_EQ(JpegExifOrientation(jpeg), 1) << "no Exif segment";
  const QByteArray tagged = WithExifOrientation(jpeg, 6, false);
  // The Exif segment starts at 2; its TIFF data at 10.
  struct Damage {
    const char* what;
    QByteArray bytes;
  };
  // Overwrites bytes in place in a new copy of the tagged file, so the length stays the same and
  // the damages do not add up. Data holding zero bytes is passed with its length, because a bare
  // literal would end at the first zero.
  auto patched = [&](qsizetype at, QByteArray with) {
    QByteArray bytes = tagged;
    bytes.replace(at, with.size(), with);
    return bytes;
  };
  // The patches rest on this layout: segment length at 4, byte order at 12, directory offset at
  // 16, entry count at 20, then the first entry with its tag at 22, type at 24 and value count at
  // 26. The cut at 20 thus ends just before the entry count. The case with too many entries also
  // changes the first tag, so the search has to go on past it.
  const Damage damages[] = {
      {"value out of range", WithExifOrientation(jpeg, 9, false)},
      {"value zero", WithExifOrientation(jpeg, 0, true)},
      {"cut inside the segment", tagged.left(20)},
      {"segment longer than the file", patched(4, QByteArray("\xFF\xF0", 2))},
      {"segment length below 2", patched(4, QByteArray("\x00\x01", 2))},
      {"unknown byte order", patched(12, "XX")},
      {"directory past the end", patched(16, QByteArray("\xF0\x00\x00\x00", 4))},
      {"entries past the end", patched(20, QByteArray("\xFF\xFF\x00\x01", 4))},
      {"orientation as a LONG", patched(24, QByteArray("\x04\x00", 2))},
      {"two values", patched(26, QByteArray("\x02\x00", 2))},
      {"not a JPEG", QByteArray("not a jpeg at all")},
      {"empty", QByteArray()},
  };
  for (const Damage& damage : damages) {
    EXPECT_EQ(JpegExifOrientation(damage.bytes), 1) << damage.what;
  }
}

TEST(PhotoReductionTest, TheLongerSideStaysAtLeastTheDetailSide) {
  struct Case {
    QSize stored;
    int reduction;
  };
  // The borders fit a detail side of 6000 with reduced sides rounded up: 11998 halved is 5999, too
  // small, so it stays whole, while 11999 halved is 5999.5 and rounds up to 6000. In the same way
  // 23997 is the first side to be quartered and 47993 the first to be cut to an eighth. The longer
  // side decides, whichever way the photo lies.
  const Case cases[] = {
      {{6000, 4000}, 1},   {{11998, 8000}, 1},  {{11999, 100}, 2},  {{100, 12000}, 2},
      {{23996, 16000}, 2}, {{23997, 16000}, 4}, {{47992, 100}, 4},  {{47993, 100}, 8},
      {{65535, 65535}, 8}, {{0, 0}, 1},         {{12240, 8160}, 2}, {{17320, 11548}, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PhotoReduction(c.stored), c.reduction)
        << c.stored.width() << "x" << c.stored.height();
    // An unreduced photo may be smaller than the detail side from the start, so the lower bound
    // holds for reduced ones only. The second check shows that the next step down would have been
    // too far.
    if (c.reduction > 1) {
      const int longer = std::max(c.stored.width(), c.stored.height());
      EXPECT_GE(ReducedSide(longer, c.reduction), kPhotoDetailSide);
      EXPECT_LT(ReducedSide(longer, c.reduction * 2), kPhotoDetailSide);
    }
  }
}

// The peak resident memory since the last reset, less the resident memory
// at that reset, or nothing where the kernel does not offer the reset.
class PeakMemory {
 public:
  PeakMemory() {
    std::ofstream reset("/proc/self/clear_refs");
    // On Linux, writing 5 here sets the process's peak resident size back to its current size.
    reset << "5";
    // The stream buffers the write, so a refusal by the kernel shows in its state only after the
    // close. That is why the state is read afterwards.
    reset.close();
    available_ = bool(reset);
    start_ = Field("VmRSS:");
  }
  std::optional<std::int64_t> GrowthBytes() const {
    if (!available_) return std::nullopt;
    // VmHWM is the peak and VmRSS the resident size when the object was made, both in kilobytes.
    // The peak does not fall when memory is freed, so this may be asked after the measured work
    // has cleaned up.
    return (Field("VmHWM:") - start_) * 1024;
  }

 private:
  static std::int64_t Field(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string word;
    // Goes through the text word by word until the label matches; the next word is its number. A
    // label that is not found gives 0.
    while (status >> word) {
      if (word == name) {
        std::int64_t kilobytes = 0;
        status >> kilobytes;
        return kilobytes;
      }
    }
    return 0;
  }
  bool available_ = false;
  std::int64_t start_ = 0;
};

TEST_F(PhotoFileTest, LargeJpegsLoadReducedWithinTheirMemory) {
  struct Case {
    int width;
    int height;
    int reduction;
  };
  // 40 MP is above the image reader's own limit; 100 and 200 MP come from
  // current cameras.
  const Case cases[] = {{7728, 5152, 1}, {12240, 8160, 2}, {17320, 11548, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const std::string path = PathOf("large.jpg");
    ASSERT_TRUE(WritePatternJpeg(path, c.width, c.height));
    const PeakMemory memory;
    LoadedPhoto photo = PhotoOf(ReadPhotoFile(path));
    ASSERT_FALSE(photo.image.isNull());
    EXPECT_EQ(photo.decoder, PhotoDecoder::Jpeg);
    EXPECT_EQ(photo.storedSize, QSize(c.width, c.height));
    EXPECT_EQ(photo.reduction, c.reduction);
    EXPECT_EQ(photo.image.size(),
              QSize(ReducedSide(c.width, c.reduction), ReducedSide(c.height, c.reduction)));
    // The pattern's bands are where they were: red steps every 64 stored pixels.
    const int x = (64 * 5 + 32) / c.reduction;
    EXPECT_NEAR(qRed(photo.image.pixel(x, 10)), 5 * 37, 6);
    const std::int64_t decodedBytes = photo.image.sizeInBytes();
    const std::int64_t fileBytes = QFile(QString::fromStdString(path)).size();
    photo = {};
    // The file and the reduced image, with room for the decoder's own
    // buffers; a whole decode of 200 MP alone would take 800 MB.
    if (const std::optional<std::int64_t> growth = memory.GrowthBytes()) {
      EXPECT_LT(*growth, fileBytes + decodedBytes + (std::int64_t{160} << 20));
    }
  }
}

QByteArray EncodeWithQt(const Image& image, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  writer.write(image);
  return bytes;
}

QByteArray EncodePng(const Image& image) {
  return EncodeWithQt(image, "png", 90);  // the fastest compression
}

// A PNG written by libpng in a kind of its own: RGB, RGBA or grey, 8 or 16
// bits a channel, interlaced or not, from the image's pixels.
QByteArray EncodePngKind(const Image& image, int colorType, int depth, bool interlaced) {
  const int channels = colorType == PNG_COLOR_TYPE_RGBA  ? 4
                       : colorType == PNG_COLOR_TYPE_RGB ? 3
                                                         : 1;
  return PngWrittenByLibpng(
      {image.width(), image.height(), depth, colorType, interlaced, std::nullopt,
       [&](int y, std::vector<unsigned char>& row) {
         for (int x = 0; x < image.width(); ++x) {
           const QRgb p = image.pixel(x, y);
           const int all[4] = {qRed(p), qGreen(p), qBlue(p), qAlpha(p)};
           for (int c = 0; c < channels; ++c) {
             const int v = channels == 1 ? qGray(p) : all[c];
             // 16-bit samples with low bytes of their own, so that rounding shows.
             if (depth == 16) row.push_back(static_cast<unsigned char>(v));
             row.push_back(static_cast<unsigned char>(depth == 16 ? (v * 7 + x) & 0xFF : v));
           }
         }
       }});
}

// A PNG drawn smaller than it is decodes with its rows reduced as they
// come, never held whole: the pixels are those of the whole decode reduced
// after, for every kind of PNG (an interlaced one is put together first).
TEST_F(PhotoFileTest, APngReducedAsItsRowsComeIsTheWholeDecodeReduced) {
  Image stored(1003, 701, QImage::Format_ARGB32);
  for (int y = 0; y < stored.height(); ++y) {
    for (int x = 0; x < stored.width(); ++x) {
      stored.setPixel(x, y, qRgba((x * 7) % 256, (y * 5) % 256, (x * y) % 256, (x + y) % 256));
    }
  }
  struct Kind {
    const char* name;
    int colorType;
    int depth;
    bool interlaced;
  };
  const Kind kinds[] = {
      {"RGB", PNG_COLOR_TYPE_RGB, 8, false},
      {"RGBA", PNG_COLOR_TYPE_RGBA, 8, false},
      {"RGBA, interlaced", PNG_COLOR_TYPE_RGBA, 8, true},
      {"grey, 16 bits", PNG_COLOR_TYPE_GRAY, 16, false},
      {"RGB, 16 bits, interlaced", PNG_COLOR_TYPE_RGB, 16, true},
  };
  const QSize drawnSizes[] = {{333, 207}, {1003, 350}, {1, 1}};
  for (const Kind& kind : kinds) {
    const QByteArray bytes = EncodePngKind(stored, kind.colorType, kind.depth, kind.interlaced);
    ASSERT_FALSE(bytes.isEmpty()) << kind.name;
    const Result<Image> whole = DecodePng(bytes, kPhotoPixelLimit);
    ASSERT_TRUE(whole) << whole.Reason();
    for (const QSize drawn : drawnSizes) {
      SCOPED_TRACE(std::string(kind.name) + " drawn at " + std::to_string(drawn.width()) + "x" +
                   std::to_string(drawn.height()));
      const LoadedPhoto photo =
          PhotoOf(DecodePhotoForOutput(bytes, PhotoTurn::Upright, [&](QSize) { return drawn; }));
      EXPECT_EQ(photo.decoder, PhotoDecoder::Png);
      EXPECT_EQ(photo.placedSize, stored.size());
      EXPECT_EQ(photo.image, ShrinkImage(*whole, drawn.width(), drawn.height()));
    }
  }
  // Damaged past its start, it is refused as the whole decode refuses it.
  const QByteArray bytes = EncodePngKind(stored, PNG_COLOR_TYPE_RGB, 8, false);
  QByteArray damaged = bytes;
  for (qsizetype i = damaged.size() / 2; i < damaged.size() / 2 + 64; ++i) damaged[i] = '\x5A';
  const Result<LoadedPhoto> refused =
      DecodePhotoForOutput(damaged, PhotoTurn::Upright, [](QSize) { return QSize(100, 70); });
  const Result<Image> wholeRefused = DecodePng(damaged, kPhotoPixelLimit);
  ASSERT_FALSE(wholeRefused);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.ErrorKind(), wholeRefused.ErrorKind());
}

// An uncompressed 24-bit BMP of the image's pixels, rows padded to four
// bytes, stored bottom-up or (a negative height) top-down.
QByteArray PlainBmpOf(const Image& image, bool topDown) {
  const int stride = (image.width() * 3 + 3) / 4 * 4;
  QByteArray bytes(qsizetype(bmp::FileHeader::kSize + bmp::InfoHeader::kSize), '\0');
  auto* file = reinterpret_cast<unsigned char*>(bytes.data());
  unsigned char* info = file + bmp::FileHeader::kSize;
  bmp::FileHeader::signature.Put(file, bmp::FileHeader::kSignature);
  bmp::FileHeader::fileSize.Put(file, std::uint32_t(bytes.size() + stride * image.height()));
  bmp::FileHeader::pixelsOffset.Put(file, std::uint32_t(bytes.size()));
  bmp::InfoHeader::headerSize.Put(info, bmp::InfoHeader::kSize);
  bmp::InfoHeader::width.Put(info, std::uint32_t(image.width()));
  bmp::InfoHeader::height.Put(info, std::uint32_t(topDown ? -image.height() : image.height()));
  bmp::InfoHeader::planes.Put(info, 1);
  bmp::InfoHeader::bitsPerPixel.Put(info, 24);
  for (int row = 0; row < image.height(); ++row) {
    const int y = topDown ? row : image.height() - 1 - row;
    QByteArray line(stride, '\0');
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      line[x * 3] = char(qBlue(p));
      line[x * 3 + 1] = char(qGreen(p));
      line[x * 3 + 2] = char(qRed(p));
    }
    bytes += line;
  }
  return bytes;
}

// A plain BMP drawn smaller than it is has its rows reduced as they are
// read from the file, never decoded whole: the pixels are those of the
// image reader's whole decode reduced after, bottom-up or top-down, its
// rows padded or not. Other BMPs, and a plain one drawn at its size, stay
// with the image reader.
TEST_F(PhotoFileTest, APlainBmpReducedAsItsRowsAreReadIsTheWholeDecodeReduced) {
  for (const int width : {1003, 1000}) {
    Image stored(width, 701, QImage::Format_RGB32);
    for (int y = 0; y < stored.height(); ++y) {
      for (int x = 0; x < stored.width(); ++x) {
        stored.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x * y) % 256));
      }
    }
    for (const bool topDown : {false, true}) {
      const QByteArray bytes = PlainBmpOf(stored, topDown);
      const Image whole = LoadImageData(bytes);
      ASSERT_EQ(whole.size(), stored.size());
      for (const QSize drawn : {QSize(333, 207), QSize(width, 350), QSize(1, 1)}) {
        SCOPED_TRACE(std::to_string(width) + (topDown ? " top-down" : " bottom-up") + " drawn at " +
                     std::to_string(drawn.width()) + "x" + std::to_string(drawn.height()));
        const LoadedPhoto photo =
            PhotoOf(DecodePhotoForOutput(bytes, PhotoTurn::Upright, [&](QSize) { return drawn; }));
        EXPECT_EQ(photo.decoder, PhotoDecoder::Bitmap);
        EXPECT_EQ(photo.placedSize, stored.size());
        EXPECT_EQ(photo.image, ShrinkImage(whole, drawn.width(), drawn.height()));
      }
      const LoadedPhoto atItsSize = PhotoOf(DecodePhoto(bytes));
      EXPECT_EQ(atItsSize.decoder, PhotoDecoder::ImageReader);
      EXPECT_EQ(atItsSize.image, whole);
    }
  }
  // Rows cut short, and a palette: the image reader's.
  Image small(40, 30, QImage::Format_RGB32);
  small.fill(qRgb(90, 30, 200));
  for (const QByteArray& other :
       {PlainBmpOf(small, false).chopped(10),
        EncodeWithQt(small.convertToFormat(QImage::Format_Indexed8), "bmp", 0)}) {
    const Result<LoadedPhoto> photo =
        DecodePhotoForOutput(other, PhotoTurn::Upright, [](QSize) { return QSize(10, 7); });
    if (photo) {
      EXPECT_EQ(photo->decoder, PhotoDecoder::ImageReader);
    }
  }
}

TEST_F(PhotoFileTest, OtherFormatsLoadLargeAndReducedAfterTheirDecode) {
  // Above the image reader's own 128 MiB ceiling, which stays as it is for
  // every other decode in the process.
  const int ceiling = QImageReader::allocationLimit();
  Image large(7000, 5000, QImage::Format_RGB32);
  large.fill(qRgb(10, 120, 200));
  for (const auto& [name, bytes] :
       {std::pair{"PNG", EncodePng(large)}, std::pair{"TIFF", EncodeWithQt(large, "tiff", 0)}}) {
    const LoadedPhoto whole = PhotoOf(ReadPhotoFile(Write("large", bytes)));
    EXPECT_EQ(whole.decoder,
              std::string_view(name) == "PNG" ? PhotoDecoder::Png : PhotoDecoder::ImageReader)
        << name;
    EXPECT_EQ(whole.image.size(), QSize(7000, 5000)) << name;
    EXPECT_EQ(whole.reduction, 1) << name;
    EXPECT_EQ(QImageReader::allocationLimit(), ceiling);
  }
  large = Image();

  // A panorama strip: long enough to be reduced, cheap to make.
  struct Case {
    const char* name;
    QByteArray bytes;
    PhotoDecoder decoder;
    QSize loaded;
  };
  const Image strip = QuadrantPhoto(12400, 64);
  const Case cases[] = {
      {"PNG", EncodePng(strip), PhotoDecoder::Png, {6200, 32}},
      {"WebP", EncodeWithQt(strip, "webp", 90), PhotoDecoder::ImageReader, {6200, 32}},
      {"TIFF, turned", EncodeTiff(strip, 6), PhotoDecoder::ImageReader, {32, 6200}},
      {"CMYK JPEG, turned",
       WithExifOrientation(EncodeCmykJpeg(strip), 8, false),
       PhotoDecoder::ImageReader,
       {32, 6200}},
      {"HEIC", EncodeHeif(strip, 1, HeifCodec::Hevc), PhotoDecoder::Heif, {6200, 32}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LoadedPhoto photo = PhotoOf(ReadPhotoFile(Write("strip", c.bytes)));
    EXPECT_EQ(photo.decoder, c.decoder);
    EXPECT_EQ(photo.reduction, 2);
    EXPECT_EQ(photo.storedSize, QSize(12400, 64));
    ASSERT_EQ(photo.image.size(), c.loaded);
    const bool turned = c.loaded.width() < c.loaded.height();
    const int w = photo.image.width();
    const int h = photo.image.height();
    // Stored top left is seen top left unturned; turned clockwise
    // (orientation 6) the stored bottom left is, anticlockwise (8) the
    // stored top right.
    const Corner expected =
        !turned ? kTopLeft
                : (std::string_view(c.name).starts_with("TIFF") ? kBottomLeft : kTopRight);
    EXPECT_EQ(QuadrantAt(photo.image, w / 4, h / 4), expected);
  }
}

// A PNG header claiming the size, with a valid checksum and no pixels.
QByteArray PngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
  // The chunk is built from its type onwards because the checksum covers the type and the data but
  // not the length, which is added in front afterwards.
  QByteArray chunk("IHDR");
  for (const std::uint32_t value : {width, height}) {
    // PNG numbers are stored with the highest byte first: 60000 becomes 00 00 EA 60.
    for (int shift = 24; shift >= 0; shift -= 8) chunk.append(char(value >> shift & 0xFF));
  }
  chunk.append(QByteArray("\x08\x02\x00\x00\x00", 5));
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(chunk.size()));
  // Eight bytes of signature and four of chunk length: 13, for two sides of 4 bytes and the 5
  // bytes after them. The explicit 12 is needed because the literal holds zero bytes.
  QByteArray png("\x89PNG\r\n\x1A\n\x00\x00\x00\x0D", 12);
  png += chunk;
  for (int shift = 24; shift >= 0; shift -= 8) png.append(char(crc >> shift & 0xFF));
  return png;
}

TEST_F(PhotoFileTest, PhotosBeyondThePixelLimitAreNotDecoded) {
  QByteArray jpeg = EncodeJpeg(QuadrantPhoto(16, 16));
  // The baseline frame header (FF C0, length, precision, height, width).
  const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
  ASSERT_GT(frame, 0);
  jpeg.replace(frame + 5, 4, QByteArray("\xFF\x00\xFF\x00", 4));  // 65280 x 65280
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"JPEG of 4.3 GP", jpeg},
      {"PNG of 3.6 GP", PngHeaderClaiming(60000, 60000)},
      {"PNG just past the limit", PngHeaderClaiming(1 << 14, (1 << 14) + 1)},
  };
  const PhotoDrawnSize small = [](QSize) { return QSize(100, 100); };
  for (const Case& c : cases) {
    const std::string path = Write("huge", c.bytes);
    for (const Result<LoadedPhoto>& photo :
         {ReadPhotoFile(path), ReadPhotoFileForOutput(path, PhotoTurn::Upright, small)}) {
      ASSERT_FALSE(photo) << c.name;
      EXPECT_EQ(photo.ErrorKind(), ErrorCode::TooLarge) << c.name;
      EXPECT_NE(photo.Reason().find("more than Lumenfold can hold"), std::string::npos)
          << c.name << ": " << photo.Reason();
    }
  }
}

// Shapes, scan counts and buffers no photo needs end in a refusal that
// says why, before the decoder spends the time or memory on them; the odd
// but real ones load.
// The same for a decode that serves one small output, which takes the
// smallest scales.
TEST_F(PhotoFileTest, HostilePhotosLoadOrAreRefusedWithTheirReason) {
  const PhotoDrawnSize thumbnail = [](QSize) { return QSize(64, 64); };
  for (const HostilePhoto& hostile : HostilePhotos(HostileScale::Test)) {
    for (const bool forOutput : {false, true}) {
      SCOPED_TRACE(hostile.name + (forOutput ? " for an output" : ""));
      ASSERT_FALSE(hostile.bytes.isEmpty());
      const std::string path = Write(hostile.fileName, hostile.bytes);
      const Result<LoadedPhoto> photo =
          forOutput ? ReadPhotoFileForOutput(path, PhotoTurn::Upright, thumbnail)
                    : ReadPhotoFile(path);
      if (hostile.loads) {
        ASSERT_TRUE(photo) << photo.Reason();
        EXPECT_FALSE(photo->image.isNull());
        EXPECT_LE(std::max(photo->image.width(), photo->image.height()), 2 * kPhotoDetailSide);
      } else {
        ASSERT_FALSE(photo);
        EXPECT_NE(photo.Reason().find(hostile.because), std::string::npos) << photo.Reason();
      }
    }
  }
}

// The rows a caller draws as they come are the pixels of the whole decode,
// at every scale, for every kind of JPEG the fast decoder takes (damaged
// and hostile ones too), also when the bytes read are given back as it
// goes: started comes first, the rows arrive from the top
// in order and end at the image's height, and a refusal is the same.
TEST_F(PhotoFileTest, RowsAsTheyComeAreTheWholeDecodesPixels) {
  struct Case {
    std::string name;
    QByteArray bytes;
    std::vector<int> scales;  // in eighths
  };
  std::vector<Case> cases;
  const Image quadrants = QuadrantPhoto(203, 117);
  const std::vector<int> everyScale = {1, 2, 3, 4, 5, 6, 7, 8};
  cases.push_back({"baseline", EncodeJpeg(quadrants, 90), everyScale});
  cases.push_back({"camera", EncodeJpeg(CameraLikePhoto(1200, 800), 92), everyScale});
  cases.push_back(
      {"grey", EncodeJpeg(quadrants.convertToFormat(QImage::Format_Grayscale8), 90), everyScale});
  cases.push_back({"progressive", RepeatedScanJpeg(96, 80, 2), everyScale});
  cases.push_back({"cut short", EncodeJpeg(quadrants, 90).left(1500), everyScale});
  // The hostile ones are large or slow by design: the largest scale is enough.
  for (const HostilePhoto& hostile : HostilePhotos(HostileScale::Test)) {
    cases.push_back({hostile.name, hostile.bytes, {8}});
  }
  for (const Case& c : cases) {
    for (const int eighths : c.scales) {
      SCOPED_TRACE(c.name + " at " + std::to_string(eighths) + "/8");
      JpegDecoder whole(c.bytes);
      if (!whole.Takes()) continue;
      // Bytes of its own, which the decode may give back as it reads them.
      const QByteArray spent(c.bytes.constData(), c.bytes.size());
      JpegDecoder rows(spent);
      const Result<Image> expected = whole.DecodeEighths(eighths);
      Image handedOn;
      std::vector<int> arrivals;
      const Result<Image> decoded = rows.DecodeRowsEighths(
          eighths,
          [&](const Image& image) {
            EXPECT_TRUE(arrivals.empty());
            handedOn = image;
          },
          [&](int arrived) { arrivals.push_back(arrived); }, JpegDecoder::BytesRead::GivenBack);
      ASSERT_EQ(bool(decoded), bool(expected)) << (expected ? decoded.Reason() : expected.Reason());
      if (!expected) {
        EXPECT_EQ(decoded.ErrorKind(), expected.ErrorKind());
        EXPECT_TRUE(handedOn.isNull());
        EXPECT_TRUE(arrivals.empty());
        continue;
      }
      EXPECT_EQ(*decoded, *expected);
      EXPECT_EQ(decoded->size(), QSize(ScaledSide(whole.StoredSize().width(), eighths),
                                       ScaledSide(whole.StoredSize().height(), eighths)));
      EXPECT_EQ(handedOn.constBits(), decoded->constBits()) << "the rows went into another image";
      ASSERT_FALSE(arrivals.empty());
      EXPECT_TRUE(std::is_sorted(arrivals.begin(), arrivals.end()));
      EXPECT_EQ(arrivals.back(), decoded->height());
    }
  }
}

// A decode for a caller that reads a part of the photo makes that part as
// the whole decode does, whatever the scale, the kind of JPEG and where the
// part lies; everything outside reads as zeros once the rows are told, and
// the arrivals still reach the image's height.
TEST_F(PhotoFileTest, APartReadIsTheWholeDecodesPixelsThereAndZerosOutside) {
  struct Kind {
    const char* name;
    QByteArray bytes;
  };
  const Kind kinds[] = {
      {"camera", EncodeJpeg(CameraLikePhoto(1200, 800), 92)},
      {"grey",
       EncodeJpeg(CameraLikePhoto(600, 400).convertToFormat(QImage::Format_Grayscale8), 90)},
      {"progressive", RepeatedScanJpeg(300, 200, 3)},
  };
  // The areas read, as fractions of the image in hundredths: left, top, right, bottom.
  struct Area {
    int left, top, right, bottom;
  };
  const Area areas[] = {
      {0, 0, 100, 100},  // all of it
      {0, 30, 100, 60},  // a strip across the middle
      {37, 0, 61, 100},  // a strip down the middle
      {55, 70, 90, 97},  // a corner's neighbour
      {0, 0, 10, 5},     // the top left corner
      {40, 40, 40, 40},  // nothing
  };
  for (const Kind& kind : kinds) {
    for (const int eighths : {8, 5, 4, 1}) {
      JpegDecoder whole(kind.bytes);
      ASSERT_TRUE(whole.Takes()) << kind.name;
      const Result<Image> expected = whole.DecodeEighths(eighths);
      ASSERT_TRUE(expected) << expected.Reason();
      for (const Area& p : areas) {
        const int w = expected->width();
        const int h = expected->height();
        const QRect part = QRect(QPoint(w * p.left / 100, h * p.top / 100),
                                 QPoint(w * p.right / 100 - 1, h * p.bottom / 100 - 1));
        SCOPED_TRACE(std::string(kind.name) + " at " + std::to_string(eighths) + "/8, part " +
                     std::to_string(part.x()) + "," + std::to_string(part.y()) + " " +
                     std::to_string(part.width()) + "x" + std::to_string(part.height()));
        JpegDecoder rows(kind.bytes);
        std::vector<int> arrivals;
        const Result<Image> decoded = rows.DecodeRowsEighths(
            eighths, [](const Image&) {}, [&](int arrived) { arrivals.push_back(arrived); },
            JpegDecoder::BytesRead::Kept,
            [&](const Image& image) {
              EXPECT_EQ(image.size(), expected->size());
              return part;
            });
        ASSERT_TRUE(decoded) << decoded.Reason();
        ASSERT_EQ(decoded->size(), expected->size());
        ASSERT_FALSE(arrivals.empty());
        EXPECT_TRUE(std::is_sorted(arrivals.begin(), arrivals.end()));
        EXPECT_EQ(arrivals.back(), h);
        if (!part.isEmpty()) {
          EXPECT_EQ(decoded->copy(part), expected->copy(part))
              << "the part differs from the whole decode";
        }
        // Far outside the part (past any margin) nothing was made.
        const QRect far = part.isEmpty() ? QRect() : part.adjusted(-64, -64, 64, 64);
        int madeOutside = 0;
        for (int y = 0; y < h; y += 7) {
          for (int x = 0; x < w; x += 7) {
            if (!far.contains(x, y) && (decoded->pixel(x, y) & 0xFFFFFF) != 0) ++madeOutside;
          }
        }
        EXPECT_EQ(madeOutside, 0);
      }
    }
  }
}

// A decode for one output takes the smallest JPEG scale whose pixels still
// cover the sides it draws, in the photo's upright frame, and is placed by
// the size the canvas decode gives; formats without scales are reduced
// straight to the drawn sides. Every decoder keeps the orientation.
TEST_F(PhotoFileTest, AnOutputsDecodeCoversWhatItDrawsAndNoMore) {
  constexpr QSize kStored(1600, 1000);
  enum class Scales { None, Eighths, Halvings };  // the image reader's are 1/8, 1/4, 1/2
  struct Format {
    const char* name;
    Scales scales;
    QByteArray (*encode)(const Image& stored, int orientation);
  };
  const Format formats[] = {
      {"JPEG, fast decoder", Scales::Eighths,
       [](const Image& stored, int orientation) {
         return WithExifOrientation(EncodeJpeg(stored), orientation, false);
       }},
      {"JPEG, image reader", Scales::Halvings,
       [](const Image& stored, int orientation) {
         return WithExifOrientation(EncodeCmykJpeg(stored), orientation, true);
       }},
      {"TIFF", Scales::None, EncodeTiff},
      {"PNG", Scales::None, [](const Image& stored, int) { return EncodePng(stored); }},
  };
  // The drawn sides as a part of the placed ones, and the JPEG scales (in
  // eighths) that cover them.
  struct Drawn {
    int numerator;
    int denominator;
    int extra;  // pixels more across
    int eighths;
    int halvingEighths;
  };
  const Drawn drawnCases[] = {
      {1, 4, 0, 2, 2},  // exactly a quarter
      {1, 4, 1, 3, 4},  // a pixel more than a quarter takes the next scale
      {1, 8, 0, 1, 1}, {3, 5, 0, 5, 8},
      {3, 4, 0, 6, 8}, {7, 8, 1, 8, 8},  // a pixel more than seven eighths: the canvas decode
      {2, 1, 0, 8, 8},                   // larger than placed: the canvas decode
      {0, 1, 0, 1, 1},                   // nothing drawn
  };
  const Image stored = QuadrantPhoto(kStored.width(), kStored.height());
  for (const Format& format : formats) {
    for (const int orientation : {1, 6}) {
      if (std::string_view(format.name) == "PNG" && orientation != 1) continue;
      const std::string path = Write("photo", format.encode(stored, orientation));
      const LoadedPhoto canvas = PhotoOf(ReadPhotoFile(path));
      ASSERT_FALSE(canvas.image.isNull()) << format.name;
      const QSize placed = canvas.image.size();
      EXPECT_EQ(placed, orientation == 6 ? kStored.transposed() : kStored) << format.name;
      EXPECT_EQ(canvas.placedSize, placed) << format.name;
      for (const Drawn& d : drawnCases) {
        SCOPED_TRACE(std::string(format.name) + ", orientation " + std::to_string(orientation) +
                     ", drawn " + std::to_string(d.numerator) + "/" +
                     std::to_string(d.denominator) + " +" + std::to_string(d.extra));
        const QSize drawn(placed.width() * d.numerator / d.denominator + d.extra,
                          placed.height() * d.numerator / d.denominator);
        QSize asked;
        const LoadedPhoto photo =
            PhotoOf(ReadPhotoFileForOutput(path, PhotoTurn::Upright, [&](QSize placedBy) {
              asked = placedBy;
              return drawn;
            }));
        ASSERT_FALSE(photo.image.isNull());
        EXPECT_EQ(asked, placed);
        EXPECT_EQ(photo.placedSize, placed);
        QSize expected;
        if (format.scales != Scales::None) {
          const int eighths = format.scales == Scales::Eighths ? d.eighths : d.halvingEighths;
          EXPECT_EQ(photo.scaleEighths, eighths);
          EXPECT_GE(ScaledSide(8, eighths), 8 / photo.reduction) << "reduction " << photo.reduction;
          expected =
              QSize(ScaledSide(placed.width(), eighths), ScaledSide(placed.height(), eighths));
        } else {
          EXPECT_EQ(photo.scaleEighths, 8);
          expected = QSize(std::clamp(drawn.width(), 1, placed.width()),
                           std::clamp(drawn.height(), 1, placed.height()));
        }
        ASSERT_EQ(photo.image.size(), expected);
        if (expected.width() < 8) continue;  // too few pixels to tell the corners
        const int w = photo.image.width();
        const int h = photo.image.height();
        const Orientation& seen = kOrientations[orientation - 1];
        EXPECT_EQ(QuadrantAt(photo.image, w / 4, h / 4), seen.seen[0]) << "top left";
        EXPECT_EQ(QuadrantAt(photo.image, w * 3 / 4, h * 3 / 4), seen.seen[3]) << "bottom right";
      }
    }
  }
}

// Qt's reader shifts the channels of this kind by a byte and leaves the
// bottom rows zero; every PNG decodes through libpng instead, photos and
// the program's other pictures alike.
TEST_F(PhotoFileTest, SixteenBitPngWithATransparentColourKeepsItsPixels) {
  const QByteArray bytes = SixteenBitPngWithTransparentColour();
  ASSERT_FALSE(bytes.isEmpty());
  const Result<LoadedPhoto> photo = ReadPhotoFile(Write("deep.png", bytes));
  ASSERT_TRUE(photo) << photo.Reason();
  EXPECT_EQ(photo->decoder, PhotoDecoder::Png);
  for (const Image& image : {photo->image, LoadImageData(bytes)}) {
    ASSERT_EQ(image.size(), QSize(kSixteenBitWidth, kSixteenBitHeight));
    for (int y = 0; y < kSixteenBitHeight; ++y) {
      for (int x = 0; x < kSixteenBitWidth; ++x) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const QRgb pixel = image.pixel(x, y);
        if (x < kSixteenBitWidth / 2) {
          EXPECT_EQ(qAlpha(pixel), 0) << "the transparent colour";
          continue;
        }
        EXPECT_EQ(qAlpha(pixel), 255);
        const int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
        for (int c = 0; c < 3; ++c) {
          EXPECT_EQ(channels[c], int((SixteenBitSample(x, y, c) * 255 + 32767) / 65535));
        }
      }
    }
  }
}

TEST_F(PhotoFileTest, HostileFilesAreNotLoadedAndNeverBlock) {
  for (const HostileFile kind : kHostileFiles) {
    const std::string path = PathOf("hostile");
    ASSERT_TRUE(MakeHostileFile(kind, path)) << NameOf(kind);
    // Set up before the loads so that it is watching while they run; a true result from Finish
    // afterwards means that a load was stuck on the path.
    FifoWatchdog watchdog(path);
    EXPECT_TRUE(LoadPhotoFile(path).isNull()) << NameOf(kind);
    EXPECT_TRUE(LoadImageFile(path).isNull()) << NameOf(kind);
    EXPECT_FALSE(watchdog.Finish()) << NameOf(kind) << " blocked the load";
    // All kinds are made at the same path, where a folder left behind would be in the way of the
    // next one.
    if (kind == HostileFile::Folder) QDir().rmdir(QString::fromStdString(path));
  }
  // Bounds of their own: a picture far smaller than a photo may be.
  const std::string sparse = PathOf("sparse");
  {
    QFile file(QString::fromStdString(sparse));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Setting the size makes a file one byte over the limit without writing its content.
    ASSERT_TRUE(file.resize(qint64(kPictureFileLimit) + 1));
  }
  EXPECT_TRUE(LoadImageFile(sparse).isNull());
  // With the picture limit the lower one, the file above is no larger than a photo may be, so it
  // is the picture's own bound that turns it away.
  EXPECT_LT(kPictureFileLimit, kPhotoFileLimit);
}

}  // namespace
}  // namespace lumenfold
