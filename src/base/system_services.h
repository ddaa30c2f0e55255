#pragma once

#include <QImage>
#include <QPageLayout>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/result.h"

class QPagedPaintDevice;

namespace lumenfold {

// One entry of a file dialog's type list.
struct FileFilter {
  std::string label;
  std::string pattern;  // e.g. "*.jpg"; "*jpg" matches every name ending in jpg
};

struct OpenFileRequest {
  std::vector<FileFilter> filters;  // the first one is selected
  // Preset of the name field: a folder with a pattern opens the dialog there.
  std::string initialName;
};

struct SaveFileRequest {
  std::string title;
  std::vector<FileFilter> filters;
  std::string defaultExtension;  // appended when the typed name has none
  std::string initialName;
  // Whether picking a file that exists asks before replacing it; a dialog
  // that only names a folder by a file in it asks nothing.
  bool confirmOverwrite = true;
};

using CustomColors = std::array<ColorRef, 16>;

// How long a note (SystemServices::ShowNote) stays up.
inline constexpr int kNoteMilliseconds = 3000;

// What became of a wallpaper request.
enum class WallpaperOutcome {
  Set,            // the desktop's commands all ran and succeeded
  NoWayKnown,     // no way to set the wallpaper is known for this desktop
  CommandFailed,  // a command could not start, exited with an error or did not finish
};

// A wallpaper request's outcome and, where the desktop keeps the picture
// only for the session, the line of its own configuration that keeps it.
struct WallpaperSet {
  WallpaperSet(WallpaperOutcome result) : outcome(result) {}  // NOLINT: an outcome converts
  WallpaperSet(WallpaperOutcome result, QString file, QString line)
      : outcome(result), keepFile(std::move(file)), keepLine(std::move(line)) {}
  WallpaperOutcome outcome;
  QString keepFile;  // e.g. "~/.config/sway/config"; empty when the desktop keeps it itself
  QString keepLine;
};

// A printer (or PDF file) chosen in the print dialog, ready for one document.
struct PrintTarget {
  virtual ~PrintTarget() = default;
  virtual QPagedPaintDevice* Device() = 0;
  // The name the spooler (or the PDF's title) shows for the document.
  virtual void SetDocumentName(const QString& name) = 0;
  // The printer, or the file a PDF printer writes, as the user knows it.
  virtual QString Name() const = 0;
};

// Everything the program asks of the desktop. The app uses the Qt
// implementation; tests use a scripted one that answers from a queue.
class SystemServices {
 public:
  virtual ~SystemServices() = default;

  // Dialogs. An empty result means the user cancelled.
  virtual std::optional<std::string> AskOpenFile(const OpenFileRequest& request) = 0;
  virtual std::optional<std::string> AskSaveFile(const SaveFileRequest& request) = 0;
  virtual std::optional<ColorRef> AskColor(ColorRef initial, CustomColors& customColors) = 0;
  virtual std::unique_ptr<PrintTarget> AskPrinter(QPageLayout::Orientation orientation) = 0;
  // The print preview: paint draws the page on the target it is handed and
  // returns the words shown with the preview; the preview's own print
  // button prints through the same paint.
  virtual void PreviewPrint(QPageLayout::Orientation orientation,
                            const std::function<QString(PrintTarget&)>& paint) = 0;
  virtual void ShowMessage(const QString& title, const QString& text) = 0;
  virtual bool AskYesNo(const QString& title, const QString& text) = 0;
  // A short line over the window that goes by itself after a few seconds
  // (kNoteMilliseconds) and asks nothing: what an action did and where,
  // such as "Saved beach-framed.jpg in Pictures". A newer note replaces it.
  virtual void ShowNote(const QString& text) = 0;

  // Desktop.
  virtual bool SetClipboardImage(const QImage& image) = 0;
  // Asks the desktop to show the picture file as its wallpaper.
  virtual WallpaperSet SetWallpaper(const std::string& picturePath) = 0;
  // The primary screen's size in device pixels; empty when there is none.
  virtual QSize PrimaryScreenPixels() = 0;
  // Hands the page to the desktop's launcher; fails when none takes it.
  virtual Status OpenWebPage(const std::string& url) = 0;
  // Plays a RIFF wave held in memory and returns when it has finished.
  virtual void PlayWave(const std::vector<char>& wave) = 0;
  // The busy cursor: the animated cursor file when it reads, else the
  // desktop's own wait cursor.
  virtual void BeginBusyCursor(const std::string& aniPath) = 0;
  virtual void EndBusyCursor() = 0;
  // Installed TrueType families that cover Latin-1, each at most 31 bytes.
  virtual std::vector<std::string> TrueTypeFaces() = 0;
  // Those of them that hold every one of these characters (code points).
  virtual std::vector<std::string> TrueTypeFacesCovering(std::u32string_view characters) = 0;
  // The desktop's default sans-serif family (empty when there is none).
  virtual std::string DefaultSansFace() = 0;

  // Time and events, for the paced pump.
  virtual std::uint32_t Milliseconds() = 0;
  // Dispatches waiting events, waiting at most maxWait ms for them.
  virtual void DispatchEventsFor(std::uint32_t maxWait) = 0;
};

// The fontconfig families behind SystemServices::TrueTypeFaces.
std::vector<std::string> ListTrueTypeFaces();
// The fontconfig families behind SystemServices::TrueTypeFacesCovering:
// those of ListTrueTypeFaces with a font whose charset holds every one of
// the characters.
std::vector<std::string> ListTrueTypeFacesCovering(std::u32string_view characters);
// fontconfig's match for "sans-serif", with the same limits on the name.
Result<std::string> MatchSansFace();

}  // namespace lumenfold
