#include "base/png_rows.h"

#include <png.h>
#include <QCoreApplication>

#include <QImageReader>
#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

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
  bool ended = false;  // the end chunk was read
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

// Reads a PNG held in memory.
struct PngMemory {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  std::size_t at = 0;
};

// Set before any jump back to the decoding's start.
struct PngFailure {
  ErrorCode code = ErrorCode::Malformed;
  std::string reason;
};

void OnEnd(png_structp png, png_infop) {
  static_cast<PngDecode*>(png_get_progressive_ptr(png))->ended = true;
}

}  // namespace

bool IsPngFile(QByteArrayView bytes) {
  return bytes.startsWith(QByteArrayView("\x89PNG\r\n\x1A\n", 8));
}

std::optional<QSize> PngStoredSize(QByteArrayView bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 24 || !IsPngFile(bytes) || std::memcmp(data + 12, "IHDR", 4) != 0) {
    return std::nullopt;
  }
  const std::uint32_t width = ReadBe32(data + 16);
  const std::uint32_t height = ReadBe32(data + 20);
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
  return QSize(int(width), int(height));
}

Status DecodePngRowByRow(const QByteArray& bytes, std::int64_t maxPixels, const PngRowSink& sink) {
  if (!IsPngFile(bytes))
    return Fail(ErrorCode::Unsupported,
                QCoreApplication::translate("Photo", "it is not a PNG file").toStdString());
  // Refused as libpng refuses it, before libpng allocates (and clears) the
  // buffer a damaged chunk claims: 2 GB for a 150-byte file.
  if (!PngChunksAreWhole(bytes)) {
    return Fail(ErrorCode::Malformed,
                QCoreApplication::translate("Photo", "its PNG chunks are cut short or damaged")
                    .toStdString());
  }
  // Refused from the header, before the decoder reads on to the pixels.
  if (const std::optional<QSize> size = PngStoredSize(bytes);
      size && std::int64_t(size->width()) * size->height() > maxPixels) {
    return Fail(
        ErrorCode::TooLarge,
        QCoreApplication::translate("Photo", "its %1 x %2 pixels are more than Lumenfold can hold")
            .arg(size->width())
            .arg(size->height())
            .toStdString());
  }
  PngFailure failure;
  png_structp png = png_create_read_struct(
      PNG_LIBPNG_VER_STRING, &failure,
      [](png_structp failed, png_const_charp message) {
        auto* reported = static_cast<PngFailure*>(png_get_error_ptr(failed));
        reported->reason = "its PNG data does not decode (" + std::string(message) + ")";
        png_longjmp(failed, 1);
      },
      [](png_structp, png_const_charp) {});
  if (png == nullptr)
    return Fail(
        ErrorCode::ReadFailed,
        QCoreApplication::translate("Photo", "the PNG decoder did not start").toStdString());
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return Fail(
        ErrorCode::ReadFailed,
        QCoreApplication::translate("Photo", "the PNG decoder did not start").toStdString());
  }
  PngMemory memory{reinterpret_cast<const unsigned char*>(bytes.constData()),
                   std::size_t(bytes.size())};
  png_set_read_fn(png, &memory, [](png_structp reading, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngMemory*>(png_get_io_ptr(reading));
    if (length > source->size - source->at) png_error(reading, "the file ends early");
    std::memcpy(out, source->data + source->at, length);
    source->at += length;
  });
  // Held outside the jump: an interlaced picture whole, or one row.
  Image whole;
  std::vector<png_bytep> rows;
  std::vector<png_byte> row;
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Fail(failure.code, failure.reason);
  }
  png_read_info(png, info);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int depth = 0;
  int colorType = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
  const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || transparentColour;
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (transparentColour) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_scale_16(png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  png_set_bgr(png);  // 0xAARRGGBB in memory order
  if (!alpha) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
#else
  if (alpha)
    png_set_swap_alpha(png);
  else
    png_set_filler(png, 0xff, PNG_FILLER_BEFORE);
#endif
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != png_size_t(width) * 4) png_error(png, "unexpected row size");
  // The density, as the image reader keeps it.
  QSize density;
  png_uint_32 xDensity = 0;
  png_uint_32 yDensity = 0;
  int unit = 0;
  if (png_get_pHYs(png, info, &xDensity, &yDensity, &unit) != 0 && unit == PNG_RESOLUTION_METER) {
    density = QSize(int(std::min<png_uint_32>(xDensity, 0x7FFFFFFF)),
                    int(std::min<png_uint_32>(yDensity, 0x7FFFFFFF)));
  }
  const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
  if (!sink.started(QSize(int(width), int(height)), format, density)) {
    failure = {ErrorCode::TooLarge,
               QCoreApplication::translate("Photo", "there is not enough memory to decode it")
                   .toStdString()};
    png_longjmp(png, 1);
  }
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
    // Each pass adds to every row: the picture is put together whole.
    whole = Image(int(width), int(height), format);
    if (whole.isNull()) {
      failure = {ErrorCode::TooLarge,
                 QCoreApplication::translate("Photo", "there is not enough memory to decode it")
                     .toStdString()};
      png_longjmp(png, 1);
    }
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = whole.scanLine(int(y));
    png_read_image(png, rows.data());
    for (png_uint_32 y = 0; y < height; ++y) sink.row(whole.constScanLine(int(y)));
  } else {
    row.resize(std::size_t(width) * 4);
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, row.data(), nullptr);
      sink.row(row.data());
    }
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return {};
}

