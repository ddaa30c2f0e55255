#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>
#include <QTimer>

#include "screen_fixture.h"
#include "support/temp_install.h"
#include "ui/back_window.h"
#include "ui/canvas_widget.h"
#include "ui/navigation.h"
#include "ui/screen_widget.h"
#include "ui/window_set.h"

namespace lumenfold {
namespace {

using testing::ScreenTest;

using testing::TempInstall;

TEST(WindowGeometryTest, WindowedBackWindowIsCentredByTheFixedFormula) {
  // The three points fit (width - 820) / 2 and (height - 700) / 2 with the fraction dropped: 1921
  // x 1081 gives 550.5 and 190.5, expected as 550 and 190. A display smaller than 820 x 700 gives
  // negative coordinates.
  EXPECT_EQ(WindowedBackWindowPosition({1024, 768}), QPoint(102, 34));
  EXPECT_EQ(WindowedBackWindowPosition({800, 600}), QPoint(-10, -50));
  EXPECT_EQ(WindowedBackWindowPosition({1921, 1081}), QPoint(550, 190));
  EXPECT_EQ(TextPopupPosition({1024, 768}), QPoint(296, 127));
  EXPECT_DOUBLE_EQ(FullScreenScale({1600, 1200}), 2.0);
  // The smaller ratio to an 800 x 600 screen decides, so that the whole screen fits: 1920 / 800 is
  // 2.4, but 1080 / 600 is only 1.8.
  EXPECT_DOUBLE_EQ(FullScreenScale({1920, 1080}), 1.8);
}

class WindowSetTest : public ScreenTest {
 protected:
  void PrepareProgram() override {}
  bool ShowsWindows() const override { return false; }
};

TEST_F(WindowSetTest, EveryWindowHasItsClassTitleAndPlace) {
  const WindowSet& w = shell.windows;
  struct Expect {
    QWidget* widget;
    const char* className;
    const char* title;
  };
  const std::vector<Expect> screens = {
      {w.mainMenu, "FRAME_MAIN", "Lumenfold Main"},
      {w.create, "FRAME_WORK", "Lumenfold Create"},
      {w.frameBrowser, "FRAME_BROWSE", "Lumenfold Frame Browser"},
      {w.projectBrowser, "PROJECT_BROWSE", "Lumenfold Project Browser"},
      {w.options, "OPTIONS", "Options Window"},
      {w.textPopup, "DRAW_TEXT", "Text Object"},
  };
  for (const Expect& e : screens) {
    ASSERT_NE(e.widget, nullptr) << e.className;
    EXPECT_EQ(e.widget->objectName(), QString::fromLatin1(e.className));
    EXPECT_EQ(e.widget->windowTitle(), QString::fromLatin1(e.title));
  }
  EXPECT_EQ(w.back->objectName(), QStringLiteral("FRAME_BACK"));
  EXPECT_EQ(w.back->windowTitle(), QStringLiteral("The Lumenfold 4.22"));
  EXPECT_EQ(w.back->size(), QSize(800, 600));
  EXPECT_EQ(w.back->pos(), QPoint(102, 34));
  EXPECT_EQ(w.mainMenu->geometry(), QRect(0, 0, 800, 600));
  EXPECT_EQ(w.canvas->objectName(), QStringLiteral("FRAME_DRAW_AREA"));
  EXPECT_EQ(w.canvas->parentWidget(), w.create);
  EXPECT_EQ(w.canvas->geometry(), QRect(219, 50, 400, 500));
  EXPECT_EQ(w.textPopup->geometry(), QRect(296, 127, 412, 413));
  EXPECT_EQ(w.fontList->geometry(), QRect(24, 252, 190, 160));
  EXPECT_TRUE(w.fontList->isSortingEnabled());
  EXPECT_EQ(w.textField->geometry(), QRect(30, 72, 251, 128));
  EXPECT_EQ(w.calibrationEdits[kEditPa]->geometry(), QRect(728, 380, 40, 24));
  EXPECT_EQ(w.calibrationEdits[kEditVertPct]->geometry(), QRect(582, 530, 40, 24));
}

TEST_F(WindowSetTest, OnlyTheMainMenuIsVisibleAfterStartUp) {
  shell.windows.back->show();
  const WindowSet& w = shell.windows;
  EXPECT_TRUE(w.mainMenu->isVisible());
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (QWidget* hidden : {static_cast<QWidget*>(w.create), static_cast<QWidget*>(w.frameBrowser),
                          static_cast<QWidget*>(w.projectBrowser), static_cast<QWidget*>(w.options),
                          static_cast<QWidget*>(w.canvas), static_cast<QWidget*>(w.textPopup)}) {
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  }
  // The options screen is hidden, so isVisible() would be false for both edits; isVisibleTo()
  // tells which of them would appear once that screen is shown.
  EXPECT_TRUE(w.calibrationEdits[kEditHorzOff]->isVisibleTo(w.options));
  EXPECT_FALSE(w.calibrationEdits[kEditPa]->isVisibleTo(w.options));
}

TEST_F(WindowSetTest, CalibrationEditsTakeDigitsOnly) {
  QLineEdit* edit = shell.windows.calibrationEdits[kEditHorzOff];
  EXPECT_EQ(edit->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  int position = 0;
  QString text = QStringLiteral("12a");
  // Invalid, unlike Intermediate, makes the line edit refuse the typed character. validate() takes
  // its arguments by reference, hence the named variables.
  EXPECT_EQ(edit->validator()->validate(text, position), QValidator::Invalid);
  text = QStringLiteral("120");
  EXPECT_EQ(edit->validator()->validate(text, position), QValidator::Acceptable);
}

TEST_F(WindowSetTest, SwitchingScreensShowsOneAndTheCanvasWithTheCreateScreen) {
  shell.windows.back->show();
  const WindowSet& w = shell.windows;
  ShowScreen(shell, ScreenId::Create);
  // Opened by hand, so that the later check proves that leaving the create screen also hides the
  // popup.
  w.textPopup->show();
  EXPECT_FALSE(w.mainMenu->isVisible());
  EXPECT_TRUE(w.create->isVisible());
  EXPECT_TRUE(w.canvas->isVisible());
  ShowScreen(shell, ScreenId::FrameBrowser);
  EXPECT_FALSE(w.create->isVisible());
  // Asked relative to its parent, since the hidden create screen alone would make isVisible()
  // false; the canvas itself must have been hidden.
  EXPECT_FALSE(w.canvas->isVisibleTo(w.create));
  EXPECT_FALSE(w.textPopup->isVisible());
  EXPECT_TRUE(w.frameBrowser->isVisible());
  ShowScreen(shell, ScreenId::MainMenu);
  EXPECT_TRUE(w.mainMenu->isVisible());
  EXPECT_FALSE(w.frameBrowser->isVisible());
}

TEST_F(WindowSetTest, ClosingTheBackWindowEndsTheProgramWithCodeZero) {
  shell.windows.back->show();
  // The zero timer fires only once exec() runs its event loop; a quit requested before that would
  // not end the loop.
  QTimer::singleShot(0, [this] { shell.windows.back->close(); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(install.program.quitRequested);
  // The window is not destroyed by the close.
  EXPECT_NE(shell.windows.back, nullptr);
}

TEST(FullScreenTest, TheBackWindowCoversTheDisplayAndScalesTheScreens) {
  TempInstall install;
  // The order matters: the value goes into the store, LoadSettings() picks it up, and only then
  // are the windows created.
  WriteSettingInt(install.program.settingsStore, "FullScreen", "FullScreen", 1);
  install.LoadSettings();
  Shell shell{install.program, nullptr, {}};
  CreateWindowSet(shell, {1600, 1200});
  EXPECT_EQ(shell.windows.back->windowTitle(), QStringLiteral("Lumenfold 4.22"));
  EXPECT_EQ(shell.windows.back->geometry(), QRect(0, 0, 1600, 1200));
  EXPECT_EQ(shell.windows.mainMenu->size(), QSize(800, 600));
}

}  // namespace
}  // namespace lumenfold
