#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/bmp_records.h"
#include "base/byte_source.h"

class QIODevice;

namespace lumenfold {

inline constexpr std::uint32_t kChunkSize = 32768;
inline constexpr std::uint32_t kCoreHeaderSize = bmp::CoreHeader::kSize;
inline constexpr std::uint32_t kInfoHeaderSize = bmp::InfoHeader::kSize;

// The clipboard picture is the canvas (about a megabyte); a larger bitmap
// file than this is not read.
inline constexpr std::uint64_t kDibFileLimit = std::uint64_t{32} << 20;

// Why a BMP file gave no packed bitmap.
enum class DibReadResult : std::uint8_t {
  Read,
  Unreadable,         // missing, not a regular file, larger than kDibFileLimit, or a read failed
  ShortHeader,        // fewer than 40 bytes where the header starts
  UnsupportedHeader,  // a header size other than 12 or 40
  ImageSizeOverflow,  // rows x height do not fit in 32 bits (a negative height among them)
  TableBeyondFile,    // the colour table runs past the end of the file
  ImageBeyondFile,    // the image size is larger than the whole file
};

std::string_view DescribeDibReadResult(DibReadResult result);

// A BMP file as a packed device-independent bitmap: a 40-byte information
// header, colour count x 4 bytes of colour table (blue, green, red, 0) and
// the header's image size of pixel data, the form of a clipboard DIB. The
// file may start with or without its 14-byte file header and hold a 12-byte
// core or a 40-byte information header. Pixel data shorter than the header
// promises is left zero. The block is never larger than the header, the
// widened table and the file's own size.
struct DibRead {
  DibReadResult result = DibReadResult::Read;
  QByteArray dib;  // empty unless read
};
DibRead ReadDib(const ByteSource& file);

// ReadDib over the file at path; none, with the reason in why when given,
// for a file that gives no packed bitmap.
std::optional<QByteArray> ReadDibFile(const std::string& path, DibReadResult* why = nullptr);

// The number of colour table entries of a core header (from its bits per
// pixel) or an information header (its colours-used field when not 0, else
// from the bits per pixel): 1 bit 2, 4 bits 16, 8 bits 256, else 0. Taken
// as the 16-bit count the table size is made from.
std::uint16_t ColorCount(QByteArrayView header);

// ColorCount x 3 bytes for a core header, x 4 for an information header.
std::uint32_t ColorTableSize(QByteArrayView header);

// Writes (reads) count bytes in blocks of kChunkSize, the last holding the
// rest: count when every block went through whole, else 0, stopping at the
// first short block.
std::uint32_t WriteChunked(QIODevice& file, const void* buffer, std::uint32_t count);
std::uint32_t ReadChunked(QIODevice& file, void* buffer, std::uint32_t count);

}  // namespace lumenfold
