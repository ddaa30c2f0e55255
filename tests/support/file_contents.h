#pragma once

#include <QByteArray>
#include <optional>
#include <string>

#include "base/files.h"

namespace lumenfold::testing {

// A file a test wrote or expects, read whole (up to 1 GiB).
inline std::optional<QByteArray> ReadWholeFile(const std::string& path) {
  Result<QByteArray> bytes = ReadRegularFile(path, std::uint64_t{1} << 30);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

}  // namespace lumenfold::testing
