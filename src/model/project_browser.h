#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/image.h"

namespace lumenfold {

struct ArtSet;
struct CreationContext;

inline constexpr std::size_t kMaxProjectPictures = 10000;
inline constexpr std::size_t kMaxProjectNameLength = 29;
inline constexpr std::size_t kProjectCellCount = 6;

struct ProjectCellState {
  Image thumb;           // null: the cell is empty and does not react
  std::string fileName;  // the picture's name, as listed
};

// The project browser's page state, kept for the whole run.
struct ProjectBrowser {
  // Picture names in listing order; an entry left empty still counts.
  std::vector<std::string> projectNames;
  std::int32_t projectCount = 0;
  std::int32_t pageStart = 0;
  std::array<ProjectCellState, kProjectCellCount> projectCells;
  // 0: nothing marked; 1 to 6: that cell shows the delete overlay.
  std::int32_t markedCell = 0;
};

// The pictures of the "MyFrames" folder in the file system's own order:
// every "*.jpg" entry, hidden ones included. Names longer than a table entry
// holds are skipped and at most kMaxProjectPictures are taken.
std::vector<std::string> ListProjectPictures(const std::string& dataFolder);

// Lists the pictures into the table (a name beginning with '.' keeps an
// empty entry) and fills the first page.
void ScanProjects(ProjectBrowser& browser, const std::string& dataFolder);
// Loads the six pictures of the page at pageStart; past the last entry the
// cells stay empty.
void FillProjectCells(ProjectBrowser& browser, const std::string& dataFolder);
void ReleaseProjectCells(ProjectBrowser& browser);

// Page arithmetic: forward by six, falling back to the last full page only
// when the step passes the count (10 projects: 0, 6, 4, 10, 4, ...).
std::int32_t NextPageStart(std::int32_t pageStart, std::int32_t projectCount);
std::int32_t PreviousPageStart(std::int32_t pageStart);

// Where a picture of width x height is drawn in the 220 x 132 box at
// boxOrigin. Square pictures are fitted like landscape ones.
QRect FitPictureInCell(int width, int height, QPoint boxOrigin);

// "frame_00012.jpg" -> "frame_00012.bwk": the name part, a dot, the
// extension.
std::string WithExtension(std::string_view fileName, std::string_view extension);

// The delete question's English words (translated where asked).
inline constexpr std::string_view kDeleteProjectTitle =
    QT_TRANSLATE_NOOP("Projects", "Lumenfold Delete Project");
inline constexpr std::string_view kDeleteProjectText =
    QT_TRANSLATE_NOOP("Projects", "Click YES to delete the project. Click NO to keep the project.");

// Asks, and on yes releases every picture taken from "MyFrames", deletes
// both files, rescans and settles which project is current. markedCell is
// 0 afterwards whatever the answer. Returns whether the files were deleted.
bool DeleteProject(const CreationContext& creation, ProjectBrowser& browser, ArtSet& art,
                   std::string_view projectFileName, std::string_view pictureName);

}  // namespace lumenfold
