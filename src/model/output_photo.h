#pragma once

#include <string>

#include "base/parallel.h"
#include "base/photo_file.h"
#include "base/result.h"
#include "model/composition.h"
#include "model/render_profile.h"
#include "model/settings.h"

namespace lumenfold {

// The creation as one output draws it: its photo decoded again from its
// source at the size that output draws it (the canvas holds it only as
// large as it shows it), the flips applied again, placed as the canvas
// places it. It decodes as the command-line render of the saved project
// does, so the two give the same picture. A photo without a source, or
// whose file has changed or gone and was too long to keep, is drawn from
// the pixels the canvas holds: the picture the user sees.
class OutputCreation {
 public:
  OutputCreation(const Composition& composition, const PhotoDrawnSize& drawn);
  OutputCreation(const OutputCreation&) = delete;
  OutputCreation& operator=(const OutputCreation&) = delete;

  const Composition& Creation() const { return creation_; }
  // For RenderComposition: the rows of a photo that is drawn as it decoded
  // (all arrived), or null for one drawn from a reduction of its own.
  RowArrival* PhotoRows() { return drawnAsDecoded_ ? &rows_ : nullptr; }

 private:
  Composition creation_;
  bool drawnAsDecoded_ = false;
  RowArrival rows_;
};

// The sides an output drawn at scale output pixels per canvas pixel (in
// each direction) draws the composition's photo at, for a photo placed by
// a given size. The placement is copied in.
PhotoDrawnSize ScaledPhotoSizeRule(const Composition& composition, double scaleX, double scaleY);

// RenderComposition and RenderImage of the profile, each from its own
// decode of the photo (OutputCreation).
[[nodiscard]] Status RenderCompositionOwnDecode(const Composition& composition,
                                                const Settings& settings, RenderProfile profile,
                                                const std::string& path);
Image RenderImageOwnDecode(const Composition& composition, RenderProfile profile);
// RenderForScreen from its own decode of the photo.
Image RenderForScreenOwnDecode(const Composition& composition, QSize screenPixels);

}  // namespace lumenfold
