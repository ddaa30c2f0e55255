// The passing note of the Qt services: a label over the bottom of the
// window, gone after a few seconds, that never takes a click or a key.

#include "ui/qt_system_services.h"

namespace lumenfold {

namespace {

constexpr int kNoteMarginBottom = 24;

}  // namespace

void QtSystemServices::ShowNote(const QString& text) {
  QWidget* window = dialogParent_ != nullptr ? dialogParent_->window() : nullptr;
  if (window == nullptr) return;
  if (note_ == nullptr || note_->parentWidget() != window) {
    delete note_;
    note_ = new QLabel(window);
    note_->setObjectName(QStringLiteral("note"));
    note_->setAttribute(Qt::WA_TransparentForMouseEvents);
    note_->setFocusPolicy(Qt::NoFocus);
    note_->setStyleSheet(
        QStringLiteral("QLabel { background: rgba(32, 32, 32, 225); color: white;"
                       " border-radius: 6px; padding: 8px 16px; }"));
    noteTimer_.setSingleShot(true);
    QObject::connect(&noteTimer_, &QTimer::timeout, note_, &QWidget::hide, Qt::UniqueConnection);
  }
  note_->setText(text);
  note_->adjustSize();
  const QSize size = note_->size().boundedTo(window->size());
  note_->setGeometry((window->width() - size.width()) / 2,
                     window->height() - size.height() - kNoteMarginBottom, size.width(),
                     size.height());
  note_->raise();
  note_->show();
  noteTimer_.start(noteMilliseconds_);
}

QWidget* QtSystemServices::NoteOnShow() const {
  return note_ != nullptr && note_->isVisible() ? note_.data() : nullptr;
}

}  // namespace lumenfold
