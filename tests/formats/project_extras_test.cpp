#include <gtest/gtest.h>

#include "formats/project_extras.h"

namespace lumenfold {
namespace {

TEST(ProjectExtrasTest, WordsInAnyScriptAndTheUprightRecordRoundTrip) {
  ProjectExtras extras;
  extras.photoUpright = true;
  extras.exactTexts[0] = "\xc5\x81\xc3\xb3\x64\xc5\xba \xce\x95\xce\xbb\xce\xad\xce\xbd\xce\xb7";
  extras.exactTexts[24] = "\xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x8e\x89\r\nline two";
  const Result<ProjectExtras> read = DecodeProjectExtras(EncodeProjectExtras(extras));
  ASSERT_TRUE(read) << read.Reason();
  EXPECT_TRUE(read->photoUpright);
  EXPECT_EQ(read->exactTexts, extras.exactTexts);

  const Result<ProjectExtras> none = DecodeProjectExtras(EncodeProjectExtras(ProjectExtras()));
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->photoUpright);
}

TEST(ProjectExtrasTest, WhatThisProgramDidNotWriteIsRefusedWithAReason) {
  const auto file = [](const char* rest) {
    return QByteArray(R"({"format":"lumenfold-project-extras","version":1)") + rest + "}";
  };
  const struct {
    const char* name;
    QByteArray bytes;
    ErrorCode code;
  } cases[] = {
      {"not json", "{\"format\":", ErrorCode::Malformed},
      {"an array", "[1,2]", ErrorCode::Malformed},
      {"another format", R"({"format":"other","version":1})", ErrorCode::Malformed},
      {"no version", R"({"format":"lumenfold-project-extras"})", ErrorCode::Malformed},
      {"upright not a bool", file(R"(,"photoUpright":"yes")"), ErrorCode::Malformed},
      {"texts not a list", file(R"(,"texts":{})"), ErrorCode::Malformed},
      {"slot past the last", file(R"(,"texts":[{"slot":25,"words":"a"}])"), ErrorCode::Malformed},
      {"negative slot", file(R"(,"texts":[{"slot":-1,"words":"a"}])"), ErrorCode::Malformed},
      {"fractional slot", file(R"(,"texts":[{"slot":1.5,"words":"a"}])"), ErrorCode::Malformed},
      {"slot twice", file(R"(,"texts":[{"slot":2,"words":"a"},{"slot":2,"words":"b"}])"),
       ErrorCode::Malformed},
      {"words not text", file(R"(,"texts":[{"slot":2,"words":7}])"), ErrorCode::Malformed},
      {"words too long",
       file((R"(,"texts":[{"slot":2,"words":")" + std::string(512, 'x') + "\"}]").c_str()),
       ErrorCode::Malformed},
      {"larger than any written", QByteArray(int(kProjectExtrasLimit) + 1, ' '),
       ErrorCode::TooLarge},
  };
  for (const auto& c : cases) {
    const Result<ProjectExtras> read = DecodeProjectExtras(c.bytes);
    ASSERT_FALSE(read) << c.name;
    EXPECT_EQ(read.ErrorKind(), c.code) << c.name;
    EXPECT_FALSE(read.Reason().empty()) << c.name;
  }
  // A later version's keys are left alone.
  const Result<ProjectExtras> later =
      DecodeProjectExtras(file(R"(,"photoUpright":true,"colourProfile":"sRGB")"));
  ASSERT_TRUE(later) << later.Reason();
  EXPECT_TRUE(later->photoUpright);
}

}  // namespace
}  // namespace lumenfold
