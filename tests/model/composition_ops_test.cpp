#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "model/composition_ops.h"
#include "support/scripted_services.h"
#include "ui/create_screen_buttons.h"

namespace lumenfold {
namespace {

// Builds an occupied slot with the given box. The state matters as much as the box, because hit
// testing and slot search go by it.
TextObject InUse(int left, int top, int right, int bottom) {
  TextObject text;
  text.state = kTextStateInUse;
  text.left = left;
  text.top = top;
  text.right = right;
  text.bottom = bottom;
  text.SetText("abc");
  return text;
}

TEST(ApplyPrintSizeTest, EachCodeSetsItsCanvasAndOrientation) {
  struct Case {
    std::int32_t code;
    bool applies;
    int width, height;
    bool landscape;
  };
  const Case cases[] = {
      {1, true, 320, 400, false}, {4, true, 500, 400, true},  {8, true, 268, 400, false},
      {16, true, 500, 332, true}, {2, false, 11, 22, false},  {0, false, 11, 22, false},
      {32, false, 11, 22, false}, {-1, false, 11, 22, false},
  };
  for (const Case& c : cases) {
    Composition composition;
    // No print size has an 11 x 22 canvas, so a refused code shows by leaving these numbers in
    // place.
    composition.canvasWidth = 11;
    composition.canvasHeight = 22;
    composition.printSize = PrintSize::Size8X10;
    EXPECT_EQ(ApplyPrintSize(composition, c.code), c.applies) << c.code;
    EXPECT_EQ(composition.canvasWidth, c.width) << c.code;
    EXPECT_EQ(composition.canvasHeight, c.height) << c.code;
    EXPECT_EQ(composition.landscape, c.landscape) << c.code;
    EXPECT_EQ(composition.printSize, PrintSize::Size8X10) << "printSize is the caller's";
  }
}

TEST(ApplyPrintSizeTest, KeepsEveryPlacementNumber) {
  Composition composition;
  composition.photoX = -37;
  composition.photoY = 81;
  composition.zoom = 1.37;
  composition.angle = -12.5f;
  composition.texts[3] = InUse(10, 20, 130, 44);
  // The sizes are applied one after another to the same composition, so even a small rescaling at
  // each step would add up and be seen.
  for (std::int32_t code : {1, 4, 8, 16}) {
    ApplyPrintSize(composition, code);
    EXPECT_EQ(composition.photoX, -37);
    EXPECT_EQ(composition.photoY, 81);
    EXPECT_DOUBLE_EQ(composition.zoom, 1.37);
    EXPECT_FLOAT_EQ(composition.angle, -12.5f);
    const TextObject& t = composition.texts[3];
    EXPECT_EQ((std::array{t.left, t.top, t.right, t.bottom}), (std::array{10, 20, 130, 44}));
  }
}

TEST(FitFrameToCanvasTest, ScalesToExactlyTheClientSize) {
  // A null frame gives a null result, so a composition without a frame needs no check beforehand.
  EXPECT_TRUE(FitFrameToCanvas(Image(), {500, 332}).isNull());
  Image frame = MakeBlankImage(1800, 1200, PixelFormat::Argb32);
  const Image fitted = FitFrameToCanvas(frame, {500, 332});
  // The proportions give way to the exact size: 1800 x 1200 would keep its shape at 500 x 333, but
  // has to end one row shorter.
  EXPECT_EQ(fitted.size(), QSize(500, 332));
  EXPECT_NE(fitted.cacheKey(), frame.cacheKey());
}

TEST(EmptyTextSlotsTest, EmptiesSlotsButKeepsBoxesFontsAndColours) {
  Composition composition;
  composition.texts[0] = InUse(1, 2, 3, 4);
  composition.texts[0].font.height = 24;
  composition.texts[0].color = 0x123456;
  composition.texts[24] = InUse(5, 6, 7, 8);
  EmptyTextSlots(composition);
  for (const TextObject& text : composition.texts) {
    // The state alone marks a slot as free. The old box stays behind, so code that reads a box has
    // to look at the state first.
    EXPECT_EQ(text.state, kTextStateEmpty);
    EXPECT_EQ(text.text[0], 0);
  }
  EXPECT_EQ(composition.texts[0].right, 3);
  EXPECT_EQ(composition.texts[0].font.height, 24);
  EXPECT_EQ(composition.texts[0].color, 0x123456u);
  EXPECT_EQ(composition.texts[24].bottom, 8);
}

TEST(ResetPhotoPlacementTest, PutsEveryPlacementFieldBack) {
  Composition composition;
  CanvasState canvas;
  composition.photoX = 5;
  composition.photoY = 6;
  composition.zoom = 2.5;
  composition.angle = 33;
  composition.flipX = composition.flipY = true;
  composition.textCount = 7;
  composition.texts[4] = InUse(1, 1, 9, 9);
  composition.matteColor = 0xFF;
  // The ghost position lives in the canvas state, not in the composition, which is why the reset
  // takes both.
  canvas.ghostPosition = {40, 50};
  ResetPhotoPlacement(composition, canvas);
  EXPECT_EQ(composition.photoX, 0);
  EXPECT_EQ(composition.photoY, 0);
  EXPECT_EQ(canvas.ghostPosition, QPoint(0, 0));
  EXPECT_DOUBLE_EQ(composition.zoom, 1.0);
  EXPECT_EQ(composition.angle, 0.0f);
  EXPECT_FALSE(composition.flipX);
  EXPECT_FALSE(composition.flipY);
  EXPECT_EQ(composition.textCount, 0);
  EXPECT_EQ(composition.texts[4].state, kTextStateEmpty);
  // The matte colour is not part of the placement and survives the reset.
  EXPECT_EQ(composition.matteColor, 0xFFu);
}

TEST(ReleaseCompositionImagesTest, DropsEveryImage) {
  Composition composition;
  composition.photo = MakeBlankImage(4, 4, PixelFormat::Rgb24);
  composition.displayFrame = MakeBlankImage(4, 4, PixelFormat::Argb32);
  for (SizeFrame& frame : composition.sizeFrames) frame = MakeBlankImage(2, 2, PixelFormat::Argb32);
  composition.photoPath = "/photos/a.jpg";
  ReleaseCompositionImages(composition);
  EXPECT_TRUE(composition.photo.isNull());
  EXPECT_TRUE(composition.displayFrame.isNull());
  for (const SizeFrame& frame : composition.sizeFrames) EXPECT_TRUE(frame.Pixels().isNull());
  // Only the pixels are dropped; the path still names the photo that was loaded.
  EXPECT_EQ(composition.photoPath, "/photos/a.jpg");
}

TEST(HitTestTextTest, EdgesHitSlotOrderWinsEmptySlotsNeverHit) {
  Composition composition;
  composition.texts[2] = InUse(100, 100, 200, 150);
  composition.texts[5] = InUse(150, 120, 260, 180);  // overlaps slot 2
  composition.texts[1] = InUse(0, 0, 400, 400);
  composition.texts[1].state = kTextStateEmpty;  // a stale box over everything
  struct Case {
    int x, y;
    int expected;
  };
  // Boxes include their right and bottom edges, so (200, 150) hits slot 2 while (201, 130) falls
  // through to slot 5. At (150, 125) both boxes match and the lower slot wins. (10, 10) lies only
  // in the stale box of the empty slot 1 and counts as a miss.
  const Case cases[] = {
      {100, 100, 2}, {200, 150, 2},  {100, 150, 2}, {150, 125, 2}, {201, 130, 5},
      {260, 180, 5}, {261, 180, -1}, {99, 120, -1}, {10, 10, -1},
  };
  for (const Case& c : cases) {
    // Starting from 9 proves that a miss writes -1 instead of leaving the old index.
    composition.currentText = 9;
    composition.textSelected = false;
    EXPECT_EQ(HitTestText(composition, c.x, c.y), c.expected >= 0) << c.x << "," << c.y;
    EXPECT_EQ(composition.currentText, c.expected) << c.x << "," << c.y;
    EXPECT_EQ(composition.textSelected, c.expected >= 0);
  }
  composition.textSelected = true;
  // After this miss currentText is -1 while textSelected is still true, so the two can disagree
  // until the caller settles them.
  HitTestText(composition, 10, 10);
  EXPECT_TRUE(composition.textSelected) << "a miss leaves textSelected to the caller";
}

TEST(PickMatteColorTest, TakesTheColourWhateverIsSelected) {
  struct Case {
    bool textSelected;
    std::optional<ColorRef> answer;
    ColorRef expected;
  };
  const Case cases[] = {
      {false, MakeColorRef(10, 20, 30), MakeColorRef(10, 20, 30)},
      {false, std::nullopt, 0x445566},
      {true, MakeColorRef(10, 20, 30), MakeColorRef(10, 20, 30)},
      {true, std::nullopt, 0x445566},
  };
  for (const Case& c : cases) {
    testing::ScriptedServices services;
    services.colorAnswers.push_back(c.answer);
    Composition composition;
    composition.matteColor = 0x445566;
    composition.textSelected = c.textSelected;
    CustomColors custom = {};
    PickMatteColor(composition, services, custom);
    EXPECT_EQ(composition.matteColor, c.expected);
    ASSERT_EQ(services.colorRequests.size(), 1u);
    EXPECT_EQ(services.colorRequests[0], 0x445566u) << "the dialog starts at the matte colour";
  }
}

TEST(PickMatteColorTest, OffersMatBoardsUntilTheUserHasColoursOfTheirOwn) {
  testing::ScriptedServices services;
  Composition composition;
  CustomColors custom = {};
  PickMatteColor(composition, services, custom);
  ASSERT_EQ(services.customColorRequests.size(), 1u);
  EXPECT_EQ(services.customColorRequests[0], kMatBoardColors);
  EXPECT_EQ(std::count(kMatBoardColors.begin(), kMatBoardColors.end(), ColorRef(0)), 5)
      << "twelve boards, black among them, and four free places";

  CustomColors own = {};
  own[15] = MakeColorRef(1, 2, 3);
  services.customColorEdits.push_back(own);
  PickMatteColor(composition, services, custom);
  EXPECT_EQ(custom, own);
  PickMatteColor(composition, services, custom);
  EXPECT_EQ(services.customColorRequests[2], own) << "the user's own colours stay";
}

TEST(TakeTextSlotTest, CountsUpThenReusesTheLowestEmptySlotThenRefuses) {
  Composition composition;
  // Below 25 the count itself is the next slot: 3 is handed out and the count becomes 4.
  composition.textCount = 3;
  EXPECT_EQ(TakeTextSlot(composition), 3);
  EXPECT_EQ(composition.textCount, 4);

  composition.textCount = 25;
  for (TextObject& text : composition.texts) text = InUse(0, 0, 1, 1);
  composition.texts[17].state = kTextStateEmpty;
  composition.texts[9].state = kTextStateEmpty;
  // With the count at 25 the slots are searched from the bottom, so 9 comes before 17 and the
  // count stays as it is.
  EXPECT_EQ(TakeTextSlot(composition), 9);
  EXPECT_EQ(composition.textCount, 25);
  // Marking the slot as in use, as filling it would, makes the next search pass over it.
  composition.texts[9].state = kTextStateInUse;
  EXPECT_EQ(TakeTextSlot(composition), 17);
  composition.texts[17].state = kTextStateInUse;
  // A full composition answers -1, which must be checked before it is used as an index.
  EXPECT_EQ(TakeTextSlot(composition), -1);
}

TEST(FitPhotoTest, LongerSideFollowsTheCanvasAndSquaresGoWide) {
  struct Case {
    QSize photo;
    int canvasWidth, canvasHeight;
    double zoom;
    QSize expected;
  };
  // The longer photo side becomes the matching canvas side times the zoom, and the other follows
  // from the photo's proportions with the fraction cut off. The other canvas side plays no part,
  // so a wide photo can be 333 high on a 332-high canvas. Cutting goes towards zero: -166.7
  // becomes -166, not -167. An empty photo gives 0 x 0.
  const Case cases[] = {
      {{6000, 4000}, 500, 332, 1.0, {500, 333}},  // wide: 500 * 4000/6000 = 333.3
      {{6000, 4000}, 500, 332, 1.3, {650, 433}},  // 650 * 0.666 = 433.3
      {{3000, 4000}, 500, 332, 1.0, {249, 332}},  // tall: 332 * 0.75 = 249
      {{1000, 3000}, 320, 400, 0.5, {66, 200}},   // 200 / 3 = 66.6
      {{800, 800}, 268, 400, 1.0, {268, 268}},    // square takes the wide branch
      {{800, 800}, 500, 332, 1.1, {550, 550}},      {{0, 0}, 500, 332, 1.0, {0, 0}},
      {{6000, 4000}, 500, 332, -0.5, {-250, -166}},  // shrunk past zero: nothing clamps
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPhoto(c.photo, c.canvasWidth, c.canvasHeight, c.zoom), c.expected)
        << c.photo.width() << "x" << c.photo.height() << " zoom " << c.zoom;
  }
  Composition none;
  EXPECT_EQ(FittedPhotoSize(none), QSize(0, 0));
}

TEST(FlipPhotoTest, MirrorsInPlaceAndTwiceRestores) {
  Composition composition;
  CanvasState canvas;
  FlipPhoto(composition, canvas, Mirror::LeftRight);
  EXPECT_TRUE(composition.flipX) << "with no photo only the flag toggles";

  Image photo = MakeBlankImage(3, 2, PixelFormat::Argb32);
  photo.setPixel(0, 0, qRgb(255, 0, 0));
  composition.photo = photo;
  FlipPhoto(composition, canvas, Mirror::LeftRight);
  // The flag toggles on each call, so it is false again after this second call although the pixels
  // were mirrored only once.
  EXPECT_FALSE(composition.flipX);
  // In a 3 x 2 image column x moves to 2 - x, so the red pixel goes from column 0 to 2; the
  // top-bottom flip then takes it from row 0 to 1.
  EXPECT_EQ(composition.photo.pixel(2, 0), qRgb(255, 0, 0));
  FlipPhoto(composition, canvas, Mirror::TopBottom);
  EXPECT_TRUE(composition.flipY);
  EXPECT_EQ(composition.photo.pixel(2, 1), qRgb(255, 0, 0));
  FlipPhoto(composition, canvas, Mirror::TopBottom);
  FlipPhoto(composition, canvas, Mirror::LeftRight);
  // QImage compares contents here, not identity, so this holds even though the flips made new
  // pixel data.
  EXPECT_EQ(composition.photo, photo);
}

TEST(GrowSelectionTest, ActsOnZoomOrOnTheSelectedFont) {
  Composition composition;
  composition.texts[1] = InUse(0, 0, 1, 1);
  composition.texts[1].font.height = 24;
  GrowSelection(composition, 0.03, 2);
  EXPECT_DOUBLE_EQ(composition.zoom, 1.03);
  composition.textSelected = true;
  composition.currentText = 1;
  // The font step is added to height and width alike, 24 to 23 and 0 to -1, and the zoom step is
  // ignored while a text is selected.
  GrowSelection(composition, 0.03, -1);
  EXPECT_EQ(composition.texts[1].font.height, 23);
  EXPECT_EQ(composition.texts[1].font.width, -1);
  EXPECT_DOUBLE_EQ(composition.zoom, 1.03);
  // Selected but with no current text, the call changes neither zoom nor font, and -1 is not used
  // as an index.
  composition.currentText = -1;
  GrowSelection(composition, 0.03, 2);
  EXPECT_DOUBLE_EQ(composition.zoom, 1.03);
  EXPECT_EQ(composition.texts[1].font.height, 23);
}

TEST(CanvasDragTest, AMissMovesThePhotoAHitMovesOnlyThatText) {
  Composition composition;
  CanvasState canvas;
  composition.photoX = 10;
  composition.photoY = 20;
  composition.texts[0] = InUse(100, 100, 180, 130);

  BeginCanvasDrag(composition, canvas, {50, 50});
  EXPECT_TRUE(canvas.dragging);
  EXPECT_FALSE(composition.textSelected);
  EXPECT_EQ(canvas.ghostPosition, QPoint(10, 20));
  // The new position is the start plus the mouse travel: (10, 20) + (60 - 50, 45 - 50) = (20, 15).
  // MoveCanvasDrag is not handed the composition, so the result waits in dragPosition until
  // EndCanvasDrag.
  EXPECT_TRUE(MoveCanvasDrag(canvas, {60, 45}));
  EXPECT_FALSE(MoveCanvasDrag(canvas, {60, 45})) << "an unchanged mouse position paints nothing";
  EXPECT_EQ(canvas.dragPosition, QPoint(20, 15));
  EndCanvasDrag(composition, canvas);
  EXPECT_FALSE(canvas.dragging);
  EXPECT_EQ(QPoint(composition.photoX, composition.photoY), QPoint(20, 15));

  BeginCanvasDrag(composition, canvas, {110, 110});
  EXPECT_TRUE(composition.textSelected);
  EXPECT_EQ(composition.currentText, 0);
  EXPECT_EQ(GhostSize(composition), QSize(80, 30));
  MoveCanvasDrag(canvas, {100, 140});
  EndCanvasDrag(composition, canvas);
  const TextObject& t = composition.texts[0];
  // The travel from (110, 110) to (100, 140) is (-10, 30). It moves both corners alike, so the box
  // keeps its 80 x 30 size.
  EXPECT_EQ((std::array{t.left, t.top, t.right, t.bottom}), (std::array{90, 130, 170, 160}));
  EXPECT_EQ(QPoint(composition.photoX, composition.photoY), QPoint(20, 15));
}

TEST(WheelZoomTest, OneStepPerMessage) {
  struct Case {
    int delta;
    double zoom;
  };
  // Only the sign of the delta counts: 240 and 1 both add 0.01, and 0 changes nothing.
  for (const Case& c :
       {Case{240, 1.01}, Case{120, 1.01}, Case{1, 1.01}, Case{-480, 0.99}, Case{0, 1.0}}) {
    Composition composition;
    WheelZoom(composition, c.delta);
    EXPECT_DOUBLE_EQ(composition.zoom, c.zoom) << c.delta;
  }
}

TEST(DeleteCurrentTextTest, EmptiesTheSlotAndItsBox) {
  Composition composition;
  composition.texts[4] = InUse(5, 6, 70, 80);
  composition.currentText = 4;
  composition.textSelected = true;
  EXPECT_TRUE(DeleteCurrentText(composition));
  const TextObject& t = composition.texts[4];
  EXPECT_EQ(t.state, kTextStateEmpty);
  EXPECT_EQ(t.text[0], 0);
  // Unlike EmptyTextSlots, deleting also clears the box.
  EXPECT_EQ((std::array{t.left, t.top, t.right, t.bottom}), (std::array{0, 0, 0, 0}));
  // The selection still points at the emptied slot, so later code cannot take textSelected as
  // proof of a text.
  EXPECT_EQ(composition.currentText, 4);
  EXPECT_TRUE(composition.textSelected);
  composition.currentText = -1;
  EXPECT_FALSE(DeleteCurrentText(composition));
}

TEST(CreateButtonsTest, TableHoldsTheTwentyOneButtonsWithTheirPressRectangles) {
  EXPECT_EQ(kCreateButtons.size(), 21u);
  for (std::size_t i = 0; i < kCreateButtons.size(); ++i) {
    // The table is indexed by action number, as below with kCreateMatte, so a button inserted out
    // of order would make lookups return the wrong entry.
    EXPECT_EQ(kCreateButtons[i].action, int(i)) << "actions follow the drawing order";
  }
  const Button& matte = kCreateButtons[kCreateMatte];
  EXPECT_TRUE(matte.hit.Contains(99, 140));
  // The press rectangle is not the hit rectangle: a point can count as a click on the button and
  // still lie outside the pressed area.
  EXPECT_FALSE(CreatePressRect(matte).Contains(99, 140));
  const Button& loadFrame = kCreateButtons[kCreateLoadFrame];
  EXPECT_TRUE(loadFrame.hit.Contains(711, 280));
  EXPECT_FALSE(CreatePressRect(loadFrame).Contains(711, 280));
  EXPECT_EQ(kCreateButtons[CreateActionOfPrintSize(PrintSize::Size4X6)].normal, Art::Size4X6);
}

}  // namespace
}  // namespace lumenfold
