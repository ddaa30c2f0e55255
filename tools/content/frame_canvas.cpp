#include "frame_canvas.h"

#include <QConicalGradient>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <vector>

#include "style.h"

namespace lumenfold::content {

namespace {

// Eases from 0 at a to 1 at b and stays flat beyond. The bounds may come in falling order:
// Smooth(1.4, 0.6, x) gives 1 up to 0.6, one half at 1.0 and 0 from 1.4 on. They must differ, as
// their distance is the divisor.
double Smooth(double a, double b, double x) {
  const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// The result is always opaque. Channels are rounded and clamped, so a material or a highlight may
// go beyond 255 without wrapping round to a dark value.
inline QRgb ToPixel(Rgb c) {
  return qRgb(std::clamp(int(c.r + 0.5), 0, 255), std::clamp(int(c.g + 0.5), 0, 255),
              std::clamp(int(c.b + 0.5), 0, 255));
}

// Puts `shade` of black over a premultiplied pixel: over a transparent one
// (the opening) it leaves a see-through shadow on the photo.
QRgb Shadowed(QRgb pixel, double shade) {
  // An opaque pixel stays opaque, since 255 * keep + 255 * shade is 255 again. A fully transparent
  // one under a shade of 0.5 becomes black with alpha 128.
  const double keep = 1 - shade;
  return qRgba(int(qRed(pixel) * keep), int(qGreen(pixel) * keep), int(qBlue(pixel) * keep),
               int(qAlpha(pixel) * keep + 255 * shade + 0.5));
}

// One sample of a moulding's surface: which way it faces (the slopes
// across and along the rail, already divided by the normal's length), how
// high it stands and how far down in a hollow it lies.
struct SurfaceCell {
  float across = 0, along = 0, up = 1;
  float height = 0, cavity = 0;
  float detail = 0;  // towards 1 where a carving stands out of (or sinks into) the section
};

// A moulding's surface sampled across it and, where it is carved, along
// one repeat of the carving on a rail. Heights are in widths of the
// moulding, as are distances across; the cells hold everything the
// lighting needs, so no pixel computes a normal of its own.
//
// A carving runs along each rail between two corner blocks, as a cast or
// carved run is fitted: each block is a square over the band the carving
// takes up, where the rails meet, and the run stops against it in whole
// repeats, so the mitre never cuts through an egg or a bead.
class MouldingSurface {
 public:
  MouldingSurface(const Profile& profile, double widthUnits, double widthPixels, double railPixels,
                  double unit) {
    carved_ = profile.carving && profile.period > 0;
    // Plain sections are sampled finely; carvings a pixel a sample.
    perPixel_ = carved_ ? 1 : 4;
    across_ = int(std::ceil(widthPixels * perPixel_)) + 2;
    along_ = 1;
    if (carved_) {
      const double pad = std::max(2.0, widthPixels * 0.05);
      blockNear_ = std::max(0.0, profile.carvedFrom * widthPixels - pad);
      blockFar_ = std::min(widthPixels, profile.carvedTo * widthPixels + pad);
      runStart_ = blockFar_;
      runEnd_ = std::max(runStart_, railPixels - blockFar_);
      lead_ = profile.lead;
      const double repeats =
          std::max(1.0, std::round((runEnd_ - runStart_) / (profile.period * unit) - lead_));
      repeat_ = std::max(1.0, (runEnd_ - runStart_) / (repeats + lead_));
      along_ = std::max(4, int(std::ceil(repeat_)));
    }
    const double acrossStep = 1.0 / (widthPixels * perPixel_);                    // in widths
    const double alongStep = carved_ ? profile.period / along_ / widthUnits : 1;  // in widths
    cells_ = Sample(profile, along_, carved_, acrossStep, alongStep, widthPixels);
    if (carved_) plain_ = Sample(profile, 1, false, acrossStep, 1, widthPixels);
  }

  const SurfaceCell& At(double acrossPixels, double alongPixels) const {
    const int i = std::clamp(int(acrossPixels * perPixel_), 0, across_ - 1);
    if (!carved_) return cells_[std::size_t(i)];
    // Between the corner blocks and the run's ends the section is plain.
    if (alongPixels < runStart_ || alongPixels >= runEnd_) return plain_[std::size_t(i)];
    double phase = (alongPixels - runStart_) / repeat_ - lead_;
    phase -= std::floor(phase);
    const int j = std::clamp(int(phase * along_), 0, along_ - 1);
    return cells_[std::size_t(j) * std::size_t(across_) + std::size_t(i)];
  }

  bool carved() const { return carved_; }
  // Pixels in from the moulding's outer edges, both ways: the corner block.
  double blockNear() const { return blockNear_; }
  double blockFar() const { return blockFar_; }
  // Pixels along the rail from its outer corner: where the run lies.
  double runStart() const { return runStart_; }
  double runEnd() const { return runEnd_; }

 private:
  std::vector<SurfaceCell> Sample(const Profile& profile, int rows, bool carved, double acrossStep,
                                  double alongStep, double widthPixels) const {
    std::vector<double> height(std::size_t(across_) * std::size_t(rows));
    std::vector<double> carving(carved ? height.size() : 0);
    auto at = [&](int i, int j) -> double& {
      i = std::clamp(i, 0, across_ - 1);
      j = (j % rows + rows) % rows;
      return height[std::size_t(j) * std::size_t(across_) + std::size_t(i)];
    };
    for (int j = 0; j < rows; ++j) {
      const double a = carved ? (j + 0.5) / rows * profile.period : 0;
      for (int i = 0; i < across_; ++i) {
        const double t = std::clamp((i + 0.5) * acrossStep, 0.0, 1.0);
        const double carve = carved ? profile.carving(t, a) : 0;
        at(i, j) = profile.height(t) + carve;
        if (carved) carving[std::size_t(j) * std::size_t(across_) + std::size_t(i)] = carve;
      }
    }
    double deepest = 1e-9;
    for (const double c : carving) deepest = std::max(deepest, std::abs(c));
    const auto [low, high] = std::minmax_element(height.begin(), height.end());
    const double bottom = *low, range = std::max(1e-6, *high - *low);
    // Hollows: lower than the surface around, within about a twentieth of
    // the width across (and as far along).
    const int reach = std::max(1, int(widthPixels * perPixel_ / 20));
    const int reachAlong = carved ? std::max(1, int(reach * acrossStep / alongStep)) : 0;
    std::vector<SurfaceCell> cells(height.size());
    for (int j = 0; j < rows; ++j) {
      for (int i = 0; i < across_; ++i) {
        const double slopeAcross = (at(i + 1, j) - at(i - 1, j)) / (2 * acrossStep);
        const double slopeAlong = carved ? (at(i, j + 1) - at(i, j - 1)) / (2 * alongStep) : 0;
        const double length = std::sqrt(slopeAcross * slopeAcross + slopeAlong * slopeAlong + 1);
        double around = at(i - reach, j) + at(i + reach, j);
        double count = 2;
        if (carved) {
          around += at(i, j - reachAlong) + at(i, j + reachAlong);
          count += 2;
        }
        SurfaceCell& cell = cells[std::size_t(j) * std::size_t(across_) + std::size_t(i)];
        cell.across = float(slopeAcross / length);
        cell.along = float(slopeAlong / length);
        cell.up = float(1 / length);
        cell.height = float((at(i, j) - bottom) / range);
        cell.cavity = float(std::clamp((around / count - at(i, j)) / (0.18 * range), 0.0, 1.0));
        // Fading in from the carving's edge, so no line shows where it
        // meets the plain section.
        if (carved) {
          const double c = carving[std::size_t(j) * std::size_t(across_) + std::size_t(i)];
          cell.detail = float(std::min(1.0, std::abs(c) / (0.3 * deepest)));
        }
      }
    }
    return cells;
  }

  bool carved_ = false;
  double perPixel_ = 1;
  int across_ = 1, along_ = 1;
  double repeat_ = 1, lead_ = 0;
  double blockNear_ = 0, blockFar_ = 0, runStart_ = 0, runEnd_ = 0;
  std::vector<SurfaceCell> cells_, plain_;
};

// The height of a corner block at (u, v), -1..1 across it, in widths of the
// moulding: a square plinth with bevelled sides, and on it a rosette of
// eight petals round a button unless an ornament is to sit there.
double CornerBlockHeight(double u, double v, bool rosette) {
  const double edge = std::max(std::abs(u), std::abs(v));
  const double plinth = 0.08 * Smooth(1, 0.84, edge);
  if (!rosette) return plinth;
  const double r = std::hypot(u, v);
  const double angle = std::atan2(v, u);
  const double petalRadius = 0.66 * (0.8 + 0.2 * std::abs(std::cos(4 * angle)));
  const double petal = r < petalRadius ? std::sqrt(1 - (r / petalRadius) * (r / petalRadius)) : 0;
  const double button = r < 0.22 ? std::sqrt(1 - (r / 0.22) * (r / 0.22)) : 0;
  return plinth + 0.07 * petal + 0.05 * button;
}

// The corner blocks of a carved moulding: where each lies, and its face lit
// as the moulding's own material, in one piece across the mitre.
struct CornerBlock {
  CornerBlock(const MouldingSurface& surface, double widthPixels, bool withRosette)
      : active(surface.carved()),
        rosette(withRosette),
        near(surface.blockNear()),
        far(surface.blockFar()),
        width(widthPixels) {}

  // Pixels in from the nearest upright and crosswise outer edges.
  bool Covers(double fromUpright, double fromCrosswise) const {
    return active && fromUpright >= near && fromUpright < far && fromCrosswise >= near &&
           fromCrosswise < far;
  }

  // `d` holds the pixel's distances from the moulding's top, right, bottom
  // and left outer edges.
  Rgb Shade(const Material& material, const double (&d)[4], double unit) const {
    const bool left = d[3] <= d[1], top = d[0] <= d[2];
    const double half = (far - near) / 2, middle = (far + near) / 2;
    const double u = ((left ? d[3] : d[1]) - middle) / half;
    const double v = ((top ? d[0] : d[2]) - middle) / half;
    const double step = 1 / half;  // a pixel, in u and v
    // Slopes in widths of the moulding per width, turned to the print's x
    // and y: u grows away from the upright edge, v from the crosswise one.
    const double slopeU =
        (CornerBlockHeight(u + step, v, rosette) - CornerBlockHeight(u - step, v, rosette)) /
        (2 * step) * width / half;
    const double slopeV =
        (CornerBlockHeight(u, v + step, rosette) - CornerBlockHeight(u, v - step, rosette)) /
        (2 * step) * width / half;
    const double slopeX = left ? slopeU : -slopeU, slopeY = top ? slopeV : -slopeV;
    const double length = std::sqrt(slopeX * slopeX + slopeY * slopeY + 1);
    const double here = CornerBlockHeight(u, v, rosette);
    const double reach = std::max(2.0, half * 0.12) * step;
    const double around =
        (CornerBlockHeight(u - reach, v, rosette) + CornerBlockHeight(u + reach, v, rosette) +
         CornerBlockHeight(u, v - reach, rosette) + CornerBlockHeight(u, v + reach, rosette)) /
        4;
    Surface s;
    s.nx = -slopeX / length;
    s.ny = -slopeY / length;
    s.nz = 1 / length;
    s.along = (left ? d[3] : d[1]) / unit;
    s.across = (top ? d[0] : d[2]) / unit;
    s.t = std::clamp(std::min(u, v) * half + middle, 0.0, width) / width;
    s.side = 0;
    s.height = std::clamp(0.55 + here * 2.5, 0.0, 1.0);
    s.cavity = std::clamp((around - here) / 0.012, 0.0, 1.0);
    return material(s);
  }

  bool active, rosette;
  double near, far, width;
};

}  // namespace

// Design measures are in units of a quarter of the shorter side, so a frame keeps its proportions
// at any size: an image of 1200 by 1800 has 300 pixels a unit. The painter stays on the target for
// the canvas's whole life, so the target has to outlive it. No pen is the resting state that the
// drawing methods return to.
FrameCanvas::FrameCanvas(Image& target)
    : image(target),
      width(target.width()),
      height(target.height()),
      unit(std::min(target.width(), target.height()) / 4.0),
      painter_(&target) {
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setPen(Qt::NoPen);
}

QRectF FrameCanvas::Inset(double units) const {
  return Inset(units, units, units, units);
}

// The right and bottom amounts are negated because adjusted adds to the coordinates; positive
// values thus move every side inwards.
QRectF FrameCanvas::Inset(double left, double top, double right, double bottom) const {
  return QRectF(0, 0, width, height).adjusted(U(left), U(top), -U(right), -U(bottom));
}

void FrameCanvas::Moulding(double inset, double widthUnits, const Profile& profile,
                           const Material& material, bool rosettes) {
  const double o = U(inset);
  const double w = U(widthUnits);
  // One surface for the long rails and one for the short ones, so that a
  // carving fits each rail in whole repeats and meets its corners alike.
  const MouldingSurface rows(profile, widthUnits, w, width - 2 * o, unit);
  const MouldingSurface columns(profile, widthUnits, w, height - 2 * o, unit);

  const CornerBlock block(rows, w, rosettes);
  if (rows.carved()) {
    const QRectF outer(o, o, width - 2 * o, height - 2 * o);
    for (int k = 0; k < 4; ++k) {
      const MouldingSurface& rail = k % 2 == 0 ? rows : columns;
      layout.runs.push_back(
          {outer, k, rail.runStart(), rail.runEnd(), profile.carvedFrom * w, profile.carvedTo * w});
    }
    const double near = block.near, far = block.far;
    layout.cornerBlocks.push_back(QRectF(QPointF(o + near, o + near), QPointF(o + far, o + far)));
    layout.cornerBlocks.push_back(
        QRectF(QPointF(width - o - far, o + near), QPointF(width - o - near, o + far)));
    layout.cornerBlocks.push_back(
        QRectF(QPointF(o + near, height - o - far), QPointF(o + far, height - o - near)));
    layout.cornerBlocks.push_back(QRectF(QPointF(width - o - far, height - o - far),
                                         QPointF(width - o - near, height - o - near)));
  }
  layout.mouldings.push_back({QRectF(o, o, width - 2 * o, height - 2 * o), w});

  const int y0 = std::max(0, int(std::floor(o)));
  const int y1 = std::min(int(height), int(std::ceil(height - o)));
  const int left = std::max(0, int(std::floor(o)));
  const int right = std::min(int(width), int(std::ceil(width - o)));
  Surface s;
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    const double py = y + 0.5;
    const bool fullRow = py - o < w + 0.5 || height - o - py < w + 0.5;
    const int spans[2][2] = {
        {left, fullRow ? right : std::min(right, int(std::ceil(o + w + 0.5)))},
        {fullRow ? right : std::max(left, int(std::floor(width - o - w - 0.5))), right}};
    for (const auto& span : spans) {
      for (int x = span[0]; x < span[1]; ++x) {
        const double px = x + 0.5;
        const double d[4] = {py - o, width - o - px, height - o - py, px - o};
        int side = 0;
        for (int k = 1; k < 4; ++k) {
          if (d[k] < d[side]) side = k;
        }
        const double dist = d[side];
        if (dist < -0.5 || dist >= w + 0.5) continue;
        // In from the nearest upright and the nearest crosswise outer edge.
        if (block.Covers(std::min(d[1], d[3]), std::min(d[0], d[2]))) {
          row[x] = ToPixel(block.Shade(material, d, unit));
          continue;
        }
        // The rail this pixel lies on, lit as that rail's board.
        auto railColour = [&](int on) {
          const bool horizontal = on % 2 == 0;
          const double along = horizontal ? px - o : py - o;
          const double in = d[on];
          const SurfaceCell& cell = (horizontal ? rows : columns).At(in, along);
          // The cell's slopes turned to this side: across runs into the
          // picture, along runs left to right or top to bottom.
          switch (on) {
            case 0:
              s.nx = -cell.along, s.ny = -cell.across;
              break;
            case 1:
              s.nx = cell.across, s.ny = -cell.along;
              break;
            case 2:
              s.nx = -cell.along, s.ny = cell.across;
              break;
            default:
              s.nx = -cell.across, s.ny = -cell.along;
              break;
          }
          s.nz = cell.up;
          s.along = along / unit;
          s.across = in / unit;
          s.t = std::clamp(in / w, 0.0, 1.0);
          s.side = on;
          s.height = cell.height;
          s.cavity = cell.cavity;
          s.detail = cell.detail;
          return material(s);
        };
        Rgb colour = railColour(side);
        // Where two rails meet, a pixel on the mitre takes each rail's
        // share of it, and the joint shows as a hairline, smooth along the
        // diagonal rather than a staircase of dark pixels.
        const int next = (side + 1) % 4, previous = (side + 3) % 4;
        const int other = d[next] < d[previous] ? next : previous;
        const double fromMitre = (d[other] - dist) * M_SQRT1_2;  // pixels across the joint
        if (fromMitre < 0.75 && d[other] < w + 0.5) {
          colour = Mix(railColour(other), colour, 0.5 + fromMitre / 1.5);
          colour = Scale(colour, 0.9 + 0.1 * fromMitre / 0.75);
        }
        row[x] = ToPixel(colour);
      }
    }
  }
}

namespace {

// The board's face over the given area of the print: a fine texture from
// noise that never repeats, in pixels (what the eye sees at 100 %), faint
// enough that the frame's PNG stays small.
QImage FaceTexture(const Board& board, const QRect& area) {
  QImage face(area.size(), QImage::Format_ARGB32_Premultiplied);
  const Rgb colour = FromHex(board.colour);
  const double luma = 0.3 * colour.r + 0.59 * colour.g + 0.11 * colour.b;
  const Rgb lifted = board.face == BoardFace::Suede && luma < 110
                         ? Scale(Mix(colour, Rgb{luma, luma, luma}, 0.5), 110 / std::max(luma, 1.0))
                         : colour;
  const Noise coarse(board.colour * 3 + 1), fine(board.colour * 5 + 2);
  const Noise warp(board.colour * 7 + 3), weft(board.colour * 11 + 4);
  for (int y = 0; y < face.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(face.scanLine(y));
    const double py = area.top() + y;
    for (int x = 0; x < face.width(); ++x) {
      const double px = area.left() + x;
      double tone = 1;
      switch (board.face) {
        case BoardFace::Paper:
          // A soft mottle with a faint tooth.
          tone = 1 + (coarse(px / 40, py / 40) - 0.5) * 0.02 + (fine(px / 5, py / 5) - 0.5) * 0.006;
          break;
        case BoardFace::Linen:
          // Threads running both ways, each thickening and thinning along
          // its length: streaks a pixel or two across, long along.
          tone = 0.99 + (warp(px / 2.5, py / 16) - 0.5) * 0.016 +
                 (weft(px / 16, py / 2.5) - 0.5) * 0.016 + (coarse(px / 40, py / 40) - 0.5) * 0.015;
          break;
        case BoardFace::Suede:
          // A soft nap, lying a little along the board, over a fine
          // mottle of fibres catching the light.
          tone =
              1 + (coarse(px / 16, py / 12) - 0.5) * 0.04 + (fine(px / 3.5, py / 3) - 0.5) * 0.016;
          break;
        case BoardFace::Silk:
          // A sheen in soft bands along the board, with a fine grain.
          tone = 1 + (warp(px / 60, py / 4) - 0.5) * 0.05 + (fine(px / 3, py / 8) - 0.5) * 0.01;
          break;
      }
      // Dark suede shows its nap as a light one does: the change is taken
      // from a colour no darker than a mid grey, not from the board's own
      // (on navy or burgundy a share of the colour is under a level).
      row[x] = ToPixel(colour + Scale(lifted, tone - 1));
    }
  }
  return face;
}

QPainterPath Grown(const QPainterPath& path, double by) {
  QPainterPathStroker stroker;
  // A stroke is centred on its path, so it takes twice the distance to reach that far outwards;
  // uniting it with the path fills the inside again.
  stroker.setWidth(by * 2);
  stroker.setJoinStyle(Qt::MiterJoin);
  return stroker.createStroke(path).united(path).simplified();
}

// Is the path a plain rectangle (four corners, straight sides)?
bool IsRectangle(const QPainterPath& path) {
  // A rectangle added to a path has five elements: the start and four lines. The count alone would
  // also let a diamond through, but that does not contain its own bounding box.
  return path.elementCount() == 5 && path.boundingRect().width() > 0 &&
         path.contains(path.boundingRect().adjusted(0.5, 0.5, -0.5, -0.5));
}

// How bright the board's cut is on each side: the cut faces in towards the
// picture, so it turns from the light along the top and the left.
constexpr double kBevelTop = 0.88, kBevelLeft = 0.92, kBevelRight = 1.0, kBevelBottom = 1.02;

}  // namespace

void FrameCanvas::Mat(const QRectF& outer, const QPainterPath& window, const Board& board) {
  const double bevel = std::max(1.0, U(board.bevel));
  const QPainterPath cut = IsRectangle(window)
                               ? [&] {
                                   QPainterPath r;
                                   r.addRect(window.boundingRect().adjusted(-bevel, -bevel, bevel,
                                                                            bevel));
                                   return r;
                                 }()
                               : Grown(window, bevel);
  QPainterPath face;
  face.addRect(outer);
  const QRect area = outer.toAlignedRect();
  painter_.setBrushOrigin(area.topLeft());
  painter_.fillPath(face.subtracted(cut), QBrush(FaceTexture(board, area)));
  painter_.setBrushOrigin(0, 0);
  const Rgb core = FromHex(board.core);
  auto shade = [&](double k) {
    const QRgb pixel = ToPixel(Scale(core, k));
    return QColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
  };
  const QPainterPath ring = cut.subtracted(window);
  if (IsRectangle(window)) {
    const QRectF in = window.boundingRect();
    const QRectF out = cut.boundingRect();
    const QPolygonF sides[4] = {
        {{out.topLeft(), out.topRight(), in.topRight(), in.topLeft()}},
        {{out.topRight(), out.bottomRight(), in.bottomRight(), in.topRight()}},
        {{out.bottomRight(), out.bottomLeft(), in.bottomLeft(), in.bottomRight()}},
        {{out.bottomLeft(), out.topLeft(), in.topLeft(), in.bottomLeft()}},
    };
    const double shades[4] = {kBevelTop, kBevelRight, kBevelBottom, kBevelLeft};
    for (int k = 0; k < 4; ++k) {
      QPainterPath side;
      side.addPolygon(sides[k]);
      side.closeSubpath();
      painter_.fillPath(side, shade(shades[k]));
    }
  } else {
    QConicalGradient around(window.boundingRect().center(), 0);
    around.setColorAt(0.0, shade(kBevelRight));
    around.setColorAt(0.25, shade(kBevelTop));
    around.setColorAt(0.5, shade(kBevelLeft));
    around.setColorAt(0.75, shade(kBevelBottom));
    around.setColorAt(1.0, shade(kBevelRight));
    painter_.fillPath(ring, around);
  }
  // The cut's top edge catches the light in a fine line.
  painter_.save();
  painter_.setClipPath(ring);
  painter_.setPen(QPen(QColor(255, 255, 255, 90), std::max(1.0, bevel * 0.18)));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawPath(cut);
  painter_.restore();
  painter_.setPen(Qt::NoPen);
}

// Shades from the four edges are joined as 1 - (1 - a)(1 - b), which deepens the corners but never
// passes full black: 0.5 and 0.4 make 0.7, not 0.9.
void FrameCanvas::EdgeShadow(const QRectF& inside, double depth) {
  const double reach = std::max(2.0, U(depth));
  // How dark under each edge: the light comes from the upper left.
  const double top = 0.5, leftEdge = 0.4, bottom = 0.12, rightEdge = 0.12;
  // About 0.93 right at the edge, one half at 0.4 of the reach, and 0 from the full reach on.
  auto fall = [reach](double d) { return 1 - Smooth(-0.2 * reach, reach, d); };
  const int x0 = std::max(0, int(std::floor(inside.left())));
  const int x1 = std::min(int(width), int(std::ceil(inside.right())));
  const int y0 = std::max(0, int(std::floor(inside.top())));
  const int y1 = std::min(int(height), int(std::ceil(inside.bottom())));
  // Wider than the reach, so the columns skipped in the middle of a row are ones no side shadow
  // gets to.
  const int band = int(std::ceil(reach * 1.3)) + 1;
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    const double py = y + 0.5;
    const double vertical =
        1 - (1 - top * fall(py - inside.top())) * (1 - bottom * fall(inside.bottom() - py));
    const bool whole = vertical > 0.002;
    for (int x = x0; x < x1; ++x) {
      // On rows clear of the top and bottom shadows, x jumps straight to the right band. The test
      // against x1 - band keeps the jump going forwards in narrow rectangles.
      if (!whole && x >= x0 + band && x < x1 - band) x = x1 - band;
      const double px = x + 0.5;
      const double horizontal = 1 - (1 - leftEdge * fall(px - inside.left())) *
                                        (1 - rightEdge * fall(inside.right() - px));
      const double shade = 1 - (1 - vertical) * (1 - horizontal);
      // Only inside: the rectangle's edge pixels get their share.
      const double cover =
          std::clamp(std::min({px - inside.left() + 0.5, inside.right() - px + 0.5,
                               py - inside.top() + 0.5, inside.bottom() - py + 0.5}),
                     0.0, 1.0);
      if (shade * cover > 0.002) row[x] = Shadowed(row[x], shade * cover);
    }
  }
}

