#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <array>
#include <set>

#include "base/files.h"
#include "base/text_codec.h"
#include "model/project_names.h"
#include "model/settings.h"
#include "support/file_contents.h"
#include "support/temp_install.h"

namespace lumenfold {
namespace {

using testing::ReadWholeFile;
using testing::TempInstall;

TEST(SettingsTest, StartUpLoadClampsOnlyFromBelow) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, std::int32_t>> stored;
    bool fullScreen;
    std::int32_t jpegQuality, growStep, rotStep;
  };
  const std::vector<Case> cases = {
      {"nothing stored: the best quality", {}, false, 100, 3, 3},
      {"quality 10 clamps", {{"CompValue", 10}}, false, 30, 3, 3},
      {"stored 30 kept", {{"CompValue", 30}}, false, 30, 3, 3},
      {"stored 60 kept", {{"CompValue", 60}}, false, 60, 3, 3},
      {"quality 45 kept", {{"CompValue", 45}}, false, 45, 3, 3},
      {"no upper clamp", {{"CompValue", 75}, {"GrowStep", 9}, {"RotStep", 40}}, false, 75, 9, 40},
      {"zero steps", {{"GrowStep", 0}, {"RotStep", 0}}, false, 100, 3, 3},
      {"negative steps", {{"GrowStep", -4}, {"RotStep", -1}}, false, 100, 3, 3},
      {"grow 7", {{"GrowStep", 7}}, false, 100, 7, 3},
      {"full screen 2", {{"FullScreen", 2}}, true, 100, 3, 3},
      {"full screen 0", {{"FullScreen", 0}}, false, 100, 3, 3},
  };
  for (const Case& c : cases) {
    TempInstall install;
    for (const auto& [name, value] : c.stored) {
      WriteSettingInt(install.program.settingsStore, name, name, value);
    }
    install.LoadSettings();
    const Settings& s = install.program.settings;
    EXPECT_EQ(s.fullScreen, c.fullScreen) << c.name;
    EXPECT_EQ(s.jpegQuality, c.jpegQuality) << c.name;
    EXPECT_EQ(s.growStep, c.growStep) << c.name;
    EXPECT_EQ(s.rotStep, c.rotStep) << c.name;
    // The stored value itself is never rewritten by the clamp.
    for (const auto& [name, value] : c.stored) {
      std::int32_t stored = 12345;
      stored = ReadSettingInt(install.program.settingsStore, name, name).ValueOr(stored);
      EXPECT_EQ(stored, value) << c.name << " " << name;
    }
  }
}

TEST(SettingsTest, TheFirstAccessCreatesTheStoreWithItsClassString) {
  TempInstall install;
  EXPECT_FALSE(FileExists(install.SettingsFile()));
  install.LoadSettings();
  EXPECT_TRUE(FileExists(install.SettingsFile()));
  EXPECT_EQ(SettingsKeyClass(install.program.settingsStore), "FullScreen");
  // Later accesses with other class strings do not change it.
  WriteSettingInt(install.program.settingsStore, "CurrentFrame", "FrameCount", 4);
  EXPECT_EQ(SettingsKeyClass(install.program.settingsStore), "FullScreen");
}

TEST(SettingsTest, AStoreCreatedByAFrameCountAccessCarriesThatClass) {
  TempInstall install;
  WriteSettingInt(install.program.settingsStore, "CurrentFrame", "FrameCount", 4);
  EXPECT_EQ(SettingsKeyClass(install.program.settingsStore), "FrameCount");
}

TEST(SettingsTest, OpenReportsWhetherTheStoreExisted) {
  TempInstall install;
  const Result<bool> first = OpenSettingsKey(install.program.settingsStore, "PhotoPath");
  ASSERT_TRUE(first.Ok());
  EXPECT_FALSE(*first);
  const Result<bool> second = OpenSettingsKey(install.program.settingsStore, "PhotoPath");
  ASSERT_TRUE(second.Ok());
  EXPECT_TRUE(*second);
  // A folder where the file belongs can be neither read nor replaced.
  ASSERT_TRUE(MakeFolder(install.PathOf("settings.d")));
  const Result<bool> folder =
      OpenSettingsKey(SettingsStore(install.PathOf("settings.d")), "PhotoPath");
  ASSERT_FALSE(folder.Ok());
  EXPECT_NE(folder.Reason().find("settings.d"), std::string::npos) << folder.Reason();
}

