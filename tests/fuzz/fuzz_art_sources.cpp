// Reads the input as the 2x art pack's record of its 1x pictures.

#include <cstdint>

#include "formats/art_sources.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumenfold;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const Result<std::vector<ArtSource>> read = ReadArtSources(bytes);
  if (!read) return 0;
  // What was read writes back to a record that reads the same.
  const Result<std::vector<ArtSource>> again = ReadArtSources(WriteArtSources(*read));
  if (!again || again->size() != read->size()) __builtin_trap();
  for (std::size_t i = 0; i < read->size(); ++i) {
    if ((*again)[i].name != (*read)[i].name || (*again)[i].crc != (*read)[i].crc) __builtin_trap();
  }
  return 0;
}
