#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/image.h"
#include "model/canvas_state.h"
#include "model/composition.h"

namespace lumenfold {

struct FrameLibrary;
struct UnwrittenShownFrames;

// The creation as it stood before an edit, with what must follow it back:
// the open group's frame list, which belongs to the frame group the
// creation names. A step keeps parameters, not pixels, wherever it can:
//  - the photo's pixels only when the edit replaced the photo (photoHeld);
//    otherwise the photo is the one of the state next to it in the history,
//    and coming back to the step mirrors that photo by the flips that
//    differ. The canvas's display copy goes with the pixels it was made of.
//  - no display frame: it is remade from the size frame the step names, or
//    taken over from the creation when that shows the same frame.
//  - the full frames of pack members neither: they decode again when needed.
// The images a step does hold are shared with the creation, never copied.
struct EditSnapshot {
  Composition composition;
  bool photoHeld = true;
  Image displayPhoto;
  qint64 displayPhotoSource = 0;
  QSize displayFrameSize;  // the display frame's size when the step was taken
  std::vector<std::string> frameNames;
  std::vector<Image> frameThumbs;
};

// What an edit may do to the photo, as far as its step must know before
// the edit runs: a flip only mirrors the pixels, which a step can do again,
// so its step lets go of them before they are mirrored (in place then, with
// no copy of a large photo made).
enum class PhotoEdit { MayReplace, Mirrors };

// Edits that continue the step before while they keep coming: the notches
// of one turn of the wheel, the repeats of a held arrow key.
enum class EditRun { None, Wheel, Nudge };

// Notches or repeats further apart than this start a step of their own.
inline constexpr std::uint32_t kEditRunGapMs = 1000;

// Undo and redo of the creation on the create screen, as snapshots of its
// parameters. Bounded by a number of steps and by the bytes of the images
// the steps hold beyond those of the live creation (the photos that other
// photos replaced); the oldest steps go first.
struct EditHistory {
  std::deque<EditSnapshot> undo;  // oldest first
  std::deque<EditSnapshot> redo;  // the next redo last
  // The state before an edit that spans many messages: a drag, a held
  // rotation, a visit to the frame browser.
  std::optional<EditSnapshot> longEdit;
  EditRun openRun = EditRun::None;
  std::uint32_t runTime = 0;

  std::size_t maxSteps = 100;
  std::size_t maxImageBytes = std::size_t(512) << 20;
};

EditSnapshot TakeSnapshot(const Composition& composition, const CanvasState& canvas,
                          const FrameLibrary& frames, PhotoEdit edit = PhotoEdit::MayReplace);

// Whether two states show the same creation. The selection, the measured
// ends of the text boxes and the display frame (remade from the size
// frames) are not part of it; images compare by identity.
bool SameCreation(const Composition& a, const Composition& b);

// Keeps before as an undo step when the creation now differs from it, and
// forgets what could be redone. A run continues the open step of the same
// run when it comes within kEditRunGapMs of its last edit. Inside a long
// edit nothing is kept: the long edit's step holds it. A step whose photo
// is still the creation's keeps no pixels of it. Returns whether a step
// was added.
bool RecordEdit(EditHistory& history, EditSnapshot before, const Composition& now,
                EditRun run = EditRun::None, std::uint32_t nowMs = 0);

// A long edit starts from the given state; one still open is ended first.
void BeginLongEdit(EditHistory& history, EditSnapshot before);
// Ends the open long edit as one step (none when nothing changed).
bool EndLongEdit(EditHistory& history, const Composition& now);

// Where a step coming back finds the display frame of a frame it shows,
// undecoded: the shown-frame cache in this per-user cache folder (none when
// empty) and the entries still waiting to be written.
struct ShownFrameSource {
  std::string cacheFolder;
  const UnwrittenShownFrames* unwritten = nullptr;
};

// One step back or forward; an open long edit ends first. The creation,
// the canvas's photo copy, the display frame and the frame list come back
// as they were. A display frame that changes comes from the shown frames
// when they hold it (the size's frame then decodes only when first asked
// for), else from the size's frame.
// Moving the canvas for a restored print size is the caller's. Returns
// whether anything changed.
bool UndoEdit(EditHistory& history, Composition& composition, CanvasState& canvas,
              FrameLibrary& frames, const ShownFrameSource& shown = {});
bool RedoEdit(EditHistory& history, Composition& composition, CanvasState& canvas,
              FrameLibrary& frames, const ShownFrameSource& shown = {});

void ClearEditHistory(EditHistory& history);

// The bytes of the images the history holds that the creation does not.
std::size_t HistoryImageBytes(const EditHistory& history, const Composition& live);

}  // namespace lumenfold
