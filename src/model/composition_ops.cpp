#include "model/composition_ops.h"

#include "base/image_shrink.h"
#include "base/numeric.h"
#include "base/text_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lumenfold {

bool ApplyPrintSize(Composition& composition, std::int32_t code) {
  const PrintSizeInfo* info = FindPrintSize(code);
  if (info == nullptr) return false;
  composition.canvasWidth = info->canvasWidth;
  composition.canvasHeight = info->canvasHeight;
  composition.landscape = info->landscape;
  return true;
}

QSize DisplayFramePixels(QSize canvasClientSize, double deviceScale) {
  if (deviceScale <= 0) deviceScale = 1;
  return {std::max(1, int(std::ceil(canvasClientSize.width() * deviceScale))),
          std::max(1, int(std::ceil(canvasClientSize.height() * deviceScale)))};
}

Image AsDisplayFrame(const Image& scaled, double deviceScale) {
  if (scaled.isNull()) return {};
  // Premultiplied, the frame draws over the canvas without a conversion at
  // every paint.
  Image display = scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  display.setDevicePixelRatio(deviceScale > 0 ? deviceScale : 1);
  return display;
}

Image FitFrameToCanvas(const Image& frame, QSize canvasClientSize, double deviceScale) {
  if (frame.isNull()) return {};
  const QSize pixels = DisplayFramePixels(canvasClientSize, deviceScale);
  return AsDisplayFrame(ShrinkImage(frame, pixels.width(), pixels.height()), deviceScale);
}

void EmptyTextSlots(Composition& composition) {
  for (TextObject& text : composition.texts) {
    text.state = kTextStateEmpty;
    text.text[0] = 0;
  }
  for (std::string& words : composition.exactTexts) words.clear();
}

QString TextWords(const Composition& composition, std::size_t slot) {
  const std::string& exact = composition.exactTexts[slot];
  if (!exact.empty()) return QString::fromUtf8(exact.data(), qsizetype(exact.size()));
  return WidenText(composition.texts[slot].Text());
}

void SetTextWords(Composition& composition, std::size_t slot, const QString& words) {
  QString cut = words.left(qsizetype(kMaxTextLength));
  if (!cut.isEmpty() && cut.back().isHighSurrogate()) cut.chop(1);
  TextObject& text = composition.texts[slot];
  text.SetText(BestFitLatin1(cut));
  composition.exactTexts[slot] = WidenText(text.Text()) == cut ? std::string() : cut.toStdString();
}

void TurnPhoto(Composition& composition, int degrees) {
  // The angle is a running sum and is not wrapped: four turns of 90 from 0 leave 360, which
  // SameCreation treats as different from 0.
  composition.angle += float(degrees);
}

void ClearTexts(Composition& composition) {
  composition.currentText = -1;
  composition.textCount = 0;
  EmptyTextSlots(composition);
}

void ResetPhotoPlacement(Composition& composition, CanvasState& canvas) {
  composition.photoX = 0;
  composition.photoY = 0;
  canvas.ghostPosition = {0, 0};
  composition.zoom = 1.0;
  // With the count back at 0, TakeTextSlot hands out slots from index 0 again.
  composition.textCount = 0;
  EmptyTextSlots(composition);
  composition.flipX = false;
  composition.flipY = false;
  composition.angle = 0;
}

void ReleaseCompositionImages(Composition& composition) {
  composition.displayFrame = Image();
  for (SizeFrame& frame : composition.sizeFrames) frame.Clear();
  composition.photo = Image();
  composition.photoPlacedSize = QSize();
  composition.photoSource.reset();
}

bool HitTestText(Composition& composition, int x, int y) {
  for (std::size_t slot = 0; slot < composition.texts.size(); ++slot) {
    const TextObject& text = composition.texts[slot];
    // This test also skips deleted texts, whose zeroed box would otherwise still hold the point 0,
    // 0.
    if (text.state != kTextStateInUse) continue;
    if (text.left <= x && x <= text.right && text.top <= y && y <= text.bottom) {
      composition.currentText = int(slot);
      composition.textSelected = true;
      return true;
    }
  }
  // textSelected keeps its value on a miss; BeginCanvasDrag clears it itself once it has fallen
  // back to the photo.
  composition.currentText = -1;
  return false;
}

