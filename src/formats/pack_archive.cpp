#include "formats/pack_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/files.h"
#include "base/paths.h"
#include "formats/zip_records.h"

namespace lumenfold {

namespace {

constexpr std::uint32_t kInflateChunk = 1024;
// Compressed bytes are fetched from the file this many at a time and handed
// to the inflater in chunks of at most kInflateChunk, so that a member is
// not read with one system call per kilobyte.
constexpr std::uint32_t kReadAhead = 64 * 1024;
// Requests smaller than this are inflated ahead into the slot.
constexpr std::uint32_t kInflateAhead = 256 * 1024;

using zip::CentralHeader;
using zip::EndRecord;
using zip::LocalHeader;
constexpr std::uint32_t kEndScanWindow = 4096;
constexpr std::uint32_t kNameLengthLimit = 512;

unsigned char FoldAscii(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Every component of a fixed folder or file name must be a plain name.
bool IsSafeRelativePath(std::string_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (!part.empty() && !IsSafeName(part)) return false;
    start = end + 1;
  }
  return true;
}

PackSlot* SlotAt(PackReader& reader, int slot) {
  if (slot < 1 || slot > kPackSlotCount) return nullptr;
  PackSlot& s = reader.slots[static_cast<std::size_t>(slot - 1)];
  return s.inUse ? &s : nullptr;
}

const PackEntry* FindMember(const PackReader& reader, std::string_view name,
                            const PackArchive** owner) {
  for (const auto& archive : reader.archives) {
    for (const PackEntry& entry : archive->entries) {
      if (PackNamesEqual(entry.name, name)) {
        *owner = archive.get();
        return &entry;
      }
    }
  }
  return nullptr;
}

}  // namespace

struct PackInflater {
  z_stream stream{};
  bool started = false;
  std::vector<unsigned char> staged;  // compressed bytes fetched ahead
  std::uint32_t stagedStart = 0;      // member offset of staged[0]
  std::uint32_t stagedCount = 0;
  // Output inflated ahead for small requests: zlib's fast path needs room
  // to write, so requests of a few KiB are served from here.
  std::vector<unsigned char> ahead;
  std::uint32_t aheadStart = 0;
  std::uint32_t aheadCount = 0;

