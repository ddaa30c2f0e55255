#include "formats/project_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/byte_order.h"

namespace lumenfold {

namespace {

// Writes fields at fixed offsets into a buffer that already has its final
// size, so nothing can land outside it.
class FieldWriter {
 public:
  // The buffer is borrowed and must outlive the writer.
  FieldWriter(QByteArray& bytes, std::size_t base) : bytes_(bytes), base_(base) {}

  void Int32(std::size_t offset, std::int32_t value) { UInt32(offset, std::uint32_t(value)); }
  void UInt32(std::size_t offset, std::uint32_t value) { WriteLe32(At(offset), value); }
  void UInt16(std::size_t offset, std::uint16_t value) { WriteLe16(At(offset), value); }
  void Float(std::size_t offset, float value) {
    UInt32(offset, std::bit_cast<std::uint32_t>(value));
  }
  void Byte(std::size_t offset, std::uint8_t value) { *At(offset) = char(value); }
  void Bytes(std::size_t offset, const void* data, std::size_t size) {
    std::memcpy(At(offset), data, size);
  }
  // The text and its terminator; the rest of the field stays zero.
  void String(std::size_t offset, std::string_view text, std::size_t field) {
    Bytes(offset, text.data(), std::min(text.size(), field - 1));
  }

 private:
  char* At(std::size_t offset) { return bytes_.data() + base_ + offset; }

  QByteArray& bytes_;
  std::size_t base_;
};

// Reads fields at fixed offsets of a buffer whose size was checked first.
class FieldReader {
 public:
  FieldReader(QByteArrayView bytes, std::size_t base) : bytes_(bytes), base_(base) {}

  std::uint8_t Byte(std::size_t offset) const { return std::uint8_t(*At(offset)); }
  std::uint32_t UInt32(std::size_t offset) const { return ReadLe32(At(offset)); }
  std::uint16_t UInt16(std::size_t offset) const { return ReadLe16(At(offset)); }
  std::int32_t Int32(std::size_t offset) const { return std::int32_t(UInt32(offset)); }
  float Float(std::size_t offset) const { return std::bit_cast<float>(UInt32(offset)); }
  void Bytes(std::size_t offset, void* data, std::size_t size) const {
    std::memcpy(data, At(offset), size);
  }
  // Up to the terminator, or the whole field when it has none.
  std::string String(std::size_t offset, std::size_t field) const {
    const char* start = At(offset);
    return std::string(start, strnlen(start, field));
  }

 private:
  const char* At(std::size_t offset) const { return bytes_.data() + base_ + offset; }

