#include "support/scripted_services.h"

#include <algorithm>

#include <QCoreApplication>
#include <QPageSize>
#include <QPrinter>

#include "base/text_codec.h"
#include "ui/printer_page.h"

namespace lumenfold::testing {

namespace {

// Answers are used up in the order the test queued them, one per call. With {true} queued, the
// first yes/no question gets true and the second the fallback false.
template <typename T>
T Next(std::deque<T>& queue, T fallback) {
  if (queue.empty()) return fallback;
  T value = std::move(queue.front());
  queue.pop_front();
  return value;
}

// A printer that prints into a PDF file: Qt's own printer with the paper,
// hardware margins and resolution a test gives, set up the way the Qt
// services set up the printer chosen in the dialog.
std::unique_ptr<PrintTarget> PdfPrinter(const std::string& path,
                                        QPageLayout::Orientation orientation,
                                        const QPageSize& paper, const QMarginsF& hardwareMargins,
                                        int resolution) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(PathToQString(path));
  printer->setResolution(resolution);
  // Qt's default page margins stay, as a print dialog leaves them.
  QPageLayout layout = printer->pageLayout();
  // The margins are given in inches and the layout below works in points: 0.25 inch becomes 18.
  const QMarginsF minimum = hardwareMargins * 72.0;
  // The units must be points before the page size is set, because the minimum margins passed with
  // it are read in the layout's current units.
  layout.setUnits(QPageLayout::Point);
  layout.setPageSize(paper, minimum);
  printer->setPageLayout(layout);
  return MakePrintTarget(std::move(printer), orientation);
}

}  // namespace

std::optional<std::string> ScriptedServices::AskOpenFile(const OpenFileRequest& request) {
  calls.push_back("AskOpenFile");
  openFileRequests.push_back(request);
  return Next(openFileAnswers, std::optional<std::string>{});
}

std::optional<std::string> ScriptedServices::AskSaveFile(const SaveFileRequest& request) {
  calls.push_back(request.confirmOverwrite ? "AskSaveFile"
                                           : "AskSaveFile without overwrite prompt");
  saveFileRequests.push_back(request);
  return Next(saveFileAnswers, std::optional<std::string>{});
}

std::optional<ColorRef> ScriptedServices::AskColor(ColorRef initial, CustomColors& customColors) {
  calls.push_back("AskColor");
  colorRequests.push_back(initial);
  // Copied before any edit is applied, so the record shows the table as the dialog received it.
  customColorRequests.push_back(customColors);
  // The edit is written back through the reference whether or not a colour is then chosen, so a
  // test can have the user change the custom colours and still cancel.
  if (!customColorEdits.empty()) customColors = Next(customColorEdits, customColors);
  return Next(colorAnswers, std::optional<ColorRef>{});
}

std::unique_ptr<PrintTarget> ScriptedServices::AskPrinter(QPageLayout::Orientation orientation) {
  calls.push_back("AskPrinter");
  // An empty queue means the user cancelled, which the caller sees as a null target.
  if (printerPdfPaths.empty()) return nullptr;
  const std::string path = Next(printerPdfPaths, std::string{});
  return PdfPrinter(path, orientation, printerPaper, printerMargins, printerResolution);
}

void ScriptedServices::PreviewPrint(QPageLayout::Orientation orientation,
                                    const std::function<QString(PrintTarget&)>& paint) {
  calls.push_back("PreviewPrint");
  if (printerPdfPaths.empty()) return;
  const std::string path = Next(printerPdfPaths, std::string{});
  const std::unique_ptr<PrintTarget> target =
      PdfPrinter(path, orientation, printerPaper, printerMargins, printerResolution);
  previewTexts.push_back(paint(*target));
}

void ScriptedServices::ShowMessage(const QString& title, const QString& text) {
  calls.push_back("ShowMessage");
  messages.emplace_back(title, text);
}

bool ScriptedServices::AskYesNo(const QString& title, const QString& text) {
  calls.push_back("AskYesNo");
  messages.emplace_back(title, text);
  // The hook runs before the answer is taken from the queue, so it can still queue the answer to
  // this very question.
  if (onAskYesNo) onAskYesNo();
  return Next(yesNoAnswers, false);
}

void ScriptedServices::ShowNote(const QString& text) {
  calls.push_back("ShowNote");
  notes.push_back(text);
}

bool ScriptedServices::SetClipboardImage(const QImage& image) {
  calls.push_back("SetClipboardImage");
  // A refused image shows up in calls but not in clipboardImages.
  if (!clipboardWorks) return false;
  clipboardImages.push_back(image);
  return true;
}

WallpaperSet ScriptedServices::SetWallpaper(const std::string& picturePath) {
  calls.push_back("SetWallpaper " + picturePath);
  wallpapers.push_back(picturePath);
  return wallpaperDesktop ? wallpaperDesktop(picturePath) : WallpaperSet(WallpaperOutcome::Set);
}

Status ScriptedServices::OpenWebPage(const std::string& url) {
  calls.push_back("OpenWebPage " + url);
  webPages.push_back(url);
  if (browserWorks) return {};
  return Fail(ErrorCode::Unsupported, "no browser");
}

void ScriptedServices::PlayWave(const std::vector<char>&) {
  calls.push_back("PlayWave");
  ++wavesPlayed;
  if (onPlayWave) onPlayWave();
}

void ScriptedServices::BeginBusyCursor(const std::string& aniPath) {
  calls.push_back("BeginBusyCursor " + aniPath);
  // Goes back to 0 once each begin has had its end, so a test can check that the two were paired.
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

std::vector<std::string> ScriptedServices::TrueTypeFacesCovering(std::u32string_view characters) {
  calls.push_back("TrueTypeFacesCovering");
  std::vector<std::string> covering;
  for (const std::string& face : faces) {
    const auto held = faceCharacters.find(face);
    const std::u32string has = held == faceCharacters.end() ? std::u32string() : held->second;
    if (std::all_of(characters.begin(), characters.end(),
                    [&has](char32_t c) { return has.find(c) != std::u32string::npos; })) {
      covering.push_back(face);
    }
  }
  return covering;
}

std::string ScriptedServices::DefaultSansFace() {
  return sansFace;
}

// Neither this nor DispatchEventsFor adds to calls, so a waiting loop does not flood the log.
std::uint32_t ScriptedServices::Milliseconds() {
  return clock;
}

// A caller that waits 25 ms and passes what remains sees steps of 10, 10 and 5. A maxWait of 0
// still runs the events but leaves the clock where it is.
void ScriptedServices::DispatchEventsFor(std::uint32_t maxWait) {
  QCoreApplication::processEvents();
  if (onDispatch) onDispatch();
  // Time moves in steps of at most 10 ms, so a wait sees several dispatches.
  clock += std::min<std::uint32_t>(maxWait, 10);
}

}  // namespace lumenfold::testing