const CustomColors kMatBoardColors = {
    MakeColorRef(255, 255, 255),  // white
    MakeColorRef(250, 248, 240),  // off-white
    MakeColorRef(243, 234, 208),  // cream
    MakeColorRef(255, 252, 234),  // ivory
    MakeColorRef(211, 211, 211),  // light grey
    MakeColorRef(54, 58, 62),     // charcoal
    MakeColorRef(0, 0, 0),        // black
    MakeColorRef(31, 42, 84),     // navy
    MakeColorRef(34, 75, 48),     // forest green
    MakeColorRef(110, 26, 40),    // burgundy
    MakeColorRef(205, 186, 150),  // sand
    MakeColorRef(96, 110, 124),   // slate
};

void PickMatteColor(Composition& composition, SystemServices& services,
                    CustomColors& customColors) {
  // Until the user keeps colours of their own, the dialog offers mat boards.
  if (customColors == CustomColors{}) customColors = kMatBoardColors;
  // Whatever is selected, the matte button colours the matte; the selection
  // only decides what grow and shrink act on.
  const std::optional<ColorRef> chosen = services.AskColor(composition.matteColor, customColors);
  if (chosen) composition.matteColor = *chosen;
}

int TakeTextSlot(Composition& composition) {
  int slot = -1;
  if (composition.textCount >= 0 && composition.textCount < int(kTextSlots)) {
    slot = composition.textCount++;
  } else {
    for (std::size_t i = 0; i < kTextSlots; ++i) {
      if (composition.texts[i].state == kTextStateEmpty) {
        slot = int(i);
        break;
      }
    }
  }
  if (slot < 0) return -1;
  TextObject& text = composition.texts[std::size_t(slot)];
  text.state = kTextStateEmpty;
  composition.exactTexts[std::size_t(slot)].clear();
  text.reserved3 = 0;
  text.reserved4 = 0;
  return slot;
}

QSize FitPhoto(QSize photoSize, int canvasWidth, int canvasHeight, double zoom) {
  const int w = photoSize.width();
  const int h = photoSize.height();
  // An empty size would make the ratios below divide by zero.
  if (w <= 0 || h <= 0) return {0, 0};
  // Only the longer side is tied to the canvas, so the other may reach past it: an 800 x 600 photo
  // on a 600 x 400 canvas at zoom 1 becomes 600 x 450. The second side is worked out from the
  // already converted first side, not from the unrounded product.
  if (w >= h) {
    const int fittedWidth = TruncToInt(canvasWidth * zoom);
    return {fittedWidth, TruncToInt(fittedWidth * (double(h) / double(w)))};
  }
  const int fittedHeight = TruncToInt(canvasHeight * zoom);
  return {TruncToInt(fittedHeight * (double(w) / double(h))), fittedHeight};
}

QSize PlacedPhotoSize(const Composition& composition) {
  return composition.photoPlacedSize.isEmpty() ? composition.photo.size()
                                               : composition.photoPlacedSize;
}

QSize FittedPhotoSize(const Composition& composition) {
  if (composition.photo.isNull()) return {0, 0};
  return FitPhoto(PlacedPhotoSize(composition), composition.canvasWidth, composition.canvasHeight,
                  composition.zoom);
}

void MirrorAsFlipped(Image& pixels, const Composition& composition) {
  if (composition.flipX) MirrorImage(pixels, Mirror::LeftRight);
  if (composition.flipY) MirrorImage(pixels, Mirror::TopBottom);
}

void FlipPhoto(Composition& composition, CanvasState& canvas, Mirror mirror) {
  bool& flag = mirror == Mirror::LeftRight ? composition.flipX : composition.flipY;
  flag = !flag;
  if (composition.photo.isNull()) return;
  // This has to be settled before the photo is mirrored, because changing its pixels gives it a
  // new cacheKey and the comparison would then fail.
  const bool copyMatches =
      !canvas.displayPhoto.isNull() && canvas.displayPhotoSource == composition.photo.cacheKey();
  MirrorImage(composition.photo, mirror);
  if (copyMatches) {
    // Equal keys mean that both images share the same pixels, so taking over the mirrored photo
    // keeps them shared and saves a second mirroring.
    if (canvas.displayPhoto.cacheKey() == canvas.displayPhotoSource) {
      canvas.displayPhoto = composition.photo;  // the copy was the photo itself
    } else {
      MirrorImage(canvas.displayPhoto, mirror);
    }
    // Without the new key the mirrored copy would count as made for another photo and be remade.
    canvas.displayPhotoSource = composition.photo.cacheKey();
  }
}

