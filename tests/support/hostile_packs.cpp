/*
 * Lays out ZIP archives byte by byte, so that sizes, offsets and overlaps can be chosen freely.
 * Each builder makes raw deflate streams, puts local headers before them and hands the body with
 * its member table to WithDirectory, which appends the central directory and end record. A
 * member's localOffset must therefore be its header's position in that body. The sizes in the
 * table go into both the local header and the directory entry, so a false claim is the same in
 * both places.
 */
#include "support/hostile_packs.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace lumenfold::testing {

namespace {

constexpr std::uint16_t kDeflated = 8;

void Put16(QByteArray& b, std::uint32_t v) {
  b.append(static_cast<char>(v & 0xff));
  b.append(static_cast<char>((v >> 8) & 0xff));
}

void Put32(QByteArray& b, std::uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}

struct Member {
  std::string name;
  std::uint32_t compressed = 0;
  std::uint32_t uncompressed = 0;
  std::uint32_t localOffset = 0;
};

// The fixed part is 30 bytes long, followed by the name; OverlapBomb relies on that length.
QByteArray LocalHeader(const Member& m) {
  QByteArray b;
  Put32(b, 0x04034b50);
  Put16(b, 20);
  Put16(b, 0);
  Put16(b, kDeflated);
  Put32(b, 0);  // time and date
  Put32(b, 0);  // CRC-32, never checked
  Put32(b, m.compressed);
  Put32(b, m.uncompressed);
  Put16(b, static_cast<std::uint32_t>(m.name.size()));
  Put16(b, 0);
  return b + QByteArray::fromStdString(m.name);
}

// The body (local headers and data) followed by a central directory of the
// members and the end record.
QByteArray WithDirectory(QByteArray body, const std::vector<Member>& members) {
  // Taken before the directory is appended: the end record needs the offset at which the directory
  // starts.
  const auto directoryAt = static_cast<std::uint32_t>(body.size());
  QByteArray directory;
  for (const Member& m : members) {
    Put32(directory, 0x02014b50);
    Put16(directory, 20);
    Put16(directory, 20);
    Put16(directory, 0);
    Put16(directory, kDeflated);
    Put32(directory, 0);
    Put32(directory, 0);
    Put32(directory, m.compressed);
    Put32(directory, m.uncompressed);
    Put16(directory, static_cast<std::uint32_t>(m.name.size()));
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0);
    Put32(directory, 0);
    Put32(directory, m.localOffset);
    directory += QByteArray::fromStdString(m.name);
  }
  body += directory;
  Put32(body, 0x06054b50);
  Put32(body, 0);
  // The counts are 16-bit fields, so a table may hold at most 65535 members.
  Put16(body, static_cast<std::uint32_t>(members.size()));
  Put16(body, static_cast<std::uint32_t>(members.size()));
  Put32(body, static_cast<std::uint32_t>(directory.size()));
  Put32(body, directoryAt);
  Put16(body, 0);
  return body;
}

QByteArray Deflated(const QByteArray& bytes) {
  z_stream stream{};
  // Negative window bits give a raw deflate stream without zlib's header and checksum, as ZIP
  // members require.
  deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(bytes.size()))),
                 '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  // deflateBound sized the output for the worst case, so one call with Z_FINISH takes all the
  // input and ends the stream.
  deflate(&stream, Z_FINISH);
  out.resize(static_cast<qsizetype>(stream.total_out));
  deflateEnd(&stream);
  return out;
}

}  // namespace

std::string BombMemberName(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%04d.png", index);
  return name;
}

QByteArray DeflatedZeros(std::uint32_t size) {
  // Fed a mebibyte at a time, so that making a stream of hundreds of
  // mebibytes needs no buffer of that size.
  const QByteArray zeros(1 << 20, '\0');
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  QByteArray out;
  std::vector<Bytef> chunk(1 << 16);
  std::uint32_t left = size;
  int flush = Z_NO_FLUSH;
  // The body runs at least once, so a size of 0 still yields a valid, finished stream.
  do {
    const std::uint32_t n = std::min<std::uint32_t>(left, static_cast<std::uint32_t>(zeros.size()));
    left -= n;
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
    stream.avail_in = n;
    // A full chunk may mean that more output is waiting, so deflate is called again until it
    // leaves room. By then the input piece is used up.
    do {
      stream.next_out = chunk.data();
      stream.avail_out = static_cast<uInt>(chunk.size());
      deflate(&stream, flush);
      out.append(reinterpret_cast<const char*>(chunk.data()),
                 static_cast<qsizetype>(chunk.size() - stream.avail_out));
    } while (stream.avail_out == 0);
  } while (flush != Z_FINISH);
  deflateEnd(&stream);
  return out;
}