Result<Image> DecodePng(const QByteArray& bytes, std::int64_t maxPixels) {
  Image image;
  int y = 0;
  const Status decoded =
      DecodePngRowByRow(bytes, maxPixels,
                        {[&](QSize size, QImage::Format format, QSize density) {
                           image = Image(size, format);
                           if (image.isNull()) return false;
                           if (density.isValid()) {
                             image.setDotsPerMeterX(density.width());
                             image.setDotsPerMeterY(density.height());
                           }
                           return true;
                         },
                         [&](const unsigned char* row) {
                           std::memcpy(image.scanLine(y++), row, std::size_t(image.width()) * 4);
                         }});
  if (!decoded) return decoded.Failure();
  return image;
}

namespace {

// What both readings ask of the bytes before either decodes anything.
bool LooksLikeWholePng(const QByteArray& bytes) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  // The signature and the header chunk's kind, before libpng is started.
  if (bytes.size() < 33 || std::memcmp(data, kSignature, 8) != 0 ||
      std::memcmp(data + 12, "IHDR", 4) != 0 || ReadBe32(data + 8) != 13) {
    return false;
  }
  // libpng's reading as the chunks arrive passes over a damaged chunk type
  // after the pixel data, and the end chunk's absence, which its whole-file
  // reading refuses: both verdicts are the same here.
  return PngChunksAreWhole(bytes);
}

std::optional<Image> DecodeCheckedWithLibpng(
    const QByteArray& bytes, const std::function<void(const Image&, int rows)>& rowsDone,
    Image* reuse) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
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
  png_set_progressive_read_fn(png, &decode, OnInfo, OnRow, OnEnd);
  png_process_data(png, info, const_cast<png_bytep>(data), png_size_t(bytes.size()));
  png_destroy_read_struct(&png, &info, nullptr);
  // Bytes that stop before the last row leave the picture unfinished; a
  // file without its end chunk is refused, as libpng's whole-file reading
  // (the image reader's) refuses it.
  if (decode.image.isNull() || decode.rows != decode.image.height() || !decode.ended) {
    return std::nullopt;
  }
  if (rowsDone) rowsDone(decode.image, decode.rows);
  return decode.image;
}

}  // namespace

std::optional<Image> DecodePngRows(const QByteArray& bytes,
                                   const std::function<void(const Image&, int rows)>& rowsDone,
                                   PngLentBuffers* lent) {
  if (!LooksLikeWholePng(bytes)) return std::nullopt;
  // A file the direct path turns down, for whatever reason, is libpng's to
  // decide.
  if (Result<Image> image = DecodePngDirect(bytes, rowsDone, lent)) return std::move(*image);
  return DecodeCheckedWithLibpng(bytes, rowsDone, lent != nullptr ? &lent->pixels : nullptr);
}

std::optional<Image> DecodePngArriving(const QByteArray& bytes, const PngArrival& arrival) {
  if (!LooksLikeWholePng(bytes)) return std::nullopt;
  Result<Image> image = DecodePngDirectArriving(bytes, arrival);
  if (!image) return std::nullopt;
  return std::move(*image);
}

std::optional<Image> DecodePngRowsWithLibpng(
    const QByteArray& bytes, const std::function<void(const Image&, int rows)>& rowsDone,
    Image* reuse) {
  if (!LooksLikeWholePng(bytes)) return std::nullopt;
  return DecodeCheckedWithLibpng(bytes, rowsDone, reuse);
}

}  // namespace lumenfold
