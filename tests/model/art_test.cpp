#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <optional>

#include "formats/art_sources.h"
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
  LoadAllArt(program().Creation(), "", program().art);
  EXPECT_EQ(program().art[Art::MainBg]->size(), QSize(100, 80));

  WritePackOf({{"main_bg.png", picture}});
  LoadAllArt(program().Creation(), "", program().art);
  EXPECT_EQ(program().art[Art::MainBg]->size(), QSize(99, 80));
  EXPECT_EQ(program().art[Art::Exit]->size(), QSize(100, 80));  // not in the pack
  EXPECT_TRUE(program().packs.archives.empty());
}

TEST_F(ArtTest, MemberNamesMatchWithoutRegardToCase) {
  WritePackOf({{"MAIN_BG.PNG", Png({40, 30}, Qt::blue)}, {"back.PNG", Png({20, 10}, Qt::blue)}});
  LoadAllArt(program().Creation(), "", program().art);
  EXPECT_EQ(program().art[Art::MainBg]->size(), QSize(39, 30));
  // "Back.png" serves four screens, each with its own copy.
  for (Art back :
       {Art::CreateBack, Art::FrameBrowserBack, Art::ProjectBrowserBack, Art::OptionsBack}) {
    EXPECT_EQ(program().art[back]->size(), QSize(19, 10));
  }
}

TEST_F(ArtTest, LooseFileNamesMatchWithoutRegardToCase) {
  install.WriteFile("GameArt/MAIN_BG.PNG", Png({40, 30}, Qt::blue));
  install.WriteFile("GameArt/Exit.png", Png({21, 11}, Qt::blue));
  install.WriteFile("GameArt/exit.png", Png({12, 12}, Qt::blue));  // the exact name wins
  install.WriteFile("GameArt/Click.WAV", "RIFF");
  LoadAllArt(program().Creation(), "", program().art);
  EXPECT_EQ(program().art[Art::MainBg]->size(), QSize(40, 30));
  EXPECT_EQ(program().art[Art::Exit]->size(), QSize(12, 12));
  EXPECT_EQ(ArtPath(install.Folder(), "click.wav"), install.PathOf("GameArt/Click.WAV"));
  EXPECT_EQ(ArtPath(install.Folder(), "none.png"), install.PathOf("GameArt/none.png"));
}

