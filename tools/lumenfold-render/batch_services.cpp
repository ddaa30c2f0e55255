#include "batch_services.h"

#include <QCoreApplication>
#include <QPdfWriter>
#include <cstdio>

#include "base/files.h"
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
  QString Name() const override { return QStringLiteral("the PDF"); }

 private:
  // Holds only a borrowed pointer to the buffer, so painting must not outlast it.
  QPdfWriter writer_;
};

}  // namespace

BatchServices::BatchServices(std::string pdfPath) : pdfPath_(std::move(pdfPath)) {
  clock_.start();
}

BatchServices::~BatchServices() = default;

bool BatchServices::FinishPdf(std::string& reason) {
  const std::unique_ptr<QBuffer> document = std::move(pdfDocument_);
  if (!document || document->data().isEmpty()) {
    reason = "nothing was printed";
    return false;
  }
  // Written in one step, every write and the close checked before the
  // rename: a full disk leaves the previous file whole.
  const Status written = WriteFileAtomically(pdfPath_, document->data());
  if (!written) reason = written.Reason();
  return written.Ok();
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

void BatchServices::PreviewPrint(QPageLayout::Orientation,
                                 const std::function<QString(PrintTarget&)>&) {}

std::unique_ptr<PrintTarget> BatchServices::AskPrinter(QPageLayout::Orientation orientation) {
  // Null without a PDF path, or while an earlier document still awaits FinishPdf; replacing that
  // buffer would leave its target's writer dangling.
  if (pdfPath_.empty() || pdfDocument_) return nullptr;
  pdfDocument_ = std::make_unique<QBuffer>();
  pdfDocument_->open(QIODevice::WriteOnly);
  return std::make_unique<PdfTarget>(pdfDocument_.get(), orientation);
}

void BatchServices::ShowMessage(const QString& title, const QString& text) {
  std::fprintf(stderr, "lumenfold-render: %s: %s\n", title.toLocal8Bit().constData(),
               text.toLocal8Bit().constData());
}

// The tool says what it wrote itself.
void BatchServices::ShowNote(const QString&) {}

bool BatchServices::AskYesNo(const QString&, const QString&) {
  return false;
}

bool BatchServices::SetClipboardImage(const QImage&) {
  return false;
}

QSize BatchServices::PrimaryScreenPixels() {
  return {};
}

WallpaperSet BatchServices::SetWallpaper(const std::string&) {
  return WallpaperOutcome::NoWayKnown;
}

Status BatchServices::OpenWebPage(const std::string&) {
  return Fail(ErrorCode::Unsupported, "no desktop");
}

void BatchServices::PlayWave(const std::vector<char>&) {}

void BatchServices::BeginBusyCursor(const std::string&) {}

void BatchServices::EndBusyCursor() {}

std::vector<std::string> BatchServices::TrueTypeFaces() {
  return ListTrueTypeFaces();
}

std::vector<std::string> BatchServices::TrueTypeFacesCovering(std::u32string_view characters) {
  return ListTrueTypeFacesCovering(characters);
}

std::string BatchServices::DefaultSansFace() {
  return {};  // no text pop-up here
}

std::uint32_t BatchServices::Milliseconds() {
  // The narrowing wraps to zero after 2^32 milliseconds, about 49.7 days.
  return std::uint32_t(clock_.elapsed());
}

void BatchServices::DispatchEventsFor(std::uint32_t maxWait) {
  // Returns early once no events are pending; maxWait is a ceiling, not a sleep.
  QCoreApplication::processEvents(QEventLoop::AllEvents, int(maxWait));
}

}  // namespace lumenfold
