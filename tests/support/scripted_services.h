#pragma once

#include <QMarginsF>
#include <QPageSize>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/system_services.h"

namespace lumenfold::testing {

// System services for tests: every dialog answers from a queue (an empty
// queue answers "cancel"), every call is logged, and time only moves when
// events are dispatched.
class ScriptedServices final : public SystemServices {
 public:
  std::deque<std::optional<std::string>> openFileAnswers;
  std::deque<std::optional<std::string>> saveFileAnswers;
  std::deque<std::optional<ColorRef>> colorAnswers;
  // The custom colours the user leaves in the next colour dialogs.
  std::deque<CustomColors> customColorEdits;
  std::deque<std::string> printerPdfPaths;  // each print dialog prints to the next file
  // The PDF printer's paper, its hardware margins (inches; those of an
  // office printer by default, none for a PDF printer) and resolution.
  QPageSize printerPaper = QPageSize(QPageSize::Letter);
  QMarginsF printerMargins = QMarginsF(0.25, 0.25, 0.25, 0.25);
  int printerResolution = 600;
  std::deque<bool> yesNoAnswers;
  // The desktop that takes the wallpaper: by default every set succeeds.
  std::function<WallpaperSet(const std::string& picturePath)> wallpaperDesktop;
  QSize screenPixels = QSize(1280, 800);  // the primary screen
  std::vector<std::string> faces;
  // The characters beyond Latin-1 each face holds (none for a face not named).
  std::map<std::string, std::u32string> faceCharacters;
  std::string sansFace;  // the desktop's default sans face; none by default
  bool clipboardWorks = true;
  bool browserWorks = true;  // whether a launcher takes the web pages

  std::vector<std::string> calls;  // one line per call, e.g. "OpenWebPage https://..."
  std::vector<OpenFileRequest> openFileRequests;
  std::vector<SaveFileRequest> saveFileRequests;
  std::vector<ColorRef> colorRequests;
  std::vector<CustomColors> customColorRequests;      // the table each dialog opened with
  std::vector<std::pair<QString, QString>> messages;  // title, text
  std::vector<QString> notes;
  std::vector<QImage> clipboardImages;
  std::vector<QString> previewTexts;
  std::vector<std::string> wallpapers;
  std::vector<std::string> webPages;
  int wavesPlayed = 0;
  int busyCursorDepth = 0;

  std::uint32_t clock = 0;
  // Runs on every event dispatch of the paced pump, after Qt's own events:
  // lets a test act "while the program waits".
  std::function<void()> onDispatch;
  // Runs while a sound plays: lets a test look at the screen at that moment.
  std::function<void()> onPlayWave;
  // Runs while a yes/no question is up, before it is answered.
  std::function<void()> onAskYesNo;

  std::optional<std::string> AskOpenFile(const OpenFileRequest& request) override;
  std::optional<std::string> AskSaveFile(const SaveFileRequest& request) override;
  std::optional<ColorRef> AskColor(ColorRef initial, CustomColors& customColors) override;
  std::unique_ptr<PrintTarget> AskPrinter(QPageLayout::Orientation orientation) override;
  // Paints the preview into the next printer PDF, as the preview's print
  // button would; the words shown with it go to previewTexts.
  void PreviewPrint(QPageLayout::Orientation orientation,
                    const std::function<QString(PrintTarget&)>& paint) override;
  void ShowMessage(const QString& title, const QString& text) override;
  bool AskYesNo(const QString& title, const QString& text) override;
  void ShowNote(const QString& text) override;
  bool SetClipboardImage(const QImage& image) override;
  WallpaperSet SetWallpaper(const std::string& picturePath) override;
  QSize PrimaryScreenPixels() override { return screenPixels; }
  Status OpenWebPage(const std::string& url) override;
  void PlayWave(const std::vector<char>& wave) override;
  void BeginBusyCursor(const std::string& aniPath) override;
  void EndBusyCursor() override;
  std::vector<std::string> TrueTypeFaces() override;
  std::vector<std::string> TrueTypeFacesCovering(std::u32string_view characters) override;
  std::string DefaultSansFace() override;
  std::uint32_t Milliseconds() override;
  void DispatchEventsFor(std::uint32_t maxWait) override;
};

}  // namespace lumenfold::testing
