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

}  // namespace lumenfold