QByteArray SharedStreamBomb(int entries, std::uint32_t claimed) {
  const QByteArray stream = DeflatedZeros(claimed);
  Member shared{BombMemberName(0), static_cast<std::uint32_t>(stream.size()), claimed, 0};
  const QByteArray body = LocalHeader(shared) + stream;
  std::vector<Member> members;
  for (int i = 0; i < entries; ++i) {
    Member m = shared;
    // Only the directory name changes; localOffset stays 0 for each entry. With 14-character
    // names, another entry adds just 46 + 14 = 60 bytes to the pack.
    m.name = BombMemberName(i);
    members.push_back(m);
  }
  return WithDirectory(body, members);
}

QByteArray OverlapBomb(int members, std::uint32_t kernel) {
  const QByteArray stream = DeflatedZeros(kernel);
  // Member i: local header, then (all but the last) a stored block quoting
  // member i + 1's local header; the quoted header is member i + 1's own.
  std::vector<Member> table(static_cast<std::size_t>(members));
  std::vector<std::uint32_t> headerSize(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i].name = BombMemberName(static_cast<int>(i));
    headerSize[i] = 30 + static_cast<std::uint32_t>(table[i].name.size());
  }
  // Sizes from the last member back: each runs on to the end of the kernel.
  std::uint32_t compressed = static_cast<std::uint32_t>(stream.size());
  std::uint32_t uncompressed = kernel;
  // Counts down to index 0 with an unsigned index: the test comes before the decrement.
  for (std::size_t i = table.size(); i-- > 0;) {
    table[i].compressed = compressed;
    table[i].uncompressed = uncompressed;
    // The member before this one also spans a 5-byte stored-block header and this member's local
    // header, but only the local header is output. With 44-byte headers and a stream of S bytes,
    // the last three members take S, S + 49 and S + 98 compressed bytes and inflate to kernel,
    // kernel + 44 and kernel + 88.
    compressed += 5 + headerSize[i];
    uncompressed += headerSize[i];
  }
  QByteArray body;
  // A second pass, because each local header contains the sizes worked out above. With 44-byte
  // headers the members start at 0, 49, 98 and so on.
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i].localOffset = static_cast<std::uint32_t>(body.size());
    body += LocalHeader(table[i]);
    if (i + 1 < table.size()) {
      const std::uint32_t quoted = headerSize[i + 1];
      body.append('\0');  // a stored block, not the last one
      Put16(body, quoted);
      // A stored block gives its length and then the one's complement, which inflaters check: 44
      // is written as 0x002c and 0xffd3.
      Put16(body, ~quoted & 0xffff);
    }
  }
  return WithDirectory(body + stream, table);
}

QByteArray RatioBomb(int members, std::uint32_t claimed) {
  // The stream really holds 1024 zeros whatever is claimed, so a reader that believes the sizes
  // expects far more than it can inflate.
  const QByteArray stream = DeflatedZeros(1024);
  QByteArray body;
  std::vector<Member> table;
  for (int i = 0; i < members; ++i) {
    Member m{BombMemberName(i), static_cast<std::uint32_t>(stream.size()), claimed,
             static_cast<std::uint32_t>(body.size())};
    body += LocalHeader(m) + stream;
    table.push_back(m);
  }
  return WithDirectory(body, table);
}

QByteArray ZeroStreams(int members, std::uint32_t size) {
  const QByteArray stream = DeflatedZeros(size);
  QByteArray body;
  std::vector<Member> table;
  for (int i = 0; i < members; ++i) {
    Member m{BombMemberName(i), static_cast<std::uint32_t>(stream.size()), size,
             static_cast<std::uint32_t>(body.size())};
    body += LocalHeader(m) + stream;
    table.push_back(m);
  }
  return WithDirectory(body, table);
}

QByteArray OverstatedMember(const std::string& name, const QByteArray& bytes,
                            std::uint32_t claimed) {
  // The compressed size is true and the stream ends properly; only the uncompressed size comes
  // from the caller.
  const QByteArray stream = Deflated(bytes);
  const Member m{name, static_cast<std::uint32_t>(stream.size()), claimed, 0};
  return WithDirectory(LocalHeader(m) + stream, {m});
}

}  // namespace lumenfold::testing
