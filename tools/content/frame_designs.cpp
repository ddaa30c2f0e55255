#include "frame_designs.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "frame_canvas.h"
#include "materials.h"
#include "ornaments.h"
#include "profiles.h"
#include "style.h"

namespace lumenfold::content {

namespace {

// ---- how a framed picture is put together, from the outside in --------------

struct Moulding {
  // The lists below fill these fields by position as width, profile, material. The width also
  // decides where the next band or mat starts.
  double width;  // design units
  Profile profile;
  Material material;
};

// One board of a stack. The width is the strip left visible before this board's own cut, so layers
// of 0.24 and 0.05 give a broad board with a thin line of the second one inside it.
struct MatLayer {
  double width;  // design units of board showing
  Board board;
};

// The shape applies to the innermost mat's cut only; mats further out are cut as rectangles. A
// framing without mats ignores it and opens the whole rectangle inside the mouldings, so a shaped
// window needs at least one mat.
enum class Window { Rectangle, Rounded, Oval, Arch };

// The designs name these members with designated initialisers, which C++ accepts only in
// declaration order. Moving a member here means reordering the lists that use it.
struct Framing {
  Moulding moulding;
  std::vector<Moulding> inner = {};  // fillets and liners inside the moulding
  std::vector<MatLayer> mats = {};   // outermost first
  Window window = Window::Rectangle;
  std::vector<Ornament> ornaments = {};
  double depth = 0.05;  // how far the moulding stands above what it holds
};

// Returns the closed outline of an opening whose bounds are the pixel rectangle r. The canvas is
// needed only to turn the rounded corners' radius from design units into pixels.
QPainterPath WindowPath(const FrameCanvas& c, const QRectF& r, Window shape) {
  QPainterPath path;
  switch (shape) {
    case Window::Rectangle:
      path.addRect(r);
      break;
    case Window::Rounded:
      // The radius is absolute and equal on both axes, so the corners stay circular however long
      // the window is.
      path.addRoundedRect(r, c.U(0.16), c.U(0.16));
      break;
    case Window::Oval:
      path.addEllipse(r);
      break;
    // The height limit keeps some straight side below the curve. A 200 by 300 window takes
    // min(100, 135) = 100, a true half circle; a 400 by 200 one takes min(200, 90) = 90, so the
    // top becomes a flattened half ellipse.
    case Window::Arch: {
      // A round top over straight sides.
      const double radius = std::min(r.width() / 2, r.height() * 0.45);
      path.moveTo(r.left(), r.bottom());
      path.lineTo(r.left(), r.top() + radius);
      // Qt measures angles anticlockwise from three o'clock, so starting at 180 and sweeping -180
      // runs clockwise from the left side over the top to the right. The line before ends exactly
      // where the arc starts, so no joining segment appears.
      path.arcTo(QRectF(r.left(), r.top(), r.width(), 2 * radius), 180, -180);
      path.lineTo(r.right(), r.bottom());
      path.closeSubpath();
      break;
    }
  }
  return path;
}

void DrawFraming(FrameCanvas& c, const Framing& f, std::uint32_t seed) {
  // Where the frame has its own corner ornaments, they sit on plain blocks.
  const bool cornerPieces =
      std::any_of(f.ornaments.begin(), f.ornaments.end(),
                  [](const Ornament& o) { return o.placement == Placement::Corners; });
  c.Moulding(0, f.moulding.width, f.moulding.profile, f.moulding.material, !cornerPieces);
  double edge = f.moulding.width;
  for (const Moulding& band : f.inner) {
    c.Moulding(edge, band.width, band.profile, band.material);
    edge += band.width;
  }
  const QRectF sight = c.Inset(edge);
  QRectF outer = sight;
  QPainterPath window;
  window.addRect(sight);
  for (std::size_t i = 0; i < f.mats.size(); ++i) {
    const double w = c.U(f.mats[i].width);
    const QRectF cut = outer.adjusted(w, w, -w, -w);
    window = WindowPath(c, cut, i + 1 == f.mats.size() ? f.window : Window::Rectangle);
    c.Mat(outer, window, f.mats[i].board);
    outer = cut;
  }
  c.Open(window);
  c.EdgeShadow(sight, f.depth);
  // Each mat stands a board's thickness above the photo.
  if (!f.mats.empty()) {
    if (f.window == Window::Rectangle) {
      c.EdgeShadow(outer, 0.014);
    } else {
      c.ShapedEdgeShadow(window, 0.014);
    }
  }
  // Ornaments sit on the moulding, over the shadow it throws on the mat.
  for (const Ornament& ornament : f.ornaments) {
    PlaceOrnament(c, ornament, f.moulding.width, seed++);
  }
}

// The 32-bit FNV-1a hash, which gives the same seed for a name on every run and platform,
// something std::hash does not promise. Renaming a design therefore gives its ornaments a new
// seed.
std::uint32_t SeedOf(const std::string& name) {
  std::uint32_t seed = 2166136261U;
  // Plain char may be signed; the cast keeps a byte above 127 from being sign-extended and
  // flipping the upper bits. The unsigned product wraps modulo 2^32, as the hash intends.
  for (const char ch : name) seed = (seed ^ std::uint8_t(ch)) * 16777619U;
  return seed;
}

// Wraps a framing as a design that owns its data, so it can be drawn at any number of sizes.
// DrawFraming receives the seed by value, so its counting up never reaches the closure and each
// drawing starts from the same seed.
FrameDesign Framed(std::string name, Framing framing) {
  // Must be taken before the name is moved into the result.
  const std::uint32_t seed = SeedOf(name);
  return {std::move(name),
          [framing = std::move(framing), seed](FrameCanvas& c) { DrawFraming(c, framing, seed); }};
}

// ---- materials of the library ---------------------------------------------------

WoodLook Seeded(WoodLook look, std::uint32_t seed) {
  // The look arrives by value, so the shared constant it was copied from keeps its own seed.
  look.seed = seed;
  return look;
}

// These values are positional, so a change to WoodLook's field order would silently alter the
// woods. Fields left off the end keep their defaults; kTigerMaple is the one that sets two more.
// The designs pass these through the two-argument Wood, which fills in the seed.
const WoodLook kOak{0xd9b27a, 0x8e5f2e, 11, 1.0, 0.7, 0.5, 0, 0.3};
const WoodLook kWalnut{0x8a5a36, 0x3a2214, 9, 1.5, 0.6, 0, 0, 0.4};
const WoodLook kCherry{0xc8734a, 0x7e321c, 10, 1.0, 0.3, 0, 0, 0.6};
const WoodLook kMahogany{0xa8502f, 0x501d0e, 8, 1.2, 0.6, 0, 0, 0.55};
const WoodLook kMaple{0xf1dcb2, 0xc9a066, 14, 0.6, 0.2, 0, 0, 0.35};
const WoodLook kPine{0xe9c489, 0xb0733a, 7, 1.1, 0.15, 0, 0.45, 0.25};
const WoodLook kEbony{0x3d322b, 0x100c09, 16, 0.5, 0.3, 0, 0, 0.75};
const WoodLook kTeak{0xb9844c, 0x704622, 9, 1.3, 0.8, 0, 0, 0.3};
const WoodLook kRosewood{0x94412c, 0x3c130b, 12, 1.8, 0.5, 0, 0, 0.55};
const WoodLook kDriftwood{0xcfc8bb, 0x8c857a, 8, 1.4, 1.0, 0, 0.2, 0.03};
const WoodLook kAsh{0xeadcbf, 0xa98f66, 7, 0.9, 0.8, 0, 0, 0.25};
const WoodLook kTigerMaple{0xdcb274, 0x9a6530, 10, 0.6, 0.15, 0, 0, 0.35, 1, 0.7};
const WoodLook kBeech{0xe7c59a, 0xb98858, 12, 0.7, 0.3, 0.3, 0, 0.3};
const WoodLook kZebrano{0xe3c793, 0x5b4024, 18, 0.4, 0.2, 0, 0, 0.35};

// Also positional, beginning with three colours that run from dark to light. Lists differ in
// length: kChrome stops after five values and leaves the rest to MetalLook's defaults, while kGold
// spells out eight.
const MetalLook kGold{0x4a2f08, 0xc39234, 0xfff4d0, 0, 0.5, 0.3, 0, 1.0};
const MetalLook kAntiqueGold{0x3d2a0a, 0xa67c2e, 0xf3d68e, 0, 0.35, 0.9, 0.45, 1.0};
const MetalLook kSilverLeaf{0x4b4e54, 0xb5b9c0, 0xffffff, 0, 0.5, 0.35, 0, 1.0};
const MetalLook kBurnishedGold{0x6b4812, 0xd9aa45, 0xfff6d6, 0, 0.9, 0.15, 0, 0.3};
const MetalLook kChampagne{0x6e6048, 0xd8c8a2, 0xfffaf0, 0, 0.55, 0.2, 0, 0.6};
const MetalLook kAluminium{0x5e636b, 0xb9bec6, 0xf4f7fa, 1.0, 0.4};
const MetalLook kChrome{0x1e2227, 0x9aa1aa, 0xffffff, 0, 1.0};
const MetalLook kBrass{0x5a4414, 0xc2a04a, 0xfff0b0, 0.7, 0.5};
const MetalLook kBronze{0x2e1e10, 0x8a6234, 0xe0b57a, 0.3, 0.4, 0.7};
const MetalLook kCopper{0x5a2410, 0xc0703e, 0xffd0a8, 0, 0.8};
const MetalLook kPewter{0x4a4d50, 0x8e9297, 0xd7dade, 0.4, 0.3, 0.3};
const MetalLook kGunmetal{0x15181d, 0x4a525c, 0xc4ccd6, 0, 0.8};

// Lets one wood serve several designs under different seeds: kOak is used with 11, 32 and 51. This
// overload hides the one-argument Wood from ordinary lookup here, and the call still finds it
// through the namespace of its WoodLook argument.
Material Wood(const WoodLook& look, std::uint32_t seed) {
  return Wood(Seeded(look, seed));
}

// Lacquer, Satin and Chalk differ only in the second and last values, which run in opposite
// directions: 0.9 and 0.05 here, 0.35 and 0.3 for Satin, 0.05 and 0.9 for Chalk.
Material Lacquer(unsigned colour) {
  return Paint({colour, 0.9, 0, 0, false, 0.05});
}
Material Satin(unsigned colour) {
  return Paint({colour, 0.35, 0, 0, false, 0.3});
}
Material Chalk(unsigned colour) {
  return Paint({colour, 0.05, 0, 0, false, 0.9});
}

// Boards that name no core take the pale default, and each of these keeps the default bevel of
// 0.028 units.
const Board kWhiteMat{0xfbfaf6};
const Board kIvoryMat{0xf3ecdb};
const Board kCreamLinen{0xeee4cf, BoardFace::Linen};
const Board kGreyLinen{0xcfcbc2, BoardFace::Linen};
const Board kOatLinen{0xd9ccb2, BoardFace::Linen};
// The pale core draws a light line round the dark board's opening.
const Board kBlackMat{0x1d1d1f, BoardFace::Paper, 0xf3f1ea};
// The same face as kBlackMat with a dark core, so the bevel shows no light line. That suits the
// very narrow layers, where a pale cut would take up much of the strip: the bevel is 0.028 units
// and the strip 0.04.
const Board kBlackCoreMat{0x1d1d1f, BoardFace::Paper, 0x2a2a2c};
const Board kSageMat{0xb8c3aa};
const Board kSlateMat{0x5b6673};
const Board kBurgundySuede{0x6b1f2a, BoardFace::Suede, 0xf3ead8};
const Board kForestSuede{0x24452f, BoardFace::Suede, 0xf3ead8};
const Board kNavySuede{0x1f2c4a, BoardFace::Suede, 0xf3f0e8};
const Board kIvorySilk{0xf2ebdc, BoardFace::Silk, 0xfffdf8};
const Board kBlushSilk{0xf4dfe0, BoardFace::Silk, 0xfffdf8};

// A one-off board for a single design. Its core and bevel come from Board's defaults, so even a
// dark colour gets a pale cut.
Board Mat(unsigned colour, BoardFace face = BoardFace::Paper) {
  return {colour, face};
}

// Goes in a framing's inner list, where its width pushes the mats inwards. On a print 2000 pixels
// across its short side a unit is 500 pixels, so this band is 22.5 pixels wide.
Moulding GoldFillet() {
  return {0.045, HalfRound(0.9), Metal(kGold)};
}
Moulding SilverFillet() {
  return {0.04, HalfRound(0.9), Metal(kSilverLeaf)};
}
// In the designs that use it there is no mat, so the liner's inner edge is the edge of the opening
// itself.
Moulding LinenLiner(unsigned colour, double width = 0.16) {
  return {width, Bevel(0.6), Cloth({colour, 0.7, 80})};
}

// ---- the groups -------------------------------------------------------------------

std::vector<FrameDesign> WoodFrames() {
  return {
      Framed("Oak", {.moulding = {0.34, Ogee(0.58), Wood(kOak, 11)},
                     .inner = {GoldFillet()},
                     .mats = {{0.3, kCreamLinen}}}),
      Framed("Walnut",
             {.moulding = {0.42, Bevel(0.58), Wood(kWalnut, 12)}, .mats = {{0.28, kIvoryMat}}}),
      Framed("Cherry", {.moulding = {0.32, HalfRound(0.76), Wood(kCherry, 13)},
                        .mats = {{0.24, kIvoryMat}, {0.05, Mat(0x6e1f2a)}}}),
      Framed("Mahogany", {.moulding = {0.38, Stepped(0.64), Wood(kMahogany, 14)},
                          .inner = {GoldFillet()},
                          .mats = {{0.26, kCreamLinen}}}),
      Framed("Maple",
             {.moulding = {0.28, Box(0.58), Wood(kMaple, 15)}, .mats = {{0.34, kWhiteMat}}}),
      Framed("Knotty Pine",
             {.moulding = {0.4, Rustic(0.5), Wood(kPine, 16)}, .inner = {LinenLiner(0xe6dcc6)}}),
      Framed("Ebony",
             {.moulding = {0.3, Scoop(0.66), Wood(kEbony, 17)}, .mats = {{0.32, kWhiteMat}}}),
      Framed("Teak",
             {.moulding = {0.36, Reeded(0.44, 3), Wood(kTeak, 18)}, .mats = {{0.26, kSageMat}}}),
      Framed("Rosewood", {.moulding = {0.4, Ogee(0.6), Wood(kRosewood, 19)},
                          .inner = {GoldFillet()},
                          .mats = {{0.24, kIvoryMat}}}),
      Framed("Driftwood",
             {.moulding = {0.44, Rustic(0.54), Wood(kDriftwood, 20)}, .mats = {{0.24, kOatLinen}}}),
      Framed("Ash",
             {.moulding = {0.26, Flat(0.46), Wood(kAsh, 21)}, .mats = {{0.36, Mat(0xd9d6cf)}}}),
      Framed("Tiger Maple", {.moulding = {0.38, Cove(0.52), Wood(kTigerMaple, 22)},
                             .inner = {GoldFillet()},
                             .mats = {{0.26, kCreamLinen}}}),
      Framed("Beech",
             {.moulding = {0.3, HalfRound(0.66), Wood(kBeech, 23)}, .mats = {{0.3, kWhiteMat}}}),
      Framed("Zebrano", {.moulding = {0.34, Box(0.52), Wood(kZebrano, 24)},
                         .mats = {{0.26, Mat(0xf1ede4)}, {0.04, kBlackCoreMat}}}),
  };
}

std::vector<FrameDesign> GiltFrames() {
  const Profile louis =
      WithLeaves(WithBeads(Stepped(0.64), 0.64, 0.8, 9, 0.08), 0.12, 0.52, 3, 0.12);
  return {
      Framed("Louis", {.moulding = {0.44, louis, Metal(kGold)}, .mats = {{0.22, kIvoryMat}}}),
      Framed("Antique Gold", {.moulding = {0.46, WithEggAndDart(Ogee(0.6), 0.2, 0.55, 3.5, 0.13),
                                           Metal(kAntiqueGold)},
                              .inner = {GoldFillet()},
                              .mats = {{0.26, kForestSuede}},
                              .window = Window::Oval}),
      Framed("Silver Leaf",
             {.moulding = {0.38, WithRope(Scoop(0.64), 0.05, 0.26, 13, 0.15), Metal(kSilverLeaf)},
              .mats = {{0.3, kWhiteMat}}}),
      Framed("Burnished Gold", {.moulding = {0.34, Cove(0.58), Metal(kBurnishedGold)},
                                .mats = {{0.26, kIvoryMat}, {0.05, Mat(0x2b3a55)}}}),
      Framed("Baroque", {.moulding = {0.5, WithLeaves(Stepped(0.64), 0.1, 0.6, 2.2, 0.14),
                                      Metal(kAntiqueGold)},
                         .mats = {{0.22, kBurgundySuede}},
                         .ornaments = {{motifs::Cartouche(QColor(0xc9, 0x99, 0x3a)),
                                        Placement::Corners, 0.64, 0, 0.42}}}),
      Framed("Florentine",
             {.moulding = {0.36, WithFlutes(Flat(0.56), 0.15, 0.85, 14, 0.11),
                           Metal({0x3d2a0a, 0xb38a3a, 0xf5dc9a, 0, 0.3, 0.8, 0.2, 1})},
              .inner = {LinenLiner(0xe9e0cb, 0.18)}}),
      Framed("Champagne", {.moulding = {0.3, Reeded(0.54, 4), Metal(kChampagne)},
                           .mats = {{0.26, kWhiteMat}, {0.05, Mat(0xd8c8a2)}}}),
      Framed("Gilt Oval",
             {.moulding = {0.36, WithBeads(HalfRound(0.66), 0.7, 0.9, 12, 0.08), Metal(kGold)},
              .mats = {{0.3, kIvorySilk}},
              .window = Window::Oval}),
  };
}

std::vector<FrameDesign> MetalFrames() {
  // Slim mouldings with broader mats. Brushed Aluminium comes to 0.2 + 0.38 = 0.58 a side, which
  // leaves 2.84 of the short side's 4 units for the photo.
  return {
      Framed("Brushed Aluminium",
             {.moulding = {0.2, Box(0.7), Metal(kAluminium)}, .mats = {{0.38, kWhiteMat}}}),
      Framed("Polished Chrome",
             {.moulding = {0.22, HalfRound(0.82), Metal(kChrome)}, .mats = {{0.34, kBlackMat}}}),
      Framed("Brushed Brass",
             {.moulding = {0.24, Flat(0.5), Metal(kBrass)}, .mats = {{0.32, kIvoryMat}}}),
      Framed("Bronze",
             {.moulding = {0.32, Ogee(0.62), Metal(kBronze)}, .mats = {{0.28, kSageMat}}}),
      Framed("Copper",
             {.moulding = {0.26, Cove(0.62), Metal(kCopper)}, .mats = {{0.3, kIvoryMat}}}),
      Framed("Pewter",
             {.moulding = {0.3, Bevel(0.66), Metal(kPewter)}, .mats = {{0.3, kGreyLinen}}}),
      Framed("Gunmetal", {.moulding = {0.22, Box(0.72), Metal(kGunmetal)},
                          .mats = {{0.28, kWhiteMat}, {0.05, kSlateMat}}}),
  };
}

std::vector<FrameDesign> ModernFrames() {
  // Float has no mat, so its opening begins right after the dark inner band, at 0.14 + 0.08 =
  // 0.22, and its larger depth replaces the default 0.05 for the one shadow it gets. Triple Mat
  // cuts at 0.44, 0.48 and 0.52, so its two inner boards read as thin lines.
  return {
      Framed("Gallery White",
             {.moulding = {0.16, Box(0.76), Satin(0xf4f2ee)}, .mats = {{0.46, kWhiteMat}}}),
      Framed("Gallery Black",
             {.moulding = {0.16, Box(0.76), Satin(0x1e1e1f)}, .mats = {{0.46, kWhiteMat}}}),
      Framed("Float", {.moulding = {0.14, Box(0.9), Satin(0x262627)},
                       .inner = {{0.08, Cove(-0.8), Satin(0x0e0e0f)}},
                       .depth = 0.08}),
      Framed("Double Mat", {.moulding = {0.18, Flat(0.56), Satin(0x3a3d42)},
                            .mats = {{0.3, Mat(0xdadcdf)}, {0.06, kWhiteMat}}}),
      Framed("Triple Mat", {.moulding = {0.14, Box(0.86), Satin(0x161617)},
                            .mats = {{0.3, kWhiteMat}, {0.04, kBlackCoreMat}, {0.04, kWhiteMat}}}),
      Framed("Rounded Slate", {.moulding = {0.22, HalfRound(0.72), Satin(0x3f5873)},
                               .mats = {{0.3, Mat(0xe9eef2)}},
                               .window = Window::Rounded}),
      Framed("Oval Walnut", {.moulding = {0.2, Flat(0.6), Wood(kWalnut, 31)},
                             .mats = {{0.34, kIvoryMat}},
                             .window = Window::Oval}),
      Framed("Arch", {.moulding = {0.2, Box(0.6), Wood(kOak, 32)},
                      .mats = {{0.34, kWhiteMat}},
                      .window = Window::Arch}),
  };
}

std::vector<FrameDesign> PaintedFrames() {
  // The eight-value Paint lists set two trailing fields that Lacquer, Satin and Chalk leave at
  // their defaults.
  return {
      Framed("Farmhouse White",
             {.moulding = {0.42, Rustic(0.48), Paint({0xefebe2, 0.08, 0.8, 0, true, 0.8, 0, 41})},
              .mats = {{0.22, kOatLinen}}}),
      Framed("Weathered Blue",
             {.moulding = {0.4, Ogee(0.5), Paint({0x6f8fa8, 0.08, 0.9, 0, true, 0.8, 0, 42})},
              .mats = {{0.24, kWhiteMat}}}),
      Framed("Sage Chalk",
             {.moulding = {0.34, Flat(0.48), Chalk(0x9fae92)}, .mats = {{0.3, kIvoryMat}}}),
      Framed("Red Lacquer", {.moulding = {0.34, Ogee(0.7), Lacquer(0x9e1b1e)},
                             .inner = {GoldFillet()},
                             .mats = {{0.26, kIvoryMat}}}),
      Framed("Black Lacquer", {.moulding = {0.36, Stepped(0.66), Lacquer(0x111113)},
                               .inner = {GoldFillet()},
                               .mats = {{0.26, kWhiteMat}}}),
      Framed("Crackle Cream",
             {.moulding = {0.38, Cove(0.52),
                           Paint({0xe9dfc6, 0.15, 0.3, 0x8a6a40, false, 0.4, 1.0, 43})},
              .mats = {{0.24, kCreamLinen}}}),
      Framed("Duck Egg", {.moulding = {0.36, HalfRound(0.56),
                                       Paint({0xa9cdc4, 0.1, 0.6, 0xf4f0e6, false, 0.7, 0, 44})},
                          .mats = {{0.26, kWhiteMat}}}),
  };
}

std::vector<FrameDesign> HolidayFrames() {
  // Ornaments are painted in list order, so where two kinds overlap the later one lies on top: in
  // New Year the corner stars cover the bursts. Corner and top-and-bottom entries give 0 as their
  // second number, while running and scattered entries give a positive one.
  return {
      Framed("Christmas Holly",
             {.moulding = {0.49, Flat(0.36), Lacquer(0x8e1418)},
              .inner = {GoldFillet()},
              .mats = {{0.2, kIvoryMat}},
              .ornaments = {{motifs::HollySprig(), Placement::Corners, 0.74, 0, 0.42},
                            {motifs::HollyBerries(), Placement::Along, 0.46, 0.8}}}),
      Framed("Snowflakes", {.moulding = {0.48, Flat(0.38), Satin(0x3f6f9e)},
                            .inner = {SilverFillet()},
                            .mats = {{0.2, kWhiteMat}},
                            .ornaments = {{motifs::Snowflake(QColor(0xf6, 0xfa, 0xff)),
                                           Placement::Scattered, 0.4, 0.6, 0.5, true}}}),
      Framed("Halloween", {.moulding = {0.49, Rustic(0.36), Satin(0x231a2b)},
                           .mats = {{0.2, Mat(0xe3862c)}},
                           .ornaments = {{motifs::Pumpkin(), Placement::Corners, 0.64, 0, 0.46},
                                         {motifs::Bat(), Placement::Along, 0.44, 0.9}}}),
      Framed("Easter", {.moulding = {0.48, HalfRound(0.38), Satin(0xf5e7a6)},
                        .mats = {{0.2, kWhiteMat}},
                        .ornaments = {{motifs::Egg(), Placement::Along, 0.46, 0.62}}}),
      Framed("Valentine", {.moulding = {0.46, Cove(0.3), Cloth({0xd9485f, 0.15, 110, 0.25})},
                           .inner = {GoldFillet()},
                           .mats = {{0.2, kBlushSilk}},
                           .ornaments = {{motifs::Heart(QColor(0xc8, 0x15, 0x3a)), Placement::Along,
                                          0.42, 0.62}}}),
      Framed("New Year", {.moulding = {0.46, Flat(0.38), Lacquer(0x121420)},
                          .inner = {GoldFillet()},
                          .mats = {{0.2, kNavySuede}},
                          .ornaments = {{motifs::Burst(QColor(0xe8, 0xc0, 0x5a)),
                                         Placement::Scattered, 0.44, 0.72, 0.5, true},
                                        {motifs::Star(QColor(0xe8, 0xc0, 0x5a)), Placement::Corners,
                                         0.5, 0, 0.5}}}),
      Framed("Harvest",
             {.moulding = {0.48, Rustic(0.38), Wood(kOak, 51)},
              .mats = {{0.2, kOatLinen}},
              .ornaments = {{motifs::MapleLeaf(), Placement::Scattered, 0.42, 0.62, 0.5, true},
                            {motifs::Acorn(), Placement::Corners, 0.48, 0, 0.5}}}),
      Framed("Hanukkah",
             {.moulding = {0.46, Flat(0.38), Satin(0x1d3f7a)},
              .inner = {SilverFillet()},
              .mats = {{0.2, kWhiteMat}},
              .ornaments = {{motifs::Star(QColor(0xd9, 0xe0, 0xea), 6), Placement::Along, 0.4, 0.7},
                            {motifs::Candle(), Placement::Corners, 0.58, 0, 0.5}}}),
  };
}

std::vector<FrameDesign> KidsFrames() {
  // The mouldings are wide, 0.44 to 0.49, and the mats narrow, 0.16 to 0.18, which gives the
  // ornaments room while the opening still starts no further in than 0.67.
  return {
      Framed("Balloons", {.moulding = {0.49, HalfRound(0.36), Satin(0x8fcbed)},
                          .mats = {{0.18, kWhiteMat}},
                          .ornaments = {{motifs::Balloon(), Placement::Scattered, 0.52, 0.62}}}),
      Framed("Stars and Moon", {.moulding = {0.48, Flat(0.38), Satin(0x1f2f66)},
                                .mats = {{0.18, Mat(0xfff3c4)}},
                                .ornaments = {{motifs::Moon(QColor(0xf7, 0xd9, 0x6b)),
                                               Placement::Corners, 0.6, 0, 0.5},
                                              {motifs::Star(QColor(0xf9, 0xd2, 0x4a)),
                                               Placement::Scattered, 0.32, 0.52, 0.5, true}}}),
      Framed("Rainbow",
             {.moulding = {0.44, Flat(0.32),
                           Bands({{0xe63946, 0xf4a261, 0xf9d949, 0x52b788, 0x4895ef, 0x7b2cbf}})},
              .mats = {{0.16, kWhiteMat}}}),
      Framed("Crayons",
             {.moulding = {0.44, Flat(0.32), Satin(0xfdf8ee)},
              .mats = {{0.16, kWhiteMat}},
              .ornaments = {{motifs::Crayon(), Placement::Along, 0.56, 0.62, 0.5, true}}}),
      Framed("Building Blocks", {.moulding = {0.48, Box(0.3), Wood(kBeech, 61)},
                                 .mats = {{0.16, Mat(0xfdfaf2)}},
                                 .ornaments = {{motifs::Block(), Placement::Along, 0.46, 0.64}}}),
      Framed("Space Rockets", {.moulding = {0.48, Flat(0.38), Satin(0x162044)},
                               .mats = {{0.18, Mat(0xd9ecff)}},
                               .ornaments = {{motifs::Rocket(), Placement::Corners, 0.7, 0, 0.5},
                                             {motifs::Star(QColor(0xff, 0xf1, 0xa8), 4),
                                              Placement::Scattered, 0.24, 0.4, 0.5, true}}}),
      Framed("Polka Dots", {.moulding = {0.44, HalfRound(0.32), Satin(0xf28cb1)},
                            .mats = {{0.18, kWhiteMat}},
                            .ornaments = {{motifs::Dot(), Placement::Scattered, 0.2, 0.34}}}),
  };
}

std::vector<FrameDesign> WeddingFrames() {
  // Lace and Satin Bow shape their windows, which works because each has a mat to cut. The pearls
  // are placed against the 0.4 moulding, and the 0.04 silver fillet is not part of that width.
  return {
      Framed("Pearls", {.moulding = {0.4, Cove(0.5), Lacquer(0xf6f3ec)},
                        .inner = {SilverFillet()},
                        .mats = {{0.26, kIvorySilk}},
                        .ornaments = {{motifs::Pearl(), Placement::Along, 0.09, 0.1, 0.78}}}),
      Framed("Roses", {.moulding = {0.44, Ogee(0.4), Satin(0xf5efe3)},
                       .mats = {{0.22, kBlushSilk}},
                       .ornaments = {{motifs::Rose(QColor(0xe6, 0x8a, 0x9a)), Placement::Corners,
                                      0.7, 0, 0.46}}}),
      Framed("Golden Rings",
             {.moulding = {0.4, Stepped(0.52), Metal(kBurnishedGold)},
              .mats = {{0.24, kIvoryMat}, {0.04, Mat(0xd9c38a)}},
              .ornaments = {{motifs::Rings(), Placement::TopAndBottom, 0.6, 0, 0.46}}}),
      Framed("Lace", {.moulding = {0.42, Flat(0.34), Satin(0xf7f4ee)},
                      .mats = {{0.26, kIvorySilk}},
                      .window = Window::Oval,
                      .ornaments = {{motifs::Lace(), Placement::Along, 0.42, 0.48}}}),
      Framed("Doves", {.moulding = {0.42, Scoop(0.42), Satin(0x8fa6c0)},
                       .mats = {{0.24, kWhiteMat}},
                       .ornaments = {{motifs::Dove(), Placement::Corners, 0.64, 0, 0.5}}}),
      Framed("Satin Bow", {.moulding = {0.4, HalfRound(0.44), Cloth({0xf3e9dc, 0.12, 160, 0.5})},
                           .mats = {{0.24, kIvoryMat}},
                           .window = Window::Arch,
                           .ornaments = {{motifs::Bow(QColor(0xe9, 0xd9, 0xc2)),
                                          Placement::TopAndBottom, 0.68, 0, 0.5}}}),
  };
}

std::vector<FrameDesign> TravelFrames() {
  return {
      Framed("Postage Stamps",
             {.moulding = {0.49, Flat(0.22), Chalk(0xc9ad82)},
              .mats = {{0.16, kWhiteMat}},
              .ornaments = {{motifs::Stamp(), Placement::Scattered, 0.48, 0.56}}}),
      Framed("Compass",
             {.moulding = {0.44, WithRope(Flat(0.4), 0.78, 0.94, 14, 0.1), Wood(kWalnut, 71)},
              .mats = {{0.22, kCreamLinen}},
              .ornaments = {{motifs::CompassRose(), Placement::Corners, 0.64, 0, 0.42}}}),
      Framed("Seashells", {.moulding = {0.46, Rustic(0.38), Wood(kDriftwood, 72)},
                           .mats = {{0.2, Mat(0xe9f1f2)}},
                           .ornaments = {{motifs::Shell(), Placement::Along, 0.46, 0.64}}}),
      Framed("Airmail",
             {.moulding = {0.34, Flat(0.24),
                           Bands({{0xc8293b, 0xfbfaf5, 0x25468f, 0xfbfaf5}, true, 0.1, 0.1})},
              .mats = {{0.3, kWhiteMat}},
              .ornaments = {{motifs::Airplane(), Placement::Corners, 0.4, 0, 0.5}}}),
      Framed("Leather Journal",
             {.moulding = {0.4, HalfRound(0.44),
                           Paint({0x6b3f22, 0.25, 0.25, 0x3a2212, false, 0.2, 0.35, 73})},
              .mats = {{0.24, Mat(0xefe3c8)}},
              .ornaments = {{motifs::Stitch(), Placement::Along, 0.07, 0.11, 0.16, true},
                            {motifs::Stitch(), Placement::Along, 0.07, 0.11, 0.84, true}}}),
      Framed("Nautical", {.moulding = {0.44, WithRope(HalfRound(0.48), 0.1, 0.9, 5, 0.12),
                                       Paint({0x233a63, 0.3, 0.2, 0xe9e2d0, false, 0.3, 0, 74})},
                          .mats = {{0.22, kWhiteMat}},
                          .ornaments = {{motifs::Anchor(), Placement::Corners, 0.58, 0, 0.5}}}),
  };
}

std::vector<FrameDesign> FloralFrames() {
  // Each of these has one rectangular mat 0.2 wide. Tulips opens at 0.44 + 0.2 = 0.64 a side,
  // leaving 2.72 units of the short side.
  return {
      Framed("Rose Garden", {.moulding = {0.46, Flat(0.3), Satin(0xe9efe0)},
                             .mats = {{0.2, kIvoryMat}},
                             .ornaments = {{motifs::Rose(QColor(0xd6, 0x4f, 0x6e)),
                                            Placement::Along, 0.5, 0.72}}}),
      Framed("Daisies",
             {.moulding = {0.44, HalfRound(0.32), Satin(0x8fb8de)},
              .mats = {{0.2, kWhiteMat}},
              .ornaments = {{motifs::Daisy(), Placement::Scattered, 0.42, 0.54, 0.5, true}}}),
      Framed("Lavender",
             {.moulding = {0.44, Flat(0.32), Chalk(0xe6e0ee)},
              .mats = {{0.2, kWhiteMat}},
              .ornaments = {{motifs::Lavender(), Placement::Along, 0.46, 0.34, 0.5, true}}}),
      Framed("Cherry Blossom",
             {.moulding = {0.44, Ogee(0.4), Lacquer(0x1c1417)},
              .mats = {{0.2, kBlushSilk}},
              .ornaments = {{motifs::Blossom(), Placement::Scattered, 0.38, 0.5, 0.5, true}}}),
      Framed("Sunflowers", {.moulding = {0.48, Flat(0.3), Satin(0x5d8a45)},
                            .mats = {{0.2, Mat(0xfff7dc)}},
                            .ornaments = {{motifs::Sunflower(), Placement::Along, 0.52, 0.76}}}),
      Framed("Tulips", {.moulding = {0.44, Flat(0.32), Satin(0xf1f6ea)},
                        .mats = {{0.2, kWhiteMat}},
                        .ornaments = {{motifs::Tulip(), Placement::Along, 0.5, 0.54}}}),
  };
}

// ---- the retro group: pictures mounted the way old prints were -------------------

void FilmStrip(FrameCanvas& c) {
  // The strip runs along the longer side, and a square print counts as landscape. The gradient,
  // the rows of holes and the window's margins all follow this one choice. The gradient runs
  // across the strip, so both long edges are lighter than the middle.
  const bool landscape = c.width >= c.height;
  QLinearGradient base(0, 0, landscape ? 0 : c.width, landscape ? c.height : 0);
  base.setColorAt(0, QColor(0x26, 0x22, 0x1e));
  base.setColorAt(0.5, QColor(0x12, 0x10, 0x0e));
  base.setColorAt(1, QColor(0x22, 0x1e, 0x1b));
  c.painter().fillRect(QRectF(0, 0, c.width, c.height), base);
  const double band = c.U(0.3), hole = c.U(0.1), pitch = c.U(0.19);
  const double length = landscape ? c.width : c.height;
  const double across = landscape ? c.height : c.width;
  // Starting half a pitch in and stopping at the end can leave the last hole cut off by the
  // print's edge, as on real film. With 500 pixels to the unit the pitch is 95, so a 3000 pixel
  // strip gets 32 holes a row, the last centred at 2992.5.
  for (double d = pitch / 2; d < length; d += pitch) {
    // One row down the middle of each 0.3 band, 0.15 units from either long edge.
    for (const double at : {band / 2, across - band / 2}) {
      const QPointF centre = landscape ? QPointF(d, at) : QPointF(at, d);
      const QRectF r(centre.x() - hole * 0.55, centre.y() - hole * 0.45, hole * 1.1, hole * 0.9);
      QPainterPath sprocket;
      sprocket.addRoundedRect(r, hole * 0.2, hole * 0.2);
      // The holes are painted a pale colour and not opened, so the photo shows only through the
      // main window.
      c.painter().fillPath(sprocket, QColor(0xe9, 0xe4, 0xd8));
      c.ShapedEdgeShadow(sprocket, 0.02);
    }
  }
  // The 0.38 margins on the long sides clear the 0.3 bands of holes by 0.08 units; the short ends
  // keep only a 0.1 margin.
  const QRectF window = landscape ? c.Inset(0.1, 0.38, 0.1, 0.38) : c.Inset(0.38, 0.1, 0.38, 0.1);
  QPainterPath opening;
  opening.addRoundedRect(window, c.U(0.04), c.U(0.04));
  c.Open(opening);
  c.ShapedEdgeShadow(opening, 0.02);
}

void InstantPhoto(FrameCanvas& c) {
  // The deep bottom margin makes the familiar instant-print shape. A square print, 4 units each
  // way, gets an opening 3.56 wide and 2.98 high.
  const QRectF window = c.Inset(0.22, 0.22, 0.22, 0.8);
  QPainterPath opening;
  opening.addRect(window);
  // The board covers the whole print, since there is no moulding, and its bevel is 0.012 instead
  // of the usual 0.028 so that it reads as thin card.
  c.Mat(QRectF(0, 0, c.width, c.height), opening, {0xf9f8f4, BoardFace::Paper, 0xd9d5cc, 0.012});
  c.Open(opening);
  c.EdgeShadow(window, 0.02);
}

void SlideMount(FrameCanvas& c) {
  c.Moulding(0, 0.38, Flat(0.3), Paint({0xdedbd3, 0.25, 0, 0, false, 0}));
  QPainterPath opening;
  opening.addRoundedRect(c.Inset(0.38), c.U(0.1), c.U(0.1));
  // The board and its opening share the same bounds, so the board's face fills only the four
  // corners that the rounding cuts off. Without it those corners would stay unpainted, because the
  // moulding stops at the square edge.
  c.Mat(c.Inset(0.38), opening, {0xcfcbc2, BoardFace::Paper, 0x9e9a90, 0.02});
  c.Open(opening);
  c.ShapedEdgeShadow(opening, 0.03);
}

void AlbumCorners(FrameCanvas& c) {
  // The photo, its pale border and the page are nested: the photo lies 0.38 units in and the
  // border reaches out another 0.06, to 0.32.
  const QRectF photo = c.Inset(0.38);
  const QRectF border = photo.adjusted(-c.U(0.06), -c.U(0.06), c.U(0.06), c.U(0.06));
  QPainterPath print;
  print.addRect(border);
  // Paints the page round the print. The core matches the face and the bevel is only 0.001, so no
  // cut shows where the border begins.
  c.Mat(QRectF(0, 0, c.width, c.height), print, {0x1c1c1e, BoardFace::Suede, 0x1c1c1e, 0.001});
  // Fills the photo's area as well; opening the photo afterwards leaves just the 0.06 strip round
  // it.
  c.painter().fillRect(border, QColor(0xf6, 0xf2, 0xe8));
  QPainterPath opening;
  opening.addRect(photo);
  c.Open(opening);
  c.EdgeShadow(photo, 0.012);
  // The paper corners that hold the print down, standing off the page.
  for (int corner = 0; corner < 4; ++corner) {
    // Goes clockwise from the top left. Corners 0 and 3 are on the left and 0 and 1 at the top, so
    // corner 2, with both signs negative, is the bottom right.
    const double sx = corner % 3 == 0 ? 1 : -1, sy = corner < 2 ? 1 : -1;
    const QPointF at(sx > 0 ? border.left() - c.U(0.02) : border.right() + c.U(0.02),
                     sy > 0 ? border.top() - c.U(0.02) : border.bottom() + c.U(0.02));
    QTransform placement;
    // With Qt a point is scaled first and then moved, although translate is called first. Swapping
    // the calls would scale the offset too. The negative scales mirror the one triangle so that
    // its legs run inwards from each corner.
    placement.translate(at.x(), at.y());
    placement.scale(c.U(0.3) * sx, c.U(0.3) * sy);
    Relief relief(c, placement, std::uint32_t(corner));
    QPainterPath triangle(QPointF(0, 0));
    triangle.lineTo(1, 0);
    triangle.lineTo(0, 1);
    triangle.closeSubpath();
    // Drawn after the opening is cut because the triangle lies over the photo's corner, 0.08 units
    // in each way from the right angle, with legs 0.3 long. Cut later, that part would vanish. The
    // height is in motif units, so 0.03 comes to 0.009 design units.
    relief.Raised(triangle, QBrush(QColor(0x2c, 0x2c, 0x2e)), 0.03, 0.3);
  }
}

void DeckleEdge(FrameCanvas& c) {
  // Lays a torn-looking edge by stepping round this rectangle and nudging each point across the
  // side it is on.
  const QRectF r = c.Inset(0.3);
  QPainterPath window;
  // A fixed number of steps, whatever the size, so a larger print gets longer steps and not more
  // ragged ones.
  const int n = 480;
  const double perimeter = 2 * (r.width() + r.height());
  for (int i = 0; i <= n; ++i) {
    double d = perimeter * i / n;
    // Noise from 0 to 1 becomes a shift of up to 0.025 units either way. It depends on the step
    // number and a constant, so the edge comes out the same on each drawing and scales with the
    // print.
    const double jitter = c.U(0.025) * (ValueNoise(i * 0.7, 0, 91) - 0.5) * 2;
    QPointF q;
    // Each failed test takes its side's length off d, so the order of the tests matters. For a
    // 1000 by 600 rectangle, step 180 gives d = 1200, which becomes 200 down the right side.
    if (d < r.width()) {
      q = QPointF(r.left() + d, r.top() + jitter);
    } else if ((d -= r.width()) < r.height()) {
      q = QPointF(r.right() + jitter, r.top() + d);
    } else if ((d -= r.height()) < r.width()) {
      q = QPointF(r.right() - d, r.bottom() + jitter);
    } else {
      q = QPointF(r.left() + jitter, r.bottom() - (d - r.height()));
    }
    if (i == 0) {
      window.moveTo(q);
    } else {
      window.lineTo(q);
    }
  }
  window.closeSubpath();
  c.Mat(QRectF(0, 0, c.width, c.height), window, {0xf8f3e6, BoardFace::Paper, 0xfffcf4, 0.006});
  c.painter().setPen(QPen(QColor(0xc9, 0xb8, 0x92), c.U(0.008)));
  // An outline only: drawRect would otherwise fill its inside, board and window alike, with
  // whatever brush the painter held.
  c.painter().setBrush(Qt::NoBrush);
  c.painter().drawRect(c.Inset(0.12));
  // The painter belongs to the canvas and is shared by its other methods, so the border's pen must
  // not carry over into the calls that follow.
  c.painter().setPen(Qt::NoPen);
  c.Open(window);
  c.ShapedEdgeShadow(window, 0.012);
}

std::vector<FrameDesign> RetroFrames() {
  // The first five are plain functions stored directly as the draw callable. They take no seed
  // from the name, so renaming one leaves its look alone. Cased Image goes through Framed and
  // opens at 0.34 + 0.12 + 0.26 = 0.72.
  return {
      {"Film Strip", FilmStrip},
      {"Instant Photo", InstantPhoto},
      {"Slide Mount", SlideMount},
      {"Album Corners", AlbumCorners},
      {"Deckle Edge", DeckleEdge},
      Framed("Cased Image",
             {.moulding = {0.34, Cove(0.48), Cloth({0x5a1420, 0.25, 150, 0.08})},
              .inner = {{0.12, WithBeads(Flat(0.4), 0.3, 0.7, 14, 0.15), Metal(kBrass)}},
              .mats = {{0.26, {0xb59456, BoardFace::Silk, 0xe8d49a}}},
              .window = Window::Oval}),
  };
}

}  // namespace

// The folder names, lettered on the tags in each language (the "Group" words).
std::vector<FrameGroup> FrameLibraryDesigns() {
  return {
      {QT_TRANSLATE_NOOP("Group", "Wood"), WoodFrames(), 0, Lettering::BrassPlate},
      {QT_TRANSLATE_NOOP("Group", "Gilt"), GiltFrames(), 0, Lettering::GiltScript},
      {QT_TRANSLATE_NOOP("Group", "Metal"), MetalFrames(), 0, Lettering::SteelPlate},
      {QT_TRANSLATE_NOOP("Group", "Modern"), ModernFrames(), 4, Lettering::Gallery},
      {QT_TRANSLATE_NOOP("Group", "Painted"), PaintedFrames(), 1, Lettering::SignPaint},
      {QT_TRANSLATE_NOOP("Group", "Holidays"), HolidayFrames(), 0, Lettering::Ribbon},
      {QT_TRANSLATE_NOOP("Group", "Kids"), KidsFrames(), 0, Lettering::Playful},
      {QT_TRANSLATE_NOOP("Group", "Wedding"), WeddingFrames(), 1, Lettering::Script},
      {QT_TRANSLATE_NOOP("Group", "Travel"), TravelFrames(), 0, Lettering::LuggageLabel},
      {QT_TRANSLATE_NOOP("Group", "Floral"), FloralFrames(), 0, Lettering::Botanical},
      {QT_TRANSLATE_NOOP("Group", "Retro"), RetroFrames(), 0, Lettering::FilmLabel},
  };
}

FrameDesign SplashFrame() {
  // The list is a temporary, so the design is copied out by value before the list is destroyed.
  return GiltFrames().front();
}

Image DrawFrame(const FrameDesign& design, QSize size, FrameLayout* layout) {
  Image image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    FrameCanvas canvas(image);
    design.draw(canvas);
    if (layout) *layout = std::move(canvas.layout);
  }
  return image;
}

}  // namespace lumenfold::content
