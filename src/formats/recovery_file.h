#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

#include "base/result.h"
#include "formats/project_extras.h"
#include "formats/project_file.h"

namespace lumenfold {

// The state of an open creation kept for a crash: an 8-byte tag, the
// project number (32-bit little-endian), the creation exactly as a project
// file holds it, then what the project's extras file would hold (the words
// in any script, the photo placed upright).
inline constexpr char kRecoveryTag[8] = {'L', 'F', 'R', 'E', 'C', 'O', 'V', '1'};
inline constexpr std::size_t kRecoveryFileSize = sizeof kRecoveryTag + 4 + kProjectFileSize;
// The whole file, its extras part at the most they take.
inline constexpr std::size_t kRecoveryFileLimit = kRecoveryFileSize + kProjectExtrasLimit;

struct RecoveredCreation {
  std::int32_t projectNumber = 0;
  ProjectFile project;
  ProjectExtras extras;
};

QByteArray EncodeRecoveryFile(const RecoveredCreation& creation);

// Refused with a reason: shorter than its fixed part or longer than its
// limit, another tag, a negative number, a project part the project reader
// refuses or an extras part the extras reader refuses. Without an extras
// part the photo counts as placed upright, as this program places it.
Result<RecoveredCreation> DecodeRecoveryFile(QByteArrayView bytes);

}  // namespace lumenfold
