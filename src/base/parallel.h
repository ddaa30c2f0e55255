#pragma once

#include <sched.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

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

// Lets the system run this thread, and the threads it starts from now on,
// after the others of the process that are ready: for work that can wait
// while one thread is on the critical path. A thread cannot take this back.
void YieldToOtherThreads();

// A core of its own for the thread on a job's longest path, while this
// lives: the calling thread runs on the core it is on, and the process's
// other threads (those there now and those they start meanwhile) on its
// other cores; at the end every thread may run on all of them again (all
// the cores its threads had between them, also when two of these overlap).
// The system may otherwise keep two busy threads on one core while another
// stays idle. Nothing changes for a process of one core, or where the
// system refuses. Affinity only: the timing differs, never the results.
class CoreOfItsOwn {
 public:
  CoreOfItsOwn();
  CoreOfItsOwn(const CoreOfItsOwn&) = delete;
  CoreOfItsOwn& operator=(const CoreOfItsOwn&) = delete;
  ~CoreOfItsOwn();

 private:
  cpu_set_t all_{};  // the process's threads' cores before
  bool kept_ = false;
};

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

// The rows of an image that one thread fills from the top while others
// use them: how many are final, and a wait for more.
class RowArrival {
 public:
  // Rows 0 .. rows - 1 are final.
  void Arrived(int rows);
  // No more rows come: every row there is is final.
  void Finished();
  // Waits until at least `rows` rows are final or no more come; says how
  // many are final, a number past any image's height once none come.
  int WaitFor(int rows);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int rows_ = 0;
  bool finished_ = false;
};

}  // namespace lumenfold
