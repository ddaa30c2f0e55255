#include "support/scratch_mount.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace lumenfold::testing {

namespace {

constexpr const char* kSizeOption = "size=256k";

// Writes one file until the disk refuses more: afterwards no file's data
// fits, though an empty file can still be made.
bool FillToTheBrim(const std::string& folder) {
  const int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  const std::vector<char> block(4096, 'x');
  bool full = false;
  for (;;) {
    const ssize_t written = write(fd, block.data(), block.size());
    if (written > 0) continue;
    if (written < 0 && errno == EINTR) continue;
    full = written < 0 && errno == ENOSPC;
    break;
  }
  close(fd);
  return full;
}

}  // namespace

ScratchMount::ScratchMount(Kind kind) {
  const std::string folder = Folder();
  const unsigned long flags = MS_NOSUID | MS_NODEV | (kind == Kind::ReadOnly ? MS_RDONLY : 0);
  if (!mountPoint_.isValid()) {
    skipReason_ = "no temporary folder to mount a tmpfs on";
    return;
  }
  if (mount("tmpfs", folder.c_str(), "tmpfs", flags, kSizeOption) != 0) {
    skipReason_ = std::string("cannot mount a tmpfs here (") + std::strerror(errno) +
                  "): needs root or a container that allows mounts";
    return;
  }
  mounted_ = true;
  if (kind == Kind::Full && !FillToTheBrim(folder)) {
    skipReason_ = "the scratch tmpfs could not be filled";
    umount2(folder.c_str(), MNT_DETACH);
    mounted_ = false;
  }
}

ScratchMount::~ScratchMount() {
  if (mounted_) umount2(Folder().c_str(), MNT_DETACH);
}

std::string ScratchMount::Folder() const {
  return mountPoint_.path().toStdString();
}

}  // namespace lumenfold::testing
