#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPageSize>
#include <cmath>

#include "base/files.h"
#include "model/print_composition.h"
#include "model/print_layout.h"
#include "support/output_fixtures.h"
#include "support/temp_install.h"

namespace lumenfold {
namespace {

using testing::CompositionAt;
using testing::ReadPdfPage;
using testing::SolidImage;
using testing::TempInstall;

// A 600 dpi printer on Letter paper without margins, in the page's
// orientation.
PrinterMetrics Printer600(bool landscape) {
  PrinterMetrics printer;
  // Letter is 8.5 x 11 inches, so the page is 8.5 x 600 = 5100 by 11 x 600 = 6600 pixels.
  printer.dpiX = printer.dpiY = 600;
  printer.physicalWidth = landscape ? 6600 : 5100;
  printer.physicalHeight = landscape ? 5100 : 6600;
  return printer;
}

// Takes orientation and canvas size from the print size itself and assumes a 96 dpi screen. Tests
// that need another orientation, screen or canvas call ComputePrintLayout directly.
std::optional<PrintLayout> LayoutFor(PrintSize size, const PrinterMetrics& printer,
                                     const Calibration& calibration = {}) {
  const PrintSizeInfo& info = InfoOf(size);
  return ComputePrintLayout(size, info.landscape, printer, 96, 96, info.canvasWidth,
                            info.canvasHeight, calibration);
}

struct TrueSizeCase {
  PrintSize size;
  QRect area;
  double scaleX;
  double scaleY;
  double fontHeight;
  double fontWidth;
};

TEST(PrintLayoutTest, TrueSizeScalesAndTextFactorsPerPrintSize) {
  // A scale is printer pixels per canvas pixel: 8X10 has a 320 x 400 canvas, so 4800 / 320 = 15
  // and 6000 / 400 = 15. The text factor is the scale less a fixed amount that depends on the
  // print size: 1 for 8X10, 0.4 for 10X8, 0.6 for 4X6 and 0.1 for 6X4.
  const TrueSizeCase cases[] = {
      {PrintSize::Size8X10, {0, 0, 4800, 6000}, 15, 15, 14, 14},
      {PrintSize::Size10X8, {0, 0, 6000, 4800}, 12, 12, 11.6, 11.6},
      {PrintSize::Size4X6, {0, 0, 2400, 3600}, 2400.0 / 268, 9, 9 - 0.6, 2400.0 / 268 - 0.6},
      {PrintSize::Size6X4, {0, 0, 3600, 2400}, 7.2, 2400.0 / 332, 2400.0 / 332 - 0.1, 7.1},
  };
  for (const TrueSizeCase& c : cases) {
    SCOPED_TRACE(InfoOf(c.size).label);
    const std::optional<PrintLayout> layout =
        LayoutFor(c.size, Printer600(InfoOf(c.size).landscape));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->area, c.area);
    EXPECT_DOUBLE_EQ(layout->scaleX, c.scaleX);
    EXPECT_DOUBLE_EQ(layout->scaleY, c.scaleY);
    EXPECT_NEAR(layout->fontHeight, c.fontHeight, 1e-12);
    EXPECT_NEAR(layout->fontWidth, c.fontWidth, 1e-12);
  }
}

TEST(PrintLayoutTest, CalibrationOffsetsMoveThePictureAndGrowTheRoom) {
  Calibration calibration;
  calibration.horzOff = 5;  // 600 / 96 x 5 = 31.25 -> 31 printer pixels
  calibration.vertOff = 3;  // 18.75 -> 18
  PrinterMetrics printer = Printer600(false);
  printer.physicalWidth = 4800 + 2 * 100 - 31;  // too narrow by 31 without the offset
  printer.offsetX = 100;
  const std::optional<PrintLayout> layout = LayoutFor(PrintSize::Size8X10, printer, calibration);
  ASSERT_TRUE(layout);
  // The printable width is 4769 pixels, and the offset of 31 adds to it, giving exactly the 4800
  // needed. Without that addition the picture would be too wide and would take the size of the
  // room instead. The offsets are cut to whole pixels, so 18.75 becomes 18.
  EXPECT_EQ(layout->area, QRect(31, 18, 4800, 6000));
}

TEST(PrintLayoutTest, PercentagesScaleEachDirectionAndItsTextFactor) {
  Calibration calibration;
  calibration.horzPct = 90;
  const std::optional<PrintLayout> layout =
      LayoutFor(PrintSize::Size8X10, Printer600(false), calibration);
  ASSERT_TRUE(layout);
  // 90 percent of 4800 is 4320, and 4320 / 320 gives the scale 13.5. The amount taken off for text
  // shrinks as well, from 1 to 0.9, while the vertical values stay as they were.
  EXPECT_EQ(layout->area, QRect(0, 0, 4320, 6000));
  EXPECT_DOUBLE_EQ(layout->scaleX, 13.5);
  EXPECT_DOUBLE_EQ(layout->scaleY, 15);
  EXPECT_NEAR(layout->fontWidth, 13.5 - 0.9, 1e-12);
  EXPECT_NEAR(layout->fontHeight, 14, 1e-12);
}

TEST(PrintLayoutTest, APictureThatDoesNotFitShrinksUniformlyIntoTheRoom) {
  // 8X10 on A5 paper at 600 dpi with 0.25-inch margins: the room is 3196
  // wide, so both sides take 3196 / 4800 of the true size.
  PrinterMetrics printer = Printer600(false);
  printer.physicalWidth = 3496;
  printer.physicalHeight = 4961;
  printer.offsetX = printer.offsetY = 150;
  Calibration calibration;
  calibration.vertPct = 50;  // the percentages still apply after
  const std::optional<PrintLayout> layout = LayoutFor(PrintSize::Size8X10, printer, calibration);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->area, QRect(0, 0, 3196, 3995 / 2));
  EXPECT_DOUBLE_EQ(layout->fraction, 3196.0 / 4800);
  EXPECT_NEAR(layout->printedInches.width(), 3196.0 / 600, 1e-12);
  EXPECT_NEAR(layout->printedInches.height(), 3995.0 / 600, 1e-12);

