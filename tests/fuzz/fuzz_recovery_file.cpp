// Decodes the input as a recovery file, as it is and fitted to the size of
// one, and checks that what decodes survives being kept again.

#include <cstdint>

#include "formats/recovery_file.h"
#include "fuzz_target.h"

namespace {

void DecodeAndRoundTrip(QByteArrayView bytes) {
  using namespace lumenfold;
  const Result<RecoveredCreation> creation = DecodeRecoveryFile(bytes);
  if (!creation) {
    if (creation.Reason().empty()) __builtin_trap();  // every refusal says why
    return;
  }
  const QByteArray kept = EncodeRecoveryFile(*creation);
  if (static_cast<std::size_t>(kept.size()) <= kRecoveryFileSize) __builtin_trap();
  const Result<RecoveredCreation> again = DecodeRecoveryFile(kept);
  if (!again || EncodeRecoveryFile(*again) != kept) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  DecodeAndRoundTrip(input);
  if (size == lumenfold::kRecoveryFileSize) return 0;
  // Most inputs have another size: fitted behind the tag, they reach the fields.
  QByteArray fitted("LFRECOV1", 8);
  fitted += input.first(std::min(size, lumenfold::kRecoveryFileSize - 8)).toByteArray();
  fitted.resize(static_cast<qsizetype>(lumenfold::kRecoveryFileSize), '\0');
  DecodeAndRoundTrip(fitted);
  return 0;
}
