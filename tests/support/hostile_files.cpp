/*
 * Creates files that are endless, huge or blocking to read, and frees a test step that gets stuck
 * opening a FIFO. The watchdog's thread and Finish() share two flags under one mutex; the
 * condition variable wakes the thread early when the step ends.
 */
#include "support/hostile_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumenfold::testing {

std::string_view NameOf(HostileFile kind) {
  switch (kind) {
    case HostileFile::SparseHuge:
      return "40 GiB sparse file";
    case HostileFile::DevZero:
      return "/dev/zero";
    case HostileFile::DevUrandom:
      return "/dev/urandom";
    case HostileFile::Fifo:
      return "FIFO";
    case HostileFile::Folder:
      return "folder";
  }
  return "?";
}

bool MakeHostileFile(HostileFile kind, const std::string& path) {
  // Clears an earlier file, link or FIFO, since symlink and mkfifo fail on an existing path. A
  // folder is not removed by unlink.
  unlink(path.c_str());
  switch (kind) {
    case HostileFile::SparseHuge: {
      const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0) return false;
      const bool sized = ftruncate(fd, off_t{40} << 30) == 0;
      return close(fd) == 0 && sized;
    }
    case HostileFile::DevZero:
      return symlink("/dev/zero", path.c_str()) == 0;
    case HostileFile::DevUrandom:
      return symlink("/dev/urandom", path.c_str()) == 0;
    case HostileFile::Fifo:
      return mkfifo(path.c_str(), 0644) == 0;
    case HostileFile::Folder:
      return mkdir(path.c_str(), 0755) == 0;
  }
  return false;
}

FifoWatchdog::FifoWatchdog(std::string fifoPath, std::chrono::milliseconds limit)
    : path_(std::move(fifoPath)) {
  thread_ = std::thread([this, limit] {
    std::unique_lock<std::mutex> lock(mutex_);
    if (ended_.wait_for(lock, limit, [this] { return done_; })) return;
    fired_ = true;
    // Until the step ends, keep giving a blocked open a writer that leaves.
    while (!done_) {
      // Without a reader, O_NONBLOCK makes this open fail at once instead of blocking the watchdog
      // itself.
      const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) close(fd);
      ended_.wait_for(lock, std::chrono::milliseconds(20), [this] { return done_; });
    }
  });
}

FifoWatchdog::~FifoWatchdog() {
  Finish();
}

// The lock is released before the join, because the thread needs it to wake and leave. A second
// call, as from the destructor, finds nothing to join.
bool FifoWatchdog::Finish() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
  }
  ended_.notify_all();
  if (thread_.joinable()) thread_.join();
  return fired_;
}

}  // namespace lumenfold::testing
