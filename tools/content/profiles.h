#pragma once

#include <functional>

namespace lumenfold::content {

// The shape of a moulding seen in section: its height at each point across
// it, from the outer edge (t = 0) to the inner edge (t = 1), and an
// optional carving that repeats along the rail. Heights are in widths of
// the moulding: a half-round bead of 0.5 is as high as half its width.
struct Profile {
  std::function<double(double t)> height;
  // Extra height at (t, phase), phase 0..1 through one repeat of the carving.
  std::function<double(double t, double phase)> carving = {};
  double period = 0;  // design units of one repeat; whole repeats fit each rail
  // Where across the carving lies (t): a run of it stops at a corner block
  // covering this band, so the mitre never cuts through the carving.
  double carvedFrom = 1, carvedTo = 0;
  // Phases of the carving shown before the first whole repeat, so that a
  // run ends as it begins (a dart, the eggs, a dart).
  double lead = 0;
};

// ---- sections ---------------------------------------------------------------

Profile Flat(double height);               // a flat face with eased edges
Profile HalfRound(double height);          // a bullnose, round across
Profile Cove(double height);               // hollow, rising to both edges
Profile Ogee(double height);               // an S-curve falling towards the picture
Profile ReverseOgee(double height);        // rising towards the picture
Profile Stepped(double height);            // lip, cove, bead and a fall to the sight edge
Profile Box(double height);                // a deep box with square shoulders
Profile Bevel(double height);              // sloping down towards the picture
Profile Scoop(double height);              // a wide hollow with a rounded outer lip
Profile Reeded(double height, int reeds);  // parallel reeds along the rail
Profile Rustic(double height);             // a hand-planed face, uneven across

// ---- carvings, added to a section -------------------------------------------

// A row of pearls between `from` and `to` (t), `perUnit` to the design unit.
Profile WithBeads(Profile base, double from, double to, double perUnit, double size);
// Twisted rope between `from` and `to`.
Profile WithRope(Profile base, double from, double to, double perUnit, double size);
// Eggs between darts, the classic gilt border.
Profile WithEggAndDart(Profile base, double from, double to, double perUnit, double size);
// Lobed leaves lying along the rail, as on a carved swept frame.
Profile WithLeaves(Profile base, double from, double to, double perUnit, double size);
// Flutes cut across the rail.
Profile WithFlutes(Profile base, double from, double to, double perUnit, double depth);

}  // namespace lumenfold::content
