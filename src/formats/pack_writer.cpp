#include "formats/pack_writer.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "base/files.h"
#include "formats/zip_records.h"

namespace lumenfold {

namespace {

using zip::CentralHeader;
using zip::EndRecord;
using zip::LocalHeader;

constexpr std::size_t kNameLengthLimit = 512;
// Sizes and offsets are 32-bit fields. Checks against this use >=, because ZIP reserves the
// all-ones value as the mark of a ZIP64 archive.
constexpr std::uint64_t kZipLimit = std::numeric_limits<std::uint32_t>::max();
// 1980-01-01 00:00, the earliest time the format can hold.
constexpr std::uint16_t kDosTime = 0;
// A DOS date keeps the years since 1980 from bit 9 up, the month in bits 5 to 8 and the day in
// bits 0 to 4, so year 0, month 1, day 1 gives 33.
constexpr std::uint16_t kDosDate = (1 << 5) | 1;
// Made by and needed: version 2.0 on MS-DOS, so that unpackers apply their
// own default permissions rather than an attribute word of zero.
constexpr std::uint16_t kVersionDeflate = 20;
constexpr std::uint16_t kVersionStored = 10;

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
  // Negative window bits make zlib leave out its own header and checksum: a ZIP member holds bare
  // deflate data, and its CRC-32 stands in the ZIP headers.
  if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return std::nullopt;
  }
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out);
  stream.avail_out = static_cast<uInt>(room);
  // All input is present and the output room is meant to cover the worst case, so one finishing
  // call is enough. A result other than Z_STREAM_END means the stream is incomplete and must not
  // be used.
  const int result = deflate(&stream, Z_FINISH);
  const std::size_t produced = stream.total_out;
  deflateEnd(&stream);
  if (result != Z_STREAM_END) return std::nullopt;
  return produced;
}

}  // namespace

Result<QByteArray> BuildPack(const std::vector<PackInput>& members, int level) {
  if (members.size() > 0xffff) {
    return Fail(ErrorCode::TooLarge, "more than 65535 members");
  }
  std::uint64_t estimate = EndRecord::kSize;
  for (const PackInput& member : members) {
    if (member.name.size() >= kNameLengthLimit) {
      return Fail(ErrorCode::TooLarge,
                  "member name of 512 bytes or more: " + member.name.substr(0, 40) + "...");
    }
    if (static_cast<std::uint64_t>(member.bytes.size()) >= kZipLimit) {
      return Fail(ErrorCode::TooLarge, "member of 4 GiB or more: " + member.name);
    }
    estimate += LocalHeader::kSize + CentralHeader::kSize + 2 * member.name.size() + 64 +
                compressBound(static_cast<uLong>(member.bytes.size()));
  }

  QByteArray pack;
  pack.reserve(static_cast<qsizetype>(estimate));
  std::vector<WrittenMember> written;
  written.reserve(members.size());

  for (const PackInput& member : members) {
    WrittenMember w;
    if (static_cast<std::uint64_t>(pack.size()) >= kZipLimit) {
      return Fail(ErrorCode::TooLarge, "pack of 4 GiB or more");
    }
    w.offset = static_cast<std::uint32_t>(pack.size());
    const auto size = static_cast<std::size_t>(member.bytes.size());
    w.crc = static_cast<std::uint32_t>(
        crc32_z(0, reinterpret_cast<const Bytef*>(member.bytes.constData()), size));

    const qsizetype headerAt = pack.size();
    const qsizetype dataAt =
        headerAt + static_cast<qsizetype>(LocalHeader::kSize + member.name.size());
    const std::size_t room = compressBound(static_cast<uLong>(size)) + 64;
    pack.resize(dataAt + static_cast<qsizetype>(room));

    // Deflated straight into place; stored instead when that is no smaller.
    std::size_t stored = size;
    w.method = 0;
    if (size > 0) {
      const auto deflated = Deflate(member.bytes, pack.data() + dataAt, room, level);
      if (!deflated) {
        return Fail(ErrorCode::WriteFailed, "compression failed: " + member.name);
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
    LocalHeader::signature.Put(h, LocalHeader::kSignature);
    LocalHeader::versionNeeded.Put(h, w.method == 8 ? kVersionDeflate : kVersionStored);
    LocalHeader::flags.Put(h, 0);
    LocalHeader::method.Put(h, w.method);
    LocalHeader::modifiedTime.Put(h, kDosTime);
    LocalHeader::modifiedDate.Put(h, kDosDate);
    LocalHeader::crc.Put(h, w.crc);
    LocalHeader::compressedSize.Put(h, w.compressedSize);
    LocalHeader::uncompressedSize.Put(h, static_cast<std::uint32_t>(size));
    LocalHeader::nameLength.Put(h, static_cast<std::uint16_t>(member.name.size()));
    LocalHeader::extraLength.Put(h, 0);
    if (!member.name.empty()) {
      std::memcpy(h + LocalHeader::kSize, member.name.data(), member.name.size());
    }
    written.push_back(w);
  }

  const std::uint64_t directoryAt = static_cast<std::uint64_t>(pack.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    const PackInput& member = members[i];
    const WrittenMember& w = written[i];
    char h[CentralHeader::kSize] = {};
    CentralHeader::signature.Put(h, CentralHeader::kSignature);
    CentralHeader::versionMadeBy.Put(h, kVersionDeflate);
    CentralHeader::versionNeeded.Put(h, w.method == 8 ? kVersionDeflate : kVersionStored);
    CentralHeader::flags.Put(h, 0);
    CentralHeader::method.Put(h, w.method);
    CentralHeader::modifiedTime.Put(h, kDosTime);
    CentralHeader::modifiedDate.Put(h, kDosDate);
    CentralHeader::crc.Put(h, w.crc);
    CentralHeader::compressedSize.Put(h, w.compressedSize);
    CentralHeader::uncompressedSize.Put(h, static_cast<std::uint32_t>(member.bytes.size()));
    CentralHeader::nameLength.Put(h, static_cast<std::uint16_t>(member.name.size()));
    CentralHeader::localHeaderOffset.Put(h, w.offset);
    pack.append(h, CentralHeader::kSize);
    pack.append(member.name.data(), static_cast<qsizetype>(member.name.size()));
  }
  const std::uint64_t directoryEnd = static_cast<std::uint64_t>(pack.size());
  if (directoryEnd >= kZipLimit) {
    return Fail(ErrorCode::TooLarge, "pack of 4 GiB or more");
  }

  char end[EndRecord::kSize] = {};
  EndRecord::signature.Put(end, EndRecord::kSignature);
  EndRecord::entriesOnDisk.Put(end, static_cast<std::uint16_t>(members.size()));
  EndRecord::entries.Put(end, static_cast<std::uint16_t>(members.size()));
  EndRecord::directorySize.Put(end, static_cast<std::uint32_t>(directoryEnd - directoryAt));
  EndRecord::directoryOffset.Put(end, static_cast<std::uint32_t>(directoryAt));
  pack.append(end, EndRecord::kSize);
  return pack;
}

Status WritePack(const std::string& path, const std::vector<PackInput>& members, int level) {
  const Result<QByteArray> pack = BuildPack(members, level);
  if (!pack) return pack.Failure();
  if (const Status written = WriteFileAtomically(path, *pack); !written) {
    return Fail(written.ErrorKind(), "cannot write " + path + " (" + written.Reason() + ")");
  }
  return {};
}

}  // namespace lumenfold