TEST(SettingsTest, InstallFolderRules) {
  struct Case {
    const char* name;
    bool storeExists;
    const char* installPath;  // nullptr: no value; below the temporary folder
    const char* expected;     // nullptr means the program's own folder
  };
  // "content" holds the art folder, "stale" is there without it.
  const std::vector<Case> cases = {
      {"no store", false, nullptr, nullptr},
      {"store without InstallPath", true, nullptr, nullptr},
      {"InstallPath stored", true, "content/", "content/"},
      {"InstallPath without trailing slash", true, "content", "content/"},
      {"a folder without GameArt", true, "stale/", nullptr},
      {"a folder that is gone", true, "gone/", nullptr},
      {"GameArt as a file", true, "artfile/", nullptr},
  };
  for (const Case& c : cases) {
    TempInstall install;
    const std::string base = PathFromQString(install.dir.path()) + "/";
    ASSERT_TRUE(MakeFolder(base + "content/GameArt"));
    ASSERT_TRUE(MakeFolder(base + "stale/4X6"));
    ASSERT_TRUE(MakeFolder(base + "artfile"));
    ASSERT_TRUE(WriteFileAtomically(base + "artfile/GameArt", "x"));
    if (c.storeExists) WriteSettingInt(install.program.settingsStore, "PA", "PA", 0);
    if (c.installPath != nullptr) {
      WriteSettingText(install.program.settingsStore, "InstallPath", "InstallPath",
                       base + c.installPath);
    }
    install.program.settings.installFolder.clear();
    install.LoadSettings();
    EXPECT_EQ(install.program.settings.installFolder,
              c.expected == nullptr ? install.program.programFolder : base + c.expected)
        << c.name;
  }
}

TEST(SettingsTest, FailedReadsLeaveTheDestination) {
  TempInstall install;
  const SettingsStore& store = install.program.settingsStore;
  WriteSettingText(store, "CompValue", "CompValue", "not a number");
  WriteSettingText(store, "GrowStep", "GrowStep", "99999999999");
  std::int32_t value = 77;
  value = ReadSettingInt(store, "Missing", "Missing").ValueOr(value);
  EXPECT_EQ(value, 77);
  value = ReadSettingInt(store, "CompValue", "CompValue").ValueOr(value);
  EXPECT_EQ(value, 77);
  value = ReadSettingInt(store, "GrowStep", "GrowStep").ValueOr(value);
  EXPECT_EQ(value, 77);
  std::string text = "kept";
  text = ReadSettingText(store, "PhotoPath", "PhotoPath").ValueOr(text);
  EXPECT_EQ(text, "kept");
  // Each failure says which kind it is.
  EXPECT_EQ(ReadSettingInt(store, "Missing", "Missing").ErrorKind(), ErrorCode::NotFound);
  EXPECT_EQ(ReadSettingInt(store, "CompValue", "CompValue").ErrorKind(), ErrorCode::Malformed);
  EXPECT_EQ(ReadSettingInt(store, "GrowStep", "GrowStep").ErrorKind(), ErrorCode::Malformed);
}

TEST(SettingsTest, TextValuesRoundTripAndAreBounded) {
  TempInstall install;
  const SettingsStore& store = install.program.settingsStore;
  const std::string odd = "/home/me/My Photos/=weird\\name\nwith\x01 bytes \xE9";
  WriteSettingText(store, "PhotoPath", "PhotoPath", odd);
  std::string back;
  back = ReadSettingText(store, "PhotoPath", "PhotoPath").ValueOr(back);
  EXPECT_EQ(back, odd);
  WriteSettingText(store, "PhotoPath", "PhotoPath", std::string(400, 'x'));
  back = ReadSettingText(store, "PhotoPath", "PhotoPath").ValueOr(back);
  EXPECT_EQ(back.size(), 259u);
}

TEST(SettingsTest, AnUnwritableStoreLeavesTheDefaults) {
  TempInstall install;
  // The settings folder's place is taken by a plain file: nothing can be created.
  install.WriteFile("../config", "in the way");
  install.LoadSettings();
  EXPECT_EQ(install.program.settings.jpegQuality, kDefaultJpegQuality);
  EXPECT_EQ(install.program.settings.growStep, 3);
  EXPECT_EQ(install.program.settings.installFolder, install.program.programFolder);
  WriteSettingInt(install.program.settingsStore, "CompValue", "CompValue", 60);
  std::int32_t value = 0;
  value = ReadSettingInt(install.program.settingsStore, "CompValue", "CompValue").ValueOr(value);
  EXPECT_EQ(value, 0);
}

