#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>

#include "base/image.h"
#include "model/art.h"

namespace lumenfold {

struct Program;

// The splash's version label is centred horizontally in this rectangle.
inline constexpr QRect kVersionLabelRect{680, 576, 120, 24};
inline constexpr std::uint32_t kSplashMilliseconds = 4000;

// The splash image at its own size and the version label over it.
void PaintSplash(Surface& surface, const Image& splash, const LogFontA& labelFont);

// What the splash does once it is on screen: loads the interface art and
// keeps the splash up for four seconds while events go on being handled.
// Clears the splash-pending flag at the end.
// With doubleArt the 2x pictures are loaded too, for a screen that shows
// more than one device pixel per screen pixel.
void RunSplashSequence(Program& program, bool doubleArt = false);

// Where the main menu draws a thumbnail of the given size: landscape (and
// square) pictures are 270 wide, portrait ones 200 high, centred in the
// 270x200 box at (118, 232). Empty for an image without pixels.
QRect FitMenuThumbnail(QSize size);
void PaintMenuThumbnail(Surface& surface, const Image& thumbnail);

// "loading.png" stretched over the thumbnail area at 65% of its opacity.
void PaintLoadingOverlay(Surface& surface, const ArtSet& art);

}  // namespace lumenfold
