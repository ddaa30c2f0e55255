#include "base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "base/paths.h"
#include "base/text_codec.h"

namespace lumenfold {

namespace {

// The system's own words for errno, with the kind of failure it is.
Error<> SystemFailure(int error, ErrorCode otherwise) {
  ErrorCode code = otherwise;
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      code = ErrorCode::NotFound;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      code = ErrorCode::NoPermission;
      break;
    case ENOSPC:
    case EDQUOT:
      code = ErrorCode::NoSpace;
      break;
    default:
      break;
  }
  return Fail(code, std::strerror(error));
}

}  // namespace

Status WriteFileAtomically(const std::string& path, const QByteArray& bytes) {
  QSaveFile file(PathToQString(path));
  // A short write (a full disk) leaves the file's own error unspecified;
  // the system's errno from the failing call says what happened, so it is
  // cleared before each step.
  const auto failure = [&]() -> Error<> {
    if (errno != 0) return SystemFailure(errno, ErrorCode::WriteFailed);
    return Fail(ErrorCode::WriteFailed, file.errorString().toStdString());
  };
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) return failure();
  // A write that fits the device's buffer only reaches the disk on the
  // flush, and commit() would rename the file even when that flush fails
  // (a full disk): the flush is checked here, before anything is replaced.
  errno = 0;
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    Error<> failed = failure();
    file.cancelWriting();
    return failed;
  }
  errno = 0;
  if (!file.commit()) return failure();
  return {};
}

bool IsAtomicWriteLeftover(std::string_view name, std::string* finalName) {
  // Where the file system has no unnamed files, and for the moment before
  // the rename everywhere, the temporary file is the final name with
  // ".XXXXXX" added, each X replaced by a letter.
  constexpr std::size_t kUniquePart = 6;
  if (name.size() < kUniquePart + 2 || name[name.size() - kUniquePart - 1] != '.') return false;
  const std::string_view unique = name.substr(name.size() - kUniquePart);
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!std::all_of(unique.begin(), unique.end(), letter)) return false;
  if (finalName != nullptr) *finalName = std::string(name.substr(0, name.size() - kUniquePart - 1));
  return true;
}

Status ReplaceLinkWithFile(const std::string& path) {
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return {};
  const auto fail = [&path](const QString& why) {
    return Fail(ErrorCode::WriteFailed,
                QCoreApplication::translate("Files",
                                            "%1 is a link to another file, and no file of its own "
                                            "could be made in its place: %2")
                    .arg(QString::fromStdString(path), why)
                    .toStdString());
  };
  // The same kind of name as the atomic writer's, so that a crash here
  // leaves a file that is tidied away like any other interrupted write.
  QTemporaryFile copy(PathToQString(path) + QStringLiteral(".XXXXXX"));
  if (!copy.open()) return fail(copy.errorString());
  // Only the moments until the caller writes the file anew depend on the
  // copy; a huge file is not worth copying for them.
  constexpr std::uint64_t kLargestCopy = 256u << 20;
  if (const Result<RegularFile> target = OpenRegularFile(path);
      target && target->Size() <= kLargestCopy) {
    // The copy keeps the file's permissions; with no file to copy it keeps
    // the temporary file's own, which only its owner may read.
    struct stat targetInfo {};
    if (fstat(target->Descriptor(), &targetInfo) == 0) {
      fchmod(copy.handle(), targetInfo.st_mode & 0777);
    }
    char chunk[64 * 1024];
    for (;;) {
      const ssize_t got = read(target->Descriptor(), chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
      if (got == 0) break;
      if (copy.write(chunk, got) != got) return fail(copy.errorString());
    }
  }
  if (!copy.flush() || fsync(copy.handle()) != 0) {
    return fail(QString::fromLocal8Bit(std::strerror(errno)));
  }
  // rename() replaces the link itself, never what it points at.
  if (::rename(PathFromQString(copy.fileName()).c_str(), path.c_str()) != 0) {
    return fail(QString::fromLocal8Bit(std::strerror(errno)));
  }
  copy.setAutoRemove(false);
  return {};
}

int RemoveLeftoverFiles(const std::string& folder,
                        const std::function<bool(std::string_view)>& isLeftover,
                        std::chrono::seconds minimumAge) {
  const QDir dir(PathToQString(folder));
  const auto newest = std::chrono::system_clock::now() - minimumAge;
  int removed = 0;
  for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    const std::string name = PathFromQString(entry);
    if (!isLeftover(name)) continue;
    const std::string path = JoinPath(folder, {name});
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (std::chrono::system_clock::from_time_t(info.st_mtime) > newest) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    size_ = other.size_;
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (descriptor_ >= 0) close(descriptor_);
}

int RegularFile::Release() {
  return std::exchange(descriptor_, -1);
}

Result<RegularFile> OpenRegularFile(const std::string& path) {
  if (path.empty())
    return Fail(ErrorCode::NotFound,
                QCoreApplication::translate("Files", "No file was named").toStdString());
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return SystemFailure(errno, ErrorCode::ReadFailed);
  RegularFile file(descriptor, 0);
  struct stat info {};
  if (fstat(descriptor, &info) != 0) return SystemFailure(errno, ErrorCode::ReadFailed);
  if (!S_ISREG(info.st_mode) || info.st_size < 0) {
    return Fail(ErrorCode::NotRegularFile,
                QCoreApplication::translate("Files", "It is not a regular file").toStdString());
  }
  // Reads of a regular file then wait for the disk as usual.
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return SystemFailure(errno, ErrorCode::ReadFailed);
  }
  return RegularFile(file.Release(), static_cast<std::uint64_t>(info.st_size));
}

