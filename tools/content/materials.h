#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace lumenfold::content {

// A colour with room above 255 for highlights; clamped when stored.
struct Rgb {
  double r = 0, g = 0, b = 0;
};
inline Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb Scale(Rgb a, double k) {
  return {a.r * k, a.g * k, a.b * k};
}
inline Rgb operator+(Rgb a, Rgb b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb FromHex(unsigned hex) {
  return {double(hex >> 16 & 255), double(hex >> 8 & 255), double(hex & 255)};
}

// Whole and fractional parts without a library call: these run for every
// pixel of every moulding.
inline double Floor(double x) {
  const auto i = double(std::int64_t(x));
  return x < i ? i - 1 : i;
}
inline double Fraction(double x) {
  return x - Floor(x);
}
// A smooth wave close to sin(x), from parabolic arcs.
inline double Wave(double x) {
  const double t = Fraction(x * (0.5 / M_PI));
  const double half = t < 0.5 ? t : t - 0.5;
  const double arc = 8 * half * (1 - 2 * half);
  return t < 0.5 ? arc : -arc;
}

// x to the power n for x in 0..1, close enough for a highlight's fall-off
// and far quicker than pow: (1 - n(1 - x)/8) to the eighth.
inline double Falloff(double x, double n) {
  double b = 1 - (1 - x) * n / 8;
  if (x <= 0 || b <= 0) return 0;
  b *= b;
  b *= b;
  return b * b;
}

// Light falls from the upper left, as on a wall near a window; the viewer
// looks straight at the picture.
struct Light {
  static constexpr double kX = -0.45, kY = -0.55, kZ = 0.70;
  // Half-way between the light and the viewer: (kX, kY, kZ + 1), made unit.
  static constexpr double kHalfX = -0.24422641, kHalfY = -0.29849894, kHalfZ = 0.92263310;
};

// One point of a surface as its material sees it: where it lies on the
// moulding (so grain can follow the rail) and how it faces the light.
struct Surface {
  double along = 0;               // design units along the rail
  double across = 0;              // design units in from the moulding's outer edge
  double t = 0;                   // 0 at the outer edge, 1 at the inner edge
  int side = 0;                   // 0 top, 1 right, 2 bottom, 3 left: each rail is its own board
  double nx = 0, ny = 0, nz = 1;  // the surface normal
  double height = 0;              // 0 at the lowest point of the profile, 1 at the highest
  double cavity = 0;              // 0 on open surfaces, towards 1 down in a hollow
  double detail = 0;              // 0 on the plain section, towards 1 on a carving

  // Light on a matt surface: 1 for a flat face.
  double Diffuse() const {
    const double lambert = nx * Light::kX + ny * Light::kY + nz * Light::kZ;
    return lambert > 0 ? lambert * (1 / Light::kZ) : 0;
  }
  // A highlight, tighter for larger shininess.
  double Specular(double shininess) const {
    return Falloff(nx * Light::kHalfX + ny * Light::kHalfY + nz * Light::kHalfZ, shininess);
  }
  // How bright the room is in the direction a mirror here reflects: a
  // bright window at the upper left, a lit ceiling, a darker floor.
  double Reflection(double sharpness) const;
};

using Material = std::function<Rgb(const Surface&)>;

// Deterministic smooth noise in 0..1 from a hashed lattice: no pattern
// repeats anywhere on a frame, and it is quick enough for every pixel of a
// moulding.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : seed_(seed * 0x27D4EB2FU + 0x165667B1U) {}
  // x and y within the range of an int.
  double operator()(double x, double y) const {
    const int fx = int(x) - (x < int(x)), fy = int(y) - (y < int(y));
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = Corner(fx, fy), b = Corner(fx + 1, fy);
    const double c = Corner(fx, fy + 1), d = Corner(fx + 1, fy + 1);
    const double top = a + (b - a) * tx;
    return top + (c + (d - c) * tx - top) * ty;
  }

 private:
  double Corner(int x, int y) const {
    std::uint32_t h = std::uint32_t(x) * 0x9E3779B1U ^ std::uint32_t(y) * 0x85EBCA77U ^ seed_;
    h ^= h >> 15;
    h *= 0x2C1B3C6DU;
    h ^= h >> 12;
    h *= 0x297A2D39U;
    h ^= h >> 15;
    return double(h & 0xFFFF) * (1.0 / 65535.0);
  }
  std::uint32_t seed_;
};

// ---- the materials of the library ------------------------------------------

struct WoodLook {
  unsigned light;          // earlywood
  unsigned dark;           // latewood and pores
  double rings = 10;       // growth rings per design unit across the board
  double figure = 1.0;     // how far the rings wander
  double pores = 0.5;      // open grain: dark flecks along the grain
  double rays = 0;         // quarter-sawn oak's silvery flecks
  double knots = 0;        // knots per design unit of rail
  double sheen = 0.35;     // the finish's gloss
  std::uint32_t seed = 1;  // one board differs from the next
  double ripple = 0;       // tiger maple's light and dark stripes across the grain
};
Material Wood(const WoodLook& look);

struct MetalLook {
  unsigned shadow;         // in the darkest reflection
  unsigned body;           // the metal's own colour
  unsigned shine;          // in the brightest
  double brushed = 0;      // 0 polished, 1 brushed along the rail
  double sharpness = 0.5;  // how crisp the room's reflection is
  double antique = 0;      // darker toning left in the hollows
  double bole = 0;         // red clay worn through on the high points
  double leaf = 0;         // the seams of gold leaf laid in squares
  std::uint32_t seed = 1;
};
Material Metal(const MetalLook& look);

struct PaintLook {
  unsigned colour;
  double gloss = 0.2;
  double wear = 0;         // paint rubbed off the edges and high points
  unsigned under = 0;      // what shows through the wear (wood or primer)
  bool woodUnder = false;  // the wear shows bare wood grain
  double brush = 0.3;      // brush marks along the rail
  double crackle = 0;      // a crazed old finish
  std::uint32_t seed = 1;
};
Material Paint(const PaintLook& look);

// A woven cloth wrapped over the moulding: linen, silk or velvet.
struct ClothLook {
  unsigned colour;
  double weave = 0.6;   // how strongly the threads show
  double threads = 90;  // threads per design unit
  double sheen = 0.1;   // silk shines, linen does not
  std::uint32_t seed = 1;
};
Material Cloth(const ClothLook& look);

// Painted bands of colour: across the moulding (a rainbow), or slanting
// along it (an airmail border).
struct BandsLook {
  std::vector<unsigned> colours;
  bool slanting = false;
  double width = 0.12;  // design units of one slanting band
  double gloss = 0.3;
};
Material Bands(const BandsLook& look);

}  // namespace lumenfold::content
