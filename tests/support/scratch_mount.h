#pragma once

#include <QTemporaryDir>
#include <string>

namespace lumenfold::testing {

// A small tmpfs of the test's own, for outputs that must fail as they do on
// a real disk: read-only (EROFS), or full to the last block (ENOSPC). Only
// a process allowed to mount gets one; otherwise SkipReason() says why and
// the test skips with it.
class ScratchMount {
 public:
  enum class Kind { ReadOnly, Full };
  explicit ScratchMount(Kind kind);
  ~ScratchMount();
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& SkipReason() const { return skipReason_; }
  // The mounted folder, without a trailing '/'.
  std::string Folder() const;
  std::string PathOf(const std::string& name) const { return Folder() + "/" + name; }

 private:
  QTemporaryDir mountPoint_;
  bool mounted_ = false;
  std::string skipReason_;
};

}  // namespace lumenfold::testing

// Skips the test when the mount could not be made, with the reason.
#define SKIP_WITHOUT_MOUNT(mount)                                 \
  do {                                                            \
    if (!(mount).Mounted()) GTEST_SKIP() << (mount).SkipReason(); \
  } while (false)
