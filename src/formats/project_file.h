#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/color.h"
#include "base/log_font.h"

namespace lumenfold {

// The four print sizes; the codes are single bits and are stored as they are.
enum class PrintSize : std::int32_t {
  Size8X10 = 1,
  Size10X8 = 4,
  Size4X6 = 8,
  Size6X4 = 16,
};

// Whether a stored code is one of the four print sizes.
constexpr bool IsPrintSizeCode(std::int32_t code) {
  return code == std::int32_t(PrintSize::Size8X10) || code == std::int32_t(PrintSize::Size10X8) ||
         code == std::int32_t(PrintSize::Size4X6) || code == std::int32_t(PrintSize::Size6X4);
}

constexpr std::size_t kTextSlots = 25;
constexpr std::size_t kMaxTextLength = 511;
constexpr std::int32_t kTextStateEmpty = 0;
constexpr std::int32_t kTextStateInUse = 2;

// One text slot, laid out as project files store it (1128 bytes).
struct TextObject {
  std::int32_t state = kTextStateEmpty;
  std::uint8_t reserved1[4] = {};
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  std::uint8_t reserved2[8] = {};
  std::int32_t reserved3 = 0;
  LogFontA font;
  char text[1024] = {};  // zero-terminated 8-bit text, at most 511 characters
  ColorRef color = 0;
  std::uint16_t reserved4 = 0;

  std::string_view Text() const;
  void SetText(std::string_view text);  // cut at kMaxTextLength
};
static_assert(sizeof(TextObject) == 1128);
static_assert(offsetof(TextObject, font) == 36);
static_assert(offsetof(TextObject, text) == 96);
static_assert(offsetof(TextObject, color) == 1120);

// A project file is one header followed by the 25 text slots, no more and
// no less: 812 + 25 x 1128 = 29012 bytes, little-endian throughout.
inline constexpr std::size_t kProjectHeaderSize = 812;
inline constexpr std::size_t kTextSlotSize = 1128;
inline constexpr std::size_t kProjectFileSize = kProjectHeaderSize + kTextSlots * kTextSlotSize;
static_assert(kProjectFileSize == 29012);

// Field widths of the header's strings, terminator included.
inline constexpr std::size_t kFrameNameField = 255;
inline constexpr std::size_t kPhotoPathField = 257;
inline constexpr std::size_t kFrameGroupField = 256;

// The header as its fields stand in the file.
struct ProjectHeader {
  std::string frameName;
  std::string photoPath;
  std::int32_t printSize = std::int32_t(PrintSize::Size6X4);
  std::int32_t photoX = 0;
  std::int32_t photoY = 0;
  float zoom = 1.0f;
  std::int32_t frameIndex = 0;
  std::int32_t matteRed = 0;
  std::int32_t matteGreen = 0;
  std::int32_t matteBlue = 0;
  std::string frameGroup;
  std::int32_t flipX = 0;
  std::int32_t flipY = 0;
  float angle = 0.0f;
};

struct ProjectFile {
  ProjectHeader header;
  std::array<TextObject, kTextSlots> texts;
};

// Exactly kProjectFileSize bytes. A string longer than its field is cut so
// that its terminator still fits.
QByteArray EncodeProjectFile(const ProjectFile& file);

// Nothing for a file that is not a project: any size but kProjectFileSize,
// a print size outside the four codes, or a zoom or angle that is not a
// finite number. Every string stops at its field's end even without a
// terminator; a text is cut at kMaxTextLength characters.
std::optional<ProjectFile> DecodeProjectFile(QByteArrayView bytes);

}  // namespace lumenfold
