#pragma once

#include <QSize>
#include <functional>
#include <string>
#include <vector>

#include "base/image.h"

namespace lumenfold::content {

class FrameCanvas;
struct FrameLayout;

// One frame of the sample library. It is drawn in design units (a quarter
// of the print's short side), so every print size gets the same design
// laid out for its own proportions.
struct FrameDesign {
  std::string name;  // the member name without ".png"
  std::function<void(FrameCanvas&)> draw;
};

// How a group letters its name on its tag picture, in keeping with its frames.
enum class Lettering {
  BrassPlate,    // engraved serif capitals on a brass plate
  GiltScript,    // gold italic on a dark ground
  SteelPlate,    // crisp capitals on brushed steel
  Gallery,       // quiet sans on a white card
  SignPaint,     // hand-painted on a weathered board
  Ribbon,        // a festive ribbon banner
  Playful,       // round letters, each its own colour
  Script,        // fine italic on ivory
  LuggageLabel,  // a travel label with a stamped look
  Botanical,     // a seed-packet label
  FilmLabel,     // a film can's label
};

struct FrameGroup {
  std::string name;  // the group's folder name
  std::vector<FrameDesign> frames;
  std::size_t tagFrame = 0;  // the frame its tag picture shows
  Lettering lettering = Lettering::Gallery;
};

std::vector<FrameGroup> FrameLibraryDesigns();

// The frame the splash shows.
FrameDesign SplashFrame();

// The frame at a pixel size: opaque where the frame is, transparent where
// the photo shows through; where its parts went into `layout`, if given.
Image DrawFrame(const FrameDesign& design, QSize size, FrameLayout* layout = nullptr);

}  // namespace lumenfold::content
