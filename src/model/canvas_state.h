#pragma once

#include <QPoint>
#include <QSize>
#include <memory>

#include "base/image.h"

namespace lumenfold {

struct DisplayCopyRemake;
struct PhotoSource;
struct SharperPhotoDecode;

// What the canvas keeps between messages: the drag in progress, the
// see-through flag, and the pictures that keep painting fast.
struct CanvasState {
  bool dragging = false;
  QPoint dragStart;
  QPoint dragOrigin;     // the dragged object's top-left at button-down
  QPoint dragPosition;   // dragOrigin plus the mouse movement since then
  QPoint ghostPosition;  // top-left of the ghost now on screen
  QPoint lastMouse{-1, -1};
  bool seeThrough = false;

  // The photo at about the size it is drawn on the canvas, so that a large
  // photo costs nothing per paint and does not alias when shrunk. It is
  // tied to the photo it was made from by that image's cache key.
  Image displayPhoto;
  qint64 displayPhotoSource = 0;
  // Set by the canvas window: a copy that a zoom has left behind is remade
  // on a worker while the paints go on drawing the last copy of the same
  // photo, so that no wheel message waits for the scaling of a large photo;
  // the first paint after the new copy is ready takes it. Unset, the copy is
  // remade at once.
  bool remakeInBackground = false;
  std::shared_ptr<DisplayCopyRemake> remake;  // the one under way, if any
  // The photo is held only as large as the canvas draws it; a zoom past it
  // has it decoded again larger from its source, on a worker while the
  // paints draw the photo held (at once without remakeInBackground). The
  // first paint after it is ready takes it. A source that could not be
  // decoded again is not asked again.
  std::shared_ptr<SharperPhotoDecode> sharper;  // the one under way, if any
  std::weak_ptr<const PhotoSource> sharperFailedFor;

  // The last full paint and its negative: a drag shows the composition
  // from here, with the ghost taken from the negative.
  Image composed;
  Image composedNegative;
};

}  // namespace lumenfold
