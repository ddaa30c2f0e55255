#include "ornaments.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "style.h"

namespace lumenfold::content {

namespace {

// A point of a piece as its rail sees it: how far along the rail from the
// rail's first corner, and how far in from the frame's outer edge.
struct OnRail {
  double along, in, length;
};

OnRail ToRail(int rail, QPointF p, double w, double h) {
  switch (rail) {
    case 0:
      return {p.x(), p.y(), w};
    case 1:
      return {p.y(), w - p.x(), h};
    case 2:
      return {p.x(), h - p.y(), w};
    default:
      return {p.y(), p.x(), h};
  }
}

// How far to move a piece so that it lies `margin` inside the print's edge
// (the frame's outer edge) and, on a rail, clear of the mitres at both of
// the rail's ends on the moulding `band` wide. A corner piece moves only
// along its corner's diagonal (`diagonal`), so that it stays centred on the
// mitre it covers.
QPointF FitOnFrame(const QPainterPath& footprint, QSizeF print, double band, double margin,
                   int rail, QPointF diagonal) {
  const QRectF r = footprint.boundingRect();
  const double w = print.width(), h = print.height();
  QPointF shift(std::max(0.0, margin - r.left()) - std::max(0.0, r.right() - (w - margin)),
                std::max(0.0, margin - r.top()) - std::max(0.0, r.bottom() - (h - margin)));
  if (rail < 0) {
    return diagonal * std::max(std::abs(shift.x()), std::abs(shift.y()));
  }
  double intoStart = 0, intoEnd = 0;
  for (const QPolygonF& polygon : footprint.toSubpathPolygons()) {
    for (const QPointF& point : polygon) {
      // Near either end of the rail a point is over the crossing rail's
      // moulding unless it lies nearer its own edge than that rail's.
      const OnRail p = ToRail(rail, point + shift, w, h);
      if (p.along < band + margin) intoStart = std::max(intoStart, p.in - p.along + margin);
      const double toEnd = p.length - p.along;
      if (toEnd < band + margin) intoEnd = std::max(intoEnd, p.in - toEnd + margin);
    }
  }
  const double slide = intoStart - intoEnd;
  if (rail % 2 == 0) {
    shift.rx() += slide;
  } else {
    shift.ry() += slide;
  }
  return shift;
}

}  // namespace

void PlaceOrnament(FrameCanvas& canvas, const Ornament& ornament, double width,
                   std::uint32_t seed) {
  const double band = canvas.U(width);
  const double size = canvas.U(ornament.size);
  // Where across the moulding; an ornament larger than the moulding is
  // kept whole, in from the print's edge, and may reach over its inner edge.
  const double in = std::max(band * ornament.across, size * 0.47);
  const double w = canvas.width, h = canvas.height;
  // How far every piece keeps in from the frame's outer edge and the mitres.
  const double margin = std::max(2.0, canvas.U(0.025));
  std::uint32_t count = 0;
  // `rail` is the rail a piece sits on (top, right, bottom, left), or -1
  // for a corner piece, which moves only along `diagonal` into the frame.
  auto draw = [&](QPointF at, double angle, double scaleX, double scaleY, int rail,
                  QPointF diagonal = {}) {
    const std::uint32_t copySeed = Hash32(seed + 7919 * ++count);
    auto placed = [&](QPointF where) {
      QTransform placement;
      placement.translate(where.x(), where.y());
      placement.rotate(angle);
      placement.scale(size * scaleX, size * scaleY);
      return placement;
    };
    Relief measure(canvas, placed(at), copySeed, Relief::Mode::Measure);
    ornament.motif(measure);
    // A slide along the rail can bring more of the piece onto the
    // moulding, so fit again until it stays put.
    QPointF moved;
    for (int pass = 0; pass < 4; ++pass) {
      const QPointF more = FitOnFrame(measure.footprint().translated(moved), QSizeF(w, h), band,
                                      margin, rail, diagonal);
      moved += more;
      if (more.manhattanLength() < 0.01) break;
    }
    at += moved;
    Relief relief(canvas, placed(at), copySeed);
    ornament.motif(relief);
    canvas.layout.ornaments.push_back({relief.footprint(), rail});
  };
  switch (ornament.placement) {
    case Placement::Corners:
      draw({in, in}, 0, 1, 1, -1, {1, 1});
      draw({w - in, in}, 0, -1, 1, -1, {-1, 1});
      draw({in, h - in}, 0, 1, -1, -1, {1, -1});
      draw({w - in, h - in}, 0, -1, -1, -1, {-1, -1});
      break;
    case Placement::TopAndBottom:
      draw({w / 2, in}, 0, 1, 1, 0);
      draw({w / 2, h - in}, 0, 1, 1, 2);
      break;
    case Placement::Along:
    case Placement::Scattered: {
      const bool scattered = ornament.placement == Placement::Scattered;
      const double step = canvas.U(ornament.spacing);
      // Top, right, bottom, left: where each rail runs and how it turns.
      struct Rail {
        QPointF from, to;
        double angle;
      };
      const double clear = band;
      const Rail rails[4] = {
          {{clear, in}, {w - clear, in}, 0},
          {{w - in, clear}, {w - in, h - clear}, 90},
          {{w - clear, h - in}, {clear, h - in}, 180},
          {{in, h - clear}, {in, clear}, 270},
      };
      for (int k = 0; k < 4; ++k) {
        const Rail& rail = rails[k];
        const double length = QLineF(rail.from, rail.to).length();
        const int n = std::max(1, int(std::lround(length / step)));
        const QPointF along = (rail.to - rail.from) / length;
        const QPointF inward(-along.y(), along.x());
        for (int i = 0; i < n; ++i) {
          QPointF at = rail.from + along * (length * (i + 0.5) / n);
          if (!scattered) {
            draw(at, ornament.turned ? rail.angle : 0, 1, 1, k);
            continue;
          }
          const std::uint32_t r = Hash32(seed ^ (count * 2654435761U + 17));
          const double slide = (double(r & 0xFF) / 255.0 - 0.5) * 0.5 * length / n;
          const double shift = (double(r >> 8 & 0xFF) / 255.0 - 0.5) * band * 0.45;
          at += along * slide + inward * shift;
          const double scale = 0.8 + double(r >> 16 & 0xFF) / 255.0 * 0.35;
          const double angle = ornament.turned ? double(r >> 24) / 255.0 * 360
                                               : (double(r >> 24) / 255.0 - 0.5) * 50;
          draw(at, angle, scale, scale, k);
        }
      }
      break;
    }
  }
}

namespace {

QColor Hex(unsigned hex) {
  return QColor(hex >> 16 & 255, hex >> 8 & 255, hex & 255);
}

// The remainder picks the entry, so a hash of 7 over five colours takes index 2. The list must not
// be empty. A motif that needs two choices from one hash shifts it between them, so that the
// second does not simply follow the first.
QColor Pick(std::initializer_list<unsigned> colours, std::uint32_t h) {
  return Hex(colours.begin()[h % colours.size()]);
}

// A colour lit from the upper left across a shape's box.
QLinearGradient Shaded(QColor colour, double spread = 0.5) {
  // The ramp runs corner to corner over a square centred on the motif's origin, with half its side
  // given by spread; beyond the corners the end colours carry on. A shape well off the origin with
  // a small spread therefore takes one nearly even tint. As paths are turned before they are
  // filled, petals and leaves at different angles share one direction of light within the motif.
  QLinearGradient g(-spread, -spread, spread, spread);
  g.setColorAt(0, colour.lighter(118));
  g.setColorAt(1, colour.darker(112));
  return g;
}

// Turns a line into an area that can be raised; width is the full breadth, half on each side.
// Simplifying merges strokes that cross into one outline without inner edges. The simplified path
// fills by the odd-even rule, under which unmerged overlaps would show as holes.
QPainterPath Outline(const QPainterPath& line, double width, Qt::PenCapStyle cap = Qt::RoundCap) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(cap);
  stroker.setJoinStyle(Qt::RoundJoin);
  return stroker.createStroke(line).simplified();
}

QPainterPath Circle(QPointF centre, double r) {
  QPainterPath path;
  path.addEllipse(centre, r, r);
  return path;
}

QPainterPath Ellipse(QPointF centre, double rx, double ry) {
  QPainterPath path;
  path.addEllipse(centre, rx, ry);
  return path;
}

// Reads backwards: the point about is moved to the origin, the path turned, and the point moved
// back. With y pointing down, positive degrees turn clockwise, so 90 takes a shape that points
// right to one that points down.
QPainterPath Rotated(const QPainterPath& path, double degrees, QPointF about = {}) {
  QTransform t;
  t.translate(about.x(), about.y());
  t.rotate(degrees);
  t.translate(-about.x(), -about.y());
  return t.map(path);
}

// Goes round in 2 x points steps, with tips at r and notches at r x inner by turns, from a tip
// straight up. Five points with r 0.48 and inner 0.44 give ten corners 36 degrees apart, the
// notches at about 0.21.
QPainterPath StarPath(double r, int points, double inner) {
  QPainterPath path;
  for (int i = 0; i < points * 2; ++i) {
    const double a = -M_PI / 2 + i * M_PI / points;
    const double rr = i % 2 == 0 ? r : r * inner;
    const QPointF q(rr * std::cos(a), rr * std::sin(a));
    if (i == 0) {
      path.moveTo(q);
    } else {
      path.lineTo(q);
    }
  }
  path.closeSubpath();
  return path;
}

// The point of the heart is at 0.38 s and its notch at -0.22 s; the second curve mirrors the first
// and runs back down. The curves fall short of their control points, so s is a scale and not the
// width: the heart is about 0.76 s wide and 0.72 s tall.
QPainterPath HeartPath(double s) {
  QPainterPath path(QPointF(0, s * 0.38));
  path.cubicTo(QPointF(-s * 0.62, -s * 0.02), QPointF(-s * 0.38, -s * 0.6), QPointF(0, -s * 0.22));
  path.cubicTo(QPointF(s * 0.38, -s * 0.6), QPointF(s * 0.62, -s * 0.02), QPointF(0, s * 0.38));
  return path;
}

// A leaf from its stalk at the origin to its tip `length` along +x.
QPainterPath LeafPath(double length, double width) {
  // Width sets the control points, not the leaf's breadth: the curve reaches about 0.71 of it on
  // each side. A width of 0.26 thus gives a leaf some 0.37 across at its broadest.
  QPainterPath path(QPointF(0, 0));
  path.cubicTo(QPointF(length * 0.25, -width), QPointF(length * 0.7, -width * 0.9),
               QPointF(length, 0));
  path.cubicTo(QPointF(length * 0.7, width * 0.9), QPointF(length * 0.25, width), QPointF(0, 0));
  return path;
}

// Holly: a leaf whose edge runs out into spines, from its stalk at the
// origin to its tip `length` along +x.
QPainterPath HollyLeafPath(double length, double width) {
  // The upper edge is drawn out to the tip in four arcs, the lower one back to the stalk. Each arc
  // sags to 0.55 of the leaf's swell in the middle and ends at 1.25 of it, pushed 0.03 of the
  // length forward, which makes the spine. For length 0.62 and width 0.17 the first upper spine
  // lies near (0.17, -0.16). The last arc out ends on the shared tip, so there are three spines a
  // side.
  const int spines = 4;
  auto edge = [&](double s, double side) {
    return QPointF(length * s, side * width * std::pow(std::sin(M_PI * s), 0.75));
  };
  const QPointF tip(length * 1.03, 0);
  QPainterPath path(QPointF(0, 0));
  for (int k = 0; k < spines; ++k) {
    const double s1 = double(k + 1) / spines, middle = (k + 0.5) / spines;
    path.quadTo(edge(middle, -0.55),
                k + 1 == spines ? tip : edge(s1, -1.25) + QPointF(length * 0.03, 0));
  }
  for (int k = spines - 1; k >= 0; --k) {
    const double s0 = double(k) / spines, middle = (k + 0.5) / spines;
    path.quadTo(edge(middle, 0.55),
                k == 0 ? QPointF(0, 0) : edge(s0, 1.25) + QPointF(length * 0.03, 0));
  }
  path.closeSubpath();
  return path;
}

// The leaf and its rib turn by the same angle about the stalk, which stays at the motif's origin.
// The rib is cut after the leaf is raised because it has to mark the leaf's surface, and it stops
// at 0.92 of the length, short of the tip.
void GreenLeaf(Relief& r, double angle, double length, double width, QColor colour) {
  const QPainterPath leaf = Rotated(LeafPath(length, width), angle);
  r.Raised(leaf, Shaded(colour, length * 0.5), width * 0.45, 0.35);
  QPainterPath rib(QPointF(length * 0.05, 0));
  rib.lineTo(length * 0.92, 0);
  r.Groove(Rotated(rib, angle), length * 0.02, 0.3);
}

}  // namespace

