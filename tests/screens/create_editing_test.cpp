#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QTextEdit>
#include <QUrl>
#include <QWheelEvent>
#include <functional>
#include <string>
#include <vector>

#include "model/composition_ops.h"
#include "model/edit_history.h"
#include "model/photo_placement.h"
#include "screen_fixture.h"
#include "support/composition_fixtures.h"
#include "ui/canvas_widget.h"
#include "ui/create_screen.h"
#include "ui/create_screen_buttons.h"
#include "ui/main_menu_drawing.h"
#include "ui/navigation.h"
#include "ui/text_editor_popup.h"

namespace lumenfold {
namespace {

using testing::HalvesPhoto;
using testing::SameState;
using testing::ScreenTest;

// Encodes a plain picture in memory. The buffer writes straight into the byte array, so the bytes
// are complete once save returns.
QByteArray PngOf(QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// A JPEG's first bytes and nothing a decoder can use.
const QByteArray kBrokenJpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01garbage", 20);

// Uses the action number as an index, so it holds as long as kCreateButtons lists its buttons in
// the order of their actions.
QPoint CentreOf(int action) {
  const HitRect& r = kCreateButtons[std::size_t(action)].hit;
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Starts each test on the create screen with a 6X4 print and a placed photo, and offers helpers
// that act as the user would.
class CreateEditingTest : public ScreenTest {
 protected:
  void PrepareProgram() override {
    ScreenTest::PrepareProgram();
    program().splashPending = false;
    program().settings.growStep = 3;
    program().settings.rotStep = 3;
    services().faces = {"DejaVu Sans"};
  }
  // The screen and print size are set first, then the photo is written directly into the
  // composition, which leaves the undo list empty. At half zoom the photo covers x from 50 to 300
  // and y from 40 to 206, so the tests use (100, 100) as a point on it and (400, 300) as one
  // beside it.
  void SetUp() override {
    ScreenTest::SetUp();
    ShowScreen(shell, ScreenId::Create);
    ChangePrintSize(shell, std::int32_t(PrintSize::Size6X4));
    Composition& c = composition();
    c.photo = HalvesPhoto();
    c.photoPath = "/photos/halves.png";
    c.photoX = 50;
    c.photoY = 40;
    c.zoom = 0.5;  // fitted 250 x 166
  }

  Composition& composition() { return program().composition; }
  EditHistory& history() { return program().editHistory; }
  QWidget* create() { return shell.windows.create; }
  QWidget* mainMenu() { return shell.windows.mainMenu; }
  CanvasWidget* canvas() { return shell.windows.canvas; }
  // Sends the key to the canvas itself, whichever widget has the focus.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(canvas(), Qt::Key(key), modifiers);
  }
  // A delta of 120 is one notch of an ordinary wheel in Qt's units.
  void Wheel(int delta) {
    QWheelEvent wheel(QPointF(100, 100), canvas()->mapToGlobal(QPointF(100, 100)), {},
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas(), &wheel);
  }
  // The whole distance arrives in a single move event, and the button is released at the same
  // point.
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(canvas(), Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas(), to);
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, to);
  }
  // Holds the rotate button for a few turns; the release comes while the
  // program waits between them.
  void HoldRotate() {
    // The press does not return until the rotation ends, so the release has to come from the
    // dispatch callback. It is sent once, at the first dispatch at least 350 milliseconds after
    // the start on the scripted clock.
    const std::uint32_t start = services().clock;
    bool released = false;
    services().onDispatch = [&] {
      if (!released && services().clock - start >= 350) {
        released = true;
        QTest::mouseRelease(create(), Qt::LeftButton, {}, CentreOf(kCreateRotate));
      }
    };
    QTest::mousePress(create(), Qt::LeftButton, {}, CentreOf(kCreateRotate));
    // The callback refers to local variables of this function, so it must be gone before the
    // function returns.
    services().onDispatch = nullptr;
  }
  // Writes the bytes as they are, so it also serves for files that are no photos, and returns the
  // full path.
  std::string WritePhoto(std::string_view name, const QByteArray& bytes) {
    install.WriteFile(name, bytes);
    return install.PathOf(name);
  }
};

// Runs a chain of edits, each starting from the result of the one before, and records the
// composition after every step. The recorded states are then compared on the way back to the start
// and again on the way forward.
TEST_F(CreateEditingTest, EveryEditOnTheScreenUndoesToTheStartAndRedoesToTheEnd) {
  struct Step {
    const char* name;
    std::function<void()> edit;
  };
  // The order matters: the text must exist before it is dragged, nudged and deleted, and the nudge
  // and Delete act on the text because it is the current object by then.
  const std::vector<Step> steps = {
      {"drag the photo",
       [&] {
         Drag({100, 100}, {140, 80});
       }},
      {"a run of wheel notches",
       [&] {
         // Four notches in a row must merge into a single undo step.
         for (int i = 0; i < 4; ++i) Wheel(120);
       }},
      {"R", [&] { Key(Qt::Key_R); }},
      {"held rotation", [&] { HoldRotate(); }},
      {"matte",
       [&] {
         // The answer is queued before the click, because the click opens the colour dialog at
         // once.
         services().colorAnswers.push_back(MakeColorRef(10, 200, 30));
         QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateMatte));
       }},
      {"Shift+Right", [&] { Key(Qt::Key_Right, Qt::ShiftModifier); }},
      {"flip button",
       [&] { QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateFlipH)); }},
      {"grow button",
       [&] { QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateGrow)); }},
      {"8X10 button",
       [&] { QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateSize8X10)); }},
      {"F", [&] { Key(Qt::Key_F); }},
      {"a new text",
       [&] {
         OpenTextEditor(shell);
         QTest::keyClicks(shell.windows.textField, QStringLiteral("Hello"));
         AcceptTextEditor(shell);
       }},
      {"drag the text",
       [&] {
         // The grip is taken from the text's box when the step runs, since its position depends on
         // the measured font. Five pixels in from the corner lies inside the box.
         const TextObject& text = composition().texts[0];
         Drag({text.left + 5, text.top + 5}, {text.left + 25, text.top + 45});
       }},
      {"Up on the text", [&] { Key(Qt::Key_Up); }},
      {"Delete", [&] { Key(Qt::Key_Delete); }},
      {"Shift+F", [&] { Key(Qt::Key_F, Qt::ShiftModifier); }},
  };

  // Entry 0 is the untouched start, so after n steps there are n + 1 states and n undo entries. A
  // step that changed nothing or left two entries would shift the comparisons that follow, so the
  // loop stops right there.
  std::vector<Composition> states{composition()};
  for (const Step& step : steps) {
    step.edit();
    ASSERT_FALSE(SameState(composition(), states.back())) << step.name << " changed nothing";
    states.push_back(composition());
    ASSERT_EQ(history().undo.size(), states.size() - 1) << step.name << " is not one step";
  }

  // The canvas geometry is checked too, because undoing or redoing the change to 8X10 must also
  // resize the widget and not just the stored print size.
  auto expectState = [&](std::size_t i, const char* what) {
    EXPECT_TRUE(SameState(composition(), states[i])) << what << " to the state " << i;
    const PrintSizeInfo& size = InfoOf(composition().printSize);
    EXPECT_EQ(canvas()->geometry(),
              QRect(size.canvasX, size.canvasY, size.canvasWidth, size.canvasHeight))
        << what << " to the state " << i;
  };
  // Undoing from state i must land on state i - 1, so the loop ends after it has reached state 0.
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    Key(Qt::Key_Z, Qt::ControlModifier);
    expectState(i - 1, "undo");
  }
  Key(Qt::Key_Z, Qt::ControlModifier);  // nothing more to undo
  expectState(0, "undo past the start");
  for (std::size_t i = 1; i < states.size(); ++i) {
    // Both redo keys work.
    if (i % 2) {
      // Odd states are reached with Ctrl+Shift+Z and even ones with Ctrl+Y, so both keys work on
      // the same redo list.
      Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
      Key(Qt::Key_Y, Qt::ControlModifier);
    }
    expectState(i, "redo");
  }
}

