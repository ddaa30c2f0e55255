#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "base/system_services.h"

namespace lumenfold {

// Declared only, so that users of this header need neither PulseAudio's headers nor the cursor
// code.
class WavePlayer;
class AnimatedCursor;

// The desktop services on Qt: real dialogs, clipboard, printer, sound,
// wallpaper commands of the running desktop, the busy cursor.
class QtSystemServices final : public SystemServices {
 public:
  QtSystemServices();
  ~QtSystemServices() override;

  // The window that owns the dialogs and message boxes.
  void SetDialogParent(QWidget* parent) { dialogParent_ = parent; }
  QWidget* DialogParent() const { return dialogParent_; }

  std::optional<std::string> AskOpenFile(const OpenFileRequest& request) override;
  std::optional<std::string> AskSaveFile(const SaveFileRequest& request) override;
  std::optional<ColorRef> AskColor(ColorRef initial, CustomColors& customColors) override;
  std::unique_ptr<PrintTarget> AskPrinter(QPageLayout::Orientation orientation) override;
  void PreviewPrint(QPageLayout::Orientation orientation,
                    const std::function<QString(PrintTarget&)>& paint) override;
  void ShowMessage(const QString& title, const QString& text) override;
  bool AskYesNo(const QString& title, const QString& text) override;
  void ShowNote(const QString& text) override;
  // The note on show, while it is (tests look at it).
  QWidget* NoteOnShow() const;
  void SetNoteMilliseconds(int milliseconds) { noteMilliseconds_ = milliseconds; }
  bool SetClipboardImage(const QImage& image) override;
  WallpaperSet SetWallpaper(const std::string& picturePath) override;
  QSize PrimaryScreenPixels() override;
  Status OpenWebPage(const std::string& url) override;
  void PlayWave(const std::vector<char>& wave) override;
  void BeginBusyCursor(const std::string& aniPath) override;
  void EndBusyCursor() override;
  std::vector<std::string> TrueTypeFaces() override;
  std::vector<std::string> TrueTypeFacesCovering(std::u32string_view characters) override;
  std::string DefaultSansFace() override;
  std::uint32_t Milliseconds() override;
  void DispatchEventsFor(std::uint32_t maxWait) override;

 private:
  QPointer<QWidget> dialogParent_;
  QPointer<QLabel> note_;
  QTimer noteTimer_;
  int noteMilliseconds_ = kNoteMilliseconds;
  std::unique_ptr<WavePlayer> wavePlayer_;
  // Null while no animated cursor is shown, also when the plain wait cursor stands in for it.
  std::unique_ptr<AnimatedCursor> busyCursor_;
  // Started in the constructor, so Milliseconds counts from there.
  QElapsedTimer clock_;
};

}  // namespace lumenfold