  // Only the height too large: the width follows it down.
  printer.physicalWidth = 10000;
  const std::optional<PrintLayout> tall = LayoutFor(PrintSize::Size8X10, printer);
  ASSERT_TRUE(tall);
  EXPECT_EQ(tall->area, QRect(0, 0, 4800 * 4661 / 6000, 4661));

  // What fits stays at its true size.
  const std::optional<PrintLayout> fits = LayoutFor(PrintSize::Size4X6, printer);
  ASSERT_TRUE(fits);
  EXPECT_EQ(fits->fraction, 1.0);
  EXPECT_EQ(fits->area.size(), QSize(2400, 3600));
}

TEST(PrintLayoutTest, ThePrintedSizeIsToldInInchesAndCentimetres) {
  PrintLayout layout;
  layout.printedInches = QSizeF(8, 10);
  EXPECT_EQ(PrintedSizeText(layout), QStringLiteral("8 x 10 in (20.3 x 25.4 cm), true size"));
  layout.printedInches = QSizeF(7.94, 9.925);
  layout.fraction = 0.9925;
  EXPECT_EQ(PrintedSizeText(layout),
            QStringLiteral("7.9 x 9.9 in (20.2 x 25.2 cm), reduced to 99% of the true size to "
                           "fit the paper"));
}

TEST(PrintLayoutTest, LandscapeTakesThePrintableOffsetsCrosswise) {
  PrinterMetrics printer = Printer600(true);
  printer.physicalWidth = 6000 + 2 * 50;    // room for 10 x 8 inches only with 50 at
  printer.physicalHeight = 4800 + 2 * 300;  // each side and 300 above and below
  printer.offsetX = 300;
  printer.offsetY = 50;
  const std::optional<PrintLayout> landscape = LayoutFor(PrintSize::Size10X8, printer);
  ASSERT_TRUE(landscape);
  EXPECT_EQ(landscape->area, QRect(0, 0, 6000, 4800));

  // Portrait uses them as they are: 300 at each side leaves too little room
  // across, and the print shrinks to it, keeping its proportions.
  const std::optional<PrintLayout> portrait =
      ComputePrintLayout(PrintSize::Size10X8, false, printer, 96, 96, 500, 400, Calibration{});
  ASSERT_TRUE(portrait);
  EXPECT_EQ(portrait->area, QRect(0, 0, 6100 - 600, 4800 * 5500 / 6000));
}

