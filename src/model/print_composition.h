#pragma once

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

// The print button: the calibration read afresh, the print dialog, the
// page turned to the composition's orientation, one page at the printer's
// own resolution and true size. A cancelled dialog prints nothing. The
// screen resolution is that of the canvas window, the unit of the
// calibration offsets.
void PrintComposition(const Composition& composition, const SettingsStore& store,
                      SystemServices& services, int screenDpiX, int screenDpiY);

}  // namespace lumenfold