TEST(SettingsTest, ADamagedStoreYieldsWhatItCan) {
  TempInstall install;
  install.LoadSettings();
  QFile file(QString::fromStdString(install.SettingsFile()));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const char damaged[] = "garbage\x00\xFF line\n[Values]\nCompValue=60\n=5\nGrowStep\n";
  file.write(damaged, sizeof damaged - 1);
  file.close();
  install.LoadSettings();
  EXPECT_EQ(install.program.settings.jpegQuality, 60);
  EXPECT_EQ(install.program.settings.growStep, 3);
}

TEST(SettingsTest, ProjectNumbersAreHandedOutInTurn) {
  TempInstall install;
  install.LoadSettings();
  const SettingsStore& store = install.program.settingsStore;
  WriteSettingInt(store, "ZNNextProject", "ZNNextProject", 7);
  std::int32_t number = 0;
  TakeNextProjectNumber(store, install.program.settings, number);
  EXPECT_EQ(number, 7);
  TakeNextProjectNumber(store, install.program.settings, number);
  EXPECT_EQ(number, 8);
}

TEST(SettingsTest, WithoutANextNumberNoSavedProjectIsReused) {
  TempInstall install;
  install.LoadSettings();
  install.WriteFile("MyFrames/frame_00004.bwk", "x");
  install.WriteFile("MyFrames/frame_00012.jpg", "x");
  install.WriteFile("MyFrames/frame_123456.bwk", "x");
  install.WriteFile("MyFrames/notes.txt", "x");
  const SettingsStore& store = install.program.settingsStore;
  std::int32_t number = 0;
  TakeNextProjectNumber(store, install.program.settings, number);
  EXPECT_EQ(number, 123457);
  std::int32_t next = 0;
  next = ReadSettingInt(store, "ZNNextProject", "ZNNextProject").ValueOr(next);
  EXPECT_EQ(next, 123458);
}

TEST(SettingsTest, WithoutAnyProjectsNumberingStartsAfterTheCurrentOne) {
  TempInstall install;
  install.LoadSettings();
  std::int32_t number = -5;
  TakeNextProjectNumber(install.program.settingsStore, install.program.settings, number);
  EXPECT_EQ(number, 0);
  WriteSettingInt(install.program.settingsStore, "ZNCurrentProject", "ZNCurrentProject", 3);
  WriteSettingText(install.program.settingsStore, "ZNNextProject", "ZNNextProject", "");
  TakeNextProjectNumber(install.program.settingsStore, install.program.settings, number);
  EXPECT_EQ(number, 4);
}

TEST(SettingsTest, ASavedProjectsNumberIsNeverHandedOutAgain) {
  struct Case {
    const char* what;
    const char* storedNext;  // nullptr: none stored
    std::vector<const char*> files;
    std::int32_t handedOut;
    std::int32_t nextStored;
  };
  const std::vector<Case> cases = {
      {"a free number", "7", {"frame_00003.bwk"}, 7, 8},
      {"past the saved ones", "7", {"frame_00007.bwk", "frame_00008.jpg", "frame_9.bwk"}, 10, 11},
      {"at the limit, lowest free", "2147483647", {"frame_00000.bwk", "frame_00001.jpg"}, 2, 3},
      {"at the limit, nothing saved", "2147483647", {}, 0, 1},
      {"saved ones up to the limit", "2147483646", {"frame_2147483646.bwk"}, 0, 1},
      {"a negative counter", "-4", {"frame_00000.jpg"}, 1, 2},
      {"none stored, highest saved at the limit", nullptr, {"frame_2147483647.bwk"}, 0, 1},
  };
  for (const Case& c : cases) {
    TempInstall install;
    install.LoadSettings();
    const SettingsStore& store = install.program.settingsStore;
    for (const char* file : c.files) install.WriteFile(std::string("MyFrames/") + file, "x");
    if (c.storedNext != nullptr)
      WriteSettingText(store, "ZNNextProject", "ZNNextProject", c.storedNext);
    std::int32_t number = -1;
    TakeNextProjectNumber(store, install.program.settings, number);
    EXPECT_EQ(number, c.handedOut) << c.what;
    std::int32_t next = -1;
    next = ReadSettingInt(store, "ZNNextProject", "ZNNextProject").ValueOr(next);
    EXPECT_EQ(next, c.nextStored) << c.what;
  }
}

