#pragma once

#include <QByteArray>
#include <QColor>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_install.h"

namespace lumenfold::testing {

// An image file's bytes: a width x height picture of one colour.
QByteArray SolidImageFile(int width, int height, QColor color, const char* format = "PNG");

// One frame of a test library: its member name and its colour.
struct FrameSpec {
  std::string name;
  QColor color;
};

// Writes install / size / group / "frame.pak" holding one small picture per
// frame (width x height, the frame's colour).
void WriteFramePack(const TempInstall& install, std::string_view size, std::string_view group,
                    const std::vector<FrameSpec>& frames, int width = 60, int height = 40);

// The same frames in the packs of all four size trees.
void WriteGroupInAllSizes(const TempInstall& install, std::string_view group,
                          const std::vector<FrameSpec>& frames);

// Every file below the folder, as paths relative to it, sorted.
std::vector<std::string> FilesBelow(const std::string& folder);
// The cached thumbnails of an index folder, without its record of the pack.
std::vector<std::string> CachedThumbnails(const std::string& tagsFolder);

// Frame specs named "f00.png" .. for n frames, each its own colour.
std::vector<FrameSpec> NumberedFrames(int n);

}  // namespace lumenfold::testing
