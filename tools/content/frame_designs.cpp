#include "frame_designs.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "style.h"

namespace lumenfold::content {

namespace {

struct Rgb {
  double r, g, b;
};
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scale(Rgb a, double k) {
  return {a.r * k, a.g * k, a.b * k};
}
Rgb operator+(Rgb a, Rgb b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Rgb FromHex(unsigned hex) {
  return {double(hex >> 16 & 255), double(hex >> 8 & 255), double(hex & 255)};
}
QRgb ToPixel(Rgb c) {
  return qRgb(std::clamp(int(c.r + 0.5), 0, 255), std::clamp(int(c.g + 0.5), 0, 255),
              std::clamp(int(c.b + 0.5), 0, 255));
}
QColor Hex(unsigned hex, int alpha = 255) {
  return QColor(hex >> 16 & 255, hex >> 8 & 255, hex & 255, alpha);
}

// Light falls from the upper left, as on a wall near a window.
constexpr double kLightX = -0.45, kLightY = -0.55, kLightZ = 0.70;

// A surface point of a moulding handed to its material.
struct MouldingPoint {
  double along;   // design units along the rail
  double across;  // design units from the outer edge
  double t;       // 0 at the outer edge, 1 at the inner edge
  int side;       // 0 top, 1 right, 2 bottom, 3 left
  double shade;   // lighting, 1 for a flat face
  double gloss;   // 0..1 highlight
};

using Profile = std::function<double(double t, double along)>;
using Material = std::function<Rgb(const MouldingPoint&)>;

}  // namespace

// The drawing surface of one frame at one print size.
class FrameCanvas {
 public:
  explicit FrameCanvas(Image& image)
      : image_(image),
        p(&image),
        width(image.width()),
        height(image.height()),
        unit(std::min(image.width(), image.height()) / 4.0) {
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes are filled; outlines are asked for where they are meant.
    p.setPen(Qt::NoPen);
  }

  double U(double units) const { return units * unit; }
  QRectF Inset(double units) const {
    return QRectF(0, 0, width, height).adjusted(U(units), U(units), -U(units), -U(units));
  }
  QRectF Inset(double left, double top, double right, double bottom) const {
    return QRectF(0, 0, width, height).adjusted(U(left), U(top), -U(right), -U(bottom));
  }
  static QPainterPath Rect(const QRectF& r) {
    QPainterPath path;
    path.addRect(r);
    return path;
  }
  QPainterPath Rounded(const QRectF& r, double radiusUnits) const {
    QPainterPath path;
    path.addRoundedRect(r, U(radiusUnits), U(radiusUnits));
    return path;
  }
  static QPainterPath Oval(const QRectF& r) {
    QPainterPath path;
    path.addEllipse(r);
    return path;
  }
  // The path grown outward by the given design units.
  QPainterPath Grown(const QPainterPath& path, double units) const {
    QPainterPathStroker stroker;
    stroker.setWidth(U(units) * 2);
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(path).united(path).simplified();
  }

  void Fill(const QBrush& brush) { p.fillRect(QRectF(0, 0, width, height), brush); }
  void FillPath(const QPainterPath& path, const QBrush& brush) { p.fillPath(path, brush); }
  // Everything outside `inner` down to `outer`.
  void Ring(const QPainterPath& outer, const QPainterPath& inner, const QBrush& brush) {
    p.fillPath(outer.subtracted(inner), brush);
  }

  // A mitred moulding whose outer edge is `insetUnits` in from the print's
  // edge, `widthUnits` wide, lit by its profile.
  void Moulding(double insetUnits, double widthUnits, const Profile& profile,
                const Material& material) {
    const double o = U(insetUnits);
    const double w = U(widthUnits);
    const double eps = 0.004;
    const int y0 = int(o);
    const int y1 = int(std::ceil(height - o));
    for (int y = y0; y < y1; ++y) {
      auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
      const double py = y + 0.5;
      const bool band = py - o < w || height - o - py < w;
      const int xs[4] = {int(o), band ? int(std::ceil(width - o)) : int(o + w) + 1,
                         band ? 0 : int(width - o - w) - 1, int(std::ceil(width - o))};
      for (int span = 0; span < (band ? 1 : 2); ++span) {
        const int from = band ? xs[0] : (span == 0 ? xs[0] : xs[2]);
        const int to = band ? xs[1] : (span == 0 ? xs[1] : xs[3]);
        for (int x = std::max(from, 0); x < std::min(to, int(width)); ++x) {
          const double px = x + 0.5;
          const double d[4] = {py - o, width - o - px, height - o - py, px - o};
          int side = 0;
          for (int k = 1; k < 4; ++k) {
            if (d[k] < d[side]) side = k;
          }
          const double dist = d[side];
          if (dist < 0 || dist >= w) continue;
          const double t = dist / w;
          const double along = (side == 0 || side == 2 ? px : py) / unit;
          const double slope =
              (profile(std::min(1.0, t + eps), along) - profile(std::max(0.0, t - eps), along)) /
              (2 * eps * widthUnits);
          const double alongSlope = (profile(t, along + eps) - profile(t, along - eps)) / (2 * eps);
          // Inward direction of each side and the direction along it.
          static constexpr double inX[4] = {0, -1, 0, 1}, inY[4] = {1, 0, -1, 0};
          static constexpr double alX[4] = {1, 0, 1, 0}, alY[4] = {0, 1, 0, 1};
          double nx = -slope * inX[side] - alongSlope * alX[side];
          double ny = -slope * inY[side] - alongSlope * alY[side];
          double nz = 1;
          const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
          nx /= len, ny /= len, nz /= len;
          const double lambert = std::max(0.0, nx * kLightX + ny * kLightY + nz * kLightZ);
          // Half-vector highlight, the viewer straight in front.
          const double hx = kLightX, hy = kLightY, hz = kLightZ + 1;
          const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
          const double spec = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 40);
          const MouldingPoint point{along, t * widthUnits, t, side, lambert / kLightZ, spec};
          row[x] = ToPixel(material(point));
        }
      }
    }
  }

  // A mat board from `outer` in to the window, its cut edge bevelled.
  void Mat(const QPainterPath& outer, const QPainterPath& window, QColor colour,
           double bevelUnits = 0.035) {
    Ring(outer, window, colour);
    const QRectF box = window.boundingRect();
    QLinearGradient bevel(box.topLeft(), box.bottomLeft());
    bevel.setColorAt(0, Hex(0xd6cfbf));
    bevel.setColorAt(0.5, Hex(0xf1ece1));
    bevel.setColorAt(1, Hex(0xfdfbf6));
    Ring(Grown(window, bevelUnits), window, bevel);
  }

