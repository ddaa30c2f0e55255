#include "model/print_layout.h"

#include <QCoreApplication>
#include <QLocale>

#include <QPagedPaintDevice>
#include <algorithm>
#include <cmath>

namespace lumenfold {

namespace {

// Far beyond any paper, yet small enough that a rectangle's edges and the
// room arithmetic stay inside int whatever the stored calibration says.
constexpr double kPagePixelLimit = 1 << 28;

// trunc toward zero, held to the page limit.
int TruncToInt(double value) {
  // A NaN would pass through the clamp, and converting it to int is undefined.
  if (std::isnan(value)) return 0;
  return int(std::clamp(std::trunc(value), -kPagePixelLimit, kPagePixelLimit));
}

// The inches give the nominal size of the print; textK is what the layout takes off the font
// scales at 100 percent.
struct PrintSizeRow {
  PrintSize size;
  int widthInches;
  int heightInches;
  double textK;
};
constexpr PrintSizeRow kPrintRows[] = {
    {PrintSize::Size8X10, 8, 10, 1.0},
    {PrintSize::Size10X8, 10, 8, 0.4},
    {PrintSize::Size4X6, 4, 6, 0.6},
    {PrintSize::Size6X4, 6, 4, 0.1},
};

const PrintSizeRow& RowOf(PrintSize size) {
  for (const PrintSizeRow& row : kPrintRows) {
    if (row.size == size) return row;
  }
  // A size without a row is treated as 6X4, the last entry; reordering the table would change this
  // fallback.
  return kPrintRows[3];
}

}  // namespace

Calibration ReadCalibration(const SettingsStore& store) {
  Calibration calibration;
  const SettingsSnapshot stored(store, kHorzOffsetSetting);
  calibration.horzOff = stored.ReadInt(kHorzOffsetSetting).ValueOr(calibration.horzOff);
  calibration.vertOff = stored.ReadInt(kVertOffsetSetting).ValueOr(calibration.vertOff);
  calibration.horzPct = stored.ReadInt(kHorzPercentSetting).ValueOr(calibration.horzPct);
  calibration.vertPct = stored.ReadInt(kVertPercentSetting).ValueOr(calibration.vertPct);
  return calibration;
}

PrinterMetrics MetricsOf(const QPagedPaintDevice& device) {
  PrinterMetrics metrics;
  metrics.dpiX = device.logicalDpiX();
  metrics.dpiY = device.logicalDpiY();
  const QPageLayout layout = device.pageLayout();
  // Keeps the resolution positive for the pixel conversions when the device reports zero.
  const int resolution = std::max(metrics.dpiX, 1);
  const QRect full = layout.fullRectPixels(resolution);
  const QMargins margins = layout.marginsPixels(resolution);
  metrics.physicalWidth = full.width();
  metrics.physicalHeight = full.height();
  metrics.offsetX = margins.left();
  metrics.offsetY = margins.top();
  // In full-page mode painting starts at the paper's corner, so the margins have to be added to
  // reach the printable area.
  if (layout.mode() == QPageLayout::FullPageMode) {
    metrics.printableOrigin = QPoint(metrics.offsetX, metrics.offsetY);
  }
  return metrics;
}

QString PrintedSizeText(const PrintLayout& layout) {
  const double inchesWide = layout.printedInches.width();
  const double inchesHigh = layout.printedInches.height();
  // Whole inches as they are, anything else to a tenth, written as the
  // user's locale writes numbers ("7.9" or "7,9").
  const QLocale locale;
  const auto inches = [&locale](double value) {
    const double tenths = std::round(value * 10.0) / 10.0;
    return locale.toString(tenths, 'f', tenths == std::round(tenths) ? 0 : 1);
  };
  const auto centimetres = [&locale](double value) {
    return locale.toString(value * 2.54, 'f', 1);
  };
  QString text = QCoreApplication::translate("Print", "%1 x %2 in (%3 x %4 cm)")
                     .arg(inches(inchesWide), inches(inchesHigh), centimetres(inchesWide),
                          centimetres(inchesHigh));
  if (layout.fraction < 1.0) {
    text +=
        QCoreApplication::translate("Print", ", reduced to %1% of the true size to fit the paper")
            .arg(int(std::floor(layout.fraction * 100.0)));
  } else {
    text += QCoreApplication::translate("Print", ", true size");
  }
  return text;
}

QSize PrintInches(PrintSize size) {
  const PrintSizeRow& row = RowOf(size);
  return {row.widthInches, row.heightInches};
}

double PrintTextK(PrintSize size) {
  return RowOf(size).textK;
}

std::optional<PrintLayout> ComputePrintLayout(PrintSize size, bool landscape,
                                              const PrinterMetrics& printer, int screenDpiX,
                                              int screenDpiY, int canvasWidth, int canvasHeight,
                                              const Calibration& calibration) {
  if (printer.dpiX <= 0 || printer.dpiY <= 0 || screenDpiX <= 0 || screenDpiY <= 0 ||
      canvasWidth <= 0 || canvasHeight <= 0) {
    return std::nullopt;
  }
  const int offX = landscape ? printer.offsetY : printer.offsetX;
  const int offY = landscape ? printer.offsetX : printer.offsetY;

  const int hoff = TruncToInt(double(printer.dpiX) / screenDpiX * calibration.horzOff);
  const int voff = TruncToInt(double(printer.dpiY) / screenDpiY * calibration.vertOff);

  const std::int64_t availW = std::int64_t(printer.physicalWidth) - 2 * std::int64_t(offX) + hoff;
  const std::int64_t availH = std::int64_t(printer.physicalHeight) - 2 * std::int64_t(offY) + voff;

  const QSize inches = PrintInches(size);
  double width = double(printer.dpiX) * inches.width();
  double height = double(printer.dpiY) * inches.height();
  PrintLayout layout;
  if (width > double(availW) || height > double(availH)) {
    // Never stretched: both sides shrink by the one factor that fits the
    // room, so the print keeps its proportions.
    const double roomW = std::max(0.0, double(availW));
    const double roomH = std::max(0.0, double(availH));
    layout.fraction = std::min(roomW / width, roomH / height);
    // The limiting side takes the room exactly; the other follows it.
    if (roomW / width <= roomH / height) {
      height = std::trunc(height * roomW / width);
      width = roomW;
    } else {
      width = std::trunc(width * roomH / height);
      height = roomH;
    }
  }
  // What a calibrated printer puts on the paper; the percentages only
  // make up for the printer's own error.
  layout.printedInches = QSizeF(width / printer.dpiX, height / printer.dpiY);
  const int w = TruncToInt(width * (calibration.horzPct * 0.01));
  const int h = TruncToInt(height * (calibration.vertPct * 0.01));

  layout.area = QRect(hoff, voff, w, h).translated(printer.printableOrigin);
  layout.scaleX = double(w) / canvasWidth;
  layout.scaleY = double(h) / canvasHeight;
  const double k = PrintTextK(size);
  layout.fontHeight = layout.scaleY - k * calibration.vertPct * 0.01;
  layout.fontWidth = layout.scaleX - k * calibration.horzPct * 0.01;
  return layout;
}

}  // namespace lumenfold
