#include "base/parallel.h"

#include <QThread>
#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace lumenfold {

int UsableCores() {
  return std::max(1, QThread::idealThreadCount());
}

int ThreadsFor(std::size_t items, int wanted, int cap) {
  const int threads = wanted > 0 ? wanted : UsableCores();
  const std::size_t bounded =
      std::min<std::size_t>({std::size_t(threads), items, std::size_t(std::max(cap, 1))});
  return int(std::max<std::size_t>(bounded, 1));
}

void RunOnThreads(int threads, const std::function<void(int worker)>& body) {
  std::vector<std::jthread> helpers;
  helpers.reserve(std::size_t(std::max(threads - 1, 0)));
  for (int worker = 1; worker < threads; ++worker) {
    try {
      helpers.emplace_back(body, worker);
    } catch (const std::system_error&) {
      break;  // the bodies share one counter: the threads that run take the rest
    }
  }
  body(0);
  // The jthreads join as they go out of scope.
}

}  // namespace lumenfold
