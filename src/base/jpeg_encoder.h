#pragma once

#include <QByteArray>
#include <optional>

#include "base/image.h"

namespace lumenfold {

// A packed 32-bit image (RGB32, ARGB32 or premultiplied ARGB32) as the JPEG
// the image writer makes of it, byte for byte: baseline, 4:2:0, the
// standard Huffman tables, the quality's baseline tables, the JFIF density
// from the image's dots per metre, each pixel's stored red, green and blue.
// The encoder reads the rows as they are, without the writer's copy of each
// row. Nothing for any other image (another format, a colour space, text
// keys), which the writer encodes; empty bytes when encoding fails.
std::optional<QByteArray> EncodePackedJpeg(const Image& image, int quality);

// The same, encoding each row as soon as rowsReady says it is drawn; empty
// bytes when the rows stop short.
std::optional<QByteArray> EncodePackedJpeg(const Image& image, int quality,
                                           const RowsReady& rowsReady);

}  // namespace lumenfold
