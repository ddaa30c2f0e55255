#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/composition.h"

namespace lumenfold {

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

// The folder under the install folder that holds every project file and
// its picture.
inline constexpr std::string_view kProjectFolderName = "MyFrames";
std::string ProjectFolderOf(std::string_view installFolder);

// "frame_00007.bwk" and "frame_00007.jpg": at least five digits.
std::string ProjectFileName(std::int32_t number);
std::string ProjectPictureName(std::int32_t number);

// What a save stores of the composition; empty slots go as they stand.
ProjectFile ProjectFileOf(const Composition& composition);

// Exactly kProjectFileSize bytes. A string longer than its field is cut so
// that its terminator still fits.
QByteArray EncodeProjectFile(const ProjectFile& file);

// Nothing for a file that is not a project: any size but kProjectFileSize,
// a print size outside the four codes, or a zoom or angle that is not a
// finite number. Every string stops at its field's end even without a
// terminator; a text is cut at kMaxTextLength characters.
std::optional<ProjectFile> DecodeProjectFile(QByteArrayView bytes);

// Copies a file's saved fields into the composition, rebuilds matteColor
// from the three bytes and sets textCount to one past the highest slot in
// use. Images, currentText and textSelected are left alone.
void ApplyProjectFile(const ProjectFile& file, Composition& composition);

// One past the highest slot whose state is in use; 0 when none is.
std::int32_t CountHandedOutTexts(const std::array<TextObject, kTextSlots>& texts);

}  // namespace lumenfold