  ~PackInflater() {
    if (started) inflateEnd(&stream);
  }
};

PackArchive::~PackArchive() {
  if (file >= 0) close(file);
}

PackSlot::PackSlot() = default;
PackSlot::PackSlot(PackSlot&&) noexcept = default;
PackSlot& PackSlot::operator=(PackSlot&&) noexcept = default;
PackSlot::~PackSlot() = default;

namespace {

// Hands the inflater the next chunk of at most kInflateChunk compressed
// bytes; false when the member's data is used up or cannot be read.
bool Refill(PackSlot& slot) {
  PackInflater& inflater = *slot.inflater;
  const std::uint32_t n = std::min(kInflateChunk, slot.compressedSize - slot.position);
  inflater.stream.next_in = inflater.staged.data();
  inflater.stream.avail_in = 0;
  if (n == 0) return false;
  const std::uint32_t stagedEnd = inflater.stagedStart + inflater.stagedCount;
  if (slot.position < inflater.stagedStart || slot.position + n > stagedEnd) {
    const std::uint32_t want = std::min(kReadAhead, slot.compressedSize - slot.position);
    const std::size_t got = slot.archive->source.ReadSomeAt(slot.dataStart + slot.position,
                                                            inflater.staged.data(), want);
    inflater.stagedStart = slot.position;
    inflater.stagedCount = static_cast<std::uint32_t>(got);
    if (got == 0) return false;
  }
  const std::uint32_t offset = slot.position - inflater.stagedStart;
  const std::uint32_t available = std::min(n, inflater.stagedCount - offset);
  inflater.stream.next_in = inflater.staged.data() + offset;
  inflater.stream.avail_in = available;
  slot.position += available;
  return true;
}

// Inflates up to count bytes into out, never past the member's size; the
// number produced.
std::uint32_t InflateInto(PackSlot& slot, unsigned char* out, std::uint32_t count) {
  z_stream& stream = slot.inflater->stream;
  count = static_cast<std::uint32_t>(
      std::min<std::uint64_t>(count, slot.uncompressedSize - std::uint64_t{stream.total_out}));
  stream.next_out = out;
  stream.avail_out = count;
  const uLong target = stream.total_out + count;
  while (stream.total_out < target) {
    const int result = inflate(&stream, Z_NO_FLUSH);
    if (result == Z_STREAM_END) break;
    if (result == Z_BUF_ERROR && stream.avail_in == 0) {
      // The input ran out: the next chunk, or the end of the read when
      // the member has no more data.
      if (!Refill(slot)) break;
      continue;
    }
    if (result != Z_OK) break;
  }
  return count - stream.avail_out;
}

// The next count bytes of output into out, or dropped when out is null;
// the number delivered, short only when the member's data ends.
std::uint32_t TakeInflated(PackSlot& slot, unsigned char* out, std::uint32_t count) {
  PackInflater& inflater = *slot.inflater;
  std::uint32_t done = 0;
  while (done < count) {
    if (inflater.aheadCount > 0) {
      const std::uint32_t n = std::min(count - done, inflater.aheadCount);
      if (out != nullptr) std::memcpy(out + done, inflater.ahead.data() + inflater.aheadStart, n);
      inflater.aheadStart += n;
      inflater.aheadCount -= n;
      done += n;
      continue;
    }
    const std::uint32_t left = count - done;
    if (out != nullptr && left >= kInflateAhead) {
      done += InflateInto(slot, out + done, left);
      break;
    }
    if (inflater.ahead.empty()) inflater.ahead.resize(kInflateAhead);
    inflater.aheadStart = 0;
    inflater.aheadCount = InflateInto(slot, inflater.ahead.data(), kInflateAhead);
    if (inflater.aheadCount == 0) break;  // the member ended
  }
  return done;
}

}  // namespace

std::string_view DescribePackOpenResult(PackOpenResult result) {
  switch (result) {
    case PackOpenResult::Opened:
      return "opened";
    case PackOpenResult::Unreadable:
      return "cannot be read";
    case PackOpenResult::NoSignature:
      return "not a pack (no local header signature at the start)";
    case PackOpenResult::NoEndRecord:
      return "not a pack (no end of central directory record in the last 4095 bytes)";
    case PackOpenResult::DamagedDirectory:
      return "damaged pack (central directory runs past the file)";
    case PackOpenResult::UnsupportedMethod:
      return "unsupported pack (a member is neither stored nor deflated)";
    case PackOpenResult::NameTooLong:
      return "unsupported pack (a member name of 512 bytes or more)";
  }
  return "cannot be read";
}

std::string_view DescribePackMemberResult(PackMemberResult result) {
  switch (result) {
    case PackMemberResult::Readable:
      return "readable";
    case PackMemberResult::NotFound:
      return "not found";
    case PackMemberResult::NoFreeSlot:
      return "no read slot free";
    case PackMemberResult::PastTheEnd:
      return "runs past the end of the pack";
    case PackMemberResult::TooLarge:
      return "is larger than 256 MiB";
    case PackMemberResult::Overlapping:
      return "overlaps another member or the directory";
    case PackMemberResult::BudgetSpent:
      return "would inflate past what one opening of a pack may";
    case PackMemberResult::NoMemory:
      return "cannot be inflated (out of memory)";
  }
  return "cannot be read";
}

bool PackInflateBudget::Take(std::uint64_t bytes) {
  std::uint64_t left = left_.load(std::memory_order_relaxed);
  do {
    if (bytes > left) {
      refusals_.fetch_add(1, std::memory_order_relaxed);
      return false;
    }
  } while (!left_.compare_exchange_weak(left, left - bytes, std::memory_order_relaxed));
  return true;
}

namespace {

// A byte range of the pack, [start, end).
struct Extent {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  PackEntry* entry = nullptr;  // none for the directory
};

// The member's own verdict: where its data starts and whether the file
// holds it. Its bytes are the local header with its name and extra field,
// then the data; they go into extents for the overlap check.
void CheckMember(const ByteSource& source, PackEntry& entry, std::vector<Extent>& extents) {
  unsigned char local[LocalHeader::kSize];
  if (!source.ReadAt(entry.localHeaderOffset, local, LocalHeader::kSize)) {
    entry.status = PackMemberResult::PastTheEnd;
    return;
  }
  entry.dataStart = std::uint64_t{entry.localHeaderOffset} + LocalHeader::kSize +
                    LocalHeader::nameLength.From(local) + LocalHeader::extraLength.From(local);
  if (!source.Holds(entry.dataStart, entry.compressedSize)) {
    entry.status = PackMemberResult::PastTheEnd;
    return;
  }
  if (entry.uncompressedSize > kPackMemberLimit) entry.status = PackMemberResult::TooLarge;
  extents.push_back({entry.localHeaderOffset, entry.dataStart + entry.compressedSize, &entry});
}

// Marks every member whose bytes overlap another member's or the
// directory's. In a sweep by start, an extent overlaps an earlier one
// exactly when it starts before the furthest end so far; the owner of that
// end overlaps it as well.
void MarkOverlaps(std::vector<Extent>& extents) {
  std::sort(extents.begin(), extents.end(),
            [](const Extent& a, const Extent& b) { return a.start < b.start; });
  const Extent* furthest = nullptr;
  auto mark = [](const Extent& e) {
    if (e.entry != nullptr) e.entry->status = PackMemberResult::Overlapping;
  };
  for (const Extent& extent : extents) {
    if (extent.start >= extent.end) continue;
    if (furthest != nullptr && extent.start < furthest->end) {
      mark(extent);
      mark(*furthest);
    }
    if (furthest == nullptr || extent.end > furthest->end) furthest = &extent;
  }
}

}  // namespace

PackDirectory ParsePackDirectory(const ByteSource& source) {
  PackDirectory directory;
  auto refuse = [&directory](PackOpenResult result) {
    directory.result = result;
    directory.entries.clear();
    return std::move(directory);
  };
  const std::uint64_t size = source.Size();

  unsigned char signature[4];
  if (!source.ReadAt(0, signature, 4)) {
    return refuse(size < 4 ? PackOpenResult::NoSignature : PackOpenResult::Unreadable);
  }
  if (LocalHeader::signature.From(signature) != LocalHeader::kSignature) {
    return refuse(PackOpenResult::NoSignature);
  }
  if (size < EndRecord::kSize) return refuse(PackOpenResult::NoEndRecord);

  // Positions size - 22 down to size - 4095: a comment of up to 4073 bytes.
  std::uint64_t p = size - EndRecord::kSize;
  bool found = false;
  while (p + kEndScanWindow > size) {
    if (!source.ReadAt(p, signature, 4)) return refuse(PackOpenResult::Unreadable);
    if (EndRecord::signature.From(signature) == EndRecord::kSignature) {
      found = true;
      break;
    }
    if (p == 0) break;
    --p;
  }
  if (!found) return refuse(PackOpenResult::NoEndRecord);

  unsigned char record[EndRecord::kSize];
  if (!source.ReadAt(p, record, EndRecord::kSize)) return refuse(PackOpenResult::Unreadable);
  const std::uint16_t count = EndRecord::entries.From(record);
  const std::uint64_t directoryStart = EndRecord::directoryOffset.From(record);
  std::uint64_t at = directoryStart;
  std::vector<PackEntry>& entries = directory.entries;
  entries.resize(count);

  for (PackEntry& entry : entries) {
    unsigned char header[CentralHeader::kSize];
    if (!source.ReadAt(at, header, CentralHeader::kSize)) {
      return refuse(PackOpenResult::DamagedDirectory);
    }
    const std::uint16_t method = CentralHeader::method.From(header);
    if (method != 0 && method != 8) return refuse(PackOpenResult::UnsupportedMethod);
    const std::uint16_t nameLength = CentralHeader::nameLength.From(header);
    if (nameLength >= kNameLengthLimit) return refuse(PackOpenResult::NameTooLong);
    char name[kNameLengthLimit] = {};
    if (nameLength != 0 && !source.ReadAt(at + CentralHeader::kSize, name, nameLength)) {
      return refuse(PackOpenResult::DamagedDirectory);
    }
    entry.localHeaderOffset = CentralHeader::localHeaderOffset.From(header);
    entry.compressedSize = CentralHeader::compressedSize.From(header);
    entry.uncompressedSize = CentralHeader::uncompressedSize.From(header);
    entry.method = method;
    // The stored name ends at its first NUL and holds at most 128 bytes.
    entry.name.assign(name, strnlen(name, kPackNameMax));
    entry.hash = PackNameHash(entry.name);
    at += CentralHeader::kSize + nameLength + CentralHeader::extraLength.From(header) +
          CentralHeader::commentLength.From(header);
  }

  // The directory as far as it was read, and the end record with its
  // comment, belong to no member.
  std::vector<Extent> extents = {{directoryStart, std::min(at, size), nullptr}, {p, size, nullptr}};
  extents.reserve(entries.size() + 2);
  for (PackEntry& entry : entries) CheckMember(source, entry, extents);
  MarkOverlaps(extents);

  // Stable, so that members of equal hash keep their directory order and
  // the first match of a lookup does not depend on the sort.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const PackEntry& a, const PackEntry& b) { return a.hash < b.hash; });
  return directory;
}

namespace {

PackOpenResult AddArchive(PackReader& reader, std::unique_ptr<PackArchive> archive) {
  PackDirectory directory = ParsePackDirectory(archive->source);
  if (directory.result != PackOpenResult::Opened) return directory.result;
  archive->entries = std::move(directory.entries);
  if (!reader.budget)
    reader.budget = std::make_shared<PackInflateBudget>(kPackOpeningInflateBudget);
  reader.archives.insert(reader.archives.begin(), std::move(archive));
  return PackOpenResult::Opened;
}

}  // namespace

PackOpenResult OpenPackArchiveFile(PackReader& reader, const std::string& path) {
  auto archive = std::make_unique<PackArchive>();
  Result<RegularFile> opened = OpenRegularFile(path);
  if (!opened) return PackOpenResult::Unreadable;
  const std::uint64_t size = opened->Size();
  archive->file = opened->Release();
  archive->source = ByteSource::OverFile(archive->file, size);
  return AddArchive(reader, std::move(archive));
}

PackOpenResult OpenPackArchiveBytes(PackReader& reader, QByteArray bytes) {
  auto archive = std::make_unique<PackArchive>();
  archive->bytes = std::move(bytes);
  archive->source = ByteSource::OverBytes(QByteArrayView(archive->bytes));
  return AddArchive(reader, std::move(archive));
}

void OpenPackArchive(PackReader& reader, const std::string& installFolder, std::string_view folder,
                     std::string_view fileName) {
  if (!IsSafeRelativePath(folder) || !IsSafeRelativePath(fileName)) return;
  OpenPackArchiveFile(reader, JoinPath(installFolder, {folder, fileName}));
}

void CloseAllPackArchives(PackReader& reader) {
  // A slot borrows its archive's file; one left open would outlive it.
  for (int slot = 1; slot <= kPackSlotCount; ++slot) ClosePackMember(reader, slot);
  reader.archives.clear();
  reader.budget.reset();
}

std::uint32_t OpenPackMember(PackReader& reader, std::string_view name, int& slot,
                             PackMemberResult* why) {
  PackMemberResult ignored;
  PackMemberResult& result = why != nullptr ? *why : ignored;
  slot = 0;
  auto free = std::find_if(reader.slots.begin(), reader.slots.end(),
                           [](const PackSlot& s) { return !s.inUse; });
  if (free == reader.slots.end()) {
    result = PackMemberResult::NoFreeSlot;
    return 0;
  }
  PackSlot& s = *free;
  s = PackSlot();

  // A name is a C string to the callers: it ends at a NUL.
  name = name.substr(0, name.find('\0'));
  const PackArchive* archive = nullptr;
  const PackEntry* entry = FindMember(reader, name, &archive);
  if (entry == nullptr) {
    result = PackMemberResult::NotFound;
    return 0;
  }
  result = entry->status;
  if (result != PackMemberResult::Readable) return 0;

  s.dataStart = entry->dataStart;
  s.compressedSize = entry->compressedSize;
  s.uncompressedSize = entry->uncompressedSize;
  s.archive = archive;
  s.deflated = entry->compressedSize != entry->uncompressedSize;
  if (s.deflated) {
    // A size no stream of this length can reach is damage, not content:
    // what the stream holds fits in the bound, and is delivered as read.
    s.uncompressedSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(
        s.uncompressedSize, std::uint64_t{s.compressedSize} * kDeflateMaxRatio));
    s.inflater = std::make_unique<PackInflater>();
    s.inflater->staged.resize(std::min(kReadAhead, std::max<std::uint32_t>(1, s.compressedSize)));
    if (inflateInit2(&s.inflater->stream, -MAX_WBITS) != Z_OK) {
      s = PackSlot();
      result = PackMemberResult::NoMemory;
      return 0;
    }
    s.inflater->started = true;
    if (reader.budget && !reader.budget->Take(s.uncompressedSize)) {
      s = PackSlot();
      result = PackMemberResult::BudgetSpent;
      return 0;
    }
    if (reader.budget) s.budgetTaken = s.uncompressedSize;
    Refill(s);
  }
  s.inUse = true;
  slot = static_cast<int>(free - reader.slots.begin()) + 1;
  return s.uncompressedSize;
}

