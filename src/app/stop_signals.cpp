#include "app/stop_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace lumenfold {

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler can reach nothing but a static: the one write end of the
// socket pair, set before the handlers go in and cleared after they go.
std::atomic<int> signalWriteEnd{-1};

extern "C" void OnStopSignal(int signalNumber) {
  const int savedErrno = errno;
  const char byte = char(signalNumber);
  const int fd = signalWriteEnd.load();
  // Only async-signal-safe calls here; a full pipe already holds a request.
  if (fd >= 0) [[maybe_unused]]
    const ssize_t written = write(fd, &byte, 1);
  errno = savedErrno;
}

}  // namespace

StopSignals::StopSignals(std::function<void()> onStop) : onStop_(std::move(onStop)) {
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets_) != 0) return;
  signalWriteEnd.store(sockets_[0]);
  notifier_ = std::make_unique<QSocketNotifier>(sockets_[1], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadSignal(); });
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signalNumber : kStopSignals) sigaction(signalNumber, &action, nullptr);
}

StopSignals::~StopSignals() {
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : kStopSignals) sigaction(signalNumber, &action, nullptr);
  signalWriteEnd.store(-1);
  notifier_.reset();
  for (const int fd : sockets_) {
    if (fd >= 0) close(fd);
  }
}

void StopSignals::ReadSignal() {
  char bytes[16];
  while (read(sockets_[1], bytes, sizeof bytes) > 0) {
  }
  if (onStop_) onStop_();
}

}  // namespace lumenfold
