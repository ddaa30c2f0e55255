#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>
#include <string>

class QIODevice;

namespace lumenfold {

inline constexpr std::uint32_t kChunkSize = 32768;
inline constexpr std::uint32_t kCoreHeaderSize = 12;
inline constexpr std::uint32_t kInfoHeaderSize = 40;

// A BMP file as a packed device-independent bitmap: a 40-byte information
// header, colour count x 4 bytes of colour table (blue, green, red, 0) and
// the header's image size of pixel data, the form of a clipboard DIB. The
// file may start with or without its 14-byte file header and hold a 12-byte
// core or a 40-byte information header. Pixel data shorter than the header
// promises is left zero. None for a file that cannot be read, a header
// shorter than 40 bytes or of another size, a colour table the file does
// not hold, or an image size larger than the whole file.
std::optional<QByteArray> ReadDibFile(const std::string& path);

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
