#include <QLineEdit>

#include "model/help_pages.h"
#include "screen_fixture.h"
#include "ui/canvas_widget.h"
#include "ui/navigation.h"
#include "ui/options_buttons.h"
#include "ui/program.h"

namespace lumenfold {
namespace {

using testing::ArtColor;
using testing::kNoArt;
using testing::ScreenTest;

class OptionsTest : public ScreenTest {
 protected:
  void SetUp() override {
    program().splashPending = false;
    ScreenTest::SetUp();
    ShowScreen(shell, ScreenId::Options);
    QCoreApplication::processEvents();
  }
  QWidget* options() { return shell.windows.options; }

  // The value as a fresh read of the settings file sees it.
  std::int32_t Stored(std::string_view name) {
    std::int32_t value = -999;
    const SettingsStore fresh(install.SettingsFile());
    value = ReadSettingInt(fresh, name, name).ValueOr(value);
    return value;
  }
  QColor PaintedAt(const Button& button) {
    return Paint(shell.windows.options).pixelColor(button.drawnAt + QPoint(1, 1));
  }
  const Button& ButtonOf(OptionsAction action) { return kOptionsButtons[std::size_t(action)]; }
};

TEST_F(OptionsTest, EachChoiceIsStoredRightAfterTheClick) {
  struct Case {
    QPoint at;
    const char* name;
    std::int32_t value;
  };
  const std::vector<Case> cases = {
      {{300, 400}, "FullScreen", 1}, {{430, 400}, "FullScreen", 0},  {{350, 120}, "CompValue", 30},
      {{470, 120}, "CompValue", 60}, {{600, 120}, "CompValue", 100}, {{350, 220}, "GrowStep", 1},
      {{396, 220}, "GrowStep", 2},   {{470, 220}, "GrowStep", 3},    {{540, 220}, "GrowStep", 4},
      {{600, 220}, "GrowStep", 5},   {{350, 300}, "RotStep", 1},     {{396, 300}, "RotStep", 2},
      {{470, 300}, "RotStep", 3},    {{540, 300}, "RotStep", 4},     {{600, 300}, "RotStep", 5},
  };
  for (const Case& c : cases) {
    Click(options(), c.at);
    EXPECT_EQ(Stored(c.name), c.value) << c.name << " " << c.value;
  }
  const Settings& s = program().settings;
  EXPECT_FALSE(s.fullScreen);
  EXPECT_EQ(s.jpegQuality, 100);
  EXPECT_EQ(s.growStep, 5);
  EXPECT_EQ(s.rotStep, 5);
}

TEST_F(OptionsTest, TheSelectionFollowsTheSettings) {
  program().settings.growStep = 3;
  EXPECT_EQ(PaintedAt(ButtonOf(OptionsAction::GrowStep3)), ArtColor(Art::GrowStep3Over));
  EXPECT_EQ(PaintedAt(ButtonOf(OptionsAction::GrowStep2)), ArtColor(Art::GrowStep2));
  Click(options(), {396, 220});  // left of grow step 2's art, inside its rectangle
  EXPECT_EQ(program().settings.growStep, 2);
  EXPECT_EQ(PaintedAt(ButtonOf(OptionsAction::GrowStep2)), ArtColor(Art::GrowStep2Over));
  EXPECT_EQ(PaintedAt(ButtonOf(OptionsAction::GrowStep3)), ArtColor(Art::GrowStep3));
  EXPECT_EQ(PaintedAt(ButtonOf(OptionsAction::Windowed)), ArtColor(Art::WindowedOver));
}

TEST_F(OptionsTest, WithNoStoredQualityTheBestIsSelected) {
  // The fixture's settings file holds no quality: 100 is lit, nothing stored.
  EXPECT_EQ(program().settings.jpegQuality, 100);
  EXPECT_EQ(PaintedAt(ButtonOf(OptionsAction::Quality100)), ArtColor(Art::Quality100Over));
  EXPECT_EQ(PaintedAt(ButtonOf(OptionsAction::Quality30)), ArtColor(Art::Quality30));
  EXPECT_EQ(PaintedAt(ButtonOf(OptionsAction::Quality60)), ArtColor(Art::Quality60));
  EXPECT_EQ(Stored("CompValue"), -999);
}

TEST_F(OptionsTest, AQualityOfNoButtonDrawsNoneOfThem) {
  program().settings.jpegQuality = 45;
  for (OptionsAction a :
       {OptionsAction::Quality30, OptionsAction::Quality60, OptionsAction::Quality100}) {
    EXPECT_EQ(PaintedAt(ButtonOf(a)), ArtColor(Art::OptionsBg));
  }
  program().settings.rotStep = 40;
  EXPECT_EQ(PaintedAt(ButtonOf(OptionsAction::RotStep1)), ArtColor(Art::OptionsBg));
  Click(options(), {470, 120});
  EXPECT_EQ(PaintedAt(ButtonOf(OptionsAction::Quality30)), ArtColor(Art::Quality30));
  EXPECT_EQ(PaintedAt(ButtonOf(OptionsAction::Quality60)), ArtColor(Art::Quality60Over));
}

TEST_F(OptionsTest, TheSharedEdgeOfTwoPageButtonsOpensNothing) {
  Click(options(), {298, 490});
  EXPECT_TRUE(services().webPages.empty());
  Click(options(), {299, 490});
  Click(options(), {297, 490});
  Click(options(), {600, 490});
  // The pages are the local help installed with the content.
  const std::string& installFolder = program().settings.installFolder;
  EXPECT_EQ(services().webPages, (std::vector<std::string>{
                                     HelpPageUrl(installFolder, "", HelpPage::Updates),
                                     HelpPageUrl(installFolder, "", HelpPage::Home),
                                     HelpPageUrl(installFolder, "", HelpPage::Support),
                                 }));
  EXPECT_TRUE(services().webPages[0].starts_with("file://")) << services().webPages[0];
  EXPECT_TRUE(services().webPages[0].ends_with("/help/updates.html")) << services().webPages[0];
}

TEST_F(OptionsTest, PressShowsThePressedArtBeforeTheClick) {
  const Button& grow = ButtonOf(OptionsAction::GrowStep4);
  QColor atClick;
  services().onPlayWave = [&] { atClick = OnScreen().pixelColor(grow.drawnAt + QPoint(1, 1)); };
  QTest::mousePress(options(), Qt::LeftButton, {}, {540, 220});
  EXPECT_EQ(services().wavesPlayed, 1);
  EXPECT_EQ(atClick, ArtColor(Art::GrowStep4Over));
  QTest::mouseRelease(options(), Qt::LeftButton, {}, {5, 5});
  EXPECT_EQ(OnScreen().pixelColor(grow.drawnAt + QPoint(1, 1)), ArtColor(Art::GrowStep4));
}

TEST_F(OptionsTest, RotationStepsNeitherClickNorShowAPressButSelectOnRelease) {
  program().settings.rotStep = 3;
  const Button& rot1 = ButtonOf(OptionsAction::RotStep1);
  QTest::mousePress(options(), Qt::LeftButton, {}, {350, 300});
  EXPECT_EQ(services().wavesPlayed, 0);
  EXPECT_EQ(OnScreen().pixelColor(rot1.drawnAt + QPoint(1, 1)), ArtColor(Art::RotStep1));
  QTest::mouseRelease(options(), Qt::LeftButton, {}, {350, 300});
  QCoreApplication::processEvents();  // the repaint the choice asked for
  EXPECT_EQ(OnScreen().pixelColor(rot1.drawnAt + QPoint(1, 1)), ArtColor(Art::RotStep1Over));
  EXPECT_EQ(Stored("RotStep"), 1);
}

TEST_F(OptionsTest, BackStoresTheLeadingDigitsOfEachEdit) {
  const std::vector<QString> texts = {"7", "12", "0040", "98", ""};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    shell.windows.calibrationEdits[i]->setText(texts[i]);
  }
  Click(options(), {720, 560});
  EXPECT_EQ(Stored("PA"), 7);
  EXPECT_EQ(Stored("HORZ_OFF"), 12);
  EXPECT_EQ(Stored("VERT_OFF"), 40);
  EXPECT_EQ(Stored("HORZ_PCT"), 98);
  EXPECT_EQ(Stored("VERT_PCT"), 0);
  EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);
  EXPECT_TRUE(shell.windows.mainMenu->isVisible());
  EXPECT_FALSE(options()->isVisible());
}

