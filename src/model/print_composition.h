#pragma once

#include <QString>

#include "base/image.h"
#include "model/composition.h"
#include "model/print_layout.h"

namespace lumenfold {

class SettingsStore;
class SystemServices;

// The composition on a printed page: clipped to the layout's area, the
// matte over it, the photo fitted and turned about its own centre, the
// frame scaled into the area, the texts with calibrated fonts. No
// selection mark, no see-through.
void DrawPrintedComposition(Surface& surface, const Composition& composition,
                            const PrintLayout& layout);

// The title of the print question.
QString PrintTitle();

// The question asked before a print that the paper cannot hold at its true
// size is printed smaller: the true size and the size it would be.
QString ShrunkPrintQuestion(PrintSize size, const PrintLayout& layout);

// The print button: the calibration read afresh, the print dialog, the
// page turned to the composition's orientation, one page at the printer's
// own resolution and true size. A cancelled dialog prints nothing. When the
// printable area cannot hold the true size, the print is the largest that
// fits, never distorted, and only when the user says yes to that size; a
// note then says what was printed where. The screen resolution is that of
// the canvas window, the unit of the calibration offsets.
void PrintComposition(const Composition& composition, const SettingsStore& store,
                      SystemServices& services, int screenDpiX, int screenDpiY);

// The print preview: the page as the print button would print it, with the
// picture's printed size in inches and centimetres beside it.
void PreviewComposition(const Composition& composition, const SettingsStore& store,
                        SystemServices& services, int screenDpiX, int screenDpiY);

}  // namespace lumenfold
