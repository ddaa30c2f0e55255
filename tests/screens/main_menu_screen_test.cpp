#include <QBuffer>
#include <QLineEdit>
#include <QTimer>

#include "base/files.h"
#include "formats/project_file.h"
#include "model/calibration.h"
#include "model/creation_start.h"
#include "model/help_pages.h"
#include "model/project_names.h"
#include "model/project_store.h"
#include "screen_fixture.h"
#include "support/frame_fixtures.h"
#include "ui/canvas_widget.h"
#include "ui/main_menu_buttons.h"
#include "ui/main_menu_drawing.h"
#include "ui/main_menu_screen.h"
#include "ui/navigation.h"
#include "ui/program.h"

namespace lumenfold {
namespace {

using testing::ArtColor;
using testing::NumberedFrames;
using testing::ScreenTest;
using testing::SolidImageFile;
using testing::WriteFramePack;
using testing::WriteGroupInAllSizes;

class MainMenuTest : public ScreenTest {
 protected:
  void SetUp() override {
    program().splashPending = false;
    ScreenTest::SetUp();
  }
  QWidget* menu() { return shell.windows.mainMenu; }
};

TEST_F(MainMenuTest, ReleaseInsideTheOptionsRectangleOpensTheOptions) {
  Click(menu(), {600, 442});  // the bottom edge
  EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);
  Click(menu(), {600, 430});
  EXPECT_EQ(shell.windows.current, ScreenId::Options);
  EXPECT_FALSE(menu()->isVisible());
  EXPECT_TRUE(shell.windows.options->isVisible());
}

TEST_F(MainMenuTest, ReleasesOnTheLeftAndRightEdgesDoNothing) {
  for (const QPoint at : {QPoint(514, 300), QPoint(734, 300), QPoint(660, 560), QPoint(780, 560)}) {
    Click(menu(), at);
  }
  EXPECT_TRUE(services().webPages.empty());
  EXPECT_FALSE(program().quitRequested);
  Click(menu(), {515, 300});
  EXPECT_EQ(services().webPages, std::vector<std::string>{HelpPageUrl(
                                     program().settings.installFolder, "", HelpPage::GetFrames)});
}

TEST_F(MainMenuTest, GetFramesWithoutABrowserNamesThePage) {
  services().browserWorks = false;
  Click(menu(), {600, 300});
  ASSERT_EQ(services().webPages.size(), 1u);
  ASSERT_EQ(services().messages.size(), 1u);
  EXPECT_EQ(services().messages[0].first, QStringLiteral("Lumenfold Help"));
  const std::string page = HelpPagePath(program().settings.installFolder, "", HelpPage::GetFrames);
  EXPECT_TRUE(services().messages[0].second.endsWith(QString::fromStdString(page)))
      << services().messages[0].second.toStdString();
  EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);

  services().browserWorks = true;  // with one, no message
  Click(menu(), {600, 300});
  EXPECT_EQ(services().messages.size(), 1u);
}

TEST_F(MainMenuTest, OptionsFillTheCalibrationEditsFromTheSettings) {
  WriteSettingInt(program().settingsStore, "HORZ_OFF", "HORZ_OFF", -12);
  WriteSettingInt(program().settingsStore, "VERT_PCT", "VERT_PCT", 97);
  Click(menu(), {600, 430});
  const std::vector<QString> expected = {"0", "-12", "0", "100", "97"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(shell.windows.calibrationEdits[i]->text(), expected[i]) << i;
  }
}

TEST_F(MainMenuTest, ThePressClicksBeforeThePressedArtIsOnScreen) {
  const Button& options = kMainMenuButtons[5];
  const QPoint inArt = options.drawnAt + QPoint(2, 2);
  QColor atClick;
  services().onPlayWave = [&] { atClick = OnScreen().pixelColor(inArt); };
  QTest::mousePress(menu(), Qt::LeftButton, {}, {600, 430});
  EXPECT_EQ(services().wavesPlayed, 1);
  EXPECT_EQ(atClick, ArtColor(Art::Options));
  EXPECT_EQ(OnScreen().pixelColor(inArt), ArtColor(Art::OptionsOver));
  // Released elsewhere: the normal art is back and nothing happens.
  QTest::mouseRelease(menu(), Qt::LeftButton, {}, {10, 10});
  EXPECT_EQ(OnScreen().pixelColor(inArt), ArtColor(Art::Options));
  EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);
}