// Builds a soft edge from eight strokes of growing width on the same line, each faint. Where all
// overlap they add up to about 40 percent cover, and further out fewer of them reach. The shift to
// the lower right brings more of the shadow inside along the top and left, and the clip removes
// what falls outside.
void FrameCanvas::ShapedEdgeShadow(const QPainterPath& inside, double depth) {
  const double reach = std::max(2.0, U(depth));
  painter_.save();
  painter_.setClipPath(inside);
  painter_.setBrush(Qt::NoBrush);
  const int steps = 8;
  for (int i = steps; i >= 1; --i) {
    painter_.setPen(QPen(QColor(20, 12, 0, 16), reach * 2.2 * i / steps, Qt::SolidLine,
                         Qt::SquareCap, Qt::RoundJoin));
    painter_.drawPath(inside.translated(reach * 0.3, reach * 0.4));
  }
  painter_.restore();
  painter_.setPen(Qt::NoPen);
}

void FrameCanvas::Open(const QPainterPath& window) {
  // Clear mode erases to transparent whatever the brush. Normal mode has to be set again
  // afterwards, or all later painting would erase too.
  painter_.setCompositionMode(QPainter::CompositionMode_Clear);
  painter_.fillPath(window, Qt::transparent);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// ---- raised ornaments ---------------------------------------------------------

Relief::Relief(FrameCanvas& canvas, const QTransform& placement, std::uint32_t seed, Mode mode)
    : canvas_(canvas), placement_(placement), seed_(seed), mode_(mode) {}

bool Relief::Took(const QPainterPath& shape) {
  footprint_.addPath(placement_.map(shape));
  return mode_ == Mode::Draw;
}

// The value depends on the seed and on how many draws came before, so an ornament comes out the
// same every run, and adding a draw in the middle changes all those after it.
std::uint32_t Relief::Next() {
  return Hash32(seed_ + 0x9E3779B9U * ++draws_);
}

// The brush works in the shape's own coordinates, since the other overload hands over a painter
// that already has the placement set.
void Relief::Raised(const QPainterPath& shape, const QBrush& paint, double height, double gloss) {
  Raised(
      shape, [&](QPainter& p) { p.fillPath(shape, paint); }, height, gloss);
}

void Relief::Raised(const QPainterPath& shape, const std::function<void(QPainter&)>& paint,
                    double height, double gloss) {
  if (!Took(shape)) return;
  const double scale = std::sqrt(std::abs(placement_.determinant()));
  const double rise = std::max(1.0, height * scale);
  const QPainterPath path = placement_.map(shape);
  // The shadow falls to the lower right, as far as the shape stands up.
  const QPointF throwBy(rise * 0.55, rise * 0.75);
  const int blur = std::max(1, int(std::lround(rise * 0.6)));
  const int margin = int(std::ceil(rise + 3 * blur)) + 2;
  const QRect box = path.boundingRect()
                        .toAlignedRect()
                        .adjusted(-margin, -margin, margin, margin)
                        .intersected(canvas_.image.rect());
  if (box.isEmpty()) return;
  const int w = box.width(), h = box.height();

  QImage mask(box.size(), QImage::Format_Grayscale8);
  mask.fill(0);
  QImage colour(box.size(), QImage::Format_ARGB32_Premultiplied);
  colour.fill(Qt::transparent);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-box.topLeft());
    p.fillPath(path, Qt::white);
    QPainter c(&colour);
    c.setRenderHint(QPainter::Antialiasing);
    c.translate(-box.topLeft());
    c.setTransform(placement_, true);
    c.setClipPath(shape);
    c.setPen(Qt::NoPen);
    paint(c);
  }
  std::vector<float> cover(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y) {
    const uchar* row = mask.constScanLine(y);
    for (int x = 0; x < w; ++x)
      cover[std::size_t(y) * std::size_t(w) + std::size_t(x)] = row[x] / 255.0f;
  }
  // The dome: nothing at the edge, the full height a rise in from it.
  std::vector<float> dome = cover;
  const int round = std::max(1, int(std::lround(rise * 0.5)));
  BoxBlur(dome, w, h, round);
  for (std::size_t i = 0; i < dome.size(); ++i) {
    dome[i] = float(rise * std::sqrt(std::clamp((dome[i] - 0.5) * 2.0, 0.0, 1.0)));
  }
  std::vector<float> shadow = cover;
  for (int pass = 0; pass < 2; ++pass) BoxBlur(shadow, w, h, blur);

  const int sx = int(std::lround(throwBy.x())), sy = int(std::lround(throwBy.y()));
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(canvas_.image.scanLine(box.top() + y));
    const auto* paintRow = reinterpret_cast<const QRgb*>(colour.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      QRgb& target = row[box.left() + x];
      const int fx = x - sx, fy = y - sy;
      if (fx >= 0 && fy >= 0 && fx < w && fy < h && qAlpha(target) == 255) {
        const float s = shadow[std::size_t(fy) * std::size_t(w) + std::size_t(fx)];
        if (s > 0.002f) target = Shadowed(target, 0.45 * s);
      }
      const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
      if (cover[i] <= 0) continue;
      auto heightAt = [&](int xx, int yy) {
        xx = std::clamp(xx, 0, w - 1);
        yy = std::clamp(yy, 0, h - 1);
        return double(dome[std::size_t(yy) * std::size_t(w) + std::size_t(xx)]);
      };
      const double gx = (heightAt(x + 1, y) - heightAt(x - 1, y)) / 2;
      const double gy = (heightAt(x, y + 1) - heightAt(x, y - 1)) / 2;
      const double length = std::sqrt(gx * gx + gy * gy + 1);
      Surface s;
      s.nx = -gx / length;
      s.ny = -gy / length;
      s.nz = 1 / length;
      const double light = 0.35 + 0.65 * s.Diffuse();
      const double shine = gloss * (s.Specular(40) * 230 + s.Specular(9) * 40);
      const QRgb p = paintRow[x];
      const double a = qAlpha(p) / 255.0;
      if (a <= 0) continue;
      // Lit colour over what lies beneath, by the paint's own coverage.
      const Rgb lit{qRed(p) / a * light + shine, qGreen(p) / a * light + shine,
                    qBlue(p) / a * light + shine};
      const QRgb top = ToPixel(lit);
      const double keep = 1 - a;
      target = qRgba(int(qRed(top) * a + qRed(target) * keep + 0.5),
                     int(qGreen(top) * a + qGreen(target) * keep + 0.5),
                     int(qBlue(top) * a + qBlue(target) * keep + 0.5),
                     int(255 * a + qAlpha(target) * keep + 0.5));
    }
  }
}

