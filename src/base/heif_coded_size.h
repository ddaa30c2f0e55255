#pragma once

#include <cstdint>
#include <span>

#include "base/byte_source.h"
#include "base/result.h"

namespace lumenfold {

// The size of picture an HEVC stream codes, in luma samples before its
// conformance window crops them: what the decoder allocates a picture for.
struct CodedPictureSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint64_t Pixels() const { return std::uint64_t(width) * height; }
};

// The picture size a sequence parameter set codes. The NAL unit is given as
// stored: its two-byte header first, emulation-prevention bytes still in.
// Refused when it is no sequence parameter set, ends early or states a
// size of nothing.
Result<CodedPictureSize> HevcCodedPictureSize(std::span<const std::uint8_t> nalUnit);

// The largest picture that the HEVC configurations of a HEIF file's images
// code (the hvcC properties under meta/iprp/ipco), read before anything is
// decoded: the decoder sizes its picture from these, whatever the
// container states about the image. A size of nothing (0 x 0) when the
// file holds no HEVC configuration with a sequence parameter set (an AVIF,
// say). Refused when the boxes on that path do not fit in the file or
// their parameter sets are damaged.
Result<CodedPictureSize> LargestHeifCodedPicture(const ByteSource& file);

}  // namespace lumenfold
