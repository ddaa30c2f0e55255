#pragma once

#include <QPoint>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>

#include "model/composition.h"
#include "model/settings.h"

class QPagedPaintDevice;

namespace lumenfold {

// The user's print calibration: offsets in screen pixels, sizes in percent
// of true size. Absent values give the uncalibrated true-size print.
struct Calibration {
  std::int32_t horzOff = 0;
  std::int32_t vertOff = 0;
  std::int32_t horzPct = 100;
  std::int32_t vertPct = 100;
};

// "HORZ_OFF", "VERT_OFF", "HORZ_PCT" and "VERT_PCT", read afresh.
Calibration ReadCalibration(const SettingsStore& store);

// What a printer reports for the page it was set up with, in printer pixels.
struct PrinterMetrics {
  int dpiX = 0;
  int dpiY = 0;
  int physicalWidth = 0;  // of the page in its orientation
  int physicalHeight = 0;
  int offsetX = 0;  // of the printable area from the page's top-left
  int offsetY = 0;
  // Where the printable area's top-left lies in the device's coordinates:
  // (0, 0) on a device that paints from there, as a printer's device
  // context does; the offsets on a device that paints on the full page.
  QPoint printableOrigin;
};

// The device's resolution and page, as a printer's device caps give them:
// the printable area is the page less its margins, whether the device
// paints on the full page or inside the margins.
PrinterMetrics MetricsOf(const QPagedPaintDevice& device);

// The print size in inches, width x height.
QSize PrintInches(PrintSize size);

// The text height calibration factor k of a print size.
double PrintTextK(PrintSize size);

// Where and how large the composition goes on the page, in the device's
// printer pixels: placed from the top-left of the printable area.
struct PrintLayout {
  QRect area;         // (hoff, voff, W, H): the matte, the frame and the clip
  double scaleX = 0;  // canvas pixels to printer pixels
  double scaleY = 0;
  double fontHeight = 0;  // factors for each text object's LOGFONT
  double fontWidth = 0;
  // Of the true size, below 1 when the printable area cannot hold it.
  double fraction = 1.0;
  QSizeF printedInches;  // on the paper of a calibrated printer
};

// The printed picture's size in words, inches and centimetres, and whether
// it is the true size: "8 x 10 in (20.3 x 25.4 cm), true size".
QString PrintedSizeText(const PrintLayout& layout);

// The page geometry of a print: the printable-area offsets (taken crosswise
// in landscape), the calibration offsets turned from screen to printer
// pixels, the true size in printer pixels, the room rule (a picture that
// does not fit shrinks uniformly to the largest size the room holds), the
// percentages, and the scales from the canvas. None when a resolution or the
// canvas size is not positive.
std::optional<PrintLayout> ComputePrintLayout(PrintSize size, bool landscape,
                                              const PrinterMetrics& printer, int screenDpiX,
                                              int screenDpiY, int canvasWidth, int canvasHeight,
                                              const Calibration& calibration);

}  // namespace lumenfold
