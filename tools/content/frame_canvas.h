#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <vector>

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

// Where a frame's mouldings, carvings and ornaments went, in pixels of the
// print: what keeps every ornament whole, clear of the mitres and inside
// the frame's outer edge can be checked against it.
struct FrameLayout {
  struct Moulding {
    QRectF outer;  // the moulding's outer edge
    double width;
  };
  // A carving along one rail of a moulding, between its corner blocks.
  struct CarvedRun {
    QRectF outer;       // the moulding's outer edge
    int side;           // 0 top, 1 right, 2 bottom, 3 left
    double start, end;  // along the rail from its outer corner
    double from, to;    // in from the outer edge, the band the carving takes up
  };
  struct Ornament {
    QPainterPath footprint;  // every shape it drew
    int rail;                // 0 top, 1 right, 2 bottom, 3 left; -1 a corner piece
  };
  std::vector<Moulding> mouldings;
  std::vector<CarvedRun> runs;
  std::vector<QRectF> cornerBlocks;
  std::vector<Ornament> ornaments;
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
  // print's edge, `width` units wide, shaped by its profile and lit. A
  // carved one has a corner block at each corner, with a rosette on it
  // unless `rosettes` is false (an ornament of the frame's sits there).
  void Moulding(double inset, double width, const Profile& profile, const Material& material,
                bool rosettes = true);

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
  FrameLayout layout;

 private:
  QPainter painter_;
};

// Paints raised, lit shapes onto a frame: ornaments with depth, casting a
// shadow on what they sit on. Shapes are given in the motif's own
// coordinates (about its centre, 1 across); `placement` takes them onto
// the frame.
class Relief {
 public:
  // Measuring only draws nothing: it gathers the footprint of what a
  // motif would draw, to fit it on the frame before it is drawn.
  enum class Mode { Draw, Measure };
  Relief(FrameCanvas& canvas, const QTransform& placement, std::uint32_t seed,
         Mode mode = Mode::Draw);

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
  // Every shape drawn so far, placed on the print.
  const QPainterPath& footprint() const { return footprint_; }
  // Another number for each use: the motif's own variety.
  std::uint32_t Next();

 private:
  FrameCanvas& canvas_;
  QTransform placement_;
  std::uint32_t seed_;
  std::uint32_t draws_ = 0;
  Mode mode_;
  QPainterPath footprint_;
  // Adds a shape in motif coordinates; true where it is to be drawn too.
  bool Took(const QPainterPath& shape);
};

}  // namespace lumenfold::content