namespace motifs {

Motif HollySprig() {
  return [](Relief& r) {
    const QColor green = Hex(0x1d6b3a);
    // The angles point right, down and along the diagonal, as a top left corner needs. The
    // diagonal leaf comes last to lie over the other two, and is a little lighter to stand out.
    // Comparing with 45.0 is exact, since the value comes straight from the list. The berries then
    // cover the place where the stalks meet.
    for (const double angle : {-8.0, 98.0, 45.0}) {
      const QPainterPath leaf = Rotated(HollyLeafPath(0.62, 0.17), angle);
      r.Raised(leaf, Shaded(angle == 45.0 ? green.lighter(112) : green, 0.4), 0.06, 0.55);
      QPainterPath rib(QPointF(0.04, 0));
      rib.lineTo(0.56, 0);
      r.Groove(Rotated(rib, angle), 0.012, 0.25);
    }
    for (const QPointF at : {QPointF(0.03, 0.05), QPointF(0.11, -0.02), QPointF(-0.03, 0.12)}) {
      r.Bead(at, 0.068, Hex(0xc0142c), 0.9);
    }
  };
}

Motif HollyBerries() {
  return [](Relief& r) {
    const QColor green = Hex(0x236f3f);
    // 200 and -20 degrees mirror each other about the vertical: both leaves rise slightly, one to
    // the left and one to the right, with the berries over their stalks.
    for (const double angle : {200.0, -20.0}) {
      r.Raised(Rotated(HollyLeafPath(0.46, 0.13), angle), Shaded(green, 0.3), 0.05, 0.5);
    }
    r.Bead({-0.05, 0.02}, 0.07, Hex(0xc0142c), 0.9);
    r.Bead({0.06, 0.04}, 0.065, Hex(0xb00f28), 0.9);
  };
}

Motif Snowflake(QColor colour) {
  // The colour is captured by value, since the closure runs after this function has returned.
  return [colour](Relief& r) {
    QPainterPath arms;
    // One arm points up with two pairs of side branches, and five turned copies join it. The outer
    // pair ends at 0.43, inside the arm's end at 0.46. All six go through one Outline, so they
    // merge at the centre into a single raised shape, and the bead covers the hub.
    for (int k = 0; k < 6; ++k) {
      QPainterPath arm(QPointF(0, 0));
      arm.lineTo(0, -0.46);
      for (const double f : {0.2, 0.33}) {
        arm.moveTo(0, -f);
        arm.lineTo(0.12, -(f + 0.1));
        arm.moveTo(0, -f);
        arm.lineTo(-0.12, -(f + 0.1));
      }
      arms.addPath(Rotated(arm, k * 60.0));
    }
    r.Raised(Outline(arms, 0.065), Shaded(colour, 0.5), 0.05, 0.7);
    r.Bead({0, 0}, 0.06, colour, 0.9);
  };
}

Motif Star(QColor colour, int points) {
  return [colour, points](Relief& r) {
    // Six points take shallower notches than other counts, 0.56 of the radius against 0.44.
    r.Facets(StarPath(0.48, points, points == 6 ? 0.56 : 0.44), {0, 0}, 0.2, colour, 0.6);
  };
}

Motif Pumpkin() {
  return [](Relief& r) {
    const QColor orange = Hex(0xe8731a);
    // From the back lobes to the front one.
    const double xs[] = {-0.27, 0.27, -0.14, 0.14, 0.0};
    // The outer lobes at 0.27 are darkened to sink behind the others, and the middle one is
    // slightly wider. The order of the list sets the overlap, so the 0.0 lobe must stay last.
    for (const double x : xs) {
      const double rx = x == 0.0 ? 0.2 : 0.19;
      const QColor tone = std::abs(x) > 0.2 ? orange.darker(118) : orange;
      r.Raised(Ellipse({x, 0.06}, rx, 0.3), Shaded(tone, 0.35), 0.11, 0.4);
    }
    QPainterPath stem;
    stem.addRoundedRect(QRectF(-0.045, -0.36, 0.09, 0.16), 0.03, 0.03);
    // Turned about its own centre, (0, -0.28). Turned about the origin instead, the stem would
    // also swing about 0.06 to the right, off the middle of the pumpkin.
    r.Raised(Rotated(stem, 12, {0, -0.28}), Shaded(Hex(0x6b5a2a), 0.1), 0.05, 0.2);
    GreenLeaf(r, -28, 0.3, 0.09, Hex(0x4f7f2e));
    QPainterPath vine(QPointF(-0.02, -0.3));
    vine.cubicTo(QPointF(-0.18, -0.42), QPointF(-0.3, -0.3), QPointF(-0.22, -0.24));
    r.Raised(Outline(vine, 0.02), QBrush(Hex(0x5d8a35)), 0.015, 0.2);
  };
}

Motif Bat() {
  return [](Relief& r) {
    // Only the right wing is traced; its mirror image supplies the left one. They meet on the line
    // x = 0, which the ellipse of the body covers. Uniting wings, body and ears before the single
    // Raised call gives one relief, with no ridges where the parts join.
    QPainterPath wing(QPointF(0, -0.05));
    wing.cubicTo(QPointF(0.15, -0.22), QPointF(0.35, -0.2), QPointF(0.5, -0.1));
    wing.quadTo(QPointF(0.42, -0.02), QPointF(0.4, 0.08));
    wing.quadTo(QPointF(0.32, 0.0), QPointF(0.26, 0.08));
    wing.quadTo(QPointF(0.19, 0.0), QPointF(0.12, 0.1));
    wing.quadTo(QPointF(0.08, 0.02), QPointF(0, 0.1));
    QPainterPath bat = wing.united(QTransform::fromScale(-1, 1).map(wing));
    bat = bat.united(Ellipse({0, 0.0}, 0.08, 0.13));
    QPainterPath ears(QPointF(-0.07, -0.08));
    ears.lineTo(-0.05, -0.2);
    ears.lineTo(-0.01, -0.1);
    ears.lineTo(0.01, -0.1);
    ears.lineTo(0.05, -0.2);
    ears.lineTo(0.07, -0.08);
    ears.closeSubpath();
    r.Raised(bat.united(ears).simplified(), Shaded(Hex(0x5a4470), 0.5), 0.05, 0.45);
  };
}

Motif Egg() {
  return [](Relief& r) {
    // One draw serves both choices: the shell uses the hash itself and the band the hash shifted
    // by four bits.
    const std::uint32_t h = r.Next();
    const QColor shell = Pick({0xf7b6c8, 0xb9dcf7, 0xc4eeb6, 0xfbf0a4, 0xd6c6f7}, h);
    const QColor band = Pick({0xe2456b, 0x3b82d4, 0x4fae58, 0xe8a62b, 0x7d55c8}, h >> 4);
    const QPainterPath egg = Ellipse({0, 0.02}, 0.29, 0.4);
    r.Raised(
        egg,
        [&](QPainter& p) {
          // The painter fills the whole square, larger than the egg, and leaves the shape to the
          // outline passed with it. It holds references to local colours, so it must not be kept
          // beyond this call. The zigzag likewise runs from -0.35 to 0.35, past the egg's sides at
          // 0.29.
          p.fillRect(QRectF(-0.5, -0.5, 1, 1), shell);
          // A zigzag band and two rows of dots.
          QPainterPath zigzag(QPointF(-0.35, 0.0));
          for (int i = 0; i <= 10; ++i) zigzag.lineTo(-0.35 + i * 0.07, i % 2 == 0 ? 0.0 : 0.09);
          p.setPen(QPen(band, 0.05));
          p.setBrush(Qt::NoBrush);
          p.drawPath(zigzag);
          // Without this the dots would be drawn with the zigzag's thick pen round them.
          p.setPen(Qt::NoPen);
          p.setBrush(band.lighter(125));
          for (int i = -2; i <= 2; ++i) {
            p.drawEllipse(QPointF(i * 0.1, -0.17), 0.028, 0.028);
            p.drawEllipse(QPointF(i * 0.1, 0.22), 0.028, 0.028);
          }
        },
        0.16, 0.45);
  };
}

Motif Heart(QColor colour) {
  return [colour](Relief& r) {
    const QPainterPath heart = HeartPath(0.95).translated(0, 0.04);
    r.Raised(heart, Shaded(colour, 0.45), 0.14, 0.75);
  };
}

Motif Burst(QColor colour) {
  return [colour](Relief& r) {
    const std::uint32_t h = r.Next();
    // Between 10 and 13 rays. The beads below use the same count and angle, which puts one just
    // beyond the end of each ray, at 0.45 against 0.4.
    const int rays = 10 + int(h % 4);
    QPainterPath lines;
    for (int k = 0; k < rays; ++k) {
      const double a = k * 2 * M_PI / rays;
      lines.moveTo(0.1 * std::cos(a), 0.1 * std::sin(a));
      lines.lineTo(0.4 * std::cos(a), 0.4 * std::sin(a));
    }
    r.Raised(Outline(lines, 0.035), QBrush(colour), 0.03, 0.8);
    for (int k = 0; k < rays; ++k) {
      const double a = k * 2 * M_PI / rays;
      r.Bead({0.45 * std::cos(a), 0.45 * std::sin(a)}, 0.04, colour.lighter(110), 0.9);
    }
    r.Bead({0, 0}, 0.07, colour, 0.9);
  };
}

Motif Bauble() {
  return [](Relief& r) {
    const QColor colour = Pick({0xb3122a, 0x1f6e43, 0xc9971f, 0x23508f}, r.Next());
    // A stroked circle gives a ring. The cap, from -0.4 to -0.3, covers the ring's lower edge so
    // that the loop seems to pass into it, and the ball begins at -0.3, where the cap ends.
    QPainterPath loop = Outline(Circle({0, -0.42}, 0.05), 0.025);
    r.Raised(loop, QBrush(Hex(0xd8b45a)), 0.02, 0.8);
    QPainterPath cap;
    cap.addRoundedRect(QRectF(-0.08, -0.4, 0.16, 0.1), 0.02, 0.02);
    r.Raised(cap, Shaded(Hex(0xd8b45a), 0.1), 0.05, 0.9);
    r.Bead({0, 0.04}, 0.34, colour, 1.0);
  };
}

Motif MapleLeaf() {
  return [](Relief& r) {
    const QColor colour = Pick({0xc8401e, 0xe0861f, 0xb5271c, 0xd9a32a}, r.Next());
    // Clockwise from the top point: ten points down the right side to the stalk, then the same ten
    // mirrored back up. A change to one side needs its twin on the other.
    const QPointF points[] = {
        {0, -0.48},     {0.07, -0.3},  {0.2, -0.36}, {0.16, -0.16}, {0.42, -0.2},   {0.36, -0.08},
        {0.46, 0.0},    {0.2, 0.1},    {0.24, 0.22}, {0.04, 0.16},  {0.02, 0.46},   {-0.02, 0.46},
        {-0.04, 0.16},  {-0.24, 0.22}, {-0.2, 0.1},  {-0.46, 0.0},  {-0.36, -0.08}, {-0.42, -0.2},
        {-0.16, -0.16}, {-0.2, -0.36}, {-0.07, -0.3}};
    QPainterPath leaf;
    leaf.addPolygon(QPolygonF(QList<QPointF>(std::begin(points), std::end(points))));
    leaf.closeSubpath();
    r.Raised(leaf, Shaded(colour, 0.5), 0.05, 0.3);
    QPainterPath veins(QPointF(0, 0.4));
    veins.lineTo(0, -0.36);
    for (const QPointF tip :
         {QPointF(0.36, -0.14), QPointF(-0.36, -0.14), QPointF(0.18, 0.14), QPointF(-0.18, 0.14)}) {
      veins.moveTo(0, 0.08);
      veins.lineTo(tip);
    }
    r.Groove(veins, 0.018, 0.3);
  };
}

Motif Acorn() {
  return [](Relief& r) {
    r.Raised(Ellipse({0, 0.1}, 0.2, 0.28), Shaded(Hex(0xb98a4a), 0.3), 0.12, 0.6);
    QPainterPath cup;
    cup.addRoundedRect(QRectF(-0.25, -0.2, 0.5, 0.2), 0.1, 0.1);
    r.Raised(
        cup,
        [&](QPainter& p) {
          p.fillRect(QRectF(-0.5, -0.5, 1, 1), Hex(0x7a5530));
          p.setPen(QPen(Hex(0x5a3a1c), 0.02));
          // The strokes lean 0.1 to the right on their way down, so they start left of the cup's
          // edge at -0.25 to reach its lower left corner; above and below they overshoot the cup.
          for (double x = -0.3; x < 0.3; x += 0.06)
            p.drawLine(QPointF(x, -0.25), QPointF(x + 0.1, 0.05));
        },
        0.08, 0.15);
    QPainterPath stalk(QPointF(0, -0.2));
    stalk.quadTo(QPointF(0.02, -0.32), QPointF(0.08, -0.36));
    r.Raised(Outline(stalk, 0.04), QBrush(Hex(0x5a3a1c)), 0.03, 0.1);
  };
}

Motif Candle() {
  return [](Relief& r) {
    QPainterPath wax;
    wax.addRoundedRect(QRectF(-0.09, -0.2, 0.18, 0.62), 0.04, 0.04);
    r.Raised(wax, Shaded(Hex(0xf4ede0), 0.2), 0.08, 0.3);
    QPainterPath flame(QPointF(0, -0.48));
    flame.cubicTo(QPointF(0.1, -0.36), QPointF(0.07, -0.24), QPointF(0, -0.24));
    flame.cubicTo(QPointF(-0.07, -0.24), QPointF(-0.1, -0.36), QPointF(0, -0.48));
    // Beyond the radius of 0.14 the outer colour carries on, so the flame's tip, 0.18 above the
    // glow's centre, is fully orange.
    QRadialGradient glow(QPointF(0, -0.3), 0.14);
    glow.setColorAt(0, Hex(0xfff6c0));
    glow.setColorAt(1, Hex(0xf2a22a));
    r.Raised(flame, glow, 0.03, 0);
  };
}

Motif Balloon() {
  return [](Relief& r) {
    const QColor colour =
        Pick({0xe8364f, 0xf6c026, 0x24b47e, 0x8d5bd6, 0xf2784b, 0x2f86d9}, r.Next());
    // Drawn first, and started at 0.26, so that the knot, which reaches down to 0.28, hides its
    // upper end. Balloon and knot are united to swell as one body.
    QPainterPath string(QPointF(0, 0.26));
    string.cubicTo(QPointF(0.07, 0.34), QPointF(-0.07, 0.42), QPointF(0.02, 0.5));
    r.Paint(Outline(string, 0.015), QBrush(QColor(70, 70, 70, 200)));
    QPainterPath balloon = Ellipse({0, -0.08}, 0.26, 0.32);
    QPainterPath knot;
    knot.addPolygon(QPolygonF({QPointF(0, 0.2), QPointF(-0.05, 0.28), QPointF(0.05, 0.28)}));
    r.Raised(balloon.united(knot), Shaded(colour, 0.4), 0.2, 0.95);
  };
}

Motif Crayon() {
  return [](Relief& r) {
    const QColor colour =
        Pick({0xd7263d, 0x1b98e0, 0xf4d35e, 0x2a9d8f, 0x9b5de5, 0xf28c28}, r.Next());
    QPainterPath crayon;
    crayon.addRoundedRect(QRectF(-0.48, -0.1, 0.78, 0.2), 0.04, 0.04);
    // Starts 0.01 inside the barrel, so that the union leaves no seam between them.
    QPainterPath tip(QPointF(0.29, -0.09));
    tip.lineTo(0.46, -0.02);
    tip.quadTo(QPointF(0.49, 0), QPointF(0.46, 0.02));
    tip.lineTo(0.29, 0.09);
    tip.closeSubpath();
    r.Raised(
        crayon.united(tip),
        [&](QPainter& p) {
          // Painted in layers: the wax over everything, point included, then the wrapper, then the
          // bands and label on the wrapper.
          p.fillRect(QRectF(-0.5, -0.5, 1.2, 1), colour);
          // The paper wrapper with its dark bands.
          p.fillRect(QRectF(-0.36, -0.12, 0.5, 0.24), colour.lighter(135));
          p.fillRect(QRectF(-0.34, -0.12, 0.03, 0.24), colour.darker(150));
          p.fillRect(QRectF(0.09, -0.12, 0.03, 0.24), colour.darker(150));
          p.fillRect(QRectF(-0.24, -0.04, 0.26, 0.08), colour.darker(115));
        },
        0.1, 0.4);
  };
}

Motif Block() {
  return [](Relief& r) {
    const std::uint32_t h = r.Next();
    const QColor colour = Pick({0xe63946, 0x2a6fdb, 0xf4b400, 0x2bb673, 0xf28c28}, h);
    QPainterPath block;
    block.addRoundedRect(QRectF(-0.42, -0.42, 0.84, 0.84), 0.08, 0.08);
    r.Raised(block, Shaded(Hex(0xf2e3c6), 0.5), 0.06, 0.2);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(-0.32, -0.32, 0.64, 0.64), 0.05, 0.05);
    r.Raised(panel, Shaded(colour, 0.4), 0.04, 0.45);
    // A raised shape on the panel: a star, a heart, a ball or a moon.
    QPainterPath sign;
    // Uses bits 8 and 9, while the colour uses the whole hash modulo 5. A hash of 0x1203 gives
    // colour index 1 and sign 2, the ball. The default stands for the value 3, the moon.
    switch (h >> 8 & 3) {
      case 0:
        sign = StarPath(0.22, 5, 0.45);
        break;
      case 1:
        sign = HeartPath(0.48).translated(0, 0.02);
        break;
      case 2:
        sign = Circle({0, 0}, 0.18);
        break;
      default:
        sign = Circle({0, 0}, 0.2).subtracted(Circle({0.1, -0.06}, 0.17));
        break;
    }
    r.Raised(sign, Shaded(Hex(0xfffaf0), 0.3), 0.04, 0.5);
  };
}