TEST_F(MainMenuTest, PressOnOneButtonReleaseOnAnotherRunsTheSecond) {
  QTest::mousePress(menu(), Qt::LeftButton, {}, {600, 430});
  QTest::mouseRelease(menu(), Qt::LeftButton, {}, {600, 300});
  EXPECT_EQ(services().wavesPlayed, 1);
  EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);
  EXPECT_EQ(services().webPages.size(), 1u);
}

TEST_F(MainMenuTest, TheCurrentProjectAreaGivesNoPressFeedback) {
  QTest::mousePress(menu(), Qt::LeftButton, {}, {200, 300});
  EXPECT_EQ(services().wavesPlayed, 0);
}

TEST_F(MainMenuTest, ExitEndsTheProgramWithCodeZero) {
  QTimer::singleShot(0, [this] { Click(menu(), {700, 560}); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(program().quitRequested);
}

TEST_F(MainMenuTest, TheNormalPaintShowsBackgroundAndTheSixButtons) {
  const QImage image = Paint(shell.windows.mainMenu);
  EXPECT_EQ(image.pixelColor(5, 5), ArtColor(Art::MainBg));
  for (const Button& button : kMainMenuButtons) {
    EXPECT_EQ(image.pixelColor(button.drawnAt + QPoint(1, 1)), ArtColor(button.normal));
  }
}

// On a surface with two device pixels per screen pixel the 2x pictures are
// drawn, in the same rectangles; where a picture has no 2x one the 1x one
// serves.
TEST_F(MainMenuTest, ADenserSurfaceShowsTheDoubleArtInTheSamePlaces) {
  const QColor doubleColour(250, 10, 10);
  auto twice = [&](Art art) {
    Image image(program().art[art]->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(doubleColour);
    image.setDevicePixelRatio(2.0);
    program().art.doubleImages[std::size_t(art)] = image;
  };
  twice(Art::MainBg);
  const Button& exit = kMainMenuButtons[0];
  twice(exit.normal);

  QImage dense(1600, 1200, QImage::Format_ARGB32_Premultiplied);
  dense.setDevicePixelRatio(2.0);
  dense.fill(Qt::black);
  {
    Surface surface(&dense);
    static_cast<ScreenWidget*>(menu())->PaintScreen(surface);
  }
  EXPECT_EQ(dense.pixelColor(11, 11), doubleColour);
  const QPoint exitPixel = (exit.drawnAt + QPoint(1, 1)) * 2;
  EXPECT_EQ(dense.pixelColor(exitPixel), doubleColour);
  // The 8x8 button art covers 16x16 device pixels and no more.
  EXPECT_EQ(dense.pixelColor(exit.drawnAt * 2 + QPoint(15, 15)), doubleColour);
  const Button& other = kMainMenuButtons[1];
  EXPECT_EQ(dense.pixelColor((other.drawnAt + QPoint(1, 1)) * 2), ArtColor(other.normal));

  // A plain surface keeps the 1x art.
  EXPECT_EQ(Paint(shell.windows.mainMenu).pixelColor(5, 5), ArtColor(Art::MainBg));
}

// Where the thumbnail's pixels land on the painted menu.
QRect ThumbnailArea(const QImage& image, QColor color) {
  QRect area;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == color) area |= QRect(x, y, 1, 1);
    }
  }
  return area;
}

TEST_F(MainMenuTest, TheThumbnailIsFittedIntoItsBox) {
  struct Case {
    QSize picture;
    QRect drawn;
  };
  const std::vector<Case> cases = {
      {{600, 400}, {118, 242, 270, 180}},
      {{400, 600}, {186, 232, 133, 200}},
      {{500, 500}, {118, 197, 270, 270}},  // square: as landscape
      {{500, 400}, {118, 224, 270, 216}},  // taller than the box
  };
  const QColor red(255, 0, 0);
  for (const Case& c : cases) {
    EXPECT_EQ(FitMenuThumbnail(c.picture), c.drawn)
        << c.picture.width() << "x" << c.picture.height();
    program().art.menuThumbnail = Image(c.picture, QImage::Format_RGB32);
    program().art.menuThumbnail.fill(red);
    EXPECT_EQ(ThumbnailArea(Paint(shell.windows.mainMenu), red), c.drawn);
  }
  EXPECT_TRUE(FitMenuThumbnail({0, 0}).isEmpty());
}

