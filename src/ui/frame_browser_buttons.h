#pragma once

#include <QPoint>
#include <QRect>
#include <array>

#include "model/art_table.h"
#include "model/frame_browser_state.h"
#include "ui/screen_kit.h"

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

// One of the six cells of a page, two rows of three. The third cell of the
// second row sits one pixel right of the one above it.
struct FrameBrowserCell {
  QPoint pictureAt;  // thumbnails and tags are drawn at their own size
  QRect nameRect;    // the frame's name, centred, in the frame view
  HitRect hit;
  QPoint feedbackAt;  // where "loading.png" goes while the cell's action runs
};

inline constexpr std::array<FrameBrowserCell, kFrameBrowserCellsPerPage> kFrameBrowserCells = {{
    {{48, 125}, {26, 266, 234, 24}, {33, 242, 125, 256}, {31, 121}},
    {{308, 125}, {288, 266, 234, 24}, {290, 516, 125, 256}, {293, 121}},
    {{572, 125}, {555, 266, 234, 24}, {556, 778, 125, 256}, {557, 121}},
    {{48, 305}, {26, 444, 234, 24}, {33, 242, 302, 436}, {31, 302}},
    {{308, 305}, {288, 444, 234, 24}, {290, 516, 302, 436}, {293, 302}},
    {{573, 305}, {555, 444, 234, 24}, {556, 778, 302, 436}, {557, 302}},
}};

}  // namespace lumenfold