Motif Rocket() {
  return [](Relief& r) {
    // Flame and fins come before the body, which hides the fins' inner edges; the window goes on
    // last.
    QPainterPath flame(QPointF(-0.08, 0.28));
    flame.quadTo(QPointF(0, 0.6), QPointF(0.08, 0.28));
    flame.closeSubpath();
    QLinearGradient fire(0, 0.28, 0, 0.5);
    fire.setColorAt(0, Hex(0xffe066));
    fire.setColorAt(1, Hex(0xf25c05));
    r.Raised(flame, fire, 0.04, 0);
    for (const double side : {-1.0, 1.0}) {
      QPainterPath fin(QPointF(side * 0.1, 0.08));
      fin.lineTo(side * 0.24, 0.3);
      fin.lineTo(side * 0.1, 0.26);
      fin.closeSubpath();
      r.Raised(fin, Shaded(Hex(0xd62839), 0.2), 0.05, 0.4);
    }
    QPainterPath body(QPointF(0, -0.48));
    body.cubicTo(QPointF(0.16, -0.32), QPointF(0.15, 0.1), QPointF(0.1, 0.28));
    body.lineTo(-0.1, 0.28);
    body.cubicTo(QPointF(-0.15, 0.1), QPointF(-0.16, -0.32), QPointF(0, -0.48));
    r.Raised(body, Shaded(Hex(0xe8ecf2), 0.3), 0.12, 0.8);
    r.Bead({0, -0.12}, 0.065, Hex(0x3a86c8), 0.95);
  };
}

