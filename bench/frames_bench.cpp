// Frame library timings on an installed library: the first opening of a
// group (its thumbnail index built) and a later opening (the index read
// back). Run pinned to two cores (bench/frames_ratios.sh does); frame
// steps are step_bench's.
//
// The install folder is LUMENFOLD_BENCH_INSTALL, else the staged one. Its
// frame trees are copied to a temporary folder first: the index build
// writes into the library.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "base/files.h"
#include "base/image.h"
#include "base/paths.h"
#include "base/text_codec.h"
#include "formats/pack_archive.h"
#include "model/frame_library.h"
#include "ui/program.h"
#include "ui/qt_system_services.h"

namespace lumenfold {
namespace {

constexpr int kGroupFrames = 14;

bool CopyTree(const QString& from, const QString& to) {
  QDir().mkpath(to);
  QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  const QDir root(from);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString target = to + "/" + root.relativeFilePath(path);
    if (it.fileInfo().isDir()) {
      if (!QDir().mkpath(target)) return false;
    } else if (!QFile::copy(path, target)) {
      return false;
    }
  }
  return true;
}

// One program over a private copy of the library, with its 14-frame group.
struct Library {
  QTemporaryDir dir;
  QtSystemServices services;
  std::unique_ptr<Program> program;
  std::string group;
  std::string error;

  Library() {
    const char* env = std::getenv("LUMENFOLD_BENCH_INSTALL");
    const QString source = env != nullptr ? QString::fromLocal8Bit(env) : LUMENFOLD_STAGE_DIR;
    const std::string install = PathFromQString(dir.path()) + "/";
    for (const PrintSizeInfo& size : kPrintSizes) {
      const QString label = QString::fromLatin1(size.label.data(), qsizetype(size.label.size()));
      if (!CopyTree(source + "/" + label, dir.path() + "/" + label)) {
        error =
            "cannot copy the " + std::string(size.label) + " tree of " + PathFromQString(source);
        return;
      }
    }
    QDir().mkpath(dir.path() + "/GameArt");
    QFile::copy(source + "/GameArt/wait3d.ani", dir.path() + "/GameArt/wait3d.ani");
    // Every TAGS folder copied along would turn first openings into readings.
    QDirIterator tags(dir.path(), {"TAGS"}, QDir::Dirs, QDirIterator::Subdirectories);
    while (tags.hasNext()) QDir(tags.next()).removeRecursively();

    program = std::make_unique<Program>(services, SettingsStore(install + "bench.conf"), install);
    KeepAllInFolder(program->settings, install);
    program->messageFont = MakeMessageFont();
    ScanFrameGroups(program->frames, install, kMasterSizeFolder);
    for (const std::string& name : program->frames.groupNames) {
      PackReader reader;
      OpenPackArchive(reader, install, JoinPath(kMasterSizeFolder, {name}), kFramePackName);
      if (NewestPackMembers(reader).size() == kGroupFrames) {
        group = name;
        break;
      }
    }
    if (group.empty()) error = "no group of 14 frames in " + PathFromQString(source);
  }

  std::string TagsFolder() const {
    return JoinPath(program->settings.installFolder, {kMasterSizeFolder, group, kTagIndexFolder});
  }
  void DropIndex() const { QDir(PathToQString(TagsFolder())).removeRecursively(); }
};

bool Ready(benchmark::State& state, const Library& library) {
  if (!library.error.empty()) {
    state.SkipWithError(library.error.c_str());
    return false;
  }
  return true;
}

// args: decode threads (0: every core the process may use).
void BM_FirstOpening(benchmark::State& state, Library& library) {
  if (!Ready(state, library)) return;
  library.program->frames.decodeThreads = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    library.DropIndex();
    state.ResumeTiming();
    OpenFrameGroup(library.program->Creation(), kMasterSizeFolder, library.group);
  }
  if (library.program->frames.frameThumbs.size() != kGroupFrames) {
    state.SkipWithError("the group did not open");
  }
}

void BM_SecondOpening(benchmark::State& state, Library& library) {
  if (!Ready(state, library)) return;
  library.program->frames.decodeThreads = 0;
  library.DropIndex();
  OpenFrameGroup(library.program->Creation(), kMasterSizeFolder, library.group);
  for (auto _ : state)
    OpenFrameGroup(library.program->Creation(), kMasterSizeFolder, library.group);
}

}  // namespace
}  // namespace lumenfold

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  lumenfold::Library library;
  using lumenfold::Library;
  const auto add = [&](const char* name, void (*run)(benchmark::State&, Library&)) {
    return benchmark::RegisterBenchmark(
               name, [run, &library](benchmark::State& state) { run(state, library); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  };
  // Arg: decode threads; 0 is every core the process may run on.
  add("FirstOpening", lumenfold::BM_FirstOpening)->Arg(1)->Arg(0);
  add("SecondOpening", lumenfold::BM_SecondOpening);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
