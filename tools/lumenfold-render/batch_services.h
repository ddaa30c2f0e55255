#pragma once

#include <QBuffer>
#include <QElapsedTimer>
#include <memory>
#include <optional>
#include <string>

#include "base/system_services.h"

namespace lumenfold {

// The desktop as a batch run sees it: nobody answers a dialog, and the one
// printer there is prints into a PDF file. The document is made in memory
// and written out once the page is drawn (a temporary file beside the
// target, then a rename), so a failed print or a full disk leaves no file
// behind and the previous one whole.
class BatchServices final : public SystemServices {
 public:
  // pdfPath empty: no printer at all.
  explicit BatchServices(std::string pdfPath);
  ~BatchServices() override;

  // After printing: whether a page was written whole and the file is in
  // place; when not, the previous file is left as it was and reason says why.
  bool FinishPdf(std::string& reason);

  std::optional<std::string> AskOpenFile(const OpenFileRequest& request) override;
  std::optional<std::string> AskSaveFile(const SaveFileRequest& request) override;
  std::optional<ColorRef> AskColor(ColorRef initial, CustomColors& customColors) override;
  std::unique_ptr<PrintTarget> AskPrinter(QPageLayout::Orientation orientation) override;
  void PreviewPrint(QPageLayout::Orientation orientation,
                    const std::function<QString(PrintTarget&)>& paint) override;
  void ShowMessage(const QString& title, const QString& text) override;
  bool AskYesNo(const QString& title, const QString& text) override;
  void ShowNote(const QString& text) override;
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
  std::string pdfPath_;
  std::unique_ptr<QBuffer> pdfDocument_;  // the PDF until it is written out
  QElapsedTimer clock_;
};

}  // namespace lumenfold
