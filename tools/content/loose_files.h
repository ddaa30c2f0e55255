#pragma once

#include <QByteArray>

#include "base/image.h"
#include "wording.h"

namespace lumenfold::content {

// The 800 x 600 splash: the product's name beside a framed picture, light
// at the lower right where the program writes its version in black; at
// `scale` pixels to the screen pixel; its words in the lettering's language.
Image DrawSplash(int scale, Wording& lettering);

// A short, soft click: 16-bit mono PCM in a RIFF WAVE file.
QByteArray MakeClickWave();

// The busy cursor: a RIFF "ACON" animation of 32 x 32 cursor frames, a ring
// of dots whose bright head goes round.
QByteArray MakeBusyCursor();

inline constexpr int kClickSampleRate = 44100;
inline constexpr int kClickMilliseconds = 45;
inline constexpr int kBusyCursorFrames = 8;

}  // namespace lumenfold::content