TEST(SettingsTest, TwoRunningCopiesNeverShareANumberOrLoseAProject) {
  TempInstall install;
  install.LoadSettings();
  constexpr int kEach = 40;
  std::array<QProcess, 2> copies;
  for (QProcess& copy : copies) {
    copy.start(QStringLiteral(LUMENFOLD_COUNTER_CHILD),
               {QString::fromStdString(install.Folder()),
                QString::fromStdString(install.SettingsFile()), QString::number(kEach)});
  }
  std::set<std::int32_t> numbers;
  for (QProcess& copy : copies) {
    ASSERT_TRUE(copy.waitForFinished(120000));
    ASSERT_EQ(copy.exitCode(), 0);
    for (const QByteArray& line : copy.readAllStandardOutput().split('\n')) {
      if (!line.isEmpty()) numbers.insert(line.toInt());
    }
  }
  EXPECT_EQ(numbers.size(), std::size_t(2 * kEach));
  const QStringList projects = QDir(QString::fromStdString(install.PathOf("MyFrames")))
                                   .entryList({QStringLiteral("*.bwk")}, QDir::Files);
  EXPECT_EQ(projects.size(), 2 * kEach);
}

TEST(SettingsTest, AStoreOfMegabytesIsUnreadableAndLeftAsItIs) {
  struct Case {
    qsizetype size;
    std::int32_t jpegQuality;  // as the start-up load finds it
  };
  for (const Case& c : {Case{qsizetype(kMaxSettingsFileBytes), 80},
                        Case{qsizetype(kMaxSettingsFileBytes) + 1, kDefaultJpegQuality},
                        Case{qsizetype(8) << 20, kDefaultJpegQuality}}) {
    TempInstall install;
    QByteArray bytes = "[Key]\nClass=CompValue\n[Values]\nCompValue=80\n";
    const QByteArray comment = ";" + QByteArray(99, 'x') + "\n";
    while (bytes.size() + comment.size() <= c.size) bytes += comment;
    bytes += QByteArray(c.size - bytes.size() - 1, ';') + "\n";
    ASSERT_EQ(bytes.size(), c.size);
    ASSERT_TRUE(MakeFolder(PathFromQString(QFileInfo(install.SettingsFile().c_str()).path())));
    ASSERT_TRUE(WriteFileAtomically(install.SettingsFile(), bytes));

    install.LoadSettings();
    EXPECT_EQ(install.program.settings.jpegQuality, c.jpegQuality) << c.size;
    const SettingsStore& store = install.program.settingsStore;
    WriteSettingInt(store, "GrowStep", "GrowStep", 9);
    std::int32_t number = 0;
    TakeNextProjectNumber(store, install.program.settings, number);
    std::int32_t growStep = 0;
    growStep = ReadSettingInt(store, "GrowStep", "GrowStep").ValueOr(growStep);
    if (c.jpegQuality == kDefaultJpegQuality) {  // unreadable
      EXPECT_EQ(ReadWholeFile(install.SettingsFile()), bytes) << c.size;
      EXPECT_EQ(growStep, 0);
    } else {
      EXPECT_EQ(growStep, 9);
    }
  }
}

TEST(SettingsTest, OneReadingServesEveryValue) {
  TempInstall install;
  const SettingsStore& store = install.program.settingsStore;
  const SettingsSnapshot created(store, kJpegQualitySetting);
  EXPECT_TRUE(created.Opened());
  EXPECT_FALSE(created.Existed());
  EXPECT_EQ(SettingsKeyClass(store), "CompValue");
  WriteSettingInts(store, {{kJpegQualitySetting, 55}, {kGrowStepSetting, 4}});
  WriteSettingText(store, kPhotoPathSetting, "/photos");

  const SettingsSnapshot stored(store, kRotStepSetting);
  EXPECT_TRUE(stored.Existed());
  const Result<std::int32_t> quality = stored.ReadInt(kJpegQualitySetting);
  const Result<std::int32_t> grow = stored.ReadInt(kGrowStepSetting);
  const Result<std::int32_t> rot = stored.ReadInt(kRotStepSetting);
  const Result<std::string> folder = stored.ReadText(kPhotoPathSetting);
  ASSERT_TRUE(quality);
  ASSERT_TRUE(grow);
  ASSERT_FALSE(rot);
  ASSERT_TRUE(folder);
  EXPECT_EQ(*quality, 55);
  EXPECT_EQ(*grow, 4);
  EXPECT_EQ(rot.ErrorKind(), ErrorCode::NotFound);
  EXPECT_EQ(rot.Reason(), "No setting RotStep is stored");
  EXPECT_EQ(*folder, "/photos");
  // Later writes do not change a reading already made.
  WriteSettingInt(store, kJpegQualitySetting, 90);
  EXPECT_EQ(stored.ReadInt(kJpegQualitySetting).ValueOr(0), 55);
}

