#include "png_encoder.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace lumenfold::content {

namespace {

void PutBe32(QByteArray& out, std::uint32_t value) {
  out.append(char(value >> 24));
  out.append(char(value >> 16));
  out.append(char(value >> 8));
  out.append(char(value));
}

void PutChunk(QByteArray& out, const char type[4], const QByteArray& data) {
  PutBe32(out, std::uint32_t(data.size()));
  const qsizetype start = out.size();
  out.append(type, 4);
  out.append(data);
  const uLong crc =
      crc32(0, reinterpret_cast<const Bytef*>(out.constData() + start), uInt(out.size() - start));
  PutBe32(out, std::uint32_t(crc));
}

// The filtered scanlines, deflated as one zlib stream.
QByteArray DeflateRows(const QImage& rgba, const PngOptions& options) {
  const int width = rgba.width();
  const int height = rgba.height();
  const qsizetype rowBytes = qsizetype(width) * 4;
  std::vector<unsigned char> row(std::size_t(rowBytes) + 1);

  z_stream stream{};
  deflateInit(&stream, options.level);
  QByteArray out;
  out.resize(qsizetype(deflateBound(&stream, uLong((rowBytes + 1) * height))));
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());

  for (int y = 0; y < height; ++y) {
    const uchar* line = rgba.constScanLine(y);
    const uchar* above = y > 0 ? rgba.constScanLine(y - 1) : nullptr;
    if (options.upFilter && above != nullptr) {
      row[0] = 2;
      for (qsizetype i = 0; i < rowBytes; ++i) row[std::size_t(i) + 1] = uchar(line[i] - above[i]);
    } else {
      row[0] = 0;
      std::copy(line, line + rowBytes, row.begin() + 1);
    }
    stream.next_in = row.data();
    stream.avail_in = uInt(row.size());
    deflate(&stream, y + 1 == height ? Z_FINISH : Z_NO_FLUSH);
  }
  if (height == 0) deflate(&stream, Z_FINISH);
  out.resize(qsizetype(stream.total_out));
  deflateEnd(&stream);
  return out;
}

}  // namespace

QByteArray EncodePng(const Image& image, const PngOptions& options) {
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  QByteArray png("\x89PNG\r\n\x1a\n", 8);

  QByteArray header;
  PutBe32(header, std::uint32_t(rgba.width()));
  PutBe32(header, std::uint32_t(rgba.height()));
  header.append(char(8));  // bits per channel
  header.append(char(6));  // RGBA
  header.append(char(0));  // deflate
  header.append(char(0));  // adaptive filtering
  header.append(char(0));  // no interlace
  PutChunk(png, "IHDR", header);

  if (options.pixelsPerInch > 0) {
    const auto perMetre = std::uint32_t(options.pixelsPerInch / 0.0254 + 0.5);
    QByteArray physical;
    PutBe32(physical, perMetre);
    PutBe32(physical, perMetre);
    physical.append(char(1));  // the unit is the metre
    PutChunk(png, "pHYs", physical);
  }

  PutChunk(png, "IDAT", DeflateRows(rgba, options));
  PutChunk(png, "IEND", QByteArray());
  return png;
}

}  // namespace lumenfold::content
