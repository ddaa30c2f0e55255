#include "ui/main_menu_drawing.h"

#include "base/text_codec.h"
#include "base/version.h"
#include "model/creation_context.h"
#include "model/frame_library.h"
#include "ui/main_menu_buttons.h"
#include "ui/program.h"
#include "ui/screen_kit.h"

namespace lumenfold {

void PaintSplash(Surface& surface, const Image& splash, const LogFontA& labelFont) {
  if (!splash.isNull()) surface.Painter().drawImage(QPoint(0, 0), splash);
  surface.SetAntiAlias(true);
  surface.DrawText(WidenText(kVersionLabel), MakeFont(labelFont), QRectF(kVersionLabelRect),
                   StringFormat{.centred = true}, 0x000000);
}

void RunSplashSequence(Program& program, bool doubleArt) {
  LoadAllArt(program.Creation(), program.uiLanguage, program.art);
  if (doubleArt) LoadDoubleArt(program.packs, program.settings.installFolder, program.art);
  ScanFrameGroups(program.frames, program.settings.installFolder, kMasterSizeFolder,
                  program.uiLanguage);
  PumpMessagesFor(program, kSplashMilliseconds);
  program.splashPending = false;
}

QRect FitMenuThumbnail(QSize size) {
  const int w = size.width();
  const int h = size.height();
  if (w <= 0 || h <= 0) return {};
  int drawnWidth = 0;
  int drawnHeight = 0;
  // The longer side fills the box and the other follows the ratio: 540x270 becomes 270x135 at
  // (118, 264), and 300x600 becomes 100x200 at (203, 232).
  if (w >= h) {
    drawnWidth = kThumbnailBoxWidth;
    drawnHeight = int(kThumbnailBoxWidth * (double(h) / double(w)));
  } else {
    drawnHeight = kThumbnailBoxHeight;
    drawnWidth = int(kThumbnailBoxHeight * (double(w) / double(h)));
  }
  const int x = (kThumbnailBoxWidth - drawnWidth) / 2 + kThumbnailBoxLeft;
  const int y = (kThumbnailBoxHeight - drawnHeight) / 2 + kThumbnailBoxTop;
  return {x, y, drawnWidth, drawnHeight};
}

void PaintMenuThumbnail(Surface& surface, const Image& thumbnail) {
  const QRect target = FitMenuThumbnail(thumbnail.size());
  // Also skips very thin pictures: 3000x10 gives a height of 0.9, cut to 0, which makes the target
  // empty.
  if (!target.isEmpty()) surface.DrawImage(thumbnail, target);
}

void PaintLoadingOverlay(Surface& surface, const ArtSet& art) {
  const std::optional<Image>& loading = art[Art::Loading];
  if (!loading || loading->isNull()) return;
  surface.DrawImageFaded(
      *loading, loading->rect(),
      QRect(kLoadingOverlayX, kLoadingOverlayY, kLoadingOverlayWidth, kLoadingOverlayHeight),
      kLoadingOverlayOpacity);
}

}  // namespace lumenfold
