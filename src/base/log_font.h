/*
 * Describes a font as one flat record: five 4-byte integers, eight single bytes and a 32-byte face
 * name.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace lumenfold {

// The 60-byte font description kept in text objects and project files.
struct LogFontA {
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = 0;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = 0;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 0;
  char faceName[32] = {};
};
// 20 + 8 + 32 bytes, with no padding; a field added or resized stops the build here.
static_assert(sizeof(LogFontA) == 60);

constexpr std::int32_t kFontWeightNormal = 400;
constexpr std::int32_t kFontWeightBold = 700;

}  // namespace lumenfold