// Flips and turns from the buttons and keys keep no photo in the history:
// the photo's pixels are mirrored where they are, and undo and redo bring
// back exactly the canvas each step showed.
TEST_F(CreateEditingTest, FlipsAndTurnsUndoToTheSameCanvasWithoutKeepingThePhoto) {
  // A photo with a corner of its own, so that each flip shows.
  QPainter(&composition().photo).fillRect(0, 0, 120, 80, QColor(testing::kBlue));
  RepaintCanvas(shell);
  auto canvasNow = [&] { return canvas()->grab().toImage(); };
  const std::vector<std::function<void()>> steps = {
      [&] { QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateFlipH)); },
      [&] { QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateFlipV)); },
      [&] { Key(Qt::Key_R); },
      [&] { QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateFlipH)); },
      [&] { HoldRotate(); },
      [&] { QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateFlipV)); },
      [&] { Key(Qt::Key_R, Qt::ShiftModifier); },
  };
  std::vector<Image> shown{canvasNow()};
  for (const auto& step : steps) {
    step();
    shown.push_back(canvasNow());
    ASSERT_NE(shown.back(), shown[shown.size() - 2]) << "step " << shown.size() - 1;
  }
  ASSERT_EQ(history().undo.size(), steps.size());
  EXPECT_EQ(HistoryImageBytes(history(), composition()), 0u);
  const uchar* pixels = composition().photo.constBits();
  for (std::size_t i = steps.size(); i > 0; --i) {
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(canvasNow(), shown[i - 1]) << "undo to " << i - 1;
  }
  for (std::size_t i = 1; i <= steps.size(); ++i) {
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(canvasNow(), shown[i]) << "redo to " << i;
  }
  EXPECT_EQ(composition().photo.constBits(), pixels) << "the photo was copied on the way";
  EXPECT_EQ(HistoryImageBytes(history(), composition()), 0u);
}