  // Motifs on a jittered grid over the whole print, kept off `keepClear`.
  template <typename Motif>
  void Scatter(const QPainterPath& keepClear, double cellUnits, double sizeUnits,
               std::uint32_t seed, Motif motif) {
    const double cell = U(cellUnits);
    const int cols = int(std::ceil(width / cell)) + 1;
    const int rows = int(std::ceil(height / cell)) + 1;
    const double spanX = width / (cols - 1);
    const double spanY = height / (rows - 1);
    for (int j = 0; j < rows; ++j) {
      for (int i = 0; i < cols; ++i) {
        const std::uint32_t h = Hash32(seed ^ Hash32(std::uint32_t(i * 7919 + j * 104729)));
        const double jx = (double(h & 0xFF) / 255.0 - 0.5) * 0.8;
        const double jy = (double(h >> 8 & 0xFF) / 255.0 - 0.5) * 0.8;
        const QPointF at((i + jx) * spanX, (j + jy) * spanY);
        if (keepClear.contains(at)) continue;
        const double size = U(sizeUnits) * (0.75 + double(h >> 16 & 0xFF) / 255.0 * 0.5);
        const double angle = double(h >> 24 & 0xFF) / 255.0 * 360.0;
        p.save();
        p.translate(at);
        p.rotate(angle);
        motif(p, size, Hash32(h));
        p.restore();
      }
    }
  }

  // Motifs evenly along the window's rectangle, at a distance out from it.
  template <typename Motif>
  void Border(const QRectF& around, double stepUnits, double sizeUnits, std::uint32_t seed,
              Motif motif, bool turnWithEdge = false) {
    const double step = U(stepUnits);
    const double perimeter = 2 * (around.width() + around.height());
    const int count = std::max(4, int(std::lround(perimeter / step)));
    for (int k = 0; k < count; ++k) {
      double d = perimeter * k / count;
      QPointF at;
      double angle = 0;
      if (d < around.width()) {
        at = QPointF(around.left() + d, around.top());
      } else if ((d -= around.width()) < around.height()) {
        at = QPointF(around.right(), around.top() + d), angle = 90;
      } else if ((d -= around.height()) < around.width()) {
        at = QPointF(around.right() - d, around.bottom()), angle = 180;
      } else {
        d -= around.width();
        at = QPointF(around.left(), around.bottom() - d), angle = 270;
      }
      const std::uint32_t h = Hash32(seed + std::uint32_t(k) * 2654435761U);
      p.save();
      p.translate(at);
      p.rotate(turnWithEdge ? angle : double(h & 0xFF) / 255.0 * 50 - 25);
      motif(p, U(sizeUnits) * (0.85 + double(h >> 8 & 0xFF) / 255.0 * 0.3), h);
      p.restore();
    }
  }

