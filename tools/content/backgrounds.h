#pragma once

#include "base/image.h"
#include "model/art_table.h"
#include "wording.h"

namespace lumenfold::content {

// The background of a screen (one of the five 800 x 600 screens or the
// text pop-up), laid out around the buttons of that screen's table, at
// `scale` pixels to the screen pixel.
Image DrawBackground(Art background, int scale, Wording& lettering);

}  // namespace lumenfold::content