void Relief::Facets(const QPainterPath& outline, QPointF apex, double height, QColor colour,
                    double gloss) {
  // The silhouette first, low, for its shadow and edge.
  Raised(outline, colour, height * 0.15, 0);
  if (mode_ == Mode::Measure) return;
  const double scale = std::sqrt(std::abs(placement_.determinant()));
  const QPolygonF corners = placement_.map(outline.toFillPolygon());
  const QPointF top = placement_.map(apex);
  const double rise = height * scale;
  QPainter& p = canvas_.painter();
  const Rgb base{double(colour.red()), double(colour.green()), double(colour.blue())};
  for (qsizetype i = 0; i + 1 < corners.size(); ++i) {
    const QPointF a = corners[i], b = corners[i + 1];
    if (QLineF(a, b).length() < 0.5) continue;
    // The facet's normal from its two edges out of the apex.
    const double ux = a.x() - top.x(), uy = a.y() - top.y(), uz = -rise;
    const double vx = b.x() - top.x(), vy = b.y() - top.y(), vz = -rise;
    double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    if (nz < 0) nx = -nx, ny = -ny, nz = -nz;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (length <= 0) continue;
    Surface s;
    s.nx = nx / length;
    s.ny = ny / length;
    s.nz = nz / length;
    const double shine = gloss * (s.Specular(30) * 200 + s.Specular(6) * 30);
    const QRgb lit = ToPixel(Scale(base, 0.3 + 0.7 * s.Diffuse()) + Rgb{shine, shine, shine});
    QPainterPath facet;
    facet.addPolygon(QPolygonF({top, a, b}));
    facet.closeSubpath();
    p.fillPath(facet, QColor(lit));
    // A hair of the same colour over the seam, so no gap shows between facets.
    p.setPen(QPen(QColor(lit), 0.8));
    p.drawLine(top, b);
    p.setPen(Qt::NoPen);
  }
}

