#include "model/print_composition.h"
#include <QCoreApplication>

#include <QPagedPaintDevice>
#include <QSize>

#include "base/system_services.h"
#include "model/composition_drawing.h"
#include "model/output_photo.h"
#include "model/render_composition.h"

namespace lumenfold {

void DrawPrintedComposition(Surface& surface, const Composition& composition,
                            const PrintLayout& layout) {
  if (!surface.IsActive() || layout.area.isEmpty()) return;
  // The layers below are placed relative to this area; the clip cuts off whatever of the photo or
  // texts reaches past it.
  surface.SetClip(layout.area);

  const Image photo = PhotoForOutput(composition, layout.scaleX, layout.scaleY);
  const Image& frame = composition.sizeFrames[SizeIndex(composition.printSize)].Pixels();
  LayerScale scale;
  scale.x = layout.scaleX;
  scale.y = layout.scaleY;
  scale.origin = layout.area.topLeft();
  scale.fontHeight = layout.fontHeight;
  scale.fontWidth = layout.fontWidth;
  LayerSources sources;
  // The sources hold plain pointers, so the photo and the frame must live until the layers are
  // drawn.
  sources.photo = &photo;
  sources.frame = frame.isNull() ? nullptr : &frame;
  sources.frameRect = layout.area;
  sources.matteRect = layout.area;
  DrawCompositionLayers(surface, composition, scale, sources);
}

namespace {

QPageLayout::Orientation OrientationOf(const Composition& composition) {
  return composition.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QString PrintSizeLabel(PrintSize size) {
  const QSize inches = PrintInches(size);
  return QCoreApplication::translate("Print", "%1 x %2 in")
      .arg(inches.width())
      .arg(inches.height());
}

// The page set up for the composition on the target's device, and where the
// picture goes on it; none when the device gives no layout.
std::optional<PrintLayout> PreparePage(const Composition& composition,
                                       const Calibration& calibration, PrintTarget& target,
                                       int screenDpiX, int screenDpiY) {
  QPagedPaintDevice* device = target.Device();
  if (device == nullptr) return std::nullopt;
  // The dialog lets the user turn the page; the print size decides.
  device->setPageOrientation(OrientationOf(composition));
  target.SetDocumentName(QStringLiteral("Lumenfold"));
  return ComputePrintLayout(composition.printSize, composition.landscape, MetricsOf(*device),
                            screenDpiX, screenDpiY, composition.canvasWidth,
                            composition.canvasHeight, calibration);
}

// The page drawn from its own decode of the photo, at the printer's pixels.
void PaintPage(const Composition& composition, const PrintLayout& layout, PrintTarget& target) {
  const OutputCreation printed(composition,
                               ScaledPhotoSizeRule(composition, layout.scaleX, layout.scaleY));
  Surface surface(target.Device());
  DrawPrintedComposition(surface, printed.Creation(), layout);
}

}  // namespace

QString PrintTitle() {
  return QCoreApplication::translate("Print", "Lumenfold Print");
}

QString ShrunkPrintQuestion(PrintSize size, const PrintLayout& layout) {
  return QCoreApplication::translate(
             "Print",
             "The printable area of this paper cannot hold the %1 print at its true size.\n\n"
             "Print it at %2? Its proportions are kept.")
      .arg(PrintSizeLabel(size), PrintedSizeText(layout));
}

void PrintComposition(const Composition& composition, const SettingsStore& store,
                      SystemServices& services, int screenDpiX, int screenDpiY) {
  const Calibration calibration = ReadCalibration(store);
  const std::unique_ptr<PrintTarget> target = services.AskPrinter(OrientationOf(composition));
  if (!target) return;
  const std::optional<PrintLayout> layout =
      PreparePage(composition, calibration, *target, screenDpiX, screenDpiY);
  if (!layout) return;
  // Told before anything is printed, the user may keep the paper.
  if (layout->fraction < 1.0 &&
      !services.AskYesNo(PrintTitle(), ShrunkPrintQuestion(composition.printSize, *layout))) {
    return;
  }
  PaintPage(composition, *layout, *target);
  services.ShowNote(QCoreApplication::translate("Print", "Printed %1 on %2")
                        .arg(PrintedSizeText(*layout), target->Name()));
}

void PreviewComposition(const Composition& composition, const SettingsStore& store,
                        SystemServices& services, int screenDpiX, int screenDpiY) {
  const Calibration calibration = ReadCalibration(store);
  services.PreviewPrint(OrientationOf(composition), [&](PrintTarget& target) {
    const std::optional<PrintLayout> layout =
        PreparePage(composition, calibration, target, screenDpiX, screenDpiY);
    if (!layout) return QString();
    PaintPage(composition, *layout, target);
    return PrintedSizeText(*layout);
  });
}

}  // namespace lumenfold
