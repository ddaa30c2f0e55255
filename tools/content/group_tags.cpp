#include "group_tags.h"

#include <QConicalGradient>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "style.h"

namespace lumenfold::content {

namespace {

// `spacing` is the extra percentage on top of normal letter spacing: 12 gives 112 percent, and 0
// leaves the font's own spacing alone. The size is set in pixels because Fitted reads and lowers
// pixelSize.
QFont Face(const char* family, int pixels, bool bold, bool italic = false, double spacing = 0) {
  QFont font{QString::fromLatin1(family)};
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  font.setStyleStrategy(QFont::PreferAntialias);
  if (spacing != 0) font.setLetterSpacing(QFont::PercentageSpacing, 100 + spacing);
  return font;
}

// The font made smaller until the text fits the width.
QFont Fitted(QFont font, const QString& text, double width) {
  // Goes down a pixel at a time and stops at 12, so a very long name may still be wider than
  // `width`. The text is measured afresh at each size, since percentage spacing shrinks along with
  // the letters.
  while (font.pixelSize() > 12 && QFontMetricsF(font).horizontalAdvance(text) > width) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  return font;
}

// The name is noted for the fit check in the room it was fitted to, the
// label's height: a name may be set down to three quarters of its style's
// size, and one that needed less is measured at that and sticks out.
void NoteName(Wording& words, const QRectF& label, double width, const QString& text,
              const QFont& designed, const QFont& fitted) {
  QFont measured = fitted;
  measured.setPixelSize(std::max(fitted.pixelSize(), designed.pixelSize() * 3 / 4));
  const QRectF room(label.center().x() - width / 2, label.top(), width, label.height());
  words.Note(room, text, measured);
}

// The label's font fitted to the width, and the name noted.
QFont FittedName(Wording& words, const QFont& designed, const QString& text, const QRectF& label,
                 double width) {
  const QFont font = Fitted(designed, text, width);
  NoteName(words, label, width, text, designed, font);
  return font;
}

// The text as a shape, centred on `centre` (its capitals' middle there).
QPainterPath TextShape(const QString& text, const QFont& font, QPointF centre) {
  QPainterPath path;
  // The outline starts on a baseline at y = 0, with the capitals reaching up into negative y.
  path.addText(0, 0, font, text);
  const QFontMetricsF metrics(font);
  const QRectF box = path.boundingRect();
  // Across, the drawn outline itself is centred, not its advance width, so side bearings and
  // trailing letter spacing don't push it off. Down, only the capital height counts: with capitals
  // 24 high and a centre at y = 200 the baseline lands at 212 and the capitals span 188 to 212. A
  // descender in the name therefore doesn't lift the line.
  return path.translated(centre.x() - box.center().x(), centre.y() + metrics.capHeight() / 2);
}

// Letters cut into a surface: dark in the cut, light along its lower lip.
void Engraved(QPainter& p, const QPainterPath& letters, QColor cut, QColor lip) {
  // The light copy goes first and 1.5 lower; the dark letters then cover all but a thin line under
  // each stroke. In the other order the light copy would hide most of the cut.
  p.fillPath(letters.translated(0, 1.5), lip);
  p.fillPath(letters, cut);
}

QPainterPath Rounded(const QRectF& r, double radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  return path;
}

// A plate of metal with a bevelled edge, fixed by a screw at each end.
void MetalPlate(QPainter& p, const QRectF& plate, QColor dark, QColor light, bool brushed) {
  // The shadow has to come before the body, which then covers the part of it lying under the
  // plate.
  DrawSoftShadow(p, Rounded(plate, 5), QPointF(2, 3), 5, QColor(0, 0, 0, 130));
  QLinearGradient body(plate.topLeft(), plate.bottomLeft());
  body.setColorAt(0, light);
  body.setColorAt(0.45, light.darker(112));
  body.setColorAt(1, dark);
  p.fillPath(Rounded(plate, 5), body);
  if (brushed) {
    for (double y = plate.top() + 2; y < plate.bottom() - 2; y += 1.5) {
      // Streaks 0.7 high at every 1.5 leave the body colour showing between them. The noise varies
      // their strength by row: a wave of 0.5 gives an alpha of 22.
      const double wave = ValueNoise(y * 0.9, 3, 5);
      p.fillRect(QRectF(plate.left() + 3, y, plate.width() - 6, 0.7),
                 QColor(255, 255, 255, int(10 + 24 * wave)));
    }
  }
  // Two outlines make the bevel: a light one set in by 2 and a dark one at the rim. The half-unit
  // inset keeps the 1-wide dark line inside the plate, as a pen paints half its width to either
  // side of the path.
  p.setPen(QPen(light.lighter(130), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(Rounded(plate.adjusted(2, 2, -2, -2), 4));
  p.setPen(QPen(dark.darker(140), 1));
  p.drawPath(Rounded(plate.adjusted(0.5, 0.5, -0.5, -0.5), 5));
  p.setPen(Qt::NoPen);
  // The screws sit 14 in from the ends with a radius of 5, so they reach 19 into the plate. A
  // caller must keep its text clear of that: BrassPlate leaves 28 on each side and SteelPlate 30.
  for (const double x : {plate.left() + 14, plate.right() - 14}) {
    const QPointF at(x, plate.center().y());
    // The gradient's centre lies up and to the left of the screw's, which makes the head look
    // domed and lit from that corner.
    QRadialGradient head(at - QPointF(1.5, 1.5), 6);
    head.setColorAt(0, light.lighter(130));
    head.setColorAt(1, dark);
    p.setBrush(head);
    p.drawEllipse(at, 5, 5);
    p.setPen(QPen(dark.darker(160), 1.2));
    p.drawLine(at + QPointF(-3, 1.5), at + QPointF(3, -1.5));
    // The slot needed a pen, but the next screw head must have no outline. This also means the
    // painter leaves here with no pen set.
    p.setPen(Qt::NoPen);
  }
}

// The plate or label runs across the middle of the tag's lower half.
QRectF LabelArea(double width, double height) {
  // The bottom edge stays 26 above the tag's lower edge whatever the height. For 236 x 60 on the
  // 384 x 256 tag, the area starts at (74, 170) and ends at y = 230.
  return QRectF((kTagSize.width() - width) / 2, kTagSize.height() - height - 26, width, height);
}

void BrassPlate(QPainter& p, const QString& name, Wording& words) {
  const QRectF plate = LabelArea(236, 60);
  MetalPlate(p, plate, QColor(0x7a, 0x58, 0x1a), QColor(0xf2, 0xd5, 0x8a), false);
  const QFont font = FittedName(words, Face("DejaVu Serif", 34, true, false, 12), name.toUpper(),
                                plate, plate.width() - 56);
  Engraved(p, TextShape(name.toUpper(), font, plate.center()), QColor(0x3a, 0x26, 0x08),
           QColor(255, 240, 200, 160));
}

void GiltScript(QPainter& p, const QString& name, Wording& words) {
  const QRectF plate = LabelArea(232, 64);
  DrawSoftShadow(p, Rounded(plate, 30), QPointF(2, 3), 6, QColor(0, 0, 0, 140));
  QLinearGradient ground(plate.topLeft(), plate.bottomLeft());
  ground.setColorAt(0, QColor(0x2a, 0x14, 0x18));
  ground.setColorAt(1, QColor(0x12, 0x08, 0x0a));
  p.fillPath(Rounded(plate, 30), ground);
  QLinearGradient gold(plate.topLeft(), plate.bottomLeft());
  gold.setColorAt(0, QColor(0xff, 0xec, 0xa8));
  gold.setColorAt(0.5, QColor(0xd4, 0xa2, 0x3e));
  gold.setColorAt(1, QColor(0x9a, 0x6c, 0x1a));
  p.setPen(QPen(QBrush(gold), 2.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(Rounded(plate.adjusted(5, 5, -5, -5), 25));
  p.setPen(Qt::NoPen);
  const QFont font =
      FittedName(words, Face("Liberation Serif", 46, true, true), name, plate, plate.width() - 60);
  const QPainterPath letters = TextShape(name, font, plate.center());
  p.fillPath(letters.translated(0, 2), QColor(0, 0, 0, 160));
  p.fillPath(letters, gold);
}

void SteelPlate(QPainter& p, const QString& name, Wording& words) {
  const QRectF plate = LabelArea(232, 58);
  MetalPlate(p, plate, QColor(0x5a, 0x60, 0x68), QColor(0xe4, 0xe8, 0xee), true);
  const QFont font = FittedName(words, Face("DejaVu Sans", 36, true, false, 18), name.toUpper(),
                                plate, plate.width() - 60);
  Engraved(p, TextShape(name.toUpper(), font, plate.center()), QColor(0x23, 0x27, 0x2e),
           QColor(255, 255, 255, 170));
}

void Gallery(QPainter& p, const QString& name, Wording& words) {
  const QRectF card = LabelArea(220, 58);
  DrawSoftShadow(p, Rounded(card, 1), QPointF(1, 3), 5, QColor(0, 0, 0, 110));
  p.fillRect(card, QColor(0xfd, 0xfd, 0xfb));
  const QFont font = FittedName(words, Face("Liberation Sans", 32, false, false, 22),
                                name.toUpper(), card, card.width() - 36);
  const QPainterPath letters = TextShape(name.toUpper(), font, card.center());
  p.fillPath(letters, QColor(0x1e, 0x1e, 0x1f));
}

void SignPaint(QPainter& p, const QString& name, Wording& words) {
  const QRectF board = LabelArea(232, 62);
  DrawSoftShadow(p, Rounded(board, 3), QPointF(2, 3), 5, QColor(0, 0, 0, 130));
  QLinearGradient wood(board.topLeft(), board.bottomLeft());
  wood.setColorAt(0, QColor(0x6f, 0x8f, 0xa8));
  wood.setColorAt(1, QColor(0x4d, 0x6a, 0x82));
  p.fillPath(Rounded(board, 3), wood);
  // Plank seams and the grain showing through the paint.
  for (double y = board.top() + 4; y < board.bottom(); y += 3) {
    const double n = ValueNoise(y * 0.4, 1, 33);
    p.fillRect(QRectF(board.left(), y, board.width(), 1), QColor(255, 255, 255, int(8 + 18 * n)));
  }
  p.fillRect(QRectF(board.left(), board.center().y(), board.width(), 1.5), QColor(0, 0, 0, 60));
  const QFont font =
      FittedName(words, Face("DejaVu Sans", 40, true), name, board, board.width() - 40);
  QPainterPath letters = TextShape(name, font, board.center());
  p.fillPath(letters, QColor(0xf7, 0xf3, 0xe8));
  // Worn patches in the paint of the letters.
  p.save();
  p.setClipPath(letters);
  for (int i = 0; i < 60; ++i) {
    const std::uint32_t h = Hash32(std::uint32_t(i) * 2654435761U + 9);
    const QPointF at(board.left() + double(h & 0xFF) / 255 * board.width(),
                     board.top() + double(h >> 8 & 0xFF) / 255 * board.height());
    p.setBrush(QColor(0x5d, 0x7c, 0x95, 110));
    p.drawEllipse(at, 0.8 + double(h >> 16 & 1), 0.6);
  }
  p.restore();
}

void Ribbon(QPainter& p, const QString& name, Wording& words) {
  const QRectF band = LabelArea(240, 54);
  const QColor red(0xb3, 0x12, 0x24), deep(0x76, 0x08, 0x14);
  // The ribbon's ends fold back behind it, with a notch cut in each.
  for (const double side : {-1.0, 1.0}) {
    const double edge = side < 0 ? band.left() : band.right();
    QPainterPath end(QPointF(edge - side * 10, band.top() + 10));
    end.lineTo(edge + side * 34, band.top() + 10);
    end.lineTo(edge + side * 22, band.center().y() + 5);
    end.lineTo(edge + side * 34, band.bottom() + 10);
    end.lineTo(edge - side * 10, band.bottom() + 10);
    end.closeSubpath();
    DrawSoftShadow(p, end, QPointF(2, 3), 4, QColor(0, 0, 0, 120));
    p.fillPath(end, deep);
  }
  QPainterPath front;
  front.addRect(band);
  DrawSoftShadow(p, front, QPointF(2, 3), 5, QColor(0, 0, 0, 140));
  QLinearGradient sheen(band.topLeft(), band.bottomLeft());
  sheen.setColorAt(0, red.lighter(130));
  sheen.setColorAt(0.4, red);
  sheen.setColorAt(1, red.darker(130));
  p.fillPath(front, sheen);
  p.setPen(QPen(QColor(0xf2, 0xcf, 0x6a), 2));
  p.drawLine(QPointF(band.left(), band.top() + 5), QPointF(band.right(), band.top() + 5));
  p.drawLine(QPointF(band.left(), band.bottom() - 5), QPointF(band.right(), band.bottom() - 5));
  p.setPen(Qt::NoPen);
  const QFont font =
      FittedName(words, Face("DejaVu Serif", 36, true), name, band, band.width() - 30);
  const QPainterPath letters = TextShape(name, font, band.center());
  p.fillPath(letters.translated(0, 2), QColor(0x4a, 0x04, 0x0c));
  p.fillPath(letters, QColor(0xfd, 0xf3, 0xd6));
}

void Playful(QPainter& p, const QString& name, Wording& words) {
  const QColor colours[] = {QColor(0xe6, 0x39, 0x46), QColor(0xf4, 0xa2, 0x1a),
                            QColor(0x2a, 0x9d, 0x8f), QColor(0x45, 0x7b, 0xdd),
                            QColor(0x9b, 0x5d, 0xe5), QColor(0x2b, 0xb6, 0x73)};
  const QFont font = Face("DejaVu Sans", 58, true);
  const QFontMetricsF metrics(font);
  const double total = metrics.horizontalAdvance(name) + 6 * (name.size() - 1);
  double x = (kTagSize.width() - total) / 2;
  const double baseline = kTagSize.height() - 38;
  // The letters' own spacing and their halo: the name keeps inside the tag.
  QFont spaced = font;
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, 6);
  words.Note(QRectF(10, baseline - 64, kTagSize.width() - 20, 84), name, spaced);
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QString letter = name.mid(i, 1);
    QPainterPath shape;
    shape.addText(0, 0, font, letter);
    QTransform place;
    place.translate(x, baseline + (i % 2 == 0 ? 0 : -6));
    place.rotate(i % 2 == 0 ? -6 : 5);
    const QPainterPath placed = place.map(shape);
    QPainterPathStroker outline;
    outline.setWidth(9);
    outline.setJoinStyle(Qt::RoundJoin);
    const QPainterPath halo = outline.createStroke(placed).united(placed);
    DrawSoftShadow(p, halo, QPointF(2, 4), 4, QColor(0, 0, 0, 130));
    p.fillPath(halo, Qt::white);
    const QColor colour = colours[i % 6];
    QLinearGradient gloss(placed.boundingRect().topLeft(), placed.boundingRect().bottomLeft());
    gloss.setColorAt(0, colour.lighter(135));
    gloss.setColorAt(1, colour.darker(110));
    p.fillPath(placed, gloss);
    x += metrics.horizontalAdvance(letter) + 6;
  }
}

void Script(QPainter& p, const QString& name, Wording& words) {
  const QRectF card = LabelArea(230, 62);
  DrawSoftShadow(p, Rounded(card, 8), QPointF(1, 3), 5, QColor(0, 0, 0, 100));
  p.fillPath(Rounded(card, 8), QColor(0xfb, 0xf7, 0xee));
  p.setPen(QPen(QColor(0xc9, 0xa2, 0x4a), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(Rounded(card.adjusted(5, 5, -5, -5), 5));
  p.setPen(Qt::NoPen);
  const QFont font =
      FittedName(words, Face("Liberation Serif", 48, false, true), name, card, card.width() - 40);
  p.fillPath(TextShape(name, font, card.center()), QColor(0x8a, 0x3b, 0x4e));
}

void LuggageLabel(QPainter& p, const QString& name, Wording& words) {
  const QRectF label = LabelArea(236, 64);
  QPainterPath shape;
  shape.addRoundedRect(label, 32, 32);
  DrawSoftShadow(p, shape, QPointF(2, 3), 5, QColor(0, 0, 0, 130));
  p.fillPath(shape, QColor(0xe8, 0xd2, 0x9e));
  p.setPen(QPen(QColor(0x24, 0x3f, 0x7a), 3));
  p.setBrush(Qt::NoBrush);
  p.drawPath(Rounded(label.adjusted(5, 5, -5, -5), 27));
  p.setPen(QPen(QColor(0xb5, 0x2a, 0x2e), 1.5));
  p.drawPath(Rounded(label.adjusted(10, 10, -10, -10), 22));
  p.setPen(Qt::NoPen);
  const QFont font = FittedName(words, Face("DejaVu Sans", 34, true, false, 16), name.toUpper(),
                                label, label.width() - 60);
  const QPainterPath letters = TextShape(name.toUpper(), font, label.center());
  p.fillPath(letters, QColor(0x24, 0x3f, 0x7a));
  // Stamped ink never covers evenly.
  p.save();
  p.setClipPath(letters);
  for (int i = 0; i < 140; ++i) {
    const std::uint32_t h = Hash32(std::uint32_t(i) * 40503U + 77);
    p.setBrush(QColor(0xe8, 0xd2, 0x9e, 140));
    p.drawEllipse(QPointF(label.left() + double(h & 0xFF) / 255 * label.width(),
                          label.top() + double(h >> 8 & 0xFF) / 255 * label.height()),
                  0.9, 0.9);
  }
  p.restore();
}

void Botanical(QPainter& p, const QString& name, Wording& words) {
  const QRectF label = LabelArea(226, 62);
  DrawSoftShadow(p, Rounded(label, 4), QPointF(1, 3), 5, QColor(0, 0, 0, 100));
  p.fillPath(Rounded(label, 4), QColor(0xf7, 0xf1, 0xdc));
  const QColor green(0x3d, 0x6b, 0x35);
  p.setPen(QPen(green, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(Rounded(label.adjusted(5, 5, -5, -5), 3));
  p.setPen(Qt::NoPen);
  // A leaf at each end of the label.
  for (const double side : {-1.0, 1.0}) {
    const QPointF at(side < 0 ? label.left() + 22 : label.right() - 22, label.center().y());
    QPainterPath leaf(at + QPointF(-side * 9, 6));
    leaf.cubicTo(at + QPointF(-side * 4, -10), at + QPointF(side * 6, -8),
                 at + QPointF(side * 9, -7));
    leaf.cubicTo(at + QPointF(side * 6, 2), at + QPointF(-side * 2, 8), at + QPointF(-side * 9, 6));
    p.fillPath(leaf, green.lighter(115));
  }
  const QFont font =
      FittedName(words, Face("Liberation Serif", 40, true, true), name, label, label.width() - 80);
  p.fillPath(TextShape(name, font, label.center()), green.darker(115));
}

void FilmLabel(QPainter& p, const QString& name, Wording& words) {
  const QRectF label = LabelArea(228, 58);
  DrawSoftShadow(p, Rounded(label, 3), QPointF(2, 3), 5, QColor(0, 0, 0, 130));
  p.fillPath(Rounded(label, 3), QColor(0x18, 0x18, 0x18));
  p.fillRect(QRectF(label.left(), label.top() + 6, label.width(), 8), QColor(0xf2, 0xb4, 0x1c));
  p.fillRect(QRectF(label.left(), label.bottom() - 14, label.width(), 8), QColor(0xd9, 0x3a, 0x1e));
  const QFont font = FittedName(words, Face("Liberation Sans", 34, true, false, 14), name.toUpper(),
                                label, label.width() - 40);
  p.fillPath(TextShape(name.toUpper(), font, label.center()), QColor(0xfb, 0xf6, 0xe8));
}

}  // namespace

Image DrawGroupTag(const FrameGroup& group, int variant, Wording& words) {
  Image tag(kTagSize, QImage::Format_RGB32);
  QPainter p(&tag);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF whole(QPointF(0, 0), QSizeF(kTagSize));
  DrawSamplePhoto(p, whole, variant);
  p.drawImage(0, 0, DrawFrame(group.frames[group.tagFrame], kTagSize));
  const QString name = words.Group(group.name.c_str());
  switch (group.lettering) {
    case Lettering::BrassPlate:
      BrassPlate(p, name, words);
      break;
    case Lettering::GiltScript:
      GiltScript(p, name, words);
      break;
    case Lettering::SteelPlate:
      SteelPlate(p, name, words);
      break;
    case Lettering::Gallery:
      Gallery(p, name, words);
      break;
    case Lettering::SignPaint:
      SignPaint(p, name, words);
      break;
    case Lettering::Ribbon:
      Ribbon(p, name, words);
      break;
    case Lettering::Playful:
      Playful(p, name, words);
      break;
    case Lettering::Script:
      Script(p, name, words);
      break;
    case Lettering::LuggageLabel:
      LuggageLabel(p, name, words);
      break;
    case Lettering::Botanical:
      Botanical(p, name, words);
      break;
    case Lettering::FilmLabel:
      FilmLabel(p, name, words);
      break;
  }
  p.end();
  return tag.convertToFormat(QImage::Format_RGB888);
}

}  // namespace lumenfold::content
