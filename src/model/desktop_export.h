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

// The e-mail message box, its English words (translated where shown).
extern const std::string_view kEmailMessageTitle;
extern const std::string_view kEmailMessageText;

// A packed bitmap (information header, colour table, pixel rows) as an
// image; null when it does not decode.
Image ImageFromPackedDib(const QByteArray& dib);

// The wallpaper button: the WallpaperBmp render into the fixed wallpaper
// file as ever; then the picture for the primary screen (RenderForScreen) as
// a PNG beside it (ScreenWallpaperFile), at the next of its two names
// (NextWallpaperFile). Only once that is written is the desktop asked to
// show it; a picture not written is reported with the reason. A set that
// lasts only for the session says which line of the desktop's own
// configuration keeps it; any other set is told in a note. When the desktop
// is not set, the picture also goes to the fixed PNG name, which then holds
// the newest picture, and a message names that file.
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
