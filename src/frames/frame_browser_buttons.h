#pragma once

#include <array>

#include "shell/art_table.h"
#include "shell/screen_kit.h"

namespace lumenfold {

// What the frame browser's image buttons do.
enum FrameBrowserAction : int {
  kFrameBrowserBack,
  kFrameBrowserPreviousPage,
  kFrameBrowserNextPage,
};

// Drawn in this order; their hit rectangles do not overlap.
inline constexpr std::array<Button, 3> kFrameBrowserButtons = {{
    {Art::FrameBrowserBack,
     Art::FrameBrowserBackOver,
     {702, 544},
     {702, 745, 544, 582},
     kFrameBrowserBack},
    {Art::FramesPrev,
     Art::FramesPrevOver,
     {317, 456},
     {317, 360, 456, 490},
     kFrameBrowserPreviousPage},
    {Art::FramesNext, Art::FramesNextOver, {421, 456}, {421, 460, 456, 490}, kFrameBrowserNextPage},
}};

}  // namespace lumenfold
