#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace lumenfold {

// The 2x art pack's record of the 1x pictures its pictures were drawn
// from: a 2x picture stands in for a 1x picture only when the 1x file is
// byte for byte the one it was drawn from, so art someone replaced is never
// covered by the stock 2x art. Text, one picture a line: the CRC-32 of the
// 1x file's bytes as eight hex digits, one space, the 1x file's name.
inline constexpr std::string_view kArtSourcesMember = "made_from_1x.crc";
// A record larger than this is not one the generator wrote.
inline constexpr std::uint32_t kArtSourcesLimit = 64 * 1024;

struct ArtSource {
  std::string name;
  std::uint32_t crc = 0;
};

std::uint32_t Crc32Of(const QByteArray& bytes);

QByteArray WriteArtSources(const std::vector<ArtSource>& sources);

// The record's lines; a record over the limit, or with any line not of the
// form above (a name empty or over 255 bytes, a control character in it),
// is refused whole.
Result<std::vector<ArtSource>> ReadArtSources(const QByteArray& bytes);

// The CRC recorded for a name (names match without regard to case, as pack
// members do); none when the record does not list it.
std::optional<std::uint32_t> RecordedCrc(const std::vector<ArtSource>& sources,
                                         std::string_view name);

}  // namespace lumenfold
