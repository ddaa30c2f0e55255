#pragma once

#include <optional>
#include <string_view>

#include "base/image.h"
#include "formats/pack_archive.h"

namespace lumenfold {

// The member, looked up among the open archives, decoded from its bytes in
// memory and copied one column narrower (width - 1, the full height) in the
// loaded pixel format. None when the member is missing, unreadable or does
// not decode. The caller opens the archives before and closes them after.
std::optional<Image> ExtractPackImage(PackReader& reader, std::string_view memberName);

}  // namespace lumenfold
