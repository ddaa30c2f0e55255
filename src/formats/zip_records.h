#pragma once

#include <cstddef>
#include <cstdint>

#include "base/byte_order.h"

namespace lumenfold::zip {

// The three records of a ZIP archive the packs use, field by field, for
// the pack reader and the pack writer alike. Every field is little-endian.

// Before each member's data: the header, then the name and the extra field.
struct LocalHeader {
  static constexpr std::uint32_t kSignature = 0x04034b50;  // "PK\3\4"
  static constexpr std::size_t kSize = 30;
  static constexpr Le32Field signature{0};
  static constexpr Le16Field versionNeeded{4};
  static constexpr Le16Field flags{6};
  static constexpr Le16Field method{8};
  static constexpr Le16Field modifiedTime{10};
  static constexpr Le16Field modifiedDate{12};
  static constexpr Le32Field crc{14};
  static constexpr Le32Field compressedSize{18};
  static constexpr Le32Field uncompressedSize{22};
  static constexpr Le16Field nameLength{26};
  static constexpr Le16Field extraLength{28};
  static_assert(extraLength.End() == kSize);
};

// One per member in the central directory: the header, then the name, the
// extra field and the comment.
struct CentralHeader {
  static constexpr std::uint32_t kSignature = 0x02014b50;  // "PK\1\2"
  static constexpr std::size_t kSize = 46;
  static constexpr Le32Field signature{0};
  static constexpr Le16Field versionMadeBy{4};
  static constexpr Le16Field versionNeeded{6};
  static constexpr Le16Field flags{8};
  static constexpr Le16Field method{10};
  static constexpr Le16Field modifiedTime{12};
  static constexpr Le16Field modifiedDate{14};
  static constexpr Le32Field crc{16};
  static constexpr Le32Field compressedSize{20};
  static constexpr Le32Field uncompressedSize{24};
  static constexpr Le16Field nameLength{28};
  static constexpr Le16Field extraLength{30};
  static constexpr Le16Field commentLength{32};
  static constexpr Le16Field diskStart{34};
  static constexpr Le16Field internalAttributes{36};
  static constexpr Le32Field externalAttributes{38};
  static constexpr Le32Field localHeaderOffset{42};
  static_assert(localHeaderOffset.End() == kSize);
};

// The end of the central directory, last in the archive but for its comment.
struct EndRecord {
  static constexpr std::uint32_t kSignature = 0x06054b50;  // "PK\5\6"
  static constexpr std::size_t kSize = 22;
  static constexpr Le32Field signature{0};
  static constexpr Le16Field diskNumber{4};
  static constexpr Le16Field directoryDisk{6};
  static constexpr Le16Field entriesOnDisk{8};
  static constexpr Le16Field entries{10};
  static constexpr Le32Field directorySize{12};
  static constexpr Le32Field directoryOffset{16};
  static constexpr Le16Field commentLength{20};
  static_assert(commentLength.End() == kSize);
};

}  // namespace lumenfold::zip
