// The program's own start-up (RunProgram, built in from src/app), watched
// from outside: an event filter installed as the application object is
// made notes when the main menu window (FRAME_MAIN) is first painted, which
// is the splash, and when it is painted again once the splash's four
// seconds are past, which is the main menu. It prints the steady-clock
// times (CLOCK_MONOTONIC, nanoseconds) at which each paint was done and
// ends the program. start_bench.sh starts it and subtracts.
//
//   start_bench [ARGUMENTS...]   (as lumenfold; its settings name the install folder)

#include <time.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <cstdio>

#include "app/start_up.h"
#include "ui/main_menu_drawing.h"

namespace {

std::int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

class PaintWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::Paint || target->objectName() != QLatin1String("FRAME_MAIN")) {
      return false;
    }
    const std::int64_t now = MonotonicNanoseconds();
    if (splashPainted_ == 0 && !splashSeen_) {
      splashSeen_ = true;
      splashStart_ = now;
      // A zero timer runs once the paint and its flush are done.
      QTimer::singleShot(0, this, [this] { splashPainted_ = MonotonicNanoseconds(); });
    } else if (splashPainted_ != 0 && !menuSeen_ &&
               now - splashStart_ >= std::int64_t(lumenfold::kSplashMilliseconds) * 1'000'000) {
      menuSeen_ = true;
      QTimer::singleShot(0, this, [this] {
        std::printf("splash %lld\nmenu %lld\n", static_cast<long long>(splashPainted_),
                    static_cast<long long>(MonotonicNanoseconds()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return false;
  }

 private:
  bool splashSeen_ = false;
  bool menuSeen_ = false;
  std::int64_t splashStart_ = 0;
  std::int64_t splashPainted_ = 0;
};

void WatchPaints() {
  QCoreApplication::instance()->installEventFilter(new PaintWatch(QCoreApplication::instance()));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchPaints)

int main(int argc, char** argv) {
  return lumenfold::RunProgram(argc, argv);
}