// An arrow moves the photo by 1 pixel and Shift makes it 10, so Shift+Right takes x from 50 to 60.
// R turns to 90 degrees and Shift+R the other way to 270. The keypad modifier does not get in the
// way of an arrow, while Alt+R and Ctrl+Left are ignored.
TEST_F(CreateEditingTest, TurnsAndNudgesFollowTheirKeys) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    float angle;
    QPoint photo;
  };
  const Case cases[] = {
      {Qt::Key_R, Qt::NoModifier, 90, {50, 40}},
      {Qt::Key_R, Qt::ShiftModifier, 270, {50, 40}},
      {Qt::Key_Left, Qt::NoModifier, 0, {49, 40}},
      {Qt::Key_Right, Qt::ShiftModifier, 0, {60, 40}},
      {Qt::Key_Up, Qt::ShiftModifier, 0, {50, 30}},
      {Qt::Key_Down, Qt::KeypadModifier, 0, {50, 41}},
      {Qt::Key_R, Qt::AltModifier, 0, {50, 40}},
      {Qt::Key_Left, Qt::ControlModifier, 0, {50, 40}},
  };
  for (const Case& c : cases) {
    // Angle and position are put back before each key, so the expected values don't depend on the
    // order of the cases.
    composition().angle = 0;
    composition().photoX = 50;
    composition().photoY = 40;
    Key(c.key, c.modifiers);
    EXPECT_EQ(composition().angle, c.angle) << QTest::toString(QKeySequence(c.key | c.modifiers));
    EXPECT_EQ(QPoint(composition().photoX, composition().photoY), c.photo)
        << QTest::toString(QKeySequence(c.key | c.modifiers));
  }
}

