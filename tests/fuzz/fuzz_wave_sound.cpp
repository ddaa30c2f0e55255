// Reads the input as the click sound's wave file: the samples it gives lie
// within the input, and a refusal says why.

#include <cstdint>

#include "formats/riff_file.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumenfold;
  const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const Result<WaveSound> sound = ReadWaveSound(ByteSource::OverBytes(input));
  if (!sound) {
    if (sound.Reason().empty()) __builtin_trap();
    return 0;
  }
  const ByteRange samples = sound->samples;
  if (samples.size == 0 || samples.offset > size || samples.size > size - samples.offset) {
    __builtin_trap();
  }
  if (sound->channels < 1 || sound->channels > 2) __builtin_trap();
  if (sound->bitsPerSample != 8 && sound->bitsPerSample != 16) __builtin_trap();
  return 0;
}
