#include "model/photo_placement.h"

#include <QTransform>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "model/composition_ops.h"

namespace lumenfold {

namespace {

// A turned photo is drawn smoothed and about a centre rounded to whole
// pixels; this much more (or less) keeps its edges clear of the opening's.
constexpr int kTurnedMargin = 4;

// The bounding box of the pixels that are not fully opaque; none when
// every pixel is.
std::optional<QRect> ClearBounds(const Image& frame) {
  if (frame.isNull() || !frame.hasAlphaChannel()) return std::nullopt;
  const bool direct = frame.format() == QImage::Format_ARGB32 ||
                      frame.format() == QImage::Format_ARGB32_Premultiplied;
  const Image argb = direct ? frame : frame.convertToFormat(QImage::Format_ARGB32);
  int left = argb.width();
  int right = -1;
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    int first = 0;
    while (first < argb.width() && qAlpha(row[first]) == 255) ++first;
    if (first == argb.width()) continue;
    int last = argb.width() - 1;
    while (qAlpha(row[last]) == 255) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    if (top < 0) top = y;
    bottom = y;
  }
  if (top < 0) return std::nullopt;
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// A placement from a damaged project can be anywhere; a nudge stays inside
// the field.
void Nudge(std::int32_t& value, int by) {
  value = std::int32_t(std::clamp<std::int64_t>(std::int64_t(value) + by, INT32_MIN, INT32_MAX));
}

int FloorDiv2(int value) {
  return value >= 0 ? value / 2 : -((1 - value) / 2);
}

}  // namespace

QRect FrameOpening(const Composition& composition) {
  const QRect canvas(0, 0, composition.canvasWidth, composition.canvasHeight);
  const Image& frame = !composition.displayFrame.isNull()
                           ? composition.displayFrame
                           : composition.sizeFrames[SizeIndex(composition.printSize)].Pixels();
  const std::optional<QRect> clear = ClearBounds(frame);
  if (!clear) return canvas;
  // Frame pixels to canvas pixels, rounded outward.
  const double sx = double(canvas.width()) / frame.width();
  const double sy = double(canvas.height()) / frame.height();
  const int left = int(std::floor(clear->left() * sx));
  const int top = int(std::floor(clear->top() * sy));
  const int right = int(std::ceil((clear->right() + 1) * sx));
  const int bottom = int(std::ceil((clear->bottom() + 1) * sy));
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(canvas);
}

bool FitPhotoToOpening(Composition& composition, OpeningFit fit) {
  if (composition.photo.isNull()) return false;
  const QRect opening = FrameOpening(composition);
  if (opening.isEmpty()) return false;

  const double radians = double(composition.angle) * std::numbers::pi / 180.0;
  // Quarter turns come out exact rather than a hair off zero.
  const double cosine = std::round(std::abs(std::cos(radians)) * 1e9) / 1e9;
  const double sine = std::round(std::abs(std::sin(radians)) * 1e9) / 1e9;
  const bool turned = std::fmod(double(composition.angle), 360.0) != 0.0;
  const int margin = turned ? (fit == OpeningFit::Cover ? kTurnedMargin : -kTurnedMargin) : 0;
  const double width = std::max(1, opening.width() + margin);
  const double height = std::max(1, opening.height() + margin);

  // The fitted size follows one side of the canvas: its width for a wide
  // photo, its height otherwise. That side's pixel count is what is solved for.
  const QSize photoSize = PlacedPhotoSize(composition);
  const bool wide = photoSize.width() >= photoSize.height();
  const int base = wide ? composition.canvasWidth : composition.canvasHeight;
  if (base <= 0) return false;
  auto sizeAt = [&](int side) {
    return FitPhoto(photoSize, composition.canvasWidth, composition.canvasHeight,
                    (side + 0.5) / base);
  };
  // The turned photo's box around the opening, or the opening's around it.
  auto fits = [&](QSize s) {
    if (fit == OpeningFit::Cover) {
      return s.width() >= width * cosine + height * sine - 1e-6 &&
             s.height() >= width * sine + height * cosine - 1e-6;
    }
    return s.width() * cosine + s.height() * sine <= width + 1e-6 &&
           s.width() * sine + s.height() * cosine <= height + 1e-6;
  };

  const double across = wide ? 1.0 : double(photoSize.width()) / photoSize.height();
  const double down = wide ? double(photoSize.height()) / photoSize.width() : 1.0;
  int side = 1;
  if (fit == OpeningFit::Cover) {
    side = int(std::ceil(std::max((width * cosine + height * sine) / across,
                                  (width * sine + height * cosine) / down)));
  } else {
    side = int(std::floor(std::min(width / (across * cosine + down * sine),
                                   height / (across * sine + down * cosine))));
  }
  // The estimate ignores the truncation of the fitted size; a few steps
  // settle it on the exact side.
  constexpr int kLimit = 1 << 20;
  side = std::clamp(side, 1, kLimit);
  if (fit == OpeningFit::Cover) {
    while (side < kLimit && !fits(sizeAt(side))) ++side;
    while (side > 1 && fits(sizeAt(side - 1))) --side;
  } else {
    while (side > 1 && !fits(sizeAt(side))) --side;
    while (side < kLimit && fits(sizeAt(side + 1))) ++side;
  }

  composition.zoom = (side + 0.5) / base;
  const QSize fitted = FittedPhotoSize(composition);
  composition.photoX = opening.left() + FloorDiv2(opening.width() - fitted.width());
  composition.photoY = opening.top() + FloorDiv2(opening.height() - fitted.height());
  return true;
}

void TurnPhotoQuarter(Composition& composition, int direction) {
  // Exactly a quarter from where the photo stands, kept within one turn.
  double turned = std::fmod(double(composition.angle) + 90.0 * direction, 360.0);
  if (turned < 0) turned += 360.0;
  const float angle = float(turned + 0.0);            // never -0
  composition.angle = angle < 360.0f ? angle : 0.0f;  // a hair below 0 rounds up to 360
}

void NudgeSelection(Composition& composition, int dx, int dy) {
  const int slot = composition.currentText;
  if (composition.textSelected && slot >= 0 && slot < int(kTextSlots)) {
    TextObject& text = composition.texts[std::size_t(slot)];
    Nudge(text.left, dx);
    Nudge(text.right, dx);
    Nudge(text.top, dy);
    Nudge(text.bottom, dy);
    return;
  }
  if (composition.textSelected) return;  // a selection without a text moves nothing
  Nudge(composition.photoX, dx);
  Nudge(composition.photoY, dy);
}

namespace {

// Canvas points back to the unturned photo's: the inverse of its turn about
// its own centre, as it is drawn.
QTransform UnturnPhoto(const Composition& composition, QSize fitted) {
  const double cx = fitted.width() / 2 + composition.photoX;
  const double cy = fitted.height() / 2 + composition.photoY;
  QTransform turn;
  turn.translate(cx, cy);
  turn.rotate(composition.angle);
  turn.translate(-cx, -cy);
  return turn.inverted();
}

}  // namespace

bool PhotoContains(const Composition& composition, QPoint at) {
  for (const TextObject& text : composition.texts) {
    if (text.state == kTextStateInUse && text.left <= at.x() && at.x() <= text.right &&
        text.top <= at.y() && at.y() <= text.bottom) {
      return false;
    }
  }
  const QSize fitted = FittedPhotoSize(composition);
  if (fitted.isEmpty()) return false;
  const QRect drawn(QPoint(composition.photoX, composition.photoY), fitted);
  const QPointF source = UnturnPhoto(composition, fitted).map(QPointF(at) + QPointF(0.5, 0.5));
  return QRectF(drawn).contains(source);
}

bool PhotoCoversOpening(const Composition& composition) {
  if (composition.photo.isNull()) return true;  // nothing that F could fill it with
  const QRect opening = FrameOpening(composition);
  if (opening.isEmpty()) return true;
  const QSize fitted = FittedPhotoSize(composition);
  if (fitted.isEmpty()) return false;
  // Half a pixel of slack for the smoothing of a turned photo's edges.
  const QRectF drawn =
      QRectF(QPoint(composition.photoX, composition.photoY), fitted).adjusted(-0.5, -0.5, 0.5, 0.5);
  const QTransform unturn = UnturnPhoto(composition, fitted);
  // The drawn photo is convex: holding the opening's corners, it holds all.
  const QRectF corners(opening);
  for (const QPointF corner :
       {corners.topLeft(), corners.topRight(), corners.bottomLeft(), corners.bottomRight()}) {
    if (!drawn.contains(unturn.map(corner))) return false;
  }
  return true;
}

}  // namespace lumenfold