TEST_F(MainMenuTest, TheLoadingOverlayFadesOverTheThumbnailArea) {
  Image loading(10, 10, QImage::Format_ARGB32_Premultiplied);
  loading.fill(QColor(255, 255, 255));
  program().art[Art::Loading] = loading;
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    Surface surface(&image);
    PaintLoadingOverlay(surface, program().art);
  }
  EXPECT_NEAR(qRed(image.pixel(200, 300)), 166, 1);  // 0.65 of white over black
  EXPECT_EQ(qRed(image.pixel(75, 226)), qRed(image.pixel(432, 439)));
  EXPECT_EQ(qRed(image.pixel(74, 300)), 0);
  EXPECT_EQ(qRed(image.pixel(433, 300)), 0);
}

TEST_F(MainMenuTest, TheLoadingOverlayStaysWhileTheCurrentProjectsGroupIsIndexed) {
  // The current project's group has no index yet: twenty frames big enough
  // that one thread takes a while over them.
  WriteGroupInAllSizes(install, "g00", NumberedFrames(1));
  WriteFramePack(install, "4X6", "g00", NumberedFrames(20), 600, 900);
  install.WriteFile("6X4/g00/tag.bmp", SolidImageFile(50, 50, Qt::blue, "BMP"));
  program().frames.decodeThreads = 1;
  Composition saved;
  saved.printSize = PrintSize::Size6X4;
  saved.frameGroup = "g00";
  saved.frameName = "f00.png";
  ASSERT_TRUE(MakeFolder(install.PathOf("MyFrames")));
  install.WriteFile("MyFrames/" + ProjectFileName(4), EncodeProjectFile(ProjectFileOf(saved)));
  WriteSettingInt(program().settingsStore, kCurrentProjectSetting, 4);
  Image loading(10, 10, QImage::Format_ARGB32_Premultiplied);
  loading.fill(QColor(255, 255, 255));
  program().art[Art::Loading] = loading;
  const QColor withoutOverlay = Paint(shell.windows.mainMenu).pixelColor(200, 300);

  // Runs as soon as events are dispatched again: during the build.
  bool shownDuringTheBuild = false;
  QColor paintedDuringTheBuild;
  QTimer::singleShot(0, menu(), [&] {
    shownDuringTheBuild =
        static_cast<MainMenuScreen*>(shell.windows.mainMenu)->ShowsLoadingOverlay();
    paintedDuringTheBuild = Paint(shell.windows.mainMenu).pixelColor(200, 300);
  });
  Click(menu(), {150, 435});

  EXPECT_TRUE(shownDuringTheBuild);
  EXPECT_NE(paintedDuringTheBuild, withoutOverlay);
  EXPECT_EQ(shell.windows.current, ScreenId::Create);
  EXPECT_EQ(program().frames.frameThumbs.size(), 20u);
  EXPECT_FALSE(static_cast<MainMenuScreen*>(shell.windows.mainMenu)->ShowsLoadingOverlay());
}

// The splash runs from the first paint, which comes while the window set
// is being shown; whatever a test does during the wait is set up before.
class SplashTest : public ScreenTest {
 protected:
  void SetUp() override {
    Image splash(800, 600, QImage::Format_RGB32);
    splash.fill(QColor(1, 2, 3));
    program().splashImage = splash;
    // The splash loads the art from the art folder.
    QImage background(800, 600, QImage::Format_RGB32);
    background.fill(kLoadedBackground);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    background.save(&buffer, "PNG");
    install.WriteFile("GameArt/main_bg.png", png);
    services().onDispatch = [this] { DuringWait(); };
    ScreenTest::SetUp();
    while (program().splashPending) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }
  virtual void DuringWait() {}
  static constexpr QColor kLoadedBackground{4, 5, 6};
};

