#include "model/output_photo.h"

#include <algorithm>
#include <cmath>

#include "model/composition_ops.h"
#include "model/photo_loading.h"
#include "model/render_composition.h"

namespace lumenfold {

OutputCreation::OutputCreation(const Composition& composition, const PhotoDrawnSize& drawn)
    : creation_(composition) {
  rows_.Finished();
  const std::shared_ptr<const PhotoSource> source = composition.photoSource;
  if (!source || composition.photo.isNull() || !drawn) return;
  // As a project loads for one output: a photo not flipped is drawn as it
  // decodes where the decoder hands its rows on, a flipped one whole.
  const bool flipped = composition.flipX || composition.flipY;
  bool arriving = false;
  const lumenfold::PhotoRows handOn{
      [&](const LoadedPhoto&, bool whole) { arriving = !whole; }, [](int) {}, {}};
  Result<LoadedPhoto> photo = DecodeSourceAgain(*source, drawn, flipped ? nullptr : &handOn);
  // A source that no longer decodes leaves the photo the canvas holds.
  if (!photo) return;
  creation_.photo = std::move(photo->image);
  creation_.photoPlacedSize = photo->placedSize;
  MirrorAsFlipped(creation_.photo, creation_);
  drawnAsDecoded_ = arriving;
}

PhotoDrawnSize ScaledPhotoSizeRule(const Composition& composition, double scaleX, double scaleY) {
  const int canvasWidth = composition.canvasWidth;
  const int canvasHeight = composition.canvasHeight;
  const double zoom = composition.zoom;
  return [=](QSize placed) {
    const QSize fitted = FitPhoto(placed, canvasWidth, canvasHeight, zoom);
    constexpr double kLargest = 1 << 30;
    const auto side = [&](int fittedSide, double scale) {
      return int(std::min(std::trunc(std::abs(double(fittedSide)) * scale), kLargest));
    };
    return QSize(side(fitted.width(), scaleX), side(fitted.height(), scaleY));
  };
}

Status RenderCompositionOwnDecode(const Composition& composition, const Settings& settings,
                                  RenderProfile profile, const std::string& path) {
  OutputCreation output(composition, OutputPhotoSizeRule(composition, profile));
  return RenderComposition(output.Creation(), settings, profile, path, {output.PhotoRows()});
}

Image RenderImageOwnDecode(const Composition& composition, RenderProfile profile) {
  const OutputCreation output(composition, OutputPhotoSizeRule(composition, profile));
  return RenderImage(output.Creation(), profile);
}

Image RenderForScreenOwnDecode(const Composition& composition, QSize screenPixels) {
  // The screen's picture is the standard JPEG's enlarged to fit the screen:
  // a decode for the larger of the two ratios covers it either way.
  const RenderSize standard =
      RenderSizeOf(RenderProfile::StandardJpeg, composition.printSize, 0, 0);
  const double ratio = standard.width > 0 && standard.height > 0
                           ? std::max(double(screenPixels.width()) / standard.width,
                                      double(screenPixels.height()) / standard.height)
                           : 1.0;
  const double scale = standard.scale * std::max(ratio, 0.0);
  const OutputCreation output(composition, ScaledPhotoSizeRule(composition, scale, scale));
  return RenderForScreen(output.Creation(), screenPixels);
}

}  // namespace lumenfold
