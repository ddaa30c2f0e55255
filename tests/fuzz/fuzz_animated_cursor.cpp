// Reads the input as the busy cursor's animated cursor file: every frame
// lies within the input, and a refusal says why.

#include <cstdint>

#include "formats/riff_file.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumenfold;
  const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const Result<AnimatedCursorFile> cursor = ReadAnimatedCursor(ByteSource::OverBytes(input));
  if (!cursor) {
    if (cursor.Reason().empty()) __builtin_trap();
    return 0;
  }
  if (cursor->frames.empty() || cursor->intervalMs <= 0) __builtin_trap();
  for (const CursorFrame& frame : cursor->frames) {
    const ByteRange picture = frame.picture;
    if (picture.offset > size || picture.size > size - picture.offset) __builtin_trap();
  }
  return 0;
}
