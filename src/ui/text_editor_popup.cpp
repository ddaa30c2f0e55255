#include "ui/text_editor_popup.h"

#include "ui/create_editing.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

#include "base/text_codec.h"
#include "model/text_editor.h"
#include "ui/canvas_widget.h"
#include "ui/navigation.h"
#include "ui/program.h"
#include "ui/qt_system_services.h"
#include "ui/text_editor_buttons.h"
#include "ui/window_set.h"

namespace lumenfold {

namespace {

// The font list keeps its entries in the order FaceListLess gives: that of
// FaceNameLess, so row numbers agree with the editor's own face list, until
// the text needs characters beyond Latin-1 and the faces that hold them come
// first.
class FaceItem final : public QListWidgetItem {
 public:
  explicit FaceItem(const QString& face) : QListWidgetItem(face) {}
  bool operator<(const QListWidgetItem& other) const override {
    const auto* face = dynamic_cast<const FaceItem*>(&other);
    const bool otherCovers = face == nullptr || face->covers;
    return FaceListLess(covers, NarrowText(text()), otherCovers, NarrowText(other.text()));
  }
  bool covers = true;  // holds every character of the text
};

constexpr double kPreviewPointSize = 12.5;

std::string SelectedFace(const QListWidget& fontList) {
  const QList<QListWidgetItem*> selected = fontList.selectedItems();
  return selected.isEmpty() ? std::string() : NarrowText(selected.front()->text());
}

}  // namespace

TextEditorPopup::TextEditorPopup(Shell& shell, QWidget* parent)
    : ScreenWidget(shell, "DRAW_TEXT", tr("Text Object"), parent,
                   Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      fontList_(new QListWidget(this)),
      textField_(new QTextEdit(this)) {
  resize(kTextPopupWidth, kTextPopupHeight);
  SetClassBackground(Qt::white);  // the pop-up's class background is white

  fontList_->setObjectName(QStringLiteral("fontList"));
  fontList_->setGeometry(kFontListArea);
  fontList_->setSortingEnabled(true);
  fontList_->setSelectionMode(QAbstractItemView::SingleSelection);
  fontList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  textField_->setObjectName(QStringLiteral("textField"));
  textField_->setGeometry(kTextFieldArea);
  textField_->setAcceptRichText(true);
  // Tab goes on to the pop-up's buttons; a text has no use for a tab.
  textField_->setTabChangesFocus(true);
  textField_->setLineWrapMode(QTextEdit::NoWrap);

  // What the user does in the font list refreshes the preview; the
  // selection made on opening is made with the list's signals blocked.
  connect(fontList_, &QListWidget::currentRowChanged, this, [this] { UpdateTextPreview(shell_); });
  connect(fontList_, &QListWidget::itemClicked, this, [this] { UpdateTextPreview(shell_); });
  connect(textField_, &QTextEdit::textChanged, this, [this] { ShowCoveringFacesFirst(false); });
}

void TextEditorPopup::ShowCoveringFacesFirst(bool afresh) {
  const std::u32string needed = CharactersBeyondLatin1(textField_->toPlainText());
  if (!afresh && needed == facesRankedFor_) return;
  facesRankedFor_ = needed;
  // Only a text beyond Latin-1 asks the fonts; every face holds Latin-1.
  std::vector<std::string> covering;
  if (!needed.empty()) covering = shell_.program.services.TrueTypeFacesCovering(needed);
  for (int row = 0; row < fontList_->count(); ++row) {
    auto* face = dynamic_cast<FaceItem*>(fontList_->item(row));
    if (face == nullptr) continue;
    face->covers = needed.empty() || std::find(covering.begin(), covering.end(),
                                               NarrowText(face->text())) != covering.end();
  }
  // The chosen face stays chosen wherever it moves; its look is unchanged,
  // so the preview need not be drawn again.
  const QSignalBlocker blocker(fontList_);
  fontList_->sortItems();
  if (QListWidgetItem* current = fontList_->currentItem()) fontList_->scrollToItem(current);
}

std::span<const Button> TextEditorPopup::Buttons() const {
  return kTextEditorButtons;
}

bool TextEditorPopup::IsSelected(const Button& button) const {
  if (button.action == kTextEditorBold) return program_.textEditor.editorBold;
  if (button.action == kTextEditorItalic) return program_.textEditor.editorItalic;
  return false;
}

bool TextEditorPopup::GivesPressFeedback(const Button& button) const {
  return button.action != kTextEditorBold && button.action != kTextEditorItalic;
}

void TextEditorPopup::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  TextEditorState& state = program_.textEditor;
  for (const Button& button : kTextEditorButtons) {
    if (!button.hit.Contains(point)) continue;
    if (button.action == kTextEditorBold) {
      state.editorBold = !state.editorBold;
    } else if (button.action == kTextEditorItalic) {
      state.editorItalic = !state.editorItalic;
    } else {
      continue;
    }
    update();
    UpdateTextPreview(shell_);
  }
  // The pressed art of OK, cancel and colour, and the click for every button.
  PressAt(point);
}

void TextEditorPopup::RunAction(int action) {
  switch (action) {
    case kTextEditorOk:
      AcceptTextEditor(shell_);
      break;
    case kTextEditorCancel:
      CancelTextEditor(shell_);
      break;
    case kTextEditorColor:
      PickTextColorFromPopup(shell_);
      break;
    default:
      break;  // bold and italic act on the press
  }
}

void OpenTextEditor(Shell& shell) {
  Program& program = shell.program;
  WindowSet& windows = shell.windows;
  const TextEditorOpening opening =
      BeginTextEditing(program.composition, program.textEditor, program.services.TrueTypeFaces(),
                       program.services.DefaultSansFace());

  // The look a preview gave the last opening's text would otherwise carry
  // over and show toggles that are now off.
  windows.textField->setCurrentCharFormat(QTextCharFormat());
  windows.textField->setPlainText(opening.fieldText);
  ShowTextPopup(shell);

  {
    const QSignalBlocker blocker(windows.fontList);
    windows.fontList->clear();
    for (const std::string& face : opening.faces) {
      windows.fontList->addItem(new FaceItem(WidenText(face)));
    }
    if (opening.selectedFace >= 0) windows.fontList->setCurrentRow(opening.selectedFace);
  }
  // An existing text beyond Latin-1 brings the faces that can draw it first.
  if (auto* popup = dynamic_cast<TextEditorPopup*>(windows.textPopup)) {
    popup->ShowCoveringFacesFirst(true);
  }
  windows.textField->setFocus(Qt::OtherFocusReason);
}

void UpdateTextPreview(Shell& shell) {
  const WindowSet& windows = shell.windows;
  const QList<QListWidgetItem*> selected = windows.fontList->selectedItems();
  if (selected.isEmpty()) return;
  const TextEditorState& state = shell.program.textEditor;
  QTextCharFormat format;
  format.setFontFamilies(QStringList{selected.front()->text()});
  format.setFontPointSize(kPreviewPointSize);
  format.setFontWeight(state.editorBold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(state.editorItalic);
  format.setForeground(QColor(Qt::black));
  format.setVerticalAlignment(QTextCharFormat::AlignNormal);
  QTextCursor whole(windows.textField->document());
  whole.select(QTextCursor::Document);
  whole.mergeCharFormat(format);
  // Text typed from here on takes the same look.
  windows.textField->mergeCurrentCharFormat(format);
}

void AcceptTextEditor(Shell& shell) {
  Program& program = shell.program;
  WindowSet& windows = shell.windows;
  RunRecordedEdit(shell, [&] {
    CommitTextObject(program.composition, program.textEditor, SelectedFace(*windows.fontList),
                     TextWordsFromField(windows.textField->toPlainText()), windows.canvas->size());
  });
  HideTextPopup(shell);
  RepaintCanvas(shell);
}

void CancelTextEditor(Shell& shell) {
  HideTextPopup(shell);
  RepaintCanvas(shell);
}

void PickTextColorFromPopup(Shell& shell) {
  // The dialog belongs to the pop-up, so that it opens above the topmost window.
  QtSystemServices* qt = shell.qtServices;
  QWidget* owner = qt != nullptr ? qt->DialogParent() : nullptr;
  if (qt != nullptr) qt->SetDialogParent(shell.windows.textPopup);
  PickTextColor(shell.program.services, shell.program.composition, shell.program.textEditor);
  if (qt != nullptr) qt->SetDialogParent(owner);
}

}  // namespace lumenfold
