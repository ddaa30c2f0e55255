#pragma once

#include <QByteArray>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_source.h"

namespace lumenfold {

// Read-only access to pack files: ZIP archives of stored and deflated
// members, located through the central directory. Archives are opened for
// one operation, their members looked up by name across all of them (the
// newest archive first) and read through one of seven slots.

inline constexpr std::size_t kPackNameMax = 128;  // longer names are cut to this
inline constexpr int kPackSlotCount = 7;
// A member is not opened when it claims to unpack to more than this.
inline constexpr std::uint32_t kPackMemberLimit = 256u * 1024 * 1024;
// Deflate codes a run of 258 bytes in no less than 2 bits, so no stream
// inflates to more than 1032 times its size; a deflated member is opened
// for at most that many bytes, whatever its directory entry states. A
// lower ratio would refuse real pictures: a blank 3000x2400 PNG written
// without compression inside deflates about 800:1 in a pack.
inline constexpr std::uint32_t kDeflateMaxRatio = 1032;
// What one opening may inflate in all: forty times the interface art pack,
// twice the largest member, more than a full group of deflated frames of
// half a megabyte each (the frames of the library are stored, not
// deflated, and cost nothing).
inline constexpr std::uint64_t kPackOpeningInflateBudget = 512ull * 1024 * 1024;

// Whether a member opens, or why not. The member table holds each entry's
// verdict on its own bytes (Readable, PastTheEnd, TooLarge or Overlapping),
// decided when the archive is opened.
enum class PackMemberResult : std::uint8_t {
  Readable,
  NotFound,     // no open archive holds the name
  NoFreeSlot,   // all seven slots are in use
  PastTheEnd,   // its local header or data run past the end of the pack
  TooLarge,     // it claims more than kPackMemberLimit
  Overlapping,  // its bytes overlap another member's or the central directory
  BudgetSpent,  // the opening's inflate budget cannot cover it
  NoMemory,     // its inflater could not start
};

std::string_view DescribePackMemberResult(PackMemberResult result);

struct PackEntry {
  std::uint32_t localHeaderOffset = 0;
  std::uint32_t compressedSize = 0;
  std::uint32_t uncompressedSize = 0;  // as the directory states it
  std::int32_t hash = 0;               // PackNameHash(name)
  std::string name;                    // at most kPackNameMax bytes, no NUL
  std::uint16_t method = 0;            // 0 stored, 8 deflated (as the directory says)
  std::uint64_t dataStart = 0;         // absolute position of the first data byte
  PackMemberResult status = PackMemberResult::Readable;
};

// An open pack and its member table, sorted by ascending hash. The pack is
// a file or bytes in memory; source reads either.
struct PackArchive {
  int file = -1;     // the pack's file descriptor, owned; -1 for bytes in memory
  QByteArray bytes;  // the pack itself when it was given as bytes
  ByteSource source;
  std::vector<PackEntry> entries;

  PackArchive() = default;
  PackArchive(const PackArchive&) = delete;
  PackArchive& operator=(const PackArchive&) = delete;
  ~PackArchive();
};

// Inflated bytes that the members opened in one opening may still claim.
// One opening runs from the first archive opened to CloseAllPackArchives;
// the readers of one index build, one per thread, share one budget.
class PackInflateBudget {
 public:
  explicit PackInflateBudget(std::uint64_t bytes) : left_(bytes) {}
  // All of bytes from what is left, or nothing when less is left.
  bool Take(std::uint64_t bytes);
  // Bytes taken before, handed back for others to take.
  void Give(std::uint64_t bytes) { left_.fetch_add(bytes, std::memory_order_relaxed); }
  std::uint64_t Left() const { return left_.load(std::memory_order_relaxed); }
  // How many times Take found too little left.
  std::uint64_t Refusals() const { return refusals_.load(std::memory_order_relaxed); }

 private:
  std::atomic<std::uint64_t> left_;
  std::atomic<std::uint64_t> refusals_{0};
};

// The inflater of a deflated member, kept apart from the slot so that the
// reader record stays movable (the zlib stream points back at itself).
struct PackInflater;

struct PackSlot {
  bool inUse = false;
  std::uint64_t dataStart = 0;  // absolute file position of the first data byte
  std::uint32_t position = 0;   // member data bytes taken from the file so far
  std::uint32_t compressedSize = 0;
  std::uint32_t uncompressedSize = 0;    // at most kDeflateMaxRatio x compressedSize
  bool deflated = false;                 // the two sizes differ
  const PackArchive* archive = nullptr;  // borrowed
  std::unique_ptr<PackInflater> inflater;
  std::uint64_t delivered = 0;    // bytes handed out or skipped so far
  std::uint64_t budgetTaken = 0;  // what it took from the opening's budget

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
  // The current opening's budget: made with kPackOpeningInflateBudget by
  // the first archive opened unless one was given before, and dropped by
  // CloseAllPackArchives. Every deflated member takes its size from it when
  // it opens, so the buffers callers make for the members are bounded too.
  std::shared_ptr<PackInflateBudget> budget;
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

// The member table of a pack read through source, every entry's status
// decided; the reason when the pack is refused as a whole (then entries is
// empty). Nothing the pack states is trusted: a count, offset or size that
// runs past the source ends the parse.
struct PackDirectory {
  PackOpenResult result = PackOpenResult::Opened;
  std::vector<PackEntry> entries;
};
PackDirectory ParsePackDirectory(const ByteSource& source);

// Opens installFolder/folder/fileName and, when it parses, makes it the
// newest archive. Names with a ".." component or a leading dot in folder
// or fileName are not opened.
void OpenPackArchive(PackReader& reader, const std::string& installFolder, std::string_view folder,
                     std::string_view fileName);

// The same for a path as it is, telling why a file was refused.
PackOpenResult OpenPackArchiveFile(PackReader& reader, const std::string& path);

// The same for a pack held in memory; the archive keeps the bytes.
PackOpenResult OpenPackArchiveBytes(PackReader& reader, QByteArray bytes);

// Closes every archive (and any slot still open on one).
void CloseAllPackArchives(PackReader& reader);

// The member's uncompressed size, with slot set to 1..7; 0 with slot 0 when
// it does not open, with the reason in why when given. A deflated member
// opens with at most kDeflateMaxRatio times its compressed size, and only
// while the opening's budget covers that size. A member of size 0 opens
// with a slot: test the slot, not the size.
std::uint32_t OpenPackMember(PackReader& reader, std::string_view name, int& slot,
                             PackMemberResult* why = nullptr);

// The next count bytes of the member into buffer, or skipped when buffer is
// null. A stored member refuses a request that runs past its end whole; a
// deflated one stops where its data ends, and never delivers more than the
// size it opened with.
void ReadPackMember(PackReader& reader, void* buffer, std::uint32_t count, int slot);

void ClosePackMember(PackReader& reader, int slot);

// Hands the opening's budget back what the member in slot took when it
// opened. For a member measured against the picture it holds, once that
// picture is made: such a member costs the budget only while it is read.
void FreePackMemberBudget(PackReader& reader, int slot);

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
