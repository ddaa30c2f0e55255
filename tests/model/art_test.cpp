/*
 * Tests how art is found and loaded: from the pack in GameArt, from loose files beside it and, for
 * the menu thumbnail, from the project folder. A test lays out files in a temporary install, runs
 * LoadAllArt and then mostly compares image sizes, since the size shows which candidate was used.
 * Pictures from a pack come out one column narrower than they were stored, which the expected
 * numbers take into account.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>

#include "formats/pack_writer.h"
#include "model/art.h"
#include "support/temp_install.h"
#include "ui/program.h"

namespace lumenfold {
namespace {

QByteArray Png(QSize size, QColor color) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class ArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install.LoadSettings();
    QDir().mkpath(QString::fromStdString(install.PathOf("GameArt")));
  }
  // ASSERT_TRUE in a helper returns from the helper alone; the test that called it runs on and is
  // marked as failed.
  void WritePackOf(const std::vector<PackInput>& members) {
    ASSERT_TRUE(WritePack(install.PathOf("GameArt/lf_00.lf8"), members));
  }
  Program& program() { return install.program; }
  testing::TempInstall install;
};

TEST_F(ArtTest, APackMemberIsOneColumnNarrowerThanTheLooseFile) {
  const QByteArray picture = Png({100, 80}, Qt::red);
  install.WriteFile("GameArt/main_bg.png", picture);
  install.WriteFile("GameArt/exit.png", picture);
  LoadAllArt(program().Creation(), program().art);
  EXPECT_EQ(program().art[Art::MainBg]->size(), QSize(100, 80));

  // The loose file is still there, so 99 instead of 100 columns shows that the pack is asked
  // first.
  WritePackOf({{"main_bg.png", picture}});
  LoadAllArt(program().Creation(), program().art);
  EXPECT_EQ(program().art[Art::MainBg]->size(), QSize(99, 80));
  EXPECT_EQ(program().art[Art::Exit]->size(), QSize(100, 80));  // not in the pack
  EXPECT_TRUE(program().packs.archives.empty());
}

TEST_F(ArtTest, MemberNamesMatchWithoutRegardToCase) {
  WritePackOf({{"MAIN_BG.PNG", Png({40, 30}, Qt::blue)}, {"back.PNG", Png({20, 10}, Qt::blue)}});
  LoadAllArt(program().Creation(), program().art);
  EXPECT_EQ(program().art[Art::MainBg]->size(), QSize(39, 30));
  // "Back.png" serves four screens, each with its own copy.
  for (Art back :
       {Art::CreateBack, Art::FrameBrowserBack, Art::ProjectBrowserBack, Art::OptionsBack}) {
    // The stored picture is 20 wide, less one column.
    EXPECT_EQ(program().art[back]->size(), QSize(19, 10));
  }
}

TEST_F(ArtTest, LooseFileNamesMatchWithoutRegardToCase) {
  install.WriteFile("GameArt/MAIN_BG.PNG", Png({40, 30}, Qt::blue));
  install.WriteFile("GameArt/Exit.png", Png({21, 11}, Qt::blue));
  install.WriteFile("GameArt/exit.png", Png({12, 12}, Qt::blue));  // the exact name wins
  install.WriteFile("GameArt/Click.WAV", "RIFF");
  LoadAllArt(program().Creation(), program().art);
  EXPECT_EQ(program().art[Art::MainBg]->size(), QSize(40, 30));
  EXPECT_EQ(program().art[Art::Exit]->size(), QSize(12, 12));
  // A match gives the path as spelled on disk; without one, the name asked for is used unchanged.
  EXPECT_EQ(ArtPath(install.Folder(), "click.wav"), install.PathOf("GameArt/Click.WAV"));
  EXPECT_EQ(ArtPath(install.Folder(), "none.png"), install.PathOf("GameArt/none.png"));
}

TEST_F(ArtTest, MissingArtLoadsAsImagesWithoutPixels) {
  WritePackOf({{"exit.png", QByteArray("not a picture")}});
  install.WriteFile("GameArt/exit.png", Png({12, 12}, Qt::green));
  LoadAllArt(program().Creation(), program().art);
  for (std::size_t i = 0; i < kArtCount; ++i) {
    // A picture that can't be found is still entered as an empty image, so a missing value and a
    // null image are different states.
    ASSERT_TRUE(program().art.images[i].has_value()) << kArtNames[i];
    if (Art(i) != Art::Exit) {
      EXPECT_TRUE(program().art.images[i]->isNull()) << kArtNames[i];
    }
  }
  // A member that does not decode leaves the loose file to serve.
  EXPECT_EQ(program().art[Art::Exit]->size(), QSize(12, 12));
  EXPECT_TRUE(program().art.menuThumbnail.isNull());
}

TEST_F(ArtTest, TheThumbnailIsTheCurrentProjectsPictureFromTheProjectFolder) {
  WriteSettingInt(program().settingsStore, "ZNCurrentProject", "ZNCurrentProject", 7);
  // Three candidates: 60 wide for project 7 in the project folder, 10 for another project, and 30
  // for the same name in the pack, which must not be used.
  install.WriteFile("MyFrames/frame_00007.jpg", Png({60, 40}, Qt::gray));
  install.WriteFile("MyFrames/frame_00008.jpg", Png({10, 10}, Qt::gray));
  WritePackOf({{"frame_00007.jpg", Png({30, 30}, Qt::gray)}});
  LoadAllArt(program().Creation(), program().art);
  EXPECT_EQ(program().composition.projectNumber, 7);
  EXPECT_EQ(program().art.menuThumbnail.size(), QSize(60, 40));
}

TEST_F(ArtTest, DoubleArtIsTakenOnlyAtExactlyTwiceTheSize) {
  // Members decode one column narrower than stored, in both packs alike.
  WritePackOf({{"main_bg.png", Png({101, 80}, Qt::red)}, {"exit.png", Png({21, 20}, Qt::red)}});
  // main_bg decodes to 200x160, twice the 100x80 of the normal pack. exit decodes to 39x40 against
  // 20x20, one column short. back gives 40x40 but has no normal picture to compare with.
  ASSERT_TRUE(
      WritePack(install.PathOf("GameArt/lf_00@2x.lf8"), {{"MAIN_BG.png", Png({201, 160}, Qt::blue)},
                                                         {"exit.png", Png({40, 40}, Qt::blue)},
                                                         {"back.png", Png({41, 40}, Qt::blue)}}));
  LoadAllArt(program().Creation(), program().art);
  // Must run after LoadAllArt, because the sizes it checks against are those of the images already
  // loaded.
  LoadDoubleArt(program().packs, program().settings.installFolder, program().art);
  const Image& background = program().art.doubleImages[std::size_t(Art::MainBg)];
  EXPECT_EQ(background.size(), QSize(200, 160));
  EXPECT_EQ(background.devicePixelRatio(), 2.0);
  // 200x160 at a pixel ratio of 2 takes up 100x80, the same room as the normal picture.
  EXPECT_EQ(background.deviceIndependentSize().toSize(), program().art[Art::MainBg]->size());
  EXPECT_TRUE(program().art.doubleImages[std::size_t(Art::Exit)].isNull()) << "wrong size";
  EXPECT_TRUE(program().art.doubleImages[std::size_t(Art::CreateBack)].isNull())
      << "no 1x picture to stand in for";
  EXPECT_TRUE(program().packs.archives.empty());
}

TEST_F(ArtTest, NothingIsLeftInTheInstallFolder) {
  WritePackOf({{"main_bg.png", Png({10, 10}, Qt::red)}});
  const QStringList before = QDir(QString::fromStdString(install.Folder())).entryList(QDir::Files);
  LoadAllArt(program().Creation(), program().art);
  EXPECT_EQ(QDir(QString::fromStdString(install.Folder())).entryList(QDir::Files), before);
}

}  // namespace
}  // namespace lumenfold
