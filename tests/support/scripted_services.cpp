#include "support/scripted_services.h"

#include <QCoreApplication>
#include <QPageSize>

#include "base/text_codec.h"

namespace lumenfold::testing {

namespace {

template <typename T>
T Next(std::deque<T>& queue, T fallback) {
  if (queue.empty()) return fallback;
  T value = std::move(queue.front());
  queue.pop_front();
  return value;
}

class PdfPrintTarget final : public PrintTarget {
 public:
  PdfPrintTarget(const std::string& path, QPageLayout::Orientation orientation,
                 const QPageSize& paper, const QMarginsF& margins, int resolution)
      : writer_(PathToQString(path)) {
    writer_.setResolution(resolution);
    writer_.setPageSize(paper);
    writer_.setPageOrientation(orientation);
    writer_.setPageMargins(margins, QPageLayout::Inch);
  }
  QPagedPaintDevice* Device() override { return &writer_; }
  void SetDocumentName(const QString& name) override { writer_.setTitle(name); }

 private:
  QPdfWriter writer_;
};

}  // namespace

std::optional<std::string> ScriptedServices::AskOpenFile(const OpenFileRequest& request) {
  calls.push_back("AskOpenFile");
  openFileRequests.push_back(request);
  return Next(openFileAnswers, std::optional<std::string>{});
}

std::optional<std::string> ScriptedServices::AskSaveFile(const SaveFileRequest& request) {
  calls.push_back("AskSaveFile");
  saveFileRequests.push_back(request);
  return Next(saveFileAnswers, std::optional<std::string>{});
}

std::optional<ColorRef> ScriptedServices::AskColor(ColorRef initial, CustomColors& customColors) {
  calls.push_back("AskColor");
  colorRequests.push_back(initial);
  customColorRequests.push_back(customColors);
  if (!customColorEdits.empty()) customColors = Next(customColorEdits, customColors);
  return Next(colorAnswers, std::optional<ColorRef>{});
}

std::unique_ptr<PrintTarget> ScriptedServices::AskPrinter(QPageLayout::Orientation orientation) {
  calls.push_back("AskPrinter");
  if (printerPdfPaths.empty()) return nullptr;
  const std::string path = Next(printerPdfPaths, std::string{});
  return std::make_unique<PdfPrintTarget>(path, orientation, printerPaper, printerMargins,
                                          printerResolution);
}

void ScriptedServices::ShowMessage(const QString& title, const QString& text) {
  calls.push_back("ShowMessage");
  messages.emplace_back(title, text);
}

bool ScriptedServices::AskYesNo(const QString& title, const QString& text) {
  calls.push_back("AskYesNo");
  messages.emplace_back(title, text);
  if (onAskYesNo) onAskYesNo();
  return Next(yesNoAnswers, false);
}

bool ScriptedServices::SetClipboardImage(const QImage& image) {
  calls.push_back("SetClipboardImage");
  if (!clipboardWorks) return false;
  clipboardImages.push_back(image);
  return true;
}

void ScriptedServices::SetWallpaper(const std::string& bmpPath) {
  calls.push_back("SetWallpaper " + bmpPath);
  wallpapers.push_back(bmpPath);
}

void ScriptedServices::OpenWebPage(const std::string& url) {
  calls.push_back("OpenWebPage " + url);
  webPages.push_back(url);
}

void ScriptedServices::PlayWave(const std::vector<char>&) {
  calls.push_back("PlayWave");
  ++wavesPlayed;
  if (onPlayWave) onPlayWave();
}

void ScriptedServices::BeginBusyCursor(const std::string& aniPath) {
  calls.push_back("BeginBusyCursor " + aniPath);
  ++busyCursorDepth;
}

void ScriptedServices::EndBusyCursor() {
  calls.push_back("EndBusyCursor");
  --busyCursorDepth;
}

std::vector<std::string> ScriptedServices::TrueTypeFaces() {
  calls.push_back("TrueTypeFaces");
  return faces;
}

std::uint32_t ScriptedServices::Milliseconds() {
  return clock;
}

void ScriptedServices::DispatchEventsFor(std::uint32_t maxWait) {
  QCoreApplication::processEvents();
  if (onDispatch) onDispatch();
  // Time moves in steps of at most 10 ms, so a wait sees several dispatches.
  clock += std::min<std::uint32_t>(maxWait, 10);
}

}  // namespace lumenfold::testing
