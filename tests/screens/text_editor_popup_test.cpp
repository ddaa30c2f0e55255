#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <cstring>
#include <set>

#include "formats/project_file.h"
#include "model/composition_ops.h"
#include "model/project_store.h"
#include "model/text_editor.h"
#include "screen_fixture.h"
#include "support/temp_install.h"
#include "ui/back_window.h"
#include "ui/canvas_widget.h"
#include "ui/create_editing.h"
#include "ui/create_screen.h"
#include "ui/create_screen_buttons.h"
#include "ui/navigation.h"
#include "ui/screen_widget.h"
#include "ui/text_editor_popup.h"
#include "ui/window_set.h"

namespace lumenfold {
namespace {

using testing::ScreenTest;

using testing::TempInstall;

// Points inside the pop-up's buttons.
constexpr QPoint kOk{340, 130};
constexpr QPoint kCancel{323, 376};
constexpr QPoint kColor{375, 240};
constexpr QPoint kBold{249, 240};
constexpr QPoint kItalic{313, 240};

Image Solid(QSize size, QRgb rgb) {
  Image image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(rgb);
  return image;
}

std::string FaceOf(const TextObject& object) {
  // The length is bounded by the array, so a face name that fills faceName without a terminating
  // zero is still read within it.
  return {object.font.faceName, strnlen(object.font.faceName, sizeof object.font.faceName)};
}

// The character format of the text field's character at position.
QTextCharFormat FormatAt(QTextEdit* field, int position) {
  // QTextCursor::charFormat() reports the character before the cursor, so the cursor goes one past
  // the wanted one: position 0 needs cursor position 1. The field must hold more than position
  // characters.
  QTextCursor cursor(field->document());
  cursor.setPosition(position + 1);
  return cursor.charFormat();
}

// Typing any characters, as a keyboard layout would deliver them.
void Type(QTextEdit* field, const QString& text) {
  for (QChar c : text) {
    // A line break has to arrive as the Return key, as a user would enter it.
    if (c == u'\n') {
      QTest::keyClick(field, Qt::Key_Return);
      continue;
    }
    // QTest::keyClicks narrows each character to Latin-1, which would lose the euro sign or the
    // snowman before the field saw them. An event that carries the text itself delivers them
    // whole. sendEvent() is synchronous and takes no ownership, so the event can live on the
    // stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &press);
  }
}

// Fixture with the back window left hidden; the pop-up is shown by OpenTextEditor itself.
// PrepareProgram replaces the base version without calling it, so there is no click sound on disk
// and only the five arts below are set. Each has a distinct colour, which lets one pixel tell a
// button's normal art from its "on" or pressed art.
class TextEditorPopupTest : public ScreenTest {
 protected:
  bool ShowsWindows() const override { return false; }
  void PrepareProgram() override {
    // Deliberately unsorted, so that a list in sorted order shows the editor did the sorting.
    // Sorted, the rows are 0 DejaVu Sans, 1 DejaVu Sans Mono, 2 Liberation Serif; later tests rely
    // on these numbers.
    install.services.faces = {"Liberation Serif", "DejaVu Sans Mono", "DejaVu Sans"};
    ArtSet& art = install.program.art;
    art[Art::PopFontBg] = Solid({412, 413}, qRgb(90, 90, 90));
    art[Art::Bold] = Solid({54, 53}, qRgb(255, 0, 0));
    art[Art::BoldOver] = Solid({54, 53}, qRgb(0, 255, 0));
    art[Art::Ok] = Solid({106, 102}, qRgb(0, 0, 255));
    art[Art::OkOver] = Solid({106, 102}, qRgb(255, 255, 0));
  }
  void SetUp() override {
    ScreenTest::SetUp();
    // The canvas exists only after the base SetUp has created the window set. Its size is what the
    // centring checks count on: sums of opposite edges near 500 and 332.
    shell.windows.canvas->resize(500, 332);
  }