  QByteArrayView bytes_;
  std::size_t base_;
};

// Where each field of the header and of a text slot sits: the one
// description the encoder and the decoder both use. Header offsets:
constexpr std::size_t kFrameNameAt = 0;
// An odd offset such as this does no harm, because fields are copied or assembled byte by byte and
// never read through a wider pointer.
constexpr std::size_t kPhotoPathAt = 255;
constexpr std::size_t kPrintSizeAt = 512;
constexpr std::size_t kPhotoXAt = 516;
constexpr std::size_t kPhotoYAt = 520;
constexpr std::size_t kZoomAt = 524;
constexpr std::size_t kFrameIndexAt = 528;
constexpr std::size_t kMatteRedAt = 532;
constexpr std::size_t kMatteGreenAt = 536;
constexpr std::size_t kMatteBlueAt = 540;
constexpr std::size_t kFrameGroupAt = 544;
constexpr std::size_t kFlipXAt = 800;
constexpr std::size_t kFlipYAt = 804;
constexpr std::size_t kAngleAt = 808;

// Slot offsets; 36 to 95 is the font description.
constexpr std::size_t kStateAt = 0;
// The reserved fields are carried unchanged in both directions, so their values survive loading
// and saving.
constexpr std::size_t kReserved1At = 4;
constexpr std::size_t kLeftAt = 8;
constexpr std::size_t kTopAt = 12;
constexpr std::size_t kRightAt = 16;
constexpr std::size_t kBottomAt = 20;
constexpr std::size_t kReserved2At = 24;
constexpr std::size_t kReserved3At = 32;
constexpr std::size_t kFontAt = 36;
constexpr std::size_t kTextAt = 96;
constexpr std::size_t kColorAt = 1120;
constexpr std::size_t kReserved4At = 1124;

// The font description's numbers in file order: five 32-bit fields, then
// eight single bytes, then the face name. Reading and writing walk the same
// table, so the two can never disagree.
constexpr std::array<std::int32_t LogFontA::*, 5> kFontInts = {
    &LogFontA::height, &LogFontA::width, &LogFontA::escapement, &LogFontA::orientation,
    &LogFontA::weight};
constexpr std::array<std::uint8_t LogFontA::*, 8> kFontBytes = {
    &LogFontA::italic,  &LogFontA::underline,     &LogFontA::strikeOut,
    &LogFontA::charSet, &LogFontA::outPrecision,  &LogFontA::clipPrecision,
    &LogFontA::quality, &LogFontA::pitchAndFamily};
// Five 32-bit fields from 36 put the single bytes at 56, and eight of those put the face name at
// 64.
constexpr std::size_t kFontBytesAt = kFontAt + 4 * kFontInts.size();
constexpr std::size_t kFaceNameAt = kFontBytesAt + kFontBytes.size();

void WriteFont(FieldWriter& out, const LogFontA& font) {
  for (std::size_t i = 0; i < kFontInts.size(); ++i) out.Int32(kFontAt + 4 * i, font.*kFontInts[i]);
  for (std::size_t i = 0; i < kFontBytes.size(); ++i)
    out.Byte(kFontBytesAt + i, font.*kFontBytes[i]);
  // The whole array is written, including whatever follows the name's terminator.
  out.Bytes(kFaceNameAt, font.faceName, sizeof font.faceName);
}

LogFontA ReadFont(const FieldReader& in) {
  LogFontA font;
  for (std::size_t i = 0; i < kFontInts.size(); ++i) font.*kFontInts[i] = in.Int32(kFontAt + 4 * i);
  for (std::size_t i = 0; i < kFontBytes.size(); ++i)
    font.*kFontBytes[i] = in.Byte(kFontBytesAt + i);
  in.Bytes(kFaceNameAt, font.faceName, sizeof font.faceName);
  // Face names are at most 31 characters; a full field keeps its terminator.
  font.faceName[sizeof font.faceName - 1] = '\0';
  return font;
}

// Ties the computed font offsets to the fixed ones: 36 + 28 = 64, and the 32 bytes of the face
// name end at 96, where the text starts. Adding an entry to either table, or resizing the name,
// stops the build instead of shifting the file layout.
static_assert(kFaceNameAt == kFontAt + 28 && kFaceNameAt + sizeof(LogFontA::faceName) == kTextAt);

void WriteSlot(FieldWriter& out, const TextObject& text) {
  out.Int32(kStateAt, text.state);
  out.Bytes(kReserved1At, text.reserved1, sizeof text.reserved1);
  out.Int32(kLeftAt, text.left);
  out.Int32(kTopAt, text.top);
  out.Int32(kRightAt, text.right);
  out.Int32(kBottomAt, text.bottom);
  out.Bytes(kReserved2At, text.reserved2, sizeof text.reserved2);
  out.Int32(kReserved3At, text.reserved3);
  WriteFont(out, text.font);
  out.Bytes(kTextAt, text.text, sizeof text.text);
  out.UInt32(kColorAt, text.color);
  out.UInt16(kReserved4At, text.reserved4);
}

TextObject ReadSlot(const FieldReader& in) {
  TextObject text;
  text.state = in.Int32(kStateAt);
  in.Bytes(kReserved1At, text.reserved1, sizeof text.reserved1);
  text.left = in.Int32(kLeftAt);
  text.top = in.Int32(kTopAt);
  text.right = in.Int32(kRightAt);
  text.bottom = in.Int32(kBottomAt);
  in.Bytes(kReserved2At, text.reserved2, sizeof text.reserved2);
  text.reserved3 = in.Int32(kReserved3At);
  text.font = ReadFont(in);
  char stored[sizeof text.text];
  in.Bytes(kTextAt, stored, sizeof stored);
  text.SetText(std::string_view(stored, strnlen(stored, sizeof stored)));
  text.color = in.UInt32(kColorAt);
  text.reserved4 = in.UInt16(kReserved4At);
  return text;
}

}  // namespace

QByteArray EncodeProjectFile(const ProjectFile& file) {
  // The zero fill is part of the format: it supplies string terminators and makes unused bytes the
  // same in every file.
  QByteArray bytes(qsizetype(kProjectFileSize), '\0');
  FieldWriter out(bytes, 0);
  const ProjectHeader& header = file.header;
  out.String(kFrameNameAt, header.frameName, kFrameNameField);
  out.String(kPhotoPathAt, header.photoPath, kPhotoPathField);
  out.Int32(kPrintSizeAt, header.printSize);
  out.Int32(kPhotoXAt, header.photoX);
  out.Int32(kPhotoYAt, header.photoY);
  out.Float(kZoomAt, header.zoom);
  out.Int32(kFrameIndexAt, header.frameIndex);
  out.Int32(kMatteRedAt, header.matteRed);
  out.Int32(kMatteGreenAt, header.matteGreen);
  out.Int32(kMatteBlueAt, header.matteBlue);
  out.String(kFrameGroupAt, header.frameGroup, kFrameGroupField);
  out.Int32(kFlipXAt, header.flipX);
  out.Int32(kFlipYAt, header.flipY);
  out.Float(kAngleAt, header.angle);
  for (std::size_t i = 0; i < kTextSlots; ++i) {
    // Slots follow the header without gaps, so slot 2 starts two slot sizes after the header's
    // end.
    FieldWriter slot(bytes, kProjectHeaderSize + i * kTextSlotSize);
    WriteSlot(slot, file.texts[i]);
  }
  return bytes;
}

std::optional<ProjectFile> DecodeProjectFile(QByteArrayView bytes) {
  // A shorter or longer file is refused outright; the unchecked reads below depend on this test.
  if (std::size_t(bytes.size()) != kProjectFileSize) return std::nullopt;
  const FieldReader in(bytes, 0);
  ProjectFile file;
  ProjectHeader& header = file.header;
  header.printSize = in.Int32(kPrintSizeAt);
  // The print size and the two floats are the only values that can refuse a file of the right
  // size, so they are read before the strings and slots. Other numbers are taken as stored, and
  // range checks on them are left to their users.
  if (!IsPrintSizeCode(header.printSize)) return std::nullopt;
  header.zoom = in.Float(kZoomAt);
  header.angle = in.Float(kAngleAt);
  // The program only ever stores finite numbers; anything else would turn
  // into undefined pixel counts when drawn.
  if (!std::isfinite(header.zoom) || !std::isfinite(header.angle)) return std::nullopt;
  header.frameName = in.String(kFrameNameAt, kFrameNameField);
  header.photoPath = in.String(kPhotoPathAt, kPhotoPathField);
  header.photoX = in.Int32(kPhotoXAt);
  header.photoY = in.Int32(kPhotoYAt);
  header.frameIndex = in.Int32(kFrameIndexAt);
  header.matteRed = in.Int32(kMatteRedAt);
  header.matteGreen = in.Int32(kMatteGreenAt);
  header.matteBlue = in.Int32(kMatteBlueAt);
  header.frameGroup = in.String(kFrameGroupAt, kFrameGroupField);
  header.flipX = in.Int32(kFlipXAt);
  header.flipY = in.Int32(kFlipYAt);
  for (std::size_t i = 0; i < kTextSlots; ++i) {
    const FieldReader slot(bytes, kProjectHeaderSize + i * kTextSlotSize);
    file.texts[i] = ReadSlot(slot);
  }
  return file;
}

// The view points into this object and lasts only as long as the object and its text stay
// unchanged.
std::string_view TextObject::Text() const {
  return {text, strnlen(text, sizeof text)};
}

void TextObject::SetText(std::string_view newText) {
  const std::size_t length = std::min(newText.size(), kMaxTextLength);
  // Clearing the whole array first leaves no tail of a longer old text, which WriteSlot would
  // otherwise save with the new one. For the same reason newText must not be a view of this
  // object's own text: it would be wiped before the copy.
  std::memset(text, 0, sizeof text);
  std::memcpy(text, newText.data(), length);
}

}  // namespace lumenfold
