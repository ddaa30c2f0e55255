#include "model/render_composition.h"

#include <algorithm>
#include <cmath>

#include "model/composition_drawing.h"
#include "model/composition_ops.h"

namespace lumenfold {

Image PhotoForOutput(const Composition& composition, double scaleX, double scaleY) {
  const Image& photo = composition.photo;
  if (photo.isNull()) return {};
  const QSize fitted = FittedPhotoSize(composition);
  // Compared as doubles first: a wild zoom must not overflow the sizes.
  // A negative zoom draws the photo mirrored at the same size.
  const double width = std::trunc(std::abs(fitted.width()) * scaleX);
  const double height = std::trunc(std::abs(fitted.height()) * scaleY);
  if (!(width >= 1 && height >= 1)) return photo;
  if (width >= photo.width() && height >= photo.height()) return photo;
  // A direction the output does not shrink keeps the photo's own pixels.
  return photo.scaled(int(std::min(width, double(photo.width()))),
                      int(std::min(height, double(photo.height()))), Qt::IgnoreAspectRatio,
                      Qt::SmoothTransformation);
}

Image RenderImage(const Composition& composition, RenderProfile profile) {
  const RenderSize size = RenderSizeOf(profile, composition.printSize, composition.canvasWidth,
                                       composition.canvasHeight);
  Image image = MakeBlankImage(size.width, size.height, PixelFormatOf(profile));
  if (image.isNull()) return {};
  if (const std::optional<int> density = FileDensityOf(profile)) {
    const int dotsPerMeter = int(std::lround(*density / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
  }

  const Image photo = PhotoForOutput(composition, size.scale, size.scale);
  const Image& frame = composition.sizeFrames[SizeIndex(composition.printSize)].Pixels();
  const TextFontFactors fonts = TextFontFactorsOf(profile, composition.printSize);
  const QRect whole(0, 0, size.width, size.height);

  LayerScale scale;
  scale.x = size.scale;
  scale.y = size.scale;
  scale.fontHeight = fonts.height;
  scale.fontWidth = fonts.width;
  LayerSources sources;
  sources.photo = &photo;
  sources.frame = frame.isNull() ? nullptr : &frame;
  sources.frameRect = whole;
  sources.matteRect = whole;

  {
    Surface surface(&image);
    if (!surface.IsActive()) return {};
    DrawCompositionLayers(surface, composition, scale, sources);
  }
  return image;
}

bool RenderComposition(const Composition& composition, const Settings& settings,
                       RenderProfile profile, const std::string& path, std::string* reason) {
  const int encoder = FindEncoder(EncoderMimeTypeOf(profile));
  if (encoder < 0) return false;
  const Image image = RenderImage(composition, profile);
  if (image.isNull()) return false;
  return SaveImage(image, path, encoder, settings.jpegQuality, reason);
}

}  // namespace lumenfold
