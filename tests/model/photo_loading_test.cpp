#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <tuple>

#include "model/composition_ops.h"
#include "model/photo_loading.h"
#include "support/hostile_files.h"
#include "support/photo_fixtures.h"
#include "support/temp_install.h"

namespace lumenfold {
namespace {

using testing::TempInstall;

// Encodes in memory through a buffer that writes into the returned array. The check is an EXPECT
// because an ASSERT cannot be used in a function that returns a value; the format is printed so
// that a missing image plugin can be told from a decoding fault.
QByteArray Encoded(const Image& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  EXPECT_TRUE(writer.write(image)) << format;
  return bytes;
}

Image Solid(int width, int height, QRgb colour) {
  // A new image of this kind has uninitialised pixels, so the fill is needed for a repeatable
  // file.
  Image image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

class PhotoLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override { install.LoadSettings(); }
  Composition& composition() { return install.program.composition; }
  TempInstall install;
};

TEST_F(PhotoLoadingTest, FirstDialogOpensInTheStoredFolderLaterOnesDoNot) {
  WriteSettingText(install.program.settingsStore, "PhotoPath", "PhotoPath", "/home/me/Photos");
  // Two cancelled dialogs. Both loads return false, and the second request still has no preset
  // name: showing the dialog once uses the preset up, whether or not a file was chosen.
  install.services.openFileAnswers = {std::nullopt, std::nullopt};
  EXPECT_FALSE(LoadPhoto(install.program.services, install.program.settingsStore,
                         install.program.photoFolder, install.program.composition,
                         install.program.canvas));
  EXPECT_FALSE(LoadPhoto(install.program.services, install.program.settingsStore,
                         install.program.photoFolder, install.program.composition,
                         install.program.canvas));
  ASSERT_EQ(install.services.openFileRequests.size(), 2u);
  const OpenFileRequest& first = install.services.openFileRequests[0];
  EXPECT_EQ(first.initialName, "/home/me/Photos/*.*");
  EXPECT_EQ(install.services.openFileRequests[1].initialName, "");
  // The five of old, then what phones save.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"All", "*.*"},   {"JPEG", "*jpg"},          {"Bitmap", "*.bmp"}, {"Tiff", "*.tif"},
      {"PNG", "*.png"}, {"HEIC", "*.heic *.heif"}, {"AVIF", "*.avif"}};
  // Stops the test on a different count, since the loop below indexes both lists by the same
  // number.
  ASSERT_EQ(first.filters.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(first.filters[i].label, expected[i].first);
    EXPECT_EQ(first.filters[i].pattern, expected[i].second);
  }
}

// Sets environment variables for the life of the object.
class ScopedEnvironment {
 public:
  // Remembers the old value before replacing it, along with whether the variable was set at all,
  // because an unset variable and an empty one read the same. The name is kept as a pointer, so it
  // must outlive this object, as a string literal does.
  void Set(const char* name, const QByteArray& value) {
    saved_.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
    qputenv(name, value);
  }
  ~ScopedEnvironment() {
    // Goes backwards so that a name set twice ends at its first value. If HOME was A and is set to
    // B and then C, the saved values are A and B; restoring B and then A leaves A.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      const auto& [name, value, wasSet] = *it;
      if (wasSet) {
        qputenv(name, value);
      } else {
        qunsetenv(name);
      }
    }
  }

 private:
  std::vector<std::tuple<const char*, QByteArray, bool>> saved_;
};