TEST_F(CreateEditingTest, RTurnsAQuarterFromAnAngleThatIsNoQuarter) {
  composition().angle = 50;
  Key(Qt::Key_R);
  EXPECT_EQ(composition().angle, 140);
  Key(Qt::Key_R, Qt::ShiftModifier);
  Key(Qt::Key_R, Qt::ShiftModifier);
  EXPECT_EQ(composition().angle, 320);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(composition().angle, 50) << "each turn is its own step";
}

TEST_F(CreateEditingTest, TheKeysDoNothingWhileTheTextPopUpIsOpen) {
  // Leaves one step in the history, so that an undo slipping through while the pop-up is open
  // would show.
  Key(Qt::Key_R);
  ASSERT_EQ(composition().angle, 90);
  OpenTextEditor(shell);
  const Composition before = composition();
  // Typed into the pop-up, the letters are text.
  QTest::keyClicks(shell.windows.textField, QStringLiteral("RfR"));
  QTest::keyClick(shell.windows.textField, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(shell.windows.textField, Qt::Key_Left);
  // Sent to the canvas behind it, they do nothing either.
  for (int key : {int(Qt::Key_R), int(Qt::Key_F), int(Qt::Key_Up)}) Key(key);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(SameState(composition(), before));
  EXPECT_EQ(composition().angle, 90);
  EXPECT_EQ(history().undo.size(), 1u);
  // Cancelling adds no step, so the next undo takes back the turn made before the pop-up opened.
  CancelTextEditor(shell);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(composition().angle, 0);
}

// Presses undo after 200 milliseconds of a rotation that is held for 400. The early key must have
// no effect, and a single undo afterwards must take back the whole turn.
TEST_F(CreateEditingTest, UndoWaitsForAHeldRotationToEnd) {
  const std::uint32_t start = services().clock;
  bool undone = false;
  // Runs while the press below is still being handled. The flag keeps the undo key from being sent
  // again at later dispatches.
  services().onDispatch = [&] {
    const std::uint32_t elapsed = services().clock - start;
    if (!undone && elapsed >= 200) {
      undone = true;
      Key(Qt::Key_Z, Qt::ControlModifier);
    }
    if (elapsed >= 400) QTest::mouseRelease(create(), Qt::LeftButton, {}, CentreOf(kCreateRotate));
  };
  QTest::mousePress(create(), Qt::LeftButton, {}, CentreOf(kCreateRotate));
  services().onDispatch = nullptr;
  ASSERT_TRUE(undone);
  // An angle of 0 here would make the final check pass without any undo.
  ASSERT_NE(composition().angle, 0);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(composition().angle, 0) << "the whole rotation is one step";
}

TEST_F(CreateEditingTest, ADoubleClickOnThePhotoFillsTheOpening) {
  Composition filled = composition();
  ASSERT_TRUE(FitPhotoToOpening(filled, OpeningFit::Cover));
  // Off the photo it is only a press.
  QTest::mouseDClick(canvas(), Qt::LeftButton, {}, {400, 300});
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, {400, 300});
  EXPECT_EQ(composition().zoom, 0.5);
  // On the photo the fill waits for the second press's release.
  QTest::mouseDClick(canvas(), Qt::LeftButton, {}, {100, 100});
  EXPECT_EQ(composition().zoom, 0.5);
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, {100, 100});
  EXPECT_TRUE(SameCreation(composition(), filled));
  EXPECT_EQ(history().undo.size(), 1u);
  EXPECT_FALSE(program().canvas.dragging);
}

