#include "formats/recovery_file.h"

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
                "it is " + std::to_string(bytes.size()) + " bytes long, not between the " +
                    std::to_string(kRecoveryFileSize) + " and " +
                    std::to_string(kRecoveryFileLimit) + " of a recovery file");
  }
  if (std::memcmp(bytes.data(), kRecoveryTag, sizeof kRecoveryTag) != 0) {
    return Fail(ErrorCode::Unsupported, "it is not a recovery file of this program");
  }
  RecoveredCreation creation;
  creation.projectNumber = std::int32_t(ReadLe32(bytes.data() + kNumberAt));
  if (creation.projectNumber < 0) {
    return Fail(ErrorCode::Malformed, "its project number is negative");
  }
  std::optional<ProjectFile> project =
      DecodeProjectFile(bytes.sliced(kProjectAt, qsizetype(kProjectFileSize)));
  if (!project) return Fail(ErrorCode::Malformed, "the creation in it is damaged");
  creation.project = std::move(*project);
  const QByteArrayView extras = bytes.sliced(qsizetype(kRecoveryFileSize));
  if (extras.isEmpty()) {
    creation.extras.photoUpright = true;
    return creation;
  }
  Result<ProjectExtras> decoded = DecodeProjectExtras(extras);
  if (!decoded) {
    return Fail(ErrorCode::Malformed, "the texts kept with it are damaged: " + decoded.Reason());
  }
  creation.extras = std::move(decoded).Value();
  return creation;
}

}  // namespace lumenfold
