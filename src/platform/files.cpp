/*
 * Small file operations on std::string paths that report failure by their return value.
 */
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <sys/stat.h>

#include "platform/text_codec.h"

namespace lumenfold {

// QSaveFile writes to a temporary file and renames it in commit(), so a failed write leaves an
// existing file as it was.
bool WriteFileAtomically(const std::string& path, const QByteArray& bytes) {
  QSaveFile file(PathToQString(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

std::optional<QByteArray> ReadWholeFile(const std::string& path) {
  QFile file(PathToQString(path));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  // readAll() returns what it got even after an error, so the error state tells a broken read from
  // an empty file.
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

bool FileExists(const std::string& path) { return QFileInfo::exists(PathToQString(path)); }

bool MakeFolder(const std::string& path) { return QDir().mkpath(PathToQString(path)); }

// Unlike MakeFolder, this fails when the name already exists, so true means this call made the
// folder.
bool CreateNewFolder(const std::string& path) {
  return !path.empty() && ::mkdir(path.c_str(), 0777) == 0;
}

bool RemoveFile(const std::string& path) { return QFile::remove(PathToQString(path)); }

}  // namespace lumenfold
