#include "formats/pack_image.h"

#include <QByteArray>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

#include "base/byte_order.h"
#include "base/image_shrink.h"
#include "base/photo_file.h"
#include "base/png_rows.h"

namespace lumenfold {

namespace {

// Enough of a member's first bytes to tell a bitmap's, a PNG's or a JPEG's
// size (a JPEG's frame header follows its Exif and other segments).
constexpr std::uint32_t kPictureHeadBytes = 64 << 10;
// Room for what a picture file may hold beside its pixels: a bitmap's
// palette and gap, a PNG's chunks, filter bytes and stored deflate blocks.
constexpr std::uint64_t kPictureFileSlack = 4u << 20;

// The width and height a JPEG's frame header states, found by walking its
// segments within the bytes given; none when they are not there.
std::optional<std::pair<std::uint64_t, std::uint64_t>> JpegFrameSize(const unsigned char* head,
                                                                     std::size_t count) {
  if (count < 4 || head[0] != 0xFF || head[1] != 0xD8) return std::nullopt;
  std::size_t at = 2;
  while (at + 4 <= count) {
    if (head[at] != 0xFF) return std::nullopt;
    const unsigned char marker = head[at + 1];
    if (marker == 0xFF) {  // a fill byte
      ++at;
      continue;
    }
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > count) return std::nullopt;
      const std::uint64_t height = ReadBe16(head + at + 5);
      const std::uint64_t width = ReadBe16(head + at + 7);
      // A height of 0 is told later in the file: not known here.
      if (height == 0 || width == 0) return std::nullopt;
      return std::pair(width, height);
    }
    const std::size_t length = ReadBe16(head + at + 2);
    if (length < 2) return std::nullopt;
    at += 2 + length;
  }
  return std::nullopt;
}

// The most bytes a bitmap, PNG or JPEG file can need for the picture its
// first bytes state: its pixel rows (a JPEG at six bytes a pixel, more than
// its best quality takes), a sixteenth more and the slack. A picture of
// more pixels than any photo may have needs nothing. None for other kinds,
// and where the size is not told by the first bytes.
std::optional<std::uint64_t> BytesPictureCanNeed(const unsigned char* head, std::size_t count) {
  const auto within = [](std::uint64_t width, std::uint64_t height,
                         std::uint64_t bitsPerPixel) -> std::uint64_t {
    if (width == 0 || height == 0 || width * height > std::uint64_t(kPhotoPixelLimit)) return 0;
    const std::uint64_t rows = height * ((width * bitsPerPixel + 31) / 32 * 4 + 1);
    return rows + rows / 16 + kPictureFileSlack;
  };
  if (count >= 30 && head[0] == 'B' && head[1] == 'M') {
    const std::uint32_t headerSize = ReadLe32(head + 14);
    if (headerSize == 12) return within(ReadLe16(head + 18), ReadLe16(head + 20), 32);
    const auto width = static_cast<std::int32_t>(ReadLe32(head + 18));
    const auto height = static_cast<std::int32_t>(ReadLe32(head + 22));
    const auto magnitude = [](std::int32_t v) { return std::uint64_t(std::abs(std::int64_t{v})); };
    // Every depth up to 32 bits a pixel fits in four bytes a pixel.
    return within(magnitude(width), magnitude(height), 32);
  }
  constexpr unsigned char kPngStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (count >= 26 && std::equal(std::begin(kPngStart), std::end(kPngStart), head) &&
      std::memcmp(head + 12, "IHDR", 4) == 0) {
    // At most four channels of 16 bits.
    return within(ReadBe32(head + 16), ReadBe32(head + 20), 64);
  }
  if (const auto jpeg = JpegFrameSize(head, count)) return within(jpeg->first, jpeg->second, 48);
  return std::nullopt;
}

