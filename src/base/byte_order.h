#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace lumenfold {

// Integers as the file formats store them, byte by byte, so any alignment
// will do: little-endian in packs, bitmaps, waves, cursors and projects,
// big-endian in PNG and in Exif data that says "MM".

inline std::uint16_t ReadLe16(const void* at) {
  const auto* b = static_cast<const unsigned char*>(at);
  return std::uint16_t(b[0] | (b[1] << 8));
}

inline std::uint32_t ReadLe32(const void* at) {
  const auto* b = static_cast<const unsigned char*>(at);
  return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
         std::uint32_t(b[3]) << 24;
}

inline void WriteLe16(void* at, std::uint16_t value) {
  auto* b = static_cast<unsigned char*>(at);
  b[0] = static_cast<unsigned char>(value & 0xFF);
  b[1] = static_cast<unsigned char>(value >> 8);
}

inline void WriteLe32(void* at, std::uint32_t value) {
  auto* b = static_cast<unsigned char*>(at);
  for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

inline std::uint16_t ReadBe16(const void* at) {
  const auto* b = static_cast<const unsigned char*>(at);
  return std::uint16_t(b[0] << 8 | b[1]);
}

inline std::uint32_t ReadBe32(const void* at) {
  const auto* b = static_cast<const unsigned char*>(at);
  return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 |
         std::uint32_t(b[3]);
}

// In the byte order a file names: little-endian when `little`.
inline std::uint16_t Read16(const void* at, bool little) {
  return little ? ReadLe16(at) : ReadBe16(at);
}

inline std::uint32_t Read32(const void* at, bool little) {
  return little ? ReadLe32(at) : ReadBe32(at);
}

// A little-endian field of a record laid out at fixed offsets: where it
// sits and how wide it is, said once, for the reader and the writer alike.
template <typename T>
struct LeField {
  static_assert(std::is_same_v<T, std::uint16_t> || std::is_same_v<T, std::uint32_t>);
  std::size_t at;

  static constexpr std::size_t kBytes = sizeof(T);
  constexpr std::size_t End() const { return at + kBytes; }

  T From(const void* record) const {
    const auto* bytes = static_cast<const unsigned char*>(record) + at;
    if constexpr (kBytes == 2) {
      return ReadLe16(bytes);
    } else {
      return ReadLe32(bytes);
    }
  }
  void Put(void* record, T value) const {
    auto* bytes = static_cast<unsigned char*>(record) + at;
    if constexpr (kBytes == 2) {
      WriteLe16(bytes, value);
    } else {
      WriteLe32(bytes, value);
    }
  }
};
using Le16Field = LeField<std::uint16_t>;
using Le32Field = LeField<std::uint32_t>;

}  // namespace lumenfold
