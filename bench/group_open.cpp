// One first opening of a frame group, as the frame browser makes it: the
// model's OpenFrameGroup on the install folder, with the group's TAGS
// folder removed first so that the thumbnail index is built. Exits with a
// failure when a frame of the group got no thumbnail. Prints the time of
// the opening alone; group_open_bench.sh times whole processes.
//
//   group_open INSTALL GROUP

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <string>

#include "base/parallel.h"
#include "base/paths.h"
#include "base/text_codec.h"
#include "model/frame_library.h"
#include "ui/program.h"
#include "ui/qt_system_services.h"

namespace lumenfold {
namespace {

int Run(std::string install, const std::string& group) {
  if (!install.ends_with('/')) install += '/';
  const QString tags =
      PathToQString(JoinPath(install, {kMasterSizeFolder, group, kTagIndexFolder}));
  if (!QDir(tags).removeRecursively()) {
    std::fprintf(stderr, "cannot remove %s\n", PathFromQString(tags).c_str());
    return 1;
  }
  QtSystemServices services;
  Program program(services, SettingsStore(install + "bench.conf"), install);
  KeepAllInFolder(program.settings, install);

  QElapsedTimer clock;
  clock.start();
  OpenFrameGroup(program.Creation(), kMasterSizeFolder, group);
  const double ms = double(clock.nsecsElapsed()) / 1e6;

  std::size_t thumbs = 0;
  for (const Image& thumb : program.frames.frameThumbs) thumbs += thumb.isNull() ? 0 : 1;
  std::printf("first opening of %s: %zu frames, %zu thumbnails, %d usable cores, %.1f ms\n",
              group.c_str(), program.frames.frameNames.size(), thumbs, UsableCores(), ms);
  if (program.frames.frameNames.empty() || thumbs != program.frames.frameNames.size()) {
    std::fprintf(stderr, "the group did not open whole\n");
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace lumenfold

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fputs("usage: group_open INSTALL GROUP\n", stderr);
    return 2;
  }
  return lumenfold::Run(argv[1], argv[2]);
}
