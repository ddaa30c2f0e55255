#include "base/heif_coded_size.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/hostile_photos.h"
#include "support/photo_fixtures.h"

namespace lumenfold {
namespace {

std::vector<std::uint8_t> Hex(const char* hex) {
  const QByteArray bytes = QByteArray::fromHex(hex);
  return {bytes.begin(), bytes.end()};
}

// Sequence parameter sets laid out bit by bit: the general profile and
// level hold runs of zeros, so each carries emulation-prevention bytes
// (00 00 03) that must come out before the numbers are read.
TEST(HevcCodedPictureSizeTest, ReadsThePictureSizeOrSaysWhyNot) {
  const struct {
    const char* what;
    const char* nalUnit;
    std::uint32_t width;  // 0: refused
    std::uint32_t height;
    const char* because;
  } kCases[] = {
      {"one sub-layer, 4:2:0", "42010141600000030090000003000003005aa0208318000040", 64, 48, ""},
      {"4:4:4, with its colour-plane flag", "42010141600000030090000003000003005a9006501930000080",
       100, 200, ""},
      {"a lower sub-layer with its profile and level",
       "42010341600000030090000003000003005ac00000030000030000030000030000030000ffa001f42002ee6000"
       "01",
       4000, 3000, ""},
      {"two lower sub-layers, a level and a profile",
       "42010541600000030090000003000003005a6000ff000003000003000003000003000003"
       "00a122600001",
       8, 8, ""},
      {"the size of a bomb", "42010141600000030090000003000003005aa00034b08001b9c6000010", 26976,
       28272, ""},
      {"the largest side a number holds",
       "42010141600000030090000003000003005aa0000003001fffffffe"
       "a000010",
       4294967294u, 1, ""},
      {"a width of 65 bits", "42010141600000030090000003000003005aa000000300080000030002800004", 0,
       0, "states no picture size"},
      {"a width of nothing", "42010141600000030090000003000003005aa9a00001", 0, 0,
       "states no picture size"},
      {"chroma format 4", "42010141600000030090000003000003005a940820c6000010", 0, 0,
       "no chroma format"},
      {"parameter set 16", "42010141600000030090000003000003005a08a0208318000040", 0, 0,
       "no parameter set number"},
      {"cut inside the width", "42010141600000030090000003000003005aa0", 0, 0, "cut short"},
      {"cut inside the profile", "420101416000000300", 0, 0, "cut short"},
      {"a header alone", "4201", 0, 0, "cut short"},
      {"one byte", "42", 0, 0, "cut short"},
      {"eight sub-layers", "42010f41600000030090000003000003005aa0208318000040", 0, 0,
       "more than 7 sub-layers"},
      {"a picture parameter set", "4401c1732c", 0, 0, "no sequence parameter set"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Result<CodedPictureSize> coded = HevcCodedPictureSize(Hex(c.nalUnit));
    if (c.width == 0) {
      ASSERT_FALSE(coded);
      EXPECT_NE(coded.Reason().find(c.because), std::string::npos) << coded.Reason();
      continue;
    }
    ASSERT_TRUE(coded) << coded.Reason();
    EXPECT_EQ(coded->width, c.width);
    EXPECT_EQ(coded->height, c.height);
  }
}

Result<CodedPictureSize> LargestOf(const QByteArray& file) {
  return LargestHeifCodedPicture(ByteSource::OverBytes(file));
}

// The files the HEIF library writes and the hostile one give the size
// their stream codes, whatever their container says; a file with no HEVC
// configuration gives none.
TEST(HeifCodedPictureTest, ReadsTheCodedSizeFromTheFilesConfiguration) {
  const QByteArray library =
      testing::EncodeHeif(testing::QuadrantPhoto(64, 48), 1, testing::HeifCodec::Hevc);
  if (library.isEmpty()) GTEST_SKIP() << "the HEIF library has no HEVC encoder here";
  const Result<CodedPictureSize> plain = LargestOf(library);
  ASSERT_TRUE(plain) << plain.Reason();
  // The encoder codes whole blocks of 64 and crops the rest away.
  EXPECT_EQ(plain->width, 64u);
  EXPECT_GE(plain->height, 48u);
  EXPECT_LT(plain->height, 48u + 64u);

  const QByteArray hostile = testing::HeicCoding(26976, 28272);
  const Result<CodedPictureSize> bomb = LargestOf(hostile);
  ASSERT_TRUE(bomb) << bomb.Reason();
  EXPECT_EQ(bomb->width, 26976u);
  EXPECT_EQ(bomb->height, 28272u);

  const QByteArray avif =
      testing::EncodeHeif(testing::QuadrantPhoto(64, 48), 1, testing::HeifCodec::Av1);
  if (!avif.isEmpty()) {
    const Result<CodedPictureSize> none = LargestOf(avif);
    ASSERT_TRUE(none) << none.Reason();
    EXPECT_EQ(none->Pixels(), 0u);
  }
}

// A file cut anywhere inside its boxes before the configuration has been
// read is refused with a reason, never read past its end; the media data
// after the boxes is not needed.
TEST(HeifCodedPictureTest, AFileCutShortIsRefusedWithItsReason) {
  const QByteArray hostile = testing::HeicCoding(26976, 28272);
  ASSERT_FALSE(hostile.isEmpty());
  const qsizetype media = hostile.indexOf("mdat") - 4;
  ASSERT_GT(media, 0);
  for (qsizetype size = 0; size < media; ++size) {
    SCOPED_TRACE(size);
    const QByteArray cut = hostile.left(size);
    const Result<CodedPictureSize> coded = LargestOf(cut);
    // Before the meta box starts there is no configuration to read.
    if (coded) {
      EXPECT_EQ(coded->Pixels(), 0u);
      EXPECT_LT(size, hostile.indexOf("meta") + 4);
    } else {
      EXPECT_FALSE(coded.Reason().empty());
    }
  }
  const Result<CodedPictureSize> withoutMedia = LargestOf(hostile.left(media));
  ASSERT_TRUE(withoutMedia) << withoutMedia.Reason();
  EXPECT_EQ(withoutMedia->width, 26976u);
}

// Boxes whose sizes disagree with their container.
TEST(HeifCodedPictureTest, BoxesThatDoNotFitAreRefused) {
  const QByteArray hostile = testing::HeicCoding(64, 64);
  ASSERT_FALSE(hostile.isEmpty());
  const auto withSizeOf = [&](const char* type, std::uint32_t size) {
    QByteArray changed = hostile;
    const qsizetype at = changed.indexOf(type) - 4;
    for (int i = 0; i < 4; ++i) changed[at + i] = char(size >> (24 - 8 * i) & 0xFF);
    return changed;
  };
  const struct {
    const char* what;
    QByteArray file;
  } kCases[] = {
      {"a meta box longer than the file", withSizeOf("meta", 0x7FFFFFFF)},
      {"a property box longer than its container", withSizeOf("ipco", 0x7FFFFFFF)},
      {"a box shorter than its header", withSizeOf("iprp", 4)},
      {"a configuration cut inside its arrays", withSizeOf("hvcC", 8 + 24)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Result<CodedPictureSize> coded = LargestOf(c.file);
    ASSERT_FALSE(coded);
    EXPECT_FALSE(coded.Reason().empty());
  }
}

}  // namespace
}  // namespace lumenfold
