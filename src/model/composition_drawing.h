#pragma once

#include <QPoint>
#include <QRect>

#include "base/image.h"
#include "model/composition.h"

namespace lumenfold {

// How canvas pixels map onto an output: the canvas itself, a rendered file
// or a printed page.
struct LayerScale {
  double x = 1.0;  // canvas pixels to output pixels, across
  double y = 1.0;  // and down
  QPoint origin;   // where the canvas's top-left lands (the print offsets)
  // Factors for the height and width of each text object's font.
  double fontHeight = 1.0;
  double fontWidth = 1.0;
};

// What the layers are drawn from and where the whole-picture layers go.
struct LayerSources {
  // Drawn into the photo's fitted rectangle; none draws the composition's
  // own photo. The fitted size always comes from the composition's photo.
  const Image* photo = nullptr;
  const Image* frame = nullptr;  // none leaves the frame layer out
  QRect frameRect;               // the frame is scaled into it
  QRect matteRect;
  double frameAlpha = 1.0;  // 0.5 lets the photo show through the frame art
  // Only this part of the surface gets the frame and the texts (a band of
  // an output); none draws them whole. The matte and the photo are always
  // drawn whole.
  QRect clip;
};

// The composition's layers in order: matte, the fitted photo turned about
// its centre, the frame, then the text objects in use in slot order, each
// into its stored box. Draws no selection mark.
void DrawCompositionLayers(Surface& surface, const Composition& composition,
                           const LayerScale& scale, const LayerSources& sources);

// The same in three parts, each on a painter of its own: the matte and the
// photo, the frame over them, then the texts. The frame and the texts come
// out the same whether drawn whole or band by band under a clip; the
// photo's turned edges do not, since they are traced from its top. Texts
// drawn on several threads at once do not always come out the same: one
// thread draws an output's texts.
void DrawMatteAndPhoto(Surface& surface, const Composition& composition, const LayerScale& scale,
                       const LayerSources& sources);
void DrawFrame(Surface& surface, const LayerSources& sources);
void DrawTexts(Surface& surface, const Composition& composition, const LayerScale& scale,
               const LayerSources& sources);

// How many of the photo's rows, from its top, the photo layer reads where
// it lands in this band of the surface: the rows a decode must have
// filled before the band is drawn.
int PhotoRowsUnder(const Composition& composition, const LayerScale& scale, const Image& photo,
                   const QRect& band);
// The part of the photo's pixels the photo layer reads where it lands in
// this area of the surface (with the pixels smooth scaling reads beside
// them); empty when it reads none.
QRect PhotoAreaUnder(const Composition& composition, const LayerScale& scale, const Image& photo,
                     const QRect& area);

// A copy of a text object's font scaled for an output; each product is
// truncated toward zero.
LogFontA ScaledFont(const LogFontA& font, double heightFactor, double widthFactor);

// The canvas measures every text in use from its top-left and stores the
// box: right = left + measured width + 20, bottom = top + measured height.
void MeasureTextBoxes(Composition& composition);

}  // namespace lumenfold
