#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumenfold {

// Read-only access to pack files: ZIP archives of stored and deflated
// members, located through the central directory. Archives are opened for
// one operation, their members looked up by name across all of them (the
// newest archive first) and read through one of seven slots.

inline constexpr std::size_t kPackNameMax = 128;  // longer names are cut to this
inline constexpr int kPackSlotCount = 7;
// A member is not opened when it claims to unpack to more than this.
inline constexpr std::uint32_t kPackMemberLimit = 256u * 1024 * 1024;

struct PackEntry {
  std::uint32_t localHeaderOffset = 0;
  std::uint32_t compressedSize = 0;
  std::uint32_t uncompressedSize = 0;
  std::int32_t hash = 0;     // PackNameHash(name)
  std::string name;          // at most kPackNameMax bytes, no NUL
  std::uint16_t method = 0;  // 0 stored, 8 deflated (as the directory says)
};

// An open pack file and its member table, sorted by ascending hash.
struct PackArchive {
  int file = -1;  // the pack's file descriptor, owned
  std::uint64_t fileSize = 0;
  std::vector<PackEntry> entries;

  PackArchive() = default;
  PackArchive(const PackArchive&) = delete;
  PackArchive& operator=(const PackArchive&) = delete;
  ~PackArchive();
};

// The inflater of a deflated member, kept apart from the slot so that the
// reader record stays movable (the zlib stream points back at itself).
struct PackInflater;

struct PackSlot {
  bool inUse = false;
  std::uint64_t dataStart = 0;  // absolute file position of the first data byte
  std::uint32_t position = 0;   // member data bytes taken from the file so far
  std::uint32_t compressedSize = 0;
  std::uint32_t uncompressedSize = 0;
  bool deflated = false;                 // the two sizes differ
  const PackArchive* archive = nullptr;  // borrowed
  std::unique_ptr<PackInflater> inflater;
  std::uint64_t delivered = 0;  // bytes handed out or skipped so far

  PackSlot();
  PackSlot(PackSlot&&) noexcept;
  PackSlot& operator=(PackSlot&&) noexcept;
  ~PackSlot();
};

// The archive list, newest first, and the seven read slots (slot n is
// slots[n - 1]).
struct PackReader {
  std::vector<std::unique_ptr<PackArchive>> archives;
  std::array<PackSlot, kPackSlotCount> slots;
};

// Why a pack file was not added to the list.
enum class PackOpenResult {
  Opened,
  Unreadable,         // missing, not a regular file, or a read failed
  NoSignature,        // does not start with a local header signature
  NoEndRecord,        // no end record in the last 4095 bytes
  DamagedDirectory,   // the central directory runs past the file
  UnsupportedMethod,  // a member neither stored nor deflated
  NameTooLong,        // a member name of 512 bytes or more
};

std::string_view DescribePackOpenResult(PackOpenResult result);

// Opens installFolder/folder/fileName and, when it parses, makes it the
// newest archive. Names with a ".." component or a leading dot in folder
// or fileName are not opened.
void OpenPackArchive(PackReader& reader, const std::string& installFolder, std::string_view folder,
                     std::string_view fileName);

// The same for a path as it is, telling why a file was refused.
PackOpenResult OpenPackArchiveFile(PackReader& reader, const std::string& path);

// Closes every archive (and any slot still open on one).
void CloseAllPackArchives(PackReader& reader);

// The member's uncompressed size, with slot set to 1..7; 0 with slot 0 when
// no slot is free or the member is not found, runs past its file or is too
// large. A member of size 0 opens with a slot: test the slot, not the size.
std::uint32_t OpenPackMember(PackReader& reader, std::string_view name, int& slot);

// The next count bytes of the member into buffer, or skipped when buffer is
// null. A stored member refuses a request that runs past its end whole; a
// deflated one stops where its data ends.
void ReadPackMember(PackReader& reader, void* buffer, std::uint32_t count, int slot);

void ClosePackMember(PackReader& reader, int slot);

// Bytes of the member delivered (or skipped) so far through the slot, to
// tell a damaged member from a whole one.
std::uint64_t PackMemberDelivered(const PackReader& reader, int slot);

// The newest archive's member table in table order; empty when none is open.
std::span<const PackEntry> NewestPackMembers(const PackReader& reader);

// h = first byte, then h = (h * 256 + c) mod 997 for each further byte,
// bytes taken as signed, in unsigned 32-bit arithmetic.
std::int32_t PackNameHash(std::string_view name);

// Names compare after folding ASCII A-Z to lower case; the order is that of
// the folded bytes as unsigned values.
bool PackNamesEqual(std::string_view a, std::string_view b);
bool PackNameLess(std::string_view a, std::string_view b);

}  // namespace lumenfold
