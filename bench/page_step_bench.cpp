// A page step of the frame browser's frame view on the staged library's
// largest group: without a photo, and with a 24-megapixel photo loaded
// (each page new, so each step starts composing the page around the photo
// on a worker; each page composed already; pages turned faster than they
// compose). A step is the click on the
// next or previous page button and the page's paint on the user-interface
// thread; the worker's composing runs beside it. Run pinned to two cores
// (bench/page_step_bench.sh does), which prints the ratios.
//
// The install folder is LUMENFOLD_BENCH_INSTALL, else the staged one; its
// frame trees and art pack are copied to a temporary folder first.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "base/paths.h"
#include "base/text_codec.h"
#include "formats/pack_archive.h"
#include "model/art.h"
#include "model/frame_browser_state.h"
#include "model/frame_library.h"
#include "ui/back_window.h"
#include "ui/frame_browser_buttons.h"
#include "ui/frame_browser_screen.h"
#include "ui/navigation.h"
#include "ui/program.h"
#include "ui/qt_system_services.h"
#include "ui/window_set.h"

namespace lumenfold {
namespace {

bool CopyTree(const QString& from, const QString& to) {
  QDir().mkpath(to);
  QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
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

// A photo with detail, so that shrinking it is real work.
Image MakePhoto() {
  Image photo(6000, 4000, QImage::Format_RGB32);
  for (int y = 0; y < photo.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < photo.width(); ++x) row[x] = qRgb(x * 7 % 256, y * 5 % 256, (x ^ y) % 256);
  }
  return photo;
}

// The browser on the frame view of the library's largest group.
struct Browser {
  QTemporaryDir dir;
  QtSystemServices services;
  std::unique_ptr<Program> program;
  std::unique_ptr<Shell> shell;
  FrameBrowserScreen* screen = nullptr;
  Image photo;
  std::string error;

  Browser() {
    const char* env = std::getenv("LUMENFOLD_BENCH_INSTALL");
    const QString source = env != nullptr ? QString::fromLocal8Bit(env) : LUMENFOLD_STAGE_DIR;
    const std::string install = PathFromQString(dir.path()) + "/";
    if (!CopyTree(source + "/6X4", dir.path() + "/6X4") ||
        !CopyTree(source + "/GameArt", dir.path() + "/GameArt")) {
      error = "cannot copy the library of " + PathFromQString(source);
      return;
    }
    program = std::make_unique<Program>(services, SettingsStore(install + "bench.conf"), install);
    program->settings.installFolder = install;
    program->labelFont = MakeLabelFont();
    program->messageFont = MakeMessageFont();
    program->splashPending = false;
    LoadAllArt(program->Creation(), program->uiLanguage, program->art);
    ScanFrameGroups(program->frames, install, kMasterSizeFolder);
    std::size_t largest = 0;
    std::string group;
    for (const std::string& name : program->frames.groupNames) {
      PackReader reader;
      OpenPackArchive(reader, install, JoinPath(kMasterSizeFolder, {name}), kFramePackName);
      if (NewestPackMembers(reader).size() > largest) {
        largest = NewestPackMembers(reader).size();
        group = name;
      }
    }
    if (largest < 12) {
      error = "no group of 12 frames or more in " + PathFromQString(source);
      return;
    }
    shell = std::make_unique<Shell>(Shell{*program, &services, {}});
    CreateWindowSet(*shell, {1024, 768});
    shell->windows.back->show();
    ShowScreen(*shell, ScreenId::FrameBrowser);
    OpenFrameGroup(program->Creation(), kMasterSizeFolder, group);
    program->frameBrowser.browserView = BrowserView::FrameView;
    program->frameBrowser.pageStart = 0;
    screen = static_cast<FrameBrowserScreen*>(shell->windows.frameBrowser);
    photo = MakePhoto();
  }

  void Click(QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, screen->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, {});
    QCoreApplication::sendEvent(screen, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, screen->mapToGlobal(at), Qt::LeftButton, {},
                        {});
    QCoreApplication::sendEvent(screen, &release);
  }

  // Until the page's first frame shows composed (its page comes whole).
  bool WaitForComposedPage() {
    const std::size_t first = std::size_t(program->frameBrowser.pageStart);
    const FramePreviews& previews = program->framePreviews;
    QElapsedTimer waited;
    waited.start();
    while (previews.pictures.size() <= first || previews.pictures[first].isNull()) {
      if (waited.elapsed() > 10000) return false;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    QCoreApplication::processEvents();
    return true;
  }

  // The next page, or back to the first from the last.
  void Step() {
    const FrameBrowserState& state = program->frameBrowser;
    const bool last =
        state.pageStart + kFrameBrowserCellsPerPage >= program->composition.frameCount;
    const Button& button = kFrameBrowserButtons[last ? 1 : 2];
    Click(
        QPoint((button.hit.left + button.hit.right) / 2, (button.hit.top + button.hit.bottom) / 2));
    if (last) program->frameBrowser.pageStart = 0;
    screen->repaint();
  }
};

enum Photo { kNoPhoto = 0, kNewPages = 1, kComposedPages = 2, kRapidPaging = 3 };

void BM_PageStep(benchmark::State& state, Browser& browser) {
  if (!browser.error.empty()) {
    state.SkipWithError(browser.error.c_str());
    return;
  }
  const auto photo = Photo(state.range(0));
  browser.program->composition.photo = photo == kNoPhoto ? Image() : browser.photo;
  browser.program->framePreviews = {};
  if (photo == kComposedPages) {
    // Every page composed once before.
    for (int page = 0; page * 6 < browser.program->composition.frameCount + 6; ++page) {
      browser.Step();
      if (!browser.WaitForComposedPage()) state.SkipWithError("no page was composed");
    }
  }
  for (auto _ : state) {
    browser.Step();
    state.PauseTiming();
    if (photo == kNewPages) {
      // The page is composed and painted (as when the user looks at a page
      // before the next), then dropped: the next page is new again.
      if (!browser.WaitForComposedPage()) state.SkipWithError("no page was composed");
      browser.program->framePreviews = {};
    }
    // Between two steps the user looks at the page: every case lets the
    // events in hand through and has the page painted once more, so that
    // each step starts after a paint, as it does at a person's pace.
    QCoreApplication::processEvents();
    if (photo != kRapidPaging) browser.screen->repaint();
    // Pages turned faster than they compose: the worker runs on.
    if (photo == kRapidPaging) browser.program->framePreviews = {};
    state.ResumeTiming();
  }
}

// From the click to the page composed around the photo being painted.
void BM_ComposedPageShown(benchmark::State& state, Browser& browser) {
  if (!browser.error.empty()) {
    state.SkipWithError(browser.error.c_str());
    return;
  }
  browser.program->composition.photo = browser.photo;
  for (auto _ : state) {
    browser.program->framePreviews = {};
    browser.Step();
    if (!browser.WaitForComposedPage()) state.SkipWithError("no page was composed");
  }
}

}  // namespace
}  // namespace lumenfold

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  lumenfold::Browser browser;
  using lumenfold::Browser;
  const auto add = [&](const char* name, void (*run)(benchmark::State&, Browser&)) {
    return benchmark::RegisterBenchmark(
               name, [run, &browser](benchmark::State& state) { run(state, browser); })
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
  };
  // Arg: 0 no photo; with a photo: 1 every page new, 2 every page composed
  // before, 3 pages turned without waiting for them to compose.
  add("PageStep", lumenfold::BM_PageStep)->Arg(0)->Arg(1)->Arg(2)->Arg(3);
  add("ComposedPageShown", lumenfold::BM_ComposedPageShown);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
