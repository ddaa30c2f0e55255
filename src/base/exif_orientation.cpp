#include "base/exif_orientation.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "base/byte_order.h"

namespace lumenfold {

namespace {

constexpr std::uint8_t kMarkerStart = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kApp1 = 0xE1;
constexpr std::array<char, 6> kExifHeader = {'E', 'x', 'i', 'f', 0, 0};

// The TIFF header, then directory entries of 12 bytes: tag, type, count
// and a value that fits in four bytes stored in place.
constexpr std::uint64_t kEntryBytes = 12;
constexpr std::uint32_t kTiffMagic = 42;
constexpr std::uint32_t kOrientationTag = 0x0112;
constexpr std::uint32_t kShortType = 3;

Error<> Damaged(std::string reason) {
  return Fail(ErrorCode::Malformed, std::move(reason));
}

// The TIFF block of an Exif segment: integers in the byte order its header
// names, at offsets from its start, never past its end.
class TiffBlock {
 public:
  TiffBlock(const ByteSource& source, std::uint64_t start, std::uint64_t size)
      : source_(source), start_(start), size_(size) {}

  void SetByteOrder(bool little) { little_ = little; }

  std::optional<std::uint32_t> U16(std::uint64_t at) const {
    unsigned char bytes[2];
    if (!Read(at, bytes, sizeof bytes)) return std::nullopt;
    return Read16(bytes, little_);
  }
  std::optional<std::uint32_t> U32(std::uint64_t at) const {
    unsigned char bytes[4];
    if (!Read(at, bytes, sizeof bytes)) return std::nullopt;
    return Read32(bytes, little_);
  }
  bool Read(std::uint64_t at, void* out, std::size_t count) const {
    return at <= size_ && count <= size_ - at && source_.ReadAt(start_ + at, out, count);
  }

 private:
  const ByteSource& source_;
  std::uint64_t start_;
  std::uint64_t size_;
  bool little_ = true;
};

Result<int> TiffOrientation(TiffBlock tiff) {
  char order[2];
  if (!tiff.Read(0, order, sizeof order)) return Damaged("the Exif data ends inside its header");
  if (std::memcmp(order, "II", 2) == 0) {
    tiff.SetByteOrder(true);
  } else if (std::memcmp(order, "MM", 2) == 0) {
    tiff.SetByteOrder(false);
  } else {
    return Damaged("the Exif data names no byte order");
  }
  const std::optional<std::uint32_t> magic = tiff.U16(2);
  const std::optional<std::uint32_t> directory = tiff.U32(4);
  if (!magic || !directory) return Damaged("the Exif data ends inside its header");
  if (*magic != kTiffMagic) return Damaged("the Exif data is not TIFF");
  const std::optional<std::uint32_t> count = tiff.U16(*directory);
  if (!count) return Damaged("the Exif directory lies past the end of its segment");
  for (std::uint64_t i = 0; i < *count; ++i) {
    const std::uint64_t entry = std::uint64_t{*directory} + 2 + i * kEntryBytes;
    const std::optional<std::uint32_t> tag = tiff.U16(entry);
    const std::optional<std::uint32_t> type = tiff.U16(entry + 2);
    const std::optional<std::uint32_t> values = tiff.U32(entry + 4);
    const std::optional<std::uint32_t> value = tiff.U16(entry + 8);
    if (!tag || !type || !values || !value) {
      return Damaged("the Exif directory's entries run past the end of its segment");
    }
    if (*tag != kOrientationTag) continue;
    if (*type != kShortType || *values != 1) return Damaged("the orientation is not one number");
    if (*value < 1 || *value > 8) return Damaged("the orientation is not 1 to 8");
    return int(*value);
  }
  return 1;
}

}  // namespace

Result<int> ReadJpegExifOrientation(const ByteSource& jpeg) {
  unsigned char start[2];
  if (!jpeg.ReadAt(0, start, sizeof start) || start[0] != kMarkerStart ||
      start[1] != kStartOfImage) {
    return Fail(ErrorCode::Unsupported, "not a JPEG file");
  }
  // The segments up to the start of the image data; markers may be padded
  // with extra 0xFF bytes.
  std::uint64_t at = 2;
  while (true) {
    unsigned char marker[2];
    if (!jpeg.ReadAt(at, marker, sizeof marker)) return 1;  // no image data: no Exif either
    if (marker[0] != kMarkerStart) return Damaged("a JPEG segment does not start with a marker");
    if (marker[1] == kMarkerStart) {
      ++at;
      continue;
    }
    if (marker[1] == kStartOfScan || marker[1] == kEndOfImage) return 1;
    unsigned char lengthBytes[2];
    if (!jpeg.ReadAt(at + 2, lengthBytes, sizeof lengthBytes)) {
      return Damaged("the file ends inside a JPEG segment's header");
    }
    // The length counts itself but not the marker.
    const std::uint64_t length = ReadBe16(lengthBytes);
    if (length < 2) return Damaged("a JPEG segment is shorter than its own length field");
    if (!jpeg.Holds(at + 2, length)) return Damaged("a JPEG segment runs past the end of the file");
    const std::uint64_t body = at + 4;
    const std::uint64_t bodyLength = length - 2;
    std::array<char, kExifHeader.size()> header{};
    if (marker[1] == kApp1 && bodyLength >= header.size() &&
        jpeg.ReadAt(body, header.data(), header.size()) && header == kExifHeader) {
      return TiffOrientation(TiffBlock(jpeg, body + header.size(), bodyLength - header.size()));
    }
    at += 2 + length;
  }
}

int JpegExifOrientation(QByteArrayView jpeg) {
  const Result<int> orientation = ReadJpegExifOrientation(ByteSource::OverBytes(jpeg));
  // Damaged Exif data is no reason to refuse a photo that decodes: it is
  // shown as stored.
  return orientation ? *orientation : 1;
}

}  // namespace lumenfold
