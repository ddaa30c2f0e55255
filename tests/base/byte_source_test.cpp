#include "base/byte_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <limits>

#include "base/text_codec.h"

namespace lumenfold {
namespace {

// Added to a count of 2 this wraps around to 1, so a plain "offset + count <= size" check would
// wrongly pass it.
constexpr std::uint64_t kFar = std::numeric_limits<std::uint64_t>::max();

// The same ten bytes in memory and in a file must read alike.
class ByteSourceTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!GetParam()) {
      // The view does not own its bytes, so they live in a member declared before source_ and
      // outlive it. The same goes for file_ and its descriptor.
      source_ = ByteSource::OverBytes(QByteArrayView(bytes_));
      return;
    }
    const QString path = dir_.path() + "/ten";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes_);
    file.close();
    file_.setFileName(path);
    ASSERT_TRUE(file_.open(QIODevice::ReadOnly));
    source_ = ByteSource::OverFile(file_.handle(), 10);
  }

  QByteArray bytes_ = "0123456789";
  QTemporaryDir dir_;
  QFile file_;
  ByteSource source_;
};

TEST_P(ByteSourceTest, ReadsExactlyWithinItsSize) {
  EXPECT_EQ(source_.Size(), 10u);
  char out[10] = {};
  EXPECT_TRUE(source_.ReadAt(3, out, 4));
  EXPECT_EQ(QByteArray(out, 4), "3456");
  // An empty read is in range right at the end, offset 10, but not beyond it at 11.
  EXPECT_TRUE(source_.ReadAt(10, out, 0));
  EXPECT_FALSE(source_.ReadAt(7, out, 4));
  EXPECT_FALSE(source_.ReadAt(11, out, 0));
  // Offsets and counts that would wrap around are out of range, not small.
  EXPECT_FALSE(source_.ReadAt(kFar, out, 2));
  EXPECT_FALSE(source_.Holds(2, kFar));
  EXPECT_FALSE(source_.Holds(kFar, 1));
  EXPECT_TRUE(source_.Holds(0, 10));
}

TEST_P(ByteSourceTest, ReadSomeStopsAtTheEnd) {
  char out[10] = {};
  EXPECT_EQ(source_.ReadSomeAt(7, out, 10), 3u);
  EXPECT_EQ(QByteArray(out, 3), "789");
  EXPECT_EQ(source_.ReadSomeAt(10, out, 1), 0u);
  EXPECT_EQ(source_.ReadSomeAt(kFar, out, 1), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sources, ByteSourceTest, ::testing::Bool(),
                         [](const auto& caseInfo) { return caseInfo.param ? "file" : "bytes"; });

TEST(ByteSourceFileTest, AFileCutShortAfterItsSizeWasTakenEndsTheRead) {
  QTemporaryDir dir;
  QFile file(dir.path() + "/cut");
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  file.write("0123456789");
  // Without the flush the ten bytes could still wait in QFile's buffer, where neither ftruncate
  // nor a read through the descriptor would see them.
  file.flush();
  const ByteSource source = ByteSource::OverFile(file.handle(), 10);
  ASSERT_EQ(ftruncate(file.handle(), 4), 0);
  char out[10] = {};
  // Bytes 2 to 5 lie within the stated size of 10, but only 2 and 3 are left: the exact read
  // fails, while the partial one returns those two.
  EXPECT_FALSE(source.ReadAt(2, out, 4));
  EXPECT_EQ(source.ReadSomeAt(2, out, 8), 2u);
  EXPECT_EQ(QByteArray(out, 2), "23");
}

}  // namespace
}  // namespace lumenfold
