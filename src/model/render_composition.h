#pragma once

#include <string>

#include "base/image.h"
#include "base/parallel.h"
#include "base/photo_file.h"
#include "base/result.h"
#include "model/composition.h"
#include "model/render_profile.h"
#include "model/settings.h"

namespace lumenfold {

// The photo as an output draws it: reduced by area averaging to the size
// its fitted rectangle takes at these scales, so that the turned draw works
// on output-sized pixels and a large photo does not alias. The photo itself
// when the output does not shrink it.
Image PhotoForOutput(const Composition& composition, double scaleX, double scaleY);

// The sides an output of the profile draws the composition's photo at, for
// a photo placed by a given size: its fitted rectangle at the profile's
// scale. The placement is copied in, so the rule may run on another thread
// while the composition changes.
PhotoDrawnSize OutputPhotoSizeRule(const Composition& composition, RenderProfile profile);

// The part of the composition's photo (its pixels as they are now) that an
// output of the profile reads: a decode filling the photo for that output
// alone may leave the rest out.
QRect OutputPhotoArea(const Composition& composition, RenderProfile profile);

// The composition's layers at the profile's size and pixel format: matte,
// photo, the full-resolution frame of the print size over the whole image,
// text objects, with the profile's file density. Reads the composition
// only. Null when the image cannot be made.
Image RenderImage(const Composition& composition, RenderProfile profile);

// Why a picture was not drawn when its pixels could not be had.
std::string NotEnoughMemoryToDraw();

// The creation for a screen of these device pixels: drawn at the largest
// size that fits it (texts as in the JPEG), centred, the matte colour filling
// the rest. Null when the sizes are not positive or memory runs out.
Image RenderForScreen(const Composition& composition, QSize screenPixels);

// Layers of an output that decodes still fill, from the top: how many of
// their rows are final. None for a layer that is whole.
struct ArrivingLayers {
  RowArrival* photoRows = nullptr;  // the composition's photo
  RowArrival* frameRows = nullptr;  // the print size's frame
  // Nothing reads the arriving frame after this output: the memory of its
  // rows goes back to the system once every band that reads them is drawn.
  bool frameSpent = false;
};

// RenderImage encoded by the profile's encoder (JPEG at jpegQuality) and
// written atomically to path; a failure says why (the system's words when
// the write failed). The memory of the rows the JPEG encoder has taken
// goes back to the system as it goes.
//
// With arriving photo rows the photo is drawn band by band as its rows
// arrive (as it is, with no reduction of its own); each band's frame waits
// for the frame rows it reads, the texts follow each band and the encoder
// each finished band.
[[nodiscard]] Status RenderComposition(const Composition& composition, const Settings& settings,
                                       RenderProfile profile, const std::string& path,
                                       const ArrivingLayers& arriving = {});

}  // namespace lumenfold