TEST_F(CreateEditingTest, AQuickSecondDragOfThePhotoIsADrag) {
  // The first click, then a second press soon enough to be a double-click,
  // moved before its release: two quick nudges of the photo.
  QTest::mouseClick(canvas(), Qt::LeftButton, {}, {100, 100});
  QTest::mouseDClick(canvas(), Qt::LeftButton, {}, {100, 100});
  QTest::mouseMove(canvas(), {104, 97});
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, {104, 97});
  EXPECT_EQ(composition().zoom, 0.5);
  EXPECT_EQ(QPoint(composition().photoX, composition().photoY), QPoint(54, 37));
  EXPECT_EQ(history().undo.size(), 1u);
  EXPECT_FALSE(program().canvas.dragging);

  // The next click starts afresh: a plain press and release fills nothing.
  QTest::mouseClick(canvas(), Qt::LeftButton, {}, {100, 100});
  EXPECT_EQ(composition().zoom, 0.5);
}

TEST_F(CreateEditingTest, AnEditedTextKeepsTheSizeGrowGaveIt) {
  QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateEditText));
  QTest::keyClicks(shell.windows.textField, QStringLiteral("Hello"));
  AcceptTextEditor(shell);
  ASSERT_EQ(composition().currentText, 0);
  const TextObject& text = composition().texts[0];
  const LogFontA made = text.font;
  // Selected on the canvas and grown twice with the grow button.
  QTest::mouseClick(canvas(), Qt::LeftButton, {},
                    {(text.left + text.right) / 2, (text.top + text.bottom) / 2});
  ASSERT_TRUE(composition().textSelected);
  QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateGrow));
  QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateGrow));
  const LogFontA grown = text.font;
  ASSERT_GT(grown.height, made.height);

  // New words and bold: the size stays, the box fits the grown text.
  QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateEditText));
  QTest::keyClick(shell.windows.textField, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(shell.windows.textField, QStringLiteral(" there"));
  QTest::mouseClick(shell.windows.textPopup, Qt::LeftButton, {}, {249, 240});  // bold
  AcceptTextEditor(shell);
  EXPECT_EQ(text.Text(), "Hello there");
  EXPECT_EQ(text.font.weight, kFontWeightBold);
  EXPECT_EQ(text.font.height, grown.height);
  EXPECT_EQ(text.font.width, grown.width);
  const QSizeF measured = MeasureText(QStringLiteral("Hello there"), MakeFont(text.font));
  EXPECT_EQ(text.bottom - text.top, int(measured.height()));
}

TEST_F(CreateEditingTest, TheMatteButtonColoursTheMatteWithATextSelected) {
  QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateEditText));
  QTest::keyClicks(shell.windows.textField, QStringLiteral("Hello"));
  AcceptTextEditor(shell);
  const TextObject& text = composition().texts[0];
  QTest::mouseClick(canvas(), Qt::LeftButton, {},
                    {(text.left + text.right) / 2, (text.top + text.bottom) / 2});
  ASSERT_TRUE(composition().textSelected);

  services().colorAnswers.push_back(MakeColorRef(31, 42, 84));
  QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateMatte));
  EXPECT_EQ(composition().matteColor, MakeColorRef(31, 42, 84));
  ASSERT_EQ(services().customColorRequests.size(), 1u);
  EXPECT_EQ(services().customColorRequests[0], kMatBoardColors);
  // The text stays selected: grow still acts on it.
  EXPECT_TRUE(composition().textSelected);
  const std::int32_t height = text.font.height;
  QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateGrow));
  EXPECT_GT(text.font.height, height);
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(composition().matteColor, MakeColorRef(31, 42, 84)) << "one undoable step";
}

