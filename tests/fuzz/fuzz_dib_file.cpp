// Reads the input as a BMP file into a packed bitmap.

#include <cstdint>

#include "formats/bitmap_file.h"
#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumenfold;
  fuzz::InputFile file;
  const std::string path = file.Hold(data, size);
  if (path.empty()) return 0;
  const auto dib = ReadDibFile(path);
  if (dib) {
    // The block's own claims must agree with its size.
    const QByteArrayView header(dib->constData(), kInfoHeaderSize);
    const std::uint64_t imageSize = static_cast<std::uint8_t>(header[20]) |
                                    (static_cast<std::uint8_t>(header[21]) << 8) |
                                    (static_cast<std::uint8_t>(header[22]) << 16) |
                                    (std::uint64_t{static_cast<std::uint8_t>(header[23])} << 24);
    if (static_cast<std::uint64_t>(dib->size()) !=
            kInfoHeaderSize + ColorTableSize(header) + imageSize ||
        static_cast<std::uint64_t>(dib->size()) > kInfoHeaderSize + 3 * size) {
      __builtin_trap();
    }
  }
  return 0;
}
