#include <gtest/gtest.h>
#include <zlib.h>

#include <QBuffer>
#include <QDir>
#include <QImageWriter>

#include "base/text_codec.h"
#include "formats/pack_archive.h"
#include "formats/pack_image.h"
#include "support/hostile_packs.h"
#include "support/pack_fixtures.h"

namespace lumenfold {
namespace {

using testing::BuildPackOrDie;
using testing::DirectoryHeaderAt;
using testing::Get32At;
using testing::Put32At;
using testing::TempFiles;

// quality 100 leaves a PNG's pixels uncompressed, so that a pack deflates it.
QByteArray Encoded(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  EXPECT_TRUE(writer.write(image)) << format;
  return bytes;
}

// Neighbouring columns differ, so a shifted or wrongly cropped copy would not compare equal. qRgb
// keeps the low eight bits of each channel, so wide pictures wrap: x = 299 gives red 598 & 255 =
// 86.
QImage Gradient(int width, int height, QImage::Format format) {
  QImage image(width, height, format);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 2, y * 3, (x + y) & 0xff));
  }
  return image;
}

class PackImageTest : public ::testing::Test {
 protected:
  void Open(const std::vector<PackInput>& members) {
    path_ = files_.Write("art.pak", BuildPackOrDie(members));
    ASSERT_EQ(OpenPackArchiveFile(reader_, path_), PackOpenResult::Opened);
  }
  // Hidden entries are included so that a leftover dot file would show up as well.
  QStringList FolderListing() const {
    return QDir(PathToQString(files_.Folder())).entryList(QDir::AllEntries | QDir::Hidden);
  }

  // Declared before reader_, so the reader is destroyed first.
  TempFiles files_;
  PackReader reader_;
  std::string path_;
};

TEST_F(PackImageTest, PngMemberComesOutOneColumnNarrower) {
  const QImage picture = Gradient(100, 80, QImage::Format_RGB32);
  Open({{"frame.png", Encoded(picture, "png")}});
  // Taken after Open, so art.pak is already part of the listing.
  const QStringList before = FolderListing();
  // The member was packed as frame.png; the lookup must ignore case.
  const auto image = ExtractPackImage(reader_, "FRAME.PNG");
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width(), 99);
  EXPECT_EQ(image->height(), 80);
  const QImage loaded = LoadImageData(Encoded(picture, "png"));
  EXPECT_EQ(image->format(), loaded.format());
  EXPECT_EQ(*image, loaded.copy(0, 0, 99, 80));
  EXPECT_EQ(FolderListing(), before);  // no temporary file, not even for a moment's trace
  for (const PackSlot& slot : reader_.slots) EXPECT_FALSE(slot.inUse);
}

TEST_F(PackImageTest, KeepsTheLoadedPixelFormat) {
  QImage alpha = Gradient(10, 6, QImage::Format_ARGB32);
  alpha.setPixel(0, 0, qRgba(1, 2, 3, 4));
  Open({{"a.png", Encoded(alpha, "png")},
        {"b.bmp", Encoded(Gradient(10, 6, QImage::Format_RGB888), "bmp")}});
  for (const char* name : {"a.png", "b.bmp"}) {
    const auto image = ExtractPackImage(reader_, name);
    ASSERT_TRUE(image.has_value()) << name;
    // Reads the member by hand to get a reference. OpenPackMember gives the size and fills in the
    // slot, which the read and the close then need.
    int slot = 0;
    const std::uint32_t size = OpenPackMember(reader_, name, slot);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    ReadPackMember(reader_, bytes.data(), size, slot);
    ClosePackMember(reader_, slot);
    EXPECT_EQ(image->format(), LoadImageData(bytes).format()) << name;
    EXPECT_EQ(image->size(), QSize(9, 6)) << name;
  }
}

TEST_F(PackImageTest, NoneForMissingUndecodableEmptyOrTooNarrowMembers) {
  std::vector<PackInput> members = {
      {"text.txt", QByteArray("not a picture")},
      {"empty.png", QByteArray()},
      {"narrow.png", Encoded(Gradient(1, 40, QImage::Format_RGB32), "png")}};
  Open(members);
  for (const char* name : {"missing.png", "text.txt", "empty.png", "narrow.png"}) {
    EXPECT_FALSE(ExtractPackImage(reader_, name).has_value()) << name;
  }
  for (const PackSlot& slot : reader_.slots) EXPECT_FALSE(slot.inUse);
}

