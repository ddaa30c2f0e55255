#include "formats/bitmap_file.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <limits>

#include "base/files.h"

namespace lumenfold {

namespace {

using bmp::CoreHeader;
using bmp::FileHeader;
using bmp::InfoHeader;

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
  return header.size() >= qsizetype(CoreHeader::headerSize.End()) &&
         CoreHeader::headerSize.From(header.data()) == kCoreHeaderSize;
}

}  // namespace

std::uint16_t ColorCount(QByteArrayView header) {
  if (IsCore(header)) {
    return header.size() >= kCoreHeaderSize
               ? CountFromBits(CoreHeader::bitsPerPixel.From(header.data()))
               : 0;
  }
  if (header.size() < kInfoHeaderSize) return 0;
  const std::uint32_t used = InfoHeader::colorsUsed.From(header.data());
  if (used != 0) return static_cast<std::uint16_t>(used);
  return CountFromBits(InfoHeader::bitsPerPixel.From(header.data()));
}

std::uint32_t ColorTableSize(QByteArrayView header) {
  // For 8 bits per pixel with no explicit count, this is 256 x 3 = 768 bytes for a core header and
  // 1024 for an information header.
  return ColorCount(header) * (IsCore(header) ? 3u : 4u);
}

// For 70000 bytes the blocks are 32768, 32768 and 4464. A count of 0 also returns 0, so callers
// cannot tell it from a failure by the result alone.
std::uint32_t WriteChunked(QIODevice& file, const void* buffer, std::uint32_t count) {
  const char* at = static_cast<const char*>(buffer);
  for (std::uint32_t done = 0; done < count;) {
    const std::uint32_t block = std::min(kChunkSize, count - done);
    if (file.write(at + done, block) != block) return 0;
    done += block;
  }
  return count;
}

// On failure the blocks already read remain in the buffer, though the result is 0.
std::uint32_t ReadChunked(QIODevice& file, void* buffer, std::uint32_t count) {
  char* at = static_cast<char*>(buffer);
  for (std::uint32_t done = 0; done < count;) {
    const std::uint32_t block = std::min(kChunkSize, count - done);
    if (file.read(at + done, block) != block) return 0;
    done += block;
  }
  return count;
}

std::string_view DescribeDibReadResult(DibReadResult result) {
  switch (result) {
    case DibReadResult::Read:
      return "read";
    case DibReadResult::Unreadable:
      return "cannot be read";
    case DibReadResult::ShortHeader:
      return "not a bitmap (shorter than a 40-byte header)";
    case DibReadResult::UnsupportedHeader:
      return "unsupported bitmap (a header of neither 12 nor 40 bytes)";
    case DibReadResult::ImageSizeOverflow:
      return "damaged bitmap (its rows do not fit in 32 bits)";
    case DibReadResult::TableBeyondFile:
      return "damaged bitmap (the colour table runs past the file)";
    case DibReadResult::ImageBeyondFile:
      return "damaged bitmap (an image size larger than the file)";
  }
  // Reached only by a value outside the enumerators, as each of them returns above.
  return "cannot be read";
}

