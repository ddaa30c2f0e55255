#include "model/composition_drawing.h"

#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/numeric.h"
#include "base/text_codec.h"
#include "model/composition_ops.h"

namespace lumenfold {

namespace {

// trunc(value x factor), held inside the field: a project file may hold any
// height, and a product past int32 must not wrap into a tiny or negative font.
std::int32_t ScaledField(std::int32_t value, double factor) {
  return TruncToInt(double(value) * factor);
}

// A text box edge or span in device pixels, fraction kept, held as far
// inside int as the photo placement is.
double HeldPixels(double value) {
  constexpr double kFarthest = 1 << 28;
  return std::clamp(value, -kFarthest, kFarthest);
}

// Where the photo's fitted rectangle lands on a surface, before its turn.
// A placement from a damaged project can be anything.
struct PhotoPlace {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};
PhotoPlace PhotoPlaceOf(const Composition& composition, const LayerScale& scale) {
  const QSize fitted = FittedPhotoSize(composition);
  return {TruncToPixels(composition.photoX * scale.x + scale.origin.x()),
          TruncToPixels(composition.photoY * scale.y + scale.origin.y()),
          TruncToPixels(fitted.width() * scale.x), TruncToPixels(fitted.height() * scale.y)};
}

}  // namespace

LogFontA ScaledFont(const LogFontA& font, double heightFactor, double widthFactor) {
  LogFontA scaled = font;
  scaled.height = ScaledField(font.height, heightFactor);
  scaled.width = ScaledField(font.width, widthFactor);
  return scaled;
}

void DrawCompositionLayers(Surface& surface, const Composition& composition,
                           const LayerScale& scale, const LayerSources& sources) {
  DrawMatteAndPhoto(surface, composition, scale, sources);
  DrawFrame(surface, sources);
  DrawTexts(surface, composition, scale, sources);
}

void DrawMatteAndPhoto(Surface& surface, const Composition& composition, const LayerScale& scale,
                       const LayerSources& sources) {
  if (!surface.IsActive()) return;
  surface.FillRect(sources.matteRect, composition.matteColor);

  const Image& photo = sources.photo != nullptr ? *sources.photo : composition.photo;
  if (!composition.photo.isNull() && !photo.isNull()) {
    const PhotoPlace place = PhotoPlaceOf(composition, scale);
    QPainter& painter = surface.Painter();
    painter.save();
    surface.RotateAbout(place.w / 2 + place.x, place.h / 2 + place.y, composition.angle);
    // A negative zoom gives a negative size: the photo is drawn mirrored
    // into the rectangle its corners form.
    painter.translate(place.x, place.y);
    painter.scale(place.w < 0 ? -1 : 1, place.h < 0 ? -1 : 1);
    surface.DrawImage(photo, QRect(0, 0, std::abs(place.w), std::abs(place.h)));
    painter.restore();
  }
}

namespace {

// How the photo layer reads the photo's pixels: not at all (no photo, or
// drawn with no size), every one of them (a transform that does not turn
// back), or through the inverse of the drawing's own steps.
struct PhotoReach {
  enum class Reads { Nothing, Everything, Mapped } reads = Reads::Nothing;
  QTransform toPhoto;
};

PhotoReach ReachOf(const Composition& composition, const LayerScale& scale, const Image& photo) {
  const PhotoPlace place = PhotoPlaceOf(composition, scale);
  if (photo.isNull() || place.w == 0 || place.h == 0) return {};
  // The drawing's own steps, from photo pixels to the surface.
  QTransform toSurface;
  toSurface.translate(place.w / 2 + place.x, place.h / 2 + place.y);
  toSurface.rotate(composition.angle);
  toSurface.translate(-(place.w / 2 + place.x), -(place.h / 2 + place.y));
  toSurface.translate(place.x, place.y);
  toSurface.scale(place.w < 0 ? -1 : 1, place.h < 0 ? -1 : 1);
  toSurface.scale(std::abs(place.w) / double(photo.width()),
                  std::abs(place.h) / double(photo.height()));
  bool invertible = false;
  const QTransform toPhoto = toSurface.inverted(&invertible);
  if (!invertible) return {PhotoReach::Reads::Everything, {}};
  return {PhotoReach::Reads::Mapped, toPhoto};
}

// Smooth scaling reads a pixel beyond the one a surface pixel maps to.
constexpr double kSmoothReach = 2;

}  // namespace

int PhotoRowsUnder(const Composition& composition, const LayerScale& scale, const Image& photo,
                   const QRect& band) {
  const PhotoReach reach = ReachOf(composition, scale, photo);
  if (reach.reads == PhotoReach::Reads::Nothing) return 0;
  if (reach.reads == PhotoReach::Reads::Everything) return photo.height();
  const double lowest = reach.toPhoto.mapRect(QRectF(band)).bottom() + kSmoothReach;
  return int(std::clamp(std::ceil(lowest), 0.0, double(photo.height())));
}

QRect PhotoAreaUnder(const Composition& composition, const LayerScale& scale, const Image& photo,
                     const QRect& area) {
  const PhotoReach reach = ReachOf(composition, scale, photo);
  if (reach.reads == PhotoReach::Reads::Nothing) return {};
  if (reach.reads == PhotoReach::Reads::Everything) return photo.rect();
  const QRectF under = reach.toPhoto.mapRect(QRectF(area));
  const auto clamped = [](double value, int side) {
    return int(std::clamp(value, 0.0, double(side)));
  };
  const int left = clamped(std::floor(under.left() - kSmoothReach), photo.width());
  const int top = clamped(std::floor(under.top() - kSmoothReach), photo.height());
  const int right = clamped(std::ceil(under.right() + kSmoothReach), photo.width());
  const int bottom = clamped(std::ceil(under.bottom() + kSmoothReach), photo.height());
  if (right <= left || bottom <= top) return {};
  return QRect(left, top, right - left, bottom - top);
}

void DrawFrame(Surface& surface, const LayerSources& sources) {
  if (!surface.IsActive()) return;
  if (!sources.clip.isNull()) surface.SetClip(sources.clip);
  if (sources.frame != nullptr && !sources.frame->isNull()) {
    const QRect all = sources.frame->rect();
    if (sources.frameAlpha >= 1.0) {
      surface.DrawImage(*sources.frame, sources.frameRect);
    } else {
      surface.DrawImageFaded(*sources.frame, all, sources.frameRect, sources.frameAlpha);
    }
  }
}

void DrawTexts(Surface& surface, const Composition& composition, const LayerScale& scale,
               const LayerSources& sources) {
  if (!surface.IsActive()) return;
  const bool clipped = !sources.clip.isNull();
  if (clipped) surface.SetClip(sources.clip);
  surface.SetAntiAlias(true);
  for (std::size_t slot = 0; slot < kTextSlots; ++slot) {
    const TextObject& text = composition.texts[slot];
    if (text.state != kTextStateInUse) continue;
    const QFont font = MakeFont(ScaledFont(text.font, scale.fontHeight, scale.fontWidth));
    // Box edges from a project file can be anything: the spans are taken in
    // double and held in range, as the photo placement is.
    const QRectF layout(HeldPixels(text.left * scale.x + scale.origin.x()),
                        HeldPixels(text.top * scale.y + scale.origin.y()),
                        HeldPixels((double(text.right) - text.left) * scale.x),
                        HeldPixels((double(text.bottom) - text.top) * scale.y));
    // A text wholly outside the band would only be laid out to be clipped away.
    if (clipped && !layout.intersects(QRectF(sources.clip))) continue;
    surface.DrawText(TextWords(composition, slot), font, layout, StringFormat{}, text.color);
  }
}

void MeasureTextBoxes(Composition& composition) {
  for (std::size_t slot = 0; slot < kTextSlots; ++slot) {
    TextObject& text = composition.texts[slot];
    if (text.state != kTextStateInUse) continue;
    const QSizeF measured = MeasureText(TextWords(composition, slot), MakeFont(text.font));
    text.right = TruncToPixels(double(text.left) + std::trunc(measured.width()) + 20);
    text.bottom = TruncToPixels(double(text.top) + std::trunc(measured.height()));
  }
}

}  // namespace lumenfold
