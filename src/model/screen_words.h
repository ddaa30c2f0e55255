#pragma once

#include <QString>
#include <QTranslator>
#include <memory>
#include <string_view>

#include "base/result.h"

#include "model/art_table.h"
#include "model/composition.h"

namespace lumenfold {

// The words a button's art shows ("Frame a Photo", "Zoom +", "8 × 10"),
// in the user's language; empty for art that shows only an icon. The
// content generator draws these into the art and screen readers announce
// them, so the two never disagree.
QString ButtonWords(Art art);

// The same words as written here, before any translation: the source text
// of the "Button" context; null for art that shows only an icon.
const char* ButtonWordsSource(Art art);

// The screen words of a language ("de", "fr", "es": the button words and
// names, the canvas description and the words drawn into the screens'
// backgrounds), built into the program. A language without them is
// refused.
Result<std::unique_ptr<QTranslator>> LoadScreenWords(std::string_view language);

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
