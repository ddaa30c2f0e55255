#pragma once

#include <QByteArray>

#include "base/image.h"

namespace lumenfold::content {

// How the rows of a PNG are filtered and how hard the pixel stream is
// deflated. The generator picks these per kind of picture: the interface art
// is stored raw inside its PNG and deflated once by the art pack, while the
// large frames are deflated here, quickly, and stored as they are in their packs.
struct PngOptions {
  int level = 6;          // zlib level, 0 (stored) to 9
  bool upFilter = true;   // "Up" on every row; off means no filter
  int pixelsPerInch = 0;  // written as a pHYs chunk when positive
};

// A 32-bit RGBA PNG of the image (8 bits a channel, non-premultiplied).
// The output depends on the pixels and the options only, so the same
// picture always gives the same bytes.
QByteArray EncodePng(const Image& image, const PngOptions& options);

}  // namespace lumenfold::content