TEST_F(OptionsTest, TheFolderChooserStoresTheChosenFilesFolder) {
  services().saveFileAnswers.push_back("/home/ann/Pictures/Summer/beach.jpg");
  Click(options(), {640, 390});
  ASSERT_EQ(services().saveFileRequests.size(), 1u);
  const SaveFileRequest& request = services().saveFileRequests[0];
  EXPECT_EQ(request.title, "Select Default Directory for your Digital Photos");
  const std::vector<std::pair<std::string, std::string>> filters = {
      {"All", "*.*"}, {"JPEG", "*jpg"}, {"Bitmap", "*.bmp"}, {"Tiff", "*.tif"}, {"PNG", "*.png"}};
  ASSERT_EQ(request.filters.size(), filters.size());
  for (std::size_t i = 0; i < filters.size(); ++i) {
    EXPECT_EQ(request.filters[i].label, filters[i].first);
    EXPECT_EQ(request.filters[i].pattern, filters[i].second);
  }
  EXPECT_TRUE(request.initialName.empty());
  EXPECT_TRUE(request.defaultExtension.empty());
  // Picking an existing photo must not ask to replace it.
  EXPECT_FALSE(request.confirmOverwrite);
  std::string stored;
  stored = ReadSettingText(program().settingsStore, "PhotoPath", "PhotoPath").ValueOr(stored);
  EXPECT_EQ(stored, "/home/ann/Pictures/Summer");
  // The folder in memory is the one stored when the chooser opened.
  EXPECT_TRUE(program().photoFolder.folder.empty());

  Click(options(), {640, 390});  // cancelled: nothing changes
  stored = ReadSettingText(program().settingsStore, "PhotoPath", "PhotoPath").ValueOr(stored);
  EXPECT_EQ(stored, "/home/ann/Pictures/Summer");
  EXPECT_EQ(program().photoFolder.folder, "/home/ann/Pictures/Summer");

  // A backslash in a file's name does not split it.
  services().saveFileAnswers.push_back("/home/ann/Pictures/Summer\\2026/beach\\dunes.jpg");
  Click(options(), {640, 390});
  stored = ReadSettingText(program().settingsStore, "PhotoPath", "PhotoPath").ValueOr(stored);
  EXPECT_EQ(stored, "/home/ann/Pictures/Summer\\2026");
}

TEST_F(OptionsTest, WithoutABackgroundNothingIsPainted) {
  program().art[Art::OptionsBg].reset();
  const QImage image = Paint(shell.windows.options);
  EXPECT_EQ(image.pixelColor(ButtonOf(OptionsAction::Back).drawnAt + QPoint(1, 1)), kNoArt);
  // An empty background still lets the buttons draw.
  program().art[Art::OptionsBg] = Image();
  EXPECT_EQ(PaintedAt(ButtonOf(OptionsAction::Back)), ArtColor(Art::OptionsBack));
}

}  // namespace
}  // namespace lumenfold
