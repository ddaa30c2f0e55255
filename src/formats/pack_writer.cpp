#include "formats/pack_writer.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "base/byte_order.h"
#include "base/files.h"

namespace lumenfold {

namespace {

constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kDirectoryHeaderSize = 46;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kNameLengthLimit = 512;
constexpr std::uint64_t kZipLimit = std::numeric_limits<std::uint32_t>::max();
// 1980-01-01 00:00, the earliest time the format can hold.
constexpr std::uint16_t kDosTime = 0;
constexpr std::uint16_t kDosDate = (1 << 5) | 1;
// Made by and needed: version 2.0 on MS-DOS, so that unpackers apply their
// own default permissions rather than an attribute word of zero.
constexpr std::uint16_t kVersionDeflate = 20;
constexpr std::uint16_t kVersionStored = 10;

bool Fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

struct WrittenMember {
  std::uint32_t offset = 0;
  std::uint32_t crc = 0;
  std::uint32_t compressedSize = 0;
  std::uint16_t method = 0;
};

// Raw deflate of bytes into out (which has room for deflateBound bytes);
// the compressed size, or none when zlib fails.
std::optional<std::size_t> Deflate(const QByteArray& bytes, char* out, std::size_t room,
                                   int level) {
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return std::nullopt;
  }
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out);
  stream.avail_out = static_cast<uInt>(room);
  const int result = deflate(&stream, Z_FINISH);
  const std::size_t produced = stream.total_out;
  deflateEnd(&stream);
  if (result != Z_STREAM_END) return std::nullopt;
  return produced;
}

}  // namespace

std::optional<QByteArray> BuildPack(const std::vector<PackInput>& members, std::string* error,
                                    int level) {
  if (members.size() > 0xffff) {
    Fail(error, "more than 65535 members");
    return std::nullopt;
  }
  std::uint64_t estimate = kEndRecordSize;
  for (const PackInput& member : members) {
    if (member.name.size() >= kNameLengthLimit) {
      Fail(error, "member name of 512 bytes or more: " + member.name.substr(0, 40) + "...");
      return std::nullopt;
    }
    if (static_cast<std::uint64_t>(member.bytes.size()) >= kZipLimit) {
      Fail(error, "member of 4 GiB or more: " + member.name);
      return std::nullopt;
    }
    estimate += kLocalHeaderSize + kDirectoryHeaderSize + 2 * member.name.size() + 64 +
                compressBound(static_cast<uLong>(member.bytes.size()));
  }

  QByteArray pack;
  pack.reserve(static_cast<qsizetype>(estimate));
  std::vector<WrittenMember> written;
  written.reserve(members.size());

  for (const PackInput& member : members) {
    WrittenMember w;
    if (static_cast<std::uint64_t>(pack.size()) >= kZipLimit) {
      Fail(error, "pack of 4 GiB or more");
      return std::nullopt;
    }
    w.offset = static_cast<std::uint32_t>(pack.size());
    const auto size = static_cast<std::size_t>(member.bytes.size());
    w.crc = static_cast<std::uint32_t>(
        crc32_z(0, reinterpret_cast<const Bytef*>(member.bytes.constData()), size));

    const qsizetype headerAt = pack.size();
    const qsizetype dataAt =
        headerAt + static_cast<qsizetype>(kLocalHeaderSize + member.name.size());
    const std::size_t room = compressBound(static_cast<uLong>(size)) + 64;
    pack.resize(dataAt + static_cast<qsizetype>(room));

    // Deflated straight into place; stored instead when that is no smaller.
    std::size_t stored = size;
    w.method = 0;
    if (size > 0) {
      const auto deflated = Deflate(member.bytes, pack.data() + dataAt, room, level);
      if (!deflated) {
        Fail(error, "compression failed: " + member.name);
        return std::nullopt;
      }
      if (*deflated < size) {
        stored = *deflated;
        w.method = 8;
      }
    }
    if (w.method == 0 && size > 0)
      std::memcpy(pack.data() + dataAt, member.bytes.constData(), size);
    w.compressedSize = static_cast<std::uint32_t>(stored);
    pack.resize(dataAt + static_cast<qsizetype>(stored));

    char* h = pack.data() + headerAt;
    WriteLe32(h, 0x04034b50);
    WriteLe16(h + 4, w.method == 8 ? kVersionDeflate : kVersionStored);
    WriteLe16(h + 6, 0);
    WriteLe16(h + 8, w.method);
    WriteLe16(h + 10, kDosTime);
    WriteLe16(h + 12, kDosDate);
    WriteLe32(h + 14, w.crc);
    WriteLe32(h + 18, w.compressedSize);
    WriteLe32(h + 22, static_cast<std::uint32_t>(size));
    WriteLe16(h + 26, static_cast<std::uint32_t>(member.name.size()));
    WriteLe16(h + 28, 0);
    if (!member.name.empty()) {
      std::memcpy(h + kLocalHeaderSize, member.name.data(), member.name.size());
    }
    written.push_back(w);
  }

  const std::uint64_t directoryAt = static_cast<std::uint64_t>(pack.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    const PackInput& member = members[i];
    const WrittenMember& w = written[i];
    char h[kDirectoryHeaderSize] = {};
    WriteLe32(h, 0x02014b50);
    WriteLe16(h + 4, kVersionDeflate);
    WriteLe16(h + 6, w.method == 8 ? kVersionDeflate : kVersionStored);
    WriteLe16(h + 8, 0);
    WriteLe16(h + 10, w.method);
    WriteLe16(h + 12, kDosTime);
    WriteLe16(h + 14, kDosDate);
    WriteLe32(h + 16, w.crc);
    WriteLe32(h + 20, w.compressedSize);
    WriteLe32(h + 24, static_cast<std::uint32_t>(member.bytes.size()));
    WriteLe16(h + 28, static_cast<std::uint32_t>(member.name.size()));
    WriteLe32(h + 42, w.offset);
    pack.append(h, kDirectoryHeaderSize);
    pack.append(member.name.data(), static_cast<qsizetype>(member.name.size()));
  }
  const std::uint64_t directoryEnd = static_cast<std::uint64_t>(pack.size());
  if (directoryEnd >= kZipLimit) {
    Fail(error, "pack of 4 GiB or more");
    return std::nullopt;
  }

  char end[kEndRecordSize] = {};
  WriteLe32(end, 0x06054b50);
  WriteLe16(end + 8, static_cast<std::uint32_t>(members.size()));
  WriteLe16(end + 10, static_cast<std::uint32_t>(members.size()));
  WriteLe32(end + 12, static_cast<std::uint32_t>(directoryEnd - directoryAt));
  WriteLe32(end + 16, static_cast<std::uint32_t>(directoryAt));
  pack.append(end, kEndRecordSize);
  return pack;
}

bool WritePack(const std::string& path, const std::vector<PackInput>& members, std::string* error,
               int level) {
  const auto pack = BuildPack(members, error, level);
  if (!pack) return false;
  if (!WriteFileAtomically(path, *pack).Ok()) return Fail(error, "cannot write " + path);
  return true;
}

}  // namespace lumenfold
