#pragma once

#include <QByteArray>
#include <functional>
#include <optional>

#include "base/image.h"

namespace lumenfold {

// Decodes the PNG that frames are made of, 8-bit RGB or RGBA rows without
// interlacing or a transparent colour, into the image the image reader
// would give (RGBA as ARGB32, RGB as RGB32, the same pixels), reporting
// progress on the decoding thread: rowsDone(image, n) once the first n rows
// are in place, every few rows and at the end. Nothing for bytes that are
// not such a PNG or do not decode whole: the image reader is then the one
// to ask, and its verdict on a damaged file stands.
// A reuse image of the right size and format, held nowhere else, lends
// its memory to the result (it is left null): decoding frame after frame
// into one buffer spares the system handing out fresh pages each time.
std::optional<Image> DecodePngRows(const QByteArray& bytes,
                                   const std::function<void(const Image&, int rows)>& rowsDone,
                                   Image* reuse = nullptr);

}  // namespace lumenfold
