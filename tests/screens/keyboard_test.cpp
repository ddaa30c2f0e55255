#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTextEdit>
#include <functional>

#include "base/text_codec.h"
#include "model/frame_browser_state.h"
#include "model/frame_library.h"
#include "screen_fixture.h"
#include "support/frame_fixtures.h"
#include "ui/canvas_widget.h"
#include "ui/create_screen_buttons.h"
#include "ui/main_menu_buttons.h"
#include "ui/navigation.h"
#include "ui/screen_widget.h"
#include "ui/window_set.h"

// Names in failure messages as words.
static void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace lumenfold {
namespace {

using testing::NumberedFrames;
using testing::ScreenTest;
using testing::WriteGroupInAllSizes;

// Calls back at every paint event of a widget, before it paints.
class PaintWatcher final : public QObject {
 public:
  PaintWatcher(QWidget* widget, std::function<void()> onPaint) : onPaint_(std::move(onPaint)) {
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) onPaint_();
    return false;
  }

 private:
  std::function<void()> onPaint_;
};

// The keyboard as a person uses it: every key goes to whatever has the
// focus, as Qt would deliver it.
class KeyboardTest : public ScreenTest {
 protected:
  void PrepareProgram() override {
    ScreenTest::PrepareProgram();
    program().splashPending = false;
    program().settings.installFolder = install.Folder();
    install.services.faces = {"DejaVu Sans", "Liberation Serif"};
  }

  void SetUp() override {
    ScreenTest::SetUp();
    QApplication::setActiveWindow(shell.windows.back.get());
  }

  void MakeLibrary() {
    install.WriteFile("6X4/g00/tag.bmp", testing::SolidImageFile(50, 50, Qt::blue, "BMP"));
    WriteGroupInAllSizes(install, "g00", NumberedFrames(2));
    ScanFrameGroups(program().frames, program().settings.installFolder, "6X4");
  }

  static QWidget* Focused() { return QApplication::focusWidget(); }

  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = Focused();
    ASSERT_NE(target, nullptr) << "nothing has the keyboard";
    QTest::keyClick(target, Qt::Key(key), modifiers);
  }

  // What a screen reader would say the keyboard is on.
  static QString FocusedName() {
    auto* screen = qobject_cast<ScreenWidget*>(Focused());
    if (screen == nullptr) return Focused() ? Focused()->objectName() : QString();
    QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(screen)->focusChild();
    return focus != nullptr ? focus->text(QAccessible::Name) : QString();
  }

  // Tabs forward until the keyboard is on the named stop.
  void TabTo(const QString& name) {
    for (int i = 0; i < 40; ++i) {
      if (FocusedName() == name) return;
      ASSERT_NE(Focused(), nullptr) << "the keyboard was lost on the way to " << name.toStdString();
      Key(Qt::Key_Tab);
    }
    FAIL() << "Tab never reached " << name.toStdString() << "; it ends on "
           << FocusedName().toStdString();
  }
};

