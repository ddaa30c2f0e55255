#include "base/png_rows.h"

#include <png.h>

#include <QImageReader>
#include <csetjmp>
#include <cstring>

#include "base/byte_order.h"
#include "base/png_direct.h"

namespace lumenfold {

namespace {

constexpr int kReportEveryRows = 16;

struct PngDecode {
  const std::function<void(const Image&, int)>* rowsDone = nullptr;
  Image* reuse = nullptr;
  Image image;
  uchar* bits = nullptr;  // taken once: the image is shared with readers while it fills
  int rows = 0;
};

void OnInfo(png_structp png, png_infop info) {
  auto* decode = static_cast<PngDecode*>(png_get_progressive_ptr(png));
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int depth = 0;
  int colorType = 0;
  int interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
  const bool rgba = colorType == PNG_COLOR_TYPE_RGB_ALPHA;
  if (depth != 8 || (!rgba && colorType != PNG_COLOR_TYPE_RGB) || interlace != PNG_INTERLACE_NONE ||
      png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
    png_error(png, "left to the image reader");
  }
  // The image reader's ceiling, so a huge header is refused alike.
  const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
  if (limitBytes > 0 && qint64(width) * qint64(height) * 4 > limitBytes) {
    png_error(png, "left to the image reader");
  }
  const QImage::Format format = rgba ? QImage::Format_ARGB32 : QImage::Format_RGB32;
  Image* reuse = decode->reuse;
  if (reuse != nullptr && reuse->format() == format &&
      reuse->size() == QSize(int(width), int(height)) && reuse->isDetached()) {
    decode->image = std::move(*reuse);
    *reuse = Image();
  } else {
    decode->image = Image(int(width), int(height), format);
  }
  if (decode->image.isNull()) png_error(png, "no memory");
  decode->bits = decode->image.bits();
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  png_set_bgr(png);  // 0xAARRGGBB in memory order
  if (!rgba) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
#else
  if (rgba)
    png_set_swap_alpha(png);
  else
    png_set_filler(png, 0xff, PNG_FILLER_BEFORE);
#endif
  png_read_update_info(png, info);
}

void OnRow(png_structp png, png_bytep row, png_uint_32 number, int) {
  auto* decode = static_cast<PngDecode*>(png_get_progressive_ptr(png));
  if (row == nullptr || int(number) >= decode->image.height()) return;
  std::memcpy(decode->bits + qsizetype(number) * decode->image.bytesPerLine(), row,
              std::size_t(decode->image.width()) * 4);
  decode->rows = int(number) + 1;
  if (decode->rows % kReportEveryRows == 0 && *decode->rowsDone) {
    (*decode->rowsDone)(decode->image, decode->rows);
  }
}

}  // namespace

std::optional<Image> DecodePngRows(const QByteArray& bytes,
                                   const std::function<void(const Image&, int rows)>& rowsDone,
                                   Image* reuse) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  // The signature and the header chunk's kind, before libpng is started.
  if (bytes.size() < 33 || std::memcmp(data, kSignature, 8) != 0 ||
      std::memcmp(data + 12, "IHDR", 4) != 0 || ReadBe32(data + 8) != 13) {
    return std::nullopt;
  }
  // A frame decoded afresh takes the direct path; decoding into a lent
  // buffer, and anything that path turns down, goes through libpng.
  if (reuse == nullptr) {
    if (std::optional<Image> image = DecodePngDirect(bytes, rowsDone)) return image;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return std::nullopt;
  }
  PngDecode decode;
  decode.rowsDone = &rowsDone;
  decode.reuse = reuse;
  // Errors end the decoding without a word; warnings are passed over, as
  // the image reader passes them over.
  png_set_error_fn(
      png, nullptr, [](png_structp failed, png_const_charp) { png_longjmp(failed, 1); },
      [](png_structp, png_const_charp) {});
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_set_progressive_read_fn(png, &decode, OnInfo, OnRow, nullptr);
  png_process_data(png, info, const_cast<png_bytep>(data), png_size_t(bytes.size()));
  png_destroy_read_struct(&png, &info, nullptr);
  // Bytes that stop before the last row leave the picture unfinished.
  if (decode.image.isNull() || decode.rows != decode.image.height()) return std::nullopt;
  if (rowsDone) rowsDone(decode.image, decode.rows);
  return decode.image;
}

}  // namespace lumenfold