Motif Moon(QColor colour) {
  return [colour](Relief& r) {
    // The cutting disc is offset by about 0.23 to the upper right and reaches past the rim there,
    // which opens the crescent. At the lower left it leaves about 0.29 of thickness.
    const QPainterPath crescent = Circle({0, 0}, 0.42).subtracted(Circle({0.2, -0.12}, 0.36));
    r.Raised(crescent, Shaded(colour, 0.45), 0.1, 0.35);
  };
}

Motif Dot() {
  return [](Relief& r) {
    r.Bead({0, 0}, 0.42, Pick({0xffffff, 0xffd6e0, 0xfff1a8, 0xc9f0ff}, r.Next()), 0.6);
  };
}

Motif Rose(QColor colour) {
  return [colour](Relief& r) {
    GreenLeaf(r, 150, 0.42, 0.13, Hex(0x4f7d3a));
    GreenLeaf(r, 30, 0.42, 0.13, Hex(0x5a8a40));
    // Outer petals, then the inner ring turned between them, then the bud.
    for (int ring = 0; ring < 2; ++ring) {
      const int petals = 5;
      const double radius = ring == 0 ? 0.2 : 0.11;
      const double size = ring == 0 ? 0.2 : 0.14;
      const QColor tone = ring == 0 ? colour : colour.darker(112);
      for (int k = 0; k < petals; ++k) {
        // The half step turns the inner ring by 36 degrees, half the 72 between petals.
        const double a = (k + ring * 0.5) * 2 * M_PI / petals;
        const QPointF at(radius * std::cos(a), radius * std::sin(a));
        r.Raised(Ellipse(at, size, size * 0.85), Shaded(tone, 0.3), size * 0.4, 0.3);
      }
    }
    QPainterPath bud = Circle({0, 0}, 0.1);
    r.Raised(bud, Shaded(colour.darker(125), 0.15), 0.05, 0.3);
    QPainterPath swirl(QPointF(0.06, 0));
    // Twenty steps of 0.55 radians wind about one and three quarter turns inwards. Dividing by 24
    // ends the line at a radius of 0.01, short of the centre, and its start at 0.06 keeps it
    // inside the bud.
    for (int i = 1; i <= 20; ++i) {
      const double a = i * 0.55;
      const double rr = 0.06 * (1 - i / 24.0);
      swirl.lineTo(rr * std::cos(a), rr * std::sin(a));
    }
    r.Groove(swirl, 0.014, 0.4);
  };
}

