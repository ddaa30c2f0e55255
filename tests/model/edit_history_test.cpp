#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/canvas_paint.h"
#include "model/composition_ops.h"
#include "model/edit_history.h"
#include "model/frame_library.h"
#include "model/photo_loading.h"
#include "model/photo_placement.h"
#include "support/composition_fixtures.h"

namespace lumenfold {
namespace {

using testing::HalvesPhoto;
using testing::SameState;

Image FlatFrame(QSize size, QRgb colour) {
  Image frame(size, QImage::Format_ARGB32_Premultiplied);
  frame.fill(colour);
  return frame;
}

// Fills a text slot directly and makes it the current, selected text, so later text edits have
// something to act on. The count grows to slot + 1 but does not shrink: slot 0 in an empty
// composition gives a count of 1. The slot must lie inside the texts array, as nothing here checks
// it.
void AddText(Composition& composition, int slot, std::string_view text) {
  TextObject& object = composition.texts[std::size_t(slot)];
  object.state = kTextStateInUse;
  object.left = 40;
  object.top = 30;
  object.font.height = 24;
  std::strcpy(object.font.faceName, "DejaVu Sans");
  object.SetText(text);
  composition.textCount = std::max(composition.textCount, slot + 1);
  composition.currentText = slot;
  composition.textSelected = true;
}

class EditHistoryTest : public ::testing::Test {
 public:
  // The thumbnail list gets one null image per frame name, which keeps the two lists the same
  // length without loading pictures.
  void SetUp() override {
    ApplyPrintSize(composition, std::int32_t(PrintSize::Size6X4));
    composition.photo = HalvesPhoto();
    composition.photoPath = "/photos/first.jpg";
    frames.frameNames = {"Gilt.png", "Oak.png"};
    frames.frameThumbs.assign(2, Image());
  }

  // One user action: kept as a step when it changes the creation.
  void Edit(const std::function<void()>& edit, EditRun run = EditRun::None, std::uint32_t at = 0,
            PhotoEdit photoEdit = PhotoEdit::MayReplace) {
    EditSnapshot before = TakeSnapshot(composition, canvas, frames, photoEdit);
    edit();
    RecordEdit(history, std::move(before), composition, run, at);
  }
  // A flip as the flip buttons record it.
  void Flip(Mirror mirror) {
    Edit([&] { FlipPhoto(composition, canvas, mirror); }, EditRun::None, 0, PhotoEdit::Mirrors);
  }

