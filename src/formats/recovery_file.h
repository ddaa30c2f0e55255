#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

#include "base/result.h"
#include "formats/project_file.h"

namespace lumenfold {

// The state of an open creation kept for a crash: an 8-byte tag, the
// project number (32-bit little-endian), then the creation exactly as a
// project file holds it.
inline constexpr char kRecoveryTag[8] = {'L', 'F', 'R', 'E', 'C', 'O', 'V', '1'};
inline constexpr std::size_t kRecoveryFileSize = sizeof kRecoveryTag + 4 + kProjectFileSize;

struct RecoveredCreation {
  std::int32_t projectNumber = 0;
  ProjectFile project;
};

QByteArray EncodeRecoveryFile(const RecoveredCreation& creation);

// Refused with a reason: any other size, another tag, a negative number or
// a project part the project reader refuses.
Result<RecoveredCreation> DecodeRecoveryFile(QByteArrayView bytes);

}  // namespace lumenfold
