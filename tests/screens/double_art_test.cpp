#include <gtest/gtest.h>

#include <QDir>
#include <QGraphicsView>
#include <QTest>

#include "formats/art_sources.h"
#include "formats/pack_writer.h"
#include "model/art.h"
#include "model/settings.h"
#include "support/frame_fixtures.h"
#include "support/temp_install.h"
#include "ui/back_window.h"
#include "ui/screen_widget.h"
#include "ui/window_set.h"

namespace lumenfold {
namespace {

using testing::SolidImageFile;
using testing::TempInstall;

const QColor kStock(200, 30, 30);
const QColor kStockTwice(30, 30, 200);
const QColor kOwn(30, 160, 30);

// How the 1x main_bg.png reaches the program.
enum class OwnArt { None, EditedMember, LooseFile };

// An install whose art folder holds a 1x pack, the 2x pack drawn from the
// stock 1x main_bg.png with its record, and (as the case says) someone's
// own main_bg.png in place of the stock one.
void WriteArt(const TempInstall& install, OwnArt own) {
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(install.PathOf("GameArt"))));
  // Stored one column wider: the program shows members one column narrower.
  const QByteArray stock = SolidImageFile(801, 600, kStock);
  std::vector<PackInput> single = {{"exit.png", SolidImageFile(9, 8, kStock)}};
  if (own == OwnArt::None) single.push_back({"main_bg.png", stock});
  if (own == OwnArt::EditedMember) {
    single.push_back({"main_bg.png", SolidImageFile(801, 600, kOwn)});
  }
  if (own == OwnArt::LooseFile)
    install.WriteFile("GameArt/main_bg.png", SolidImageFile(800, 600, kOwn));
  ASSERT_TRUE(WritePack(install.PathOf("GameArt/lf_00.lf8"), single));
  ASSERT_TRUE(WritePack(
      install.PathOf("GameArt/lf_00@2x.lf8"),
      {{"main_bg.png", SolidImageFile(1601, 1200, kStockTwice)},
       {std::string(kArtSourcesMember), WriteArtSources({{"main_bg.png", Crc32Of(stock)}})}}));
}

QColor Expected(OwnArt own) {
  return own == OwnArt::None ? kStockTwice : kOwn;
}

class DoubleArtTest : public ::testing::TestWithParam<OwnArt> {};

// Full-screen on a 1600x1200 display every screen pixel is four device
// pixels: the main menu shows the stock 2x background only over the stock
// 1x one, and someone's own background, loose or in the pack, otherwise.
TEST_P(DoubleArtTest, FullScreenShowsTheBackgroundTheInstallHolds) {
  TempInstall install;
  WriteSettingInt(install.program.settingsStore, "FullScreen", "FullScreen", 1);
  install.LoadSettings();
  WriteArt(install, GetParam());
  install.program.splashPending = false;
  Shell shell{install.program, nullptr, {}};
  CreateWindowSet(shell, {1600, 1200});
  LoadAllArt(install.program.Creation(), "", install.program.art);
  LoadDoubleArt(install.program.packs, install.program.settings.installFolder, install.program.art);
  shell.windows.back->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.windows.back.get()));
  auto* view = shell.windows.back->findChild<QGraphicsView*>(QStringLiteral("fullScreenView"));
  ASSERT_NE(view, nullptr);
  const QImage shown = view->viewport()->grab().toImage();
  ASSERT_EQ(shown.size(), QSize(1600, 1200));
  EXPECT_EQ(shown.pixelColor(20, 20), Expected(GetParam()));
  EXPECT_EQ(shown.pixelColor(1200, 900), Expected(GetParam()));
}

// The same on a HiDPI screen: the kit paints onto two device pixels a
// screen pixel.
TEST_P(DoubleArtTest, AHiDpiPaintShowsTheBackgroundTheInstallHolds) {
  TempInstall install;
  install.LoadSettings();
  WriteArt(install, GetParam());
  install.program.splashPending = false;
  Shell shell{install.program, nullptr, {}};
  CreateWindowSet(shell, {1024, 768});
  LoadAllArt(install.program.Creation(), "", install.program.art);
  LoadDoubleArt(install.program.packs, install.program.settings.installFolder, install.program.art);
  QImage dense(1600, 1200, QImage::Format_ARGB32_Premultiplied);
  dense.setDevicePixelRatio(2.0);
  dense.fill(Qt::black);
  {
    Surface surface(&dense);
    static_cast<ScreenWidget*>(shell.windows.mainMenu)->PaintScreen(surface);
  }
  EXPECT_EQ(dense.pixelColor(20, 20), Expected(GetParam()));
  EXPECT_EQ(dense.pixelColor(1200, 900), Expected(GetParam()));
  // At 1x the 1x picture itself.
  QImage plain(800, 600, QImage::Format_ARGB32_Premultiplied);
  plain.fill(Qt::black);
  {
    Surface surface(&plain);
    static_cast<ScreenWidget*>(shell.windows.mainMenu)->PaintScreen(surface);
  }
  EXPECT_EQ(plain.pixelColor(10, 10), GetParam() == OwnArt::None ? kStock : kOwn);
}