Result<QByteArray> ReadRegularFile(const std::string& path, std::uint64_t maxBytes) {
  Result<RegularFile> file = OpenRegularFile(path);
  if (!file) return file.Failure();
  // QByteArray holds less than 2 GiB on any build that matters here.
  const std::uint64_t limit = std::min<std::uint64_t>(maxBytes, 0x7FFFFFF0u);
  const auto tooLarge = [limit] {
    return Fail(ErrorCode::TooLarge,
                QCoreApplication::translate("Files", "It is larger than %1 bytes")
                    .arg(limit)
                    .toStdString());
  };
  if (file->Size() > limit) return tooLarge();
  const auto readSome = [&file](char* at, std::size_t room) {
    for (;;) {
      const ssize_t got = read(file->Descriptor(), at, room);
      if (got >= 0 || errno != EINTR) return got;
    }
  };
  const std::uint64_t stated = file->Size();
  QByteArray bytes(static_cast<qsizetype>(stated), Qt::Uninitialized);
  std::uint64_t done = 0;
  while (done < stated) {
    const ssize_t got = readSome(bytes.data() + done, stated - done);
    if (got < 0) return SystemFailure(errno, ErrorCode::ReadFailed);
    if (got == 0) break;
    done += static_cast<std::uint64_t>(got);
  }
  bytes.truncate(static_cast<qsizetype>(done));
  // The stated size is a first guess only: a file may grow while it is
  // read, and some (under /proc) state none at all.
  if (done == stated) {
    char more[64 * 1024];
    for (;;) {
      const ssize_t got = readSome(more, sizeof more);
      if (got < 0) return SystemFailure(errno, ErrorCode::ReadFailed);
      if (got == 0) break;
      if (static_cast<std::uint64_t>(got) > limit - done) return tooLarge();
      bytes.append(more, got);
      done += static_cast<std::uint64_t>(got);
    }
  }
  return bytes;
}

Result<QByteArray> ReadRegularFileStart(const std::string& path, std::size_t maxBytes) {
  const Result<RegularFile> file = OpenRegularFile(path);
  if (!file) return file.Failure();
  const std::size_t wanted = static_cast<std::size_t>(
      std::min<std::uint64_t>({std::uint64_t{maxBytes}, file->Size(), std::uint64_t{0x7FFFFFF0u}}));
  QByteArray bytes(static_cast<qsizetype>(wanted), Qt::Uninitialized);
  std::size_t done = 0;
  while (done < wanted) {
    const ssize_t got = read(file->Descriptor(), bytes.data() + done, wanted - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return SystemFailure(errno, ErrorCode::ReadFailed);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.truncate(static_cast<qsizetype>(done));
  return bytes;
}

bool FileExists(const std::string& path) {
  return QFileInfo::exists(PathToQString(path));
}

Status MakeFolder(const std::string& path) {
  if (path.empty())
    return Fail(ErrorCode::NotFound,
                QCoreApplication::translate("Files", "no folder was named").toStdString());
  for (std::size_t end = 1; end <= path.size(); ++end) {
    if (end < path.size() && path[end] != '/') continue;
    const std::string level = path.substr(0, end);
    if (::mkdir(level.c_str(), 0777) == 0 || errno == EEXIST) continue;
    const int error = errno;
    const ErrorCode code = error == EACCES || error == EPERM || error == EROFS
                               ? ErrorCode::NoPermission
                           : error == ENOSPC || error == EDQUOT ? ErrorCode::NoSpace
                           : error == ENOTDIR                   ? ErrorCode::NotRegularFile
                                                                : ErrorCode::WriteFailed;
    return Fail(code, QCoreApplication::translate("Files", "The folder %1 could not be made: %2.")
                          .arg(QString::fromStdString(level))
                          .arg(QString::fromLocal8Bit(std::strerror(error)))
                          .toStdString());
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return Fail(ErrorCode::NotRegularFile,
                QCoreApplication::translate("Files", "%1 is there, but it is not a folder.")
                    .arg(QString::fromStdString(path))
                    .toStdString());
  }
  return {};
}

Status CreateNewFolder(const std::string& path) {
  if (path.empty())
    return Fail(ErrorCode::NotFound,
                QCoreApplication::translate("Files", "No folder was named").toStdString());
  if (::mkdir(path.c_str(), 0777) != 0) return SystemFailure(errno, ErrorCode::WriteFailed);
  return {};
}

Status RemoveFile(const std::string& path) {
  if (path.empty())
    return Fail(ErrorCode::NotFound,
                QCoreApplication::translate("Files", "No file was named").toStdString());
  if (::unlink(path.c_str()) != 0) return SystemFailure(errno, ErrorCode::WriteFailed);
  return {};
}

}  // namespace lumenfold
