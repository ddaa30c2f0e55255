// Decodes the input as a project's extras file and checks that what
// decodes survives a save and a reload unchanged.

#include <cstdint>

#include "formats/project_extras.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumenfold;
  const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const Result<ProjectExtras> extras = DecodeProjectExtras(input);
  if (!extras) {
    if (extras.Reason().empty()) __builtin_trap();  // every refusal says why
    return 0;
  }
  const Result<ProjectExtras> again = DecodeProjectExtras(EncodeProjectExtras(*extras));
  if (!again || again->photoUpright != extras->photoUpright ||
      again->exactTexts != extras->exactTexts) {
    __builtin_trap();
  }
  return 0;
}
