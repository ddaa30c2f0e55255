#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace lumenfold::testing {

// Files that no reader may take whole or wait on.
enum class HostileFile {
  SparseHuge,  // a 40 GiB sparse file (no disk used)
  DevZero,     // a link to /dev/zero
  DevUrandom,  // a link to /dev/urandom
  Fifo,        // a FIFO without a writer: a plain open of it blocks
  Folder,
};
inline constexpr HostileFile kHostileFiles[] = {HostileFile::SparseHuge, HostileFile::DevZero,
                                                HostileFile::DevUrandom, HostileFile::Fifo,
                                                HostileFile::Folder};
std::string_view NameOf(HostileFile kind);

// Makes the file at path (whose folder exists); false when it could not.
bool MakeHostileFile(HostileFile kind, const std::string& path);

// Guards a step that must not block on a FIFO. When the step has not ended
// in time, a writer opens and closes the FIFO, so that a reader blocked in
// its open sees the end of the file, and the guard records that it fired:
// the test fails instead of hanging.
class FifoWatchdog {
 public:
  explicit FifoWatchdog(std::string fifoPath,
                        std::chrono::milliseconds limit = std::chrono::seconds(10));
  FifoWatchdog(const FifoWatchdog&) = delete;
  FifoWatchdog& operator=(const FifoWatchdog&) = delete;
  ~FifoWatchdog();

  // Ends the guard: true when the step had to be freed.
  bool Finish();

 private:
  std::string path_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  bool fired_ = false;
  std::thread thread_;
};

}  // namespace lumenfold::testing
