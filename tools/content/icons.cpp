/*
 * Draws the interface icons as vector strokes, so one description serves any size and colour.
 * DrawIcon fits a centred square into the given box, sets up a pen scaled to it, and each case
 * then places its lines by fractions of that square, with 0 at the left or top and 1 at the right
 * or bottom. Chevron, Magnifier and Arrow draw with whatever pen and brush are current, so
 * DrawIcon must set those first. Cases may change pen and brush freely, since the painter's state
 * is saved on entry and restored at the end.
 */
#include "icons.h"

#include <QPainterPath>
#include <cmath>

namespace lumenfold::content {

namespace {

void Chevron(QPainter& p, QPointF c, double s, bool right) {
  // `d` mirrors the shape: the open ends lie 0.18 of the size behind the centre and the point 0.16
  // ahead of it, to the right or to the left.
  const double d = right ? 1 : -1;
  QPainterPath path;
  path.moveTo(c.x() - d * s * 0.18, c.y() - s * 0.32);
  path.lineTo(c.x() + d * s * 0.16, c.y());
  path.lineTo(c.x() - d * s * 0.18, c.y() + s * 0.32);
  p.drawPath(path);
}

void Magnifier(QPainter& p, QPointF c, double s, bool plus) {
  // The lens is moved up and left of the centre to make room for the handle at the lower right.
  const QPointF lens(c.x() - s * 0.08, c.y() - s * 0.08);
  const double r = s * 0.3;
  p.drawEllipse(lens, r, r);
  // The handle starts at 0.72 of the radius in both directions. A point on the rim at 45 degrees
  // is at about 0.707, so the line begins at the rim and doesn't enter the glass.
  p.drawLine(QPointF(lens.x() + r * 0.72, lens.y() + r * 0.72),
             QPointF(c.x() + s * 0.42, c.y() + s * 0.42));
  // The level bar is drawn either way and reads as a minus; the upright one turns it into a plus.
  p.drawLine(QPointF(lens.x() - r * 0.5, lens.y()), QPointF(lens.x() + r * 0.5, lens.y()));
  if (plus)
    p.drawLine(QPointF(lens.x(), lens.y() - r * 0.5), QPointF(lens.x(), lens.y() + r * 0.5));
}

void Arrow(QPainter& p, QPointF from, QPointF to, double head) {
  p.drawLine(from, to);
  const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
  for (double side : {-1.0, 1.0}) {
    // Adding pi turns the direction back along the shaft, and 0.6 radians (about 34 degrees) to
    // each side gives the two barbs. For the Back icon, with its tip at (0.12, 0.5) and a head of
    // 0.34, they end near (0.40, 0.31) and (0.40, 0.69).
    const double a = angle + M_PI + side * 0.6;
    p.drawLine(to, QPointF(to.x() + head * std::cos(a), to.y() + head * std::sin(a)));
  }
}

}  // namespace

void DrawIcon(QPainter& p, Icon icon, const QRectF& box, QColor colour) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The shorter side sets the scale, so icons never stretch: in a 40 x 20 box the square is 20
  // wide and starts 10 in from the left.
  const double s = std::min(box.width(), box.height());
  const QPointF c = box.center();
  // The line is an eleventh of the size but at least 1.4, so small icons don't fade: 22 gives 2,
  // while 12 stays at 1.4. The minimum applies below a size of 15.4.
  const double stroke = std::max(1.4, s / 11.0);
  QPen pen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  // Shapes are outlines unless a case sets a brush, so a case that fills one part and outlines the
  // next must clear the brush in between.
  p.setBrush(Qt::NoBrush);
  const QRectF sq(c.x() - s / 2, c.y() - s / 2, s, s);
  // Takes the left, top, right and bottom edges as fractions, not a width and height.
  auto in = [&](double l, double t, double r, double b) {
    return QRectF(QPointF(sq.left() + l * s, sq.top() + t * s),
                  QPointF(sq.left() + r * s, sq.top() + b * s));
  };
  auto pt = [&](double fx, double fy) { return QPointF(sq.left() + fx * s, sq.top() + fy * s); };