TEST_F(ArtTest, MissingArtLoadsAsImagesWithoutPixels) {
  WritePackOf({{"exit.png", QByteArray("not a picture")}});
  install.WriteFile("GameArt/exit.png", Png({12, 12}, Qt::green));
  LoadAllArt(program().Creation(), "", program().art);
  for (std::size_t i = 0; i < kArtCount; ++i) {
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
  install.WriteFile("MyFrames/frame_00007.jpg", Png({60, 40}, Qt::gray));
  install.WriteFile("MyFrames/frame_00008.jpg", Png({10, 10}, Qt::gray));
  WritePackOf({{"frame_00007.jpg", Png({30, 30}, Qt::gray)}});
  LoadAllArt(program().Creation(), "", program().art);
  EXPECT_EQ(program().composition.projectNumber, 7);
  EXPECT_EQ(program().art.menuThumbnail.size(), QSize(60, 40));
}

// The 2x pack's picture stands in for a 1x picture only where its record
// names that 1x picture's bytes and it is exactly twice the size; any other
// 1x picture (a loose file of someone's own, an edited member) is scaled up
// smoothly instead. Members decode one column narrower than stored, in both
// packs alike.
TEST_F(ArtTest, DoubleArtIsTakenOnlyOverThe1xPictureItWasDrawnFrom) {
  const QByteArray stockBackground = Png({101, 80}, Qt::red);
  const QByteArray stockExit = Png({21, 20}, Qt::red);
  const QByteArray stockDelete = Png({11, 10}, Qt::red);
  const QByteArray stockLoading = Png({30, 20}, Qt::red);
  const QByteArray looseOptions = Png({30, 20}, Qt::red);
  WritePackOf({{"main_bg.png", stockBackground},
               {"exit.png", stockExit},
               {"delete.png", Png({11, 10}, Qt::green)}});
  install.WriteFile("GameArt/options_bg.png", looseOptions);
  install.WriteFile("GameArt/loading.png", Png({30, 20}, Qt::green));
  const std::vector<ArtSource> record = {{"MAIN_BG.png", Crc32Of(stockBackground)},
                                         {"exit.png", Crc32Of(stockExit)},
                                         {"delete.png", Crc32Of(stockDelete)},
                                         {"loading.png", Crc32Of(stockLoading)},
                                         {"options_bg.png", Crc32Of(looseOptions)}};
  ASSERT_TRUE(WritePack(install.PathOf("GameArt/lf_00@2x.lf8"),
                        {{"main_bg.png", Png({201, 160}, Qt::blue)},
                         {"exit.png", Png({40, 40}, Qt::blue)},
                         {"delete.png", Png({21, 20}, Qt::blue)},
                         {"loading.png", Png({61, 40}, Qt::blue)},
                         {"options_bg.png", Png({61, 40}, Qt::blue)},
                         {"back.png", Png({41, 40}, Qt::blue)},
                         {std::string(kArtSourcesMember), WriteArtSources(record)}}));
  LoadAllArt(program().Creation(), "", program().art);
  LoadDoubleArt(program().packs, program().settings.installFolder, program().art);

  const struct {
    Art art;
    const char* why;
    QSize size;
    QColor colour;
  } cases[] = {
      {Art::MainBg, "the stock member", {200, 160}, Qt::blue},
      {Art::OptionsBg, "a loose file, as the 2x was drawn from it", {60, 40}, Qt::blue},
      {Art::Exit, "a 2x picture of the wrong size", {40, 40}, Qt::red},
      {Art::Delete, "an edited member", {20, 20}, Qt::green},
      {Art::Loading, "a loose file of someone's own", {60, 40}, Qt::green},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const Image& twice = program().art.doubleImages[std::size_t(c.art)];
    EXPECT_EQ(twice.size(), c.size);
    EXPECT_EQ(twice.devicePixelRatio(), 2.0);
    EXPECT_EQ(twice.deviceIndependentSize().toSize(), program().art[c.art]->size());
    EXPECT_EQ(twice.pixelColor(c.size.width() / 2, c.size.height() / 2), c.colour);
  }
  EXPECT_TRUE(program().art.doubleImages[std::size_t(Art::CreateBack)].isNull())
      << "no 1x picture to stand in for";
  EXPECT_TRUE(program().packs.archives.empty());
}

// Without a readable record, or without a 2x pack, every 1x picture is
// scaled up smoothly.
TEST_F(ArtTest, WithoutARecordNo2xPictureIsTaken) {
  const QByteArray stockBackground = Png({101, 80}, Qt::red);
  WritePackOf({{"main_bg.png", stockBackground}});
  const QByteArray damaged = "0a1b2c3d main_bg.png\nnot a line\n";
  for (const std::optional<QByteArray>& record :
       {std::optional<QByteArray>(), std::optional<QByteArray>(damaged)}) {
    std::vector<PackInput> members = {{"main_bg.png", Png({201, 160}, Qt::blue)}};
    if (record) members.push_back({std::string(kArtSourcesMember), *record});
    ASSERT_TRUE(WritePack(install.PathOf("GameArt/lf_00@2x.lf8"), members));
    LoadAllArt(program().Creation(), "", program().art);
    LoadDoubleArt(program().packs, program().settings.installFolder, program().art);
    const Image& twice = program().art.doubleImages[std::size_t(Art::MainBg)];
    EXPECT_EQ(twice.size(), QSize(200, 160));
    EXPECT_EQ(twice.pixelColor(100, 80), QColor(Qt::red));
  }
  QFile::remove(QString::fromStdString(install.PathOf("GameArt/lf_00@2x.lf8")));
  LoadAllArt(program().Creation(), "", program().art);
  LoadDoubleArt(program().packs, program().settings.installFolder, program().art);
  EXPECT_EQ(program().art.doubleImages[std::size_t(Art::MainBg)].pixelColor(100, 80),
            QColor(Qt::red));
}

QByteArray Jpeg(QSize size, QColor color) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 95);
  return bytes;
}

