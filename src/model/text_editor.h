#pragma once

#include <QSize>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/log_font.h"
#include "base/system_services.h"
#include "model/composition.h"

namespace lumenfold {

// The text pop-up's settings. They live for the run: the colour and the
// dialog's custom colours carry over from one opening to the next.
struct TextEditorState {
  bool editorBold = false;
  bool editorItalic = false;
  ColorRef editorColor = 0;  // changed only by the colour dialog
  CustomColors customColors = {};
};

// What the pop-up shows when it opens.
struct TextEditorOpening {
  QString fieldText;               // the current object's text, or empty
  std::vector<std::string> faces;  // in the font list's order
  int selectedFace = -1;           // -1 when the list is empty
};

// The font list's order: case-insensitive, ties broken by the exact bytes.
bool FaceNameLess(std::string_view a, std::string_view b);
std::vector<std::string> SortFaceNames(std::vector<std::string> faces);

// The characters of a text that decide which faces can draw it: those
// beyond Latin-1 (every face of the font list holds Latin-1), each once in
// the order they first come; line breaks and other controls left out.
std::u32string CharactersBeyondLatin1(const QString& words);

// The font list's order while a text needs characters beyond Latin-1: the
// faces that hold them all first, then the others, each part in
// FaceNameLess order. A text within Latin-1 is covered by every face, so
// the order is FaceNameLess's alone.
bool FaceListLess(bool aCovers, std::string_view a, bool bCovers, std::string_view b);

// The first face from the top that begins with prefix, ignoring case; 0
// when none does; -1 for an empty list.
int FindFaceByPrefix(const std::vector<std::string>& sortedFaces, std::string_view prefix);

// The entry named face, ignoring case; 0 when none is; -1 for an empty list.
int FindFaceByName(const std::vector<std::string>& sortedFaces, std::string_view face);

// Opening the editor: both toggles go off, the field gets the current
// object's text and the list entry of its face is chosen; with no current
// object, the entry of defaultFace (the desktop's sans face), else the first.
TextEditorOpening BeginTextEditing(const Composition& composition, TextEditorState& state,
                                   std::vector<std::string> faces,
                                   std::string_view defaultFace = {});

// The font a new text object gets: height 24, normal or bold weight,
// italic or not, TrueType preferred, and the face (cut to the 31 bytes the
// record holds).
LogFontA BuildTextFont(const TextEditorState& state, std::string_view face);

// Line breaks are kept as "\r\n", the way project files hold them.
QString TextWordsFromField(const QString& fieldText);
// The same in 8 bits: the nearest Latin-1 form.
std::string TextFromField(const QString& fieldText);
QString TextForField(const QString& words);
QString TextForField(std::string_view stored);

// The colour dialog, starting at the current object's colour (black with
// none current). A confirmed colour becomes editorColor, which stays even
// when the editor is cancelled afterwards.
void PickTextColor(SystemServices& services, const Composition& composition,
                   TextEditorState& state);

// OK: writes the editor's settings into the current text object, or into a
// new one (the slot TakeTextSlot hands out) centred in the canvas's client
// area. An existing object keeps its place and its size (font height and
// width) and gets everything else anew.
// Returns false when no slot is free; nothing changes then.
bool CommitTextObject(Composition& composition, const TextEditorState& state, std::string_view face,
                      const QString& words, QSize canvasClient);
// The same for Latin-1 text.
bool CommitTextObject(Composition& composition, const TextEditorState& state, std::string_view face,
                      std::string_view text, QSize canvasClient);
inline bool CommitTextObject(Composition& composition, const TextEditorState& state,
                             std::string_view face, const char* text, QSize canvasClient) {
  return CommitTextObject(composition, state, face, std::string_view(text), canvasClient);
}

}  // namespace lumenfold
