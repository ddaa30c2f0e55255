// Opens the input as a pack and reads every member in several ways: whole
// requests, small requests, skips, and two slots on one member at once.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "formats/pack_archive.h"
#include "fuzz_input_file.h"

namespace {

// Enough to go through many inflate chunks without letting one small
// input that claims a huge member take seconds.
constexpr std::uint32_t kReadCap = 1 << 20;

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumenfold;
  fuzz::InputFile file;
  const std::string path = file.Hold(data, size);
  if (path.empty()) return 0;

  PackReader reader;
  if (OpenPackArchiveFile(reader, path) != PackOpenResult::Opened) return 0;
  // A second copy of the same pack: lookups go to the newest first.
  OpenPackArchiveFile(reader, path);
  std::vector<std::uint8_t> buffer(kReadCap / 2);
  const auto members = NewestPackMembers(reader);
  std::size_t tried = 0;
  for (const PackEntry& entry : members) {
    if (++tried > 64) break;
    ReadMember(reader, entry, buffer);
  }
  int slot = 0;
  OpenPackMember(reader, std::string(200, 'x'), slot);
  CloseAllPackArchives(reader);
  return 0;
}
