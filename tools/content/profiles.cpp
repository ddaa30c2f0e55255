#include "profiles.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumenfold::content {

namespace {

double Smooth(double a, double b, double x) {
  // The edges may be given in falling order: Smooth(1, 0.7, x) is 1 up to 0.7 and drops to 0 at 1.
  // They must differ, as their difference is the divisor.
  const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

double Fraction(double x) {
  return x - std::floor(x);
}

// A round shoulder at each edge, so no section ends in a sharp step.
double Eased(double t) {
  // Gives 0.55 at t = 0, 1 from 0.06 to 0.95, and 0.65 at t = 1.
  return 0.55 + 0.45 * Smooth(0, 0.06, t) - 0.35 * Smooth(0.95, 1, t);
}

// Where t lies in the band from..to, as -1..1 across it (|v| > 1 outside).
double AcrossBand(double t, double from, double to) {
  return (t - (from + to) / 2) / ((to - from) / 2);
}

// Adds a carving to a section. Carvings share one repeat: the longer one's,
// a whole number of the shorter ones.
Profile Carve(Profile base, double period, double from, double to,
              std::function<double(double, double)> carving) {
  base.carvedFrom = std::min(base.carvedFrom, from);
  base.carvedTo = std::max(base.carvedTo, to);
  if (base.carving && base.period > 0) {
    const double whole =
        std::max(1.0, std::round(std::max(base.period, period) / std::min(base.period, period)));
    const double longer = std::min(base.period, period) * whole;
    auto first = std::move(base.carving);
    base.carving = [first, carving](double t, double along) {
      return first(t, along) + carving(t, along);
    };
    base.period = longer;
    base.lead = 0;
    return base;
  }
  base.carving = std::move(carving);
  base.period = period;
  return base;
}

}  // namespace

Profile Flat(double height) {
  return {[=](double t) { return height * Eased(t); }};
}

Profile HalfRound(double height) {
  return {[=](double t) {
    // The root traces a semicircle over x = -1..1, leaving the edges at 0.15 of the height and the
    // middle at all of it.
    const double x = 2 * t - 1;
    return height * std::sqrt(std::max(0.0, 1 - x * x)) * 0.85 + height * 0.15;
  }};
}

Profile Cove(double height) {
  return {[=](double t) { return height * (1 - 0.75 * std::sin(M_PI * t)) * Eased(t); }};
}

Profile Ogee(double height) {
  return {[=](double t) {
    // Convex near the outside, hollow towards the picture.
    const double fall = Smooth(0.05, 0.95, t);
    return height * (1 - 0.8 * fall + 0.12 * std::sin(2 * M_PI * t)) * Eased(t);
  }};
}

Profile ReverseOgee(double height) {
  const Profile ogee = Ogee(height);
  // Divides out the mirrored shoulder and applies an unmirrored one, since the outer and inner
  // shoulders differ.
  return {[=](double t) { return ogee.height(1 - t) * Eased(t) / std::max(0.2, Eased(1 - t)); }};
}

Profile Stepped(double height) {
  return {[=](double t) {
    const double lip = height * (1 - Smooth(0.0, 0.12, t) * 0.15);
    // The clamps make each half sine vanish outside its stretch. At t = 0.345 the lip gives 0.85
    // and the cove takes 0.45, leaving 0.4 of the height.
    const double cove = -height * 0.45 * std::sin(M_PI * std::clamp((t - 0.12) / 0.45, 0.0, 1.0));
    const double bead = height * 0.25 * std::sin(M_PI * std::clamp((t - 0.62) / 0.18, 0.0, 1.0));
    const double fall = -height * 0.55 * Smooth(0.8, 1.0, t);
    return (lip + cove + bead + fall) * (0.6 + 0.4 * Smooth(0, 0.04, t));
  }};
}

Profile Box(double height) {
  return {[=](double t) {
    return height * (0.35 + 0.65 * Smooth(0, 0.035, t) - 0.6 * Smooth(0.965, 1, t));
  }};
}

Profile Bevel(double height) {
  return {[=](double t) { return height * (1 - 0.8 * t) * Eased(t); }};
}

Profile Scoop(double height) {
  return {[=](double t) {
    const double lip = std::sin(M_PI * std::clamp(t / 0.3, 0.0, 1.0));
    const double hollow = 0.35 + 0.25 * Smooth(0.55, 0.95, t);
    return height * std::max(lip, hollow) * Eased(t);
  }};
}

Profile Reeded(double height, int reeds) {
  return {[=](double t) {
    return height * (0.55 + 0.45 * std::abs(std::sin(M_PI * reeds * t))) * Eased(t);
  }};
}

Profile Rustic(double height) {
  return {[=](double t) {
    return height * (0.8 + 0.08 * std::sin(7 * t + 1) + 0.05 * std::sin(19 * t)) * Eased(t);
  }};
}

Profile WithBeads(Profile base, double from, double to, double perUnit, double size) {
  const double period = 1 / perUnit;
  return Carve(std::move(base), period, from, to, [=](double t, double along) {
    const double v = AcrossBand(t, from, to);
    const double u = Fraction(along / period) * 2 - 1;
    return size * std::sqrt(std::max(0.0, 1 - u * u - v * v));
  });
}

Profile WithRope(Profile base, double from, double to, double perUnit, double size) {
  const double period = 1 / perUnit;
  return Carve(std::move(base), period, from, to, [=](double t, double along) {
    const double v = AcrossBand(t, from, to);
    if (std::abs(v) >= 1) return 0.0;
    // The strands lie slanted across the band, each round on top, with a
    // narrow groove where one meets the next.
    const double strand = Fraction(along / period + (v + 1) * 0.5);
    const double fall = 1 - std::sin(M_PI * strand);
    return size * (1 - v * v) * (0.45 + 0.55 * (1 - fall * fall));
  });
}

Profile WithEggAndDart(Profile base, double from, double to, double perUnit, double size) {
  const double period = 1 / perUnit;
  Profile carved = Carve(std::move(base), period, from, to, [=](double t, double along) {
    const double v = AcrossBand(t, from, to);
    if (std::abs(v) >= 1) return 0.0;
    const double phase = Fraction(along / period);
    // Each egg is long across the band and narrows towards the picture
    // (v = 1), held in a shell that is open at that end; between the eggs
    // a dart points the same way.
    const double narrowing = 1 - 0.3 * (v + 1) / 2;
    const double u = (phase - 0.42) / (0.27 * narrowing);
    const double across = v * 0.92;
    const double egg = std::sqrt(std::max(0.0, 1 - u * u - across * across));
    const double r = std::sqrt(u * u + across * across);
    const double shell = 0.55 * std::max(0.0, 1 - std::abs(r - 1.3) / 0.16) * Smooth(0.95, 0.55, v);
    const double dartWidth = 0.04 * (1 - 0.75 * (v + 1) / 2);
    const double dart =
        0.7 * std::max(0.0, 1 - std::abs(phase - 0.9) / dartWidth) * Smooth(1, 0.7, std::abs(v));
    return size * std::max({egg, shell, dart});
  });
  // A run opens with a dart as it closes with one.
  carved.lead = 0.15;
  return carved;
}

Profile WithLeaves(Profile base, double from, double to, double perUnit, double size) {
  const double period = 1 / perUnit;
  return Carve(std::move(base), period, from, to, [=](double t, double along) {
    const double v = AcrossBand(t, from, to);
    if (std::abs(v) >= 1) return 0.0;
    const double phase = Fraction(along / period + 0.18 * v * v);
    // Each leaf swells from its stem and curls over at its tip, with a
    // rib down the middle and lobes to either side.
    const double leaf = std::pow(std::sin(M_PI * phase), 0.7) * (1 - v * v);
    const double lobes = 0.25 * std::sin(6 * M_PI * phase) * std::abs(v);
    const double rib = 0.25 * std::max(0.0, 1 - std::abs(v) / 0.12);
    return size * std::max(0.0, leaf + lobes + rib * leaf);
  });
}

Profile WithFlutes(Profile base, double from, double to, double perUnit, double depth) {
  const double period = 1 / perUnit;
  return Carve(std::move(base), period, from, to, [=](double t, double along) {
    const double v = AcrossBand(t, from, to);
    if (std::abs(v) >= 1) return 0.0;
    const double groove = std::sin(M_PI * Fraction(along / period));
    return -depth * groove * groove * Smooth(1, 0.7, std::abs(v));
  });
}

}  // namespace lumenfold::content