Motif Daisy() {
  return [](Relief& r) {
    const int petals = 14;
    for (int k = 0; k < petals; ++k) {
      const double angle = k * 360.0 / petals;
      QPainterPath petal = Ellipse({0.25, 0}, 0.2, 0.055);
      r.Raised(Rotated(petal, angle), Shaded(Hex(0xfdfcf7), 0.3), 0.035, 0.3);
    }
    r.Raised(
        Circle({0, 0}, 0.12),
        [](QPainter& p) {
          p.fillRect(QRectF(-0.2, -0.2, 0.4, 0.4), Hex(0xf2b01e));
          p.setBrush(Hex(0xc9820c));
          for (int i = 0; i < 30; ++i) {
            // Each dot turns about 137.5 degrees from the last, so the dots do not line up in
            // spokes, and the square root keeps them evenly dense. The last lies at 0.018 x
            // sqrt(29), about 0.10, inside the disc of 0.12.
            const double a = i * 2.39996, rr = 0.018 * std::sqrt(double(i));
            p.drawEllipse(QPointF(rr * std::cos(a), rr * std::sin(a)), 0.008, 0.008);
          }
        },
        0.05, 0.2);
  };
}

Motif Lavender() {
  return [](Relief& r) {
    QPainterPath stem(QPointF(0, 0.48));
    stem.quadTo(QPointF(0.03, 0.1), QPointF(0, -0.1));
    r.Raised(Outline(stem, 0.03), QBrush(Hex(0x6f8f55)), 0.02, 0.1);
    GreenLeaf(r, 120, 0.22, 0.05, Hex(0x7f9e62));
    // Eleven pairs climb from -0.12 to -0.46 while their spread narrows from 0.05 to about 0.014,
    // which tapers the spike. The right bead sits slightly higher, so the pairs look less regular.
    for (int i = 0; i < 11; ++i) {
      const double y = -0.12 - i * 0.034;
      const double spread = 0.05 * (1 - i / 14.0);
      const QColor bud = i % 2 == 0 ? Hex(0x8a66c2) : Hex(0x9f80d6);
      r.Bead({-spread, y}, 0.035, bud, 0.3);
      r.Bead({spread, y - 0.015}, 0.035, bud, 0.3);
    }
  };
}

