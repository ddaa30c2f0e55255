// Opens the input as a pack and reads every member in several ways: whole
// requests, small requests, skips, two slots on one member at once, and
// as a picture.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "formats/pack_archive.h"
#include "formats/pack_image.h"
#include "fuzz_target.h"

namespace {

// Enough to go through many inflate chunks without letting one small
// input that claims a huge member take seconds.
constexpr std::uint32_t kReadCap = 1 << 20;
// The opening's budget, small for the same reason; spending it is one of
// the paths to take.
constexpr std::uint64_t kBudget = 8 << 20;

void ReadMember(lumenfold::PackReader& reader, const lumenfold::PackEntry& entry,
                std::vector<std::uint8_t>& buffer) {
  using namespace lumenfold;
  int first = 0;
  const std::uint32_t size = OpenPackMember(reader, entry.name, first);
  if (first == 0) return;
  int second = 0;
  OpenPackMember(reader, entry.name, second);

  // The first slot: one request, then a skip, then small requests.
  const std::uint32_t whole = std::min(size, kReadCap / 2);
  ReadPackMember(reader, buffer.data(), whole, first);
  ReadPackMember(reader, nullptr, std::min(size - whole, kReadCap / 4), first);
  for (std::uint32_t step = 1; step < 5000 && PackMemberDelivered(reader, first) < size;
       step = step * 3 + 1) {
    ReadPackMember(reader, buffer.data(), step, first);
  }
  // A member never delivers more than the size it opened with.
  if (PackMemberDelivered(reader, first) > size) __builtin_trap();
  // The second slot: requests of 4 KiB, interleaved with the first slot.
  std::uint64_t before = 0;
  for (std::uint32_t done = 0; done < std::min(size, kReadCap / 4); done += 4096) {
    ReadPackMember(reader, buffer.data(), 4096, second);
    ReadPackMember(reader, buffer.data(), 7, first);
    const std::uint64_t now = PackMemberDelivered(reader, second);
    if (now == before) break;
    before = now;
  }
  ClosePackMember(reader, second);
  // The first slot stays open: closing the archives must end it.
}

// Members that open never share a byte with each other or the directory,
// and lie within the pack.
void CheckReadableMembersApart(std::span<const lumenfold::PackEntry> members, std::size_t size) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> extents;
  for (const lumenfold::PackEntry& entry : members) {
    if (entry.status != lumenfold::PackMemberResult::Readable) continue;
    const std::uint64_t end = entry.dataStart + entry.compressedSize;
    if (end > size || entry.dataStart < entry.localHeaderOffset) __builtin_trap();
    extents.emplace_back(entry.localHeaderOffset, end);
  }
  std::sort(extents.begin(), extents.end());
  for (std::size_t i = 1; i < extents.size(); ++i) {
    if (extents[i].first < extents[i - 1].second) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumenfold;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  PackReader reader;
  reader.budget = std::make_shared<PackInflateBudget>(kBudget);
  if (OpenPackArchiveBytes(reader, bytes) != PackOpenResult::Opened) return 0;
  // A second copy of the same pack: lookups go to the newest first.
  OpenPackArchiveBytes(reader, bytes);
  std::vector<std::uint8_t> buffer(kReadCap / 2);
  const auto members = NewestPackMembers(reader);
  CheckReadableMembersApart(members, size);
  std::size_t tried = 0;
  for (const PackEntry& entry : members) {
    if (++tried > 64) break;
    ReadMember(reader, entry, buffer);
    if (tried <= 4) ExtractPackImage(reader, entry.name);
  }
  int slot = 0;
  OpenPackMember(reader, std::string(200, 'x'), slot);
  CloseAllPackArchives(reader);
  return 0;
}
