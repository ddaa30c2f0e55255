#pragma once

#include <cstddef>

#include "base/image.h"

namespace lumenfold {

// An image for a decoder to write every pixel of once (packed 32-bit or
// 8-bit grey rows, each a multiple of four bytes). A large one is asked for
// in huge pages, where the system offers them: faulting in a 24 MP picture
// page by page costs more than much of its decoding. Its memory holds at
// least minimumBytes, for a decoder that stages its input in the same
// buffer. Null when there is no memory.
Image MakeDecodeTarget(int width, int height, QImage::Format format, std::size_t minimumBytes = 0);

// Hands the memory of rows first .. last - 1 back to the system, in the
// whole pages they cover: those pages read as zero afterwards. For an
// image whose pixels nobody reads there again and whose buffer is its own
// (no other image's rows share its pages); a range outside the image is
// cut to it.
void GiveBackRows(const Image& image, int first, int last);

}  // namespace lumenfold