TEST(PrintLayoutTest, ResolutionsComeFromEachDevice) {
  PrinterMetrics printer = Printer600(false);
  printer.dpiY = 1200;
  printer.physicalHeight = 13200;
  Calibration calibration;
  calibration.vertOff = 10;
  const std::optional<PrintLayout> layout =
      ComputePrintLayout(PrintSize::Size8X10, false, printer, 96, 120, 320, 400, calibration);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->area, QRect(0, 100, 4800, 12000));  // 1200 / 120 x 10
}

// Breaks one input per call: the printer's metrics, the screen resolution, the canvas width. The
// last two are divisors, as in 600 / 96 and 4800 / 320, so a zero there must end in no layout and
// not in a division.
TEST(PrintLayoutTest, NoLayoutWithoutPositiveResolutionsOrCanvas) {
  EXPECT_FALSE(ComputePrintLayout(PrintSize::Size8X10, false, PrinterMetrics{}, 96, 96, 320, 400,
                                  Calibration{}));
  EXPECT_FALSE(ComputePrintLayout(PrintSize::Size8X10, false, Printer600(false), 0, 96, 320, 400,
                                  Calibration{}));
  EXPECT_FALSE(ComputePrintLayout(PrintSize::Size8X10, false, Printer600(false), 96, 96, 0, 400,
                                  Calibration{}));
}

TEST(PrintLayoutTest, WildCalibrationValuesStayInsideThePage) {
  Calibration calibration;
  calibration.horzOff = INT32_MAX;
  calibration.horzPct = INT32_MAX;
  calibration.vertPct = INT32_MIN;
  const std::optional<PrintLayout> layout =
      LayoutFor(PrintSize::Size8X10, Printer600(false), calibration);
  ASSERT_TRUE(layout);
  // The limit of 2 to the power 28 lies well below the 32-bit maximum, which leaves room to add
  // position and size without overflow. The negative percentage leaves an area with nothing in it,
  // yet a layout is still returned.
  EXPECT_LE(layout->area.left(), 1 << 28);
  EXPECT_LE(layout->area.width(), 1 << 28);
  EXPECT_TRUE(layout->area.isEmpty());
}

TEST(CalibrationTest, AbsentValuesGiveTheUncalibratedPrintAndStoredOnesAreReadAfresh) {
  TempInstall install;
  const Calibration absent = ReadCalibration(install.program.settingsStore);
  EXPECT_EQ(absent.horzOff, 0);
  EXPECT_EQ(absent.vertOff, 0);
  EXPECT_EQ(absent.horzPct, 100);
  EXPECT_EQ(absent.vertPct, 100);

  // Stores two of the four values, so the second read shows that each missing one falls back to
  // its own default, 0 for an offset and 100 for a percentage.
  WriteSettingInt(install.program.settingsStore, "HORZ_OFF", "HORZ_OFF", 5);
  WriteSettingInt(install.program.settingsStore, "VERT_PCT", "VERT_PCT", 80);
  const Calibration stored = ReadCalibration(install.program.settingsStore);
  EXPECT_EQ(stored.horzOff, 5);
  EXPECT_EQ(stored.vertOff, 0);
  EXPECT_EQ(stored.horzPct, 100);
  EXPECT_EQ(stored.vertPct, 80);
}

class PrintToPdfTest : public ::testing::Test {
 protected:
  std::string Print(PrintSize size) {
    const std::string path = install_.PathOf("page.pdf");
    install_.services.printerPdfPaths.push_back(path);
    install_.program.composition = CompositionAt(size);
    install_.program.composition.matteColor = MakeColorRef(0, 128, 0);
    install_.program.composition.photo = SolidImage(64, 48, MakeColorRef(200, 0, 0));
    install_.services.yesNoAnswers.push_back(true);  // a smaller print is welcome
    PrintComposition(install_.program.composition, install_.program.settingsStore,
                     install_.program.services, 96, 96);
    return path;
  }
  TempInstall install_;
};

