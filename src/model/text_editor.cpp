#include "model/text_editor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/image.h"
#include "base/numeric.h"
#include "base/text_codec.h"
#include "model/composition_ops.h"

namespace lumenfold {

namespace {

constexpr std::int32_t kEditorFontHeight = 24;
constexpr std::uint8_t kTrueTypePrecision = 4;  // output precision: TrueType preferred
constexpr int kBoxPadding = 20;                 // text boxes are 20 px wider than their text

bool IsSlot(std::int32_t index) {
  return index >= 0 && std::size_t(index) < kTextSlots;
}

}  // namespace

// Names that differ just in case still get a fixed order, so the sorted list does not depend on
// the order the fonts came in: "Arial" goes before "arial", since 'A' is the smaller byte.
bool FaceNameLess(std::string_view a, std::string_view b) {
  const int folded = QString::compare(WidenText(a), WidenText(b), Qt::CaseInsensitive);
  if (folded != 0) return folded < 0;
  return a < b;
}

std::vector<std::string> SortFaceNames(std::vector<std::string> faces) {
  std::sort(faces.begin(), faces.end(),
            [](const std::string& a, const std::string& b) { return FaceNameLess(a, b); });
  return faces;
}

std::u32string CharactersBeyondLatin1(const QString& words) {
  std::u32string beyond;
  for (const char32_t c : words.toUcs4()) {
    constexpr char32_t kLastLatin1 = 0xFF;
    if (c <= kLastLatin1 || QChar::category(c) == QChar::Other_Control) continue;
    if (beyond.find(c) == std::u32string::npos) beyond.push_back(c);
  }
  return beyond;
}

bool FaceListLess(bool aCovers, std::string_view a, bool bCovers, std::string_view b) {
  if (aCovers != bCovers) return aCovers;
  return FaceNameLess(a, b);
}

// A stored face may have been cut by BuildTextFont, so it is matched as the beginning of a full
// name. In a sorted list "Arial" is met before "Arial Black", so the shorter name wins. An empty
// prefix matches the first entry and gives 0.
int FindFaceByPrefix(const std::vector<std::string>& sortedFaces, std::string_view prefix) {
  if (sortedFaces.empty()) return -1;
  const QString wanted = WidenText(prefix);
  for (std::size_t i = 0; i < sortedFaces.size(); ++i) {
    if (WidenText(sortedFaces[i]).startsWith(wanted, Qt::CaseInsensitive)) return int(i);
  }
  return 0;
}

int FindFaceByName(const std::vector<std::string>& sortedFaces, std::string_view face) {
  if (sortedFaces.empty()) return -1;
  const QString wanted = WidenText(face);
  for (std::size_t i = 0; i < sortedFaces.size(); ++i) {
    if (QString::compare(WidenText(sortedFaces[i]), wanted, Qt::CaseInsensitive) == 0) {
      return int(i);
    }
  }
  return 0;
}

TextEditorOpening BeginTextEditing(const Composition& composition, TextEditorState& state,
                                   std::vector<std::string> faces, std::string_view defaultFace) {
  state.editorBold = false;
  state.editorItalic = false;
  TextEditorOpening opening;
  opening.faces = SortFaceNames(std::move(faces));
  opening.selectedFace = FindFaceByName(opening.faces, defaultFace);
  if (IsSlot(composition.currentText)) {
    const TextObject& current = composition.texts[std::size_t(composition.currentText)];
    opening.fieldText = TextForField(TextWords(composition, std::size_t(composition.currentText)));
    const std::string_view face(current.font.faceName,
                                strnlen(current.font.faceName, sizeof current.font.faceName));
    opening.selectedFace = FindFaceByPrefix(opening.faces, face);
  }
  return opening;
}

LogFontA BuildTextFont(const TextEditorState& state, std::string_view face) {
  LogFontA font;
  font.height = kEditorFontHeight;
  font.width = 0;
  font.weight = state.editorBold ? kFontWeightBold : kFontWeightNormal;
  font.italic = state.editorItalic ? 1 : 0;
  font.charSet = 0;  // ANSI
  font.outPrecision = kTrueTypePrecision;
  // One byte of the record is held back for the closing zero.
  const std::size_t length = std::min(face.size(), sizeof font.faceName - 1);
  std::memcpy(font.faceName, face.data(), length);
  return font;
}

QString TextWordsFromField(const QString& fieldText) {
  QString text = fieldText;
  text.replace(QChar::ParagraphSeparator, u'\n');
  text.replace(QChar::LineSeparator, u'\n');
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\n', QStringLiteral("\r\n"));
  return text;
}

std::string TextFromField(const QString& fieldText) {
  return BestFitLatin1(TextWordsFromField(fieldText));
}

QString TextForField(const QString& words) {
  QString text = words;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

QString TextForField(std::string_view stored) {
  return TextForField(WidenText(stored));
}

void PickTextColor(SystemServices& services, const Composition& composition,
                   TextEditorState& state) {
  const ColorRef initial = IsSlot(composition.currentText)
                               ? composition.texts[std::size_t(composition.currentText)].color
                               : ColorRef(0);
  if (const std::optional<ColorRef> chosen = services.AskColor(initial, state.customColors)) {
    state.editorColor = *chosen;
  }
}

bool CommitTextObject(Composition& composition, const TextEditorState& state, std::string_view face,
                      std::string_view text, QSize canvasClient) {
  return CommitTextObject(composition, state, face, WidenText(text), canvasClient);
}

bool CommitTextObject(Composition& composition, const TextEditorState& state, std::string_view face,
                      const QString& words, QSize canvasClient) {
  LogFontA font = BuildTextFont(state, face);
  const bool isNew = !IsSlot(composition.currentText);
  int slot = composition.currentText;
  if (isNew) {
    slot = TakeTextSlot(composition);
    if (slot < 0) return false;
    composition.currentText = slot;
  }
  TextObject& object = composition.texts[std::size_t(slot)];
  if (!isNew) {
    // The size the user gave it with grow and shrink stays.
    font.height = object.font.height;
    font.width = object.font.width;
  }
  SetTextWords(composition, std::size_t(slot), words);
  object.state = kTextStateInUse;

  // Measured as the canvas measures it when it paints.
  const QSizeF measured = MeasureText(TextWords(composition, std::size_t(slot)), MakeFont(font));
  const float width = float(measured.width());
  const float height = float(measured.height());
  if (isNew) {
    object.left = int((float(canvasClient.width()) - (width + float(kBoxPadding))) / 2.0f);
    object.top = int((float(canvasClient.height()) - height) / 2.0f);
  }
  object.font = font;
  object.color = state.editorColor;
  // The box's own corner may come from a project file: held in range.
  object.right = TruncToPixels(double(object.left) + std::trunc(width) + kBoxPadding);
  object.bottom = TruncToPixels(double(object.top) + std::trunc(height));
  return true;
}

}  // namespace lumenfold
