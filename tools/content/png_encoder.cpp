#include "png_encoder.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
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

constexpr int kBytesPerPixel = 4;

// The standard PNG filter types.
enum : std::uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

inline int Magnitude(std::uint8_t difference) {
  return difference < 128 ? difference : 256 - difference;
}

inline int Paeth(int left, int up, int upLeft) {
  const int toLeft = std::abs(up - upLeft);
  const int toUp = std::abs(left - upLeft);
  const int toUpLeft = std::abs(left + up - 2 * upLeft);
  return (toLeft <= toUp && toLeft <= toUpLeft) ? left : (toUp <= toUpLeft ? up : upLeft);
}

// The usual heuristic: the filter whose differences, read as signed bytes,
// add up to the least. Every fourth pixel is enough to tell.
std::uint8_t SmallestFilter(const std::uint8_t* line, const std::uint8_t* above,
                            std::size_t bytes) {
  long none = 0, sub = 0, up = 0, average = 0, paeth = 0;
  constexpr std::size_t kStride = 4 * kBytesPerPixel;
  for (std::size_t at = kBytesPerPixel; at + kBytesPerPixel <= bytes; at += kStride) {
    for (std::size_t i = at; i < at + kBytesPerPixel; ++i) {
      const int x = line[i], a = line[i - kBytesPerPixel], b = above[i],
                c = above[i - kBytesPerPixel];
      none += Magnitude(std::uint8_t(x));
      sub += Magnitude(std::uint8_t(x - a));
      up += Magnitude(std::uint8_t(x - b));
      average += Magnitude(std::uint8_t(x - (a + b) / 2));
      paeth += Magnitude(std::uint8_t(x - Paeth(a, b, c)));
    }
  }
  const std::array<long, 5> cost = {none, sub, up, average, paeth};
  return std::uint8_t(std::min_element(cost.begin(), cost.end()) - cost.begin());
}

// One filtered row: the filter type, then the differences.
void FilterRow(std::uint8_t type, const std::uint8_t* line, const std::uint8_t* above,
               std::size_t bytes, std::uint8_t* out) {
  *out++ = type;
  const std::size_t first = std::min<std::size_t>(bytes, kBytesPerPixel);
  // The first pixel has nothing to its left: zeros stand in.
  auto each = [&](auto predict) {
    for (std::size_t i = 0; i < first; ++i)
      out[i] = std::uint8_t(line[i] - predict(0, above[i], 0));
    for (std::size_t i = first; i < bytes; ++i) {
      out[i] = std::uint8_t(line[i] -
                            predict(line[i - kBytesPerPixel], above[i], above[i - kBytesPerPixel]));
    }
  };
  switch (type) {
    case kSub:
      each([](int a, int, int) { return a; });
      break;
    case kUp:
      each([](int, int b, int) { return b; });
      break;
    case kAverage:
      each([](int a, int b, int) { return (a + b) / 2; });
      break;
    case kPaeth:
      each([](int a, int b, int c) { return Paeth(a, b, c); });
      break;
    default:
      std::copy(line, line + bytes, out);
  }
}

// One row of the picture as straight (not premultiplied) RGBA bytes.
void StraightRgba(const QImage& argb, int y, std::uint8_t* out) {
  const auto* pixels = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
  const bool premultiplied = argb.format() == QImage::Format_ARGB32_Premultiplied;
  const int width = argb.width();
  for (int x = 0; x < width; ++x) {
    const QRgb pixel = premultiplied ? qUnpremultiply(pixels[x]) : pixels[x];
    out[0] = std::uint8_t(qRed(pixel));
    out[1] = std::uint8_t(qGreen(pixel));
    out[2] = std::uint8_t(qBlue(pixel));
    out[3] = std::uint8_t(qAlpha(pixel));
    out += kBytesPerPixel;
  }
}

// The filtered scanlines, deflated as one zlib stream.
QByteArray DeflateRows(const QImage& argb, const PngOptions& options) {
  const auto width = std::size_t(argb.width());
  const auto height = std::size_t(argb.height());
  const std::size_t rowBytes = width * kBytesPerPixel;
  // Kept by each thread between pictures: the frames are 30 MB apiece.
  thread_local std::vector<std::uint8_t> filtered;
  filtered.resize((rowBytes + 1) * height);
  std::vector<std::uint8_t> line(rowBytes), above(rowBytes, 0);
  for (std::size_t y = 0; y < height; ++y) {
    StraightRgba(argb, int(y), line.data());
    std::uint8_t type = kNone;
    if (options.filter == PngFilter::Up && y > 0) type = kUp;
    if (options.filter == PngFilter::Adaptive)
      type = SmallestFilter(line.data(), above.data(), rowBytes);
    FilterRow(type, line.data(), above.data(), rowBytes, filtered.data() + y * (rowBytes + 1));
    line.swap(above);
  }
  const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
      libdeflate_alloc_compressor(options.level), libdeflate_free_compressor);
  if (!compressor) return {};
  QByteArray out;
  out.resize(qsizetype(libdeflate_zlib_compress_bound(compressor.get(), filtered.size())));
  const std::size_t size = libdeflate_zlib_compress(
      compressor.get(), filtered.data(), filtered.size(), out.data(), std::size_t(out.size()));
  out.resize(qsizetype(size));
  return out;
}

}  // namespace

QByteArray EncodePng(const Image& image, const PngOptions& options) {
  const bool direct = image.format() == QImage::Format_ARGB32_Premultiplied ||
                      image.format() == QImage::Format_ARGB32;
  const QImage rgba = direct ? image : image.convertToFormat(QImage::Format_ARGB32);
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