TEST_F(PrintToPdfTest, EveryPrintSizeHasItsTrueSizeWhereThePrintableAreaHoldsIt) {
  // The page is the whole paper; the picture starts at the printable area's
  // corner and keeps its true size when that area holds it, else it takes
  // the area. A PDF printer has no hardware margins, so no page margin may
  // take room from an 8 x 10 print on A4; a printer's own margins do.
  const QPageSize a4(QPageSize::A4);
  const QPageSize letter(QPageSize::Letter);
  const QPageSize photo(QSizeF(4, 6), QPageSize::Inch, QStringLiteral("4x6 photo"));
  const QMarginsF none;
  const QMarginsF office(0.25, 0.25, 0.25, 0.25);
  struct Case {
    const QPageSize& paper;
    const QMarginsF& margins;
    PrintSize size;
    bool trueSize;
  };
  const Case cases[] = {
      {a4, none, PrintSize::Size8X10, true},       {a4, none, PrintSize::Size10X8, true},
      {a4, none, PrintSize::Size4X6, true},        {a4, none, PrintSize::Size6X4, true},
      {letter, none, PrintSize::Size8X10, true},   {letter, none, PrintSize::Size10X8, true},
      {letter, none, PrintSize::Size4X6, true},    {letter, none, PrintSize::Size6X4, true},
      {photo, none, PrintSize::Size8X10, false},   {photo, none, PrintSize::Size10X8, false},
      {photo, none, PrintSize::Size4X6, true},     {photo, none, PrintSize::Size6X4, true},
      {a4, office, PrintSize::Size8X10, false},    {a4, office, PrintSize::Size10X8, false},
      {a4, office, PrintSize::Size4X6, true},      {a4, office, PrintSize::Size6X4, true},
      {letter, office, PrintSize::Size8X10, true}, {letter, office, PrintSize::Size10X8, true},
      {letter, office, PrintSize::Size4X6, true},  {letter, office, PrintSize::Size6X4, true},
      {photo, office, PrintSize::Size8X10, false}, {photo, office, PrintSize::Size10X8, false},
      {photo, office, PrintSize::Size4X6, false},  {photo, office, PrintSize::Size6X4, false},
  };
  constexpr int kDpi = 600;
  for (const Case& c : cases) {
    const PrintSizeInfo& info = InfoOf(c.size);
    SCOPED_TRACE(c.paper.name().toStdString() + " margins " + std::to_string(c.margins.left()) +
                 " " + std::string(info.label));
    install_.services.printerPaper = c.paper;
    install_.services.printerMargins = c.margins;
    const std::optional<testing::PdfPage> page = ReadPdfPage(Print(c.size));
    ASSERT_TRUE(page && !page->filledRects.empty());

    const QPageLayout::Orientation orientation =
        info.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QPageLayout paper(c.paper, orientation, QMarginsF());
    EXPECT_NEAR(page->mediaBox.width(), paper.fullRect(QPageLayout::Point).width(), 0.01);
    EXPECT_NEAR(page->mediaBox.height(), paper.fullRect(QPageLayout::Point).height(), 0.01);
    EXPECT_DOUBLE_EQ(page->pointsPerPixel, 72.0 / kDpi);

    const QRectF matte = page->filledRects.front();
    const int margin = qRound(c.margins.left() * kDpi);
    EXPECT_EQ(matte.topLeft(), QPointF(margin, margin));
    const QSize inches = PrintInches(c.size);
    const QSize printable = paper.fullRectPixels(kDpi).size() - QSize(2 * margin, 2 * margin);
    // Too large, the print shrinks by one factor to the room's limiting side.
    QSizeF expected(inches * kDpi);
    if (!c.trueSize) {
      const bool widthLimits = double(printable.width()) / expected.width() <=
                               double(printable.height()) / expected.height();
      expected = widthLimits
                     ? QSizeF(printable.width(),
                              std::trunc(expected.height() * printable.width() / expected.width()))
                     : QSizeF(std::trunc(expected.width() * printable.height() / expected.height()),
                              printable.height());
    }
    EXPECT_EQ(matte.size(), expected);
    EXPECT_NEAR(matte.width() / matte.height(), double(inches.width()) / inches.height(), 1e-3)
        << "never distorted";
    if (c.trueSize) {
      EXPECT_NEAR(matte.width() * page->pointsPerPixel / 72, inches.width(), 1e-9);
      EXPECT_NEAR(matte.height() * page->pointsPerPixel / 72, inches.height(), 1e-9);
    }
  }
}

