#include "ui/live_work.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>
#include <atomic>
#include <exception>
#include <thread>

#include "base/system_services.h"
#include "model/art.h"

namespace lumenfold {

namespace {

// Drops the user's input to every window while it lives.
class InputDropper : public QObject {
 public:
  InputDropper() { QCoreApplication::instance()->installEventFilter(this); }
  ~InputDropper() override { QCoreApplication::instance()->removeEventFilter(this); }
  InputDropper(const InputDropper&) = delete;
  InputDropper& operator=(const InputDropper&) = delete;

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::Wheel:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::ContextMenu:
      // A file dropped meanwhile would start a second load inside this one.
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

void RunWithWindowsAlive(const std::function<void()>& work, const std::function<void()>& tick,
                         const std::function<void()>& stop, std::chrono::milliseconds interval) {
  const InputDropper dropper;
  QEventLoop loop;
  std::atomic<bool> done{false};
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    done.store(true);
    // Queued: runs inside loop.exec(), or is dropped with the loop when
    // the work ended before the loop started.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });

  QTimer ticker;
  ticker.setInterval(interval);
  if (tick) QObject::connect(&ticker, &QTimer::timeout, tick);
  ticker.start();
  // The loop also ends when the program is told to quit; a quit already
  // asked for returns at once.
  if (!done.load()) loop.exec();
  ticker.stop();
  if (!done.load()) stop();
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

void RunIndexBuildWithWindowsAlive(TagIndexBuild& build, const std::function<void()>& tick) {
  RunWithWindowsAlive([&] { build.Run(); }, tick, [&] { build.Stop(); });
}

PhotoDecodeRunner PhotoDecodeWithWindowsAlive(SystemServices& services,
                                              const std::string& installFolder) {
  return [&services,
          cursor = ArtPath(installFolder, kBusyCursorName)](const std::function<void()>& decode) {
    services.BeginBusyCursor(cursor);
    const auto cursorEnds = qScopeGuard([&] { services.EndBusyCursor(); });
    RunWithWindowsAlive(decode, {}, [] {});
  };
}

}  // namespace lumenfold