// The splash at 2x: its 2x file where the 2x pack records the splash file
// as it is, else the splash scaled up smoothly.
TEST_F(ArtTest, TheDoubleSplashIsTakenOnlyOverTheSplashItWasDrawnFrom) {
  const QByteArray stock = Jpeg({80, 60}, Qt::red);
  const struct {
    const char* why;
    QByteArray splash;
    QSize doubleSize;
    QColor colour;
  } cases[] = {
      {"the stock splash", stock, {160, 120}, Qt::blue},
      {"a splash of someone's own", Jpeg({80, 60}, Qt::green), {160, 120}, Qt::green},
      {"a 2x file of the wrong size", stock, {150, 120}, Qt::red},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    install.WriteFile("GameArt/SplashScreen.jpg", c.splash);
    install.WriteFile("GameArt/SplashScreen@2x.jpg", Jpeg(c.doubleSize, Qt::blue));
    ASSERT_TRUE(WritePack(install.PathOf("GameArt/lf_00@2x.lf8"),
                          {{std::string(kArtSourcesMember),
                            WriteArtSources({{"SplashScreen.jpg", Crc32Of(stock)}})}}));
    const Image splash = LoadImageFile(install.PathOf("GameArt/SplashScreen.jpg"));
    const Image twice = LoadDoubleSplash(install.Folder(), "", splash);
    EXPECT_EQ(twice.size(), QSize(160, 120));
    EXPECT_EQ(twice.devicePixelRatio(), 2.0);
    const QColor middle = twice.pixelColor(80, 60);
    const QColor expected(c.colour);
    EXPECT_LE(std::abs(middle.red() - expected.red()) +
                  std::abs(middle.green() - expected.green()) +
                  std::abs(middle.blue() - expected.blue()),
              12)
        << middle.name().toStdString();
  }
  EXPECT_TRUE(LoadDoubleSplash(install.Folder(), "", Image()).isNull());
}

int ColourDistance(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
         std::abs(a.blue() - b.blue());
}

