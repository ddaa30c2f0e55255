#include "model/canvas_paint.h"

#include <cmath>

#include "base/numeric.h"
#include "model/composition_drawing.h"
#include "model/composition_ops.h"

namespace lumenfold {

namespace {

// The copy is made a little larger than needed, so that zooming in a few
// steps does not remake it; it is remade when the photo is drawn larger
// than the copy or at less than half of it (bilinear drawing would alias).
constexpr double kDisplayHeadroom = 1.25;

QSize DeviceSize(QSize clientSize, double deviceScale) {
  return {std::max(1, int(std::ceil(clientSize.width() * deviceScale))),
          std::max(1, int(std::ceil(clientSize.height() * deviceScale)))};
}

QRect TextBox(const TextObject& text) {
  return QRect(QPoint(text.left, text.top), QPoint(text.right - 1, text.bottom - 1));
}

const TextObject* MarkedText(const Composition& composition) {
  const int slot = composition.currentText;
  if (slot < 0 || slot >= int(kTextSlots)) return nullptr;
  const TextObject& text = composition.texts[std::size_t(slot)];
  return text.state == kTextStateInUse ? &text : nullptr;
}

QRect GhostRectAt(const Composition& composition, QPoint at) {
  return QRect(at, GhostSize(composition));
}

}  // namespace

const Image& DisplayPhoto(const Image& photo, QSize drawnSize, CanvasState& canvas) {
  if (photo.isNull()) {
    canvas.displayPhoto = Image();
    canvas.displayPhotoSource = 0;
    return canvas.displayPhoto;
  }
  const int needed = std::abs(drawnSize.width());
  const bool same = canvas.displayPhotoSource == photo.cacheKey() && !canvas.displayPhoto.isNull();
  const bool whole = canvas.displayPhoto.size() == photo.size();
  const bool serves = same && (canvas.displayPhoto.width() >= needed || whole) &&
                      (canvas.displayPhoto.width() <= 2 * needed ||
                       canvas.displayPhoto.width() <= 2 || needed == 0);
  if (serves) return canvas.displayPhoto;

  const int width = int(std::ceil(needed * kDisplayHeadroom));
  if (needed == 0 || width >= photo.width()) {
    // The photo itself, shared rather than copied, in a format that draws
    // without a conversion on every paint.
    const bool direct = photo.format() == QImage::Format_RGB32 ||
                        photo.format() == QImage::Format_ARGB32_Premultiplied;
    canvas.displayPhoto =
        direct ? photo
               : photo.convertToFormat(photo.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                               : QImage::Format_RGB32);
  } else {
    const int height =
        std::max(1, int(std::lround(double(photo.height()) * width / photo.width())));
    canvas.displayPhoto =
        photo.scaled(std::max(1, width), height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (canvas.displayPhoto.isNull()) canvas.displayPhoto = photo;
  }
  canvas.displayPhotoSource = photo.cacheKey();
  return canvas.displayPhoto;
}

void ComposeCanvas(Composition& composition, CanvasState& canvas, QSize clientSize,
                   double deviceScale) {
  if (deviceScale <= 0) deviceScale = 1;
  const QSize deviceSize = DeviceSize(clientSize, deviceScale);
  if (canvas.composed.size() != deviceSize || canvas.composed.devicePixelRatio() != deviceScale) {
    canvas.composed = Image(deviceSize, QImage::Format_RGB32);
    canvas.composed.setDevicePixelRatio(deviceScale);
  }
  canvas.composedNegative = Image();
  if (canvas.composed.isNull()) return;

  MeasureTextBoxes(composition);
  const QSize fitted = FittedPhotoSize(composition);
  const QSize drawn(TruncToPixels(fitted.width() * deviceScale),
                    TruncToPixels(fitted.height() * deviceScale));
  const Image& photo = DisplayPhoto(composition.photo, drawn, canvas);

  Surface surface(&canvas.composed);
  LayerSources sources;
  sources.photo = &photo;
  sources.matteRect = QRect(0, 0, 1000, 1000);
  if (!composition.displayFrame.isNull()) {
    sources.frame = &composition.displayFrame;
    // Made at the canvas's device pixels: drawn over the canvas's own size.
    sources.frameRect =
        QRect(QPoint(0, 0), composition.displayFrame.deviceIndependentSize().toSize());
    sources.frameAlpha = canvas.seeThrough ? 0.5 : 1.0;
  }
  DrawCompositionLayers(surface, composition, LayerScale{}, sources);
  if (const TextObject* marked = MarkedText(composition)) surface.InvertRect(TextBox(*marked));
}

void PaintCanvas(Surface& surface, Composition& composition, CanvasState& canvas, QSize clientSize,
                 double deviceScale) {
  if (!surface.IsActive()) return;
  if (!canvas.dragging || canvas.composed.isNull()) {
    ComposeCanvas(composition, canvas, clientSize, deviceScale);
  }
  QPainter& painter = surface.Painter();
  painter.drawImage(QPoint(0, 0), canvas.composed);
  if (!canvas.dragging) return;

  if (canvas.composedNegative.isNull()) {
    canvas.composedNegative = canvas.composed.copy();
    canvas.composedNegative.invertPixels();
  }
  const QRect ghost = GhostRectAt(composition, canvas.dragPosition).normalized();
  if (!ghost.isEmpty()) {
    const double ratio = canvas.composedNegative.devicePixelRatio();
    const QRectF source(ghost.x() * ratio, ghost.y() * ratio, ghost.width() * ratio,
                        ghost.height() * ratio);
    painter.drawImage(QRectF(ghost), canvas.composedNegative, source);
  }
  canvas.ghostPosition = canvas.dragPosition;
}

void StartCanvasDrag(Composition& composition, CanvasState& canvas, QPoint at) {
  if (const TextObject* marked = MarkedText(composition); marked && !canvas.composed.isNull()) {
    Surface surface(&canvas.composed);
    surface.InvertRect(TextBox(*marked));
  }
  canvas.composedNegative = Image();
  BeginCanvasDrag(composition, canvas, at);
}

QRegion GhostUpdateRegion(const Composition& composition, const CanvasState& canvas) {
  QRegion region(GhostRectAt(composition, canvas.ghostPosition).normalized());
  region += GhostRectAt(composition, canvas.dragPosition).normalized();
  return region;
}

}  // namespace lumenfold
