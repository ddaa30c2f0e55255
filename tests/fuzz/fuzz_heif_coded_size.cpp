// Reads the input as a HEIF file's HEVC configurations and as one
// sequence parameter set: a picture size of something or a refusal with a
// reason, never a read past the input.

#include <cstdint>
#include <span>

#include "base/heif_coded_size.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumenfold;
  const std::span<const std::uint8_t> input(data, size);
  const Result<CodedPictureSize> file =
      LargestHeifCodedPicture(ByteSource::OverBytes(std::as_bytes(input)));
  if (!file.Ok() && file.Reason().empty()) __builtin_trap();
  if (file.Ok() && (file->width == 0) != (file->height == 0)) __builtin_trap();
  const Result<CodedPictureSize> unit = HevcCodedPictureSize(input);
  if (!unit.Ok() && unit.Reason().empty()) __builtin_trap();
  if (unit.Ok() && (unit->width == 0 || unit->height == 0)) __builtin_trap();
  return 0;
}