// The splash in the UI language, the English one where the language has
// none that shows, and at 2x each splash's own 2x file only where the 2x
// pack of that splash records its 1x file as it is.
TEST(SplashLanguageTest, TheSplashOfTheLanguageOrElseTheEnglishOne) {
  const QColor english = Qt::red, englishTwice = Qt::blue;
  const QColor german = Qt::green, germanTwice = Qt::yellow, own = Qt::magenta;
  const QByteArray englishSplash = Jpeg({80, 60}, english);
  const QByteArray germanSplash = Jpeg({80, 60}, german);
  enum class German { Stock, Missing, NotAPicture, Own };
  const struct {
    const char* why;
    const char* language;
    German germanFile;
    bool germanRecord;     // the German 2x pack names the German splash
    bool germanTwiceFile;  // SplashScreen_de@2x.jpg is there
    QColor shown;
    QColor shownTwice;
  } cases[] = {
      {"English", "", German::Stock, true, true, english, englishTwice},
      {"German", "de", German::Stock, true, true, german, germanTwice},
      {"French has no splash", "fr", German::Stock, true, true, english, englishTwice},
      {"no German splash", "de", German::Missing, true, true, english, englishTwice},
      {"a German splash without pixels", "de", German::NotAPicture, true, true, english,
       englishTwice},
      {"no German 2x record", "de", German::Stock, false, true, german, german},
      {"no German 2x file", "de", German::Stock, true, false, german, german},
      {"a German splash of someone's own", "de", German::Own, true, true, own, own},
      {"a language the program has no words for", "../de", German::Stock, true, true, english,
       englishTwice},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    testing::TempInstall install;
    QDir().mkpath(QString::fromStdString(install.PathOf("GameArt")));
    install.WriteFile("GameArt/SplashScreen.jpg", englishSplash);
    install.WriteFile("GameArt/SplashScreen@2x.jpg", Jpeg({160, 120}, englishTwice));
    ASSERT_TRUE(WritePack(install.PathOf("GameArt/lf_00@2x.lf8"),
                          {{std::string(kArtSourcesMember),
                            WriteArtSources({{"SplashScreen.jpg", Crc32Of(englishSplash)}})}}));
    switch (c.germanFile) {
      case German::Stock:
        install.WriteFile("GameArt/SplashScreen_de.jpg", germanSplash);
        break;
      case German::Missing:
        break;
      case German::NotAPicture:
        install.WriteFile("GameArt/SplashScreen_de.jpg", "JFIF");
        break;
      case German::Own:
        install.WriteFile("GameArt/SplashScreen_de.jpg", Jpeg({80, 60}, own));
        break;
    }
    if (c.germanTwiceFile) {
      install.WriteFile("GameArt/SplashScreen_de@2x.jpg", Jpeg({160, 120}, germanTwice));
    }
    if (c.germanRecord) {
      ASSERT_TRUE(WritePack(install.PathOf("GameArt/lf_00_de@2x.lf8"),
                            {{std::string(kArtSourcesMember),
                              WriteArtSources({{"SplashScreen_de.jpg", Crc32Of(germanSplash)}})}}));
    }
    const Image splash = LoadSplash(install.Folder(), c.language);
    ASSERT_EQ(splash.size(), QSize(80, 60));
    EXPECT_LE(ColourDistance(splash.pixelColor(40, 30), c.shown), 12)
        << splash.pixelColor(40, 30).name().toStdString();
    const Image twice = LoadDoubleSplash(install.Folder(), c.language, splash);
    ASSERT_EQ(twice.size(), QSize(160, 120));
    EXPECT_EQ(twice.devicePixelRatio(), 2.0);
    EXPECT_LE(ColourDistance(twice.pixelColor(80, 60), c.shownTwice), 12)
        << twice.pixelColor(80, 60).name().toStdString();
  }
}

TEST(SplashLanguageTest, SplashNamesOnlyOfTheProgramsLanguages) {
  EXPECT_EQ(SplashName("", 1), "SplashScreen.jpg");
  EXPECT_EQ(SplashName("", 2), "SplashScreen@2x.jpg");
  EXPECT_EQ(SplashName("de", 1), "SplashScreen_de.jpg");
  EXPECT_EQ(SplashName("es", 2), "SplashScreen_es@2x.jpg");
  for (const char* stranger : {"../de", "DE", "en", "de/.."}) {
    EXPECT_EQ(SplashName(stranger, 1), "") << stranger;
  }
  // No splash at all: nothing to show, at either size.
  testing::TempInstall install;
  EXPECT_TRUE(LoadSplash(install.Folder(), "de").isNull());
  EXPECT_TRUE(LoadDoubleSplash(install.Folder(), "de", Image()).isNull());
}

TEST_F(ArtTest, NothingIsLeftInTheInstallFolder) {
  WritePackOf({{"main_bg.png", Png({10, 10}, Qt::red)}});
  const QStringList before = QDir(QString::fromStdString(install.Folder())).entryList(QDir::Files);
  LoadAllArt(program().Creation(), "", program().art);
  EXPECT_EQ(QDir(QString::fromStdString(install.Folder())).entryList(QDir::Files), before);
}

}  // namespace
}  // namespace lumenfold
