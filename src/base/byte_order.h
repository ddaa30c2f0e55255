#pragma once

#include <cstdint>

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

}  // namespace lumenfold