void GrowSelection(Composition& composition, double zoomStep, int fontStep) {
  if (!composition.textSelected) {
    composition.zoom += zoomStep;
    return;
  }
  const int slot = composition.currentText;
  // textSelected can be set while currentText is -1, for instance after ClearTexts, so the flag
  // alone does not make the index usable.
  if (slot < 0 || slot >= int(kTextSlots)) return;
  LogFontA& font = composition.texts[std::size_t(slot)].font;
  font.height += fontStep;
  font.width += fontStep;
}

bool DeleteCurrentText(Composition& composition) {
  const int slot = composition.currentText;
  if (slot < 0 || slot >= int(kTextSlots)) return false;
  TextObject& text = composition.texts[std::size_t(slot)];
  text.state = kTextStateEmpty;
  text.text[0] = 0;
  composition.exactTexts[std::size_t(slot)].clear();
  text.left = text.top = text.right = text.bottom = 0;
  return true;
}

QSize GhostSize(const Composition& composition) {
  if (composition.textSelected) {
    const int slot = composition.currentText;
    if (slot < 0 || slot >= int(kTextSlots)) return {0, 0};
    const TextObject& text = composition.texts[std::size_t(slot)];
    return {TruncToPixels(double(text.right) - text.left),
            TruncToPixels(double(text.bottom) - text.top)};
  }
  return FittedPhotoSize(composition);
}

void BeginCanvasDrag(Composition& composition, CanvasState& canvas, QPoint at) {
  canvas.dragStart = at;
  // This start value lets the first move inside the canvas count as a change, even one at the very
  // point of the press.
  canvas.lastMouse = {-1, -1};
  if (HitTestText(composition, at.x(), at.y())) {
    const TextObject& text = composition.texts[std::size_t(composition.currentText)];
    canvas.dragOrigin = {text.left, text.top};
  } else {
    canvas.dragOrigin = {composition.photoX, composition.photoY};
    composition.textSelected = false;
  }
  // Starting at the origin means that a press released without a move puts the object back where
  // it was.
  canvas.dragPosition = canvas.dragOrigin;
  canvas.ghostPosition = canvas.dragOrigin;
  canvas.dragging = true;
}

bool MoveCanvasDrag(CanvasState& canvas, QPoint at) {
  if (!canvas.dragging) return false;
  // Adding the origin keeps the grabbed point under the pointer: a press at 50, 40 on an object at
  // 10, 20, then a move to 65, 45, gives 25, 25.
  canvas.dragPosition = at - canvas.dragStart + canvas.dragOrigin;
  const bool moved = at != canvas.lastMouse;
  canvas.lastMouse = at;
  return moved;
}

void EndCanvasDrag(Composition& composition, CanvasState& canvas) {
  // Call this only after BeginCanvasDrag: dragging is not tested here, and dragPosition is written
  // back in either case.
  canvas.dragging = false;
  if (!composition.textSelected) {
    composition.photoX = canvas.dragPosition.x();
    composition.photoY = canvas.dragPosition.y();
    return;
  }
  const int slot = composition.currentText;
  if (slot < 0 || slot >= int(kTextSlots)) return;
  TextObject& text = composition.texts[std::size_t(slot)];
  // The size must be taken before left and top are overwritten. It is converted just as in
  // GhostSize, so the dropped box matches the ghost.
  const int width = TruncToPixels(double(text.right) - text.left);
  const int height = TruncToPixels(double(text.bottom) - text.top);
  text.left = canvas.dragPosition.x();
  text.top = canvas.dragPosition.y();
  text.right = text.left + width;
  text.bottom = text.top + height;
}

bool WheelZoom(Composition& composition, int delta) {
  if (delta > 0) {
    composition.zoom += 0.01;
  } else if (delta < 0) {
    composition.zoom -= 0.01;
  } else {
    return false;
  }
  return true;
}

}  // namespace lumenfold
