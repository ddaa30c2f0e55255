#pragma once

#include <cstddef>
#include <cstdint>

#include "base/byte_order.h"

namespace lumenfold::bmp {

// The records of a BMP file, field by field, for the bitmap encoder, the
// bitmap file reader and the clipboard's packed bitmaps alike. Every field
// is little-endian.

// First in a file: "BM", the file's size and where the pixels start.
struct FileHeader {
  static constexpr std::uint16_t kSignature = 0x4D42;  // "BM"
  static constexpr std::size_t kSize = 14;
  static constexpr Le16Field signature{0};
  static constexpr Le32Field fileSize{2};
  static constexpr Le32Field reserved{6};
  static constexpr Le32Field pixelsOffset{10};
  static_assert(pixelsOffset.End() == kSize);
};

// The 40-byte information header; packed bitmaps start with it.
struct InfoHeader {
  static constexpr std::size_t kSize = 40;
  static constexpr Le32Field headerSize{0};
  static constexpr Le32Field width{4};
  static constexpr Le32Field height{8};  // positive: rows bottom-up
  static constexpr Le16Field planes{12};
  static constexpr Le16Field bitsPerPixel{14};
  static constexpr Le32Field compression{16};
  static constexpr Le32Field imageSize{20};
  static constexpr Le32Field pixelsPerMeterX{24};
  static constexpr Le32Field pixelsPerMeterY{28};
  static constexpr Le32Field colorsUsed{32};
  static constexpr Le32Field colorsImportant{36};
  static_assert(colorsImportant.End() == kSize);
};

// The older 12-byte core header.
struct CoreHeader {
  static constexpr std::size_t kSize = 12;
  static constexpr Le32Field headerSize{0};
  static constexpr Le16Field width{4};
  static constexpr Le16Field height{6};
  static constexpr Le16Field planes{8};
  static constexpr Le16Field bitsPerPixel{10};
  static_assert(bitsPerPixel.End() == kSize);
};

}  // namespace lumenfold::bmp
