#include "model/canvas_paint.h"

#include <chrono>
#include <cmath>
#include <future>

#include "base/image_shrink.h"
#include "base/numeric.h"
#include "model/composition_drawing.h"
#include "model/composition_ops.h"
#include "model/photo_loading.h"

namespace lumenfold {

namespace {

// The copy is made a little larger than needed, so that zooming in a few
// steps does not remake it; it is remade when the photo is drawn larger
// than the copy or at less than half of it (bilinear drawing would alias).
constexpr double kDisplayHeadroom = 1.25;

// Rounds up so that a partly covered edge pixel is still painted: 333 at 1.25 gives 417. The
// minimum of 1 keeps an empty client area from making a null image.
QSize DeviceSize(QSize clientSize, double deviceScale) {
  return {std::max(1, int(std::ceil(clientSize.width() * deviceScale))),
          std::max(1, int(std::ceil(clientSize.height() * deviceScale)))};
}

QRect TextBox(const TextObject& text) {
  // The stored right and bottom are exclusive, while this QRect constructor includes its second
  // corner: left 10 and right 110 give a width of 100.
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

struct DisplayCopyRemake {
  qint64 source = 0;
  std::future<Image> copy;
};

struct SharperPhotoDecode {
  std::shared_ptr<const PhotoSource> source;
  std::future<Result<LoadedPhoto>> photo;
};

namespace {

// The photo shrunk to the copy's size, each pixel the mean of the block of
// the photo it covers, on the given number of threads (0: every core).
Image ScaledCopy(const Image& photo, int width, int height, int threads) {
  Image copy = ShrinkImage(photo, std::max(1, width), height, threads);
  return copy.isNull() ? photo : copy;
}

template <typename T>
bool Ready(const std::future<T>& future) {
  return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// A larger photo decodes this much beyond what the zoom that asked for it
// draws, so that the next few zoom steps draw from it too.
constexpr double kSharperHeadroom = 1.25;

// Whether the held photo covers a side drawn drawnSide device pixels long:
// it is as long, or as long as the photo is placed (no decode is larger).
bool CoversSide(int heldSide, int placedSide, int drawnSide) {
  return heldSide >= std::abs(drawnSide) || heldSide >= placedSide;
}

// The larger photo in place of the held one once it is ready, mirrored as
// the creation is now; dropped when the creation has another photo by then.
void TakeSharperPhoto(Composition& composition, CanvasState& canvas) {
  if (!canvas.sharper || !Ready(canvas.sharper->photo)) return;
  const std::shared_ptr<SharperPhotoDecode> decode = std::move(canvas.sharper);
  Result<LoadedPhoto> photo = decode->photo.get();
  if (decode->source != composition.photoSource || composition.photo.isNull()) return;
  if (!photo || photo->image.width() <= composition.photo.width()) {
    canvas.sharperFailedFor = decode->source;  // the held photo stays
    return;
  }
  Image sharper = std::move(photo->image);
  MirrorAsFlipped(sharper, composition);
  composition.photo = std::move(sharper);
}

// Whether a copy serves a photo of photoWidth drawn needed pixels wide.
bool Serves(const Image& copy, int photoWidth, int needed) {
  return !copy.isNull() && (copy.width() >= needed || copy.width() == photoWidth) &&
         (copy.width() <= 2 * needed || copy.width() <= 2 || needed == 0);
}

}  // namespace

void SharpenCanvasPhoto(Composition& composition, CanvasState& canvas, QSize drawnSize) {
  TakeSharperPhoto(composition, canvas);
  const std::shared_ptr<const PhotoSource>& source = composition.photoSource;
  if (!source || composition.photo.isNull() || canvas.sharper ||
      canvas.sharperFailedFor.lock() == source) {
    return;
  }
  const QSize held = composition.photo.size();
  const QSize placed = PlacedPhotoSize(composition);
  if (CoversSide(held.width(), placed.width(), drawnSize.width()) &&
      CoversSide(held.height(), placed.height(), drawnSize.height())) {
    return;
  }
  auto decode = std::make_shared<SharperPhotoDecode>();
  decode->source = source;
  // The placed size is the source's own, so the rule is the drawn sides.
  const QSize wanted(int(std::ceil(std::abs(drawnSize.width()) * kSharperHeadroom)),
                     int(std::ceil(std::abs(drawnSize.height()) * kSharperHeadroom)));
  const PhotoDrawnSize larger = [wanted](QSize) { return wanted; };
  const auto decodeAgain = [source, larger] { return DecodeSourceAgain(*source, larger); };
  if (canvas.remakeInBackground) {
    decode->photo = std::async(std::launch::async, decodeAgain);
  } else {
    decode->photo = std::async(std::launch::deferred, decodeAgain);
    decode->photo.wait();
  }
  canvas.sharper = std::move(decode);
  if (!canvas.remakeInBackground) TakeSharperPhoto(composition, canvas);
}

bool DisplayCopyPending(const CanvasState& canvas) {
  return canvas.remake != nullptr || canvas.sharper != nullptr;
}

void WaitForDisplayCopy(const CanvasState& canvas) {
  if (canvas.sharper) canvas.sharper->photo.wait();
  if (canvas.remake) canvas.remake->copy.wait();
}

const Image& DisplayPhoto(const Image& photo, QSize drawnSize, CanvasState& canvas) {
  if (photo.isNull()) {
    canvas.displayPhoto = Image();
    canvas.displayPhotoSource = 0;
    canvas.remake.reset();
    return canvas.displayPhoto;
  }
  const int needed = std::abs(drawnSize.width());
  const bool same = canvas.displayPhotoSource == photo.cacheKey() && !canvas.displayPhoto.isNull();
  // A copy made on a worker is taken at the first paint after it is ready.
  if (canvas.remake && Ready(canvas.remake->copy)) {
    Image made = canvas.remake->copy.get();
    const bool ofThisPhoto = canvas.remake->source == photo.cacheKey();
    canvas.remake.reset();
    if (ofThisPhoto && (!same || Serves(made, photo.width(), needed) ||
                        !Serves(canvas.displayPhoto, photo.width(), needed))) {
      canvas.displayPhoto = std::move(made);
      canvas.displayPhotoSource = photo.cacheKey();
    }
  }
  if (canvas.displayPhotoSource == photo.cacheKey() &&
      Serves(canvas.displayPhoto, photo.width(), needed)) {
    return canvas.displayPhoto;
  }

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
    const bool drawable =
        canvas.displayPhotoSource == photo.cacheKey() && !canvas.displayPhoto.isNull();
    if (canvas.remakeInBackground && drawable) {
      // One worker at a time; a copy it makes that the zoom has left behind
      // meanwhile is remade after it.
      if (!canvas.remake) {
        auto remake = std::make_shared<DisplayCopyRemake>();
        remake->source = photo.cacheKey();
        // One thread, so the canvas keeps a core for the paints meanwhile.
        remake->copy = std::async(std::launch::async, ScaledCopy, photo, width, height, 1);
        canvas.remake = std::move(remake);
      }
      return canvas.displayPhoto;
    }
    canvas.displayPhoto = ScaledCopy(photo, width, height, 0);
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
  SharpenCanvasPhoto(composition, canvas, drawn);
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

  // Made on the first paint of a drag and reused while the ghost moves.
  if (canvas.composedNegative.isNull()) {
    canvas.composedNegative = canvas.composed.copy();
    canvas.composedNegative.invertPixels();
  }
  const QRect ghost = GhostRectAt(composition, canvas.dragPosition).normalized();
  if (!ghost.isEmpty()) {
    // The source rectangle is in the image's own pixels: at ratio 2, a ghost at (10, 20) reads
    // from (20, 40).
    const double ratio = canvas.composedNegative.devicePixelRatio();
    const QRectF source(ghost.x() * ratio, ghost.y() * ratio, ghost.width() * ratio,
                        ghost.height() * ratio);
    painter.drawImage(QRectF(ghost), canvas.composedNegative, source);
  }
  canvas.ghostPosition = canvas.dragPosition;
}

void StartCanvasDrag(Composition& composition, CanvasState& canvas, QPoint at) {
  // Undoes the mark by inverting it again, which works only while currentText and its box are
  // still those of the last compose; hence it precedes BeginCanvasDrag.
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