Motif Blossom() {
  return [](Relief& r) {
    const QColor pink = Pick({0xf7b8c9, 0xfbd0dc, 0xf4a3bb}, r.Next());
    for (int k = 0; k < 5; ++k) {
      const double a = -M_PI / 2 + k * 2 * M_PI / 5;
      r.Raised(Circle({0.2 * std::cos(a), 0.2 * std::sin(a)}, 0.18), Shaded(pink, 0.3), 0.06, 0.3);
    }
    QPainterPath stamens;
    for (int k = 0; k < 8; ++k) {
      const double a = k * 2 * M_PI / 8;
      stamens.moveTo(0, 0);
      stamens.lineTo(0.12 * std::cos(a), 0.12 * std::sin(a));
    }
    r.Groove(stamens, 0.012, 0.35);
    // The count and angles repeat those of the grooves above, so each bead sits on the end of a
    // stamen.
    for (int k = 0; k < 8; ++k) {
      const double a = k * 2 * M_PI / 8;
      r.Bead({0.12 * std::cos(a), 0.12 * std::sin(a)}, 0.022, Hex(0xe8b431), 0.4);
    }
    r.Bead({0, 0}, 0.04, Hex(0xd9506f), 0.3);
  };
}

Motif Sunflower() {
  return [](Relief& r) {
    const int petals = 18;
    for (int k = 0; k < petals; ++k) {
      QPainterPath petal(QPointF(0.13, -0.05));
      petal.quadTo(QPointF(0.36, -0.07), QPointF(0.47, 0));
      petal.quadTo(QPointF(0.36, 0.07), QPointF(0.13, 0.05));
      petal.closeSubpath();
      // Odd petals turn 8 degrees further, so the gaps alternate between 28 and 12 degrees. The
      // petals begin at 0.13, under the disc of radius 0.17 that is raised afterwards.
      r.Raised(Rotated(petal, k * 360.0 / petals + (k % 2) * 8), Shaded(Hex(0xf6c21a), 0.4), 0.04,
               0.3);
    }
    r.Raised(
        Circle({0, 0}, 0.17),
        [](QPainter& p) {
          p.fillRect(QRectF(-0.2, -0.2, 0.4, 0.4), Hex(0x5a3312));
          p.setBrush(Hex(0x8a5a22));
          for (int i = 0; i < 60; ++i) {
            const double a = i * 2.39996, rr = 0.02 * std::sqrt(double(i));
            p.drawEllipse(QPointF(rr * std::cos(a), rr * std::sin(a)), 0.009, 0.009);
          }
        },
        0.06, 0.15);
  };
}

Motif Leaf(QColor colour) {
  return [colour](Relief& r) {
    // A factor from 100, which leaves the colour as it is, to 119, so that leaves in a row differ
    // slightly.
    const QColor tone = colour.darker(100 + int(r.Next() % 20));
    // Moved back by half its length, so that the placement turns the leaf about its middle and not
    // its stalk.
    const QPainterPath leaf = LeafPath(0.9, 0.26).translated(-0.45, 0);
    r.Raised(leaf, Shaded(tone, 0.5), 0.07, 0.3);
    QPainterPath veins(QPointF(-0.4, 0));
    veins.lineTo(0.38, 0);
    for (const double s : {-0.2, 0.0, 0.2}) {
      veins.moveTo(s, 0);
      veins.lineTo(s + 0.12, -0.1);
      veins.moveTo(s, 0);
      veins.lineTo(s + 0.12, 0.1);
    }
    r.Groove(veins, 0.016, 0.3);
  };
}

Motif Tulip() {
  return [](Relief& r) {
    const QColor colour = Pick({0xe23b4e, 0xf68fa8, 0xf7c843, 0x9b5de5}, r.Next());
    QPainterPath stem(QPointF(0, 0.48));
    stem.lineTo(0, 0.0);
    r.Raised(Outline(stem, 0.035), QBrush(Hex(0x4c8c3a)), 0.02, 0.1);
    GreenLeaf(r, -70, 0.34, 0.08, Hex(0x5a9e45));
    // The petal tips run left to right, then two curves close the cup below. It comes last and
    // reaches down to 0.03, over the stem's end at 0.
    QPainterPath cup(QPointF(-0.17, -0.3));
    cup.lineTo(-0.07, -0.18);
    cup.lineTo(0, -0.32);
    cup.lineTo(0.07, -0.18);
    cup.lineTo(0.17, -0.3);
    cup.cubicTo(QPointF(0.2, -0.02), QPointF(0.1, 0.03), QPointF(0, 0.03));
    cup.cubicTo(QPointF(-0.1, 0.03), QPointF(-0.2, -0.02), QPointF(-0.17, -0.3));
    r.Raised(cup, Shaded(colour, 0.3), 0.09, 0.45);
  };
}

Motif Pearl() {
  return [](Relief& r) { r.Bead({0, 0}, 0.45, Hex(0xf4efe4), 0.9); };
}

Motif Rings() {
  return [](Relief& r) {
    QLinearGradient gold(-0.4, -0.3, 0.4, 0.3);
    gold.setColorAt(0, Hex(0xf3d27a));
    gold.setColorAt(1, Hex(0xb8862a));
    const QPainterPath left = Circle({-0.13, 0.04}, 0.27).subtracted(Circle({-0.13, 0.04}, 0.2));
    const QPainterPath right = Circle({0.13, 0.04}, 0.27).subtracted(Circle({0.13, 0.04}, 0.2));
    // The right ring, raised second, lies on top at both crossings. At x = 0 the upper crossing
    // spans about -0.20 to -0.11, which the patch cut from the left ring covers; the lower
    // crossing stays as it is. The shared gradient makes the patch match the ring beneath it.
    r.Raised(left, gold, 0.06, 1.0);
    r.Raised(right, gold, 0.06, 1.0);
    // The left ring passes over the right one at the top, so they link.
    QPainterPath over = left.intersected(Ellipse({0.0, -0.14}, 0.1, 0.1));
    r.Raised(over, gold, 0.06, 1.0);
    r.Facets(StarPath(0.07, 4, 0.5).translated(0.13, -0.25), {0.13, -0.25}, 0.05, Hex(0xf6fbff),
             1.0);
  };
}

