#include "formats/bitmap_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cstring>
#include <limits>

#include "base/little_endian.h"

namespace lumenfold {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;

std::uint16_t CountFromBits(std::uint16_t bits) {
  switch (bits) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

bool IsCore(QByteArrayView header) {
  return header.size() >= 4 && ReadLe32(header.data()) == kCoreHeaderSize;
}

}  // namespace

std::uint16_t ColorCount(QByteArrayView header) {
  if (IsCore(header)) {
    return header.size() >= kCoreHeaderSize ? CountFromBits(ReadLe16(header.data() + 10)) : 0;
  }
  if (header.size() < kInfoHeaderSize) return 0;
  const std::uint32_t used = ReadLe32(header.data() + 32);
  if (used != 0) return static_cast<std::uint16_t>(used);
  return CountFromBits(ReadLe16(header.data() + 14));
}

std::uint32_t ColorTableSize(QByteArrayView header) {
  return ColorCount(header) * (IsCore(header) ? 3u : 4u);
}

std::uint32_t WriteChunked(QIODevice& file, const void* buffer, std::uint32_t count) {
  const char* at = static_cast<const char*>(buffer);
  for (std::uint32_t done = 0; done < count;) {
    const std::uint32_t block = std::min(kChunkSize, count - done);
    if (file.write(at + done, block) != block) return 0;
    done += block;
  }
  return count;
}

std::uint32_t ReadChunked(QIODevice& file, void* buffer, std::uint32_t count) {
  char* at = static_cast<char*>(buffer);
  for (std::uint32_t done = 0; done < count;) {
    const std::uint32_t block = std::min(kChunkSize, count - done);
    if (file.read(at + done, block) != block) return 0;
    done += block;
  }
  return count;
}

std::optional<QByteArray> ReadDibFile(const std::string& path) {
  // Non-blocking so that a FIFO cannot stall the open; only regular files
  // are read, and their real size bounds every claim of the header.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return std::nullopt;
  }
  const auto fileSize = static_cast<std::uint64_t>(info.st_size);
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
    close(fd);
    return std::nullopt;
  }

  const qint64 start = file.pos();
  char fileHeader[kFileHeaderSize] = {};
  const qint64 fileHeaderRead = file.read(fileHeader, kFileHeaderSize);
  std::uint32_t dataOffset = 0;
  if (fileHeaderRead >= 2 && ReadLe16(fileHeader) == 0x4D42) {  // "BM"
    dataOffset = ReadLe32(fileHeader + 10);
  } else if (!file.seek(start)) {
    return std::nullopt;
  }

  char read[kInfoHeaderSize] = {};
  if (file.read(read, kInfoHeaderSize) != kInfoHeaderSize) return std::nullopt;
  const std::uint16_t count = ColorCount(QByteArrayView(read, kInfoHeaderSize));
  const std::uint32_t headerSize = ReadLe32(read);

  char header[kInfoHeaderSize] = {};
  if (headerSize == kCoreHeaderSize) {
    WriteLe32(header, kInfoHeaderSize);
    WriteLe32(header + 4, ReadLe16(read + 4));  // width and height are unsigned here
    WriteLe32(header + 8, ReadLe16(read + 6));
    WriteLe16(header + 12, ReadLe16(read + 8));
    WriteLe16(header + 14, ReadLe16(read + 10));
    WriteLe32(header + 32, count);
    WriteLe32(header + 36, count);
    if (!file.seek(file.pos() - (kInfoHeaderSize - kCoreHeaderSize))) return std::nullopt;
  } else if (headerSize == kInfoHeaderSize) {
    std::memcpy(header, read, kInfoHeaderSize);
  } else {
    return std::nullopt;
  }

  if (ReadLe32(header + 20) == 0) {
    // Rows padded to a multiple of 4 bytes; a size that does not fit in 32
    // bits (a negative height among them) is no size at all.
    const std::uint64_t bits = ReadLe16(header + 14);
    const std::uint64_t rowBytes = (bits * ReadLe32(header + 4) + 31) / 32 * 4;
    const std::uint64_t imageSize = rowBytes * ReadLe32(header + 8);
    if (imageSize > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    WriteLe32(header + 20, static_cast<std::uint32_t>(imageSize));
  }
  if (ReadLe32(header + 32) == 0)
    WriteLe32(header + 32, ColorCount(QByteArrayView(header, kInfoHeaderSize)));

  const std::uint32_t imageSize = ReadLe32(header + 20);
  const std::uint32_t entrySize = headerSize == kCoreHeaderSize ? 3 : 4;
  const std::uint64_t tableInFile = std::uint64_t{count} * entrySize;
  const auto position = static_cast<std::uint64_t>(file.pos());
  // The file must hold the colour table, and cannot back more pixel data
  // than its own size: anything larger is a hostile header, not a short file.
  if (position > fileSize || tableInFile > fileSize - position || imageSize > fileSize) {
    return std::nullopt;
  }

  const std::uint32_t tableSize = std::uint32_t{count} * 4;
  QByteArray block(static_cast<qsizetype>(kInfoHeaderSize + tableSize + std::uint64_t{imageSize}),
                   '\0');
  std::memcpy(block.data(), header, kInfoHeaderSize);
  char* table = block.data() + kInfoHeaderSize;
  if (count != 0) {
    if (file.read(table, static_cast<qint64>(tableInFile)) != static_cast<qint64>(tableInFile)) {
      return std::nullopt;
    }
    if (entrySize == 3) {
      // Widened in place from the last entry back, so that no entry is
      // overwritten before it has moved.
      for (std::uint32_t i = count; i-- > 0;) {
        const char blue = table[i * 3], green = table[i * 3 + 1], red = table[i * 3 + 2];
        table[i * 4] = blue;
        table[i * 4 + 1] = green;
        table[i * 4 + 2] = red;
        table[i * 4 + 3] = 0;
      }
    }
  }

  if (dataOffset != 0 && !file.seek(start + dataOffset)) return std::nullopt;
  // A short pixel area is accepted: the missing tail stays zero.
  ReadChunked(file, table + tableSize, imageSize);
  return block;
}

}  // namespace lumenfold
