#include "model/print_composition.h"

#include <QPagedPaintDevice>

#include "base/system_services.h"
#include "model/composition_drawing.h"
#include "model/render_composition.h"

namespace lumenfold {

void DrawPrintedComposition(Surface& surface, const Composition& composition,
                            const PrintLayout& layout) {
  if (!surface.IsActive() || layout.area.isEmpty()) return;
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
  sources.photo = &photo;
  sources.frame = frame.isNull() ? nullptr : &frame;
  sources.frameRect = layout.area;
  sources.matteRect = layout.area;
  DrawCompositionLayers(surface, composition, scale, sources);
}

void PrintComposition(const Composition& composition, const SettingsStore& store,
                      SystemServices& services, int screenDpiX, int screenDpiY) {
  const Calibration calibration = ReadCalibration(store);
  const QPageLayout::Orientation orientation =
      composition.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;

  const std::unique_ptr<PrintTarget> target = services.AskPrinter(orientation);
  if (!target) return;
  QPagedPaintDevice* device = target->Device();
  if (device == nullptr) return;
  // The dialog lets the user turn the page; the print size decides.
  device->setPageOrientation(orientation);
  target->SetDocumentName(QStringLiteral("Lumenfold"));

  const std::optional<PrintLayout> layout = ComputePrintLayout(
      composition.printSize, composition.landscape, MetricsOf(*device), screenDpiX, screenDpiY,
      composition.canvasWidth, composition.canvasHeight, calibration);
  if (!layout) return;
  Surface surface(device);
  DrawPrintedComposition(surface, composition, *layout);
  services.ShowNote(QStringLiteral("Sent the creation to the printer"));
}

}  // namespace lumenfold
