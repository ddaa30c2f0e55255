#include "formats/pack_image.h"

#include <QByteArray>
#include <QRect>
#include <algorithm>

#include "base/image_shrink.h"
#include "base/png_rows.h"

namespace lumenfold {

namespace {

// The member's bytes into bytes, its memory kept when large enough; false
// when none could be read.
bool ReadMemberInto(PackReader& reader, std::string_view memberName, QByteArray& bytes) {
  int slot = 0;
  const std::uint32_t size = OpenPackMember(reader, memberName, slot);
  if (slot == 0) return false;
  bytes.resize(static_cast<qsizetype>(size));
  ReadPackMember(reader, bytes.data(), size, slot);
  const std::uint64_t delivered = PackMemberDelivered(reader, slot);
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
  std::optional<Image> loaded = DecodePngRows(buffers.bytes, {}, &buffers.pixels);
  if (!loaded) loaded = LoadImageData(buffers.bytes);
  if (!loaded->isNull()) buffers.pixels = *loaded;
  return Narrowed(*loaded);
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