TEST_F(PhotoLoadingTest, WithoutAStoredFolderTheFirstDialogOpensInThePicturesFolder) {
  struct Case {
    const char* what;
    const char* userDirs;  // the desktop's user-dirs.dirs, or none
    const char* makeFolder;
    const char* expected;  // under the home folder
  };
  const Case cases[] = {
      {"the desktop's own pictures folder", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Bilder",
       "Bilder/*.*"},
      {"the usual pictures folder", nullptr, "Pictures", "Pictures/*.*"},
      {"no pictures folder at all", nullptr, nullptr, "*.*"},
  };
  for (const Case& c : cases) {
    // Each case needs its own install, because the first-dialog preset is used up once per
    // program.
    TempInstall fresh;
    fresh.LoadSettings();
    QTemporaryDir home;
    // Declared after the temporary home so that it is destroyed first: the variables are put back
    // before the folder they point to is removed.
    ScopedEnvironment environment;
    environment.Set("HOME", home.path().toUtf8());
    // Keeps the lookup inside the temporary home, so the user-dirs.dirs of whoever runs the test
    // has no influence.
    environment.Set("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    QDir(home.path()).mkpath("config");
    if (c.userDirs != nullptr) {
      // The file object ends with this block, which closes it and flushes the text to disk before
      // LoadPhoto looks for it.
      QFile dirs(home.path() + "/config/user-dirs.dirs");
      ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
      dirs.write(c.userDirs);
    }
    // In the last case no folder is made, and the dialog is expected to open in the home folder
    // itself.
    if (c.makeFolder != nullptr) QDir(home.path()).mkpath(c.makeFolder);
    Program& program = fresh.program;
    for (int i = 0; i < 2; ++i) {
      EXPECT_FALSE(LoadPhoto(program.services, program.settingsStore, program.photoFolder,
                             program.composition, program.canvas));
    }
    ASSERT_EQ(fresh.services.openFileRequests.size(), 2u);
    EXPECT_EQ(fresh.services.openFileRequests[0].initialName,
              home.path().toStdString() + "/" + c.expected)
        << c.what;
    EXPECT_EQ(fresh.services.openFileRequests[1].initialName, "") << "later ones do not preset";
  }
}

TEST_F(PhotoLoadingTest, APhonePortraitLoadsUprightAndIsFittedUpright) {
  // Stored 64 wide, 32 high, to be turned clockwise.
  const Image stored = testing::QuadrantPhoto(64, 32);
  install.WriteFile("portrait.jpg",
                    testing::WithExifOrientation(testing::EncodeJpeg(stored), 6, false));
  install.services.openFileAnswers.push_back(install.PathOf("portrait.jpg"));
  Program& program = install.program;
  ASSERT_TRUE(LoadPhoto(program.services, program.settingsStore, program.photoFolder,
                        program.composition, program.canvas));
  const Image& photo = composition().photo;
  ASSERT_EQ(photo.size(), QSize(32, 64));
  // Each quadrant of the turned 32 x 64 photo is 16 x 32, so (8, 16) is the middle of the upper
  // left one. A clockwise turn brings the stored bottom left corner there; a turn the other way
  // would show the top right.
  EXPECT_EQ(testing::QuadrantAt(photo, 8, 16), testing::kBottomLeft);
  // Fitted as a portrait: the canvas height decides.
  const QSize fitted = FittedPhotoSize(composition());
  EXPECT_EQ(fitted.height(), composition().canvasHeight);
  EXPECT_EQ(fitted.width(), composition().canvasHeight / 2);
}

TEST_F(PhotoLoadingTest, DecodableFilesReplaceThePhotoOthersChangeNothing) {
  install.WriteFile("a.png", Encoded(Solid(40, 30, qRgb(255, 0, 0)), "png"));
  install.WriteFile("b.tif", Encoded(Solid(20, 50, qRgb(0, 255, 0)), "tiff"));
  install.WriteFile("c.bmp", Encoded(Solid(8, 8, qRgb(0, 0, 255)), "bmp"));
  // No dot before the ending: the dialog's JPEG pattern is \"*jpg\", which such a name matches.
  install.WriteFile("holidayjpg", Encoded(Solid(64, 48, qRgb(200, 200, 200)), "jpeg"));
  install.WriteFile("notes.txt", "not a picture at all");
  // The size is what the composition holds after the case, so a case that loads nothing repeats
  // the size of the one before it. The cases therefore depend on their order.
  struct Case {
    std::optional<std::string> answer;
    bool loads;
    QSize size;
  };
  // The last part of the path has at least 256 + 4 = 260 characters, more than the 255 bytes
  // common file systems allow, and no such file is written.
  const std::string longName = install.Folder() + std::string(256, 'x') + ".png";
  const Case cases[] = {
      {install.PathOf("a.png"), true, {40, 30}},
      {install.PathOf("notes.txt"), false, {40, 30}},
      {install.PathOf("b.tif"), true, {20, 50}},
      {std::nullopt, false, {20, 50}},
      {install.PathOf("missing.png"), false, {20, 50}},
      {longName, false, {20, 50}},
      {install.PathOf("c.bmp"), true, {8, 8}},
      {install.PathOf("holidayjpg"), true, {64, 48}},
  };
  std::string lastPath;
  for (const Case& c : cases) {
    // Marks the placement, zoom and a text afresh before each load. A successful load resets them
    // to 0, 1.0 and empty; a failed or cancelled one must leave 12, 1.5 and the text in use.
    composition().photoX = 12;
    composition().zoom = 1.5;
    composition().texts[0].state = kTextStateInUse;
    install.services.openFileAnswers.push_back(c.answer);
    EXPECT_EQ(
        LoadPhoto(install.program.services, install.program.settingsStore,
                  install.program.photoFolder, install.program.composition, install.program.canvas),
        c.loads)
        << c.answer.value_or("(cancel)");
    EXPECT_EQ(composition().photo.size(), c.size);
    if (c.loads) lastPath = *c.answer;
    EXPECT_EQ(composition().photoPath, lastPath);
    EXPECT_EQ(composition().photoX, c.loads ? 0 : 12);
    EXPECT_DOUBLE_EQ(composition().zoom, c.loads ? 1.0 : 1.5);
    EXPECT_EQ(composition().texts[0].state, c.loads ? kTextStateEmpty : kTextStateInUse);
  }
}

TEST_F(PhotoLoadingTest, JpegDecodesToThePicturesOwnPixels) {
  Image image(96, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y) {
    // Red grows with x and green with y, so a shifted, mirrored or channel-swapped result differs
    // from the expected one. The largest values are 95 x 2 = 190 and 63 x 3 = 189, so neither
    // wraps at 255.
    for (int x = 0; x < 96; ++x) image.setPixel(x, y, qRgb(x * 2, y * 3, 128));
  }
  QByteArray bytes;
  {
    // The inner scope finishes the writer and its buffer before the bytes are written to a file
    // and read again below.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    ASSERT_TRUE(writer.write(image));
  }
  install.WriteFile("p.jpg", bytes);
  const Image ours = LoadImageFile(install.PathOf("p.jpg"));
  Image qts;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    qts = reader.read();
  }
  ASSERT_EQ(ours.size(), QSize(96, 64));
  EXPECT_EQ(ours.format(), QImage::Format_RGB32);
  int worst = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 96; ++x) {
      const QRgb a = ours.pixel(x, y);
      const QRgb b = qts.pixel(x, y);
      // Keeps the largest difference of a channel over the whole picture, so one check after the
      // loop judges it. JPEG decoders may round differently, hence a limit of 2 and not equality.
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                        std::abs(qBlue(a) - qBlue(b))});
      ASSERT_EQ(qAlpha(a), 255);
    }
  }
  EXPECT_LE(worst, 2) << "the fast decoder gives what the image reader gives";

  const QByteArray truncated = bytes.left(bytes.size() / 3);
  install.WriteFile("cut.jpg", truncated);
  const Image cut = LoadImageFile(install.PathOf("cut.jpg"));
  // Either outcome is accepted, no image or one of full size, but not an image of some other size.
  EXPECT_TRUE(cut.isNull() || cut.size() == QSize(96, 64)) << "a cut file never crashes";
}

