#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace lumenfold {

// Turns the system's requests to stop (SIGTERM, SIGHUP, SIGINT) into a call
// on the message loop, where the program can save and exit as closing the
// window does. The signal handler only writes a byte into a socket pair;
// everything else happens when the loop reads it.
class StopSignals {
 public:
  explicit StopSignals(std::function<void()> onStop);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Whether the handlers are in place.
  bool Watching() const { return notifier_ != nullptr; }

 private:
  void ReadSignal();

  std::function<void()> onStop_;
  int sockets_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace lumenfold
