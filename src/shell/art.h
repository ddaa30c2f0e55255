#pragma once

#include <array>
#include <optional>

#include "platform/image.h"
#include "shell/art_table.h"

namespace lumenfold {

// The interface art, loaded once during the splash. An entry without a
// value is art that does not exist at all; a null image is art without
// pixels. Both draw nothing.
struct ArtSet {
  std::array<std::optional<Image>, kArtCount> images;
  Image menuThumbnail;  // the current project's picture on the main menu

  const std::optional<Image>& operator[](Art art) const { return images[std::size_t(art)]; }
  std::optional<Image>& operator[](Art art) { return images[std::size_t(art)]; }
};

}  // namespace lumenfold