void Relief::Bead(QPointF centre, double radius, QColor colour, double gloss) {
  QPainterPath disc;
  disc.addEllipse(centre, radius, radius);
  if (!Took(disc)) return;
  const double scale = std::sqrt(std::abs(placement_.determinant()));
  const QPointF at = placement_.map(centre);
  const double r = std::max(1.0, radius * scale);
  const QPointF throwBy(r * 0.35, r * 0.5);
  const int margin = int(std::ceil(r * 1.8)) + 2;
  const QRect box = QRect(at.toPoint(), QSize(1, 1))
                        .adjusted(-margin, -margin, margin, margin)
                        .intersected(canvas_.image.rect());
  const Rgb base{double(colour.red()), double(colour.green()), double(colour.blue())};
  for (int y = box.top(); y <= box.bottom(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(canvas_.image.scanLine(y));
    for (int x = box.left(); x <= box.right(); ++x) {
      QRgb& target = row[x];
      const double dx = x + 0.5 - at.x(), dy = y + 0.5 - at.y();
      // A soft round shadow first, then the bead over it.
      const double sd = std::hypot(dx - throwBy.x(), dy - throwBy.y()) / (r * 1.15);
      if (sd < 1.4 && qAlpha(target) == 255) target = Shadowed(target, 0.4 * Smooth(1.4, 0.6, sd));
      const double d = std::hypot(dx, dy);
      const double cover = std::clamp(r - d + 0.5, 0.0, 1.0);
      if (cover <= 0) continue;
      Surface s;
      const double z = std::sqrt(std::max(0.0, 1 - (d / r) * (d / r)));
      s.nx = dx / r;
      s.ny = dy / r;
      s.nz = std::max(z, 0.05);
      const double light = 0.3 + 0.7 * s.Diffuse();
      const double shine = gloss * (s.Specular(60) * 255 + s.Specular(10) * 45);
      const QRgb top = ToPixel(Scale(base, light) + Rgb{shine, shine, shine});
      const double keep = 1 - cover;
      target = qRgba(int(qRed(top) * cover + qRed(target) * keep + 0.5),
                     int(qGreen(top) * cover + qGreen(target) * keep + 0.5),
                     int(qBlue(top) * cover + qBlue(target) * keep + 0.5),
                     int(255 * cover + qAlpha(target) * keep + 0.5));
    }
  }
}

void Relief::Groove(const QPainterPath& line, double width, double strength) {
  QPainterPathStroker stroker;
  stroker.setWidth(width * 1.6);
  stroker.setCapStyle(Qt::RoundCap);
  if (!Took(stroker.createStroke(line))) return;
  QPainter& p = canvas_.painter();
  p.save();
  p.setTransform(placement_);
  p.setBrush(Qt::NoBrush);
  // The wall facing away from the light is dark, the other catches it.
  const QPointF shift(width * 0.3, width * 0.3);
  p.setPen(QPen(QColor(255, 250, 235, int(110 * strength)), width * 0.6, Qt::SolidLine,
                Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(line.translated(shift));
  p.setPen(QPen(QColor(20, 10, 0, int(255 * strength)), width, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
  p.drawPath(line);
  p.restore();
  p.setPen(Qt::NoPen);
}

void Relief::Paint(const QPainterPath& shape, const QBrush& paint) {
  if (!Took(shape)) return;
  QPainter& p = canvas_.painter();
  p.save();
  p.setTransform(placement_);
  p.fillPath(shape, paint);
  p.restore();
}

}  // namespace lumenfold::content
