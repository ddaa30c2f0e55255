#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/files.h"
#include "model/creation_recovery.h"
#include "support/file_contents.h"

namespace lumenfold {
namespace {

using testing::ReadWholeFile;

class RecoveryKeeperTest : public ::testing::Test {
 protected:
  void SetUp() override { keeper_.SetFile(Path()); }
  std::string Path() const { return dir_.path().toStdString() + "/data/creation.recovery"; }
  QTemporaryDir dir_;
  RecoveryKeeper keeper_;
};

TEST_F(RecoveryKeeperTest, QuickStepsAreOneWriteOfTheNewest) {
  keeper_.Keep("first");
  keeper_.Keep("second");
  keeper_.Keep("newest");
  keeper_.Flush();
  EXPECT_EQ(ReadWholeFile(Path()), QByteArray("newest"));
  EXPECT_EQ(keeper_.WritesDone(), 1);
  keeper_.Flush();  // nothing waits: nothing is written again
  EXPECT_EQ(keeper_.WritesDone(), 1);
}

TEST_F(RecoveryKeeperTest, ItsOwnFileGoesOnDiscardAnEarlierRunsOnlyOnRemove) {
  keeper_.Keep("this run");
  keeper_.Flush();
  keeper_.Discard();
  EXPECT_FALSE(FileExists(Path()));

  // A file left by a crashed run stays until the user declines it.
  ASSERT_TRUE(MakeFolder(dir_.path().toStdString() + "/data"));
  ASSERT_TRUE(WriteFileAtomically(Path(), "crashed run"));
  RecoveryKeeper fresh;
  fresh.SetFile(Path());
  fresh.Discard();
  EXPECT_EQ(ReadWholeFile(Path()), QByteArray("crashed run"));
  fresh.Remove();
  EXPECT_FALSE(FileExists(Path()));
}

TEST_F(RecoveryKeeperTest, ADiscardedStateIsNeverWrittenAfterwards) {
  keeper_.Keep("dropped");
  keeper_.Discard();
  keeper_.Flush();
  EXPECT_FALSE(FileExists(Path()));
  EXPECT_EQ(keeper_.WritesDone(), 0);
}

TEST(RecoveryFileReadTest, AMissingOrForeignFileIsToldApart) {
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/creation.recovery";
  EXPECT_EQ(ReadRecoveryFile(path).ErrorKind(), ErrorCode::NotFound);
  ASSERT_TRUE(WriteFileAtomically(path, QByteArray(100, 'x')));
  EXPECT_EQ(ReadRecoveryFile(path).ErrorKind(), ErrorCode::Malformed);
  ASSERT_TRUE(WriteFileAtomically(path, QByteArray(1 << 20, 'x')));
  EXPECT_EQ(ReadRecoveryFile(path).ErrorKind(), ErrorCode::TooLarge);
}

}  // namespace
}  // namespace lumenfold
