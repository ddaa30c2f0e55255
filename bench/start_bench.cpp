// The program's own start-up (RunProgram, built in from src/app), watched
// from outside by an event filter installed as the application object is
// made: the main menu window (FRAME_MAIN) painted first, which is the
// splash; the splash sequence starting (the call the first paint queues)
// and its four-second wait starting (a call queued then runs in the wait's
// own event loop, once the art and the group list are loaded); the wait's
// timer firing; and the window painted after that, which is the main menu.
// Prints those steady-clock times (CLOCK_MONOTONIC, nanoseconds; a paint's
// once it is done), then ends the program. start_bench.sh starts it and
// subtracts.
//
//   start_bench [ARGUMENTS...]   (as lumenfold; its settings name the install folder)

#include <time.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

#include "app/start_up.h"
#include "ui/main_menu_drawing.h"

namespace {

std::int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Notes the moments of the start-up as its events pass the application.
class StartWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    const bool onMenu = target->objectName() == QLatin1String("FRAME_MAIN");
    const std::int64_t now = MonotonicNanoseconds();
    if (event->type() == QEvent::Paint && onMenu && splashShown_ == 0 && splashStart_ == 0) {
      splashStart_ = now;
      // A queued call runs once the paint and its flush are done.
      Later([this] { splashShown_ = MonotonicNanoseconds(); });
    } else if (event->type() == QEvent::MetaCall && onMenu && splashShown_ != 0 &&
               sequenceStart_ == 0) {
      // The splash sequence the first paint queued: the art and the group
      // list load first, then the wait's own event loop runs this call.
      sequenceStart_ = now;
      Later([this] { waitStart_ = MonotonicNanoseconds(); });
    } else if (event->type() == QEvent::Timer && waitStart_ != 0 && menuStart_ == 0 &&
               std::strcmp(target->metaObject()->className(), "QSingleShotTimer") == 0) {
      waitOver_ = now;  // the wait ends on its single-shot timer; the last one counts
    } else if (event->type() == QEvent::Paint && onMenu && waitOver_ != 0 && menuStart_ == 0 &&
               now - splashStart_ >= std::int64_t(lumenfold::kSplashMilliseconds) * 1'000'000) {
      menuStart_ = now;
      Later([this] { Report(); });
    }
    return false;
  }

 private:
  void Later(std::function<void()> call) {
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
  }

  void Report() const {
    const auto line = [](const char* name, std::int64_t ns) {
      std::printf("%s %lld\n", name, static_cast<long long>(ns));
    };
    line("splash-shown", splashShown_);
    line("sequence-start", sequenceStart_);
    line("wait-start", waitStart_);
    line("wait-over", waitOver_);
    line("menu-shown", MonotonicNanoseconds());
    std::fflush(stdout);
    QCoreApplication::exit(0);
  }

  std::int64_t splashStart_ = 0;
  std::int64_t splashShown_ = 0;
  std::int64_t sequenceStart_ = 0;
  std::int64_t waitStart_ = 0;
  std::int64_t waitOver_ = 0;
  std::int64_t menuStart_ = 0;
};

void WatchPaints() {
  QCoreApplication::instance()->installEventFilter(new StartWatch(QCoreApplication::instance()));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchPaints)

int main(int argc, char** argv) {
  return lumenfold::RunProgram(argc, argv);
}
