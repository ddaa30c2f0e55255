#include "base/parallel.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <limits>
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

void YieldToOtherThreads() {
  // A thread's own nice value; raising it needs no rights. Refused, the
  // thread keeps its place: only the timing differs.
  constexpr int kNicer = 10;
  const auto thread = id_t(gettid());
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, thread);
  if (errno == 0) static_cast<void>(setpriority(PRIO_PROCESS, thread, std::min(nice + kNicer, 19)));
}

namespace {

// The process's threads but the calling one, by their ids.
std::vector<pid_t> OtherThreads() {
  std::vector<pid_t> threads;
  const pid_t self = gettid();
  for (const QString& name : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool number = false;
    const pid_t thread = pid_t(name.toInt(&number));
    if (number && thread != self) threads.push_back(thread);
  }
  return threads;
}

}  // namespace

CoreOfItsOwn::CoreOfItsOwn() {
  // The cores of every thread together: another thread may hold a core of
  // its own meanwhile (a batch decodes the next photo while it draws), and
  // its threads' cores, taken together, are still all of them.
  if (sched_getaffinity(0, sizeof(all_), &all_) != 0) return;
  const std::vector<pid_t> others = OtherThreads();
  for (const pid_t thread : others) {
    cpu_set_t cores;
    if (sched_getaffinity(thread, sizeof(cores), &cores) == 0) CPU_OR(&all_, &all_, &cores);
  }
  const int own = sched_getcpu();
  if (CPU_COUNT(&all_) < 2 || own < 0 || own >= CPU_SETSIZE || !CPU_ISSET(own, &all_)) return;
  cpu_set_t rest = all_;
  CPU_CLR(own, &rest);
  cpu_set_t mine;
  CPU_ZERO(&mine);
  CPU_SET(own, &mine);
  if (sched_setaffinity(0, sizeof(mine), &mine) != 0) return;
  kept_ = true;
  // Refused for a thread, that thread keeps its cores: advice only.
  for (const pid_t thread : OtherThreads())
    static_cast<void>(sched_setaffinity(thread, sizeof(rest), &rest));
}

CoreOfItsOwn::~CoreOfItsOwn() {
  if (!kept_) return;
  for (const pid_t thread : OtherThreads())
    static_cast<void>(sched_setaffinity(thread, sizeof(all_), &all_));
  static_cast<void>(sched_setaffinity(0, sizeof(all_), &all_));
}

void RowArrival::Arrived(int rows) {
  {
    const std::lock_guard lock(mutex_);
    rows_ = std::max(rows_, rows);
  }
  changed_.notify_all();
}

void RowArrival::Finished() {
  {
    const std::lock_guard lock(mutex_);
    finished_ = true;
  }
  changed_.notify_all();
}

int RowArrival::WaitFor(int rows) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return finished_ || rows_ >= rows; });
  return finished_ ? std::numeric_limits<int>::max() : rows_;
}

}  // namespace lumenfold