  // A thin line just outside the window, the edge of a liner or fillet.
  void Liner(const QPainterPath& window, QColor colour, double widthUnits) {
    p.setPen(QPen(colour, U(widthUnits) * 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.save();
    p.setClipPath(Rect(QRectF(0, 0, width, height)).subtracted(window));
    p.drawPath(window);
    p.restore();
    p.setPen(Qt::NoPen);
  }

  // Opens the window: the photo shows through it, under a faint shadow of
  // the frame's inner edge.
  void Open(const QPainterPath& window, double shadowUnits = 0.045) {
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillPath(window, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (shadowUnits <= 0) return;
    p.save();
    p.setClipPath(window);
    p.setBrush(Qt::NoBrush);
    const int steps = 6;
    for (int i = steps; i >= 1; --i) {
      p.setPen(QPen(QColor(20, 12, 0, 14), U(shadowUnits) * 2 * i / steps, Qt::SolidLine,
                    Qt::SquareCap, Qt::MiterJoin));
      p.drawPath(window.translated(U(shadowUnits) * 0.25, U(shadowUnits) * 0.35));
    }
    p.restore();
    p.setPen(Qt::NoPen);
  }

 private:
  Image& image_;

 public:
  QPainter p;
  const double width;
  const double height;
  const double unit;  // pixels per design unit
};

namespace {

// ---- materials ------------------------------------------------------------

Material Wood(unsigned dark, unsigned light, std::uint32_t seed, double ringScale = 1.0) {
  const Rgb d = FromHex(dark), l = FromHex(light);
  return [=](const MouldingPoint& m) {
    // Each rail is its own board: a different stretch of the same wood.
    const double across = m.across * 9 * ringScale + m.side * 3.7;
    const double warp = ValueNoise(m.along * 0.9, m.across * 2 + m.side * 10, seed) * 2.6 +
                        ValueNoise(m.along * 3.1, m.across * 5, seed + 1) * 0.5;
    const double ring = 0.5 + 0.5 * std::sin((across + warp) * 2 * M_PI);
    const double streak = ValueNoise(m.along * 0.35, m.across * 40 + m.side * 17, seed + 2);
    const double grain = std::pow(ring, 1.6) * 0.7 + streak * 0.3;
    const Rgb c = Mix(d, l, grain);
    return Scale(c, 0.28 + 0.72 * m.shade) + Rgb{m.gloss * 60, m.gloss * 50, m.gloss * 35};
  };
}

Material Metal(unsigned dark, unsigned mid, unsigned bright, std::uint32_t seed) {
  const Rgb d = FromHex(dark), md = FromHex(mid), b = FromHex(bright);
  return [=](const MouldingPoint& m) {
    const double s = std::clamp(m.shade, 0.0, 1.6);
    Rgb c = s < 1 ? Mix(d, md, s) : Mix(md, b, (s - 1) / 0.6);
    // Gilding is laid in leaves: a faint patchwork in the tone.
    const double leaf = ValueNoise(m.along * 2.2, m.across * 2.2 + m.side * 5, seed) - 0.5;
    c = Scale(c, 1 + leaf * 0.1);
    return Mix(c, b, std::min(1.0, m.gloss * 1.4));
  };
}

Material Paint(unsigned colour, double glossiness) {
  const Rgb c = FromHex(colour);
  return [=](const MouldingPoint& m) {
    return Scale(c, 0.3 + 0.7 * m.shade) +
           Rgb{m.gloss * 255 * glossiness, m.gloss * 255 * glossiness, m.gloss * 255 * glossiness};
  };
}

// ---- profiles (height in design units across the moulding) ----------------

double Smooth(double a, double b, double t) {
  const double x = std::clamp((t - a) / (b - a), 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

Profile HalfRound(double height) {
  return [=](double t, double) { return height * std::sin(M_PI * std::clamp(t, 0.0, 1.0)); };
}

Profile Stepped(double height) {
  return [=](double t, double) {
    const double lip = height * (1 - Smooth(0.0, 0.12, t) * 0.15);
    const double cove = -height * 0.45 * std::sin(M_PI * std::clamp((t - 0.12) / 0.45, 0.0, 1.0));
    const double bead = height * 0.25 * std::sin(M_PI * std::clamp((t - 0.62) / 0.18, 0.0, 1.0));
    const double fall = -height * 0.55 * Smooth(0.8, 1.0, t);
    return lip + cove + bead + fall;
  };
}

Profile FlatBevel(double height) {
  return [=](double t, double) {
    return height * (1 - Smooth(0.7, 1.0, t)) + height * 0.15 * Smooth(0.0, 0.08, t);
  };
}

// A gilt profile with a row of beads along its inner third.
Profile Ornate(double height, double beadsPerUnit) {
  return [=](double t, double along) {
    const double base = Stepped(height)(t, along);
    const double f = along * beadsPerUnit;
    const double u = (f - std::floor(f)) * 2 - 1;
    const double v = (t - 0.71) / 0.07;
    const double bead = std::max(0.0, 1 - u * u - v * v);
    const double acanthus = 0.25 * std::sin(along * beadsPerUnit * 0.5 * M_PI * 2) *
                            std::sin(M_PI * std::clamp((t - 0.15) / 0.4, 0.0, 1.0));
    return base + height * 0.35 * std::sqrt(bead) + height * 0.2 * acanthus;
  };
}

// ---- motifs (drawn about the origin, `size` across) -------------------------

QPainterPath StarPath(double r, int points = 5, double inner = 0.45) {
  QPainterPath path;
  for (int i = 0; i < points * 2; ++i) {
    const double a = -M_PI / 2 + i * M_PI / points;
    const double rr = i % 2 == 0 ? r : r * inner;
    const QPointF q(rr * std::cos(a), rr * std::sin(a));
    if (i == 0)
      path.moveTo(q);
    else
      path.lineTo(q);
  }
  path.closeSubpath();
  return path;
}

QPainterPath HeartPath(double s) {
  QPainterPath path(QPointF(0, s * 0.35));
  path.cubicTo(QPointF(-s * 0.6, -s * 0.05), QPointF(-s * 0.35, -s * 0.55), QPointF(0, -s * 0.22));
  path.cubicTo(QPointF(s * 0.35, -s * 0.55), QPointF(s * 0.6, -s * 0.05), QPointF(0, s * 0.35));
  return path;
}

QPainterPath LeafPath(double s) {
  QPainterPath path(QPointF(0, -s * 0.5));
  path.cubicTo(QPointF(s * 0.32, -s * 0.25), QPointF(s * 0.3, s * 0.25), QPointF(0, s * 0.5));
  path.cubicTo(QPointF(-s * 0.3, s * 0.25), QPointF(-s * 0.32, -s * 0.25), QPointF(0, -s * 0.5));
  return path;
}

QColor Pick(std::initializer_list<unsigned> colours, std::uint32_t h) {
  const auto* begin = colours.begin();
  return Hex(begin[h % colours.size()]);
}

void Shaded(QPainter& p, const QPainterPath& path, QColor colour) {
  const QRectF b = path.boundingRect();
  QLinearGradient g(b.topLeft(), b.bottomRight());
  g.setColorAt(0, colour.lighter(125));
  g.setColorAt(1, colour.darker(118));
  p.fillPath(path.translated(b.width() * 0.04, b.height() * 0.06), QColor(0, 0, 0, 45));
  p.fillPath(path, g);
}

void Star(QPainter& p, double s, QColor colour) {
  Shaded(p, StarPath(s / 2), colour);
}
void Heart(QPainter& p, double s, QColor colour) {
  Shaded(p, HeartPath(s), colour);
}

void Snowflake(QPainter& p, double s, QColor colour) {
  p.setPen(QPen(colour, s * 0.06, Qt::SolidLine, Qt::RoundCap));
  for (int k = 0; k < 6; ++k) {
    p.save();
    p.rotate(k * 60);
    p.drawLine(QPointF(0, 0), QPointF(0, -s * 0.5));
    for (double f : {0.22, 0.36}) {
      p.drawLine(QPointF(0, -s * f), QPointF(s * 0.12, -s * (f + 0.1)));
      p.drawLine(QPointF(0, -s * f), QPointF(-s * 0.12, -s * (f + 0.1)));
    }
    p.restore();
  }
  p.setPen(Qt::NoPen);
}

void Leaf(QPainter& p, double s, QColor colour) {
  Shaded(p, LeafPath(s), colour);
  p.setPen(QPen(colour.darker(150), s * 0.03));
  p.drawLine(QPointF(0, -s * 0.42), QPointF(0, s * 0.45));
  for (double f : {-0.2, 0.0, 0.2}) {
    p.drawLine(QPointF(0, s * f), QPointF(s * 0.16, s * (f - 0.12)));
    p.drawLine(QPointF(0, s * f), QPointF(-s * 0.16, s * (f - 0.12)));
  }
  p.setPen(Qt::NoPen);
}

void Flower(QPainter& p, double s, QColor petal, QColor heart, int petals,
            double petalWidth = 0.36) {
  for (int k = 0; k < petals; ++k) {
    p.save();
    p.rotate(k * 360.0 / petals);
    QPainterPath path;
    path.addEllipse(QPointF(0, -s * 0.26), s * petalWidth / 2, s * 0.25);
    Shaded(p, path, petal);
    p.restore();
  }
  QRadialGradient centre(QPointF(-s * 0.04, -s * 0.04), s * 0.14);
  centre.setColorAt(0, heart.lighter(130));
  centre.setColorAt(1, heart.darker(120));
  p.setBrush(centre);
  p.drawEllipse(QPointF(0, 0), s * 0.13, s * 0.13);
  p.setBrush(Qt::NoBrush);
}

void Rose(QPainter& p, double s, QColor colour) {
  for (int k = 0; k < 3; ++k) {
    p.save();
    p.rotate(k * 120 + 30);
    p.translate(0, -s * 0.42);
    Leaf(p, s * 0.42, Hex(0x5d8a4a));
    p.restore();
  }
  QRadialGradient g(QPointF(0, 0), s * 0.34);
  g.setColorAt(0, colour.darker(140));
  g.setColorAt(1, colour.lighter(115));
  p.setBrush(g);
  p.drawEllipse(QPointF(0, 0), s * 0.34, s * 0.34);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(colour.darker(155), s * 0.035, Qt::SolidLine, Qt::RoundCap));
  for (int k = 0; k < 4; ++k) {
    const double r = s * (0.08 + k * 0.07);
    p.drawArc(QRectF(-r, -r, 2 * r, 2 * r), k * 90 * 16, 230 * 16);
  }
  p.setPen(Qt::NoPen);
}

void Confetti(QPainter& p, double s, std::uint32_t h) {
  const QColor c = Pick({0xef476f, 0xffd166, 0x06d6a0, 0x118ab2, 0xf78c6b, 0x9b5de5}, h);
  if (h % 3 == 0) {
    p.setBrush(c);
    p.drawEllipse(QPointF(0, 0), s * 0.18, s * 0.18);
  } else if (h % 3 == 1) {
    p.fillRect(QRectF(-s * 0.3, -s * 0.09, s * 0.6, s * 0.18), c);
  } else {
    p.setPen(QPen(c, s * 0.1, Qt::SolidLine, Qt::RoundCap));
    QPainterPath curl(QPointF(-s * 0.3, 0));
    curl.cubicTo(QPointF(-s * 0.1, -s * 0.3), QPointF(s * 0.1, s * 0.3), QPointF(s * 0.3, 0));
    p.drawPath(curl);
    p.setPen(Qt::NoPen);
  }
  p.setBrush(Qt::NoBrush);
}

void Balloon(QPainter& p, double s, QColor colour) {
  p.setPen(QPen(QColor(90, 90, 90, 180), s * 0.025));
  QPainterPath string(QPointF(0, s * 0.32));
  string.cubicTo(QPointF(s * 0.08, s * 0.5), QPointF(-s * 0.08, s * 0.6), QPointF(0, s * 0.8));
  p.drawPath(string);
  p.setPen(Qt::NoPen);
  QRadialGradient g(QPointF(-s * 0.1, -s * 0.12), s * 0.4);
  g.setColorAt(0, colour.lighter(150));
  g.setColorAt(1, colour.darker(110));
  p.setBrush(g);
  p.drawEllipse(QPointF(0, 0), s * 0.26, s * 0.32);
  p.drawPolygon(
      QPolygonF({QPointF(0, s * 0.3), QPointF(-s * 0.05, s * 0.37), QPointF(s * 0.05, s * 0.37)}));
  p.setBrush(Qt::NoBrush);
}

void Egg(QPainter& p, double s, std::uint32_t h) {
  const QColor base = Pick({0xf9c5d1, 0xbde0fe, 0xcaffbf, 0xfdffb6, 0xd0bfff}, h);
  QPainterPath egg;
  egg.addEllipse(QPointF(0, 0), s * 0.26, s * 0.34);
  Shaded(p, egg, base);
  p.save();
  p.setClipPath(egg);
  const QColor band = Pick({0xff6f91, 0x4d96ff, 0x6bcb77, 0xffc75f, 0x845ec2}, h >> 4);
  p.fillRect(QRectF(-s, -s * 0.05, 2 * s, s * 0.09), band);
  for (int k = -2; k <= 2; ++k) {
    p.setBrush(band.lighter(120));
    p.drawEllipse(QPointF(k * s * 0.11, -s * 0.16), s * 0.03, s * 0.03);
    p.drawEllipse(QPointF(k * s * 0.11, s * 0.14), s * 0.03, s * 0.03);
  }
  p.restore();
  p.setBrush(Qt::NoBrush);
}

void Pumpkin(QPainter& p, double s, QColor colour) {
  for (double dx : {-0.16, 0.16, 0.0}) {
    QPainterPath lobe;
    lobe.addEllipse(QPointF(s * dx, 0), s * 0.22, s * 0.26);
    Shaded(p, lobe, dx == 0 ? colour.lighter(108) : colour);
  }
  p.fillRect(QRectF(-s * 0.035, -s * 0.36, s * 0.07, s * 0.12), Hex(0x5b4a1e));
  p.save();
  p.translate(s * 0.1, -s * 0.3);
  p.rotate(40);
  Shaded(p, LeafPath(s * 0.2), Hex(0x4f7a2b));
  p.restore();
}

void Holly(QPainter& p, double s, std::uint32_t) {
  for (double a : {-35.0, 35.0}) {
    p.save();
    p.rotate(a);
    p.translate(0, -s * 0.28);
    QPainterPath leaf;
    const int n = 7;
    for (int i = 0; i <= n; ++i) {
      const double y = -s * 0.28 + i * s * 0.56 / n;
      const double w = s * 0.16 * std::sin(M_PI * i / n) + (i % 2 == 1 ? s * 0.05 : 0);
      if (i == 0)
        leaf.moveTo(0, y);
      else
        leaf.lineTo(w, y);
    }
    for (int i = n; i >= 0; --i) {
      const double y = -s * 0.28 + i * s * 0.56 / n;
      const double w = s * 0.16 * std::sin(M_PI * i / n) + (i % 2 == 1 ? s * 0.05 : 0);
      leaf.lineTo(-w, y);
    }
    Shaded(p, leaf, Hex(0x1f6b3a));
    p.restore();
  }
  for (QPointF b :
       {QPointF(0, s * 0.04), QPointF(-s * 0.08, s * 0.1), QPointF(s * 0.08, s * 0.1)}) {
    QRadialGradient g(b - QPointF(s * 0.02, s * 0.02), s * 0.07);
    g.setColorAt(0, Hex(0xff6b6b));
    g.setColorAt(1, Hex(0xb3001b));
    p.setBrush(g);
    p.drawEllipse(b, s * 0.065, s * 0.065);
  }
  p.setBrush(Qt::NoBrush);
}

void Sun(QPainter& p, double s, QColor colour) {
  p.setPen(QPen(colour, s * 0.06, Qt::SolidLine, Qt::RoundCap));
  for (int k = 0; k < 12; ++k) {
    const double a = k * M_PI / 6;
    p.drawLine(QPointF(std::cos(a) * s * 0.3, std::sin(a) * s * 0.3),
               QPointF(std::cos(a) * s * 0.46, std::sin(a) * s * 0.46));
  }
  p.setPen(Qt::NoPen);
  QRadialGradient g(QPointF(-s * 0.05, -s * 0.05), s * 0.25);
  g.setColorAt(0, colour.lighter(130));
  g.setColorAt(1, colour.darker(110));
  p.setBrush(g);
  p.drawEllipse(QPointF(0, 0), s * 0.22, s * 0.22);
  p.setBrush(Qt::NoBrush);
}

void Sparkle(QPainter& p, double s, QColor colour) {
  p.fillPath(StarPath(s / 2, 4, 0.22), colour);
}

void Tulip(QPainter& p, double s, QColor colour) {
  p.setPen(QPen(Hex(0x4c8c3a), s * 0.05, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(0, 0), QPointF(0, s * 0.5));
  p.setPen(Qt::NoPen);
  p.save();
  p.translate(s * 0.09, s * 0.3);
  p.rotate(30);
  Shaded(p, LeafPath(s * 0.34), Hex(0x5a9e45));
  p.restore();
  QPainterPath cup(QPointF(-s * 0.17, -s * 0.28));
  cup.lineTo(QPointF(-s * 0.07, -s * 0.16));
  cup.lineTo(QPointF(0, -s * 0.3));
  cup.lineTo(QPointF(s * 0.07, -s * 0.16));
  cup.lineTo(QPointF(s * 0.17, -s * 0.28));
  cup.cubicTo(QPointF(s * 0.2, -s * 0.02), QPointF(s * 0.1, s * 0.02), QPointF(0, s * 0.02));
  cup.cubicTo(QPointF(-s * 0.1, s * 0.02), QPointF(-s * 0.2, -s * 0.02),
              QPointF(-s * 0.17, -s * 0.28));
  Shaded(p, cup, colour);
}

void Lavender(QPainter& p, double s, std::uint32_t) {
  p.setPen(QPen(Hex(0x6f8f5a), s * 0.035, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(0, s * 0.5), QPointF(0, -s * 0.45));
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 9; ++i) {
    const double y = -s * 0.45 + i * s * 0.055;
    const QColor c = i % 2 == 0 ? Hex(0x8e6cc4) : Hex(0xa98bd9);
    p.setBrush(c);
    p.drawEllipse(QPointF(-s * 0.04, y), s * 0.04, s * 0.03);
    p.drawEllipse(QPointF(s * 0.04, y + s * 0.02), s * 0.04, s * 0.03);
  }
  p.setBrush(Qt::NoBrush);
}

// ---- whole frames ---------------------------------------------------------

// A moulding around an optional mat (or two), the classic picture frame.
struct Classic {
  double moulding;  // design units
  Profile profile;
  Material material;
  std::optional<unsigned> lip;  // a fine gilt fillet at the moulding's inner edge
  std::optional<unsigned> outerMat;
  double outerMatWidth = 0;
  std::optional<unsigned> innerMat;
  double innerMatWidth = 0;
  int window = 0;  // 0 rectangle, 1 rounded, 2 oval
};

void DrawClassic(FrameCanvas& c, const Classic& f) {
  c.Fill(Hex(0x2a2118));
  const double matEdge = f.moulding + (f.lip ? 0.04 : 0);
  const QRectF inner = c.Inset(matEdge + f.outerMatWidth + f.innerMatWidth);
  QPainterPath window = f.window == 2   ? FrameCanvas::Oval(inner)
                        : f.window == 1 ? c.Rounded(inner, 0.25)
                                        : FrameCanvas::Rect(inner);
  const QPainterPath matOuter = FrameCanvas::Rect(c.Inset(matEdge));
  if (f.outerMat) {
    const QPainterPath innerCut = f.innerMat ? c.Grown(window, f.innerMatWidth) : window;
    c.Mat(matOuter, innerCut, Hex(*f.outerMat));
    if (f.innerMat) c.Mat(innerCut, window, Hex(*f.innerMat), 0.025);
  }
  c.Moulding(0, f.moulding, f.profile, f.material);
  if (f.lip) c.Moulding(f.moulding, 0.04, HalfRound(0.02), Metal(0x7a5a14, 0xd4a94a, 0xfff1c2, 5));
  c.Open(window, f.outerMat ? 0.035 : 0.06);
}

struct Festive {
  unsigned ground;      // the colour of the border
  unsigned groundEdge;  // towards the edges of the print
  double border;        // design units
  int window;           // 0 rectangle, 1 rounded, 2 oval
  unsigned liner;       // the fine line around the window
};

QPainterPath FestiveWindow(FrameCanvas& c, const Festive& f) {
  const QRectF r = c.Inset(f.border);
  return f.window == 2   ? FrameCanvas::Oval(r)
         : f.window == 1 ? c.Rounded(r, 0.3)
                         : FrameCanvas::Rect(r);
}

void FestiveGround(FrameCanvas& c, const Festive& f) {
  QRadialGradient g(QPointF(c.width / 2, c.height / 2), std::hypot(c.width, c.height) / 2);
  g.setColorAt(0.5, Hex(f.ground));
  g.setColorAt(1, Hex(f.groundEdge));
  c.Fill(g);
}

void FestiveFinish(FrameCanvas& c, const Festive& f, const QPainterPath& window) {
  c.Liner(window, Hex(0xffffff), 0.05);
  c.Liner(window, Hex(f.liner), 0.025);
  c.Open(window);
}

template <typename Motif>
FrameDesign Scattered(std::string name, Festive f, double cell, double size, std::uint32_t seed,
                      Motif motif) {
  return {std::move(name), [=](FrameCanvas& c) {
            FestiveGround(c, f);
            const QPainterPath window = FestiveWindow(c, f);
            c.Scatter(c.Grown(window, size * 0.25), cell, size, seed, motif);
            FestiveFinish(c, f, window);
          }};
}

template <typename Motif>
FrameDesign Garland(std::string name, Festive f, double step, double size, std::uint32_t seed,
                    Motif motif, double outward = 0.5) {
  return {std::move(name), [=](FrameCanvas& c) {
            FestiveGround(c, f);
            const QPainterPath window = FestiveWindow(c, f);
            const QRectF line = c.Inset(f.border * outward);
            c.Border(line, step, size, seed, motif);
            c.Border(c.Inset(f.border * 0.12), step * 1.4, size * 0.55, seed + 99, motif);
            FestiveFinish(c, f, window);
          }};
}

std::vector<FrameDesign> ClassicFrames() {
  return {
      {"Oak",
       [](FrameCanvas& c) {
         DrawClassic(c, {0.34,
                         Stepped(0.05),
                         Wood(0x8a5a2b, 0xd6a96a, 11),
                         0xd4a94a,
                         0xf3ecdc,
                         0.3,
                         {},
                         0,
                         0});
       }},
      {"Walnut",
       [](FrameCanvas& c) {
         DrawClassic(
             c,
             {0.42, FlatBevel(0.05), Wood(0x3b2414, 0x7a5234, 12, 0.8), 0xc9a24a, {}, 0, {}, 0, 0});
       }},
      {"Cherry",
       [](FrameCanvas& c) {
         DrawClassic(c, {0.32,
                         HalfRound(0.06),
                         Wood(0x6b2a17, 0xb5603a, 13),
                         {},
                         0xf1e9d8,
                         0.26,
                         0x6e1f2a,
                         0.05,
                         0});
       }},
      {"Gilt",
       [](FrameCanvas& c) {
         DrawClassic(c, {0.42,
                         Ornate(0.06, 9),
                         Metal(0x6e4c10, 0xc99a3a, 0xfff0b8, 21),
                         {},
                         0xe9dfc8,
                         0.14,
                         {},
                         0,
                         0});
       }},
      {"Antique Gold",
       [](FrameCanvas& c) {
         DrawClassic(c, {0.46,
                         Ornate(0.07, 7),
                         Metal(0x4d3810, 0xa67c2e, 0xf0d48a, 22),
                         {},
                         0x24452f,
                         0.26,
                         0xe8dcc0,
                         0.04,
                         2});
       }},
      {"Silver Leaf",
       [](FrameCanvas& c) {
         DrawClassic(c, {0.36,
                         Ornate(0.05, 10),
                         Metal(0x55585e, 0xaeb3ba, 0xffffff, 23),
                         {},
                         0xf7f5f0,
                         0.3,
                         {},
                         0,
                         0});
       }},
      {"Ebony and Gold",
       [](FrameCanvas& c) {
         DrawClassic(c, {0.3, Stepped(0.05), Paint(0x1b1714, 0.7), 0xd4a94a, 0xfbf8f0, 0.26,
                         0x1e1e1e, 0.04, 0});
       }},
  };
}

std::vector<FrameDesign> ModernFrames() {
  return {
      {"Gallery White",
       [](FrameCanvas& c) {
         DrawClassic(c,
                     {0.14, FlatBevel(0.02), Paint(0xf4f2ee, 0.15), {}, 0xffffff, 0.42, {}, 0, 0});
       }},
      {"Gallery Black",
       [](FrameCanvas& c) {
         DrawClassic(c,
                     {0.14, FlatBevel(0.02), Paint(0x202020, 0.3), {}, 0xfbfaf7, 0.42, {}, 0, 0});
       }},
      {"Float",
       [](FrameCanvas& c) {
         DrawClassic(c, {0.1,
                         HalfRound(0.015),
                         Metal(0x6d7178, 0xc4c8ce, 0xffffff, 31),
                         {},
                         0x1c1c1e,
                         0.07,
                         {},
                         0,
                         0});
       }},
      {"Rounded Slate",
       [](FrameCanvas& c) {
         DrawClassic(c,
                     {0.22, HalfRound(0.04), Paint(0x3f5873, 0.4), {}, 0xe9eef2, 0.26, {}, 0, 1});
       }},
      {"Oval Cameo",
       [](FrameCanvas& c) {
         DrawClassic(c, {0.2,
                         Stepped(0.04),
                         Wood(0x3b2414, 0x7a5234, 32, 0.8),
                         0xd4a94a,
                         0xf3ead6,
                         0.3,
                         {},
                         0,
                         2});
       }},
      {"Double Mat",
       [](FrameCanvas& c) {
         DrawClassic(
             c,
             {0.16, FlatBevel(0.02), Paint(0x3a3d42, 0.3), {}, 0xd9dcdf, 0.3, 0xffffff, 0.06, 0});
       }},
  };
}

std::vector<FrameDesign> KidsFrames() {
  return {
      Scattered("Stars", {0x22356b, 0x121c3d, 0.45, 1, 0xffd54a}, 0.3, 0.22, 41,
                [](QPainter& p, double s, std::uint32_t h) {
                  Star(p, s, Pick({0xffd54a, 0xfff1a8, 0xffb703}, h));
                }),
      Scattered("Confetti", {0xfffaf0, 0xf3ead8, 0.42, 1, 0xef476f}, 0.16, 0.16, 42,
                [](QPainter& p, double s, std::uint32_t h) { Confetti(p, s, h); }),
      {"Polka Dots",
       [](FrameCanvas& c) {
         const Festive f{0xf7a8c4, 0xef8bb0, 0.42, 1, 0xffffff};
         FestiveGround(c, f);
         const double step = c.U(0.22);
         c.p.setBrush(QColor(255, 255, 255, 230));
         for (int j = 0; j * step < c.height + step; ++j) {
           for (int i = 0; i * step < c.width + step; ++i) {
             c.p.drawEllipse(QPointF(i * step + (j % 2) * step / 2, j * step), step * 0.2,
                             step * 0.2);
           }
         }
         const QPainterPath window = FestiveWindow(c, f);
         FestiveFinish(c, f, window);
       }},
      {"Rainbow",
       [](FrameCanvas& c) {
         const unsigned bands[] = {0xe63946, 0xf4a261, 0xf9e04b, 0x52b788, 0x4895ef, 0x7b2cbf};
         c.Fill(Hex(0xffffff));
         for (int k = 0; k < 6; ++k) {
           c.FillPath(c.Rounded(c.Inset(0.05 + k * 0.065), 0.45 - k * 0.05), Hex(bands[k]));
         }
         const Festive f{0xffffff, 0xffffff, 0.05 + 6 * 0.065, 1, 0xffffff};
         const QPainterPath window = c.Rounded(c.Inset(f.border), 0.1);
         c.Liner(window, Hex(0xffffff), 0.04);
         c.Open(window);
       }},
      Scattered("Balloons", {0x9ed8f5, 0x6fbfe8, 0.48, 1, 0xffffff}, 0.34, 0.34, 44,
                [](QPainter& p, double s, std::uint32_t h) {
                  Balloon(p, s, Pick({0xef476f, 0xffd166, 0x06d6a0, 0x9b5de5, 0xf78c6b}, h));
                }),
      {"Crayon",
       [](FrameCanvas& c) {
         c.Fill(Hex(0xfffdf6));
         const unsigned colours[] = {0xe63946, 0xf4a261, 0x2a9d8f, 0x457b9d, 0x9b5de5};
         for (int k = 0; k < 5; ++k) {
           QPainterPath wobble;
           const QRectF r = c.Inset(0.08 + k * 0.07);
           const int n = 240;
           for (int i = 0; i <= n; ++i) {
             const double a = i * 2 * M_PI / n;
             const double jitter =
                 c.U(0.012) * std::sin(a * (17 + k * 3)) + c.U(0.008) * std::sin(a * 41 + k);
             // Walk the rectangle's perimeter with a hand-drawn wobble.
             const double per = 2 * (r.width() + r.height());
             double d = per * i / n;
             QPointF q;
             if (d < r.width())
               q = QPointF(r.left() + d, r.top() + jitter);
             else if ((d -= r.width()) < r.height())
               q = QPointF(r.right() + jitter, r.top() + d);
             else if ((d -= r.height()) < r.width())
               q = QPointF(r.right() - d, r.bottom() + jitter);
             else
               q = QPointF(r.left() + jitter, r.bottom() - (d - r.width()));
             if (i == 0)
               wobble.moveTo(q);
             else
               wobble.lineTo(q);
           }
           c.p.setPen(
               QPen(Hex(colours[k], 220), c.U(0.035), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
           c.p.drawPath(wobble);
         }
         c.p.setPen(Qt::NoPen);
         const QPainterPath window = FrameCanvas::Rect(c.Inset(0.46));
         c.Liner(window, Hex(0x333333), 0.01);
         c.Open(window);
       }},
  };
}

std::vector<FrameDesign> FloralFrames() {
  return {
      Garland("Leaves", {0xf4efe0, 0xe3dbc6, 0.46, 0, 0x6b8e4e}, 0.2, 0.26, 51,
              [](QPainter& p, double s, std::uint32_t h) {
                Leaf(p, s, Pick({0x5d8a4a, 0x7aa35a, 0x4a7a3c}, h));
              }),
      Scattered("Roses", {0xdfe8d6, 0xc5d4b8, 0.48, 2, 0xffffff}, 0.36, 0.34, 52,
                [](QPainter& p, double s, std::uint32_t h) {
                  Rose(p, s, Pick({0xd64f6e, 0xe98aa2, 0xc23a5a}, h));
                }),
      Scattered("Daisies", {0x8fb8de, 0x6a9ccb, 0.45, 1, 0xffffff}, 0.28, 0.28, 53,
                [](QPainter& p, double s, std::uint32_t) {
                  Flower(p, s, Hex(0xffffff), Hex(0xf4b400), 12, 0.16);
                }),
      Garland("Lavender", {0xece6f4, 0xd8cde8, 0.45, 2, 0x8e6cc4}, 0.13, 0.34, 54,
              [](QPainter& p, double s, std::uint32_t h) { Lavender(p, s, h); }),
      Scattered("Blossom", {0xfffafa, 0xf7e6ea, 0.45, 1, 0xe98aa2}, 0.26, 0.26, 55,
                [](QPainter& p, double s, std::uint32_t h) {
                  Flower(p, s, Pick({0xf7b6c8, 0xfacdd9, 0xf29bb4}, h), Hex(0xd94f7a), 5, 0.34);
                }),
      Scattered("Sunflowers", {0x6d9b4b, 0x4d7a34, 0.48, 0, 0xffe066}, 0.36, 0.36, 56,
                [](QPainter& p, double s, std::uint32_t) {
                  Flower(p, s, Hex(0xf9c80e), Hex(0x6b3e12), 16, 0.14);
                }),
  };
}

std::vector<FrameDesign> HolidayFrames() {
  return {
      Scattered("Christmas", {0xa4161a, 0x6f0e12, 0.46, 0, 0xd4a94a}, 0.32, 0.32, 61,
                [](QPainter& p, double s, std::uint32_t h) {
                  if (h % 3 == 0)
                    Star(p, s * 0.6, Hex(0xf2c14e));
                  else
                    Holly(p, s, h);
                }),
      Scattered("Snowflakes", {0x2b5c8a, 0x163a5e, 0.44, 1, 0xffffff}, 0.24, 0.24, 62,
                [](QPainter& p, double s, std::uint32_t h) {
                  Snowflake(p, s, QColor(255, 255, 255, 150 + int(h % 100)));
                }),
      Scattered("Winter Frost", {0xeaf4fb, 0xbcd8ec, 0.44, 2, 0x7fb2d9}, 0.18, 0.14, 63,
                [](QPainter& p, double s, std::uint32_t h) {
                  if (h % 2 == 0)
                    Snowflake(p, s, Hex(0x8fbce0));
                  else
                    Sparkle(p, s, Hex(0xffffff));
                }),
      Scattered("Valentine", {0xe5486a, 0xb8284a, 0.44, 1, 0xffffff}, 0.24, 0.24, 64,
                [](QPainter& p, double s, std::uint32_t h) {
                  Heart(p, s, Pick({0xffffff, 0xffc2d1, 0xff8fab, 0xc9184a}, h));
                }),
      Scattered("Easter", {0xfff8e1, 0xf6e7bb, 0.46, 2, 0xb5d99c}, 0.28, 0.3, 65,
                [](QPainter& p, double s, std::uint32_t h) { Egg(p, s, h); }),
      Garland("Spring Tulips", {0xf0f7e6, 0xd9eac4, 0.46, 0, 0x7bb662}, 0.22, 0.32, 66,
              [](QPainter& p, double s, std::uint32_t h) {
                Tulip(p, s, Pick({0xe63946, 0xff8fab, 0xffd166, 0x9b5de5}, h));
              }),
      Scattered("Summer Sun", {0x48b5d6, 0x1f86b3, 0.44, 1, 0xfff3b0}, 0.32, 0.3, 67,
                [](QPainter& p, double s, std::uint32_t h) {
                  if (h % 3 == 0)
                    Sun(p, s, Hex(0xffd23f));
                  else
                    Sparkle(p, s * 0.5, QColor(255, 255, 255, 200));
                }),
      Scattered("Autumn Leaves", {0xf3e3c3, 0xe2c48e, 0.46, 0, 0x9c4a1a}, 0.22, 0.3, 68,
                [](QPainter& p, double s, std::uint32_t h) {
                  Leaf(p, s, Pick({0xd1495b, 0xedae49, 0xc0661c, 0x8c2f1b, 0xe07a1f}, h));
                }),
      Scattered("Halloween", {0x3b1f4a, 0x1c0f24, 0.46, 0, 0xff8c1a}, 0.32, 0.3, 69,
                [](QPainter& p, double s, std::uint32_t h) {
                  if (h % 3 == 0)
                    Star(p, s * 0.4, Hex(0xfff1a8));
                  else
                    Pumpkin(p, s, Hex(0xf77f00));
                }),
      Scattered("Harvest", {0x7a4b22, 0x4f2e12, 0.46, 2, 0xedae49}, 0.3, 0.3, 70,
                [](QPainter& p, double s, std::uint32_t h) {
                  if (h % 2 == 0)
                    Pumpkin(p, s * 0.8, Hex(0xe0861f));
                  else
                    Leaf(p, s, Pick({0xedae49, 0xc0661c, 0x9c2f1b}, h));
                }),
      Scattered("Birthday", {0xfff4f8, 0xf9dbe6, 0.46, 1, 0xef476f}, 0.3, 0.3, 71,
                [](QPainter& p, double s, std::uint32_t h) {
                  if (h % 3 == 0)
                    Balloon(p, s, Pick({0xef476f, 0x118ab2, 0xffd166}, h >> 3));
                  else
                    Confetti(p, s * 0.6, h);
                }),
      Scattered("New Year", {0x151a2e, 0x070a14, 0.44, 0, 0xd4a94a}, 0.2, 0.2, 72,
                [](QPainter& p, double s, std::uint32_t h) {
                  if (h % 2 == 0)
                    Star(p, s * 0.7, Hex(0xf2c14e));
                  else
                    Sparkle(p, s, QColor(255, 236, 180, 220));
                }),
      Garland("Wedding", {0xfffdf8, 0xf1eadb, 0.46, 2, 0xd4a94a}, 0.2, 0.22, 73,
              [](QPainter& p, double s, std::uint32_t h) {
                if (h % 2 == 0)
                  Heart(p, s, Hex(0xe8c77a));
                else
                  Flower(p, s, Hex(0xffffff), Hex(0xe8c77a), 6, 0.3);
              }),
      Scattered("Baby", {0xe6f2fb, 0xcfe3f5, 0.44, 1, 0xffffff}, 0.24, 0.22, 74,
                [](QPainter& p, double s, std::uint32_t h) {
                  if (h % 2 == 0)
                    Star(p, s * 0.7, Pick({0xfff1a8, 0xffc8dd}, h >> 2));
                  else
                    Heart(p, s * 0.8, Pick({0xbde0fe, 0xffc8dd}, h >> 2));
                }),
  };
}

std::vector<FrameDesign> RetroFrames() {
  return {
      {"Film Strip",
       [](FrameCanvas& c) {
         c.Fill(Hex(0x141414));
         const bool landscape = c.width >= c.height;
         const double band = c.U(0.3);
         const double hole = c.U(0.1);
         const double pitch = c.U(0.19);
         c.p.setBrush(Hex(0xe8e4da));
         const double length = landscape ? c.width : c.height;
         for (double d = pitch / 2; d < length; d += pitch) {
           for (double across : {band / 2, (landscape ? c.height : c.width) - band / 2}) {
             const QPointF at = landscape ? QPointF(d, across) : QPointF(across, d);
             c.p.drawRoundedRect(
                 QRectF(at.x() - hole * 0.55, at.y() - hole * 0.45, hole * 1.1, hole * 0.9),
                 hole * 0.2, hole * 0.2);
           }
         }
         c.p.setBrush(Hex(0xf28c28));
         for (double d = pitch * 2; d < length - pitch; d += pitch * 4) {
           const QPointF at = landscape ? QPointF(d, band * 0.9) : QPointF(band * 0.9, d);
           c.p.drawPolygon(
               QPolygonF({at, at + QPointF(hole * 0.4, hole * 0.2), at + QPointF(0, hole * 0.4)}));
         }
         const QRectF window =
             landscape ? c.Inset(0.1, 0.38, 0.1, 0.38) : c.Inset(0.38, 0.1, 0.38, 0.1);
         c.Open(c.Rounded(window, 0.04), 0.02);
       }},
      {"Instant Photo",
       [](FrameCanvas& c) {
         QLinearGradient paper(0, 0, c.width, c.height);
         paper.setColorAt(0, Hex(0xfbfaf6));
         paper.setColorAt(1, Hex(0xe9e6de));
         c.Fill(paper);
         const QPainterPath window = FrameCanvas::Rect(c.Inset(0.22, 0.22, 0.22, 0.8));
         c.p.fillPath(c.Grown(window, 0.01), Hex(0xcfcac0));
         c.Open(window, 0.03);
       }},
      {"Postage Stamp",
       [](FrameCanvas& c) {
         c.Fill(Hex(0xc9a77c));
         QPainterPath stamp = FrameCanvas::Rect(c.Inset(0.16));
         const QRectF r = c.Inset(0.16);
         const double hole = c.U(0.045);
         QPainterPath holes;
         for (const auto& [a, b] : {std::pair{r.topLeft(), r.topRight()},
                                    {r.topRight(), r.bottomRight()},
                                    {r.bottomRight(), r.bottomLeft()},
                                    {r.bottomLeft(), r.topLeft()}}) {
           const double len = QLineF(a, b).length();
           const int n = int(len / (hole * 3));
           for (int i = 0; i <= n; ++i) holes.addEllipse(a + (b - a) * (double(i) / n), hole, hole);
         }
         stamp = stamp.subtracted(holes);
         c.p.fillPath(stamp.translated(c.U(0.02), c.U(0.03)), QColor(60, 40, 10, 90));
         c.p.fillPath(stamp, Hex(0xfdfbf5));
         const QRectF inner = c.Inset(0.3);
         c.p.fillRect(inner.adjusted(-c.U(0.03), -c.U(0.03), c.U(0.03), c.U(0.03)), Hex(0x2f6690));
         c.p.fillPath(
             StarPath(c.U(0.05)).translated(inner.topRight() + QPointF(-c.U(0.1), c.U(0.1))),
             Hex(0xfdfbf5));
         c.Open(FrameCanvas::Rect(inner), 0.02);
       }},
      {"Slide Mount",
       [](FrameCanvas& c) {
         QLinearGradient card(0, 0, 0, c.height);
         card.setColorAt(0, Hex(0xe9e7e2));
         card.setColorAt(1, Hex(0xcfccc4));
         c.Fill(card);
         c.p.setPen(QPen(Hex(0xb8b4aa), c.U(0.012)));
         c.p.drawRoundedRect(c.Inset(0.07), c.U(0.15), c.U(0.15));
         c.p.setPen(Qt::NoPen);
         c.p.setBrush(Hex(0xb8b4aa));
         c.p.drawEllipse(c.Inset(0.07).topLeft() + QPointF(c.U(0.12), c.U(0.12)), c.U(0.03),
                         c.U(0.03));
         const QPainterPath window = c.Rounded(c.Inset(0.38), 0.12);
         c.p.fillPath(c.Grown(window, 0.02), Hex(0x9e9a90));
         c.Open(window, 0.03);
       }},
      {"Album Corners",
       [](FrameCanvas& c) {
         c.Fill(Hex(0x1d1d1f));
         c.Scatter(QPainterPath(), 0.05, 0.04, 81, [](QPainter& p, double s, std::uint32_t h) {
           p.fillRect(QRectF(-s / 2, -s / 16, s, s / 8), QColor(255, 255, 255, 6 + int(h % 8)));
         });
         const QRectF photo = c.Inset(0.38);
         c.p.fillRect(photo.adjusted(-c.U(0.06), -c.U(0.06), c.U(0.06), c.U(0.06))
                          .translated(c.U(0.02), c.U(0.03)),
                      QColor(0, 0, 0, 120));
         c.p.fillRect(photo.adjusted(-c.U(0.06), -c.U(0.06), c.U(0.06), c.U(0.06)), Hex(0xf6f2e8));
         c.Open(FrameCanvas::Rect(photo), 0.015);
         const double k = c.U(0.28);
         for (int corner = 0; corner < 4; ++corner) {
           const QPointF at = corner == 0   ? photo.topLeft() + QPointF(-c.U(0.07), -c.U(0.07))
                              : corner == 1 ? photo.topRight() + QPointF(c.U(0.07), -c.U(0.07))
                              : corner == 2 ? photo.bottomRight() + QPointF(c.U(0.07), c.U(0.07))
                                            : photo.bottomLeft() + QPointF(-c.U(0.07), c.U(0.07));
           c.p.save();
           c.p.translate(at);
           c.p.rotate(corner * 90);
           QPainterPath tri(QPointF(0, 0));
           tri.lineTo(k, 0);
           tri.lineTo(0, k);
           tri.closeSubpath();
           QLinearGradient g(0, 0, k, k);
           g.setColorAt(0, Hex(0x3a3a3c));
           g.setColorAt(1, Hex(0x111112));
           c.p.fillPath(tri.translated(c.U(0.01), c.U(0.015)), QColor(0, 0, 0, 100));
           c.p.fillPath(tri, g);
           c.p.restore();
         }
       }},
      {"Deckle Edge",
       [](FrameCanvas& c) {
         c.Fill(Hex(0xf8f3e6));
         const QRectF r = c.Inset(0.3);
         QPainterPath window;
         const int n = 400;
         const double per = 2 * (r.width() + r.height());
         for (int i = 0; i <= n; ++i) {
           double d = per * i / n;
           const double j = c.U(0.025) * (ValueNoise(i * 0.7, 0, 91) - 0.5) * 2;
           QPointF q;
           if (d < r.width())
             q = QPointF(r.left() + d, r.top() + j);
           else if ((d -= r.width()) < r.height())
             q = QPointF(r.right() + j, r.top() + d);
           else if ((d -= r.height()) < r.width())
             q = QPointF(r.right() - d, r.bottom() + j);
           else
             q = QPointF(r.left() + j, r.bottom() - (d - r.width()));
           if (i == 0)
             window.moveTo(q);
           else
             window.lineTo(q);
         }
         window.closeSubpath();
         c.p.setPen(QPen(Hex(0xc9b892), c.U(0.008)));
         c.p.setBrush(Qt::NoBrush);
         c.p.drawRect(c.Inset(0.12));
         c.p.setPen(Qt::NoPen);
         c.Open(window, 0.03);
       }},
  };
}

}  // namespace

std::vector<FrameGroup> FrameLibraryDesigns() {
  return {
      {"Classic", ClassicFrames(), 3},  {"Modern", ModernFrames(), 4},
      {"Kids", KidsFrames(), 0},        {"Floral", FloralFrames(), 1},
      {"Holidays", HolidayFrames(), 0}, {"Retro", RetroFrames(), 1},
  };
}

FrameDesign SplashFrame() {
  return FrameLibraryDesigns()[0].frames[3];
}

Image DrawFrame(const FrameDesign& design, QSize size) {
  Image image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    FrameCanvas canvas(image);
    design.draw(canvas);
  }
  return image;
}

Image DrawGroupTag(const FrameGroup& group, int variant) {
  const QSize size(576, 384);
  Image tag(size, QImage::Format_RGB32);
  QPainter p(&tag);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawSamplePhoto(p, QRectF(0, 0, size.width(), size.height()), variant);
  p.drawImage(0, 0, DrawFrame(group.frames[group.tagFrame], size));
  // The group's name on a plaque across the bottom of the frame.
  const QFont font = TitleFont(44);
  const QFontMetricsF metrics(font);
  const double width = metrics.horizontalAdvance(QString::fromStdString(group.name)) + 60;
  const QRectF plaque(size.width() / 2.0 - width / 2, size.height() - 96, width, 70);
  DrawSoftShadow(p, RoundedRect(plaque, 14), QPointF(0, 4), 8, QColor(0, 0, 0, 120));
  QLinearGradient g(plaque.topLeft(), plaque.bottomLeft());
  g.setColorAt(0, QColor(0x2b, 0x39, 0x5c));
  g.setColorAt(1, palette::kNavyDeep);
  p.fillPath(RoundedRect(plaque, 14), g);
  p.setPen(QPen(palette::kGold, 3));
  p.drawPath(RoundedRect(plaque.adjusted(4, 4, -4, -4), 10));
  DrawCentredText(p, plaque, QString::fromStdString(group.name), font, palette::kCream);
  p.end();
  return tag.convertToFormat(QImage::Format_RGB888);
}

}  // namespace lumenfold::content