Motif Dove() {
  return [](Relief& r) {
    QPainterPath body(QPointF(-0.46, 0.1));
    body.cubicTo(QPointF(-0.3, 0.02), QPointF(-0.1, 0.12), QPointF(0.12, 0.06));
    body.cubicTo(QPointF(0.24, 0.02), QPointF(0.3, -0.08), QPointF(0.38, -0.06));
    body.quadTo(QPointF(0.48, -0.05), QPointF(0.47, -0.02));
    body.lineTo(0.4, 0.0);
    body.cubicTo(QPointF(0.3, 0.16), QPointF(0.1, 0.24), QPointF(-0.16, 0.2));
    body.lineTo(-0.46, 0.1);
    QPainterPath tail(QPointF(-0.3, 0.14));
    tail.lineTo(-0.5, 0.02);
    tail.lineTo(-0.48, 0.22);
    tail.closeSubpath();
    const QColor white = Hex(0xfbfbf8);
    r.Raised(body.united(tail), Shaded(white, 0.5), 0.07, 0.35);
    QPainterPath wing(QPointF(-0.1, 0.08));
    wing.cubicTo(QPointF(-0.2, -0.2), QPointF(0.0, -0.44), QPointF(0.12, -0.46));
    wing.cubicTo(QPointF(0.06, -0.28), QPointF(0.14, -0.1), QPointF(0.1, 0.06));
    wing.closeSubpath();
    r.Raised(wing, Shaded(Hex(0xeef0f2), 0.4), 0.06, 0.35);
    r.Bead({0.33, -0.05}, 0.018, Hex(0x303030), 0.8);
  };
}

Motif Bow(QColor colour) {
  return [colour](Relief& r) {
    // Tails and loops have separate loops, so both tails lie under both halves of the bow, and the
    // knot covers the middle last. The side factor mirrors x only.
    for (const double side : {-1.0, 1.0}) {
      QPainterPath tail(QPointF(side * 0.03, 0.04));
      tail.lineTo(side * 0.22, 0.46);
      tail.lineTo(side * 0.12, 0.4);
      tail.lineTo(side * 0.06, 0.48);
      tail.closeSubpath();
      r.Raised(tail, Shaded(colour.darker(108), 0.3), 0.04, 0.5);
    }
    for (const double side : {-1.0, 1.0}) {
      QPainterPath loop(QPointF(0, 0));
      loop.cubicTo(QPointF(side * 0.2, -0.32), QPointF(side * 0.52, -0.2),
                   QPointF(side * 0.46, 0.0));
      loop.cubicTo(QPointF(side * 0.42, 0.16), QPointF(side * 0.2, 0.12), QPointF(0, 0));
      r.Raised(loop, Shaded(colour, 0.4), 0.08, 0.6);
      QPainterPath fold(QPointF(side * 0.06, -0.02));
      fold.quadTo(QPointF(side * 0.24, -0.12), QPointF(side * 0.36, -0.06));
      r.Groove(fold, 0.015, 0.25);
    }
    QPainterPath knot;
    knot.addRoundedRect(QRectF(-0.07, -0.09, 0.14, 0.16), 0.04, 0.04);
    r.Raised(knot, Shaded(colour.lighter(105), 0.1), 0.06, 0.6);
  };
}

Motif Lace() {
  return [](Relief& r) {
    // A lace medallion: a scalloped round with a ring of holes.
    QPainterPath medallion;
    const int scallops = 12;
    // The solid parts are united first and the holes cut afterwards, because a circle added later
    // would fill a hole again.
    for (int k = 0; k < scallops; ++k) {
      const double a = k * 2 * M_PI / scallops;
      medallion = medallion.united(Circle({0.36 * std::cos(a), 0.36 * std::sin(a)}, 0.11));
    }
    medallion = medallion.united(Circle({0, 0}, 0.38));
    for (int k = 0; k < scallops; ++k) {
      // The larger holes lie half a step, 15 degrees, between the scallops. Taking off 0.26
      // radians, almost the same 15 degrees, brings the small holes back to the middle of the
      // scallops.
      const double a = (k + 0.5) * 2 * M_PI / scallops;
      medallion = medallion.subtracted(Circle({0.27 * std::cos(a), 0.27 * std::sin(a)}, 0.045));
      medallion = medallion.subtracted(
          Circle({0.38 * std::cos(a - 0.26), 0.38 * std::sin(a - 0.26)}, 0.03));
    }
    medallion = medallion.subtracted(Circle({0, 0}, 0.12));
    r.Raised(medallion, QBrush(Hex(0xfbf9f2)), 0.02, 0.2);
  };
}

Motif Stamp() {
  return [](Relief& r) {
    const std::uint32_t h = r.Next();
    QPainterPath paper;
    const QRectF edge(-0.42, -0.33, 0.84, 0.66);
    paper.addRect(edge);
    // Bites along the top and bottom edges, 0.84 / 0.06 = 14 steps and so 15 bites, corners
    // included. The small allowance keeps the last one when repeated addition lands just past the
    // edge.
    for (double x = edge.left(); x <= edge.right() + 1e-6; x += 0.06) {
      paper = paper.subtracted(Circle({x, edge.top()}, 0.02))
                  .subtracted(Circle({x, edge.bottom()}, 0.02));
    }
    for (double y = edge.top(); y <= edge.bottom() + 1e-6; y += 0.06) {
      paper = paper.subtracted(Circle({edge.left(), y}, 0.02))
                  .subtracted(Circle({edge.right(), y}, 0.02));
    }
    const QColor ink = Pick({0x2f6690, 0xb5452e, 0x3c7a3d, 0x7b3f8c, 0xc98a12}, h);
    r.Raised(
        paper,
        [&](QPainter& p) {
          p.fillRect(QRectF(-0.5, -0.5, 1, 1), Hex(0xfbf6ea));
          const QRectF picture(-0.34, -0.25, 0.68, 0.44);
          p.fillRect(picture, ink.lighter(175));
          QPainterPath hills(picture.bottomLeft());
          hills.lineTo(picture.left(), picture.bottom() - 0.12);
          hills.quadTo(QPointF(-0.1, picture.bottom() - 0.26),
                       QPointF(0.1, picture.bottom() - 0.1));
          hills.quadTo(QPointF(0.22, picture.bottom() - 0.2),
                       QPointF(picture.right(), picture.bottom() - 0.08));
          hills.lineTo(picture.bottomRight());
          hills.closeSubpath();
          p.fillPath(hills, ink);
          p.setBrush(ink.lighter(130));
          p.drawEllipse(QPointF(0.2, -0.12), 0.05, 0.05);
          p.fillRect(QRectF(-0.34, 0.22, 0.2, 0.05), ink);
        },
        0.025, 0.05);
    // A postmark's wavy lines across one corner.
    QPainterPath mark;
    for (int k = 0; k < 3; ++k) {
      mark.moveTo(0.05, -0.1 + k * 0.08);
      for (int i = 1; i <= 8; ++i) {
        mark.lineTo(0.05 + i * 0.06, -0.1 + k * 0.08 + (i % 2 == 0 ? 0.02 : -0.02));
      }
    }
    // Comes after the paper and is partly transparent, so the stamp shows through the ink.
    r.Paint(Outline(mark, 0.015), QBrush(QColor(40, 40, 50, 120)));
  };
}

