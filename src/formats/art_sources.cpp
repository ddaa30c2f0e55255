#include "formats/art_sources.h"

#include <zlib.h>

#include <cstdio>

#include "formats/pack_archive.h"

namespace lumenfold {

namespace {

constexpr std::size_t kCrcDigits = 8;
constexpr std::size_t kNameMax = 255;

std::optional<std::uint32_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') return std::uint32_t(c - '0');
  if (c >= 'a' && c <= 'f') return std::uint32_t(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return std::uint32_t(c - 'A' + 10);
  return std::nullopt;
}

std::optional<ArtSource> ParseLine(std::string_view line) {
  if (line.size() < kCrcDigits + 2 || line[kCrcDigits] != ' ') return std::nullopt;
  ArtSource source;
  for (std::size_t i = 0; i < kCrcDigits; ++i) {
    const std::optional<std::uint32_t> digit = HexDigit(line[i]);
    if (!digit) return std::nullopt;
    source.crc = source.crc << 4 | *digit;
  }
  const std::string_view name = line.substr(kCrcDigits + 1);
  if (name.size() > kNameMax) return std::nullopt;
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
  }
  source.name = std::string(name);
  return source;
}

}  // namespace

std::uint32_t Crc32Of(const QByteArray& bytes) {
  return std::uint32_t(
      crc32_z(0, reinterpret_cast<const Bytef*>(bytes.constData()), std::size_t(bytes.size())));
}

QByteArray WriteArtSources(const std::vector<ArtSource>& sources) {
  QByteArray text;
  for (const ArtSource& source : sources) {
    char digits[kCrcDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", unsigned(source.crc));
    text += digits;
    text += ' ';
    text += QByteArray::fromStdString(source.name);
    text += '\n';
  }
  return text;
}

Result<std::vector<ArtSource>> ReadArtSources(const QByteArray& bytes) {
  if (std::uint64_t(bytes.size()) > kArtSourcesLimit) {
    return Fail(ErrorCode::TooLarge, "the record of the 1x art is over 64 KiB");
  }
  std::vector<ArtSource> sources;
  std::string_view rest(bytes.constData(), std::size_t(bytes.size()));
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    std::optional<ArtSource> source = ParseLine(line);
    if (!source) {
      return Fail(ErrorCode::Malformed, "line " + std::to_string(sources.size() + 1) +
                                            " of the record of the 1x art is not a CRC and a name");
    }
    sources.push_back(std::move(*source));
  }
  return sources;
}

std::optional<std::uint32_t> RecordedCrc(const std::vector<ArtSource>& sources,
                                         std::string_view name) {
  for (const ArtSource& source : sources) {
    if (PackNamesEqual(source.name, name)) return source.crc;
  }
  return std::nullopt;
}

}  // namespace lumenfold
