// Reads the input as a JPEG's Exif orientation: a number from 1 to 8, or a
// refusal with a reason, and the photo decoder's reading agrees.

#include <cstdint>

#include "base/exif_orientation.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumenfold;
  const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const Result<int> read = ReadJpegExifOrientation(ByteSource::OverBytes(input));
  if (read.Ok() && (*read < 1 || *read > 8)) __builtin_trap();
  if (!read.Ok() && read.Reason().empty()) __builtin_trap();
  if (JpegExifOrientation(input) != (read.Ok() ? *read : 1)) __builtin_trap();
  return 0;
}
