#include "model/desktop_export.h"
#include <QCoreApplication>

#include <QFileInfo>
#include <QStandardPaths>
#include <cstdint>

#include "base/bmp_records.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/system_services.h"
#include "base/text_codec.h"
#include "formats/bitmap_file.h"
#include "model/composition.h"
#include "model/output_photo.h"
#include "model/render_composition.h"
#include "model/wallpaper_export.h"

namespace lumenfold {

namespace {

QString WallpaperSetNote(const std::string& file) {
  return QCoreApplication::translate("Wallpaper",
                                     "The desktop shows the creation as its wallpaper (%1)")
      .arg(QFileInfo(PathToQString(file)).fileName());
}

// The e-mail button's words when nothing went on the clipboard: no word of
// a copy that was not made.
QString ClipboardFailedText() {
  return QCoreApplication::translate(
      "Clipboard",
      "The picture could not be put on the clipboard; another program may be holding it. "
      "Try again in a moment, or save the creation with Save JPG and attach that file to "
      "your message.");
}

QString ClipFileFailedText(const std::string& path, const std::string& reason) {
  QString text =
      QCoreApplication::translate("Clipboard", "The picture could not be saved as %1 in %2.")
          .arg(QFileInfo(PathToQString(path)).fileName(),
               QFileInfo(PathToQString(path)).absolutePath());
  if (!reason.empty()) text += u' ' + QString::fromStdString(reason) + u'.';
  return text;
}

}  // namespace

const std::string_view kEmailMessageTitle =
    QT_TRANSLATE_NOOP("Clipboard", "Lumenfold Copy to Clipboard");
const std::string_view kEmailMessageText = QT_TRANSLATE_NOOP(
    "Clipboard",
    "Your Lumenfold creation is now on the clipboard. Start a new message in your e-mail "
    "program and paste the picture into it (Ctrl+V, or the Paste command of your e-mail "
    "program).\n\n"
    "Some e-mail programs do not take pasted pictures. Then press Save JPG to save the "
    "creation as a JPEG file, and attach that file to your message instead. That way you can "
    "also send several creations in one message. The JPEG quality on the Options screen "
    "decides how large the saved file is.");

std::string DefaultWallpaperFile() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return JoinPath(PathFromQString(data), {"Lumenfold", "FrameWallpaper.bmp"});
}

std::string ClipboardFilePath(const Settings& settings) {
  return JoinPath(settings.dataFolder, {"Clip.bmp"});
}

Image ImageFromPackedDib(const QByteArray& dib) {
  using bmp::FileHeader;
  using bmp::InfoHeader;
  constexpr auto kInfoHeaderBytes = qsizetype(InfoHeader::kSize);
  if (dib.size() < kInfoHeaderBytes ||
      InfoHeader::headerSize.From(dib.constData()) != InfoHeader::kSize) {
    return {};
  }
  const qsizetype pixelsAt =
      kInfoHeaderBytes + qsizetype(ColorTableSize(QByteArrayView(dib).first(kInfoHeaderBytes)));
  if (pixelsAt > dib.size()) return {};
  QByteArray file(qsizetype(FileHeader::kSize), '\0');
  FileHeader::signature.Put(file.data(), FileHeader::kSignature);
  FileHeader::fileSize.Put(file.data(), std::uint32_t(FileHeader::kSize + std::size_t(dib.size())));
  FileHeader::pixelsOffset.Put(file.data(),
                               std::uint32_t(FileHeader::kSize + std::size_t(pixelsAt)));
  file.append(dib);
  return LoadImageData(file);
}

void SetAsWallpaper(const Composition& composition, const Settings& settings,
                    SystemServices& services, const std::string& wallpaperFile) {
  const std::size_t slash = wallpaperFile.find_last_of('/');
  // A folder that cannot be made shows in the writes that follow.
  if (slash != std::string::npos && slash > 0) (void)MakeFolder(wallpaperFile.substr(0, slash));
  // The bitmap is kept at its fixed name as ever; the desktop gets the
  // picture made for its screen.
  (void)RenderCompositionOwnDecode(composition, settings, RenderProfile::WallpaperBmp,
                                   wallpaperFile);
  const std::string pictureFile = ScreenWallpaperFile(wallpaperFile);
  const std::string file = NextWallpaperFile(pictureFile);
  const Image picture = RenderForScreenOwnDecode(composition, services.PrimaryScreenPixels());
  const Status written = picture.isNull()
                             ? Status(Fail(ErrorCode::TooLarge, NotEnoughMemoryToDraw()))
                             : SaveImage(picture, file, FindEncoder("image/png"), 0);
  // The desktop is only ever pointed at a picture that is there.
  if (!written) {
    services.ShowMessage(WallpaperMessageTitle(), WallpaperNotWrittenText(file, written.Reason()));
    return;
  }
  const WallpaperSet set = services.SetWallpaper(file);
  if (set.outcome == WallpaperOutcome::Set) {
    if (set.keepFile.isEmpty()) {
      services.ShowNote(WallpaperSetNote(file));
    } else {
      services.ShowMessage(WallpaperMessageTitle(),
                           WallpaperForTheSessionText(file, set.keepFile, set.keepLine));
    }
    return;
  }

  // A desktop set by hand is pointed at the fixed name, so that file gets
  // the newest picture.
  std::string saved = file;
  if (file != pictureFile && SaveImage(picture, pictureFile, FindEncoder("image/png"), 0)) {
    saved = pictureFile;
  }
  services.ShowMessage(WallpaperMessageTitle(), WallpaperNotSetText(set.outcome, saved));
}

void CopyToClipboard(const Composition& composition, const Settings& settings,
                     SystemServices& services) {
  // The clipboard gets the picture from memory, so a folder that cannot
  // take Clip.bmp does not keep it off the clipboard.
  const Image image = RenderImageOwnDecode(composition, RenderProfile::ClipboardBmp);
  const std::string path = ClipboardFilePath(settings);
  const Status fileWritten = SaveImage(image, path, FindEncoder("image/bmp"), 0);
  const bool copied =
      !image.isNull() && services.SetClipboardImage(image.convertToFormat(QImage::Format_RGB888));

  QString text = copied ? QCoreApplication::translate("Clipboard", kEmailMessageText.data())
                        : ClipboardFailedText();
  if (!fileWritten) text += QStringLiteral("\n\n") + ClipFileFailedText(path, fileWritten.Reason());
  services.ShowMessage(QCoreApplication::translate("Clipboard", kEmailMessageTitle.data()), text);
}

}  // namespace lumenfold