TEST_F(PrintToPdfTest, CalibrationIsReadAtEveryPrint) {
  WriteSettingInt(install_.program.settingsStore, "HORZ_OFF", "HORZ_OFF", 5);
  WriteSettingInt(install_.program.settingsStore, "HORZ_PCT", "HORZ_PCT", 90);
  std::optional<testing::PdfPage> page = ReadPdfPage(Print(PrintSize::Size8X10));
  ASSERT_TRUE(page && !page->filledRects.empty());
  // From the printable area's corner, a quarter inch in on the paper: 5
  // screen pixels are 31 printer pixels.
  EXPECT_EQ(page->filledRects.front(), QRectF(150 + 31, 150, 4320, 6000));

  // Changes the setting between two prints of the same program, with no reload. The width goes
  // from 4320 to 4800, while the offset of 31 pixels stays because it is still stored.
  WriteSettingInt(install_.program.settingsStore, "HORZ_PCT", "HORZ_PCT", 100);
  page = ReadPdfPage(Print(PrintSize::Size8X10));
  ASSERT_TRUE(page && !page->filledRects.empty());
  EXPECT_EQ(page->filledRects.front(), QRectF(150 + 31, 150, 4800, 6000));
}

TEST_F(PrintToPdfTest, SmallPaperShrinksThePictureUniformlyAfterAskingFirst) {
  install_.services.printerPaper = QPageSize(QPageSize::A5);
  const std::optional<testing::PdfPage> page = ReadPdfPage(Print(PrintSize::Size8X10));
  ASSERT_TRUE(page && !page->filledRects.empty());
  const QRect paper =
      QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF()).fullRectPixels(600);
  ASSERT_LT(paper.width(), 4800 + 300);
  const int width = paper.width() - 300;
  EXPECT_EQ(page->filledRects.front(), QRectF(150, 150, width, std::trunc(width * 1.25)));
  ASSERT_EQ(install_.services.messages.size(), 1u);
  EXPECT_EQ(install_.services.messages[0].first, QStringLiteral("Lumenfold Print"));
  EXPECT_TRUE(install_.services.messages[0].second.contains(QStringLiteral("the 8 x 10 in print")));
  EXPECT_TRUE(install_.services.messages[0].second.contains(QStringLiteral("reduced to 66%")))
      << install_.services.messages[0].second.toStdString();

  // Told no, nothing is printed at all.
  install_.services.yesNoAnswers.clear();
  const std::string declined = install_.PathOf("declined.pdf");
  install_.services.printerPdfPaths.push_back(declined);
  install_.services.yesNoAnswers.push_back(false);
  PrintComposition(install_.program.composition, install_.program.settingsStore,
                   install_.program.services, 96, 96);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(declined)));
  EXPECT_EQ(install_.services.notes.size(), 1u) << "only the print that was made is told";
}

TEST_F(PrintToPdfTest, ACancelledDialogPrintsNothing) {
  // No PDF path is queued here, so the dialog counts as cancelled. The list of calls must then
  // hold the question alone, with nothing after it.
  install_.program.composition = CompositionAt(PrintSize::Size8X10);
  PrintComposition(install_.program.composition, install_.program.settingsStore,
                   install_.program.services, 96, 96);
  EXPECT_EQ(install_.services.calls, std::vector<std::string>{"AskPrinter"});
}

}  // namespace
}  // namespace lumenfold