TEST_F(KeyboardTest, ACreationFromStartToSavedWithTheKeyboardOnly) {
  MakeLibrary();
  ShowScreen(shell, ScreenId::MainMenu);
  ASSERT_TRUE(shell.windows.mainMenu->hasFocus());
  EXPECT_EQ(FocusedName(), "Frame a Photo");  // the first button

  TabTo("Frame First");
  Key(Qt::Key_Return);
  ASSERT_EQ(shell.windows.current, ScreenId::FrameBrowser);
  EXPECT_EQ(FocusedName(), "Group g00");
  Key(Qt::Key_Return);
  ASSERT_EQ(program().frameBrowser.browserView, BrowserView::FrameView);
  Key(Qt::Key_Right);
  EXPECT_EQ(FocusedName(), "Frame f01");
  Key(Qt::Key_Space);
  ASSERT_EQ(shell.windows.current, ScreenId::Create);
  EXPECT_EQ(program().composition.frameName, "f01.png");
  // The canvas has the keyboard first, so the editing keys act at once.
  ASSERT_EQ(Focused(), shell.windows.canvas);

  TabTo("Text");
  Key(Qt::Key_Return);
  ASSERT_TRUE(shell.windows.textPopup->isVisible());
  // The window manager gives the pop-up the keyboard when it asks for it.
  QApplication::setActiveWindow(shell.windows.textPopup);
  ASSERT_EQ(Focused(), shell.windows.textField);
  QTest::keyClicks(shell.windows.textField, "Hello");
  TabTo("OK");
  Key(Qt::Key_Return);
  EXPECT_FALSE(shell.windows.textPopup->isVisible());
  EXPECT_EQ(program().composition.textCount, 1);
  // And gives the keyboard back to the main window when it goes.
  QApplication::setActiveWindow(shell.windows.back.get());

  const std::string saved = install.Folder() + "keyboard.jpg";
  install.services.saveFileAnswers.push_back(saved);
  TabTo("Save JPG");
  Key(Qt::Key_Space);
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(saved)));

  Key(Qt::Key_Escape);  // Back
  EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);
  EXPECT_TRUE(shell.windows.mainMenu->hasFocus());
}

TEST_F(KeyboardTest, TabGoesRoundInReadingOrderAndBackTabReturns) {
  ShowScreen(shell, ScreenId::MainMenu);
  std::vector<QString> round;
  for (int i = 0; i < 7; ++i) {
    round.push_back(FocusedName());
    Key(Qt::Key_Tab);
  }
  EXPECT_EQ(round, (std::vector<QString>{"Frame a Photo", "Frame First", "Get Frames",
                                         "My Projects", "Options", "Exit", "Frame a Photo"}));
  EXPECT_EQ(FocusedName(), "Frame First");
  Key(Qt::Key_Backtab);
  Key(Qt::Key_Backtab);
  EXPECT_EQ(FocusedName(), "Exit");
}

TEST_F(KeyboardTest, ArrowsMoveWithinARowOrAColumnOnly) {
  EnterCreateScreen(shell);
  TabTo("8 × 10");
  const struct {
    int key;
    const char* lands;
  } steps[] = {
      {Qt::Key_Right, "10 × 8"}, {Qt::Key_Right, "4 × 6"},
      {Qt::Key_Right, "6 × 4"},  {Qt::Key_Right, "6 × 4"},  // the row ends there
      {Qt::Key_Left, "4 × 6"},   {Qt::Key_Up, "4 × 6"},     // nothing above the row
  };
  for (const auto& step : steps) {
    Key(step.key);
    EXPECT_EQ(FocusedName(), step.lands) << "after key " << step.key;
  }
  TabTo("Matte");
  Key(Qt::Key_Down);
  EXPECT_EQ(FocusedName(), "Text");
}

TEST_F(KeyboardTest, ReturnAndSpacePressAsAClickWithItsSoundAndPressedArt) {
  ShowScreen(shell, ScreenId::MainMenu);
  TabTo("Options");
  const int waves = install.services.wavesPlayed;
  Key(Qt::Key_Return);
  EXPECT_EQ(install.services.wavesPlayed, waves + 1);
  EXPECT_EQ(shell.windows.current, ScreenId::Options);

  // Rotate turns while it is held: a key press holds it for one step, with
  // its pressed art up meanwhile, and then lets go.
  EnterCreateScreen(shell);
  TabTo("Rotate");
  const Button& rotate = kCreateButtons[20];
  ASSERT_EQ(rotate.action, kCreateRotate);
  // What each paint of the screen shows there, as it paints.
  std::vector<QColor> looks;
  PaintWatcher watcher(shell.windows.create, [&] {
    looks.push_back(Paint(shell.windows.create).pixelColor(rotate.drawnAt + QPoint(1, 1)));
  });
  const float before = program().composition.angle;
  Key(Qt::Key_Space);
  EXPECT_NE(program().composition.angle, before);
  ASSERT_FALSE(looks.empty());
  EXPECT_EQ(looks.front(), testing::ArtColor(Art::RotateOver));
  EXPECT_EQ(Paint(shell.windows.create).pixelColor(rotate.drawnAt + QPoint(1, 1)),
            testing::ArtColor(Art::Rotate));
}