class ClicksDuringSplashTest : public SplashTest {
 protected:
  void DuringWait() override {
    if (++dispatches != 5) return;
    shell.windows.mainMenu->repaint();  // a nested paint redraws the splash
    shownDuringWait = OnScreen().pixelColor(5, 5);
    Click(shell.windows.mainMenu, {600, 430});
    Click(shell.windows.mainMenu, {600, 300});
    QTest::mousePress(shell.windows.mainMenu, Qt::LeftButton, {}, {600, 380});
  }
  int dispatches = 0;
  QColor shownDuringWait;
};

TEST_F(ClicksDuringSplashTest, TheSplashShowsFourSecondsAndIgnoresClicksMeanwhile) {
  EXPECT_GE(services().clock, kSplashMilliseconds);
  EXPECT_LT(services().clock, kSplashMilliseconds + 20);
  EXPECT_EQ(shownDuringWait, QColor(1, 2, 3));
  EXPECT_EQ(services().wavesPlayed, 0);
  EXPECT_TRUE(services().webPages.empty());
  EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);

  // Afterwards the menu is painted and answers.
  EXPECT_EQ(OnScreen().pixelColor(5, 5), kLoadedBackground);
  Click(shell.windows.mainMenu, {600, 430});
  EXPECT_EQ(shell.windows.current, ScreenId::Options);
}

class QuitDuringSplashTest : public SplashTest {
 protected:
  void DuringWait() override { ExitProgram(shell); }
};

TEST_F(QuitDuringSplashTest, AQuitDuringTheWaitEndsIt) {
  EXPECT_TRUE(program().quitRequested);
  EXPECT_LT(services().clock, 100u);
}

TEST_F(SplashTest, TheVersionLabelIsCentredInItsRectangle) {
  program().splashImage = Image();
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    Surface surface(&image);
    PaintSplash(surface, program().splashImage, program().labelFont);
  }
  QRect ink;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (qRed(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_TRUE(kVersionLabelRect.contains(ink));
  const int leftGap = ink.left() - kVersionLabelRect.left();
  const int rightGap = kVersionLabelRect.right() - ink.right();
  EXPECT_LE(std::abs(leftGap - rightGap), 2);
}

// Scaled up in full-screen, the screens reach the display through a view;
// the pressed look must be there before the click all the same.
TEST(FullScreenMenuTest, ThePressedArtIsOnTheDisplayBeforeTheAction) {
  testing::TempInstall install;
  install.WriteFile("GameArt/click.wav", QByteArray("RIFF....WAVE"));
  WriteSettingInt(install.program.settingsStore, "FullScreen", "FullScreen", 1);
  install.LoadSettings();
  install.program.splashPending = false;
  testing::FillArtSet(install.program.art);
  Shell shell{install.program, nullptr, {}};
  CreateWindowSet(shell, {1600, 1200});
  shell.windows.back->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.windows.back.get()));
  QCoreApplication::processEvents();
  QWidget* back = shell.windows.back.get();
  const auto displayed = [&](QPoint at) {
    return back->screen()
        ->grabWindow(back->winId(), at.x() * 2, at.y() * 2, 1, 1)
        .toImage()
        .pixelColor(0, 0);
  };
  const QPoint inArt = kMainMenuButtons[3].drawnAt + QPoint(3, 3);
  ASSERT_EQ(displayed(inArt), ArtColor(Art::AddFrames));
  QColor afterClick;
  install.services.onPlayWave = [&] {
    // The main menu clicks first; the pressed art follows at once.
    afterClick = displayed(inArt);
  };
  QTest::mousePress(shell.windows.mainMenu, Qt::LeftButton, {}, {600, 300});
  EXPECT_EQ(afterClick, ArtColor(Art::AddFrames));
  EXPECT_EQ(displayed(inArt), ArtColor(Art::AddFramesOver));
  QTest::mouseRelease(shell.windows.mainMenu, Qt::LeftButton, {}, {600, 300});
  EXPECT_EQ(displayed(inArt), ArtColor(Art::AddFrames));
}

}  // namespace
}  // namespace lumenfold