TEST(SettingsTest, PhotoFolderSplits) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      // A backslash is part of a name here, never a separator.
      {"/home/me/Pictures/back\\slash.jpg", "/home/me/Pictures"},
      {"/home/me/a\\b/beach.jpg", "/home/me/a\\b"},
      {"D:\\Pictures\\beach.jpg", ""},
      {"/home/me/Pictures/beach.jpg", "/home/me/Pictures"},
      {"/x.jpg", "/"},
      {"/home/me/Pictures/", "/home/me/Pictures"},
      {"beach.jpg", ""},
  };
  for (const auto& [path, folder] : cases) EXPECT_EQ(PhotoFolderOf(path), folder) << path;
}

TEST(SettingsTest, ProjectNumbersComeFromAllDigitsAfterThePrefix) {
  std::int32_t number = 0;
  EXPECT_TRUE(ProjectNumberFromName("frame_00007.bwk", number));
  EXPECT_EQ(number, 7);
  EXPECT_TRUE(ProjectNumberFromName("frame_1234567.jpg", number));
  EXPECT_EQ(number, 1234567);
  EXPECT_FALSE(ProjectNumberFromName("frame_.jpg", number));
  EXPECT_FALSE(ProjectNumberFromName("photo_00007.jpg", number));
  EXPECT_FALSE(ProjectNumberFromName("frame_99999999999.bwk", number));
}

// Where the content is found and where the program writes, for the layouts
// a program can be installed in.
class FolderPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = PathFromQString(install_.dir.path()) + "/";
    for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME"}) saved_.push_back(qgetenv(name));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(base_ + "home/data"));
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(base_ + "home/cache"));
  }
  void TearDown() override {
    qputenv("XDG_DATA_HOME", saved_[0]);
    qputenv("XDG_CACHE_HOME", saved_[1]);
  }
  Settings Load(const std::string& programFolder) {
    Settings settings;
    LoadFolderSettings(install_.program.settingsStore, programFolder, settings);
    return settings;
  }

  TempInstall install_;
  std::string base_;
  std::vector<QByteArray> saved_;
};

TEST_F(FolderPlacementTest, ContentBesideAWritableProgramKeepsEverythingThere) {
  ASSERT_TRUE(MakeFolder(base_ + "own/GameArt"));
  const Settings settings = Load(base_ + "own/");
  EXPECT_EQ(settings.installFolder, base_ + "own/");
  EXPECT_EQ(settings.dataFolder, base_ + "own/");
  EXPECT_EQ(settings.cacheFolder, base_ + "own/");
}

TEST_F(FolderPlacementTest, APrefixInstallReadsItsShareFolderAndWritesTheUsersFolders) {
  ASSERT_TRUE(MakeFolder(base_ + "usr/bin"));
  ASSERT_TRUE(MakeFolder(base_ + "usr/share/lumenfold/GameArt"));
  EXPECT_EQ(DefaultInstallFolder(base_ + "usr/bin/"), base_ + "usr/share/lumenfold/");
  // Written nowhere under the prefix, even by a user who could.
  const Settings settings = Load(base_ + "usr/bin/");
  EXPECT_EQ(settings.installFolder, base_ + "usr/share/lumenfold/");
  EXPECT_EQ(settings.dataFolder, base_ + "home/data/Lumenfold/");
  EXPECT_EQ(settings.cacheFolder, base_ + "home/cache/lumenfold/");
  // Nothing is made or copied until something is written.
  EXPECT_FALSE(QFileInfo::exists(PathToQString(base_ + "home")));
}

TEST_F(FolderPlacementTest, AReadOnlyInstallFolderWritesTheUsersFolders) {
  ASSERT_TRUE(MakeFolder(base_ + "locked/GameArt"));
  const QString locked = PathToQString(base_ + "locked");
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
  if (access(locked.toLocal8Bit().constData(), W_OK) == 0) {
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    GTEST_SKIP() << "this user may write into a read-only folder";
  }
  const Settings settings = Load(base_ + "locked/");
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(settings.installFolder, base_ + "locked/");
  EXPECT_EQ(settings.dataFolder, base_ + "home/data/Lumenfold/");
  EXPECT_EQ(settings.cacheFolder, base_ + "home/cache/lumenfold/");
}

TEST_F(FolderPlacementTest, WithoutContentAnywhereTheProgramsFolderIsTaken) {
  ASSERT_TRUE(MakeFolder(base_ + "bare/bin"));
  EXPECT_EQ(DefaultInstallFolder(base_ + "bare/bin/"), base_ + "bare/bin/");
}

}  // namespace
}  // namespace lumenfold
