#include "model/wallpaper_export.h"
#include <QCoreApplication>

#include <QFileInfo>

#include "base/text_codec.h"

namespace lumenfold {

namespace {

bool IsPlainFile(const QFileInfo& info) {
  return info.isFile() && !info.isSymLink();
}

bool NothingThere(const QFileInfo& info) {
  // exists() follows links and is false for a link whose target is gone, so the link itself is
  // asked about too.
  return !info.exists() && !info.isSymLink();
}

}  // namespace

QString WallpaperMessageTitle() {
  return QCoreApplication::translate("Wallpaper", "Set as Wallpaper");
}

std::string ScreenWallpaperFile(const std::string& bitmapFile) {
  const std::size_t slash = bitmapFile.find_last_of('/');
  const std::size_t dot = bitmapFile.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? bitmapFile.substr(0, dot) : bitmapFile) + ".png";
}

std::string SecondWallpaperFile(const std::string& fixedFile) {
  const std::size_t slash = fixedFile.find_last_of('/');
  const std::size_t dot = fixedFile.find_last_of('.');
  // A dot counts as an extension if it comes after the last slash: "/a.b/Frame" becomes
  // "/a.b/Frame-2", not "/a-2.b/Frame".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  if (!hasExtension) return fixedFile + "-2";
  return fixedFile.substr(0, dot) + "-2" + fixedFile.substr(dot);
}

std::string NextWallpaperFile(const std::string& fixedFile) {
  const std::string secondFile = SecondWallpaperFile(fixedFile);
  const QFileInfo fixed(PathToQString(fixedFile));
  const QFileInfo second(PathToQString(secondFile));
  if (!IsPlainFile(fixed)) return fixedFile;
  if (NothingThere(second)) return secondFile;
  if (!IsPlainFile(second)) return fixedFile;
  // The older of the two is overwritten; with equal times the fixed file is taken.
  return fixed.lastModified() > second.lastModified() ? secondFile : fixedFile;
}

QString WallpaperNotSetText(WallpaperOutcome outcome, const std::string& savedFile) {
  const QString why =
      outcome == WallpaperOutcome::CommandFailed
          ? QCoreApplication::translate("Wallpaper", "The desktop did not take the new wallpaper.")
          : QCoreApplication::translate("Wallpaper",
                                        "The wallpaper of this desktop cannot be set from here.");
  return why + QStringLiteral("\n\n") +
         QCoreApplication::translate("Wallpaper",
                                     "The picture is saved as\n%1\n\n"
                                     "Choose it as the desktop picture in your desktop's settings.")
             .arg(PathToQString(savedFile));
}

QString WallpaperNotWrittenText(const std::string& file, const std::string& reason) {
  return QCoreApplication::translate(
             "Wallpaper",
             "The wallpaper picture could not be written, so the desktop was left as it "
             "was.\n\n%1\n%2")
      .arg(PathToQString(file), QString::fromStdString(reason));
}

QString WallpaperForTheSessionText(const std::string& file, const QString& configFile,
                                   const QString& configLine) {
  return QCoreApplication::translate(
             "Wallpaper",
             "The desktop shows the creation as its wallpaper (%1) until you log out.\n\n"
             "To keep it, put this in %2:\n\n%3")
      .arg(QFileInfo(PathToQString(file)).fileName(), configFile, configLine);
}

}  // namespace lumenfold