TEST_F(CreateEditingTest, AfterASizeChangeTheHintLineOffersF) {
  auto* screen = dynamic_cast<CreateScreen*>(create());
  ASSERT_NE(screen, nullptr);
  program().fillHintArmed = false;  // as a creation starts
  EXPECT_FALSE(screen->ShowsFillHint()) << "no change of size or frame yet";
  const QPoint inHint = kFillHintRect.topLeft() + QPoint(20, 13);
  const QColor before = create()->grab().toImage().pixelColor(inHint);

  // The photo (250 x 166 at 50, 40) leaves most of the new opening bare.
  QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateSize4X6));
  ASSERT_EQ(composition().printSize, PrintSize::Size4X6);
  EXPECT_TRUE(screen->ShowsFillHint());
  EXPECT_NE(create()->grab().toImage().pixelColor(inHint), before) << "drawn over the art";

  Key(Qt::Key_F);
  EXPECT_FALSE(screen->ShowsFillHint());
  EXPECT_EQ(create()->grab().toImage().pixelColor(inHint), before);
  // Moved off the opening again, the hint returns; the main menu ends it.
  Key(Qt::Key_Up, Qt::ShiftModifier);  // the photo fits the portrait opening's height
  EXPECT_TRUE(screen->ShowsFillHint());
  QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateBack));
  EXPECT_FALSE(program().fillHintArmed);
}

// Leaving for the main menu empties the undo list, so a later creation cannot be undone into an
// earlier one.
TEST_F(CreateEditingTest, TheHistoryEndsWithTheCreation) {
  Key(Qt::Key_R);
  ASSERT_EQ(history().undo.size(), 1u);
  QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateBack));
  ASSERT_EQ(shell.windows.current, ScreenId::MainMenu);
  EXPECT_TRUE(history().undo.empty());

  // A photo-first creation starts with nothing to undo.
  services().openFileAnswers.push_back(WritePhoto("new.png", PngOf({40, 30}, Qt::red)));
  StartPhotoFirstCreation(shell);
  ASSERT_EQ(shell.windows.current, ScreenId::Create);
  // If loading the first photo had been recorded as a step, this undo would take the 40 x 30 photo
  // away again.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(composition().photo.size(), QSize(40, 30));
}

// The turn is the first step and the visit the second. The changes made in between are recorded
// when the create screen is shown again, so one undo removes the frame and keeps the angle of 90.
TEST_F(CreateEditingTest, AVisitToTheFrameBrowserIsOneStep) {
  Key(Qt::Key_R);
  QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateLoadFrame));
  ASSERT_EQ(shell.windows.current, ScreenId::FrameBrowser);
  // What a choice there changes (here by hand: no frame packs installed).
  composition().frameGroup = "Holidays";
  composition().frameName = "Snow.png";
  ShowScreen(shell, ScreenId::Create);
  ASSERT_EQ(history().undo.size(), 2u);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(composition().frameGroup, "");
  EXPECT_EQ(composition().angle, 90);
}

TEST_F(CreateEditingTest, ExportsAreNoStepsOfTheHistory) {
  Key(Qt::Key_R);
  ASSERT_EQ(history().undo.size(), 1u);
  // Saved as JPEG at a chosen path, then copied for email: nothing edited.
  services().saveFileAnswers.push_back(install.PathOf("export.jpg"));
  QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateSaveJpeg));
  QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateEmail));
  ASSERT_EQ(services().saveFileRequests.size(), 1u);
  EXPECT_EQ(history().undo.size(), 1u);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(composition().angle, 0);
  EXPECT_TRUE(history().undo.empty());
}

// Adds drag and drop to the create screen's fixture, with the events sent straight to the target
// widget.
class PhotoDropTest : public CreateEditingTest {
 protected:
  // A drag entering the widget and, when it was taken, its drop.
  bool DragAndDrop(QWidget* target, const QList<QUrl>& urls, bool drop = true) {
    // With drop set to false it reports just whether the drag was accepted, without loading
    // anything. Otherwise a refused drag ends there, and an accepted one returns the result of the
    // drop.
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted() || !drop) return enter.isAccepted();
    QDropEvent dropped(QPointF(400, 300), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
  }
  static QUrl File(const std::string& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path));
  }
};

