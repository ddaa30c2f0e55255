// Decodes the input as a project file, as it is and fitted to the size of
// one, and checks that what decodes survives a save and a reload.

#include <cstdint>

#include "formats/project_file.h"
#include "fuzz_target.h"

namespace {

void DecodeAndRoundTrip(QByteArrayView bytes) {
  using namespace lumenfold;
  const std::optional<ProjectFile> file = DecodeProjectFile(bytes);
  if (!file) return;
  // A saved file reads back as the same file, byte for byte once saved again.
  const QByteArray saved = EncodeProjectFile(*file);
  if (static_cast<std::size_t>(saved.size()) != kProjectFileSize) __builtin_trap();
  const std::optional<ProjectFile> reloaded = DecodeProjectFile(saved);
  if (!reloaded || EncodeProjectFile(*reloaded) != saved) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  DecodeAndRoundTrip(input);
  if (size == lumenfold::kProjectFileSize) return 0;
  // Most inputs have another size: fitted, their contents reach the fields.
  QByteArray fitted = input.first(std::min(size, lumenfold::kProjectFileSize)).toByteArray();
  fitted.resize(static_cast<qsizetype>(lumenfold::kProjectFileSize), '\0');
  DecodeAndRoundTrip(fitted);
  return 0;
}
