// Reads the input as a BMP file into a packed bitmap.

#include <cstdint>

#include "base/byte_order.h"
#include "formats/bitmap_file.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumenfold;
  const DibRead read = ReadDib(ByteSource::OverBytes(
      QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))));
  if ((read.result == DibReadResult::Read) == read.dib.isEmpty()) __builtin_trap();
  if (read.result != DibReadResult::Read) return 0;
  // The block's own claims must agree with its size, and the file's size
  // bounds it: the header, a widened colour table and the pixels.
  const QByteArrayView header(read.dib.constData(), kInfoHeaderSize);
  const std::uint64_t imageSize = ReadLe32(header.data() + 20);
  const auto blockSize = static_cast<std::uint64_t>(read.dib.size());
  if (blockSize != kInfoHeaderSize + ColorTableSize(header) + imageSize ||
      blockSize > kInfoHeaderSize + 3 * std::uint64_t{size}) {
    __builtin_trap();
  }
  return 0;
}