TEST_F(PhotoDropTest, OnlyOnePhotoFileIsTaken) {
  const std::string photo = WritePhoto("drop.png", PngOf({60, 80}, Qt::blue));
  // The same kind of PNG under a name that is not a picture's, so it can be recognised by its
  // content alone.
  const std::string renamed = WritePhoto("picture.data", PngOf({60, 80}, Qt::blue));
  const std::string text = WritePhoto("notes.txt", "just some words");
  // Creates a folder with a picture's name, to show that the name by itself is not enough.
  install.WriteFile("folder.png/inside", "x");
  struct Case {
    const char* name;
    QList<QUrl> urls;
    bool taken;
  };
  const Case cases[] = {
      {"a PNG", {File(photo)}, true},
      {"a PNG by its content", {File(renamed)}, true},
      {"a text file", {File(text)}, false},
      {"a folder", {File(install.PathOf("folder.png"))}, false},
      {"a missing file", {File(install.PathOf("gone.jpg"))}, false},
      {"two photos", {File(photo), File(renamed)}, false},
      {"a web address", {QUrl("https://example.org/photo.jpg")}, false},
      {"nothing", {}, false},
  };
  for (const Case& c : cases) {
    // Both screens must judge the files alike. Since nothing is dropped, the cases leave the
    // composition alone and can share one fixture.
    for (QWidget* target : {create(), mainMenu()}) {
      EXPECT_EQ(DragAndDrop(target, c.urls, false), c.taken)
          << c.name << " on " << target->objectName().toStdString();
    }
  }
  // Text without urls is refused too.
  QMimeData mime;
  // The text is the path of a real photo, so a refusal is due to the missing url and not to the
  // file.
  mime.setText(QString::fromStdString(photo));
  QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(create(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

TEST_F(PhotoDropTest, ADropOnTheCreateScreenReplacesThePhotoAsOneStep) {
  // Values other than the defaults show that the new photo starts at the origin with full zoom, no
  // turn and no flip, and that one undo brings the old settings back together with the old photo.
  composition().angle = 90;
  composition().flipX = true;
  const Composition before = composition();
  const std::string photo = WritePhoto("drop.png", PngOf({60, 80}, Qt::blue));
  ASSERT_TRUE(DragAndDrop(create(), {File(photo)}));
  EXPECT_EQ(composition().photo.size(), QSize(60, 80));
  EXPECT_EQ(composition().photoPath, photo);
  EXPECT_EQ(QPoint(composition().photoX, composition().photoY), QPoint(0, 0));
  EXPECT_EQ(composition().zoom, 1.0);
  EXPECT_EQ(composition().angle, 0);
  EXPECT_FALSE(composition().flipX);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(SameState(composition(), before));
}

TEST_F(PhotoDropTest, AFileThatDoesNotDecodeChangesNothing) {
  const Composition before = composition();
  const std::string broken = WritePhoto("broken.jpg", kBrokenJpeg);
  DragAndDrop(create(), {File(broken)});
  EXPECT_TRUE(SameState(composition(), before));
  EXPECT_TRUE(history().undo.empty());
  // Both say which file it was and why.
  ASSERT_EQ(services().messages.size(), 1u);
  EXPECT_TRUE(services().messages[0].second.contains(QStringLiteral("broken.jpg")));

  ShowScreen(shell, ScreenId::MainMenu);
  const std::int32_t project = composition().projectNumber;
  DragAndDrop(mainMenu(), {File(broken)});
  EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);
  EXPECT_EQ(composition().projectNumber, project);
  ASSERT_EQ(services().messages.size(), 2u);
  EXPECT_TRUE(services().messages[1].second.contains(QStringLiteral("broken.jpg")));
  EXPECT_EQ(services().messages[0].second, services().messages[1].second);
}

TEST_F(PhotoDropTest, ADropOnTheMainMenuStartsACreationWithIt) {
  ShowScreen(shell, ScreenId::MainMenu);
  // Leftovers from an earlier creation: the drop must replace the number 77 and go back from 8X10
  // to 6X4.
  composition().projectNumber = 77;  // the last creation's
  composition().printSize = PrintSize::Size8X10;
  const std::string photo = WritePhoto("drop.png", PngOf({60, 80}, Qt::blue));
  ASSERT_TRUE(DragAndDrop(mainMenu(), {File(photo)}));
  EXPECT_EQ(shell.windows.current, ScreenId::Create);
  EXPECT_EQ(composition().photo.size(), QSize(60, 80));
  EXPECT_EQ(composition().photoPath, photo);
  EXPECT_EQ(composition().printSize, PrintSize::Size6X4);
  EXPECT_NE(composition().projectNumber, 77);
  EXPECT_TRUE(services().openFileRequests.empty()) << "no photo dialog";
  EXPECT_TRUE(history().undo.empty());
}

// "lumenfold PHOTO": the photo waits for the splash, then starts a creation.
class OpenWithTest : public ScreenTest {
 protected:
  // Writes both files and sets the start photo while the program is being prepared. The name comes
  // from a virtual method, so a derived fixture can swap the file and keep the rest.
  void PrepareProgram() override {
    ScreenTest::PrepareProgram();
    install.WriteFile("photos/portrait.png", PngOf({30, 50}, Qt::green));
    install.WriteFile("photos/broken.jpg", kBrokenJpeg);
    program().startPhoto = install.PathOf(StartPhotoName());
  }
  void SetUp() override {
    ScreenTest::SetUp();
    while (program().splashPending) QCoreApplication::processEvents();
    // One more pass handles events still queued when the splash ended, so the tests see the screen
    // after the start photo was dealt with.
    QCoreApplication::processEvents();
  }
  virtual std::string StartPhotoName() const { return "photos/portrait.png"; }
};

TEST_F(OpenWithTest, ThePhotoOpensOnTheCreateScreenAfterTheSplash) {
  EXPECT_GE(services().clock, kSplashMilliseconds);
  EXPECT_EQ(shell.windows.current, ScreenId::Create);
  EXPECT_EQ(program().composition.photo.size(), QSize(30, 50));
  EXPECT_EQ(program().composition.photoPath, install.PathOf("photos/portrait.png"));
  // The path is cleared once it has been used, and no file dialog was opened to get the photo.
  EXPECT_TRUE(program().startPhoto.empty());
  EXPECT_TRUE(services().openFileRequests.empty());
}

// Runs the same start with a file that cannot be decoded.
class OpenWithBrokenFileTest : public OpenWithTest {
  std::string StartPhotoName() const override { return "photos/broken.jpg"; }
};

// The failure must leave the main menu showing and the composition without a photo, with one
// message that names the file.
TEST_F(OpenWithBrokenFileTest, AFileThatDoesNotDecodeIsNamedAndTheMainMenuStays) {
  EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);
  ASSERT_EQ(services().messages.size(), 1u);
  EXPECT_TRUE(services().messages[0].second.contains(QStringLiteral("broken.jpg")));
  EXPECT_TRUE(program().composition.photo.isNull());
}

// A photo the program reads, behind a path longer than a project can keep.
class OpenWithLongPathTest : public OpenWithTest {
  std::string StartPhotoName() const override {
    std::string name;
    while (name.size() < 3800) name += std::string(200, 'f') + "/";
    name += "long.png";
    install.WriteFile(name, PngOf({30, 50}, Qt::green));
    return name;
  }
};

TEST_F(OpenWithLongPathTest, TheMessageSaysThePathIsTooLong) {
  EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);
  ASSERT_EQ(services().messages.size(), 1u);
  const QString message = services().messages[0].second;
  EXPECT_TRUE(message.contains(QStringLiteral("long.png"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("at most 255 bytes"))) << message.toStdString();
  EXPECT_FALSE(message.contains(QStringLiteral("not a photo"))) << message.toStdString();
  EXPECT_TRUE(program().composition.photo.isNull());
}

}  // namespace
}  // namespace lumenfold
