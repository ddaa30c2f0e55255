#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <cstdint>
#include <functional>

#include "base/image.h"
#include "materials.h"
#include "profiles.h"

namespace lumenfold::content {

// The face of a mat board.
enum class BoardFace {
  Paper,  // a smooth museum board with a faint tooth
  Linen,  // board wrapped in woven linen
  Suede,  // a soft, matt nap
  Silk,   // fine, shiny threads
};

struct Board {
  unsigned colour;
  BoardFace face = BoardFace::Paper;
  unsigned core = 0xfbf9f3;  // the bevelled cut shows the board's core
  double bevel = 0.028;      // design units
};

// The drawing surface of one frame at one print size. Lengths are in design
// units: a quarter of the print's short side, so a design keeps its look at
// every size and lays itself out for the size's proportions.
class FrameCanvas {
 public:
  explicit FrameCanvas(Image& image);

  double U(double units) const { return units * unit; }
  QRectF Inset(double units) const;
  QRectF Inset(double left, double top, double right, double bottom) const;
  QPainter& painter() { return painter_; }

  // A mitred moulding whose outer edge lies `inset` units in from the
  // print's edge, `width` units wide, shaped by its profile and lit.
  void Moulding(double inset, double width, const Profile& profile, const Material& material);

  // A mat board from `outer` in to `window`, its cut bevelled.
  void Mat(const QRectF& outer, const QPainterPath& window, const Board& board);

  // The soft shadow that a raised edge all round `inside` throws on what
  // lies within it (deepest under the top and left edges, away from the
  // light). Works on the picture's transparent opening too.
  void EdgeShadow(const QRectF& inside, double depth);
  // The same for an edge of any shape, drawn with strokes.
  void ShapedEdgeShadow(const QPainterPath& inside, double depth);

  // Clears the window, where the photo shows through.
  void Open(const QPainterPath& window);

  Image& image;
  const double width;
  const double height;
  const double unit;  // pixels per design unit

 private:
  QPainter painter_;
};

// Paints raised, lit shapes onto a frame: ornaments with depth, casting a
// shadow on what they sit on. Shapes are given in the motif's own
// coordinates (about its centre, 1 across); `placement` takes them onto
// the frame.
class Relief {
 public:
  Relief(FrameCanvas& canvas, const QTransform& placement, std::uint32_t seed);

  // A shape domed up to `height` (motif units) near its edges and flat on
  // top, painted by `paint`, with a highlight as glossy as `gloss` (0..1).
  void Raised(const QPainterPath& shape, const QBrush& paint, double height, double gloss = 0.3);
  // The same, its colours painted by `paint` (in motif coordinates, kept
  // inside the shape): stripes, spots, a second colour.
  void Raised(const QPainterPath& shape, const std::function<void(QPainter&)>& paint, double height,
              double gloss = 0.3);
  // A cut, pointed shape: flat facets rising from each edge of `outline`
  // to `apex`, each lit by the way it faces (a star, a compass point).
  void Facets(const QPainterPath& outline, QPointF apex, double height, QColor colour,
              double gloss = 0.4);
  // A round bead: a berry, a pearl, a knob.
  void Bead(QPointF centre, double radius, QColor colour, double gloss = 0.8);
  // A line pressed into what lies under it: leaf veins, seams.
  void Groove(const QPainterPath& line, double width, double strength = 0.35);
  // Flat paint on top (stripes on an egg, a balloon's shine).
  void Paint(const QPainterPath& shape, const QBrush& paint);

  std::uint32_t seed() const { return seed_; }
  // Another number for each use: the motif's own variety.
  std::uint32_t Next();

 private:
  FrameCanvas& canvas_;
  QTransform placement_;
  std::uint32_t seed_;
  std::uint32_t draws_ = 0;
};

}  // namespace lumenfold::content