Motif CompassRose() {
  return [](Relief& r) {
    const QColor light = Hex(0xe9d9b0), dark = Hex(0x8a6a32);
    r.Raised(Outline(Circle({0, 0}, 0.3), 0.035), QBrush(dark), 0.03, 0.5);
    // Starts straight up and goes clockwise, long light points alternating with short dark ones.
    // Each is a triangle whose base passes through the centre: the first has its tip at (0, -0.5)
    // and its base from -0.09 to 0.09. The bases overlap, and the bead hides the middle.
    for (int k = 0; k < 8; ++k) {
      const bool major = k % 2 == 0;
      const double a = -M_PI / 2 + k * M_PI / 4;
      const double length = major ? 0.5 : 0.3, base = major ? 0.09 : 0.07;
      const QPointF tip(length * std::cos(a), length * std::sin(a));
      const QPointF side(-std::sin(a) * base, std::cos(a) * base);
      QPainterPath point(QPointF(0, 0));
      point.lineTo(side);
      point.lineTo(tip);
      point.lineTo(-side);
      point.closeSubpath();
      r.Facets(point, {0, 0}, 0.12, major ? light : dark, 0.5);
    }
    r.Bead({0, 0}, 0.05, Hex(0xc9a24a), 0.9);
  };
}

Motif Shell() {
  return [](Relief& r) {
    const int ribs = 9;
    QPainterPath fan(QPointF(0, 0.32));
    for (int k = 0; k <= ribs; ++k) {
      // The ribs fan from 198 to 342 degrees, which is upwards with y down. Between two ribs the
      // curve's control point lies further out, at the half-way angle, and bulges the rim into a
      // scallop. The grooves reuse these angles, so they meet the dips between scallops, and their
      // smaller radii stop them short of the rim.
      const double a = M_PI * (1.1 + 0.8 * k / ribs);
      const QPointF at(0.46 * std::cos(a), 0.32 + 0.66 * std::sin(a));
      if (k == 0) {
        fan.lineTo(at);
      } else {
        const double m = M_PI * (1.1 + 0.8 * (k - 0.5) / ribs);
        fan.quadTo(QPointF(0.54 * std::cos(m), 0.32 + 0.76 * std::sin(m)), at);
      }
    }
    fan.closeSubpath();
    QPainterPath ears;
    ears.addRect(QRectF(-0.14, 0.24, 0.28, 0.12));
    r.Raised(fan.united(ears), Shaded(Hex(0xf3d9c4), 0.5), 0.08, 0.4);
    QPainterPath lines;
    for (int k = 1; k < ribs; ++k) {
      const double a = M_PI * (1.1 + 0.8 * k / ribs);
      lines.moveTo(0, 0.3);
      lines.lineTo(0.42 * std::cos(a), 0.32 + 0.6 * std::sin(a));
    }
    r.Groove(lines, 0.016, 0.3);
  };
}

Motif Anchor() {
  return [](Relief& r) {
    QPainterPath line(QPointF(0, -0.3));
    line.lineTo(0, 0.4);
    line.moveTo(-0.18, -0.2);
    line.lineTo(0.18, -0.2);
    line.moveTo(-0.34, 0.16);
    line.quadTo(QPointF(-0.28, 0.44), QPointF(0, 0.44));
    line.quadTo(QPointF(0.28, 0.44), QPointF(0.34, 0.16));
    // Shank, stock and arms are stroked together, then ring and barbs are united with them, so the
    // anchor rises as one casting.
    QPainterPath shape = Outline(line, 0.07);
    shape = shape.united(Outline(Circle({0, -0.38}, 0.07), 0.05));
    for (const double side : {-1.0, 1.0}) {
      QPainterPath barb(QPointF(side * 0.34, 0.08));
      barb.lineTo(side * 0.42, 0.2);
      barb.lineTo(side * 0.28, 0.2);
      barb.closeSubpath();
      shape = shape.united(barb);
    }
    r.Raised(shape.simplified(), Shaded(Hex(0xc9a24a), 0.5), 0.05, 0.8);
  };
}

Motif Airplane() {
  return [](Relief& r) {
    QPainterPath plane;
    plane.addRoundedRect(QRectF(-0.46, -0.05, 0.92, 0.1), 0.05, 0.05);
    // The nose points along +x, so with the ornament's turned flag set the planes in a row fly
    // clockwise round the frame. One outline runs through both wings and meets the fuselage on its
    // centre line.
    QPainterPath wings(QPointF(0.06, 0));
    wings.lineTo(-0.1, -0.44);
    wings.lineTo(-0.18, -0.44);
    wings.lineTo(-0.1, 0);
    wings.lineTo(-0.18, 0.44);
    wings.lineTo(-0.1, 0.44);
    wings.closeSubpath();
    QPainterPath tail(QPointF(-0.36, 0));
    tail.lineTo(-0.44, -0.16);
    tail.lineTo(-0.48, -0.16);
    tail.lineTo(-0.44, 0);
    tail.lineTo(-0.48, 0.16);
    tail.lineTo(-0.44, 0.16);
    tail.closeSubpath();
    r.Raised(plane.united(wings).united(tail).simplified(), Shaded(Hex(0xe4e8ee), 0.5), 0.05, 0.8);
  };
}

Motif Stitch() {
  return [](Relief& r) {
    QPainterPath thread;
    // The corner radius is half the height, which rounds the ends fully. The stitch lies along x,
    // so a turned row follows each rail.
    thread.addRoundedRect(QRectF(-0.45, -0.11, 0.9, 0.22), 0.11, 0.11);
    r.Raised(thread, Shaded(Hex(0xe8d8b4), 0.3), 0.08, 0.3);
  };
}

Motif Cartouche(QColor gold) {
  return [gold](Relief& r) {
    // A shell between two scrolls, as cast on a baroque corner.
    QPainterPath scrolls;
    // Both scrolls are collected in one path and stroked together. The fan is raised over them,
    // and the bead goes last, at the foot between the scrolls' lower ends.
    for (const double side : {-1.0, 1.0}) {
      QPainterPath c(QPointF(side * 0.05, 0.3));
      c.cubicTo(QPointF(side * 0.45, 0.35), QPointF(side * 0.5, -0.1), QPointF(side * 0.3, -0.2));
      c.cubicTo(QPointF(side * 0.18, -0.26), QPointF(side * 0.14, -0.1),
                QPointF(side * 0.24, -0.08));
      scrolls.addPath(c);
    }
    QLinearGradient leaf(-0.5, -0.5, 0.5, 0.5);
    leaf.setColorAt(0, gold.lighter(125));
    leaf.setColorAt(1, gold.darker(125));
    r.Raised(Outline(scrolls, 0.09), leaf, 0.08, 0.9);
    const int ribs = 7;
    QPainterPath fan(QPointF(0, 0.2));
    for (int k = 0; k <= ribs; ++k) {
      // The grooves below use the same angles with smaller radii, so each runs towards a corner of
      // the fan and ends before its rim.
      const double a = M_PI * (1.15 + 0.7 * k / ribs);
      fan.lineTo(0.3 * std::cos(a), 0.2 + 0.46 * std::sin(a));
    }
    fan.closeSubpath();
    r.Raised(fan, leaf, 0.09, 0.9);
    QPainterPath lines;
    for (int k = 1; k < ribs; ++k) {
      const double a = M_PI * (1.15 + 0.7 * k / ribs);
      lines.moveTo(0, 0.18);
      lines.lineTo(0.27 * std::cos(a), 0.2 + 0.42 * std::sin(a));
    }
    r.Groove(lines, 0.02, 0.35);
    r.Bead({0, 0.26}, 0.06, gold, 0.9);
  };
}

}  // namespace motifs

}  // namespace lumenfold::content