void ReadPackMember(PackReader& reader, void* buffer, std::uint32_t count, int slot) {
  PackSlot* s = SlotAt(reader, slot);
  if (s == nullptr || count == 0) return;

  if (!s->deflated) {
    if (std::uint64_t{s->position} + count > s->compressedSize) return;
    if (buffer == nullptr) {
      s->position += count;
      s->delivered += count;
      return;
    }
    const std::size_t got =
        s->archive->source.ReadSomeAt(s->dataStart + s->position, buffer, count);
    s->position += static_cast<std::uint32_t>(got);
    s->delivered += got;
    return;
  }

  s->delivered += TakeInflated(*s, static_cast<unsigned char*>(buffer), count);
}

void ClosePackMember(PackReader& reader, int slot) {
  PackSlot* s = SlotAt(reader, slot);
  if (s != nullptr) *s = PackSlot();
}

void FreePackMemberBudget(PackReader& reader, int slot) {
  PackSlot* s = SlotAt(reader, slot);
  if (s == nullptr || !reader.budget) return;
  reader.budget->Give(std::exchange(s->budgetTaken, 0));
}

std::uint64_t PackMemberDelivered(const PackReader& reader, int slot) {
  if (slot < 1 || slot > kPackSlotCount) return 0;
  const PackSlot& s = reader.slots[static_cast<std::size_t>(slot - 1)];
  return s.inUse ? s.delivered : 0;
}

std::span<const PackEntry> NewestPackMembers(const PackReader& reader) {
  if (reader.archives.empty()) return {};
  return reader.archives.front()->entries;
}

std::int32_t PackNameHash(std::string_view name) {
  name = name.substr(0, name.find('\0'));
  if (name.empty()) return 0;
  auto signedByte = [](char c) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
  };
  std::uint32_t h = signedByte(name[0]);
  for (char c : name.substr(1)) h = (h * 256u + signedByte(c)) % 997u;
  return static_cast<std::int32_t>(h);
}

bool PackNamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(static_cast<unsigned char>(a[i])) !=
        FoldAscii(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool PackNameLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return FoldAscii(static_cast<unsigned char>(x)) < FoldAscii(static_cast<unsigned char>(y));
  });
}

}  // namespace lumenfold
