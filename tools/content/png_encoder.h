#pragma once

#include <QByteArray>

#include "base/image.h"

namespace lumenfold::content {

// How each row of a PNG is filtered before it is deflated.
enum class PngFilter {
  None,      // the bytes as they are
  Up,        // the difference from the row above
  Adaptive,  // per row, of Sub, Up and Paeth the one that leaves the smallest differences
};

// How the rows of a PNG are filtered and how hard the pixel stream is
// deflated. The generator picks these per kind of picture: the interface art
// is stored raw inside its PNG and deflated once by the art pack, while the
// large frames are deflated here and stored as they are in their packs.
struct PngOptions {
  int level = 6;  // deflate level, 0 (stored) to 12
  PngFilter filter = PngFilter::Up;
  int pixelsPerInch = 0;  // written as a pHYs chunk when positive
};

// A 32-bit RGBA PNG of the image (8 bits a channel, non-premultiplied).
// The output depends on the pixels and the options only, so the same
// picture always gives the same bytes.
QByteArray EncodePng(const Image& image, const PngOptions& options);

}  // namespace lumenfold::content
