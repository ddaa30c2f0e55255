#pragma once

#include <QByteArray>
#include <QSize>

#include "base/image.h"

namespace lumenfold {

// The image scaled down to width x height, each target pixel the mean of
// the block of source pixels it covers (colours weighted by their alpha),
// on the given number of threads (0: every usable core). A frame shrunk to
// the canvas takes a fraction of the time of a smooth scale. Enlarging, in
// either direction, is left to the smooth scaling. An ARGB32 image gives
// an ARGB32 one, RGB32 gives RGB32, anything else a premultiplied one.
Image ShrinkImage(const Image& image, int width, int height, int threads = 0);

// An image file's bytes decoded as LoadImageData decodes them, and the
// picture without its rightmost leftOutColumns shrunk to `size` as
// ShrinkImage does. For a
// frame's PNG the shrinking runs on a second thread while the rows come
// out of the decoder, so both cost about the decoding alone.
struct DecodedAndShrunk {
  Image image;   // null when the bytes do not decode
  Image shrunk;  // null with it
};
DecodedAndShrunk DecodeAndShrink(const QByteArray& bytes, int leftOutColumns, QSize size);

}  // namespace lumenfold
