#include <gtest/gtest.h>

#include "formats/recovery_file.h"

namespace lumenfold {
namespace {

RecoveredCreation SampleCreation() {
  RecoveredCreation creation;
  creation.projectNumber = 4242;
  creation.project.header.printSize = 4;
  creation.project.header.photoPath = "/home/me/Pictures/beach.jpg";
  creation.project.header.photoX = -12;
  creation.project.header.zoom = 1.25f;
  creation.project.texts[3].state = kTextStateInUse;
  creation.project.texts[3].SetText("Summer ?");
  creation.extras.exactTexts[3] = "Summer \xe2\x98\x80";  // "Summer ☀"
  return creation;
}

TEST(RecoveryFileTest, ACreationComesBackAsItWentIn) {
  const QByteArray bytes = EncodeRecoveryFile(SampleCreation());
  ASSERT_GT(std::size_t(bytes.size()), kRecoveryFileSize);
  EXPECT_TRUE(bytes.startsWith("LFRECOV1"));
  // The creation itself is stored exactly as its project file holds it,
  // and what its extras file would hold follows.
  EXPECT_EQ(bytes.sliced(12, qsizetype(kProjectFileSize)),
            EncodeProjectFile(SampleCreation().project));
  EXPECT_EQ(bytes.sliced(qsizetype(kRecoveryFileSize)),
            EncodeProjectExtras(SampleCreation().extras));
  const Result<RecoveredCreation> back = DecodeRecoveryFile(bytes);
  ASSERT_TRUE(back) << back.Reason();
  EXPECT_EQ(back->projectNumber, 4242);
  EXPECT_EQ(EncodeProjectFile(back->project), EncodeProjectFile(SampleCreation().project));
  EXPECT_EQ(back->extras.exactTexts[3], SampleCreation().extras.exactTexts[3]);
  EXPECT_FALSE(back->extras.photoUpright);
}

TEST(RecoveryFileTest, AnythingElseIsRefusedWithAReason) {
  const QByteArray good = EncodeRecoveryFile(SampleCreation());
  auto changed = [&](qsizetype at, char byte) {
    QByteArray bytes = good;
    bytes[at] = byte;
    return bytes;
  };
  struct Case {
    const char* name;
    QByteArray bytes;
    ErrorCode code;
  };
  const Case cases[] = {
      {"empty", QByteArray(), ErrorCode::Malformed},
      {"shorter than a creation", good.first(qsizetype(kRecoveryFileSize) - 1),
       ErrorCode::Malformed},
      {"damaged texts", good.first(qsizetype(kRecoveryFileSize) + 10), ErrorCode::Malformed},
      {"one byte more", good + 'x', ErrorCode::Malformed},
      {"another tag", changed(0, 'X'), ErrorCode::Unsupported},
      {"a negative number", changed(11, char(0x80)), ErrorCode::Malformed},
      {"a print size of no print", changed(12 + 512, char(3)), ErrorCode::Malformed},
  };
  for (const Case& c : cases) {
    const Result<RecoveredCreation> decoded = DecodeRecoveryFile(c.bytes);
    ASSERT_FALSE(decoded) << c.name;
    EXPECT_EQ(decoded.ErrorKind(), c.code) << c.name;
    EXPECT_FALSE(decoded.Reason().empty()) << c.name;
  }
}

}  // namespace
}  // namespace lumenfold
