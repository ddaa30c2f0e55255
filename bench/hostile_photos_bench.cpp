// Hostile photos through the photo decoder, timed, with the peak memory
// each took.
//   hostile_photos_bench write DIR   writes the table's files into DIR, one
//                                    name a line on standard output
//   hostile_photos_bench FILE        decodes FILE as the program opens a photo
// hostile_photos.sh runs every file in a process of its own, so that the
// peak memory is that case's alone, and lumenfold-render on a project
// naming it.

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "base/photo_file.h"
#include "support/hostile_photos.h"

namespace lumenfold {
namespace {

// The process's peak resident memory in MiB.
double PeakMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return -1;
}

int Write(const std::string& folder) {
  for (const testing::HostilePhoto& photo :
       testing::HostilePhotos(testing::HostileScale::Reported)) {
    QFile file(QString::fromStdString(folder + "/" + photo.fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(photo.bytes) != photo.bytes.size()) {
      std::fprintf(stderr, "cannot write %s\n", photo.fileName.c_str());
      return 1;
    }
    std::printf("%s\t%s\n", photo.fileName.c_str(), photo.name.c_str());
  }
  return 0;
}

int Decode(const std::string& path) {
  const double before = PeakMiB();
  QElapsedTimer timer;
  timer.start();
  const Result<LoadedPhoto> photo = ReadPhotoFile(path);
  const double seconds = double(timer.nsecsElapsed()) / 1e9;
  const std::string outcome = photo ? "loaded " + std::to_string(photo->image.width()) + "x" +
                                          std::to_string(photo->image.height())
                                    : "refused: " + photo.Reason();
  std::printf("decode %.3f s, peak %.0f MiB (%.0f before): %s\n", seconds, PeakMiB(), before,
              outcome.c_str());
  return 0;
}

}  // namespace
}  // namespace lumenfold

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc == 3 && std::string(argv[1]) == "write") return lumenfold::Write(argv[2]);
  if (argc == 2) return lumenfold::Decode(argv[1]);
  std::fprintf(stderr, "usage: hostile_photos_bench write DIR | FILE\n");
  return 2;
}
