// Project files holding what no save writes, opened the way the screens
// open them: loaded from MyFrames, composed on the canvas, rendered and
// saved again. Each must end in its stated result, never in a crash.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <climits>
#include <functional>

#include "base/files.h"
#include "formats/project_file.h"
#include "model/canvas_paint.h"
#include "model/composition_ops.h"
#include "model/frame_library.h"
#include "model/project_store.h"
#include "model/render_composition.h"
#include "support/frame_fixtures.h"
#include "support/temp_install.h"

namespace lumenfold {
namespace {

using testing::SolidImageFile;
using testing::TempInstall;
using testing::WriteGroupInAllSizes;

// Differs from the red and blue frames and from the yellow text, so pixels of exactly this color
// can be told apart as the photo's.
constexpr QRgb kPhotoColor = qRgb(0, 200, 0);

struct Opened {
  Image canvas;
  Image rendered;
};

// One damaged project: edit changes a valid file just before it is encoded, and check judges the
// result. The composition that check receives has been through the save and the second load, while
// the two pictures were made before that save.
struct HostileCase {
  const char* what;
  std::function<void(ProjectFile&)> edit;
  std::function<void(const Composition&, const Opened&)> check;
};

// Gives the tests one install with a frame group and a photo. WriteProject puts a project on disk
// and Open then takes it through the program, so they are called in that order. Cases run in a
// loop share the install, and each overwrites the same project file.
class HostileProjectTest : public ::testing::Test {
 protected:
  // The frame "oak.png" is transparent, so the photo beneath it stays visible to the pixel counts.
  void SetUp() override {
    // A member from a zipped folder beside two plain ones.
    WriteGroupInAllSizes(install, "Wood",
                         {{"oak.png", Qt::transparent},
                          {"ash.png", Qt::red},
                          {"frames/Gilt.png", QColor(0, 0, 250)}});
    install.WriteFile("photos/p.png", SolidImageFile(90, 60, QColor(kPhotoColor)));
    install.program.settings.jpegQuality = 75;
  }

  // A plain 6X4 creation with the photo, frame "oak.png" of "Wood" and one
  // text, changed by edit and saved as project 3.
  void WriteProject(const std::function<void(ProjectFile&)>& edit) {
    ProjectFile file;
    file.header.printSize = std::int32_t(PrintSize::Size6X4);
    file.header.photoPath = install.PathOf("photos/p.png");
    file.header.frameGroup = "Wood";
    file.header.frameName = "oak.png";
    file.header.frameIndex = 1;
    file.header.zoom = 0.5f;
    file.header.photoX = 100;
    file.header.photoY = 50;
    TextObject& text = file.texts[0];
    text.state = kTextStateInUse;
    text.left = 20;
    text.top = 20;
    text.font.height = 20;
    text.SetText("Hello");
    text.color = MakeColorRef(255, 255, 0);
    // Runs last, so an edit can override any value set above.
    edit(file);
    // Encoded straight from the struct, so the edited numbers need not pass through a composition
    // and SaveProject first.
    install.WriteFile("MyFrames/frame_00003.bwk", EncodeProjectFile(file));
  }

  // Load, canvas, render, save and load again: every road a project takes.
  Opened Open() {
    Composition& c = install.program.composition;
    EXPECT_TRUE(LoadProject(install.program.Creation(), "frame_00003.bwk"));
    Opened opened;
    CanvasState canvas;
    ComposeCanvas(c, canvas, QSize(c.canvasWidth, c.canvasHeight), 1.0);
    opened.canvas = canvas.composed;
    opened.rendered = RenderImage(c, RenderProfile::StandardJpeg);
    SaveProject(install.program.Creation(), install.program.art);
    // What the save made of the extreme values must load again. This also leaves the composition
    // as the second load set it, which is the state the checks see.
    EXPECT_TRUE(LoadProject(install.program.Creation(), "frame_00003.bwk"));
    return opened;
  }

