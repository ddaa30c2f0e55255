#pragma once

#include <QPoint>
#include <cstdint>

#include "model/art_table.h"

namespace lumenfold {

struct Program;

// A hit rectangle. A point hits only strictly inside: the edges never hit.
struct HitRect {
  int left;
  int right;
  int top;
  int bottom;

  constexpr bool Contains(int x, int y) const {
    return left < x && x < right && top < y && y < bottom;
  }
  constexpr bool Contains(QPoint p) const { return Contains(p.x(), p.y()); }
};

// One image button of a screen's table.
struct Button {
  Art normal;
  Art second;  // shown while pressed, and for a selected choice
  QPoint drawnAt;
  HitRect hit;
  int action;  // the screen's own action code
};

// Plays "click.wav" of the art folder, read whole on first use and kept.
// Returns when the sound has finished; no file means no sound.
void PlayClick(Program& program);

// Dispatches events for the given time, so that the window stays alive
// during a wait. Elapsed time is counted in unsigned 32 bits, so the
// clock's wrap-around is harmless. A quit ends the wait early.
void PumpMessagesFor(Program& program, std::uint32_t milliseconds);

}  // namespace lumenfold