TEST_F(KeyboardTest, EscapeGoesBackAndF1OpensTheScreensHelp) {
  ShowScreen(shell, ScreenId::Options);
  Key(Qt::Key_F1);
  ASSERT_FALSE(install.services.webPages.empty());
  EXPECT_TRUE(QString::fromStdString(install.services.webPages.back())
                  .endsWith("/help/screens.html#options"));
  Key(Qt::Key_Escape);
  EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);
  // The main menu has no Back: Escape there does nothing.
  Key(Qt::Key_Escape);
  EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);
  EXPECT_FALSE(program().quitRequested);
}

// Under German, F1 opens the German help at the screen's section, and the
// English page where German has none.
class GermanKeyboardTest : public KeyboardTest {
 protected:
  void PrepareProgram() override {
    KeyboardTest::PrepareProgram();
    program().uiLanguage = "de";
    install.WriteFile("help/screens.html", "<!DOCTYPE html>");
    install.WriteFile("help/de/screens.html", "<!DOCTYPE html>");
  }
};

TEST_F(GermanKeyboardTest, F1OpensTheGermanHelpAndEnglishWhereItHasNone) {
  ShowScreen(shell, ScreenId::Options);
  Key(Qt::Key_F1);
  ASSERT_EQ(install.services.webPages.size(), 1u);
  EXPECT_TRUE(QString::fromStdString(install.services.webPages.back())
                  .endsWith("/help/de/screens.html#options"))
      << install.services.webPages.back();
  ASSERT_TRUE(QFile::remove(PathToQString(install.PathOf("help/de/screens.html"))));
  Key(Qt::Key_F1);
  ASSERT_EQ(install.services.webPages.size(), 2u);
  EXPECT_TRUE(QString::fromStdString(install.services.webPages.back())
                  .endsWith("/help/screens.html#options"))
      << install.services.webPages.back();
}