INSTANTIATE_TEST_SUITE_P(Art, DoubleArtTest,
                         ::testing::Values(OwnArt::None, OwnArt::EditedMember, OwnArt::LooseFile),
                         [](const ::testing::TestParamInfo<OwnArt>& param) {
                           switch (param.param) {
                             case OwnArt::None:
                               return "Stock";
                             case OwnArt::EditedMember:
                               return "EditedMember";
                             case OwnArt::LooseFile:
                               return "LooseFile";
                           }
                           return "";
                         });

// The splash full-screen comes from its 2x file when that was drawn from
// the splash as installed, and is the splash scaled up otherwise.
TEST(DoubleSplashTest, FullScreenShowsThe2xSplashOnlyOverTheStockSplash) {
  for (const bool ownSplash : {false, true}) {
    SCOPED_TRACE(ownSplash ? "own splash" : "stock splash");
    TempInstall install;
    WriteSettingInt(install.program.settingsStore, "FullScreen", "FullScreen", 1);
    install.LoadSettings();
    const QByteArray stock = SolidImageFile(800, 600, kStock, "JPEG");
    install.WriteFile("GameArt/SplashScreen.jpg",
                      ownSplash ? SolidImageFile(800, 600, kOwn, "JPEG") : stock);
    install.WriteFile("GameArt/SplashScreen@2x.jpg",
                      SolidImageFile(1600, 1200, kStockTwice, "JPEG"));
    ASSERT_TRUE(WritePack(install.PathOf("GameArt/lf_00@2x.lf8"),
                          {{std::string(kArtSourcesMember),
                            WriteArtSources({{"SplashScreen.jpg", Crc32Of(stock)}})}}));
    install.program.splashImage = LoadImageFile(install.PathOf("GameArt/SplashScreen.jpg"));
    Shell shell{install.program, nullptr, {}};
    CreateWindowSet(shell, {1600, 1200});
    shell.windows.back->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.windows.back.get()));
    auto* view = shell.windows.back->findChild<QGraphicsView*>(QStringLiteral("fullScreenView"));
    ASSERT_NE(view, nullptr);
    const QColor shown = view->viewport()->grab().toImage().pixelColor(400, 300);
    const QColor expected = ownSplash ? kOwn : kStockTwice;
    EXPECT_LE(std::abs(shown.red() - expected.red()) + std::abs(shown.green() - expected.green()) +
                  std::abs(shown.blue() - expected.blue()),
              12)
        << shown.name().toStdString();
    ASSERT_TRUE(install.program.doubleSplashImage.has_value());
    EXPECT_EQ(install.program.doubleSplashImage->size(), QSize(1600, 1200));
  }
}

// In German the full-screen splash is the German one at 2x; in a language
// without a splash (French here), the English one at 2x.
TEST(DoubleSplashTest, FullScreenShowsTheSplashOfTheUiLanguage) {
  const QColor german(200, 200, 30);
  const QColor germanTwice(30, 200, 200);
  const struct {
    const char* language;
    QColor shown;
  } cases[] = {{"de", germanTwice}, {"fr", kStockTwice}, {"", kStockTwice}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    TempInstall install;
    WriteSettingInt(install.program.settingsStore, "FullScreen", "FullScreen", 1);
    install.LoadSettings();
    install.program.uiLanguage = c.language;
    const QByteArray stock = SolidImageFile(800, 600, kStock, "JPEG");
    const QByteArray germanSplash = SolidImageFile(800, 600, german, "JPEG");
    install.WriteFile("GameArt/SplashScreen.jpg", stock);
    install.WriteFile("GameArt/SplashScreen@2x.jpg",
                      SolidImageFile(1600, 1200, kStockTwice, "JPEG"));
    install.WriteFile("GameArt/SplashScreen_de.jpg", germanSplash);
    install.WriteFile("GameArt/SplashScreen_de@2x.jpg",
                      SolidImageFile(1600, 1200, germanTwice, "JPEG"));
    ASSERT_TRUE(WritePack(install.PathOf("GameArt/lf_00@2x.lf8"),
                          {{std::string(kArtSourcesMember),
                            WriteArtSources({{"SplashScreen.jpg", Crc32Of(stock)}})}}));
    ASSERT_TRUE(WritePack(install.PathOf("GameArt/lf_00_de@2x.lf8"),
                          {{std::string(kArtSourcesMember),
                            WriteArtSources({{"SplashScreen_de.jpg", Crc32Of(germanSplash)}})}}));
    install.program.splashImage = LoadSplash(install.Folder(), c.language);
    Shell shell{install.program, nullptr, {}};
    CreateWindowSet(shell, {1600, 1200});
    shell.windows.back->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.windows.back.get()));
    auto* view = shell.windows.back->findChild<QGraphicsView*>(QStringLiteral("fullScreenView"));
    ASSERT_NE(view, nullptr);
    const QColor shown = view->viewport()->grab().toImage().pixelColor(400, 300);
    EXPECT_LE(std::abs(shown.red() - c.shown.red()) + std::abs(shown.green() - c.shown.green()) +
                  std::abs(shown.blue() - c.shown.blue()),
              12)
        << shown.name().toStdString();
  }
}

}  // namespace
}  // namespace lumenfold
