#include <gtest/gtest.h>

#include "formats/art_sources.h"

namespace lumenfold {
namespace {

TEST(ArtSourcesTest, ARecordReadsBackAsWritten) {
  const std::vector<ArtSource> written = {
      {"main_bg.png", 0x0a1b2c3d}, {"SplashScreen.jpg", 0xffffffff}, {"rotate_1_over.png", 0}};
  const QByteArray bytes = WriteArtSources(written);
  EXPECT_EQ(bytes.left(21), QByteArray("0a1b2c3d main_bg.png\n"));
  const Result<std::vector<ArtSource>> read = ReadArtSources(bytes);
  ASSERT_TRUE(read) << read.Reason();
  ASSERT_EQ(read->size(), written.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    EXPECT_EQ((*read)[i].name, written[i].name);
    EXPECT_EQ((*read)[i].crc, written[i].crc);
  }
  EXPECT_TRUE(ReadArtSources(QByteArray())->empty());
}

TEST(ArtSourcesTest, NamesMatchWithoutRegardToCase) {
  const std::vector<ArtSource> sources = {{"Main_BG.png", 7}, {"exit.png", 9}};
  EXPECT_EQ(RecordedCrc(sources, "main_bg.PNG"), 7u);
  EXPECT_EQ(RecordedCrc(sources, "EXIT.png"), 9u);
  EXPECT_EQ(RecordedCrc(sources, "options.png"), std::nullopt);
}

TEST(ArtSourcesTest, AnyLineNotACrcAndANameRefusesTheWholeRecord) {
  const struct {
    const char* what;
    QByteArray bytes;
    ErrorCode code;
  } cases[] = {
      {"a digit that is not hex", "0a1b2c3g main_bg.png\n", ErrorCode::Malformed},
      {"seven digits", "0a1b2c3 main_bg.png\n", ErrorCode::Malformed},
      {"no name", "0a1b2c3d \n", ErrorCode::Malformed},
      {"no space", "0a1b2c3dmain_bg.png\n", ErrorCode::Malformed},
      {"an empty line", "0a1b2c3d main_bg.png\n\n", ErrorCode::Malformed},
      {"a control character", QByteArray("0a1b2c3d main\0bg.png\n", 21), ErrorCode::Malformed},
      {"a carriage return", "0a1b2c3d main_bg.png\r\n", ErrorCode::Malformed},
      {"a name of 256 bytes", "0a1b2c3d " + QByteArray(256, 'a') + "\n", ErrorCode::Malformed},
      {"over 64 KiB", QByteArray(64 * 1024 + 1, 'a'), ErrorCode::TooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<std::vector<ArtSource>> read = ReadArtSources(c.bytes);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.ErrorKind(), c.code);
    EXPECT_FALSE(read.Reason().empty());
  }
  // The last line may end without a line break; 255 bytes of name serve.
  EXPECT_TRUE(ReadArtSources("0a1b2c3d " + QByteArray(255, 'a')));
}

TEST(ArtSourcesTest, TheCrcIsZlibsCrc32) {
  EXPECT_EQ(Crc32Of("123456789"), 0xcbf43926u);
  EXPECT_EQ(Crc32Of(QByteArray()), 0u);
}

}  // namespace
}  // namespace lumenfold
