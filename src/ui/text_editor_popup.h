#pragma once

#include <optional>
#include <span>
#include <string>

#include "ui/screen_widget.h"
#include "ui/text_editor_buttons.h"

class QListWidget;
class QTextEdit;

namespace lumenfold {

struct Shell;

// The "Text Object" pop-up: a topmost, non-modal window over the screens
// with the font list, the text field and five image buttons. Bold and
// italic toggle on the press; OK, cancel and colour act on the release.
class TextEditorPopup final : public ScreenWidget {
  Q_OBJECT

 public:
  TextEditorPopup(Shell& shell, QWidget* parent);

  QListWidget* FontList() const { return fontList_; }
  QTextEdit* TextField() const { return textField_; }

  // Puts the faces that hold every character of the text beyond Latin-1
  // first in the font list (each part in name order), asking the fonts
  // only when those characters changed since the last time, or afresh
  // when the list was filled anew.
  void ShowCoveringFacesFirst(bool afresh);

 protected:
  std::span<const Button> Buttons() const override;
  std::optional<Art> Background() const override { return Art::PopFontBg; }
  bool IsSelected(const Button& button) const override;
  bool GivesPressFeedback(const Button& button) const override;
  void RunAction(int action) override;
  QString ScreenName() const override { return tr("Text"); }
  std::optional<int> BackAction() const override { return kTextEditorCancel; }
  std::string HelpSection() const override { return "screens.html#text-editor"; }
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QListWidget* fontList_;
  QTextEdit* textField_;
  std::u32string facesRankedFor_;
};

// The create screen's edit-text action: the pop-up opens for the current
// text object, or for a new one when none is current.
void OpenTextEditor(Shell& shell);

// OK: the text object takes the editor's settings, the pop-up hides and the
// canvas redraws.
void AcceptTextEditor(Shell& shell);

// Cancel: the pop-up hides and nothing of the composition changes.
void CancelTextEditor(Shell& shell);

// The text field shows its whole text in the selected face at 12.5 points,
// bold and italic as toggled, always black.
void UpdateTextPreview(Shell& shell);

// The colour dialog, owned by the pop-up.
void PickTextColorFromPopup(Shell& shell);

}  // namespace lumenfold