DibRead ReadDib(const ByteSource& file) {
  auto refuse = [](DibReadResult result) { return DibRead{result, {}}; };
  const std::uint64_t fileSize = file.Size();

  char fileHeader[FileHeader::kSize] = {};
  const std::size_t fileHeaderRead = file.ReadSomeAt(0, fileHeader, FileHeader::kSize);
  std::uint32_t dataOffset = 0;
  std::uint64_t headerAt = 0;
  if (fileHeaderRead >= FileHeader::signature.End() &&
      FileHeader::signature.From(fileHeader) == FileHeader::kSignature) {
    dataOffset = FileHeader::pixelsOffset.From(fileHeader);
    headerAt = FileHeader::kSize;
  }

  char read[kInfoHeaderSize] = {};
  if (!file.ReadAt(headerAt, read, kInfoHeaderSize)) return refuse(DibReadResult::ShortHeader);
  const std::uint16_t count = ColorCount(QByteArrayView(read, kInfoHeaderSize));
  const std::uint32_t headerSize = InfoHeader::headerSize.From(read);

  char header[kInfoHeaderSize] = {};
  if (headerSize == kCoreHeaderSize) {
    InfoHeader::headerSize.Put(header, kInfoHeaderSize);
    // Width and height are unsigned here.
    InfoHeader::width.Put(header, CoreHeader::width.From(read));
    InfoHeader::height.Put(header, CoreHeader::height.From(read));
    InfoHeader::planes.Put(header, CoreHeader::planes.From(read));
    InfoHeader::bitsPerPixel.Put(header, CoreHeader::bitsPerPixel.From(read));
    InfoHeader::colorsUsed.Put(header, count);
    InfoHeader::colorsImportant.Put(header, count);
  } else if (headerSize == kInfoHeaderSize) {
    std::memcpy(header, read, kInfoHeaderSize);
  } else {
    return refuse(DibReadResult::UnsupportedHeader);
  }

  if (InfoHeader::imageSize.From(header) == 0) {
    // Rows padded to a multiple of 4 bytes; a size that does not fit in 32
    // bits (a negative height among them) is no size at all.
    const std::uint64_t bits = InfoHeader::bitsPerPixel.From(header);
    const std::uint64_t rowBytes = (bits * InfoHeader::width.From(header) + 31) / 32 * 4;
    const std::uint64_t imageSize = rowBytes * InfoHeader::height.From(header);
    if (imageSize > std::numeric_limits<std::uint32_t>::max()) {
      return refuse(DibReadResult::ImageSizeOverflow);
    }
    InfoHeader::imageSize.Put(header, static_cast<std::uint32_t>(imageSize));
  }
  if (InfoHeader::colorsUsed.From(header) == 0) {
    InfoHeader::colorsUsed.Put(header, ColorCount(QByteArrayView(header, kInfoHeaderSize)));
  }

  const std::uint32_t imageSize = InfoHeader::imageSize.From(header);
  const std::uint32_t entrySize = headerSize == kCoreHeaderSize ? 3 : 4;
  const std::uint64_t tableInFile = std::uint64_t{count} * entrySize;
  const std::uint64_t tableAt = headerAt + headerSize;
  // The file must hold the colour table, and cannot back more pixel data
  // than its own size: anything larger is a hostile header, not a short file.
  if (!file.Holds(tableAt, tableInFile)) return refuse(DibReadResult::TableBeyondFile);
  if (imageSize > fileSize) return refuse(DibReadResult::ImageBeyondFile);

  const std::uint32_t tableSize = std::uint32_t{count} * 4;
  DibRead result;
  QByteArray& block = result.dib;
  block = QByteArray(static_cast<qsizetype>(kInfoHeaderSize + tableSize + std::uint64_t{imageSize}),
                     '\0');
  std::memcpy(block.data(), header, kInfoHeaderSize);
  char* table = block.data() + kInfoHeaderSize;
  if (count != 0) {
    if (!file.ReadAt(tableAt, table, static_cast<std::size_t>(tableInFile))) {
      return refuse(DibReadResult::Unreadable);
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

  // A short pixel area is accepted: the missing tail stays zero.
  const std::uint64_t pixelsAt = dataOffset != 0 ? dataOffset : tableAt + tableInFile;
  file.ReadSomeAt(pixelsAt, table + tableSize, imageSize);
  return result;
}

std::optional<QByteArray> ReadDibFile(const std::string& path, DibReadResult* why) {
  DibReadResult ignored;
  DibReadResult& result = why != nullptr ? *why : ignored;
  result = DibReadResult::Unreadable;
  // Only regular files are read, and their real size bounds every claim
  // of the header.
  const Result<RegularFile> file = OpenRegularFile(path);
  if (!file || file->Size() > kDibFileLimit) return std::nullopt;
  DibRead read = ReadDib(ByteSource::OverFile(file->Descriptor(), file->Size()));
  result = read.result;
  if (result != DibReadResult::Read) return std::nullopt;
  return std::move(read.dib);
}

}  // namespace lumenfold
