#include "model/edit_history.h"

#include <cstring>
#include <unordered_set>

#include "base/paths.h"
#include "model/composition_ops.h"
#include "model/frame_library.h"
#include "model/photo_loading.h"
#include "model/shown_frames.h"

namespace lumenfold {

namespace {

// Equal keys mean shared pixels, so no pixels are compared; the same picture loaded twice counts
// as two different images.
bool SameImage(const Image& a, const Image& b) {
  return a.cacheKey() == b.cacheKey() || (a.isNull() && b.isNull());
}

// The same photo: from the same source (the canvas may since hold it
// decoded larger), or the same pixels for a photo that has none.
bool SamePhoto(const Composition& a, const Composition& b) {
  if (a.photoSource || b.photoSource) return a.photoSource == b.photoSource;
  return SameImage(a.photo, b.photo);
}

bool SameFont(const LogFontA& a, const LogFontA& b) {
  // The comparison covers every byte of the structure, so a difference with no visible effect
  // still makes two fonts unequal.
  return std::memcmp(&a, &b, sizeof(LogFontA)) == 0;
}

bool SameText(const TextObject& a, const TextObject& b) {
  return a.state == b.state && a.left == b.left && a.top == b.top && SameFont(a.font, b.font) &&
         a.Text() == b.Text() && a.color == b.color;
}

// Lets go of the photo's pixels and of their display copy: the step's
// photo is the one of the state next to it.
void ReleasePhoto(EditSnapshot& snapshot) {
  if (snapshot.composition.photo.isNull()) return;  // no photo: nothing to hold
  snapshot.composition.photo = Image();
  snapshot.displayPhoto = Image();
  snapshot.displayPhotoSource = 0;
  snapshot.photoHeld = false;
}

// Whether a step shows the creation now: a step without its photo's pixels
// has the creation's own photo, flipped as the step says.
bool StepShows(const EditSnapshot& step, const Composition& now) {
  if (step.photoHeld) return SameCreation(step.composition, now);
  Composition withPhoto = step.composition;
  withPhoto.photo = now.photo;
  return SameCreation(withPhoto, now);
}

// The display frame of the step's frame member as the shown frames keep
// it; none when they do not hold it for the pack as it is now.
std::optional<Image> ShownDisplayFrame(const EditSnapshot& step, const ShownFrameSource& shown) {
  const Composition& restored = step.composition;
  const std::optional<FrameSource> member =
      restored.sizeFrames[SizeIndex(restored.printSize)].Member();
  if (!member || shown.cacheFolder.empty() || !IsSafeName(member->group)) return std::nullopt;
  const ShownFrameKey key = ShownFrameKeyOf(member->installFolder, member->sizeFolder,
                                            member->group, member->member, step.displayFrameSize);
  Result<Image> kept = ReadShownFrame(shown.cacheFolder, key, shown.unwritten);
  if (!kept) return std::nullopt;
  kept->setDevicePixelRatio(restored.canvasDeviceScale > 0 ? restored.canvasDeviceScale : 1);
  return std::move(*kept);
}

// A step's display frame as it comes back: the creation's own when that
// shows the same frame at the same size (most steps leave the frame alone),
// else the shown frame kept of it, else remade from the step's size frame,
// as a change of size makes it.
Image RestoredDisplayFrame(const EditSnapshot& step, const Composition& live,
                           const ShownFrameSource& shown) {
  const Composition& restored = step.composition;
  const SizeFrame& frame = restored.sizeFrames[SizeIndex(restored.printSize)];
  if (step.displayFrameSize.isEmpty()) return {};
  if (restored.printSize == live.printSize &&
      frame.SameAs(live.sizeFrames[SizeIndex(live.printSize)]) &&
      live.displayFrame.size() == step.displayFrameSize) {
    return live.displayFrame;
  }
  if (!frame.HasFrame()) return {};
  if (std::optional<Image> kept = ShownDisplayFrame(step, shown)) return std::move(*kept);
  // The step's size is in device pixels, at the scale the step was shown at.
  return AsDisplayFrame(FitFrameToCanvas(frame.Pixels(), step.displayFrameSize),
                        restored.canvasDeviceScale);
}

void Restore(EditSnapshot snapshot, Composition& composition, CanvasState& canvas,
             FrameLibrary& frames, const ShownFrameSource& shown) {
  if (!snapshot.photoHeld) {
    // The creation's own photo, mirrored back where the flips differ; no
    // step holds it now, so it is mirrored in place.
    if (composition.flipX != snapshot.composition.flipX) {
      FlipPhoto(composition, canvas, Mirror::LeftRight);
    }
    if (composition.flipY != snapshot.composition.flipY) {
      FlipPhoto(composition, canvas, Mirror::TopBottom);
    }
    snapshot.composition.photo = std::move(composition.photo);
  }
  Image displayFrame = RestoredDisplayFrame(snapshot, composition, shown);
  composition = std::move(snapshot.composition);
  composition.displayFrame = std::move(displayFrame);
  // The copy made for this very photo saves remaking it; one made for
  // another photo would be remade at the next paint anyway.
  if (snapshot.photoHeld && !snapshot.displayPhoto.isNull() &&
      snapshot.displayPhotoSource == composition.photo.cacheKey()) {
    canvas.displayPhoto = std::move(snapshot.displayPhoto);
    canvas.displayPhotoSource = snapshot.displayPhotoSource;
  }
  frames.frameNames = std::move(snapshot.frameNames);
  frames.frameThumbs = std::move(snapshot.frameThumbs);
  canvas.ghostPosition = {composition.photoX, composition.photoY};
}

void AddImage(const Image& image, std::unordered_set<qint64>& seen, std::size_t& bytes) {
  // An image shared by several snapshots is counted once, since the insert fails for a key already
  // seen.
  if (image.isNull() || !seen.insert(image.cacheKey()).second) return;
  bytes += std::size_t(image.sizeInBytes());
}

template <typename Visit>
void ForEachImage(const Composition& composition, Visit&& visit) {
  visit(composition.photo);
  for (const SizeFrame& frame : composition.sizeFrames) visit(frame.HeldPixels());
  visit(composition.displayFrame);
}

template <typename Visit>
void ForEachImage(const EditSnapshot& snapshot, Visit&& visit) {
  ForEachImage(snapshot.composition, visit);
  visit(snapshot.displayPhoto);
}

// What coming back to a step does to the photo.
PhotoEdit PhotoEditOf(const EditSnapshot& step) {
  return step.photoHeld ? PhotoEdit::MayReplace : PhotoEdit::Mirrors;
}

// Drops the oldest undo steps (then the farthest redo steps) until the
// history fits its bounds; an open long edit always stays.
void TrimHistory(EditHistory& history, const Composition& live) {
  auto dropOne = [&history] {
    if (!history.undo.empty()) {
      history.undo.pop_front();
    } else if (!history.redo.empty()) {
      history.redo.pop_front();
    }
  };
  // The bytes are counted afresh after each drop because snapshots share images, and dropping one
  // may free nothing. The loop also ends when both stacks are empty, even if the open long edit
  // alone is over the limit.
  while (!history.undo.empty() || !history.redo.empty()) {
    if (history.undo.size() + history.redo.size() > history.maxSteps) {
      dropOne();
    } else if (HistoryImageBytes(history, live) > history.maxImageBytes) {
      dropOne();
    } else {
      break;
    }
  }
}

}  // namespace

EditSnapshot TakeSnapshot(const Composition& composition, const CanvasState& canvas,
                          const FrameLibrary& frames, PhotoEdit edit) {
  EditSnapshot snapshot{composition,
                        true,
                        canvas.displayPhoto,
                        canvas.displayPhotoSource,
                        composition.displayFrame.size(),
                        frames.frameNames,
                        frames.frameThumbs};
  // The display frame and the full frames come back from the size frames'
  // members (a frame step would otherwise keep a canvas-sized picture).
  snapshot.composition.displayFrame = Image();
  for (SizeFrame& frame : snapshot.composition.sizeFrames) frame = frame.Undecoded();
  if (edit == PhotoEdit::Mirrors) ReleasePhoto(snapshot);
  return snapshot;
}

bool SameCreation(const Composition& a, const Composition& b) {
  if (a.printSize != b.printSize || a.canvasWidth != b.canvasWidth ||
      a.canvasHeight != b.canvasHeight || a.landscape != b.landscape || !SamePhoto(a, b) ||
      a.photoPath != b.photoPath || a.photoX != b.photoX || a.photoY != b.photoY ||
      a.zoom != b.zoom || a.angle != b.angle || a.flipX != b.flipX || a.flipY != b.flipY ||
      a.matteColor != b.matteColor || a.frameGroup != b.frameGroup || a.frameName != b.frameName ||
      a.frameIndex != b.frameIndex || a.frameCount != b.frameCount || a.textCount != b.textCount ||
      a.projectNumber != b.projectNumber) {
    return false;
  }
  for (std::size_t i = 0; i < a.sizeFrames.size(); ++i) {
    if (!a.sizeFrames[i].SameAs(b.sizeFrames[i])) return false;
  }
  for (std::size_t i = 0; i < a.texts.size(); ++i) {
    if (!SameText(a.texts[i], b.texts[i]) || a.exactTexts[i] != b.exactTexts[i]) return false;
  }
  return true;
}

bool RecordEdit(EditHistory& history, EditSnapshot before, const Composition& now, EditRun run,
                std::uint32_t nowMs) {
  if (history.longEdit) return false;
  if (StepShows(before, now)) return false;
  const bool continuesRun = run != EditRun::None && run == history.openRun &&
                            nowMs - history.runTime <= kEditRunGapMs && !history.undo.empty();
  history.openRun = run;
  history.runTime = nowMs;
  history.redo.clear();
  if (continuesRun) return false;
  // The photo the edit left alone is the creation's: the step need not hold
  // it, and must not, or a later flip would copy it.
  if (SamePhoto(before.composition, now)) ReleasePhoto(before);
  history.undo.push_back(std::move(before));
  TrimHistory(history, now);
  return true;
}

void BeginLongEdit(EditHistory& history, EditSnapshot before) {
  // The state in which the new edit starts is also the one in which the older edit ended.
  EndLongEdit(history, before.composition);
  history.longEdit = std::move(before);
  history.openRun = EditRun::None;
}

bool EndLongEdit(EditHistory& history, const Composition& now) {
  if (!history.longEdit) return false;
  EditSnapshot before = std::move(*history.longEdit);
  // The slot must be emptied before RecordEdit runs, which refuses to record while a long edit is
  // open; moving the value out does not empty the optional.
  history.longEdit.reset();
  return RecordEdit(history, std::move(before), now);
}

bool UndoEdit(EditHistory& history, Composition& composition, CanvasState& canvas,
              FrameLibrary& frames, const ShownFrameSource& shown) {
  EndLongEdit(history, composition);
  history.openRun = EditRun::None;
  if (history.undo.empty()) return false;
  EditSnapshot step = std::move(history.undo.back());
  history.undo.pop_back();
  // The state left holds the photo's pixels only when the step brings
  // another photo back.
  history.redo.push_back(TakeSnapshot(composition, canvas, frames, PhotoEditOf(step)));
  Restore(std::move(step), composition, canvas, frames, shown);
  return true;
}

bool RedoEdit(EditHistory& history, Composition& composition, CanvasState& canvas,
              FrameLibrary& frames, const ShownFrameSource& shown) {
  EndLongEdit(history, composition);
  history.openRun = EditRun::None;
  if (history.redo.empty()) return false;
  EditSnapshot step = std::move(history.redo.back());
  history.redo.pop_back();
  history.undo.push_back(TakeSnapshot(composition, canvas, frames, PhotoEditOf(step)));
  Restore(std::move(step), composition, canvas, frames, shown);
  return true;
}

void ClearEditHistory(EditHistory& history) {
  history.undo.clear();
  history.redo.clear();
  history.longEdit.reset();
  history.openRun = EditRun::None;
}

std::size_t HistoryImageBytes(const EditHistory& history, const Composition& live) {
  std::unordered_set<qint64> seen;
  std::unordered_set<const PhotoSource*> seenSources{live.photoSource.get()};
  std::size_t liveBytes = 0;
  // The live creation's images cost the history nothing.
  ForEachImage(live, [&](const Image& image) { AddImage(image, seen, liveBytes); });
  std::size_t bytes = 0;
  auto visit = [&](const Image& image) { AddImage(image, seen, bytes); };
  // A replaced photo's source may hold its file's bytes.
  auto visitSource = [&](const EditSnapshot& snapshot) {
    const PhotoSource* source = snapshot.composition.photoSource.get();
    if (source != nullptr && seenSources.insert(source).second) bytes += source->HeldBytes();
  };
  for (const auto* steps : {&history.undo, &history.redo}) {
    for (const EditSnapshot& snapshot : *steps) {
      ForEachImage(snapshot, visit);
      visitSource(snapshot);
    }
  }
  if (history.longEdit) {
    ForEachImage(*history.longEdit, visit);
    visitSource(*history.longEdit);
  }
  return bytes;
}

}  // namespace lumenfold
