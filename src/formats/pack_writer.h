#pragma once

#include <QByteArray>
#include <string>
#include <vector>

#include "base/result.h"

namespace lumenfold {

// One member of a pack to be written: its name inside the pack and its bytes.
struct PackInput {
  std::string name;
  QByteArray bytes;
};

// zlib's level 6: most of the gain of the best level at a fraction of its time.
inline constexpr int kPackDefaultLevel = 6;

// A ZIP archive holding the members in the given order, each deflated (raw
// deflate) or stored when deflating does not make it smaller, with local
// headers, CRC-32s, a central directory and an end record, and fixed
// timestamps so that the same input gives the same bytes. TooLarge, with
// the reason, when a member cannot be held: a name of 512 bytes or more
// (the reader would refuse the pack), more than 65535 members, or a pack
// of 4 GiB or more.
[[nodiscard]] Result<QByteArray> BuildPack(const std::vector<PackInput>& members,
                                           int level = kPackDefaultLevel);

// BuildPack written to path atomically: the previous file stays whole when
// anything fails.
[[nodiscard]] Status WritePack(const std::string& path, const std::vector<PackInput>& members,
                               int level = kPackDefaultLevel);

}  // namespace lumenfold