  QWidget* Popup() const { return shell.windows.textPopup; }
  QListWidget* FontList() const { return shell.windows.fontList; }
  QTextEdit* Field() const { return shell.windows.textField; }
  Composition& Comp() { return install.program.composition; }
  TextEditorState& Editor() { return install.program.textEditor; }
  // Hides the base class's two-argument Click, so within these tests a click goes to the pop-up.
  void Click(QPoint point) { QTest::mouseClick(Popup(), Qt::LeftButton, {}, point); }
  // grab() renders the widget afresh, so no wait for exposure or a pending repaint is needed
  // before reading the pixel.
  QRgb PixelAt(QPoint point) const { return Popup()->grab().toImage().pixel(point); }
  std::vector<std::string> ListedFaces() const {
    std::vector<std::string> faces;
    for (int i = 0; i < FontList()->count(); ++i) {
      faces.push_back(FontList()->item(i)->text().toStdString());
    }
    return faces;
  }
};

TEST_F(TextEditorPopupTest, OpeningForANewObjectShowsAnEmptyFieldAndTheSortedFaces) {
  Field()->setPlainText(QStringLiteral("left from before"));
  OpenTextEditor(shell);

  EXPECT_TRUE(Popup()->isVisible());
  EXPECT_FALSE(Popup()->isModal());
  EXPECT_TRUE(Popup()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(Field()->toPlainText().isEmpty());
  EXPECT_EQ(ListedFaces(),
            (std::vector<std::string>{"DejaVu Sans", "DejaVu Sans Mono", "Liberation Serif"}));
  EXPECT_EQ(FontList()->currentRow(), 0);
  ASSERT_EQ(FontList()->selectedItems().size(), 1);

  // Every opening lists the faces anew.
  install.services.faces = {"Zeta", "alpha"};
  OpenTextEditor(shell);
  // The order ignores case: by byte value "Zeta" (Z is 0x5A) would come before "alpha" (a is
  // 0x61). The earlier three faces are gone, so the list is replaced and not appended to, even
  // with the pop-up still open.
  EXPECT_EQ(ListedFaces(), (std::vector<std::string>{"alpha", "Zeta"}));
}

// Typing letters the faces do not all hold brings those that hold them to
// the top of the list, and the chosen face stays chosen; Latin-1 alone keeps
// the name order and never asks the fonts. An existing text opens with its
// faces first.
TEST_F(TextEditorPopupTest, TheFacesThatHoldTheTextsLettersComeFirst) {
  install.services.faces = {"Arial", "Cyrillic Sans", "Greek Serif", "World Sans"};
  install.services.faceCharacters = {
      {"Cyrillic Sans", U"Привет"}, {"Greek Serif", U"Ελένη"}, {"World Sans", U"ПриветΕλένη"}};
  const std::vector<std::string> byName = {"Arial", "Cyrillic Sans", "Greek Serif", "World Sans"};
  const auto asked = [&] {
    return std::count(install.services.calls.begin(), install.services.calls.end(),
                      "TrueTypeFacesCovering");
  };
  OpenTextEditor(shell);
  FontList()->setCurrentRow(0);
  Type(Field(), QStringLiteral("Caf\u00e9 "));
  EXPECT_EQ(ListedFaces(), byName);
  EXPECT_EQ(asked(), 0);

  Type(Field(), QStringLiteral("Привет"));
  EXPECT_EQ(ListedFaces(),
            (std::vector<std::string>{"Cyrillic Sans", "World Sans", "Arial", "Greek Serif"}));
  EXPECT_EQ(FontList()->currentItem()->text(), QStringLiteral("Arial"));
  EXPECT_EQ(FontList()->selectedItems().size(), 1);
  // Letters already asked about do not ask again.
  const auto askedForCyrillic = asked();
  Type(Field(), QStringLiteral("ир"));
  EXPECT_EQ(asked(), askedForCyrillic);

  Type(Field(), QStringLiteral(" Ελένη"));
  EXPECT_EQ(ListedFaces(),
            (std::vector<std::string>{"World Sans", "Arial", "Cyrillic Sans", "Greek Serif"}));
  QTest::mouseClick(FontList()->viewport(), Qt::LeftButton, {},
                    FontList()->visualItemRect(FontList()->item(0)).center());
  Click(kOk);
  EXPECT_EQ(FaceOf(Comp().texts[0]), "World Sans");

  // Reopened on that text, its faces come first at once.
  Comp().currentText = 0;
  OpenTextEditor(shell);
  EXPECT_EQ(ListedFaces(),
            (std::vector<std::string>{"World Sans", "Arial", "Cyrillic Sans", "Greek Serif"}));
  EXPECT_EQ(FontList()->currentItem()->text(), QStringLiteral("World Sans"));
  // Back to Latin-1, the name order returns.
  Field()->selectAll();
  Type(Field(), QStringLiteral("Hi"));
  EXPECT_EQ(ListedFaces(), byName);
  EXPECT_EQ(FontList()->currentItem()->text(), QStringLiteral("World Sans"));
}

TEST_F(TextEditorPopupTest, ANewTextStartsInTheDesktopsSansFace) {
  install.services.faces = {"DejaVu Math TeX Gyre", "Liberation Serif", "DejaVu Sans"};
  install.services.sansFace = "DejaVu Sans";
  OpenTextEditor(shell);
  EXPECT_EQ(FontList()->currentItem()->text(), QStringLiteral("DejaVu Sans"));
  QTest::keyClicks(Field(), QStringLiteral("Hi"));
  Click(kOk);
  EXPECT_EQ(FaceOf(Comp().texts[0]), "DejaVu Sans");

  // An existing text opens on its own face.
  Comp().currentText = 0;
  std::strcpy(Comp().texts[0].font.faceName, "Liberation Serif");
  OpenTextEditor(shell);
  EXPECT_EQ(FontList()->currentItem()->text(), QStringLiteral("Liberation Serif"));
  CancelTextEditor(shell);

  // A desktop face that is not in the list leaves the first entry.
  Comp().currentText = -1;
  install.services.sansFace = "Noto Sans";
  OpenTextEditor(shell);
  EXPECT_EQ(FontList()->currentRow(), 0);
}

TEST_F(TextEditorPopupTest, OkPlacesANewObjectCentredAndASecondOkEditsIt) {
  OpenTextEditor(shell);
  QTest::keyClicks(Field(), QStringLiteral("Hello"));
  Click(kOk);

  EXPECT_FALSE(Popup()->isVisible());
  ASSERT_EQ(Comp().currentText, 0);
  EXPECT_EQ(Comp().textCount, 1);
  EXPECT_FALSE(Comp().textSelected);
  // A reference to the slot, not a copy, so the checks after the second OK see the edited object.
  const TextObject& object = Comp().texts[0];
  EXPECT_EQ(object.state, kTextStateInUse);
  EXPECT_EQ(object.Text(), "Hello");
  EXPECT_EQ(FaceOf(object), "DejaVu Sans");
  // left + right is twice the horizontal centre, so 500 means centred at 250 on the 500-wide
  // canvas. The tolerance of 2 absorbs integer rounding of the text's size.
  EXPECT_NEAR(object.left + object.right, 500, 2);
  EXPECT_NEAR(object.top + object.bottom, 332, 2);
  // Built from two corner points, QRect gives the same values back from left(), top() and right(),
  // so it serves as a snapshot of the first box.
  const QRect placed(QPoint(object.left, object.top), QPoint(object.right, object.bottom));

  OpenTextEditor(shell);
  EXPECT_EQ(Field()->toPlainText(), QStringLiteral("Hello"));
  // Ctrl+End puts the cursor behind the loaded text, so that the typing appends wherever the
  // opening left the cursor.
  QTest::keyClick(Field(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(Field(), QStringLiteral(" again"));
  Click(kOk);
  EXPECT_EQ(Comp().textCount, 1);
  EXPECT_EQ(Comp().currentText, 0);
  EXPECT_EQ(object.Text(), "Hello again");
  EXPECT_EQ(object.left, placed.left());
  EXPECT_EQ(object.top, placed.top());
  // Editing keeps the top-left corner and lets the box grow to the right; it is not centred anew.
  EXPECT_GT(object.right, placed.right());
}

TEST_F(TextEditorPopupTest, BoldTogglesOnThePressRefreshesThePreviewAndIsOffAtEveryOpening) {
  OpenTextEditor(shell);
  QTest::keyClicks(Field(), QStringLiteral("Bold"));
  EXPECT_EQ(PixelAt(kBold), qRgb(255, 0, 0));

  QTest::mousePress(Popup(), Qt::LeftButton, {}, kBold);
  EXPECT_TRUE(Editor().editorBold);
  const QTextCharFormat preview = FormatAt(Field(), 0);
  EXPECT_EQ(preview.fontWeight(), QFont::Bold);
  EXPECT_EQ(preview.fontFamilies().toStringList(), QStringList{QStringLiteral("DejaVu Sans")});
  // 12.5 points is the size the preview refresh applies. Other tests use it as the mark of a
  // refreshed field: a different size means that no refresh has happened.
  EXPECT_DOUBLE_EQ(preview.fontPointSize(), 12.5);
  EXPECT_EQ(preview.foreground().color(), QColor(Qt::black));
  QTest::mouseRelease(Popup(), Qt::LeftButton, {}, kBold);
  // The release must not toggle a second time, or a full click would leave bold unchanged.
  EXPECT_TRUE(Editor().editorBold);
  EXPECT_EQ(PixelAt(kBold), qRgb(0, 255, 0));  // "on" art

  QTest::mousePress(Popup(), Qt::LeftButton, {}, kItalic);
  QTest::mouseRelease(Popup(), Qt::LeftButton, {}, kItalic);
  EXPECT_TRUE(FormatAt(Field(), 2).fontItalic());
  Click(kOk);
  EXPECT_EQ(Comp().texts[0].font.weight, 700);
  EXPECT_EQ(Comp().texts[0].font.italic, 1);

  // Opening on the bold object shows bold off, and OK makes it normal.
  OpenTextEditor(shell);
  EXPECT_FALSE(Editor().editorBold);
  EXPECT_FALSE(Editor().editorItalic);
  EXPECT_EQ(PixelAt(kBold), qRgb(255, 0, 0));
  Click(kOk);
  // The flags reset at opening are what OK writes, so confirming without touching bold turns 700
  // back into 400, though the object was bold before.
  EXPECT_EQ(Comp().texts[0].font.weight, 400);
  EXPECT_EQ(Comp().texts[0].font.italic, 0);
}

TEST_F(TextEditorPopupTest, OkShowsItsPressedArtOnlyWhilePressed) {
  OpenTextEditor(shell);
  EXPECT_EQ(PixelAt(kOk), qRgb(0, 0, 255));
  QTest::mousePress(Popup(), Qt::LeftButton, {}, kOk);
  EXPECT_EQ(PixelAt(kOk), qRgb(255, 255, 0));
  EXPECT_EQ(Comp().currentText, -1);  // nothing happens before the release
  // Released at (5, 5), outside the button, the press is abandoned: the normal art returns,
  // nothing is placed and the pop-up stays open.
  QTest::mouseRelease(Popup(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(PixelAt(kOk), qRgb(0, 0, 255));
  EXPECT_EQ(Comp().currentText, -1);
  EXPECT_TRUE(Popup()->isVisible());
}

TEST_F(TextEditorPopupTest, OpeningSelectsTheCurrentFaceByPrefixWithoutRefreshingThePreview) {
  TextObject& current = Comp().texts[0];
  // An object made by hand needs its slot state, currentText and textCount set together to look
  // like one that OK placed.
  current.state = kTextStateInUse;
  current.SetText("caf\xe9");
  std::strcpy(current.font.faceName, "dejavu sans");
  Comp().currentText = 0;
  Comp().textCount = 1;

  OpenTextEditor(shell);
  EXPECT_EQ(Field()->toPlainText(), QString::fromUtf8("caf\u00e9"));
  ASSERT_EQ(FontList()->selectedItems().size(), 1);
  // "dejavu sans" is a prefix, ignoring case, of both row 0 and row 1; the first match is
  // selected.
  EXPECT_EQ(FontList()->selectedItems().front()->text(), QStringLiteral("DejaVu Sans"));
  EXPECT_NE(FormatAt(Field(), 0).fontPointSize(), 12.5);

  // A preview made in one opening does not show in the next.
  Click(kBold);
  // Confirms that the bold click did refresh the preview; without this the checks after the next
  // opening could pass with nothing to clear.
  ASSERT_DOUBLE_EQ(FormatAt(Field(), 0).fontPointSize(), 12.5);
  std::strcpy(current.font.faceName, "Liberation Serif");
  OpenTextEditor(shell);
  EXPECT_NE(FormatAt(Field(), 0).fontPointSize(), 12.5);
  EXPECT_NE(FormatAt(Field(), 0).fontWeight(), QFont::Bold);
  EXPECT_EQ(FontList()->currentRow(), 2);
  std::strcpy(current.font.faceName, "Comic");
  OpenTextEditor(shell);
  // No listed face begins with "Comic", so the selection falls back to the first row.
  EXPECT_EQ(FontList()->currentRow(), 0);
}

TEST_F(TextEditorPopupTest, PickingAFaceInTheListRefreshesThePreviewAndOkUsesIt) {
  OpenTextEditor(shell);
  QTest::keyClicks(Field(), QStringLiteral("Serif"));
  QListWidgetItem* serif = FontList()->item(2);
  // visualItemRect() is in viewport coordinates, so the click goes to the list's viewport and not
  // to the list itself.
  QTest::mouseClick(FontList()->viewport(), Qt::LeftButton, {},
                    FontList()->visualItemRect(serif).center());
  EXPECT_EQ(FontList()->currentRow(), 2);
  EXPECT_EQ(FormatAt(Field(), 0).fontFamilies().toStringList(),
            QStringList{QStringLiteral("Liberation Serif")});
  Click(kOk);
  EXPECT_EQ(FaceOf(Comp().texts[0]), "Liberation Serif");
}

TEST_F(TextEditorPopupTest, AnEmptyFontListGivesAnEmptyFace) {
  install.services.faces.clear();
  OpenTextEditor(shell);
  EXPECT_EQ(FontList()->count(), 0);
  QTest::keyClicks(Field(), QStringLiteral("no fonts"));
  Click(kBold);  // the preview has no face to show
  EXPECT_TRUE(Editor().editorBold);
  // With no face selected the toggle still changes the flag, but the preview refresh is skipped
  // and the field keeps its own size.
  EXPECT_NE(FormatAt(Field(), 0).fontPointSize(), 12.5);
  Click(kOk);
  const TextObject& object = Comp().texts[0];
  EXPECT_EQ(object.state, kTextStateInUse);
  EXPECT_EQ(object.font.faceName[0], '\0');
  EXPECT_EQ(object.Text(), "no fonts");
}

TEST_F(TextEditorPopupTest, CancelChangesNothingButKeepsAPickedColour) {
  OpenTextEditor(shell);
  QTest::keyClicks(Field(), QStringLiteral("discarded"));
  install.services.colorAnswers = {MakeColorRef(255, 128, 0)};
  Click(kColor);
  // One request was made, starting from colour 0, the editor's colour before anything is picked.
  EXPECT_EQ(install.services.colorRequests, std::vector<ColorRef>{0});
  EXPECT_TRUE(Popup()->isVisible());
  Click(kCancel);

  EXPECT_FALSE(Popup()->isVisible());
  EXPECT_EQ(Comp().currentText, -1);
  EXPECT_EQ(Comp().textCount, 0);
  EXPECT_EQ(Comp().texts[0].state, kTextStateEmpty);

  OpenTextEditor(shell);
  EXPECT_TRUE(Field()->toPlainText().isEmpty());
  QTest::keyClicks(Field(), QStringLiteral("kept"));
  Click(kOk);
  // The colour is held outside the object, so Cancel does not undo it and the next new object
  // takes it.
  EXPECT_EQ(Comp().texts[0].color, MakeColorRef(255, 128, 0));
  EXPECT_EQ(Comp().texts[0].Text(), "kept");
}

TEST_F(TextEditorPopupTest, TypedTextIsStoredCutAndNarrowed) {
  OpenTextEditor(shell);
  Field()->setPlainText(QString(600, u'k'));
  Click(kOk);
  EXPECT_EQ(Comp().texts[0].Text(), std::string(511, 'k'));

  OpenTextEditor(shell);
  Field()->clear();
  Type(Field(), QString::fromUtf8("\u00e0 \u20ac"));
  QTest::keyClick(Field(), Qt::Key_Return);
  QTest::keyClicks(Field(), QStringLiteral("2"));
  Click(kOk);
  EXPECT_EQ(Comp().texts[0].Text(), "\xe0 ?\r\n2");

  // The project file's slot holds the Latin-1 form; the words come back
  // into the field exactly as they were typed.
  OpenTextEditor(shell);
  EXPECT_EQ(Field()->toPlainText(), QString::fromUtf8("\u00e0 \u20ac\n2"));
}

TEST_F(TextEditorPopupTest, TypedTextRoundTripsThroughTheProjectFile) {
  // Mixes characters that fit in one byte (U+00E9, U+00BD, U+00FC), a line break, and a snowman
  // that does not fit and comes back as '?'.
  const QString typed = QString::fromUtf8("Caf\u00e9 \u00bd\nZ\u00fcrich \u2603");
  OpenTextEditor(shell);
  Type(Field(), typed);
  install.services.colorAnswers = {MakeColorRef(12, 34, 56)};
  Click(kColor);
  Click(kBold);
  Click(kOk);
  ASSERT_EQ(Comp().currentText, 0);

  // Encoded and decoded in memory, then applied to a fresh Composition, so that what is checked
  // next comes from the encoded bytes and not from the live object.
  const std::optional<ProjectFile> read =
      DecodeProjectFile(EncodeProjectFile(ProjectFileOf(Comp())));
  ASSERT_TRUE(read.has_value());
  Composition reopened;
  ApplyProjectFile(*read, reopened);
  const TextObject& object = reopened.texts[0];
  EXPECT_EQ(object.Text(), "Caf\xe9 \xbd\r\nZ\xfcrich ?");
  EXPECT_EQ(object.color, MakeColorRef(12, 34, 56));
  EXPECT_EQ(object.font.weight, 700);
  EXPECT_EQ(FaceOf(object), "DejaVu Sans");
  EXPECT_EQ(reopened.textCount, 1);

  Comp() = std::move(reopened);
  // Makes the reopened object current, so that the editor loads it instead of starting a new one.
  Comp().currentText = 0;
  OpenTextEditor(shell);
  EXPECT_EQ(Field()->toPlainText(), QString::fromUtf8("Caf\u00e9 \u00bd\nZ\u00fcrich ?"));
  EXPECT_EQ(FontList()->selectedItems().front()->text(), QStringLiteral("DejaVu Sans"));
}

TEST(TextEditorFullScreenTest, ThePopupSitsInTheScaledStageAsOnAnEightHundredBySixHundredDisplay) {
  TempInstall install;
  install.LoadSettings();
  // Set before CreateWindowSet, so that the windows are built for full screen.
  install.program.settings.fullScreen = true;
  Shell shell{install.program, nullptr, {}};
  CreateWindowSet(shell, {1920, 1080});
  OpenTextEditor(shell);
  const QGraphicsProxyWidget* proxy = shell.windows.textPopup->graphicsProxyWidget();
  // A widget has a proxy only when it is embedded in a graphics scene, so this shows that the
  // pop-up is part of the stage and not a separate window.
  ASSERT_NE(proxy, nullptr);
  // Scene coordinates are those of the 800x600 stage before scaling, so the 1920x1080 display does
  // not enter into the numbers.
  EXPECT_EQ(proxy->scenePos(), QPointF(184, 43));
  EXPECT_TRUE(QRectF(0, 0, 800, 600).contains(proxy->sceneBoundingRect()));
}

// The editor as the create screen opens it, over the real canvas.
TEST(TextEditorOnTheCreateScreenTest, EditTextOpensTheEditorBesideAUsableScreen) {
  TempInstall install;
  install.LoadSettings();
  install.program.settings.growStep = 3;
  install.services.faces = {"DejaVu Sans"};
  Shell shell{install.program, nullptr, {}};
  CreateWindowSet(shell, {1024, 768});
  shell.windows.back->show();
  ShowScreen(shell, ScreenId::Create);
  ChangePrintSize(shell, std::int32_t(PrintSize::Size6X4));
  Composition& composition = install.program.composition;
  // A blue matte under white text keeps the two apart in the pixel checks below.
  composition.matteColor = MakeColorRef(0, 0, 255);
  QWidget* create = shell.windows.create;
  QWidget* canvas = shell.windows.canvas;
  const auto clickCreate = [&](int action) {
    // The action value is also the button's index in kCreateButtons; the click lands in the middle
    // of its hit rectangle.
    const HitRect& hit = kCreateButtons[std::size_t(action)].hit;
    QTest::mouseClick(create, Qt::LeftButton, {},
                      {(hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2});
  };

  clickCreate(kCreateEditText);
  ASSERT_TRUE(shell.windows.textPopup->isVisible());
  // Not modal: the create screen still acts while the editor is open.
  clickCreate(kCreateGrow);
  // A growStep of 3 counts in hundredths: one click brings the zoom to 1.03.
  EXPECT_DOUBLE_EQ(composition.zoom, 1.03);
  EXPECT_TRUE(shell.windows.textPopup->isVisible());

  Type(shell.windows.textField, QStringLiteral("Hello"));
  install.services.colorAnswers = {MakeColorRef(255, 255, 255)};
  QTest::mouseClick(shell.windows.textPopup, Qt::LeftButton, {}, kColor);
  QTest::mouseClick(shell.windows.textPopup, Qt::LeftButton, {}, kOk);
  ASSERT_EQ(composition.currentText, 0);
  const TextObject& object = composition.texts[0];
  EXPECT_NEAR(object.left + object.right, 500, 2);

  // The canvas draws the text in its box; outside it only the matte shows.
  const Image shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The object's right and bottom edges are exclusive while QRect's corner is inclusive, hence the
  // -1.
  const QRect box(QPoint(object.left, object.top), QPoint(object.right - 1, object.bottom - 1));
  std::set<QRgb> inBox;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) inBox.insert(shown.pixel(x, y));
  }
  // At least two colours in the box means that something other than the matte was drawn there;
  // exact glyph pixels depend on the font rendering and are not compared.
  EXPECT_GE(inBox.size(), 2u);
  EXPECT_EQ(shown.pixel(box.left() - 3, box.top() - 3), qRgb(0, 0, 255));

  // Deleted on the canvas, the slot is filled again at the top-left.
  QTest::keyClick(canvas, Qt::Key_Delete);
  // object still refers to slot 0, so the deletion is visible through it, and so is the text that
  // refills the slot.
  ASSERT_EQ(object.state, kTextStateEmpty);
  clickCreate(kCreateEditText);
  Type(shell.windows.textField, QStringLiteral("Again"));
  QTest::mouseClick(shell.windows.textPopup, Qt::LeftButton, {}, kOk);
  EXPECT_EQ(composition.currentText, 0);
  // Filling the emptied slot reuses index 0 and leaves the count at 1 instead of taking a second
  // slot.
  EXPECT_EQ(composition.textCount, 1);
  EXPECT_EQ(object.Text(), "Again");
  // Unlike the first text, which was centred, one placed in a slot emptied by deletion starts at
  // (0, 0).
  EXPECT_EQ(object.left, 0);
  EXPECT_EQ(object.top, 0);
  // No colour was picked this time; the white chosen for the first text still applies.
  EXPECT_EQ(object.color, MakeColorRef(255, 255, 255));
}

}  // namespace
}  // namespace lumenfold

namespace lumenfold {
namespace {

TEST_F(TextEditorPopupTest, WordsInAnyScriptSurviveUndoBackAndReopening) {
  const QString words = QString::fromUtf8(
      "\xc5\x81\xc3\xb3\x64\xc5\xba \xce\x95\xce\xbb\xce\xad\xce\xbd\xce\xb7 "
      "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xe6\x9d\xb1\xe4\xba\xac "
      "\xf0\x9f\x8e\x89");
  install.program.settings.installFolder = install.Folder();
  install.program.splashPending = false;
  Image photo = Solid({120, 80}, qRgb(40, 120, 200));
  install.WriteFile("photo.png", [&] {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    return png;
  }());
  Comp().photo = photo;
  Comp().photoPath = install.PathOf("photo.png");
  Comp().projectNumber = 7;
  EnterCreateScreen(shell);

  OpenTextEditor(shell);
  // One key event a character, as an input method delivers it (the emoji
  // is two UTF-16 units in one event).
  for (const char32_t c : words.toUcs4()) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&c, 1));
    QApplication::sendEvent(Field(), &press);
  }
  Click(kOk);
  ASSERT_EQ(Comp().currentText, 0);
  EXPECT_EQ(TextWords(Comp(), 0), words);
  HandleEditingKey(shell, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(Comp().texts[0].state, kTextStateInUse);
  HandleEditingKey(shell, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(TextWords(Comp(), 0), words);

  const HitRect back = kCreateButtons[0].hit;
  ASSERT_EQ(kCreateButtons[0].action, kCreateBack);
  QTest::mouseClick(shell.windows.create, Qt::LeftButton, {},
                    {(back.left + back.right) / 2, (back.top + back.bottom) / 2});
  ASSERT_EQ(shell.windows.current, ScreenId::MainMenu);
  EXPECT_EQ(QFileInfo(QString::fromStdString(install.PathOf("MyFrames/frame_00007.bwk"))).size(),
            29012);

  Comp() = Composition();
  QTest::mouseClick(shell.windows.mainMenu, Qt::LeftButton, {}, {250, 330});  // the thumbnail
  ASSERT_EQ(shell.windows.current, ScreenId::Create);
  EXPECT_EQ(TextWords(Comp(), 0), words);
  Comp().currentText = 0;  // as a click on the text makes it
  OpenTextEditor(shell);
  EXPECT_EQ(Field()->toPlainText(), words);
}

}  // namespace
}  // namespace lumenfold