  Composition composition;
  CanvasState canvas;
  FrameLibrary frames;
  EditHistory history;
};

TEST_F(EditHistoryTest, EveryKindOfEditUndoesToTheStartAndRedoesToTheEnd) {
  struct Step {
    const char* name;
    std::function<void(EditHistoryTest&)> edit;
  };
  const std::vector<Step> steps = {
      {"drag the photo",
       [](EditHistoryTest& t) {
         BeginLongEdit(t.history, TakeSnapshot(t.composition, t.canvas, t.frames));
         BeginCanvasDrag(t.composition, t.canvas, {100, 100});
         MoveCanvasDrag(t.canvas, {130, 90});
         MoveCanvasDrag(t.canvas, {160, 70});
         EndCanvasDrag(t.composition, t.canvas);
         EndLongEdit(t.history, t.composition);
       }},
      {"three wheel notches",
       [](EditHistoryTest& t) {
         for (std::uint32_t at : {100u, 200u, 300u}) {
           t.Edit([&] { WheelZoom(t.composition, 120); }, EditRun::Wheel, at);
         }
       }},
      {"held rotation",
       [](EditHistoryTest& t) {
         BeginLongEdit(t.history, TakeSnapshot(t.composition, t.canvas, t.frames));
         for (int i = 0; i < 5; ++i) TurnPhoto(t.composition, 3);
         EndLongEdit(t.history, t.composition);
       }},
      {"quarter turn",
       [](EditHistoryTest& t) { t.Edit([&] { TurnPhotoQuarter(t.composition, -1); }); }},
      {"flip across", [](EditHistoryTest& t) { t.Flip(Mirror::LeftRight); }},
      {"flip down", [](EditHistoryTest& t) { t.Flip(Mirror::TopBottom); }},
      {"flip recorded as any edit",
       [](EditHistoryTest& t) {
         t.Edit([&] { FlipPhoto(t.composition, t.canvas, Mirror::LeftRight); });
       }},
      {"matte", [](EditHistoryTest& t) { t.Edit([&] { t.composition.matteColor = 0x00336699; }); }},
      {"print size",
       [](EditHistoryTest& t) {
         t.Edit([&] {
           t.composition.printSize = PrintSize::Size8X10;
           ApplyPrintSize(t.composition, std::int32_t(PrintSize::Size8X10));
         });
       }},
      {"frame from another group",
       [](EditHistoryTest& t) {
         t.Edit([&] {
           t.composition.frameGroup = "Holidays";
           t.composition.frameName = "Snow.png";
           t.composition.frameIndex = 0;
           t.composition.frameCount = 1;
           for (SizeFrame& frame : t.composition.sizeFrames)
             frame = FlatFrame({30, 20}, qRgba(0, 0, 0, 0));
           t.composition.displayFrame = t.composition.sizeFrames[0].Pixels();
           t.frames.frameNames = {"Snow.png"};
           t.frames.frameThumbs.assign(1, Image());
         });
       }},
      {"new text", [](EditHistoryTest& t) { t.Edit([&] { AddText(t.composition, 0, "Hello"); }); }},
      {"text content",
       [](EditHistoryTest& t) { t.Edit([&] { t.composition.texts[0].SetText("Hi there"); }); }},
      {"text font",
       [](EditHistoryTest& t) { t.Edit([&] { GrowSelection(t.composition, 0.03, 2); }); }},
      {"text colour",
       [](EditHistoryTest& t) { t.Edit([&] { t.composition.texts[0].color = 0xff; }); }},
      {"text nudged",
       [](EditHistoryTest& t) {
         t.Edit([&] { NudgeSelection(t.composition, 10, 0); }, EditRun::Nudge, 5000);
         t.Edit([&] { NudgeSelection(t.composition, 0, 1); }, EditRun::Nudge, 5030);
       }},
      {"text deleted",
       [](EditHistoryTest& t) { t.Edit([&] { DeleteCurrentText(t.composition); }); }},
      {"new photo",
       [](EditHistoryTest& t) {
         Image second(200, 300, QImage::Format_RGB32);
         second.fill(Qt::yellow);
         t.Edit([&] { InstallPhoto(t.composition, t.canvas, "/photos/second.png", second); });
       }},
      {"fill the opening",
       [](EditHistoryTest& t) {
         t.Edit([&] { FitPhotoToOpening(t.composition, OpeningFit::Cover); });
       }},
      {"flip the new photo", [](EditHistoryTest& t) { t.Flip(Mirror::TopBottom); }},
      {"and across", [](EditHistoryTest& t) { t.Flip(Mirror::LeftRight); }},
  };

  std::vector<Composition> states{composition};
  std::vector<std::vector<std::string>> frameLists{frames.frameNames};
  for (const Step& step : steps) {
    step.edit(*this);
    ASSERT_FALSE(SameState(composition, states.back())) << step.name << " changed nothing";
    states.push_back(composition);
    frameLists.push_back(frames.frameNames);
    ASSERT_EQ(history.undo.size(), states.size() - 1) << step.name << " is not one step";
  }

  for (std::size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(UndoEdit(history, composition, canvas, frames));
    EXPECT_TRUE(SameState(composition, states[i - 1])) << "undoing " << steps[i - 1].name;
    EXPECT_EQ(frames.frameNames, frameLists[i - 1]) << "undoing " << steps[i - 1].name;
  }
  EXPECT_FALSE(UndoEdit(history, composition, canvas, frames));
  for (std::size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(RedoEdit(history, composition, canvas, frames));
    EXPECT_TRUE(SameState(composition, states[i])) << "redoing " << steps[i - 1].name;
    EXPECT_EQ(frames.frameNames, frameLists[i]) << "redoing " << steps[i - 1].name;
  }
  EXPECT_FALSE(RedoEdit(history, composition, canvas, frames));
}

TEST_F(EditHistoryTest, NothingChangedIsNoStep) {
  // An edit that leaves the composition as it was adds no entry, even though RecordEdit is called.
  Edit([] {});
  Edit([&] {
    composition.currentText = 3;
    composition.textSelected = true;
  });                                                                  // selection only
  Edit([&] { composition.displayFrame = FlatFrame({500, 332}, 0); });  // remade display copy
  // A long edit with no change between its two ends returns false and leaves the undo list alone.
  BeginLongEdit(history, TakeSnapshot(composition, canvas, frames));
  EXPECT_FALSE(EndLongEdit(history, composition));
  EXPECT_TRUE(history.undo.empty());
}

TEST_F(EditHistoryTest, RunsMergeWhileTheyKeepComingAndOtherEditsEndThem) {
  Edit([&] { WheelZoom(composition, 120); }, EditRun::Wheel, 1000);
  // A gap of exactly kEditRunGapMs still merges, so the limit is inclusive.
  Edit([&] { WheelZoom(composition, 120); }, EditRun::Wheel, 1000 + kEditRunGapMs);
  EXPECT_EQ(history.undo.size(), 1u);
  // This notch comes 2000 ms after the previous one, which has to be longer than the allowed gap
  // for a second step to appear.
  Edit([&] { WheelZoom(composition, 120); }, EditRun::Wheel, 3000 + kEditRunGapMs);  // a pause
  EXPECT_EQ(history.undo.size(), 2u);
  // Only 10 ms have passed, but a run of another kind does not join the wheel step.
  Edit([&] { NudgeSelection(composition, 1, 0); }, EditRun::Nudge, 3010 + kEditRunGapMs);
  EXPECT_EQ(history.undo.size(), 3u);
  // The nudge in between has closed the earlier wheel run, so this notch starts a fourth step
  // despite the short time.
  Edit([&] { WheelZoom(composition, 120); }, EditRun::Wheel, 3020 + kEditRunGapMs);
  EXPECT_EQ(history.undo.size(), 4u);
  // Undo takes the list from 4 steps to 3. The next notch, 10 ms after the last, must bring it
  // back to 4 instead of merging into the step now on top.
  ASSERT_TRUE(UndoEdit(history, composition, canvas, frames));
  Edit([&] { WheelZoom(composition, 120); }, EditRun::Wheel, 3030 + kEditRunGapMs);
  EXPECT_EQ(history.undo.size(), 4u) << "after an undo a notch starts a step of its own";
  EXPECT_TRUE(history.redo.empty()) << "a new edit forgets what could be redone";
}

TEST_F(EditHistoryTest, EditsInsideALongEditBelongToItsStep) {
  const Composition start = composition;
  BeginLongEdit(history, TakeSnapshot(composition, canvas, frames));
  TurnPhoto(composition, 10);
  // RecordEdit is called here while the long edit is open. It must add no step of its own, or one
  // undo would bring back just part of the action.
  Edit([&] { TurnPhotoQuarter(composition, 1); });
  EXPECT_TRUE(history.undo.empty());
  // Undo ends the long edit first, then undoes all of it.
  ASSERT_TRUE(UndoEdit(history, composition, canvas, frames));
  EXPECT_TRUE(SameState(composition, start));
  EXPECT_FALSE(history.longEdit);
}

TEST_F(EditHistoryTest, UndoBringsBackTheCanvasCopyOfThePhoto) {
  const QSize drawn = FittedPhotoSize(composition);
  const Image& copy = DisplayPhoto(composition.photo, drawn / 2, canvas);
  // The key is kept as a number because the canvas copy is about to be replaced, and the reference
  // above might then show the new image.
  const qint64 copyKey = copy.cacheKey();
  Edit([&] { InstallPhoto(composition, canvas, "/photos/b.jpg", FlatFrame({900, 600}, 0)); });
  // Drawing the new photo replaces the canvas copy. Without this the old copy could still be in
  // place and the check after undo would prove nothing.
  DisplayPhoto(composition.photo, drawn / 2, canvas);
  ASSERT_NE(canvas.displayPhoto.cacheKey(), copyKey);
  ASSERT_TRUE(UndoEdit(history, composition, canvas, frames));
  EXPECT_EQ(canvas.displayPhoto.cacheKey(), copyKey);
  // The source key must match the restored photo as well, since it records which photo the canvas
  // copy was made from.
  EXPECT_EQ(canvas.displayPhotoSource, composition.photo.cacheKey());
}

TEST_F(EditHistoryTest, TheHistoryStaysWithinItsStepAndImageBounds) {
  const std::size_t photoBytes = std::size_t(composition.photo.sizeInBytes());
  history.maxImageBytes = 3 * photoBytes;
  history.maxSteps = 10;
  // Every new photo leaves the one it replaced in the history.
  for (int i = 0; i < 8; ++i) {
    Image next = HalvesPhoto();
    next.setPixel(0, 0, qRgb(i, i, i));
    Edit([&] { InstallPhoto(composition, canvas, "/photos/next.png", next); });
    EXPECT_LE(HistoryImageBytes(history, composition), history.maxImageBytes) << "photo " << i;
  }
  EXPECT_EQ(history.undo.size(), 3u);
  // Edits that hold no image of their own are bounded by the step count.
  for (int i = 0; i < 30; ++i) Edit([&] { composition.photoX += 1; });
  EXPECT_EQ(history.undo.size(), 10u);
  // The steps left still undo in order.
  const int x = composition.photoX;
  ASSERT_TRUE(UndoEdit(history, composition, canvas, frames));
  EXPECT_EQ(composition.photoX, x - 1);
}

// Flips, turns, zoom, moves, texts and the matte are kept as parameters:
// no step holds a photo's pixels or a display frame, and the photo is
// mirrored in place (its pixels stay where they are), yet every step
// comes back exactly. Only a replaced photo is held, once.
TEST_F(EditHistoryTest, StepsKeepParametersAndOnlyReplacedPhotosAsPixels) {
  composition.displayFrame = FlatFrame({500, 332}, qRgb(1, 2, 3));
  std::vector<Composition> states{composition};
  auto edit = [&](const std::function<void()>& change) {
    Edit(change);
    states.push_back(composition);
  };
  auto flip = [&](Mirror mirror) {
    Flip(mirror);
    states.push_back(composition);
  };
  for (int i = 0; i < 5; ++i) {
    flip(Mirror::LeftRight);
    edit([&] { TurnPhoto(composition, 7); });
    flip(Mirror::TopBottom);
    edit([&] { composition.zoom += 0.1; });
    edit([&] { composition.photoX += 3; });
  }
  edit([&] { composition.matteColor = 0x00123456; });
  edit([&] { AddText(composition, 0, "Hello"); });
  EXPECT_EQ(HistoryImageBytes(history, composition), 0u);
  for (const EditSnapshot& step : history.undo) {
    EXPECT_FALSE(step.photoHeld);
    EXPECT_TRUE(step.composition.photo.isNull());
    EXPECT_TRUE(step.displayPhoto.isNull());
    EXPECT_TRUE(step.composition.displayFrame.isNull());
  }
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(UndoEdit(history, composition, canvas, frames));
    EXPECT_TRUE(SameState(composition, states[i - 1])) << "undo to " << i - 1;
  }
  for (std::size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(RedoEdit(history, composition, canvas, frames));
    EXPECT_TRUE(SameState(composition, states[i])) << "redo to " << i;
  }
  // No copy of the photo lives beside the creation's own, so a flip turns
  // its pixels over where they are.
  states.clear();
  const uchar* pixels = composition.photo.constBits();
  Flip(Mirror::LeftRight);
  EXPECT_EQ(composition.photo.constBits(), pixels);
  ASSERT_TRUE(UndoEdit(history, composition, canvas, frames));
  EXPECT_EQ(composition.photo.constBits(), pixels);

  // A new photo: its step holds the one it replaced, and nothing more.
  const std::size_t firstBytes = std::size_t(composition.photo.sizeInBytes());
  const Composition beforeNew = composition;
  Edit([&] { InstallPhoto(composition, canvas, "/photos/b.png", FlatFrame({90, 60}, 0)); });
  EXPECT_TRUE(history.undo.back().photoHeld);
  Flip(Mirror::LeftRight);
  EXPECT_EQ(HistoryImageBytes(history, composition), firstBytes);
  ASSERT_TRUE(UndoEdit(history, composition, canvas, frames));
  ASSERT_TRUE(UndoEdit(history, composition, canvas, frames));
  EXPECT_TRUE(SameState(composition, beforeNew));
  // Coming back keeps the new photo in the redo step, and only it.
  EXPECT_EQ(HistoryImageBytes(history, composition), std::size_t(90 * 60 * 4));
}
}  // namespace
}  // namespace lumenfold
