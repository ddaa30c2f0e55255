#include "batch_services.h"

#include <QCoreApplication>
#include <QPdfWriter>
#include <cstdio>

#include "base/text_codec.h"

namespace lumenfold {

namespace {

// A letter page with quarter-inch margins at 600 dots per inch: room for
// the largest print, 8 by 10 inches, at its true size.
class PdfTarget final : public PrintTarget {
 public:
  PdfTarget(QIODevice* file, QPageLayout::Orientation orientation) : writer_(file) {
    writer_.setResolution(600);
    writer_.setPageSize(QPageSize(QPageSize::Letter));
    writer_.setPageOrientation(orientation);
    writer_.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    writer_.setCreator(QStringLiteral("lumenfold-render"));
  }
  QPagedPaintDevice* Device() override { return &writer_; }
  void SetDocumentName(const QString& name) override { writer_.setTitle(name); }

 private:
  QPdfWriter writer_;
};

}  // namespace

BatchServices::BatchServices(std::string pdfPath) : pdfPath_(std::move(pdfPath)) {
  clock_.start();
}

BatchServices::~BatchServices() {
  if (pdfFile_) pdfFile_->cancelWriting();
}

bool BatchServices::FinishPdf(std::string& reason) {
  const std::unique_ptr<QSaveFile> file = std::move(pdfFile_);
  if (!file) {
    reason = "nothing was printed";
    return false;
  }
  // A write that failed on the way (a full disk) stays recorded in the
  // file's error. The last buffered bytes only reach the disk on a flush,
  // and commit() would rename the file even when that flush fails, so the
  // flush is checked here, before the temporary file takes the target's name.
  const bool written = file->flush() && file->error() == QFileDevice::NoError;
  if (!written || file->size() == 0) {
    reason = written ? "nothing was printed" : file->errorString().toStdString();
    file->cancelWriting();
    return false;
  }
  if (!file->commit()) {
    reason = file->errorString().toStdString();
    return false;
  }
  return true;
}

std::optional<std::string> BatchServices::AskOpenFile(const OpenFileRequest&) {
  return std::nullopt;
}

std::optional<std::string> BatchServices::AskSaveFile(const SaveFileRequest&) {
  return std::nullopt;
}

std::optional<ColorRef> BatchServices::AskColor(ColorRef, CustomColors&) {
  return std::nullopt;
}

std::unique_ptr<PrintTarget> BatchServices::AskPrinter(QPageLayout::Orientation orientation) {
  if (pdfPath_.empty() || pdfFile_) return nullptr;
  auto file = std::make_unique<QSaveFile>(PathToQString(pdfPath_));
  if (!file->open(QIODevice::WriteOnly)) return nullptr;
  pdfFile_ = std::move(file);
  return std::make_unique<PdfTarget>(pdfFile_.get(), orientation);
}

void BatchServices::ShowMessage(const QString& title, const QString& text) {
  std::fprintf(stderr, "lumenfold-render: %s: %s\n", title.toLocal8Bit().constData(),
               text.toLocal8Bit().constData());
}

bool BatchServices::AskYesNo(const QString&, const QString&) {
  return false;
}

bool BatchServices::SetClipboardImage(const QImage&) {
  return false;
}

WallpaperOutcome BatchServices::SetWallpaper(const std::string&) {
  return WallpaperOutcome::NoWayKnown;
}

void BatchServices::OpenWebPage(const std::string&) {}

void BatchServices::PlayWave(const std::vector<char>&) {}

void BatchServices::BeginBusyCursor(const std::string&) {}

void BatchServices::EndBusyCursor() {}

std::vector<std::string> BatchServices::TrueTypeFaces() {
  return ListTrueTypeFaces();
}

std::uint32_t BatchServices::Milliseconds() {
  return std::uint32_t(clock_.elapsed());
}

void BatchServices::DispatchEventsFor(std::uint32_t maxWait) {
  QCoreApplication::processEvents(QEventLoop::AllEvents, int(maxWait));
}

}  // namespace lumenfold
