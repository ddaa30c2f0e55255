// The clock and event pump of the Qt services.

#include <QEventLoop>
#include <QTimer>
#include <chrono>

#include "ui/qt_system_services.h"

namespace lumenfold {

std::uint32_t QtSystemServices::Milliseconds() {
  return std::uint32_t(clock_.elapsed());
}

void QtSystemServices::DispatchEventsFor(std::uint32_t maxWait) {
  QEventLoop loop;
  // A coarse timer may end the wait up to 5% late: 200 ms on the splash.
  QTimer::singleShot(std::chrono::milliseconds(maxWait), Qt::PreciseTimer, &loop,
                     &QEventLoop::quit);
  loop.exec();
}

}  // namespace lumenfold
