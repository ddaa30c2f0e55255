#include "formats/recovery_file.h"

#include <QCoreApplication>
#include <cstring>

#include "base/byte_order.h"

namespace lumenfold {

namespace {

constexpr qsizetype kNumberAt = sizeof kRecoveryTag;
constexpr qsizetype kProjectAt = kNumberAt + 4;

}  // namespace

QByteArray EncodeRecoveryFile(const RecoveredCreation& creation) {
  QByteArray bytes(kProjectAt, '\0');
  std::memcpy(bytes.data(), kRecoveryTag, sizeof kRecoveryTag);
  WriteLe32(bytes.data() + kNumberAt, std::uint32_t(creation.projectNumber));
  bytes.append(EncodeProjectFile(creation.project));
  bytes.append(EncodeProjectExtras(creation.extras));
  return bytes;
}

Result<RecoveredCreation> DecodeRecoveryFile(QByteArrayView bytes) {
  if (std::size_t(bytes.size()) < kRecoveryFileSize ||
      std::size_t(bytes.size()) > kRecoveryFileLimit) {
    return Fail(ErrorCode::Malformed,
                QCoreApplication::translate(
                    "Recovery", "it is %1 bytes long, not between the %2 and %3 of a recovery file")
                    .arg(bytes.size())
                    .arg(qulonglong(kRecoveryFileSize))
                    .arg(qulonglong(kRecoveryFileLimit))
                    .toStdString());
  }
  if (std::memcmp(bytes.data(), kRecoveryTag, sizeof kRecoveryTag) != 0) {
    return Fail(ErrorCode::Unsupported,
                QCoreApplication::translate("Recovery", "it is not a recovery file of this program")
                    .toStdString());
  }
  RecoveredCreation creation;
  creation.projectNumber = std::int32_t(ReadLe32(bytes.data() + kNumberAt));
  if (creation.projectNumber < 0) {
    return Fail(
        ErrorCode::Malformed,
        QCoreApplication::translate("Recovery", "its project number is negative").toStdString());
  }
  std::optional<ProjectFile> project =
      DecodeProjectFile(bytes.sliced(kProjectAt, qsizetype(kProjectFileSize)));
  if (!project)
    return Fail(
        ErrorCode::Malformed,
        QCoreApplication::translate("Recovery", "the creation in it is damaged").toStdString());
  creation.project = std::move(*project);
  const QByteArrayView extras = bytes.sliced(qsizetype(kRecoveryFileSize));
  if (extras.isEmpty()) {
    creation.extras.photoUpright = true;
    return creation;
  }
  Result<ProjectExtras> decoded = DecodeProjectExtras(extras);
  if (!decoded) {
    return Fail(ErrorCode::Malformed,
                QCoreApplication::translate("Recovery", "the texts kept with it are damaged: %1")
                    .arg(QString::fromStdString(decoded.Reason()))
                    .toStdString());
  }
  creation.extras = std::move(decoded).Value();
  return creation;
}

}  // namespace lumenfold
