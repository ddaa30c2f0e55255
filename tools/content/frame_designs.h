#pragma once

#include <QSize>
#include <functional>
#include <string>
#include <vector>

#include "base/image.h"

namespace lumenfold::content {

class FrameCanvas;

// One frame of the sample library. Its drawing is given in design units
// (a quarter of the print's short side), so every print size gets the same
// design laid out for its own proportions.
struct FrameDesign {
  std::string name;  // the member name without ".png"
  std::function<void(FrameCanvas&)> draw;
};

struct FrameGroup {
  std::string name;  // the group's folder name
  std::vector<FrameDesign> frames;
  std::size_t tagFrame = 0;  // the frame its tag picture shows
};

std::vector<FrameGroup> FrameLibraryDesigns();

// The frame the splash shows.
FrameDesign SplashFrame();

// The frame at a pixel size: opaque where the frame is, transparent where
// the photo shows through.
Image DrawFrame(const FrameDesign& design, QSize size);

// The group's tag: its chosen frame around a sample photo, with the group's
// name, opaque (it is kept as a 24-bit BMP).
Image DrawGroupTag(const FrameGroup& group, int variant);

}  // namespace lumenfold::content
