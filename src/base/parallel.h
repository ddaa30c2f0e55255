#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

namespace lumenfold {

// The cores this process may run on (its CPU affinity), at least 1.
int UsableCores();

// How many threads a batch of items gets: wanted (0 meaning every usable
// core), never more than the items or the cap, at least 1.
int ThreadsFor(std::size_t items, int wanted, int cap);

// Runs body(worker) on `threads` threads at once, worker = 0 .. threads - 1;
// the calling thread runs worker 0 itself and returns when all have
// returned. The bodies share work through a counter of their own, so a
// thread the system refuses to start only leaves its share to the others.
void RunOnThreads(int threads, const std::function<void(int worker)>& body);

// Hands out 0, 1, 2, ... up to count - 1 to the threads of one batch.
class ItemCounter {
 public:
  explicit ItemCounter(std::size_t count) : count_(count) {}
  bool Next(std::size_t& item) {
    item = next_.fetch_add(1, std::memory_order_relaxed);
    return item < count_;
  }

 private:
  std::atomic<std::size_t> next_{0};
  std::size_t count_;
};

}  // namespace lumenfold
