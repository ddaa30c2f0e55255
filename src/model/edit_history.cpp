#include "model/edit_history.h"

#include <cstring>
#include <unordered_set>

#include "model/frame_library.h"

namespace lumenfold {

namespace {

bool SameImage(const Image& a, const Image& b) {
  return a.cacheKey() == b.cacheKey() || (a.isNull() && b.isNull());
}

bool SameFont(const LogFontA& a, const LogFontA& b) {
  return std::memcmp(&a, &b, sizeof(LogFontA)) == 0;
}

bool SameText(const TextObject& a, const TextObject& b) {
  return a.state == b.state && a.left == b.left && a.top == b.top && SameFont(a.font, b.font) &&
         a.Text() == b.Text() && a.color == b.color;
}

void Restore(EditSnapshot snapshot, Composition& composition, CanvasState& canvas,
             FrameLibrary& frames) {
  composition = std::move(snapshot.composition);
  // The copy made for this very photo saves remaking it; one made for
  // another photo would be remade at the next paint anyway.
  if (!snapshot.displayPhoto.isNull() &&
      snapshot.displayPhotoSource == composition.photo.cacheKey()) {
    canvas.displayPhoto = std::move(snapshot.displayPhoto);
    canvas.displayPhotoSource = snapshot.displayPhotoSource;
  }
  frames.frameNames = std::move(snapshot.frameNames);
  frames.frameThumbs = std::move(snapshot.frameThumbs);
  canvas.ghostPosition = {composition.photoX, composition.photoY};
}

void AddImage(const Image& image, std::unordered_set<qint64>& seen, std::size_t& bytes) {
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
                          const FrameLibrary& frames) {
  EditSnapshot snapshot{composition, canvas.displayPhoto, canvas.displayPhotoSource,
                        frames.frameNames, frames.frameThumbs};
  // The canvas draws the display frame a step keeps; the full frames decode
  // again should an export, a print or a size change need them.
  for (SizeFrame& frame : snapshot.composition.sizeFrames) frame = frame.Undecoded();
  return snapshot;
}

bool SameCreation(const Composition& a, const Composition& b) {
  if (a.printSize != b.printSize || a.canvasWidth != b.canvasWidth ||
      a.canvasHeight != b.canvasHeight || a.landscape != b.landscape ||
      !SameImage(a.photo, b.photo) || a.photoPath != b.photoPath || a.photoX != b.photoX ||
      a.photoY != b.photoY || a.zoom != b.zoom || a.angle != b.angle || a.flipX != b.flipX ||
      a.flipY != b.flipY || a.matteColor != b.matteColor || a.frameGroup != b.frameGroup ||
      a.frameName != b.frameName || a.frameIndex != b.frameIndex || a.frameCount != b.frameCount ||
      a.textCount != b.textCount || a.projectNumber != b.projectNumber) {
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
  if (SameCreation(before.composition, now)) return false;
  const bool continuesRun = run != EditRun::None && run == history.openRun &&
                            nowMs - history.runTime <= kEditRunGapMs && !history.undo.empty();
  history.openRun = run;
  history.runTime = nowMs;
  history.redo.clear();
  if (continuesRun) return false;
  history.undo.push_back(std::move(before));
  TrimHistory(history, now);
  return true;
}

void BeginLongEdit(EditHistory& history, EditSnapshot before) {
  EndLongEdit(history, before.composition);
  history.longEdit = std::move(before);
  history.openRun = EditRun::None;
}

bool EndLongEdit(EditHistory& history, const Composition& now) {
  if (!history.longEdit) return false;
  EditSnapshot before = std::move(*history.longEdit);
  history.longEdit.reset();
  return RecordEdit(history, std::move(before), now);
}

bool UndoEdit(EditHistory& history, Composition& composition, CanvasState& canvas,
              FrameLibrary& frames) {
  EndLongEdit(history, composition);
  history.openRun = EditRun::None;
  if (history.undo.empty()) return false;
  history.redo.push_back(TakeSnapshot(composition, canvas, frames));
  EditSnapshot step = std::move(history.undo.back());
  history.undo.pop_back();
  Restore(std::move(step), composition, canvas, frames);
  return true;
}

bool RedoEdit(EditHistory& history, Composition& composition, CanvasState& canvas,
              FrameLibrary& frames) {
  EndLongEdit(history, composition);
  history.openRun = EditRun::None;
  if (history.redo.empty()) return false;
  history.undo.push_back(TakeSnapshot(composition, canvas, frames));
  EditSnapshot step = std::move(history.redo.back());
  history.redo.pop_back();
  Restore(std::move(step), composition, canvas, frames);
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
  std::size_t liveBytes = 0;
  // The live creation's images cost the history nothing.
  ForEachImage(live, [&](const Image& image) { AddImage(image, seen, liveBytes); });
  std::size_t bytes = 0;
  auto visit = [&](const Image& image) { AddImage(image, seen, bytes); };
  for (const EditSnapshot& snapshot : history.undo) ForEachImage(snapshot, visit);
  for (const EditSnapshot& snapshot : history.redo) ForEachImage(snapshot, visit);
  if (history.longEdit) ForEachImage(*history.longEdit, visit);
  return bytes;
}

}  // namespace lumenfold
