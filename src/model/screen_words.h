#pragma once

#include <QString>

#include "model/art_table.h"
#include "model/composition.h"

namespace lumenfold {

// The words a button's art shows ("Frame a Photo", "Zoom +", "8 × 10"),
// in the user's language; empty for art that shows only an icon. The
// content generator draws these into the art and screen readers announce
// them, so the two never disagree.
QString ButtonWords(Art art);

// What a screen reader calls the button: its words, or for an icon-only
// button what the icon means ("Next frame"). A pressed-look art gives the
// name of its button.
QString ButtonName(Art art);

// Said after the name where two buttons show the same words ("Flip").
QString ButtonDescription(Art art);

// The canvas as a screen reader describes it: the print size, the frame
// and the number of texts ("8 × 10 print, frame Antique Gold 3, 2 texts").
QString DescribeCreation(const Composition& composition);

}  // namespace lumenfold
