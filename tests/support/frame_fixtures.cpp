#include "support/frame_fixtures.h"

#include "model/frame_library.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <algorithm>

#include "base/paths.h"
#include "base/text_codec.h"
#include "formats/pack_writer.h"
#include "model/composition.h"

namespace lumenfold::testing {

QByteArray SolidImageFile(int width, int height, QColor color, const char* format) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  // The buffer writes straight into bytes, so the encoded picture needs no file on disk.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

void WriteFramePack(const TempInstall& install, std::string_view size, std::string_view group,
                    const std::vector<FrameSpec>& frames, int width, int height) {
  std::vector<PackInput> members;
  for (const FrameSpec& frame : frames) {
    members.push_back({frame.name, SolidImageFile(width, height, frame.color)});
  }
  const std::string folder = JoinPath(install.Folder(), {size, group});
  QDir().mkpath(PathToQString(folder));
  const Status written = WritePack(JoinPath(folder, {"frame.pak"}), members);
  EXPECT_TRUE(written.Ok()) << written.Reason();
}

void WriteGroupInAllSizes(const TempInstall& install, std::string_view group,
                          const std::vector<FrameSpec>& frames) {
  for (const PrintSizeInfo& size : kPrintSizes) WriteFramePack(install, size.label, group, frames);
}

std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  const QDir root(PathToQString(folder));
  // Hidden and System add dot files and special entries such as broken links, so that unexpected
  // leftovers show up too.
  QDirIterator it(root.path(), QDir::Files | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) files.push_back(PathFromQString(root.relativeFilePath(it.next())));
  // The iterator promises no order.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> CachedThumbnails(const std::string& tagsFolder) {
  std::vector<std::string> files = FilesBelow(tagsFolder);
  std::erase(files, std::string(kTagIndexSourceName));
  return files;
}

std::vector<FrameSpec> NumberedFrames(int n) {
  std::vector<FrameSpec> frames;
  for (int i = 0; i < n; ++i) {
    char name[16];
    // Two digits keep the names in numeric order up to f99.png.
    std::snprintf(name, sizeof name, "f%02d.png", i);
    // The hue advances by 25 degrees and wraps: frame 14 has 350, frame 15 has 15. Colours first
    // repeat at frame 72.
    frames.push_back({name, QColor::fromHsv((i * 25) % 360, 200, 200)});
  }
  return frames;
}

}  // namespace lumenfold::testing
