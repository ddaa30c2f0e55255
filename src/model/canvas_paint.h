#pragma once

#include <QRegion>
#include <QSize>

#include "base/image.h"
#include "model/canvas_state.h"
#include "model/composition.h"

namespace lumenfold {

// The canvas paint. When not dragging: the texts are measured, the layers
// composed at deviceScale device pixels per canvas pixel (display copies of
// the photo and the frame, the frame faded while seeThrough is set, the
// current text inverted) and the result drawn. While dragging: the last
// composition with the ghost, the negative of it, at dragPosition.
void PaintCanvas(Surface& surface, Composition& composition, CanvasState& canvas, QSize clientSize,
                 double deviceScale);

// Composes the canvas without drawing it anywhere.
void ComposeCanvas(Composition& composition, CanvasState& canvas, QSize clientSize,
                   double deviceScale);

// Button-down on the canvas: the selection mark leaves the last
// composition, then the drag begins (see BeginCanvasDrag).
void StartCanvasDrag(Composition& composition, CanvasState& canvas, QPoint at);

// Where the screen changes for the next ghost paint: the ghost on screen
// and the ghost at the new drag position.
QRegion GhostUpdateRegion(const Composition& composition, const CanvasState& canvas);

// Remakes the photo's display copy when the photo changed or the size it is
// drawn at left the range the copy serves (on a worker, with
// canvas.remakeInBackground, while a copy of the photo is there to draw).
// Returns the image to draw.
const Image& DisplayPhoto(const Image& photo, QSize drawnSize, CanvasState& canvas);

// Makes sure the composition's photo covers the sides the canvas draws it
// at (in device pixels): a held photo that is smaller, and not yet as large
// as it is placed, is decoded again from its source, larger by a margin so
// that the next zoom steps need none (on a worker, with
// canvas.remakeInBackground). A larger decode that is ready replaces the
// held photo, mirrored by the flips the creation has by then. Zooming out
// never decodes.
void SharpenCanvasPhoto(Composition& composition, CanvasState& canvas, QSize drawnSize);

// Whether a display copy or a larger photo is being made on a worker: the
// canvas is to be painted again once it is ready.
bool DisplayCopyPending(const CanvasState& canvas);
// Waits until what is under way, if anything, is ready to be taken.
void WaitForDisplayCopy(const CanvasState& canvas);

}  // namespace lumenfold
