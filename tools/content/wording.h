#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTranslator>
#include <vector>

#include "model/art_table.h"

namespace lumenfold::content {

// The words the art is lettered with, in one language, and every line of
// them as it was placed, so that the fit check can measure each one against
// the room it has.
class Wording {
 public:
  // The words as written here when `language` is null.
  explicit Wording(const QTranslator* language = nullptr) : language_(language) {}

  // A word of a screen's background or overlay (the "Screen" context).
  QString Screen(const char* source) const;
  // The words on a button's art; empty for an icon-only button.
  QString ButtonWords(Art art) const;
  // A frame group's name as its tag letters it (the "Group" context).
  QString Group(const char* source) const;

  struct Line {
    QRectF rect;  // what the text is laid out in (and clipped to)
    QRectF room;  // what it must keep inside: rect, or the button's face
    QString text;
    QFont font;
    int flags;
  };

  // Draws the text in rect as the flags say, and notes the line.
  void Draw(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
            QColor color, int flags = Qt::AlignCenter);
  void Draw(QPainter& painter, const QRectF& rect, const QRectF& room, const QString& text,
            const QFont& font, QColor color, int flags = Qt::AlignCenter);

  // Notes a line drawn some other way (as a shape) with the room it has.
  void Note(const QRectF& room, const QString& text, const QFont& font) {
    lines_.push_back({room, room, text, font, Qt::AlignCenter});
  }

  const std::vector<Line>& Lines() const { return lines_; }

 private:
  QString Translated(const char* context, const char* source) const;

  const QTranslator* language_;
  std::vector<Line> lines_;
};

// Whether a line's text, drawn at `scale` device pixels to the unit, stays
// inside its rectangle and its room (half a device pixel of slack).
bool LineFits(const Wording::Line& line, int scale);

// The lines that do not fit, each as "text" (width x height needed in
// width x height): empty when every word fits.
std::vector<QString> LinesThatDoNotFit(const std::vector<Wording::Line>& lines, int scale);

}  // namespace lumenfold::content
