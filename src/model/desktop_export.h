#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "base/image.h"
#include "model/settings.h"

namespace lumenfold {

struct Composition;
class SystemServices;

// The fixed wallpaper file, $XDG_DATA_HOME/Lumenfold/FrameWallpaper.bmp
// (by default under ~/.local/share).
std::string DefaultWallpaperFile();

// "Clip.bmp" in the data folder.
std::string ClipboardFilePath(const Settings& settings);

// The e-mail message box, its text as Windows-1252 bytes.
extern const std::string_view kEmailMessageTitle;
extern const std::string_view kEmailMessageText;

// A packed bitmap (information header, colour table, pixel rows) as an
// image; null when it does not decode.
Image ImageFromPackedDib(const QByteArray& dib);

// The wallpaper button: the WallpaperBmp render into the next wallpaper
// file (NextWallpaperFile), then the desktop is asked to show that file.
// When it is not set, the render also goes to the fixed wallpaper file,
// which then holds the newest picture, and a message names that file.
void SetAsWallpaper(const Composition& composition, const Settings& settings,
                    SystemServices& services, const std::string& wallpaperFile);

// The e-mail button: the ClipboardBmp render goes on the clipboard as a
// 24-bit image straight from memory and into "Clip.bmp", then a message:
// the one that explains both ways of mailing a creation when the picture is
// on the clipboard, else one that says it is not; either adds why Clip.bmp
// could not be written when it could not.
void CopyToClipboard(const Composition& composition, const Settings& settings,
                     SystemServices& services);

}  // namespace lumenfold