  TempInstall install;
};

// Counts exact matches only, so blended pixels at an edge are left out. The default rectangle is
// 1048576 pixels each way and is cut to the image, so omitting it counts the whole picture.
int CountPixels(const Image& image, QRgb color, QRect within = QRect(0, 0, 1 << 20, 1 << 20)) {
  int count = 0;
  // Keeps pixel() inside the image. Without any overlap the rectangle is null, its bottom lies
  // above its top, and the count stays 0.
  within &= image.rect();
  for (int y = within.top(); y <= within.bottom(); ++y) {
    for (int x = within.left(); x <= within.right(); ++x) count += image.pixel(x, y) == color;
  }
  return count;
}

TEST_F(HostileProjectTest, NumbersAtTheLimitsEndInTheirStatedResult) {
  const std::vector<HostileCase> cases = {
      {"text box spanning the whole 32-bit range",
       [](ProjectFile& f) {
         // Right minus left is 4294967295 here, more than an int can hold, so plain 32-bit
         // arithmetic on the box would overflow.
         f.texts[0].left = INT_MIN;
         f.texts[0].top = INT_MIN;
         f.texts[0].right = INT_MAX;
         f.texts[0].bottom = INT_MAX;
       },
       [](const Composition& c, const Opened& opened) {
         EXPECT_FALSE(opened.canvas.isNull());
         EXPECT_FALSE(opened.rendered.isNull());
         const TextObject& text = c.texts[0];
         EXPECT_LE(text.left, text.right);  // measured from its left edge, held in range
         EXPECT_LE(text.top, text.bottom);
       }},
      {"text box at the largest left and top",
       [](ProjectFile& f) {
         // Adding any positive text width to 2147483647 passes the top of the range; the right and
         // bottom edges must come out held, not negative.
         f.texts[0].left = INT_MAX;
         f.texts[0].top = INT_MAX;
       },
       [](const Composition& c, const Opened& opened) {
         EXPECT_FALSE(opened.rendered.isNull());
         EXPECT_GE(c.texts[0].right, 0);  // no wrap into the negative
         EXPECT_GE(c.texts[0].bottom, 0);
       }},
      {"frame index past the end", [](ProjectFile& f) { f.header.frameIndex = INT_MAX; },
       [](const Composition& c, const Opened&) {
         // Three members give the indexes 0 to 2, so the largest int is brought down to 2, the
         // last frame.
         EXPECT_EQ(c.frameCount, 3);
         EXPECT_EQ(c.frameIndex, 2);
       }},
      {"frame index below -1", [](ProjectFile& f) { f.header.frameIndex = -5; },
       [](const Composition& c, const Opened&) { EXPECT_EQ(c.frameIndex, -1); }},
      {"frame index at the smallest int", [](ProjectFile& f) { f.header.frameIndex = INT_MIN; },
       [](const Composition& c, const Opened&) { EXPECT_EQ(c.frameIndex, -1); }},
      {"frame name with a folder part",
       [](ProjectFile& f) { f.header.frameName = "frames/Gilt.png"; },
       [this](const Composition& c, const Opened& opened) {
         EXPECT_EQ(c.frameName, "frames/Gilt.png");
         for (const SizeFrame& frame : c.sizeFrames) EXPECT_FALSE(frame.Pixels().isNull());
         // The corner shows the blue of Gilt.png, so the member was not only found under its
         // folder name but also drawn.
         EXPECT_EQ(opened.rendered.pixel(2, 2), qRgb(0, 0, 250));
         // The slash in the member name becomes an underscore, so the index file lies directly in
         // TAGS and needs no subfolder.
         EXPECT_TRUE(FileExists(install.PathOf("6X4/Wood/TAGS/frames_Gilt.lf0")));
       }},
      {"negative zoom",
       [](ProjectFile& f) {
         f.header.zoom = -0.5f;
         f.header.photoX = 400;
         f.header.photoY = 300;
       },
       [](const Composition&, const Opened& opened) {
         // Mirrored into the rectangle from (400, 300) back by its size.
         EXPECT_GT(CountPixels(opened.canvas, kPhotoColor), 10000);
         EXPECT_GT(CountPixels(opened.rendered, kPhotoColor), 10000);
         // This point lies up and to the left of (400, 300), where the mirrored photo falls. The
         // next one lies down and to the right, where a positive zoom would have put it.
         EXPECT_EQ(opened.canvas.pixel(390, 290), kPhotoColor);
         EXPECT_NE(opened.canvas.pixel(410, 310), kPhotoColor);
       }},
      {"frame index -1 stays", [](ProjectFile& f) { f.header.frameIndex = -1; },
       [](const Composition& c, const Opened&) { EXPECT_EQ(c.frameIndex, -1); }},
  };
  for (const HostileCase& hostile : cases) {
    SCOPED_TRACE(hostile.what);
    WriteProject(hostile.edit);
    QElapsedTimer clock;
    clock.start();
    const Opened opened = Open();
    hostile.check(install.program.composition, opened);
    // In milliseconds, covering both loads, the two pictures and the save. Work that grew with the
    // numbers in the file, such as a loop over a box of 4294967295 pixels a side, would not fit in
    // it.
    EXPECT_LT(clock.elapsed(), 20000);
  }
}

TEST_F(HostileProjectTest, AFrameIndexBroughtIntoRangeStepsAtOnce) {
  WriteProject([](ProjectFile& f) { f.header.frameIndex = -5; });
  ASSERT_TRUE(LoadProject(install.program.Creation(), "frame_00003.bwk"));
  Composition& c = install.program.composition;
  // The first press goes to the first frame (names sorted: ash, oak).
  ASSERT_TRUE(StepFrame(install.program.frames, install.program.settings, c, 1));
  EXPECT_EQ(c.frameIndex, 0);
  EXPECT_EQ(c.frameName, "ash.png");

  WriteProject([](ProjectFile& f) { f.header.frameIndex = INT_MAX; });
  ASSERT_TRUE(LoadProject(install.program.Creation(), "frame_00003.bwk"));
  ASSERT_TRUE(StepFrame(install.program.frames, install.program.settings, c, 1));
  EXPECT_EQ(c.frameIndex, 0);
}

}  // namespace
}  // namespace lumenfold
