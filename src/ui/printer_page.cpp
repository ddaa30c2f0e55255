#include "ui/printer_page.h"

#include <QFileInfo>
#include <QPrinter>

namespace lumenfold {

namespace {

class PrinterTarget final : public PrintTarget {
 public:
  explicit PrinterTarget(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}
  QPagedPaintDevice* Device() override { return printer_.get(); }
  void SetDocumentName(const QString& name) override { printer_->setDocName(name); }
  QString Name() const override {
    const QString file = printer_->outputFileName();
    return file.isEmpty() ? printer_->printerName() : QFileInfo(file).fileName();
  }

 private:
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace

void UseFullPage(QPrinter& printer, QPageLayout::Orientation orientation) {
  printer.setPageOrientation(orientation);
  printer.setFullPage(true);
  const QPageLayout layout = printer.pageLayout();
  // The layout is read after the page is turned, so its minimum margins fit the new orientation.
  printer.setPageMargins(layout.minimumMargins(), layout.units());
}

std::unique_ptr<PrintTarget> MakePrintTarget(std::unique_ptr<QPrinter> printer,
                                             QPageLayout::Orientation orientation) {
  if (!printer) return nullptr;
  UseFullPage(*printer, orientation);
  return std::make_unique<PrinterTarget>(std::move(printer));
}

}  // namespace lumenfold
