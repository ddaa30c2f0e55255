/*
 * Compresses packed 32-bit images to JPEG in memory with libjpeg, feeding it the image's own rows
 * one at a time. Images it does not take are turned away with nullopt before any compressor state
 * exists; later failures give empty bytes instead, so a caller can tell the two apart. With a
 * rowsReady callback the loop asks for rows as it reaches them, which lets drawing and encoding
 * overlap.
 */
#include "base/jpeg_encoder.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>
// clang-format on

#include <QColorSpace>
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>

namespace lumenfold {

namespace {

// The manager has to stay the first member: the error callback gets a pointer to it and casts that
// back to the whole struct to reach the jump buffer.
struct ErrorExit {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// The writer's choice of density unit: dots per inch or per centimetre,
// whichever the dots per metre come closer to in whole numbers.
void SetDensity(jpeg_compress_struct& info, const Image& image) {
  const double perInchX = image.dotsPerMeterX() * 2.54 / 100.0;
  const double perInchY = image.dotsPerMeterY() * 2.54 / 100.0;
  const double perCmX = image.dotsPerMeterX() / 100.0;
  const double perCmY = image.dotsPerMeterY() / 100.0;
  const double inchError =
      std::abs(perInchX - qRound(perInchX)) + std::abs(perInchY - qRound(perInchY));
  // The factor 2.54 puts this error in dots per inch, like the other. At 2835 dots per metre,
  // 72.009 per inch is off by 0.009 and 28.35 per centimetre by 0.889, so inches win with 72.
  const double cmError =
      (std::abs(perCmX - qRound(perCmX)) + std::abs(perCmY - qRound(perCmY))) * 2.54;
  if (inchError < cmError) {
    info.density_unit = 1;
    info.X_density = UINT16(qRound(perInchX));
    info.Y_density = UINT16(qRound(perInchY));
  } else {
    info.density_unit = 2;
    info.X_density = UINT16((image.dotsPerMeterX() + 50) / 100);
    info.Y_density = UINT16((image.dotsPerMeterY() + 50) / 100);
  }
}

}  // namespace

std::optional<QByteArray> EncodePackedJpeg(const Image& image, int quality) {
  return EncodePackedJpeg(image, quality, {});
}

std::optional<QByteArray> EncodePackedJpeg(const Image& image, int quality,
                                           const RowsReady& rowsReady) {
  const QImage::Format format = image.format();
  if (image.isNull() ||
      (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
       format != QImage::Format_ARGB32_Premultiplied) ||
      image.colorSpace().isValid() || !image.textKeys().isEmpty()) {
    return std::nullopt;
  }
  jpeg_compress_struct info{};
  ErrorExit errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = [](j_common_ptr failed) {
    std::longjmp(reinterpret_cast<ErrorExit*>(failed->err)->jump, 1);
  };
  errors.manager.output_message = [](j_common_ptr) {};
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_compress(&info);
    std::free(out);
    return QByteArray();
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &out, &outSize);
  info.image_width = JDIMENSION(image.width());
  info.image_height = JDIMENSION(image.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // The pixels' own byte order, the alpha byte passed over.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  info.in_color_space = JCS_EXT_BGRX;
#else
  info.in_color_space = JCS_EXT_XRGB;
#endif
  info.input_components = 4;
  SetDensity(info, image);
  jpeg_set_quality(&info, std::clamp(quality, 0, 100), TRUE);
  jpeg_start_compress(&info, TRUE);
  const int height = image.height();
  // Without a callback every row counts as ready, so the empty function is never called.
  int ready = rowsReady ? 0 : height;
  while (info.next_scanline < info.image_height) {
    const int next = int(info.next_scanline);
    if (next >= ready) {
      // The answer may run ahead of the request: if asking for 1 row gives 16, the next call comes
      // at row 16, asking for 17.
      ready = rowsReady(next + 1);
      if (ready <= next) {
        jpeg_destroy_compress(&info);
        std::free(out);
        return QByteArray();
      }
    }
    JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(next));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // Copied only after finishing, when the output pointer and size are final, and before the buffer
  // is freed.
  QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(outSize));
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

}  // namespace lumenfold
