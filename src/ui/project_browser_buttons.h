#pragma once

#include <QPoint>
#include <array>

#include "model/art_table.h"
#include "ui/screen_kit.h"

namespace lumenfold {

// What a button of the project browser does on release.
enum ProjectBrowserAction : int {
  kProjectBrowserBack,
  kProjectBrowserPreviousPage,
  kProjectBrowserNextPage,
};

inline constexpr std::array<Button, 3> kProjectBrowserButtons = {{
    {Art::ProjectBrowserBack,
     Art::ProjectBrowserBackOver,
     {702, 544},
     {702, 745, 544, 582},
     kProjectBrowserBack},
    {Art::ProjectsPrev,
     Art::ProjectsPrevOver,
     {264, 534},
     {264, 306, 534, 570},
     kProjectBrowserPreviousPage},
    {Art::ProjectsNext,
     Art::ProjectsNextOver,
     {464, 534},
     {464, 503, 534, 570},
     kProjectBrowserNextPage},
}};

// One of the six picture cells of a page, two rows of three.
struct ProjectCell {
  QPoint boxOrigin;  // top-left of the 220 x 132 box the picture is fitted into
  HitRect hit;
  QPoint openFeedbackAt;   // "loading.png" while a project opens
  QPoint deletePressedAt;  // "delete.png" drawn on the right-button press
  QPoint deletePaintedAt;  // "delete.png" drawn by the paint while the question is up
};

inline constexpr int kProjectBoxWidth = 220;
inline constexpr int kProjectBoxHeight = 132;

inline constexpr std::array<ProjectCell, 6> kProjectCells = {{
    {{32, 122}, {33, 242, 125, 256}, {31, 121}, {31, 121}, {31, 121}},
    {{292, 122}, {290, 516, 125, 256}, {293, 121}, {293, 121}, {293, 121}},
    {{558, 122}, {556, 778, 125, 256}, {551, 121}, {551, 121}, {551, 121}},
    {{32, 302}, {33, 242, 302, 436}, {31, 302}, {31, 302}, {31, 302}},
    {{292, 302}, {290, 516, 302, 436}, {293, 302}, {293, 302}, {293, 302}},
    {{558, 302}, {556, 778, 302, 436}, {557, 302}, {557, 302}, {551, 302}},
}};

}  // namespace lumenfold
