#pragma once

#include <QSize>

#include "base/image.h"
#include "frame_designs.h"
#include "wording.h"

namespace lumenfold::content {

// The browser shows a tag at 192 x 128; it is drawn at twice that, so it
// stays sharp on HiDPI screens and halves cleanly.
inline constexpr QSize kTagSize{384, 256};

// The group's tag: its chosen frame around a sample photo, with the group's
// name lettered in the group's own style, in the words' language, the name
// noted in `words` with its room. Opaque: it is kept as a 24-bit BMP.
Image DrawGroupTag(const FrameGroup& group, int variant, Wording& words);

}  // namespace lumenfold::content