// The member's bytes into bytes, its memory kept when large enough; false
// when none could be read. A bitmap, PNG or JPEG is measured against the picture
// it states first: one that claims more bytes than its picture can need is
// refused before the rest is inflated, and one within that hands its share
// of the opening's budget back once read, so that a large group of such
// frames is read whole however many it holds.
bool ReadMemberInto(PackReader& reader, std::string_view memberName, QByteArray& bytes) {
  int slot = 0;
  const std::uint32_t size = OpenPackMember(reader, memberName, slot);
  if (slot == 0) return false;
  bytes.resize(static_cast<qsizetype>(size));
  const std::uint32_t head = std::min(size, kPictureHeadBytes);
  ReadPackMember(reader, bytes.data(), head, slot);
  const std::size_t headRead = static_cast<std::size_t>(PackMemberDelivered(reader, slot));
  const std::optional<std::uint64_t> need =
      BytesPictureCanNeed(reinterpret_cast<const unsigned char*>(bytes.constData()), headRead);
  if (need && size > *need) {
    ClosePackMember(reader, slot);
    return false;
  }
  if (headRead == head) ReadPackMember(reader, bytes.data() + head, size - head, slot);
  const std::uint64_t delivered = PackMemberDelivered(reader, slot);
  if (need) FreePackMemberBudget(reader, slot);
  ClosePackMember(reader, slot);
  // A member whose data ends early (cut, damaged, or a directory entry that
  // overstates its size) is decoded from what was read. The rest of the
  // buffer is zero rather than cut off: a bitmap decoder would leave the
  // rows it finds no bytes for uninitialised.
  if (delivered == 0) return false;
  if (delivered < size) {
    std::fill(bytes.begin() + qsizetype(delivered), bytes.end(), '\0');
  }
  return true;
}

std::optional<QByteArray> ReadMember(PackReader& reader, std::string_view memberName) {
  QByteArray bytes;
  if (!ReadMemberInto(reader, memberName, bytes)) return std::nullopt;
  return bytes;
}

// The picture one column narrower, sharing the decoded pixels.
std::optional<Image> Narrowed(const Image& loaded) {
  if (loaded.isNull()) return std::nullopt;
  Image copy = CopyImageArea(loaded, QRect(0, 0, loaded.width() - 1, loaded.height()));
  if (copy.isNull()) return std::nullopt;
  return copy;
}

}  // namespace

std::optional<Image> ExtractPackImage(PackReader& reader, std::string_view memberName) {
  const std::optional<QByteArray> bytes = ReadMember(reader, memberName);
  if (!bytes) return std::nullopt;
  // A frame's PNG decodes straight into its image; anything else, and
  // anything damaged, through the image reader, so the result never depends
  // on which path ran.
  std::optional<Image> loaded = DecodePngRows(*bytes, {});
  if (!loaded) loaded = LoadImageData(*bytes);
  return Narrowed(*loaded);
}

std::optional<Image> ExtractPackImage(PackReader& reader, std::string_view memberName,
                                      PackImageBuffers& buffers) {
  if (!ReadMemberInto(reader, memberName, buffers.bytes)) return std::nullopt;
  std::optional<Image> loaded = DecodePngRows(buffers.bytes, {}, &buffers.decoding);
  if (!loaded) loaded = LoadImageData(buffers.bytes);
  if (!loaded->isNull()) buffers.decoding.pixels = *loaded;
  return Narrowed(*loaded);
}

std::optional<Image> ExtractPackImageArriving(PackReader& reader, std::string_view memberName,
                                              PngArrival arrival, QSize premultipliedSize) {
  const std::optional<QByteArray> bytes = ReadMember(reader, memberName);
  if (!bytes) return std::nullopt;
  arrival.premultiplied = arrival.premultiplied && PngStoredSize(*bytes) == premultipliedSize;
  // The narrowed picture reads the decoded rows in place, as they come; a
  // picture too narrow to narrow is never handed on.
  std::optional<Image> narrowed;
  const std::function<void(const Image&)> started = std::move(arrival.started);
  arrival.started = [&](const Image& image) {
    narrowed = Narrowed(image);
    if (narrowed && started) started(*narrowed);
  };
  const std::optional<Image> decoded = DecodePngArriving(*bytes, arrival);
  if (!decoded) return std::nullopt;
  return narrowed;
}

std::optional<ShrunkPackImage> ExtractShrunkPackImage(PackReader& reader,
                                                      std::string_view memberName,
                                                      QSize shrunkSize) {
  const std::optional<QByteArray> bytes = ReadMember(reader, memberName);
  if (!bytes) return std::nullopt;
  if (shrunkSize.isEmpty()) return std::nullopt;
  // The shrinking reads the narrowed part only.
  DecodedAndShrunk decoded = DecodeAndShrink(*bytes, 1, shrunkSize);
  std::optional<Image> image = Narrowed(decoded.image);
  if (!image || decoded.shrunk.isNull()) return std::nullopt;
  return ShrunkPackImage{std::move(*image), std::move(decoded.shrunk)};
}

}  // namespace lumenfold
