#include "materials.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "style.h"

namespace lumenfold::content {

namespace {

double Smooth(double a, double b, double x) {
  const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

const Rgb kWhite{255, 255, 255};

}  // namespace

double Surface::Reflection(double sharpness) const {
  // The viewer looks along -z: the mirror direction is 2(n.v)n - v.
  const double rx = 2 * nz * nx, ry = 2 * nz * ny, rz = 2 * nz * nz - 1;
  const double toWindow = rx * Light::kX + ry * Light::kY + rz * Light::kZ;
  // The room is brighter towards the window, darker away from it.
  const double towards = (toWindow + 1) / 2;
  const double room = 0.22 + 0.62 * towards * towards;
  // Polished metal shows a crisp edge where the floor meets the wall.
  const double horizon = sharpness * sharpness * (Smooth(-0.04, 0.04, 0.1 - ry) - 0.5) * 0.8;
  const double window = Falloff(toWindow, 6 + 60 * sharpness) * (0.7 + 0.7 * sharpness);
  return room + horizon + window;
}

namespace {

// Noise tables shared by the copies of a material (a frame is drawn at four
// sizes, on several threads; the tables are only read).
struct NoiseSet {
  explicit NoiseSet(std::uint32_t seed) {
    for (std::uint32_t i = 0; i < 6; ++i)
      fields.emplace_back(std::make_unique<Noise>(seed * 8 + i));
  }
  const Noise& operator[](std::size_t i) const { return *fields[i]; }
  std::vector<std::unique_ptr<Noise>> fields;
};

// Where a rail's board starts in the tree: each rail shows its own stretch.
double BoardOffset(int side) {
  return side * 37.7;
}

struct Knot {
  int side;
  double along, across, radius;
};

}  // namespace

Material Wood(const WoodLook& look) {
  const auto noise = std::make_shared<const NoiseSet>(look.seed);
  const Rgb light = FromHex(look.light), dark = FromHex(look.dark);
  // A few knots per rail, placed by the seed.
  auto knots = std::make_shared<std::vector<Knot>>();
  if (look.knots > 0) {
    for (int side = 0; side < 4; ++side) {
      for (int k = 0; k < 12; ++k) {
        const std::uint32_t h = Hash32(look.seed * 131 + std::uint32_t(side * 17 + k));
        const double along = double(h & 0xFFF) / 4095.0 * 12.0;
        if (double(h >> 12 & 0xFF) / 255.0 > look.knots) continue;
        knots->push_back({side, along, 0.05 + double(h >> 20 & 0xFF) / 255.0 * 0.3,
                          0.05 + double(h >> 28) / 15.0 * 0.05});
      }
    }
  }
  return [=](const Surface& s) {
    const NoiseSet& n = *noise;
    const double u = s.along + BoardOffset(s.side);
    const double v = s.across + s.side * 0.61;
    // The board is sawn from a log whose heart runs along the rail just
    // under the face, now nearer, now deeper: the saw cuts the growth rings
    // into the arches of flat-sawn wood. Noise lets them wander.
    const double heartDepth = 0.06 + 0.28 * n[0](u * 0.5, s.side * 5.0 + 0.5) +
                              0.12 * look.figure * n[0](u * 0.25 + 40, s.side * 5.0 + 2.5);
    const double heartAcross = 0.06 + 0.2 * n[4](u * 0.3 + 11, s.side * 3.0 + 0.5);
    const double wander = look.figure * n[1](u * 0.7, v * 1.6) * 1.1;
    const double fromHeart = v - heartAcross;
    // Rings per design unit are given for the board's face; the log's
    // radius counts about three times as many.
    const double rings = look.rings * 3;
    // No two years grow alike: the rings' widths vary from a fifth to
    // almost twice the mean (the slope of the added noise stays below 1, so
    // the years still follow one another outwards).
    const double radius = std::sqrt(fromHeart * fromHeart + heartDepth * heartDepth) * rings;
    const double years = radius + 1.1 * (n[5](radius * 0.45, 300.5 + s.side * 3.0) - 0.5);
    double ring = years + wander;
    double knotCore = 0;
    for (const Knot& knot : *knots) {
      if (knot.side != s.side) continue;
      const double du = (s.along - knot.along) * 0.45;
      const double dv = s.across - knot.across;
      // The grain swells over the knot: the rings bend round it and close
      // in a few tight ones about its core, never a target of even rings.
      const double d2 = (du * du + dv * dv) / (knot.radius * knot.radius * 4);
      if (d2 > 9) continue;
      ring += 2.6 * std::exp(-d2);
      knotCore = std::max(knotCore, Smooth(0.12, 0.03, d2));
    }
    // Light earlywood darkening into the latewood, then the next year; fine
    // streaks run along the grain between the rings, and the open pores
    // show as short dark dashes.
    const double year = Fraction(ring);
    // Some years end in darker latewood than others.
    const double lateness = 0.7 + 0.6 * n[3](Floor(ring) * 0.73 + 0.5, 400.5 + s.side * 3.0);
    const double late = Smooth(0.72, 0.94, year) * (1 - Smooth(0.95, 1.0, year)) * lateness;
    // The fibres run along the board but never quite straight: they drift a
    // few pixels across over a hand's width, so the fine lines are not rows
    // of pixels ruled along the rail.
    const double fibre = v + 0.018 * (n[1](u * 0.9 + 23, v * 2.2 + 5) - 0.5) +
                         0.006 * (n[2](u * 3.1 + 9, v * 7 + 3) - 0.5);
    const double streak = n[2](u * 0.55, fibre * 26) - 0.5;
    const double fine = (n[5](u * 1.6, fibre * 170) - 0.5) * (0.7 + 0.6 * lateness * late);
    // The pores open widest in the earlywood, at the start of each year.
    const double early = 0.55 + 0.9 * Smooth(0.45, 0.05, year);
    const double pore = std::max(0.0, n[3](u * 5, fibre * 230) - 0.6) * 3.2 * look.pores * early;
    double tone = 0.14 + 0.6 * late + 0.16 * streak + 0.16 * fine + pore + 0.6 * knotCore;
    Rgb colour = Mix(light, dark, std::clamp(tone, 0.0, 1.0));
    if (look.rays > 0) {
      const double fleck = n[4](u * 4.5, v * 16);
      colour =
          Mix(colour, Scale(light, 1.12), std::clamp((fleck - 0.74) * 4.5, 0.0, 1.0) * look.rays);
    }
    if (look.ripple > 0) {
      // Wavy fibres catch the light in stripes across the board: their
      // spacing, slant and strength change along it, as in the tree.
      const double phase = u * 40 + 18 * n[1](u * 0.8 + 7, v * 1.2) + 7 * n[2](u * 2.6, v * 0.7);
      const double strength = Smooth(0.2, 0.75, n[3](u * 1.1 + 3, v * 0.9));
      const double stripe = Wave(phase) * strength;
      colour = Scale(colour, 1 + look.ripple * 0.16 * stripe * stripe * (stripe > 0 ? 1 : -1));
    }
    // The board's own tone drifts a little along its length.
    colour = Scale(colour, 1 + 0.14 * (n[4](u * 0.35 + 60, s.side * 4.0 + 1.5) - 0.5));
    const double shade = (0.3 + 0.7 * s.Diffuse()) * (1 - 0.45 * s.cavity);
    const double gloss = look.sheen * (s.Specular(28) * 80 + s.Specular(5) * 14);
    return Scale(colour, shade) + Rgb{gloss, gloss * 0.92, gloss * 0.8};
  };
}

Material Metal(const MetalLook& look) {
  const auto noise = std::make_shared<const NoiseSet>(look.seed);
  const Rgb shadow = FromHex(look.shadow), body = FromHex(look.body), shine = FromHex(look.shine);
  const Rgb bole{150, 62, 40};
  return [=](const Surface& s) {
    const NoiseSet& n = *noise;
    const double u = s.along + BoardOffset(s.side);
    const double v = s.across;
    // A carving's small, tight curves sweep through the room's reflection
    // within a pixel or two: there the metal shows it softened (broad
    // highlights on every bead and strand) instead of a hard glint.
    const double sharpness = look.sharpness * (1 - 0.6 * look.brushed) * (1 - 0.7 * s.detail);
    double light = s.Reflection(sharpness);
    // Brushing leaves fine lines along the rail.
    if (look.brushed > 0) {
      light += look.brushed *
               ((n[0](u * 0.6, v * 380) - 0.5) * 0.22 + (n[1](u * 0.15, v * 90) - 0.5) * 0.1);
    }
    Rgb colour = light < 0.55 ? Mix(shadow, body, std::max(0.0, light) / 0.55)
                              : Mix(body, shine, std::min(1.0, (light - 0.55) / 0.7));
    if (light > 1.25) colour = Mix(colour, kWhite, std::min(1.0, (light - 1.25) * 1.5));
    if (look.leaf > 0) {
      // Leaf laid by hand differs a shade from place to place; burnished,
      // its overlaps leave no line on a flat face.
      const double size = 0.3;
      const double shadeOfLeaf = n[4](u / size + 17, v / size + s.side * 5.0);
      colour = Scale(colour, 1 + look.leaf * (shadeOfLeaf - 0.5) * 0.05);
    }
    if (look.antique > 0) {
      colour = Mix(colour, Scale(shadow, 0.55), std::min(1.0, s.cavity * 1.6) * look.antique);
      colour = Mix(colour, Scale(body, 0.75), (n[2](u * 3, v * 3) - 0.5) * 0.5 * look.antique);
    }
    if (look.bole > 0) {
      const double worn = Smooth(0.62, 0.95, s.height) * Smooth(0.55, 0.8, n[3](u * 5, v * 7));
      colour = Mix(colour, Scale(bole, 0.45 + 0.55 * s.Diffuse()), worn * look.bole);
    }
    return colour;
  };
}

Material Paint(const PaintLook& look) {
  const auto noise = std::make_shared<const NoiseSet>(look.seed);
  const Rgb colour = FromHex(look.colour), under = FromHex(look.under);
  const Material wood =
      look.woodUnder ? Wood({0xc9a77a, 0x7a5532, 9, 1.0, 0.4, 0, 0, 0.1, look.seed + 7}) : nullptr;
  return [=](const Surface& s) {
    const NoiseSet& n = *noise;
    const double u = s.along + BoardOffset(s.side);
    const double v = s.across;
    const double shade = (0.28 + 0.72 * s.Diffuse()) * (1 - 0.35 * s.cavity);
    Rgb paint = look.brush > 0
                    ? Scale(colour, 1 + (n[0](u * 0.5, v * 85) - 0.5) * 0.09 * look.brush)
                    : colour;
    if (look.crackle > 0) {
      // Where two crazing cells meet, a fine dark line.
      const double cell =
          std::abs(n[1](u * 7, v * 7) - 0.5) + std::abs(n[2](u * 13, v * 13) - 0.5) * 0.4;
      paint = Scale(paint, 1 - look.crackle * Smooth(0.035, 0.0, cell) * 0.45);
    }
    Rgb lit = Scale(paint, shade);
    const double gloss = look.gloss * (s.Specular(45) * 210 + s.Specular(8) * 30);
    lit = lit + Rgb{gloss, gloss, gloss};
    if (look.wear > 0) {
      // Handling rubs the paint off the high points and the edges first.
      const double exposed = std::max(Smooth(0.8, 1.0, s.height), Smooth(0.95, 0.7, s.nz));
      const double chance = n[3](u * 4, v * 10) * 0.55 + n[4](u * 18, v * 40) * 0.45;
      const double bare = Smooth(0.6, 0.66, chance * (0.45 + 0.75 * exposed * look.wear));
      if (bare > 0) {
        const Rgb base = wood ? wood(s) : Scale(under, shade);
        lit = Mix(lit, base, bare);
      }
    }
    return lit;
  };
}

Material Cloth(const ClothLook& look) {
  const auto noise = std::make_shared<const NoiseSet>(look.seed);
  const Rgb colour = FromHex(look.colour);
  return [=](const Surface& s) {
    const NoiseSet& n = *noise;
    const double p = s.along * look.threads, q = s.across * look.threads;
    const auto overUnder = std::int64_t(Floor(p)) + std::int64_t(Floor(q));
    // The thread on top shows its rounded back; linen's threads thicken
    // and thin along their length.
    const double across = (overUnder & 1) == 0 ? Fraction(q) : Fraction(p);
    const double crown = 4 * across * (1 - across);
    const double slub =
        (overUnder & 1) == 0 ? n[0](p * 0.08, Floor(q) * 0.7) : n[1](Floor(p) * 0.7, q * 0.08);
    const double tone = 1 + look.weave * (0.16 * crown - 0.1 + (slub - 0.5) * 0.16);
    const double shade = 0.32 + 0.68 * s.Diffuse();
    const double gloss = look.sheen * s.Specular(12) * 120;
    return Scale(colour, tone * shade) + Rgb{gloss, gloss, gloss};
  };
}

Material Bands(const BandsLook& look) {
  std::vector<Rgb> colours;
  for (const unsigned hex : look.colours) colours.push_back(FromHex(hex));
  return [=](const Surface& s) {
    const int n = int(colours.size());
    const int band = look.slanting ? int(Floor((s.along + s.across) / look.width)) % n
                                   : std::clamp(int(s.t * n), 0, n - 1);
    const double shade = 0.3 + 0.7 * s.Diffuse();
    const double gloss = look.gloss * (s.Specular(40) * 200 + s.Specular(8) * 25);
    return Scale(colours[std::size_t((band + n) % n)], shade) + Rgb{gloss, gloss, gloss};
  };
}

}  // namespace lumenfold::content
