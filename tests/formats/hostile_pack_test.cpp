// Packs made to cost far more than their size, through the calls the
// program reads packs with. Each ends with its stated result at once; a
// reader that let one through would take minutes and gigabytes here.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <functional>

#include "formats/pack_archive.h"
#include "formats/pack_image.h"
#include "support/hostile_packs.h"

namespace lumenfold {
namespace {

constexpr std::uint32_t kMiB = 1024 * 1024;

QByteArray FramePng() {
  QImage image(120, 90, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 2, y * 2, x ^ y));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "png").write(image);
  return bytes;
}

struct HostileCase {
  const char* label;
  std::function<QByteArray()> make;
  std::size_t members;
  PackMemberResult opens;  // for every member
  std::uint64_t delivers;  // by every member that opens, read in full
  bool pictures;           // whether every member extracts as a picture
};

class HostilePackTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostilePackTest, EndsWithItsStatedResult) {
  const HostileCase& c = GetParam();
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveBytes(reader, c.make()), PackOpenResult::Opened);
  const auto members = NewestPackMembers(reader);
  ASSERT_EQ(members.size(), c.members);
  for (const PackEntry& entry : members) {
    SCOPED_TRACE(entry.name);
    int slot = 0;
    PackMemberResult why = PackMemberResult::Readable;
    const std::uint32_t size = OpenPackMember(reader, entry.name, slot, &why);
    ASSERT_EQ(why, c.opens) << DescribePackMemberResult(why);
    if (slot != 0) {
      // Whatever the directory states, what a member opens with is
      // backed by its own bytes.
      EXPECT_LE(size, std::uint64_t{entry.compressedSize} * kDeflateMaxRatio);
      ReadPackMember(reader, nullptr, size, slot);
      EXPECT_EQ(PackMemberDelivered(reader, slot), c.delivers);
      ClosePackMember(reader, slot);
    }
    EXPECT_EQ(ExtractPackImage(reader, entry.name).has_value(), c.pictures);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostilePackTest,
    ::testing::Values(
        // 2000 directory entries over one stream of 64 MiB of zeros.
        HostileCase{"shared_stream", [] { return testing::SharedStreamBomb(2000, 64 * kMiB); },
                    2000, PackMemberResult::Overlapping, 0, false},
        // Each member's data runs on through the next ones' to one stream.
        HostileCase{"overlap", [] { return testing::OverlapBomb(2000, 16 * kMiB); }, 2000,
                    PackMemberResult::Overlapping, 0, false},
        // 256 MiB stated for a dozen bytes of data each: opened with what
        // those bytes can hold, they give their 1 KiB.
        HostileCase{"ratio", [] { return testing::RatioBomb(2000, 256 * kMiB); }, 2000,
                    PackMemberResult::Readable, 1024, false},
        // Twice its size stated for a whole PNG: read, it is the picture.
        HostileCase{"overstated",
                    [] {
                      const QByteArray png = FramePng();
                      return testing::OverstatedMember("frame_0000.png", png,
                                                       static_cast<std::uint32_t>(png.size()) * 2);
                    },
                    1, PackMemberResult::Readable, static_cast<std::uint64_t>(FramePng().size()),
                    true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

}  // namespace
}  // namespace lumenfold
