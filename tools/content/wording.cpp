#include "wording.h"

#include <QFontMetricsF>
#include <algorithm>

#include "model/screen_words.h"

namespace lumenfold::content {

QString Wording::Translated(const char* context, const char* source) const {
  if (source == nullptr) return {};
  if (language_ != nullptr) {
    const QString words = language_->translate(context, source);
    if (!words.isEmpty()) return words;
  }
  return QString::fromUtf8(source);
}

QString Wording::Screen(const char* source) const {
  return Translated("Screen", source);
}

QString Wording::Group(const char* source) const {
  return Translated("Group", source);
}

QString Wording::ButtonWords(Art art) const {
  return Translated("Button", ButtonWordsSource(art));
}

void Wording::Draw(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                   QColor color, int flags) {
  Draw(painter, rect, rect, text, font, color, flags);
}

void Wording::Draw(QPainter& painter, const QRectF& rect, const QRectF& room, const QString& text,
                   const QFont& font, QColor color, int flags) {
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(rect, flags, text);
  lines_.push_back({rect, room, text, font, flags});
}

namespace {

QRectF Scaled(const QRectF& r, int scale) {
  return QRectF(r.topLeft() * scale, r.size() * scale);
}

QRectF NeededAt(const Wording::Line& line, int scale) {
  QFont font = line.font;
  font.setPixelSize(line.font.pixelSize() * scale);
  return QFontMetricsF(font).boundingRect(Scaled(line.rect, scale), line.flags, line.text);
}

}  // namespace

bool LineFits(const Wording::Line& line, int scale) {
  const QRectF needed = NeededAt(line, scale);
  const QRectF room =
      Scaled(line.rect.intersected(line.room), scale).adjusted(-0.5, -0.5, 0.5, 0.5);
  return room.contains(needed);
}

std::vector<QString> LinesThatDoNotFit(const std::vector<Wording::Line>& lines, int scale) {
  std::vector<QString> misfits;
  for (const Wording::Line& line : lines) {
    if (LineFits(line, scale)) continue;
    const QRectF needed = NeededAt(line, scale);
    const QRectF room = Scaled(line.rect.intersected(line.room), scale);
    // How far the words stick out past the room at its widest side.
    const double out = std::max({room.left() - needed.left(), needed.right() - room.right(),
                                 room.top() - needed.top(), needed.bottom() - room.bottom()});
    misfits.push_back(QStringLiteral("\"%1\" at %2x: %3 x %4 in a room of %5 x %6, %7 out")
                          .arg(line.text)
                          .arg(scale)
                          .arg(needed.width(), 0, 'f', 1)
                          .arg(needed.height(), 0, 'f', 1)
                          .arg(room.width(), 0, 'f', 1)
                          .arg(room.height(), 0, 'f', 1)
                          .arg(out, 0, 'f', 1));
  }
  return misfits;
}

}  // namespace lumenfold::content
