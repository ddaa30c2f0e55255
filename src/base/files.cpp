#include "base/files.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "base/text_codec.h"

namespace lumenfold {

bool WriteFileAtomically(const std::string& path, const QByteArray& bytes, std::string* reason) {
  QSaveFile file(PathToQString(path));
  // A short write (a full disk) leaves the file's own error unspecified;
  // the system's errno from the failing call says what happened, so it is
  // cleared before each step.
  const auto fail = [&] {
    if (reason != nullptr) {
      *reason = errno != 0 ? std::string(std::strerror(errno)) : file.errorString().toStdString();
    }
    return false;
  };
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) return fail();
  // A write that fits the device's buffer only reaches the disk on the
  // flush, and commit() would rename the file even when that flush fails
  // (a full disk): the flush is checked here, before anything is replaced.
  errno = 0;
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    fail();
    file.cancelWriting();
    return false;
  }
  errno = 0;
  return file.commit() || fail();
}

std::optional<QByteArray> ReadWholeFile(const std::string& path) {
  QFile file(PathToQString(path));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

bool FileExists(const std::string& path) {
  return QFileInfo::exists(PathToQString(path));
}

bool MakeFolder(const std::string& path) {
  return QDir().mkpath(PathToQString(path));
}

bool CreateNewFolder(const std::string& path) {
  return !path.empty() && ::mkdir(path.c_str(), 0777) == 0;
}

bool RemoveFile(const std::string& path) {
  return QFile::remove(PathToQString(path));
}

}  // namespace lumenfold