TEST_F(PhotoLoadingTest, GreyJpegStaysGrey) {
  Image grey(30, 20, QImage::Format_Grayscale8);
  grey.fill(77);
  install.WriteFile("g.jpg", Encoded(grey, "jpeg"));
  const Image loaded = LoadImageFile(install.PathOf("g.jpg"));
  ASSERT_EQ(loaded.size(), QSize(30, 20));
  // JPEG is lossy, so the grey value may come back slightly off 77.
  EXPECT_NEAR(qGray(loaded.pixel(10, 10)), 77, 2);
}

TEST(LooksLikePhotoFileTest, JudgesByContentOrAPhoneFormatsName) {
  TempInstall install;
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  install.WriteFile("photo.bin", png);
  install.WriteFile("phone.HEIC", "not checked until it is decoded");
  install.WriteFile("notes.jpg", "plain words");
  // Writing a file beneath it makes folder.png a directory, which must be refused although its
  // name ends like a picture's.
  install.WriteFile("folder.png/x", "x");
  EXPECT_TRUE(LooksLikePhotoFile(install.PathOf("photo.bin")));
  EXPECT_TRUE(LooksLikePhotoFile(install.PathOf("phone.HEIC")));
  EXPECT_FALSE(LooksLikePhotoFile(install.PathOf("notes.jpg")));
  EXPECT_FALSE(LooksLikePhotoFile(install.PathOf("folder.png")));
  EXPECT_FALSE(LooksLikePhotoFile(install.PathOf("missing.png")));
  EXPECT_FALSE(LooksLikePhotoFile(""));
  // Nothing but a regular file is opened, whatever its name says.
  for (const testing::HostileFile kind : testing::kHostileFiles) {
    const std::string path = install.PathOf("hostile.heic");
    if (kind == testing::HostileFile::SparseHuge) continue;  // a regular file, judged by name
    ASSERT_TRUE(testing::MakeHostileFile(kind, path)) << NameOf(kind);
    // Opening a FIFO for reading waits until something opens it for writing, so a check that
    // opened one would hang the test. Finish reports whether that happened.
    testing::FifoWatchdog watchdog(path);
    EXPECT_FALSE(LooksLikePhotoFile(path)) << NameOf(kind);
    EXPECT_FALSE(watchdog.Finish()) << NameOf(kind) << " blocked the check";
    // The same path is used for the next kind, so an empty directory left there is removed. On
    // anything else rmdir fails and changes nothing.
    QDir().rmdir(QString::fromStdString(path));
  }
}

}  // namespace
}  // namespace lumenfold
