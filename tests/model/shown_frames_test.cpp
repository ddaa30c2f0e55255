#include "model/shown_frames.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "base/paths.h"
#include "base/text_codec.h"
#include "support/frame_fixtures.h"

namespace lumenfold {
namespace {

using testing::FilesBelow;

class ShownFramesTest : public ::testing::Test {
 protected:
  std::string Cache() const { return dir.path().toStdString() + "/"; }
  static ShownFrameKey Key(std::string member, QSize pixels = {50, 40},
                           std::string packSource = "100 bytes, changed 7\n") {
    return {"6X4", "Wood", std::move(member), pixels, std::move(packSource)};
  }
  // A frame of the key's size whose pixels all differ, half transparent.
  static Image FrameOf(const ShownFrameKey& key, int seed) {
    Image image(key.pixels, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        image.setPixel(x, y, qRgba((x * 5 + seed) & 0xff, (y * 3) & 0xff, seed & 0xff, 128 + x));
      }
    }
    return image;
  }
  // The one entry file of the cache.
  std::string OnlyEntry() const {
    const std::vector<std::string> files = FilesBelow(ShownFramesFolder(Cache()));
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? std::string() : JoinPath(ShownFramesFolder(Cache()), {files.front()});
  }
  static QByteArray Contents(const std::string& path) {
    QFile file(PathToQString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }
  static void Replace(const std::string& path, const QByteArray& bytes) {
    QFile::remove(PathToQString(path));
    QFile file(PathToQString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  QTemporaryDir dir;
};

TEST_F(ShownFramesTest, AKeptFrameComesBackPremultipliedForItsKeyAlone) {
  const ShownFrameKey key = Key("oak.png");
  const Image frame = FrameOf(key, 3);
  EXPECT_EQ(ReadShownFrame(Cache(), key).ErrorKind(), ErrorCode::NotFound);
  ASSERT_TRUE(KeepShownFrame(Cache(), key, frame));
  const Result<Image> kept = ReadShownFrame(Cache(), key);
  ASSERT_TRUE(kept) << kept.Reason();
  EXPECT_EQ(kept->format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(*kept, frame.convertToFormat(QImage::Format_ARGB32_Premultiplied));

  // Another member, size or pack finds nothing of this one's.
  for (const ShownFrameKey& other :
       {Key("elm.png"), Key("oak.png", {51, 40}), Key("oak.png", {50, 40}, "101 bytes\n")}) {
    EXPECT_FALSE(ReadShownFrame(Cache(), other)) << other.member << " " << other.packSource;
  }
  // A frame not of the key's size is not kept.
  EXPECT_FALSE(KeepShownFrame(Cache(), Key("elm.png", {10, 10}), frame));
}

// A kept file that is not exactly this key's entry is passed over, never
// read as a frame, and the next keep replaces it.
TEST_F(ShownFramesTest, ADamagedOrForeignFileIsPassedOverAndReplaced) {
  struct Case {
    const char* what;
    std::function<QByteArray(const QByteArray& entry, const QByteArray& foreign)> damage;
  };
  const std::vector<Case> cases = {
      {"cut by one byte", [](const QByteArray& e, const QByteArray&) { return e.chopped(1); }},
      {"one byte more", [](const QByteArray& e, const QByteArray&) { return e + 'x'; }},
      {"twice as long", [](const QByteArray& e, const QByteArray&) { return e + e; }},
      {"empty", [](const QByteArray&, const QByteArray&) { return QByteArray(); }},
      {"another mark",
       [](QByteArray e, const QByteArray&) {
         e[7] = '2';
         return e;
       }},
      {"wider sides",
       [](QByteArray e, const QByteArray&) {
         e[8] = char(e[8] + 1);
         return e;
       }},
      {"a longer name text",
       [](QByteArray e, const QByteArray&) {
         e[16] = char(e[16] + 1);
         return e;
       }},
      {"another frame's name",
       [](QByteArray e, const QByteArray&) {
         e[24 + 4 + 5] = 'x';  // inside "6X4\0Wood\0oak.png"
         return e;
       }},
      {"another pack's record",
       [](QByteArray e, const QByteArray&) {
         e.replace("changed 7", "changed 8");
         return e;
       }},
      {"another frame's entry under this name",
       [](const QByteArray&, const QByteArray& foreign) { return foreign; }},
      {"not an entry at all",
       [](const QByteArray& e, const QByteArray&) { return QByteArray(e.size(), 'z'); }},
  };
  const ShownFrameKey key = Key("oak.png");
  const ShownFrameKey other = Key("elm.png");
  for (const Case& c : cases) {
    ASSERT_TRUE(QDir(PathToQString(ShownFramesFolder(Cache()))).removeRecursively());
    ASSERT_TRUE(KeepShownFrame(Cache(), other, FrameOf(other, 9)));
    const QByteArray foreign = Contents(OnlyEntry());
    ASSERT_TRUE(QDir(PathToQString(ShownFramesFolder(Cache()))).removeRecursively());
    ASSERT_TRUE(KeepShownFrame(Cache(), key, FrameOf(key, 1)));
    const std::string entry = OnlyEntry();
    Replace(entry, c.damage(Contents(entry), foreign));

    const Result<Image> read = ReadShownFrame(Cache(), key);
    ASSERT_FALSE(read) << c.what;
    EXPECT_EQ(read.ErrorKind(), ErrorCode::Malformed) << c.what;
    ASSERT_TRUE(KeepShownFrame(Cache(), key, FrameOf(key, 2))) << c.what;
    const Result<Image> again = ReadShownFrame(Cache(), key);
    ASSERT_TRUE(again) << c.what;
    EXPECT_EQ(*again, FrameOf(key, 2).convertToFormat(QImage::Format_ARGB32_Premultiplied))
        << c.what;
  }

  // A folder in an entry's place is no frame either.
  ASSERT_TRUE(QDir(PathToQString(ShownFramesFolder(Cache()))).removeRecursively());
  ASSERT_TRUE(KeepShownFrame(Cache(), key, FrameOf(key, 1)));
  const std::string entry = OnlyEntry();
  ASSERT_TRUE(QFile::remove(PathToQString(entry)));
  ASSERT_TRUE(QDir().mkpath(PathToQString(entry)));
  EXPECT_FALSE(ReadShownFrame(Cache(), key));
}

TEST_F(ShownFramesTest, TheCacheKeepsTheMostRecentlyShownWithinItsBound) {
  const auto keyOf = [](std::size_t i) { return Key("f" + std::to_string(i) + ".png", {8, 6}); };
  const std::size_t kept = kMaxShownFrames + 5;
  for (std::size_t i = 0; i < kept; ++i) {
    ASSERT_TRUE(KeepShownFrame(Cache(), keyOf(i), FrameOf(keyOf(i), int(i))));
    // The first frame, shown again each time, stays the most recent of the old.
    if (i > 0) {
      ASSERT_TRUE(ReadShownFrame(Cache(), keyOf(0))) << i;
    }
  }
  EXPECT_EQ(FilesBelow(ShownFramesFolder(Cache())).size(), kMaxShownFrames);
  EXPECT_TRUE(ReadShownFrame(Cache(), keyOf(0)));
  EXPECT_TRUE(ReadShownFrame(Cache(), keyOf(kept - 1)));
  std::size_t gone = 0;
  for (std::size_t i = 1; i < kept; ++i) gone += ReadShownFrame(Cache(), keyOf(i)) ? 0 : 1;
  EXPECT_EQ(gone, kept - kMaxShownFrames);
}

}  // namespace
}  // namespace lumenfold