// Damaged data is delivered as read: the decoder gets the bytes that came
// out, and whatever it makes of them is the picture.
TEST(PackImageDamageTest, MembersEndingEarlyAreDecodedFromWhatWasRead) {
  const QImage picture = Gradient(300, 300, QImage::Format_RGB32);
  const QByteArray png = Encoded(picture, "png", 100);
  const QByteArray bmp = Encoded(picture, "bmp");
  QByteArray pack = BuildPackOrDie({{"cut.bmp", bmp}, {"cut.png", png}});
  // Both deflated entries claim a quarter of their compressed bytes only.
  for (int i = 0; i < 2; ++i) {
    const std::uint32_t at = DirectoryHeaderAt(pack, i);
    ASSERT_EQ(testing::Get16At(pack, at + 10), 8);
    Put32At(pack, at + 20, Get32At(pack, at + 20) / 4);
  }
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveBytes(reader, pack), PackOpenResult::Opened);
  // The stored entry: a complete stream, then nothing, where twice its
  // size was stated.
  ASSERT_EQ(OpenPackArchiveBytes(
                reader, testing::OverstatedMember("overstated.png", png,
                                                  static_cast<std::uint32_t>(png.size() * 2))),
            PackOpenResult::Opened);

  const auto overstated = ExtractPackImage(reader, "overstated.png");
  ASSERT_TRUE(overstated.has_value());
  EXPECT_EQ(*overstated, LoadImageData(png).copy(0, 0, 299, 300));

  // The bitmap's rows run bottom-up: those read are there, the rest black.
  const auto cutBmp = ExtractPackImage(reader, "cut.bmp");
  ASSERT_TRUE(cutBmp.has_value());
  ASSERT_EQ(cutBmp->size(), QSize(299, 300));
  // Row 299 comes first in the file. Its pixel here is (20, 129, 53), so it can't be mistaken for
  // unread black; the top row's would have been (20, 0, 10).
  EXPECT_EQ(cutBmp->pixel(10, 299), picture.pixel(10, 299));
  EXPECT_EQ(cutBmp->pixel(10, 0), qRgb(0, 0, 0));

  // Half a PNG stream is no picture to the decoder.
  EXPECT_FALSE(ExtractPackImage(reader, "cut.png").has_value());
  for (const PackSlot& slot : reader.slots) EXPECT_FALSE(slot.inUse);
}

// A chunk of the given type and body with its checksum.
QByteArray PngChunk(const char* type, const QByteArray& body, std::uint32_t length) {
  QByteArray typed = QByteArray(type, 4) + body;
  QByteArray chunk;
  for (int shift = 24; shift >= 0; shift -= 8) chunk += char((length >> shift) & 0xFF);
  chunk += typed;
  const auto crc = std::uint32_t(
      crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size())));
  for (int shift = 24; shift >= 0; shift -= 8) chunk += char((crc >> shift) & 0xFF);
  return chunk;
}

// Frames libpng refuses are refused alike whichever way the frame library
// decodes them: for the frame shown, into a reused buffer, and for its
// thumbnail.
TEST_F(PackImageTest, PngsLibpngRefusesAreRefusedByEveryDecodingPath) {
  const QByteArray png = Encoded(Gradient(40, 30, QImage::Format_ARGB32), "png");
  const QByteArray end = png.right(12);
  const QByteArray beforeEnd = png.left(png.size() - 12);
  ASSERT_TRUE(end.mid(4, 4) == "IEND");
  Open({{"good.png", png},
        {"no_end.png", beforeEnd},
        {"digit_type.png", beforeEnd + PngChunk("tE1t", "a", 1) + end},
        {"after_data.png", beforeEnd + PngChunk("\xff\xff\xff\xb2", "abc", 3) + end},
        {"text_claiming_2_gb.png", beforeEnd + PngChunk("tEXt", "a", 0x74455874u)}});
  PackImageBuffers buffers;
  for (const char* name :
       {"no_end.png", "digit_type.png", "after_data.png", "text_claiming_2_gb.png"}) {
    EXPECT_FALSE(ExtractPackImage(reader_, name)) << name;
    EXPECT_FALSE(ExtractPackImage(reader_, name, buffers)) << name;
    EXPECT_FALSE(ExtractShrunkPackImage(reader_, name, QSize(8, 6))) << name;
  }
  EXPECT_TRUE(ExtractPackImage(reader_, "good.png"));
  EXPECT_TRUE(ExtractPackImage(reader_, "good.png", buffers));
  EXPECT_TRUE(ExtractShrunkPackImage(reader_, "good.png", QSize(8, 6)));
}

// Open is not called, so reader_ is still as constructed.
TEST_F(PackImageTest, NoneWhenNoArchiveIsOpen) {
  EXPECT_FALSE(ExtractPackImage(reader_, "frame.png").has_value());
}

}  // namespace
}  // namespace lumenfold
