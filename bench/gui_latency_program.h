// What gui_latency needs to know of the program, kept apart from the X
// side (whose headers clash with Qt's): where the create screen's and the
// frame browser's buttons are, the first group's frames, and one decode of
// a frame member by the program's own reader.
#pragma once

#include <string>
#include <vector>

namespace lumenfold::bench {

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Centres of hit rectangles, in the 800x600 screen's pixels.
ScreenPoint NextFrameButton();
ScreenPoint PreviousFrameButton();
ScreenPoint LoadFrameButton();
// The print size button of "6X4", "10X8", "4X6" or "8X10".
ScreenPoint PrintSizeButton(const std::string& size);
// The frame browser's cells on a page: the groups, then a group's frames.
int BrowserCellsPerPage();
ScreenPoint BrowserCell(int cell);
// Where the canvas sits at that print size.
ScreenRect CanvasOf(const std::string& size);

// The groups the frame browser shows on its first page (the install's 6X4
// folder in listing order), each with its frames in the browser's order.
struct FrameGroup {
  std::string name;
  std::vector<std::string> members;
};
std::vector<FrameGroup> FirstPageGroups(const std::string& installFolder);

// Removes every entry of the shown-frame cache folder.
void ForgetShownFrames(const std::string& folder);

// Milliseconds to decode the member of install / size / group / frame.pak
// alone, through the program's pack reader; negative when it fails.
double TimeFrameDecode(const std::string& installFolder, const std::string& size,
                       const std::string& group, const std::string& member);

}  // namespace lumenfold::bench
