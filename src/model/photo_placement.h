#pragma once

#include <QPoint>
#include <QRect>

#include "model/composition.h"

namespace lumenfold {

// Where the photo shows through the frame, in canvas pixels: the bounding
// box of the frame's pixels that are not fully opaque, at the current print
// size; the whole canvas without a frame or when nothing of it is clear.
QRect FrameOpening(const Composition& composition);

enum class OpeningFit {
  Cover,   // the photo just covers the opening
  Inside,  // the whole photo just fits inside it
};

// Zooms and centres the photo on the opening, for its current rotation.
// Returns false (nothing changed) without a photo.
bool FitPhotoToOpening(Composition& composition, OpeningFit fit);

// The photo's angle turned by exactly a quarter (direction +1 or -1) from
// where it stands, kept within [0, 360).
void TurnPhotoQuarter(Composition& composition, int direction);

// Moves the selected text, or else the photo, by the given canvas pixels.
void NudgeSelection(Composition& composition, int dx, int dy);

// Whether the photo as drawn (turned about its centre) covers the frame's
// opening; true without a photo, when there is nothing to fill it with.
bool PhotoCoversOpening(const Composition& composition);

// Whether a canvas point is on the photo as drawn (turned about its centre)
// and on no text in use, which lies above it.
bool PhotoContains(const Composition& composition, QPoint at);

}  // namespace lumenfold
