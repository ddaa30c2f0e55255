#include "png_encoder.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// The five standard predictions of a byte from the bytes to its left (a),
// above (b) and above-left (c). Written without branches, so that the
// loops over a row run on vector instructions.
struct PredictNone {
  int operator()(int, int, int) const { return 0; }
};
struct PredictSub {
  int operator()(int a, int, int) const { return a; }
};
struct PredictUp {
  int operator()(int, int b, int) const { return b; }
};
struct PredictAverage {
  int operator()(int a, int b, int) const { return (a + b) >> 1; }
};

// The row filtered by `predict` into out (after its type byte); the first
// pixel has zeros to its left. Returns the usual measure of how well it
// will compress: the differences, read as signed bytes, added up.
template <typename Predict>
int FilterWith(Predict predict, const std::uint8_t* __restrict line,
               const std::uint8_t* __restrict above, std::size_t bytes,
               std::uint8_t* __restrict out) {
  int cost = 0;
  const std::size_t first = std::min<std::size_t>(bytes, kBytesPerPixel);
  for (std::size_t i = 0; i < first; ++i) {
    out[i] = std::uint8_t(line[i] - predict(0, above[i], 0));
    const int d = std::int8_t(out[i]);
    cost += d < 0 ? -d : d;
  }
  for (std::size_t i = first; i < bytes; ++i) {
    const auto d = std::uint8_t(
        line[i] - predict(line[i - kBytesPerPixel], above[i], above[i - kBytesPerPixel]));
    out[i] = d;
    const int signedD = std::int8_t(d);
    cost += signedD < 0 ? -signedD : signedD;
  }
  return cost;
}

// Paeth written out on its own: through the template the compiler would not
// put it on vector instructions.
int FilterPaeth(const std::uint8_t* __restrict line, const std::uint8_t* __restrict above,
                std::size_t bytes, std::uint8_t* __restrict out) {
  int cost = 0;
  const std::size_t first = std::min<std::size_t>(bytes, kBytesPerPixel);
  for (std::size_t i = 0; i < first; ++i) {
    out[i] = std::uint8_t(line[i] - above[i]);
    const int d = std::int8_t(out[i]);
    cost += d < 0 ? -d : d;
  }
  // From the second pixel on, with the pixel to the left at [j].
  const std::size_t rest = bytes - first;
  const std::uint8_t* __restrict here = line + first;
  const std::uint8_t* __restrict up = above + first;
  std::uint8_t* __restrict to = out + first;
  for (std::size_t j = 0; j < rest; ++j) {
    const int a = line[j], b = up[j], c = above[j];
    const int toA = std::abs(b - c), toB = std::abs(a - c), toC = std::abs(a + b - 2 * c);
    const int predicted = (toA <= toB && toA <= toC) ? a : (toB <= toC ? b : c);
    const auto d = std::uint8_t(here[j] - predicted);
    to[j] = d;
    const int signedD = std::int8_t(d);
    cost += signedD < 0 ? -signedD : signedD;
  }
  return cost;
}

int FilterRow(std::uint8_t type, const std::uint8_t* line, const std::uint8_t* above,
              std::size_t bytes, std::uint8_t* out) {
  out[0] = type;
  switch (type) {
    case kSub:
      return FilterWith(PredictSub{}, line, above, bytes, out + 1);
    case kUp:
      return FilterWith(PredictUp{}, line, above, bytes, out + 1);
    case kAverage:
      return FilterWith(PredictAverage{}, line, above, bytes, out + 1);
    case kPaeth:
      return FilterPaeth(line, above, bytes, out + 1);
    default:
      return FilterWith(PredictNone{}, line, above, bytes, out + 1);
  }
}

// One row of the picture as straight (not premultiplied) RGBA bytes.
void StraightRgba(const QImage& argb, int y, std::uint8_t* out) {
  const auto* pixels = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
  const bool premultiplied = argb.format() == QImage::Format_ARGB32_Premultiplied;
  const int width = argb.width();
  for (int x = 0; x < width; ++x) {
    QRgb pixel = pixels[x];
    const int alpha = qAlpha(pixel);
    if (premultiplied && alpha != 255) pixel = alpha == 0 ? 0 : qUnpremultiply(pixel);
    out[0] = std::uint8_t(qRed(pixel));
    out[1] = std::uint8_t(qGreen(pixel));
    out[2] = std::uint8_t(qBlue(pixel));
    out[3] = std::uint8_t(alpha);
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
  std::vector<std::uint8_t> line(rowBytes), above(rowBytes, 0), trial(rowBytes + 1);
  for (std::size_t y = 0; y < height; ++y) {
    StraightRgba(argb, int(y), line.data());
    std::uint8_t* out = filtered.data() + y * (rowBytes + 1);
    if (options.filter == PngFilter::Adaptive) {
      // Every filter in turn; the cheapest so far stays in the output.
      int best = FilterRow(kPaeth, line.data(), above.data(), rowBytes, out);
      for (const std::uint8_t type : {kSub, kUp}) {
        const int cost = FilterRow(type, line.data(), above.data(), rowBytes, trial.data());
        if (cost < best) {
          best = cost;
          std::copy(trial.begin(), trial.end(), out);
        }
      }
    } else {
      FilterRow(options.filter == PngFilter::Up && y > 0 ? kUp : kNone, line.data(), above.data(),
                rowBytes, out);
    }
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
