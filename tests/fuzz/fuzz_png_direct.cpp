// Decodes the input as a frame's PNG without libpng and compares the
// verdict with libpng's, read whole and read as the chunks arrive: the
// direct decoder takes only what libpng takes, with the same pixels, and
// the frame decoder gives one verdict whichever path it takes.

#include <png.h>

#include <QImageReader>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "base/png_direct.h"
#include "base/png_rows.h"
#include "fuzz_target.h"

namespace {

using lumenfold::Image;

struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
};

// libpng reading the whole file as the image reader does: every row, then
// the chunks up to the end chunk. Only the frames' kind of PNG, within the
// image reader's ceiling, as the frame decoder takes.
std::optional<Image> ReadWithLibpng(const std::uint8_t* data, std::size_t size) {
  // A chunk before the end chunk that runs past the input is refused as
  // libpng refuses it, without first letting libpng allocate (and clear)
  // the buffer the chunk claims.
  for (std::size_t at = 8; size > at && size - at >= 8;) {
    const std::uint32_t length = std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 |
                                 std::uint32_t(data[at + 2]) << 8 | data[at + 3];
    if (size - at < 12 || length > size - at - 12) return std::nullopt;
    if (std::memcmp(data + at + 4, "IEND", 4) == 0) break;
    at += 12 + std::size_t(length);
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_error_fn(
      png, nullptr, [](png_structp failed, png_const_charp) { png_longjmp(failed, 1); },
      [](png_structp, png_const_charp) {});
  Input input{data, size};
  png_set_read_fn(png, &input, [](png_structp p, png_bytep out, png_size_t count) {
    auto* from = static_cast<Input*>(png_get_io_ptr(p));
    if (count > from->size - from->at) png_error(p, "read past the end");
    std::memcpy(out, from->data + from->at, count);
    from->at += count;
  });
  // Made before the jump point, so that a jump leaves it whole.
  auto* image = new Image;
  std::optional<Image> result;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colorType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
    const bool rgba = colorType == PNG_COLOR_TYPE_RGB_ALPHA;
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (depth == 8 && (rgba || colorType == PNG_COLOR_TYPE_RGB) &&
        interlace == PNG_INTERLACE_NONE && png_get_valid(png, info, PNG_INFO_tRNS) == 0 &&
        (limitBytes <= 0 || qint64(width) * qint64(height) * 4 <= limitBytes)) {
      *image = Image(int(width), int(height), rgba ? QImage::Format_ARGB32 : QImage::Format_RGB32);
      png_set_bgr(png);
      if (!rgba) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
      png_read_update_info(png, info);
      for (int y = 0; y < image->height(); ++y) png_read_row(png, image->scanLine(y), nullptr);
      png_read_end(png, nullptr);
      result = *image;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  delete image;
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumenfold;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto same = [](const std::optional<Image>& a, const std::optional<Image>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
  };
  PngLentBuffers lent;
  Result<Image> decodedDirectly = DecodePngDirect(bytes, {});
  if (!decodedDirectly && decodedDirectly.Reason().empty()) __builtin_trap();
  const std::optional<Image> direct =
      decodedDirectly ? std::optional<Image>(std::move(*decodedDirectly)) : std::nullopt;
  const std::optional<Image> fresh = DecodePngRows(bytes, {});
  const std::optional<Image> progressive = DecodePngRowsWithLibpng(bytes, {});
  std::optional<Image> reused = DecodePngRows(bytes, {}, &lent);
  // The direct decoder takes only what libpng takes, both ways it reads,
  // with libpng's pixels.
  if (direct && !same(direct, ReadWithLibpng(data, size))) __builtin_trap();
  if (direct && !same(direct, progressive)) __builtin_trap();
  // Whichever path decodes, fresh or into lent buffers, the verdict and
  // pixels are libpng's.
  if (!same(fresh, progressive) || !same(reused, progressive)) __builtin_trap();
  // Lent pixels of the same picture, scribbled over, are written over whole.
  if (reused) {
    Image scribbled = std::move(*reused);
    reused.reset();
    scribbled.fill(0x5a5a5a5au);
    lent.pixels = std::move(scribbled);
    if (!same(DecodePngRows(bytes, {}, &lent), progressive)) __builtin_trap();
  }
  return 0;
}
