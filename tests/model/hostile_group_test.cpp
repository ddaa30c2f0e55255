// The first opening of a frame group whose pack is hostile: the frame list
// and the thumbnail index build end at once with what the pack honestly
// holds, and a damaged group shows what it can.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <functional>

#include "base/paths.h"
#include "formats/pack_writer.h"
#include "model/frame_library.h"
#include "support/frame_fixtures.h"
#include "support/hostile_packs.h"
#include "support/pack_fixtures.h"

namespace lumenfold {
namespace {

constexpr std::uint32_t kMiB = 1024 * 1024;

QByteArray GradientPng() {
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

// Six bitmaps of 100x80, which the pack deflates: each takes its size
// from the budget when it opens.
QByteArray DeflatedFrame(int i) {
  return testing::SolidImageFile(100, 80, QColor::fromHsv(i * 50, 200, 200), "BMP");
}

QByteArray SixDeflatedFrames() {
  std::vector<PackInput> members;
  for (int i = 0; i < 6; ++i) members.push_back({testing::BombMemberName(i), DeflatedFrame(i)});
  return testing::BuildPackOrDie(members);
}

// The same as JPEGs, whose size stands in their frame header.
QByteArray DeflatedJpegFrame(int i) {
  return testing::SolidImageFile(100, 80, QColor::fromHsv(i * 50, 200, 200), "JPEG");
}

QByteArray SixDeflatedJpegFrames() {
  std::vector<PackInput> members;
  for (int i = 0; i < 6; ++i) {
    members.push_back({"frame_" + std::to_string(i) + ".jpg", DeflatedJpegFrame(i)});
  }
  return testing::BuildPackOrDie(members);
}

struct GroupCase {
  const char* label;
  std::function<QByteArray()> make;
  std::uint64_t budget;  // 0: the program's own
  std::int32_t frames;
  int thumbnails;
};

class HostileGroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(HostileGroupTest, OpensWithWhatThePackHonestlyHolds) {
  const GroupCase& c = GetParam();
  testing::TempInstall install;
  install.WriteFile("6X4/Bomb/frame.pak", c.make());
  Program& program = install.program;
  if (c.budget != 0) program.frames.inflateBudget = c.budget;
  OpenFrameGroup(program.Creation(), "6X4", "Bomb");
  EXPECT_EQ(program.composition.frameCount, c.frames);
  int thumbnails = 0;
  for (const Image& thumb : program.frames.frameThumbs) thumbnails += thumb.isNull() ? 0 : 1;
  EXPECT_EQ(thumbnails, c.thumbnails);
  EXPECT_EQ(testing::CachedThumbnails(install.PathOf("6X4/Bomb/TAGS")).size(),
            static_cast<std::size_t>(c.thumbnails));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileGroupTest,
    ::testing::Values(
        GroupCase{"shared_stream", [] { return testing::SharedStreamBomb(2000, 64 * kMiB); }, 0,
                  1000, 0},
        GroupCase{"overlap", [] { return testing::OverlapBomb(2000, 16 * kMiB); }, 0, 1000, 0},
        GroupCase{"ratio", [] { return testing::RatioBomb(2000, 256 * kMiB); }, 0, 1000, 0},
        GroupCase{"overstated",
                  [] {
                    const QByteArray png = GradientPng();
                    return testing::OverstatedMember("frame_0000.png", png,
                                                     static_cast<std::uint32_t>(png.size()) * 2);
                  },
                  0, 1, 1},
        // A budget for three and a half of the six: each frame hands its
        // share back once its thumbnail is made, so all six are indexed.
        GroupCase{"budget_for_three_and_a_half_of_six", SixDeflatedFrames,
                  static_cast<std::uint64_t>(DeflatedFrame(0).size()) * 7 / 2, 6, 6},
        GroupCase{"jpegs_budget_for_three_and_a_half_of_six", SixDeflatedJpegFrames,
                  static_cast<std::uint64_t>(DeflatedJpegFrame(0).size()) * 7 / 2, 6, 6},
        // A JPEG whose member claims far more bytes than its picture can
        // need is refused before the rest is inflated.
        GroupCase{"jpeg_longer_than_its_picture",
                  [] {
                    return testing::BuildPackOrDie(
                        {{"frame_0.jpg", DeflatedJpegFrame(0) + QByteArray(64 * kMiB, '\0')}});
                  },
                  0, 1, 0},
        // A bitmap whose member claims far more bytes than its picture can
        // need is refused before the rest is inflated.
        GroupCase{"bitmap_longer_than_its_picture",
                  [] {
                    return testing::BuildPackOrDie(
                        {{"frame_0000.bmp", DeflatedFrame(0) + QByteArray(64 * kMiB, '\0')}});
                  },
                  0, 1, 0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

// A build that had to leave frames out for the budget is not recorded as
// done: the next opening builds the index again and gets them all.
TEST(HostileGroupRetryTest, ABuildShortOfBudgetIsMadeAgainAtTheNextOpening) {
  testing::TempInstall install;
  install.WriteFile("6X4/Bomb/frame.pak", SixDeflatedFrames());
  Program& program = install.program;
  program.frames.inflateBudget = static_cast<std::uint64_t>(DeflatedFrame(0).size()) / 2;
  OpenFrameGroup(program.Creation(), "6X4", "Bomb");
  int thumbnails = 0;
  for (const Image& thumb : program.frames.frameThumbs) thumbnails += thumb.isNull() ? 0 : 1;
  EXPECT_EQ(thumbnails, 0);

  program.frames.inflateBudget = kPackOpeningInflateBudget;
  OpenFrameGroup(program.Creation(), "6X4", "Bomb");
  thumbnails = 0;
  for (const Image& thumb : program.frames.frameThumbs) thumbnails += thumb.isNull() ? 0 : 1;
  EXPECT_EQ(thumbnails, 6);
  EXPECT_EQ(testing::CachedThumbnails(install.PathOf("6X4/Bomb/TAGS")).size(), 6u);
}

}  // namespace
}  // namespace lumenfold
