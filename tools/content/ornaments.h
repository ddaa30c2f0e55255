#pragma once

#include <QColor>
#include <functional>
#include <vector>

#include "frame_canvas.h"

namespace lumenfold::content {

// A drawn ornament, in its own coordinates: centred on the origin, about
// one across, y down. It draws with raised, lit shapes; `Relief::Next()`
// gives each copy its own variety.
using Motif = std::function<void(Relief&)>;

// Where a frame's ornaments sit on its moulding.
enum class Placement {
  Corners,       // one in each corner, mirrored to face the middle
  TopAndBottom,  // one at the middle of the top and bottom rails
  Along,         // evenly along every rail, clear of the corners
  Scattered,     // here and there along every rail, turned at random
};

struct Ornament {
  Motif motif;
  Placement placement = Placement::Corners;
  double size = 0.4;     // design units across
  double spacing = 0.6;  // design units between ornaments along a rail
  double across = 0.5;   // where across the moulding: 0 outer edge, 1 inner
  bool turned = false;   // along the side rails, turned to follow them
};

// Draws the ornament on a moulding `width` units wide at the print's edge.
void PlaceOrnament(FrameCanvas& canvas, const Ornament& ornament, double width, std::uint32_t seed);

namespace motifs {

// Holidays.
Motif HollySprig();
Motif HollyBerries();
Motif Snowflake(QColor colour);
Motif Star(QColor colour, int points = 5);
Motif Pumpkin();
Motif Bat();
Motif Egg();
Motif Heart(QColor colour);
Motif Burst(QColor colour);
Motif Bauble();
Motif MapleLeaf();
Motif Acorn();
Motif Candle();

// Children.
Motif Balloon();
Motif Crayon();
Motif Block();
Motif Rocket();
Motif Moon(QColor colour);
Motif Dot();

// Flowers and leaves.
Motif Rose(QColor colour);
Motif Daisy();
Motif Lavender();
Motif Blossom();
Motif Sunflower();
Motif Leaf(QColor colour);
Motif Tulip();

// Weddings.
Motif Pearl();
Motif Rings();
Motif Dove();
Motif Bow(QColor colour);
Motif Lace();

// Travel.
Motif Stamp();
Motif CompassRose();
Motif Shell();
Motif Anchor();
Motif Airplane();
Motif Stitch();

// Gilt work.
Motif Cartouche(QColor gold);

}  // namespace motifs

}  // namespace lumenfold::content
