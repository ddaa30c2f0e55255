#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>

#include "base/image.h"
#include "model/art.h"
#include "model/composition.h"

namespace lumenfold {

struct Program;

// The splash's version label is centred horizontally in this rectangle.
inline constexpr QRect kVersionLabelRect{680, 576, 120, 24};
inline constexpr std::uint32_t kSplashMilliseconds = 4000;

// The splash image at its own size and the version label over it.
void PaintSplash(Surface& surface, const Program& program);

// What the splash does once it is on screen: loads the interface art and
// keeps the splash up for four seconds while events go on being handled.
// Clears the splash-pending flag at the end.
void RunSplashSequence(Program& program);

// Where the main menu draws a thumbnail of the given size: landscape (and
// square) pictures are 270 wide, portrait ones 200 high, centred in the
// 270x200 box at (118, 232). Empty for an image without pixels.
QRect FitMenuThumbnail(QSize size);
void PaintMenuThumbnail(Surface& surface, const Image& thumbnail);

// "loading.png" stretched over the thumbnail area at 65% of its opacity.
void PaintLoadingOverlay(Surface& surface, const ArtSet& art);

// The new creations of the main menu. Both leave no current text and every
// text slot empty and take a new project number. Photo first also forgets
// the frame, drops the images, returns to the 6X4 size and puts the frame
// browser back on its group view; frame first
// forgets the photo's path. Showing the next screen is the caller's.
void BeginPhotoFirstCreation(Program& program);
void BeginFrameFirstCreation(Program& program);

// No current text and every slot empty, as after a project that did not
// open.
void ClearCreationTexts(Composition& composition);

// Reopening the current project starts from its number in the settings.
void ReadCurrentProjectNumber(Program& program);

}  // namespace lumenfold
