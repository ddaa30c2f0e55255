#pragma once

#include <QString>
#include <string>

#include "base/system_services.h"

namespace lumenfold {

// The picture the desktop is handed, a PNG beside the fixed bitmap:
// "FrameWallpaper.png" for "FrameWallpaper.bmp".
std::string ScreenWallpaperFile(const std::string& bitmapFile);

// The name the wallpaper file alternates with: "FrameWallpaper-2.bmp"
// beside "FrameWallpaper.bmp".
std::string SecondWallpaperFile(const std::string& fixedFile);

// The file the next wallpaper export writes. A desktop given the same file
// name (and so the same setting) again may keep showing the picture it
// has, so exports alternate between the fixed file and the second name:
// the fixed file first, then whichever of the two was not written last.
// Anything at the second name but a plain file leaves the fixed file in use.
std::string NextWallpaperFile(const std::string& fixedFile);

// The message shown when the desktop was not set: why, where the picture
// is, and that the desktop's picture must be chosen by hand.
QString WallpaperMessageTitle();
QString WallpaperNotSetText(WallpaperOutcome outcome, const std::string& savedFile);
// The picture could not be written, so the desktop was not asked.
QString WallpaperNotWrittenText(const std::string& file, const std::string& reason);
// The desktop shows the picture until the session ends; the line of its own
// configuration file that keeps it.
QString WallpaperForTheSessionText(const std::string& file, const QString& configFile,
                                   const QString& configLine);

}  // namespace lumenfold
