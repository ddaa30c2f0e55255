#include "formats/pack_image.h"

#include <QByteArray>
#include <QRect>

namespace lumenfold {

std::optional<Image> ExtractPackImage(PackReader& reader, std::string_view memberName) {
  int slot = 0;
  const std::uint32_t size = OpenPackMember(reader, memberName, slot);
  if (slot == 0) return std::nullopt;
  QByteArray bytes(static_cast<qsizetype>(size), '\0');
  ReadPackMember(reader, bytes.data(), size, slot);
  const std::uint64_t delivered = PackMemberDelivered(reader, slot);
  ClosePackMember(reader, slot);
  // A member whose data ends early (cut, damaged, or a directory entry that
  // overstates its size) is decoded from what was read. The rest of the
  // buffer stays zero rather than cut off: a bitmap decoder would leave the
  // rows it finds no bytes for uninitialised.
  if (delivered == 0) return std::nullopt;

  const Image loaded = LoadImageData(bytes);
  if (loaded.isNull()) return std::nullopt;
  Image copy = CopyImageArea(loaded, QRect(0, 0, loaded.width() - 1, loaded.height()));
  if (copy.isNull()) return std::nullopt;
  return copy;
}

}  // namespace lumenfold
