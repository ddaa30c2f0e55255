// Frame library timings on an installed library: the first opening of a
// group (its thumbnail index built), a later opening (the index read back),
// one StepFrame in all four sizes, and the decoding of the largest frame of
// a step alone. Run pinned to two cores (bench/frames_ratios.sh does).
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
    program->settings.installFolder = install;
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

// Steps through the group, a new frame every time.
void BM_StepFrame(benchmark::State& state, Library& library) {
  if (!Ready(state, library)) return;
  Program& program = *library.program;
  program.frames.decodeThreads = 0;
  OpenFrameGroup(program.Creation(), kMasterSizeFolder, library.group);
  program.composition.frameIndex = 0;
  for (auto _ : state)
    StepFrame(program.frames, program.settings.installFolder, program.composition, +1);
  for (const SizeFrame& frame : program.composition.sizeFrames) {
    if (frame.Pixels().isNull()) state.SkipWithError("a size did not load");
  }
}

// The largest of a frame's four members: its size and its bytes.
struct LargestMember {
  std::size_t size = 0;
  QByteArray bytes;
};

std::vector<LargestMember> LargestMembers(Program& program, const std::string& group) {
  std::vector<LargestMember> largest;
  for (const std::string& name : program.frames.frameNames) {
    LargestMember best;
    std::int64_t bestPixels = -1;
    for (std::size_t size = 0; size < kPrintSizes.size(); ++size) {
      PackReader reader;
      OpenPackArchive(reader, program.settings.installFolder,
                      JoinPath(kPrintSizes[size].label, {group}), kFramePackName);
      int slot = 0;
      const std::uint32_t bytes = OpenPackMember(reader, name, slot);
      if (slot == 0) continue;
      QByteArray data(qsizetype(bytes), '\0');
      ReadPackMember(reader, data.data(), bytes, slot);
      ClosePackMember(reader, slot);
      const Image image = LoadImageData(data);
      const std::int64_t pixels = std::int64_t(image.width()) * image.height();
      if (pixels > bestPixels) {
        bestPixels = pixels;
        best = {size, data};
      }
    }
    largest.push_back(best);
  }
  return largest;
}

// For the same frames as BM_StepFrame: the decoding of the largest of the
// four members alone, from bytes already in memory.
void BM_DecodeLargestFrame(benchmark::State& state, Library& library) {
  if (!Ready(state, library)) return;
  Program& program = *library.program;
  OpenFrameGroup(program.Creation(), kMasterSizeFolder, library.group);
  const std::vector<LargestMember> largest = LargestMembers(program, library.group);
  std::size_t next = 1;  // BM_StepFrame starts at frame 1
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadImageData(largest[next % largest.size()].bytes));
    ++next;
  }
}

// The same frames loaded the way a step loads each size: the pack opened,
// the member read and decoded, the picture copied one column narrower.
void BM_LoadLargestFrame(benchmark::State& state, Library& library) {
  if (!Ready(state, library)) return;
  Program& program = *library.program;
  OpenFrameGroup(program.Creation(), kMasterSizeFolder, library.group);
  const std::vector<LargestMember> largest = LargestMembers(program, library.group);
  const std::vector<std::string> names = program.frames.frameNames;
  PackReader reader;
  std::size_t next = 1;
  for (auto _ : state) {
    const std::size_t frame = next % names.size();
    benchmark::DoNotOptimize(ExtractSizeFrame(reader, program.settings.installFolder,
                                              kPrintSizes[largest[frame].size].label, library.group,
                                              names[frame]));
    ++next;
  }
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
  add("StepFrame", lumenfold::BM_StepFrame);
  add("DecodeLargestFrame", lumenfold::BM_DecodeLargestFrame);
  add("LoadLargestFrame", lumenfold::BM_LoadLargestFrame);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