TEST_F(KeyboardTest, TheFocusRingShowsOnlyOnceTheKeyboardIsUsedAtOneAndTwoTimes) {
  ShowScreen(shell, ScreenId::MainMenu);
  const auto paint = [&](double ratio) {
    QImage image(int(800 * ratio), int(600 * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    Surface surface(&image);
    shell.windows.mainMenu->PaintScreen(surface);
    return image;
  };
  // The pixels the ring changed, and whether all of them lie on the
  // focused button's edge.
  const auto ring = [&](const QImage& plain, const QImage& focused, const HitRect& hit,
                        double ratio) {
    int changed = 0;
    bool onTheEdge = true;
    for (int y = 0; y < plain.height(); ++y) {
      for (int x = 0; x < plain.width(); ++x) {
        if (plain.pixel(x, y) == focused.pixel(x, y)) continue;
        ++changed;
        const double sx = x / ratio, sy = y / ratio;
        const bool nearEdge = sx >= hit.left - 2 && sx <= hit.right + 2 && sy >= hit.top - 2 &&
                              sy <= hit.bottom + 2 &&
                              (sx <= hit.left + 5 || sx >= hit.right - 5 || sy <= hit.top + 5 ||
                               sy >= hit.bottom - 5);
        onTheEdge = onTheEdge && nearEdge;
      }
    }
    return std::pair(changed, onTheEdge);
  };
  const QImage plainOne = paint(1.0), plainTwo = paint(2.0);
  Key(Qt::Key_Tab);  // on Frame First
  const HitRect& hit = kMainMenuButtons[2].hit;
  const auto [atOne, edgeAtOne] = ring(plainOne, paint(1.0), hit, 1.0);
  const auto [atTwo, edgeAtTwo] = ring(plainTwo, paint(2.0), hit, 2.0);
  EXPECT_GT(atOne, 2 * (hit.right - hit.left)) << "a ring all round the button";
  EXPECT_TRUE(edgeAtOne);
  EXPECT_GT(atTwo, 3 * atOne) << "the ring is drawn at the device's pixels";
  EXPECT_TRUE(edgeAtTwo);
}

TEST_F(KeyboardTest, TheRingFollowsTheKeyboardToTheNextScreenAndGoesWithTheMouse) {
  ShowScreen(shell, ScreenId::MainMenu);
  TabTo("Options");
  Key(Qt::Key_Return);
  ASSERT_EQ(shell.windows.current, ScreenId::Options);
  const QImage withRing = Paint(shell.windows.options);
  Click(shell.windows.options, {5, 5});  // the mouse, on no button
  const QImage withoutRing = Paint(shell.windows.options);
  EXPECT_NE(withRing, withoutRing);
  Key(Qt::Key_Tab);
  EXPECT_NE(Paint(shell.windows.options), withoutRing);
}

TEST_F(KeyboardTest, AMouseUserNeverSeesTheRingAsScreensChange) {
  // The canvas has the keyboard; hiding it on the way back moves the focus
  // by itself, which is no key of the user's.
  install.program.composition.photo = Image();
  EnterCreateScreen(shell);
  ASSERT_EQ(Focused(), shell.windows.canvas);
  Click(shell.windows.create, {740, 560});  // Back
  ASSERT_EQ(shell.windows.current, ScreenId::MainMenu);
  EXPECT_FALSE(shell.keyboardInUse);
  const QImage menu = Paint(shell.windows.mainMenu);
  shell.windows.mainMenu->clearFocus();
  EXPECT_EQ(Paint(shell.windows.mainMenu), menu) << "no ring drawn";
}

TEST_F(KeyboardTest, ScreenReadersSeeEveryButtonByItsWordsAndState) {
  EnterCreateScreen(shell);
  QAccessibleInterface* create = QAccessible::queryAccessibleInterface(shell.windows.create);
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->role(), QAccessible::Window);
  EXPECT_EQ(create->text(QAccessible::Name), "Create");
  std::map<QString, QAccessibleInterface*> buttons;
  QAccessibleInterface* canvas = nullptr;
  for (int i = 0; i < create->childCount(); ++i) {
    QAccessibleInterface* child = create->child(i);
    ASSERT_NE(child, nullptr);
    if (child->role() == QAccessible::PushButton) buttons[child->text(QAccessible::Name)] = child;
    if (child->role() == QAccessible::Graphic) canvas = child;
    EXPECT_EQ(create->indexOfChild(child), i);
  }
  EXPECT_EQ(buttons.size(), 20u) << "21 buttons, two of them called Flip";
  for (const char* name : {"Zoom +", "Zoom −", "8 × 10", "Save JPG", "Save Hi-Res", "Wallpaper",
                           "E-mail", "Print", "Frames", "Photo", "Next frame", "Previous frame",
                           "Matte", "Text", "Flip", "Rotate", "Back"}) {
    EXPECT_TRUE(buttons.count(name)) << name;
  }
  EXPECT_TRUE(buttons["6 × 4"]->state().checked);
  EXPECT_FALSE(buttons["8 × 10"]->state().checked);
  EXPECT_TRUE(buttons["8 × 10"]->state().checkable);

  // The press action is a click.
  QAccessibleActionInterface* press = buttons["8 × 10"]->actionInterface();
  ASSERT_NE(press, nullptr);
  press->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(program().composition.printSize, PrintSize::Size8X10);
  EXPECT_TRUE(buttons["8 × 10"]->state().checked);

  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->text(QAccessible::Description), "8 × 10 print, no frame, 0 texts");

  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(shell.windows.mainMenu);
  EXPECT_EQ(menu->text(QAccessible::Name), "Lumenfold main menu");
}

}  // namespace
}  // namespace lumenfold
