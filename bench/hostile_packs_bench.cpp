// The first opening of a frame group whose pack is hostile: the frame list
// and the thumbnail index build, timed, with the peak memory it took.
//   hostile_packs_bench CASE     CASE: shared_stream, overlap, ratio,
//                                zero_streams or overstated
// Each case runs in a process of its own (hostile_packs.sh runs them all),
// so that the peak memory is that case's alone. Also writes the pack as
// CASE.pak into the current folder when LUMENFOLD_BENCH_KEEP is set, for
// trying lumenfold-pack on it.

#include <sys/resource.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "base/files.h"
#include "base/paths.h"
#include "base/text_codec.h"
#include "model/frame_library.h"
#include "support/hostile_packs.h"
#include "ui/program.h"
#include "ui/qt_system_services.h"

namespace lumenfold {
namespace {

constexpr std::uint32_t kMiB = 1024 * 1024;

QByteArray FramePng() {
  QImage image(600, 400, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgba(x, y, x ^ y, 200));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "png").write(image);
  return bytes;
}

// The packs at the scale of the reports: a few hundred kilobytes each
// (the zero streams a few megabytes) that claim hundreds of gigabytes.
QByteArray MakeCase(const std::string& name) {
  using namespace testing;
  if (name == "shared_stream") return SharedStreamBomb(2000, 256 * kMiB);
  if (name == "overlap") return OverlapBomb(2000, 128 * kMiB);
  if (name == "ratio") return RatioBomb(2000, 256 * kMiB);
  if (name == "zero_streams") return ZeroStreams(8, 256 * kMiB);
  if (name == "overstated") {
    const QByteArray png = FramePng();
    return OverstatedMember("frame_0000.png", png, static_cast<std::uint32_t>(png.size()) * 2);
  }
  return {};
}

// The process's peak resident memory in MiB, and how to start counting anew.
double PeakMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return -1;
}

void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

int Run(const std::string& name) {
  const QByteArray pack = MakeCase(name);
  if (pack.isEmpty()) {
    std::fprintf(stderr, "unknown case %s\n", name.c_str());
    return 1;
  }
  if (std::getenv("LUMENFOLD_BENCH_KEEP") != nullptr) {
    if (!WriteFileAtomically(name + ".pak", pack)) {
      std::fprintf(stderr, "cannot keep %s.pak\n", name.c_str());
    }
  }
  QTemporaryDir dir;
  const std::string install = PathFromQString(dir.path()) + "/";
  (void)MakeFolder(JoinPath(install, {kMasterSizeFolder, "Bomb"}));
  if (!WriteFileAtomically(JoinPath(install, {kMasterSizeFolder, "Bomb", kFramePackName}), pack)) {
    std::fprintf(stderr, "cannot write the pack\n");
    return 1;
  }
  QtSystemServices services;
  Program program(services, SettingsStore(install + "bench.conf"), install);
  KeepAllInFolder(program.settings, install);

  ResetPeak();
  const double before = PeakMiB();
  QElapsedTimer clock;
  clock.start();
  OpenFrameGroup(program.Creation(), kMasterSizeFolder, "Bomb");
  const double seconds = double(clock.nsecsElapsed()) / 1e9;
  int thumbs = 0;
  for (const Image& thumb : program.frames.frameThumbs) thumbs += thumb.isNull() ? 0 : 1;
  std::printf(
      "%-14s pack %7.1f KiB  frames %4zu  thumbnails %4d  %8.2f s  peak %7.1f MiB"
      " (%.1f MiB before)\n",
      name.c_str(), double(pack.size()) / 1024.0, program.frames.frameNames.size(), thumbs, seconds,
      PeakMiB(), before);
  return 0;
}

}  // namespace
}  // namespace lumenfold

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("usage: hostile_packs_bench shared_stream|overlap|ratio|zero_streams|overstated\n",
               stderr);
    return 1;
  }
  return lumenfold::Run(argv[1]);
}