  switch (icon) {
    case Icon::Photo: {
      p.drawRoundedRect(in(0.08, 0.18, 0.92, 0.82), s * 0.08, s * 0.08);
      QPainterPath hills(pt(0.14, 0.76));
      hills.lineTo(pt(0.4, 0.46));
      hills.lineTo(pt(0.58, 0.64));
      hills.lineTo(pt(0.68, 0.54));
      hills.lineTo(pt(0.86, 0.76));
      p.drawPath(hills);
      p.setBrush(colour);
      p.drawEllipse(pt(0.7, 0.34), s * 0.06, s * 0.06);
      break;
    }
    case Icon::Frame:
      p.drawRect(in(0.1, 0.12, 0.9, 0.88));
      p.drawRect(in(0.28, 0.3, 0.72, 0.7));
      // Four short lines join the outer corners to the inner ones, like the mitred joints of a
      // frame.
      for (auto [a, b] : {std::pair{pt(0.1, 0.12), pt(0.28, 0.3)},
                          {pt(0.9, 0.12), pt(0.72, 0.3)},
                          {pt(0.1, 0.88), pt(0.28, 0.7)},
                          {pt(0.9, 0.88), pt(0.72, 0.7)}}) {
        p.drawLine(a, b);
      }
      break;
    case Icon::Download:
      p.drawLine(pt(0.5, 0.1), pt(0.5, 0.62));
      p.drawLine(pt(0.3, 0.44), pt(0.5, 0.64));
      p.drawLine(pt(0.7, 0.44), pt(0.5, 0.64));
      p.drawPolyline(QPolygonF({pt(0.12, 0.62), pt(0.12, 0.88), pt(0.88, 0.88), pt(0.88, 0.62)}));
      break;
    case Icon::Projects:
      p.drawRoundedRect(in(0.22, 0.1, 0.92, 0.62), s * 0.05, s * 0.05);
      // Only the left and bottom edges of the two sheets behind are drawn. Nothing here is filled,
      // so full rectangles would show through the front sheet.
      p.drawPolyline(QPolygonF({pt(0.14, 0.24), pt(0.14, 0.74), pt(0.78, 0.74)}));
      p.drawPolyline(QPolygonF({pt(0.06, 0.38), pt(0.06, 0.88), pt(0.66, 0.88)}));
      break;
    case Icon::Gear: {
      QPainterPath gear;
      const int teeth = 8;
      for (int i = 0; i < teeth * 2; ++i) {
        // Sixteen steps of 22.5 degrees alternate between tooth tips (radius 0.42) and valleys
        // (0.3). Each step adds two points 0.17 radians to either side, which makes both flat: the
        // first tip spans about -9.7 to 9.7 degrees, and the next valley starts at 12.8, giving a
        // steep flank.
        const double a = i * M_PI / teeth;
        const double r = (i % 2 == 0) ? s * 0.42 : s * 0.3;
        for (double da : {-0.17, 0.17}) {
          const QPointF q(c.x() + r * std::cos(a + da), c.y() + r * std::sin(a + da));
          // The path must open with a moveTo; a lineTo on an empty path would start from the
          // origin.
          if (gear.elementCount() == 0)
            gear.moveTo(q);
          else
            gear.lineTo(q);
        }
      }
      gear.closeSubpath();
      p.drawPath(gear);
      p.drawEllipse(c, s * 0.12, s * 0.12);
      break;
    }
    case Icon::Power:
      // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
      // at 120 and sweeping 300 ends at 60, which leaves a gap of 60 degrees at the top for the
      // bar.
      p.drawArc(in(0.16, 0.18, 0.84, 0.86), 120 * 16, 300 * 16);
      p.drawLine(pt(0.5, 0.1), pt(0.5, 0.48));
      break;
    case Icon::Palette: {
      QPainterPath shape;
      shape.addEllipse(in(0.08, 0.12, 0.92, 0.88));
      QPainterPath notch;
      notch.addEllipse(in(0.56, 0.56, 0.8, 0.8));
      // The small ellipse lies wholly inside the large one, so subtracting it leaves a thumb hole
      // with its own outline.
      p.drawPath(shape.subtracted(notch));
      p.setPen(Qt::NoPen);
      // The dots of paint keep these colours whatever `colour` is; only the outline follows it.
      const QColor dots[] = {QColor(0xe5, 0x48, 0x4d), QColor(0x3c, 0xb3, 0x71),
                             QColor(0x3d, 0x8b, 0xe0), QColor(0xf2, 0xc1, 0x2e)};
      const QPointF at[] = {pt(0.3, 0.34), pt(0.5, 0.26), pt(0.7, 0.36), pt(0.28, 0.58)};
      for (int i = 0; i < 4; ++i) {
        p.setBrush(dots[i]);
        p.drawEllipse(at[i], s * 0.08, s * 0.08);
      }
      break;
    }
    case Icon::Text: {
      QPen bold = pen;
      bold.setWidthF(stroke * 1.5);
      // Flat caps end the heavy bar exactly at 0.16 and 0.84; round ones would add half the line's
      // width at each end.
      bold.setCapStyle(Qt::FlatCap);
      p.setPen(bold);
      p.drawLine(pt(0.16, 0.18), pt(0.84, 0.18));
      p.drawLine(pt(0.5, 0.18), pt(0.5, 0.86));
      p.setPen(pen);
      p.drawLine(pt(0.36, 0.86), pt(0.64, 0.86));
      break;
    }
    case Icon::FlipH:
    case Icon::FlipV: {
      // A shape and its mirror image either side of a dashed axis: upright
      // for a left-right mirror, across for a top-bottom one.
      const bool across = icon == Icon::FlipV;
      // The shape is described once, with `along` crossing the axis, and swapping the coordinates
      // turns it for FlipV. So at(0.5, 0.06) is the top of an upright axis for FlipH and the left
      // end of a level one for FlipV.
      auto at = [&](double along, double out) { return across ? pt(out, along) : pt(along, out); };
      QPen dashed = pen;
      dashed.setWidthF(stroke * 0.8);
      // Dash lengths count in pen widths, and the round caps lengthen each dash by half a width at
      // both ends.
      dashed.setDashPattern({2, 2});
      p.setPen(dashed);
      p.drawLine(at(0.5, 0.06), at(0.5, 0.94));
      p.setPen(pen);
      // The original is filled and its mirror image only outlined. Their coordinates add up to 1
      // (0.4 and 0.6, 0.08 and 0.92), so both stand equally far from the axis.
      p.setBrush(colour);
      p.drawPolygon(QPolygonF({at(0.4, 0.22), at(0.4, 0.78), at(0.08, 0.78)}));
      p.setBrush(Qt::NoBrush);
      p.drawPolygon(QPolygonF({at(0.6, 0.22), at(0.6, 0.78), at(0.92, 0.78)}));
      break;
    }
    case Icon::Rotate: {
      // The arc runs from 100 degrees round to 20, leaving the upper right open. Its start is at
      // about (0.44, 0.17), where the filled arrowhead sits, pointing right into the gap.
      p.drawArc(in(0.14, 0.16, 0.86, 0.88), 100 * 16, 280 * 16);
      const QPointF tip = pt(0.44, 0.16);
      p.setBrush(colour);
      p.drawPolygon(QPolygonF({tip + QPointF(s * 0.14, 0), tip + QPointF(-s * 0.06, -s * 0.14),
                               tip + QPointF(-s * 0.06, s * 0.14)}));
      break;
    }
    case Icon::Save:
    case Icon::SaveHiRes: {
      QPainterPath disk(pt(0.12, 0.1));
      disk.lineTo(pt(0.74, 0.1));
      disk.lineTo(pt(0.9, 0.26));
      disk.lineTo(pt(0.9, 0.9));
      disk.lineTo(pt(0.12, 0.9));
      disk.closeSubpath();
      p.drawPath(disk);
      p.drawRect(in(0.3, 0.1, 0.66, 0.34));
      if (icon == Icon::SaveHiRes) {
        p.setBrush(colour);
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
          // Starting at -pi/2 puts the first point straight up, because y grows downwards. Ten
          // steps of 36 degrees then alternate between the outer radius 0.2 and the inner 0.08,
          // giving five points around (0.51, 0.64), where the plain Save icon has its label.
          const double a = -M_PI / 2 + i * M_PI / 5;
          const double r = i % 2 == 0 ? s * 0.2 : s * 0.08;
          const QPointF q(sq.left() + 0.51 * s + r * std::cos(a),
                          sq.top() + 0.64 * s + r * std::sin(a));
          if (i == 0)
            star.moveTo(q);
          else
            star.lineTo(q);
        }
        star.closeSubpath();
        p.drawPath(star);
      } else {
        p.drawRect(in(0.26, 0.52, 0.76, 0.9));
      }
      break;
    }
    case Icon::Monitor:
      p.drawRoundedRect(in(0.06, 0.12, 0.94, 0.7), s * 0.05, s * 0.05);
      p.drawLine(pt(0.5, 0.7), pt(0.5, 0.86));
      p.drawLine(pt(0.3, 0.88), pt(0.7, 0.88));
      break;
    case Icon::Envelope:
      p.drawRoundedRect(in(0.06, 0.2, 0.94, 0.8), s * 0.05, s * 0.05);
      p.drawPolyline(QPolygonF({pt(0.08, 0.24), pt(0.5, 0.56), pt(0.92, 0.24)}));
      break;
    case Icon::Printer:
      p.drawRect(in(0.26, 0.08, 0.74, 0.34));
      p.drawRoundedRect(in(0.06, 0.34, 0.94, 0.72), s * 0.06, s * 0.06);
      p.setBrush(colour.alpha() > 0 ? colour : Qt::transparent);
      p.drawRect(in(0.26, 0.6, 0.74, 0.92));
      break;
    case Icon::ZoomIn:
      Magnifier(p, c, s, true);
      break;
    case Icon::ZoomOut:
      Magnifier(p, c, s, false);
      break;
    case Icon::ChevronLeft:
    case Icon::ChevronRight: {
      QPen wide = pen;
      wide.setWidthF(stroke * 1.6);
      p.setPen(wide);
      Chevron(p, c, s, icon == Icon::ChevronRight);
      break;
    }
    case Icon::Back:
      Arrow(p, pt(0.88, 0.5), pt(0.12, 0.5), s * 0.34);
      break;
    case Icon::Folder: {
      QPainterPath folder(pt(0.06, 0.2));
      folder.lineTo(pt(0.38, 0.2));
      folder.lineTo(pt(0.48, 0.32));
      folder.lineTo(pt(0.94, 0.32));
      folder.lineTo(pt(0.94, 0.84));
      folder.lineTo(pt(0.06, 0.84));
      folder.closeSubpath();
      p.drawPath(folder);
      p.drawLine(pt(0.06, 0.44), pt(0.94, 0.44));
      break;
    }
    case Icon::FullScreen:
      p.drawRoundedRect(in(0.06, 0.14, 0.94, 0.86), s * 0.05, s * 0.05);
      Arrow(p, pt(0.4, 0.6), pt(0.2, 0.76), s * 0.16);
      Arrow(p, pt(0.6, 0.4), pt(0.8, 0.24), s * 0.16);
      break;
    case Icon::Windowed:
      p.drawRoundedRect(in(0.06, 0.14, 0.94, 0.86), s * 0.05, s * 0.05);
      p.drawRect(in(0.22, 0.3, 0.78, 0.72));
      p.drawLine(pt(0.22, 0.4), pt(0.78, 0.4));
      break;
    case Icon::Globe:
      p.drawEllipse(c, s * 0.42, s * 0.42);
      p.drawEllipse(c, s * 0.18, s * 0.42);
      p.drawLine(pt(0.08, 0.5), pt(0.92, 0.5));
      // These two rectangles reach outside the square on purpose: only the lower part of the upper
      // ellipse and the upper part of the lower one are drawn. The curves come to 0.34 and 0.66,
      // equally far from the equator at 0.5.
      p.drawArc(in(0.1, -0.3, 0.9, 0.34), 200 * 16, 140 * 16);
      p.drawArc(in(0.1, 0.66, 0.9, 1.3), 20 * 16, 140 * 16);
      break;
    case Icon::Refresh: {
      p.drawArc(in(0.12, 0.12, 0.88, 0.88), 30 * 16, 150 * 16);
      p.drawArc(in(0.12, 0.12, 0.88, 0.88), 210 * 16, 150 * 16);
      p.setBrush(colour);
      // The heads sit where the arcs start: 30 degrees on a radius of 0.38 is (0.83, 0.31), and
      // 210 degrees is (0.17, 0.69). The second is the first turned by half a circle, so its
      // offsets are the same with the signs reversed; change both together.
      const QPointF a = pt(0.83, 0.31);
      p.drawPolygon(QPolygonF({a + QPointF(-s * 0.02, -s * 0.16), a + QPointF(s * 0.12, s * 0.04),
                               a + QPointF(-s * 0.14, s * 0.04)}));
      const QPointF b = pt(0.17, 0.69);
      p.drawPolygon(QPolygonF({b + QPointF(s * 0.02, s * 0.16), b + QPointF(-s * 0.12, -s * 0.04),
                               b + QPointF(s * 0.14, -s * 0.04)}));
      break;
    }
    case Icon::Help: {
      p.drawEllipse(c, s * 0.42, s * 0.42);
      QPainterPath hook;
      hook.moveTo(pt(0.36, 0.38));
      hook.cubicTo(pt(0.36, 0.18), pt(0.66, 0.18), pt(0.64, 0.38));
      hook.cubicTo(pt(0.63, 0.5), pt(0.5, 0.5), pt(0.5, 0.62));
      p.drawPath(hook);
      p.setBrush(colour);
      p.setPen(Qt::NoPen);
      // The dot's radius follows the line width, so it stays in proportion to the hook when the
      // minimum stroke applies.
      p.drawEllipse(pt(0.5, 0.76), stroke * 0.8, stroke * 0.8);
      break;
    }
    case Icon::Check: {
      QPen wide = pen;
      wide.setWidthF(stroke * 1.7);
      p.setPen(wide);
      p.drawPolyline(QPolygonF({pt(0.14, 0.52), pt(0.4, 0.78), pt(0.88, 0.24)}));
      break;
    }
    case Icon::ArrowLeftRight:
    case Icon::ArrowUpDown: {
      const bool upright = icon == Icon::ArrowUpDown;
      auto at = [&](double along, double out) { return upright ? pt(out, along) : pt(along, out); };
      p.setBrush(colour);
      // The heads touch the edges of the square at 0 and 1, so they are filled without a pen,
      // whose width would spill over.
      p.setPen(Qt::NoPen);
      for (const double end : {0.0, 1.0}) {
        // `d` points from the tip back towards the middle: the heads' bases fall at 0.36 and 0.64.
        // The shaft from 0.3 to 0.7 runs 0.06 into each, so no gap shows.
        const double d = end == 0.0 ? 1 : -1;
        p.drawPolygon(
            QPolygonF({at(end, 0.5), at(end + d * 0.36, 0.14), at(end + d * 0.36, 0.86)}));
      }
      p.setPen(pen);
      p.drawLine(at(0.3, 0.5), at(0.7, 0.5));
      break;
    }
    case Icon::Cross: {
      QPen wide = pen;
      wide.setWidthF(stroke * 1.5);
      p.setPen(wide);
      p.drawLine(pt(0.2, 0.2), pt(0.8, 0.8));
      p.drawLine(pt(0.8, 0.2), pt(0.2, 0.8));
      break;
    }
  }
  p.restore();
}

}  // namespace lumenfold::content
