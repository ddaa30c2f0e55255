#pragma once

#include <QPageLayout>
#include <memory>

#include "base/system_services.h"

class QPrinter;

namespace lumenfold {

// Sets a chosen printer up for a true-size print: the page turned to the
// orientation, and the whole paper as the page, with the printer's own
// hardware margins (its layout's minimum) as the only margins in place of
// the page margins a print dialog leaves. The print layout then sees the
// paper's real printable area. A PDF printer has no hardware margins.
void UseFullPage(QPrinter& printer, QPageLayout::Orientation orientation);

// A print target over a printer made ready by UseFullPage.
std::unique_ptr<PrintTarget> MakePrintTarget(std::unique_ptr<QPrinter> printer,
                                             QPageLayout::Orientation orientation);

}  // namespace lumenfold
