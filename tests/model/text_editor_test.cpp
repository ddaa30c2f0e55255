#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "base/image.h"
#include "base/text_codec.h"
#include "model/text_editor.h"
#include "support/scripted_services.h"

namespace lumenfold {
namespace {

using testing::ScriptedServices;

// The centring expectations below follow from this size: a box 20 wide starts at (500 - 20) / 2 =
// 240.
constexpr QSize kCanvas6X4{500, 332};
constexpr const char* kFace = "DejaVu Sans";

// Gives the unpadded size of the text, so callers add the 20 pixels of width themselves.
QSizeF Measure(const LogFontA& font, std::string_view text) {
  return MeasureText(WidenText(text), MakeFont(font));
}

// The length is bounded by the field size, so a name that fills the field without a terminator is
// not read past its end.
std::string FaceOf(const TextObject& object) {
  return {object.font.faceName, strnlen(object.font.faceName, sizeof object.font.faceName)};
}

// Runs the four combinations of the toggles to show that they act independently: bold alone moves
// the weight from 400 to 700, italic alone sets the italic byte, and the other fields keep the
// same values throughout.
TEST(TextEditorFontTest, FontHoldsTheFixedFieldsAndTheToggles) {
  struct Case {
    bool bold;
    bool italic;
    std::int32_t weight;
    std::uint8_t italicByte;
  };
  for (const Case& c : {Case{false, false, 400, 0}, Case{true, false, 700, 0},
                        Case{false, true, 400, 1}, Case{true, true, 700, 1}}) {
    TextEditorState state;
    state.editorBold = c.bold;
    state.editorItalic = c.italic;
    const LogFontA font = BuildTextFont(state, "Liberation Serif");
    EXPECT_EQ(font.height, 24);
    EXPECT_EQ(font.width, 0);
    EXPECT_EQ(font.escapement, 0);
    EXPECT_EQ(font.orientation, 0);
    EXPECT_EQ(font.weight, c.weight);
    EXPECT_EQ(font.italic, c.italicByte);
    EXPECT_EQ(font.underline, 0);
    EXPECT_EQ(font.strikeOut, 0);
    EXPECT_EQ(font.charSet, 0);
    EXPECT_EQ(font.outPrecision, 4);
    EXPECT_EQ(font.clipPrecision, 0);
    EXPECT_EQ(font.quality, 0);
    EXPECT_EQ(font.pitchAndFamily, 0);
    EXPECT_STREQ(font.faceName, "Liberation Serif");
  }
}

// The last byte of the 32-byte name field is kept for the terminator, so 40 characters are cut to
// 31.
TEST(TextEditorFontTest, ALongFaceNameIsCutToTheField) {
  const std::string longFace(40, 'F');
  const LogFontA font = BuildTextFont({}, longFace);
  EXPECT_EQ(std::string(font.faceName), std::string(31, 'F'));
  EXPECT_EQ(font.faceName[31], '\0');
}

// "DejaVu Sans" is a prefix of entries 1 and 2; sorting puts the shorter name first, so the first
// match is the exact one. "Liberation" likewise stops at entry 3, while "LIBERATION S" passes over
// it to entry 4. A prefix without a match gives 0, as does the empty one.
TEST(TextEditorFacesTest, ListIsSortedIgnoringCaseAndAPrefixChoosesTheShorterFace) {
  const std::vector<std::string> sorted = SortFaceNames(
      {"DejaVu Sans Mono", "liberation Serif", "DejaVu Sans", "Bitstream", "Liberation Mono"});
  EXPECT_EQ(sorted, (std::vector<std::string>{"Bitstream", "DejaVu Sans", "DejaVu Sans Mono",
                                              "Liberation Mono", "liberation Serif"}));
  struct Case {
    const char* prefix;
    int expected;
  };
  for (const Case& c : {Case{"DejaVu Sans", 1}, Case{"dejavu sans", 1}, Case{"DejaVu Sans Mono", 2},
                        Case{"LIBERATION S", 4}, Case{"Liberation", 3}, Case{"Arial", 0},
                        Case{"", 0}, Case{"DejaVu Sans Mono Bold", 0}}) {
    EXPECT_EQ(FindFaceByPrefix(sorted, c.prefix), c.expected) << c.prefix;
  }
  // With no faces there is no entry 0 to fall back on, so the result is -1.
  EXPECT_EQ(FindFaceByPrefix({}, "DejaVu Sans"), -1);
}

// The characters that decide the font list's order: only those past
// Latin-1, once each, in the order they come; controls never.
TEST(TextEditorFacesTest, OnlyCharactersBeyondLatin1AskTheFonts) {
  const struct {
    const char* what;
    QString words;
    std::u32string beyond;
  } kCases[] = {
      {"Latin-1 alone", QStringLiteral("Caf\u00e9 \u00fcber \u00ff"), U""},
      {"line breaks and tabs", QStringLiteral("a\r\nb\tc"), U""},
      {"a Latin Extended letter", QStringLiteral("\u0141\u00f3d\u017a"), U"\u0141\u017a"},
      {"each once, in order", QStringLiteral("\u0416\u0416a\u03a9\u0416"), U"\u0416\u03a9"},
      {"beyond the basic plane", QStringLiteral("x\U0001F389y"), U"\U0001F389"},
      {"a control beyond Latin-1 only", QStringLiteral("\u0085"), U""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(CharactersBeyondLatin1(c.words), c.beyond) << c.what;
  }
}

// Faces that cover the text come first, each part in name order.
TEST(TextEditorFacesTest, CoveringFacesComeFirstEachPartInNameOrder) {
  struct Face {
    bool covers;
    std::string name;
  };
  std::vector<Face> faces = {
      {false, "alpha"}, {true, "Zeta"}, {true, "beta"}, {false, "Gamma"}, {true, "Beta"}};
  std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) {
    return FaceListLess(a.covers, a.name, b.covers, b.name);
  });
  std::vector<std::string> order;
  for (const Face& face : faces) order.push_back(face.name);
  EXPECT_EQ(order, (std::vector<std::string>{"Beta", "beta", "Zeta", "alpha", "Gamma"}));
}

TEST(TextEditorOpeningTest, OpeningTurnsTheTogglesOffAndFindsTheCurrentFace) {
  Composition composition;
  TextEditorState state;
  state.editorBold = true;
  state.editorItalic = true;
  state.editorColor = MakeColorRef(1, 2, 3);
  const std::vector<std::string> faces = {"Liberation Serif", "DejaVu Sans Mono", "DejaVu Sans"};

  TextEditorOpening opening = BeginTextEditing(composition, state, faces);
  EXPECT_FALSE(state.editorBold);
  EXPECT_FALSE(state.editorItalic);
  EXPECT_EQ(state.editorColor, MakeColorRef(1, 2, 3));
  EXPECT_TRUE(opening.fieldText.isEmpty());
  EXPECT_EQ(opening.faces,
            (std::vector<std::string>{"DejaVu Sans", "DejaVu Sans Mono", "Liberation Serif"}));
  EXPECT_EQ(opening.selectedFace, 0);

  TextObject& current = composition.texts[3];
  current.state = kTextStateInUse;
  current.SetText("two\r\nlines");
  std::strcpy(current.font.faceName, "liberation serif");
  composition.currentText = 3;
  opening = BeginTextEditing(composition, state, faces);
  EXPECT_EQ(opening.fieldText, QStringLiteral("two\nlines"));
  EXPECT_EQ(opening.selectedFace, 2);

  opening = BeginTextEditing(composition, state, {});
  EXPECT_EQ(opening.selectedFace, -1);

  // With no current object the desktop's face is chosen, by its whole name.
  composition.currentText = -1;
  EXPECT_EQ(BeginTextEditing(composition, state, faces, "dejavu sans mono").selectedFace, 1);
  EXPECT_EQ(BeginTextEditing(composition, state, faces, "DejaVu").selectedFace, 0);
}

TEST(TextEditorTextTest, TypedTextIsStoredInEightBits) {
  struct Case {
    QString typed;
    std::string stored;
  };
  const std::vector<Case> cases = {
      {QStringLiteral("plain"), "plain"},
      {QString::fromUtf8("Gr\u00fc\u00dfe \u20ac1"),
       "Gr\xfc\xdf"
       "e ?1"},
      {QStringLiteral("a\nb"), "a\r\nb"},
      {QStringLiteral("a\r\nb"), "a\r\nb"},
      {QString::fromUtf8("a\u2029b\u2028c"), "a\r\nb\r\nc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextFromField(c.typed), c.stored) << c.typed.toStdString();
  }
  // What the store can hold comes back into the field unchanged.
  const QString latin1 = QString::fromUtf8("\u00e9t\u00e9\nna\u00efve");
  EXPECT_EQ(TextForField(TextFromField(latin1)), latin1);
}

// Composition and state live as long as one test, so successive commits build on each other: the
// slot made current by one commit is the slot the next one edits.
class CommitTest : public ::testing::Test {
 protected:
  // Passes on the result of the commit, which is false when no slot is free.
  bool Commit(std::string_view text, std::string_view face = kFace) {
    return CommitTextObject(composition, state, face, text, kCanvas6X4);
  }
  Composition composition;
  TextEditorState state;
};

// Slots 0 and 1 count as handed out although they are empty, so the new object must go to slot 2
// and not to the lowest empty one.
TEST_F(CommitTest, ANewObjectIsCentredCurrentAndTakesTheNextSlot) {
  composition.textCount = 2;  // slots 0 and 1 handed out before
  // Leftover values in the slot show that a new object clears both reserved fields.
  composition.texts[2].reserved3 = 77;
  composition.texts[2].reserved4 = 9;
  state.editorColor = MakeColorRef(200, 10, 20);
  ASSERT_TRUE(Commit("Happy birthday"));

  EXPECT_EQ(composition.currentText, 2);
  EXPECT_EQ(composition.textCount, 3);
  EXPECT_FALSE(composition.textSelected);
  const TextObject& object = composition.texts[2];
  EXPECT_EQ(object.state, kTextStateInUse);
  EXPECT_EQ(object.Text(), "Happy birthday");
  EXPECT_EQ(object.reserved3, 0);
  EXPECT_EQ(object.reserved4, 0);
  EXPECT_EQ(object.color, MakeColorRef(200, 10, 20));
  EXPECT_EQ(object.font.height, 24);
  EXPECT_EQ(FaceOf(object), kFace);

  const QSizeF measured = Measure(object.font, "Happy birthday");
  // Guards the box checks: with a font that measured next to nothing they would prove little.
  ASSERT_GT(measured.width(), 50);
  const float w = float(measured.width());
  const float h = float(measured.height());
  // The 20 pixels of padding widen the box but not its height. With a measured width of 100 the
  // left edge is (500 - 120) / 2 = 190 and the right edge 190 + 100 + 20 = 310.
  EXPECT_EQ(object.left, int((500.0f - (w + 20.0f)) / 2.0f));
  EXPECT_EQ(object.top, int((332.0f - h) / 2.0f));
  EXPECT_EQ(object.right, object.left + int(w) + 20);
  EXPECT_EQ(object.bottom, object.top + int(h));
  // The box sits in the middle of the canvas.
  EXPECT_NEAR(object.left + object.right, 500, 2);
  // The sum of two opposite edges is twice the middle, and cutting to whole pixels can cost up to
  // 2. A height of 20.9 gives a top of 155 and a bottom of 175, which add up to 330 instead of
  // 332.
  EXPECT_NEAR(object.top + object.bottom, 332, 2);
}

// The first commit leaves slot 0 current, so the second one rewrites it. The corner stays where
// the user dragged it, while the right and bottom edges are worked out again from the new text and
// the bold font.
TEST_F(CommitTest, ASecondOkEditsTheSameObjectInPlace) {
  ASSERT_TRUE(Commit("first"));
  TextObject& object = composition.texts[0];
  object.left = 17;  // dragged meanwhile
  object.top = 40;
  state.editorBold = true;
  ASSERT_TRUE(Commit("a longer second text"));

  EXPECT_EQ(composition.textCount, 1);
  EXPECT_EQ(composition.currentText, 0);
  EXPECT_EQ(composition.texts[1].state, kTextStateEmpty);
  EXPECT_EQ(object.Text(), "a longer second text");
  EXPECT_EQ(object.font.weight, 700);
  EXPECT_EQ(object.left, 17);
  EXPECT_EQ(object.top, 40);
  const QSizeF measured = Measure(object.font, object.Text());
  EXPECT_EQ(object.right, 17 + int(float(measured.width())) + 20);
  EXPECT_EQ(object.bottom, 40 + int(float(measured.height())));
}

// Adding a width to INT_MAX overflows a signed int, so the far edges have to be limited. The test
// asks for positive values and leaves the exact limit open.
TEST_F(CommitTest, AnEditedBoxAtTheLargestCornerStaysInRange) {
  ASSERT_TRUE(Commit("first"));
  TextObject& object = composition.texts[0];
  object.left = INT_MAX;  // as a damaged project file may hold it
  object.top = INT_MAX;
  ASSERT_TRUE(Commit("second"));
  EXPECT_EQ(object.left, INT_MAX);
  EXPECT_GT(object.right, 0);  // held, not wrapped into the negative
  EXPECT_GT(object.bottom, 0);
}

TEST_F(CommitTest, AnEditedObjectKeepsItsSizeAndGetsEveryOtherEditorSettingBack) {
  ASSERT_TRUE(Commit("grown"));
  TextObject& object = composition.texts[0];
  object.font.height = 30;  // grown three times
  object.font.width = 6;
  object.font.weight = 700;
  object.font.italic = 1;
  object.color = MakeColorRef(9, 9, 9);
  BeginTextEditing(composition, state, {kFace});  // bold and italic off again
  ASSERT_TRUE(Commit("grown", "Liberation Serif"));

  EXPECT_EQ(object.font.height, 30);
  EXPECT_EQ(object.font.width, 6);
  EXPECT_EQ(object.font.weight, 400);
  EXPECT_EQ(object.font.italic, 0);
  EXPECT_EQ(FaceOf(object), "Liberation Serif");
  EXPECT_EQ(object.color, state.editorColor);
}

TEST_F(CommitTest, TheSlotOfADeletedObjectIsFilledAgainAtTheTopLeft) {
  ASSERT_TRUE(Commit("first"));
  ASSERT_TRUE(Commit("first"));  // still slot 0
  // Without a current object the next commit makes a new one; otherwise it would edit slot 0 a
  // third time.
  composition.currentText = -1;
  ASSERT_TRUE(Commit("second"));
  ASSERT_EQ(composition.currentText, 1);
  // The Delete key empties the current slot and zeroes its box.
  TextObject& deleted = composition.texts[1];
  deleted.state = kTextStateEmpty;
  deleted.text[0] = '\0';
  deleted.left = deleted.top = deleted.right = deleted.bottom = 0;

  // The emptied slot is still current, so it is filled in place: its zeroed corner is kept instead
  // of being centred, and textCount stays at 2.
  ASSERT_TRUE(Commit("again"));
  EXPECT_EQ(composition.currentText, 1);
  EXPECT_EQ(composition.textCount, 2);
  EXPECT_EQ(deleted.state, kTextStateInUse);
  EXPECT_EQ(deleted.Text(), "again");
  EXPECT_EQ(deleted.left, 0);
  EXPECT_EQ(deleted.top, 0);
  EXPECT_GT(deleted.right, 20);
}

// Clearing currentText before each commit forces a new object, which uses up the 25 slots. From
// then on the count no longer moves, and the search goes to the lowest empty slot, here 7 before
// 12.
TEST_F(CommitTest, WithEverySlotHandedOutTheLowestEmptyOneIsUsed) {
  for (int i = 0; i < 25; ++i) {
    composition.currentText = -1;
    ASSERT_TRUE(Commit("x"));
  }
  EXPECT_EQ(composition.textCount, 25);
  composition.texts[7].state = kTextStateEmpty;
  composition.texts[12].state = kTextStateEmpty;
  composition.currentText = -1;
  ASSERT_TRUE(Commit("reused"));
  EXPECT_EQ(composition.currentText, 7);
  EXPECT_EQ(composition.textCount, 25);
  EXPECT_EQ(composition.texts[7].Text(), "reused");

  // Marking slot 12 as used again leaves no empty slot, so the commit must fail and leave the
  // objects byte for byte as they were.
  composition.texts[12].state = kTextStateInUse;
  const Composition before = composition;
  composition.currentText = -1;
  EXPECT_FALSE(Commit("no room"));
  EXPECT_EQ(composition.currentText, -1);
  EXPECT_EQ(composition.textCount, 25);
  for (std::size_t i = 0; i < kTextSlots; ++i) {
    EXPECT_EQ(std::memcmp(&composition.texts[i], &before.texts[i], sizeof(TextObject)), 0) << i;
  }
}

// The text field holds 512 bytes including its terminator, so 600 characters are cut to 511.
TEST_F(CommitTest, TextIsCutAt511Characters) {
  ASSERT_TRUE(Commit(std::string(600, 'w')));
  const TextObject& object = composition.texts[0];
  EXPECT_EQ(object.Text(), std::string(511, 'w'));
  EXPECT_EQ(object.text[511], '\0');
  // The box is measured from what was kept.
  EXPECT_EQ(object.right - object.left,
            int(float(Measure(object.font, object.Text()).width())) + 20);
}

// Empty text measures zero both ways, which leaves just the padding: a box 20 wide whose top is
// 332 / 2 = 166.
TEST_F(CommitTest, AnEmptyFaceAndAnEmptyTextStillMakeAnObject) {
  ASSERT_TRUE(Commit("", ""));
  const TextObject& object = composition.texts[0];
  EXPECT_EQ(object.state, kTextStateInUse);
  EXPECT_EQ(object.font.faceName[0], '\0');
  EXPECT_EQ(object.Text(), "");
  EXPECT_EQ(object.right - object.left, 20);
  EXPECT_EQ(object.left, 240);  // (500 - 20) / 2
  EXPECT_EQ(object.top, 166);
}

TEST(PickTextColorTest, AConfirmedColourStaysInTheEditorUntilTheNextOk) {
  ScriptedServices services;
  Composition composition;
  TextEditorState state;

  // Each scripted entry answers one colour dialog, and nullopt stands for a cancelled one.
  services.colorAnswers = {MakeColorRef(0, 128, 255)};
  PickTextColor(services, composition, state);
  EXPECT_EQ(services.colorRequests.back(), 0u);  // black with no current object
  EXPECT_EQ(state.editorColor, MakeColorRef(0, 128, 255));

  // The editor is cancelled: nothing is committed, the colour is kept.
  services.colorAnswers = {std::nullopt};
  PickTextColor(services, composition, state);
  EXPECT_EQ(state.editorColor, MakeColorRef(0, 128, 255));

  ASSERT_TRUE(CommitTextObject(composition, state, kFace, "hi", kCanvas6X4));
  EXPECT_EQ(composition.texts[0].color, MakeColorRef(0, 128, 255));

  // Object and editor now disagree on the colour, which shows that the dialog starts from the
  // object's.
  composition.texts[0].color = MakeColorRef(5, 6, 7);
  PickTextColor(services, composition, state);
  EXPECT_EQ(services.colorRequests.back(), MakeColorRef(5, 6, 7));  // the current object's
}

// The edited custom colours are handed back even though the dialog is cancelled. They are kept in
// the state and offered by the second dialog, while the text colour stays black.
TEST(PickTextColorTest, CustomColoursAreKeptFromOneDialogToTheNext) {
  ScriptedServices services;
  Composition composition;
  TextEditorState state;
  CustomColors edited = {};
  edited[0] = MakeColorRef(10, 20, 30);
  edited[15] = MakeColorRef(40, 50, 60);
  services.customColorEdits = {edited};
  PickTextColor(services, composition, state);  // cancelled, custom colours edited
  PickTextColor(services, composition, state);
  ASSERT_EQ(services.customColorRequests.size(), 2u);
  EXPECT_EQ(services.customColorRequests[0], CustomColors{});
  EXPECT_EQ(services.customColorRequests[1], edited);
  EXPECT_EQ(state.customColors, edited);
  EXPECT_EQ(state.editorColor, 0u);
}

}  // namespace
}  // namespace lumenfold
