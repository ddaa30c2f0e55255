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
  const bool whole = PackMemberDelivered(reader, slot) == size;
  ClosePackMember(reader, slot);
  // A member cut short leaves zeros behind; decoding those could still give
  // a picture with a damaged lower part, so it is not tried.
  if (!whole || size == 0) return std::nullopt;

  const Image loaded = LoadImageData(bytes);
  if (loaded.isNull()) return std::nullopt;
  Image copy = CopyImageArea(loaded, QRect(0, 0, loaded.width() - 1, loaded.height()));
  if (copy.isNull()) return std::nullopt;
  return copy;
}

}  // namespace lumenfold
