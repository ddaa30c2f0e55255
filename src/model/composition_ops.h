#pragma once

#include <QPoint>
#include <QSize>
#include <cstdint>

#include "base/system_services.h"
#include "model/canvas_state.h"
#include "model/composition.h"

namespace lumenfold {

// For a code of the print-size table: sets canvasWidth, canvasHeight and
// landscape and returns true. Any other code changes nothing. printSize
// itself is the caller's to set; moving the canvas window is the screen's.
bool ApplyPrintSize(Composition& composition, std::int32_t code);

// The form the canvas draws a frame in: scaled to exactly the canvas client
// size at deviceScale device pixels per canvas pixel (DisplayFramePixels),
// premultiplied, carrying that scale as its device pixel ratio; none for
// none.
Image FitFrameToCanvas(const Image& frame, QSize canvasClientSize, double deviceScale = 1.0);
QSize DisplayFramePixels(QSize canvasClientSize, double deviceScale);
// A frame already scaled to its display pixels, in that form.
Image AsDisplayFrame(const Image& scaled, double deviceScale);

// One step of the rotate button: the photo turns by the given degrees
// (negative: the other way).
void TurnPhoto(Composition& composition, int degrees);

// Empties every slot (state and first text byte); boxes, fonts and colours stay.
void EmptyTextSlots(Composition& composition);

// A text slot's words in any script: as typed where they were kept, else
// its 8-bit text. Lines end in CR LF, as stored.
QString TextWords(const Composition& composition, std::size_t slot);
// Sets a slot's words: its 8-bit text gets their nearest Latin-1 form, and
// the words themselves are kept beside it when that form is not exact.
// Cut at kMaxTextLength characters, never inside one.
void SetTextWords(Composition& composition, std::size_t slot, const QString& words);
// No current text, none handed out, every slot empty: as after a new
// creation or a project that did not open.
void ClearTexts(Composition& composition);

// A new photo's placement: offset and drag ghost at 0, 0, zoom 1, no text,
// no flips, no rotation.
void ResetPhotoPlacement(Composition& composition, CanvasState& canvas);

// Drops the photo, the four size frames and the display frame.
void ReleaseCompositionImages(Composition& composition);

// The first slot in use whose box holds the point, edges included. A hit
// makes it current and selected; a miss clears currentText only.
bool HitTestText(Composition& composition, int x, int y);

// Standard mat-board colours, the matte dialog's custom colours while the
// user has none of their own: white, off-white, cream, ivory, light grey,
// charcoal, black, navy, forest green, burgundy, sand and slate.
extern const CustomColors kMatBoardColors;

// The colour dialog from the current matte colour; a confirmed colour
// becomes the matte's, whether or not a text object is selected.
void PickMatteColor(Composition& composition, SystemServices& services, CustomColors& customColors);

// Hands out a slot for a new text object: slot textCount while the table
// has room, then the lowest empty slot; -1 when all 25 are in use. The slot
// comes back empty with its never-read fields zeroed.
int TakeTextSlot(Composition& composition);

// The photo's size on the canvas. Wider than tall spans canvasWidth x zoom,
// taller than wide canvasHeight x zoom; a square photo takes the wide branch.
QSize FitPhoto(QSize photoSize, int canvasWidth, int canvasHeight, double zoom);
QSize FittedPhotoSize(const Composition& composition);
// The size the photo is placed by: photoPlacedSize, or the photo's own.
QSize PlacedPhotoSize(const Composition& composition);

// Mirrors pixels decoded from the photo's file as the creation's flips say.
void MirrorAsFlipped(Image& pixels, const Composition& composition);

// Mirrors the photo's pixels and toggles the flag; with no photo only the
// flag toggles. A display copy of the same photo is mirrored with it.
void FlipPhoto(Composition& composition, CanvasState& canvas, Mirror mirror);

// Grow and shrink: on the selected text object's font (height and width
// by fontStep) when a text is selected, else on the zoom by zoomStep.
// A selection without a current text changes nothing. Nothing is clamped.
void GrowSelection(Composition& composition, double zoomStep, int fontStep);

// Delete: empties the current text slot and zeroes its box.
bool DeleteCurrentText(Composition& composition);

// The rectangle the drag ghost takes at its current position.
QSize GhostSize(const Composition& composition);

// The canvas's mouse rules. Each returns whether the canvas must paint.
void BeginCanvasDrag(Composition& composition, CanvasState& canvas, QPoint at);
bool MoveCanvasDrag(CanvasState& canvas, QPoint at);
void EndCanvasDrag(Composition& composition, CanvasState& canvas);
// One 0.01 step per wheel message, whatever its size; none for a zero delta.
bool WheelZoom(Composition& composition, int delta);

}  // namespace lumenfold
