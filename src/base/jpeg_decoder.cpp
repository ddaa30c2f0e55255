#include "base/jpeg_decoder.h"

#include <sys/mman.h>
#include <turbojpeg.h>
#include <unistd.h>
#include <QCoreApplication>
// clang-format off: jpeglib.h needs the types of stdio.h first
#include <jpeglib.h>
#include <cstdio>
// clang-format on

#include <QTransform>
#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/image_buffer.h"

namespace lumenfold {

namespace {

const unsigned char* DataOf(const QByteArray& bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.constData());
}

// The most scans the fast decoder reads before it gives up on a JPEG
// (TJFLAG_LIMITSCANS); no camera writes more than a few dozen.
constexpr int kScanLimit = 500;

struct QuietJpegErrors {
  jpeg_error_mgr manager{};
  std::jmp_buf failed{};
};

// The JPEG library's whole-image coefficient buffer for these bytes, from
// their header alone; see CoefficientBytes.
std::int64_t CoefficientBufferBytes(const QByteArray& bytes) {
  jpeg_decompress_struct info{};
  QuietJpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = [](j_common_ptr failing) {
    std::longjmp(reinterpret_cast<QuietJpegErrors*>(failing->err)->failed, 1);
  };
  errors.manager.output_message = [](j_common_ptr) {};
  std::int64_t total = 0;
  if (setjmp(errors.failed) != 0) {
    jpeg_destroy_decompress(&info);
    return 0;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, DataOf(bytes), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK && jpeg_has_multiple_scans(&info)) {
    // Each component's blocks, its rows and columns rounded up to whole
    // sampling units, as the library allocates them.
    for (int i = 0; i < info.num_components; ++i) {
      const jpeg_component_info& component = info.comp_info[i];
      const auto roundUp = [](std::int64_t value, std::int64_t unit) {
        return unit <= 0 ? value : (value + unit - 1) / unit * unit;
      };
      total += roundUp(component.width_in_blocks, component.h_samp_factor) *
               roundUp(component.height_in_blocks, component.v_samp_factor) *
               std::int64_t(sizeof(JBLOCK));
    }
  }
  jpeg_destroy_decompress(&info);
  return total;
}

}  // namespace

JpegDecoder::JpegDecoder(const QByteArray& bytes) : bytes_(bytes) {
  const unsigned char* data = DataOf(bytes);
  if (bytes.size() < 4 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) return;
  handle_ = tjInitDecompress();
  if (handle_ == nullptr) return;
  int subsampling = 0;
  int colorspace = 0;
  if (tjDecompressHeader3(handle_, data, static_cast<unsigned long>(bytes.size()), &width_,
                          &height_, &subsampling, &colorspace) != 0) {
    return;
  }
  if (width_ <= 0 || height_ <= 0) return;
  // Counted for the JPEGs left to the image reader too: it decodes them
  // with the same library.
  coefficientBytes_ = CoefficientBufferBytes(bytes);
  if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK) return;
  grey_ = colorspace == TJCS_GRAY;
  takes_ = true;
}

JpegDecoder::~JpegDecoder() {
  if (handle_ != nullptr) tjDestroy(handle_);
}

Result<Image> JpegDecoder::DecodeScaled(int eighths) {
  if (!takes_ || eighths < 1 || eighths > 8) {
    return Fail(ErrorCode::Unsupported,
                QCoreApplication::translate("Photo", "it is not a JPEG Lumenfold can decode")
                    .toStdString());
  }
  const int width = ScaledSide(width_, eighths);
  const int height = ScaledSide(height_, eighths);
  Image image =
      MakeDecodeTarget(width, height, grey_ ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  if (image.isNull())
    return Fail(ErrorCode::TooLarge,
                QCoreApplication::translate("Photo", "there is not enough memory to decode it")
                    .toStdString());
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  constexpr int kRgb32Pixels = TJPF_BGRA;  // 0xAARRGGBB in memory order, alpha 0xFF
#else
  constexpr int kRgb32Pixels = TJPF_ARGB;
#endif
  const int pixelFormat = grey_ ? TJPF_GRAY : kRgb32Pixels;
  static_assert(TJFLAG_LIMITSCANS != 0 && kScanLimit == 500, "the library's own limit");
  // The decoder picks the scale whose size is the one asked for.
  const auto decode = [&](int flags) {
    return tjDecompress2(handle_, DataOf(bytes_), static_cast<unsigned long>(bytes_.size()),
                         image.bits(), width, int(image.bytesPerLine()), height, pixelFormat,
                         flags | TJFLAG_LIMITSCANS);
  };
  if (decode(TJFLAG_STOPONWARNING) == 0) return image;
  // A warning (data cut short or damaged past its start) stopped it: the
  // rows the stream holds, the others black, as the image reader gives.
  if (tjGetErrorCode(handle_) == TJERR_WARNING) {
    image.fill(0);
    if (decode(0) == 0 || tjGetErrorCode(handle_) == TJERR_WARNING) return image;
  }
  std::string reason = tjGetErrorStr2(handle_);
  if (reason.find("scans") != std::string::npos) {
    return Fail(ErrorCode::Refused,
                QCoreApplication::translate(
                    "Photo", "it is stored in more than %1 scans, more than any camera writes")
                    .arg(kScanLimit)
                    .toStdString());
  }
  return Fail(ErrorCode::Malformed,
              QCoreApplication::translate("Photo", "its JPEG data does not decode (%1)")
                  .arg(QString::fromStdString(reason))
                  .toStdString());
}

namespace {

// The scan decode's error manager: a fatal error jumps back with the
// library's words; warnings (data damaged or cut short past its start)
// let the decode go on, as the fast decoder's second pass does.
struct RowDecodeErrors {
  jpeg_error_mgr manager{};
  jpeg_progress_mgr progress{};
  std::jmp_buf failed{};
  bool tooManyScans = false;
  char words[JMSG_LENGTH_MAX] = {};
};

// The rows and columns of an image that a decode makes for a part the
// caller reads: the part and a margin about it, within the image. The
// library's smoothing of colours and its skipped rows reach a block's
// worth past a row or column; two blocks of margin keep the part's own
// pixels those of a whole decode.
struct Span {
  int left = 0;
  int top = 0;
  int right = 0;   // exclusive
  int bottom = 0;  // exclusive
};
Span MadeSpan(QRect part, int width, int height) {
  constexpr int kMargin = 32;
  part &= QRect(0, 0, width, height);
  if (part.isEmpty()) return {0, 0, width, 0};
  return {std::clamp(part.left() - kMargin, 0, width), std::clamp(part.top() - kMargin, 0, height),
          std::clamp(part.right() + 1 + kMargin, 0, width),
          std::clamp(part.bottom() + 1 + kMargin, 0, height)};
}

}  // namespace

Result<Image> JpegDecoder::DecodeRowsEighths(int eighths,
                                             const std::function<void(const Image&)>& started,
                                             const std::function<void(int rows)>& arrived,
                                             BytesRead bytesRead, const ReadArea& readArea) {
  if (!takes_ || eighths < 1 || eighths > 8) {
    return Fail(ErrorCode::Unsupported, "it is not a JPEG Lumenfold can decode");
  }
  const int width = ScaledSide(width_, eighths);
  const int height = ScaledSide(height_, eighths);
  Image image =
      MakeDecodeTarget(width, height, grey_ ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  if (image.isNull()) return Fail(ErrorCode::TooLarge, "there is not enough memory to decode it");
  // Taken before the image is handed on, so that writing it never copies it.
  uchar* const pixels = image.bits();
  const qsizetype rowBytes = image.bytesPerLine();

  jpeg_decompress_struct info{};
  RowDecodeErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = [](j_common_ptr failing) {
    auto* own = reinterpret_cast<RowDecodeErrors*>(failing->err);
    (*failing->err->format_message)(failing, own->words);
    std::longjmp(own->failed, 1);
  };
  errors.manager.output_message = [](j_common_ptr) {};
  // The same limit on scans as the fast decoder's.
  errors.progress.progress_monitor = [](j_common_ptr common) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(common);
    if (decompress->input_scan_number > kScanLimit) {
      reinterpret_cast<RowDecodeErrors*>(common->err)->tooManyScans = true;
      std::longjmp(reinterpret_cast<RowDecodeErrors*>(common->err)->failed, 1);
    }
  };
  volatile bool handedOn = false;
  if (setjmp(errors.failed) != 0) {
    const int reached = std::min(int(info.output_scanline), height);
    jpeg_destroy_decompress(&info);
    if (errors.tooManyScans) {
      return Fail(ErrorCode::Refused, "it is stored in more than " + std::to_string(kScanLimit) +
                                          " scans, more than any camera writes");
    }
    // Past the first row the caller draws what came, the rest black.
    if (handedOn) {
      std::memset(pixels + rowBytes * reached, 0,
                  std::size_t(rowBytes) * std::size_t(height - reached));
      return image;
    }
    return Fail(ErrorCode::Malformed,
                std::string("its JPEG data does not decode (") + errors.words + ")");
  }
  jpeg_create_decompress(&info);
  info.progress = &errors.progress;
  jpeg_mem_src(&info, DataOf(bytes_), static_cast<unsigned long>(bytes_.size()));
  jpeg_read_header(&info, TRUE);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  constexpr J_COLOR_SPACE kRgb32Space = JCS_EXT_BGRA;
#else
  constexpr J_COLOR_SPACE kRgb32Space = JCS_EXT_ARGB;
#endif
  info.out_color_space = grey_ ? JCS_GRAYSCALE : kRgb32Space;
  info.scale_num = unsigned(eighths);
  info.scale_denom = 8;
  jpeg_start_decompress(&info);
  if (int(info.output_width) != width || int(info.output_height) != height) {
    jpeg_destroy_decompress(&info);
    return Fail(ErrorCode::Malformed, "its JPEG data does not decode at its stated size");
  }
  // Whole pages of the bytes before the read position, from the first
  // whole page on: the stream is read forward only.
  const auto pageBytes = std::uintptr_t(sysconf(_SC_PAGESIZE));
  std::uintptr_t givenBackTo =
      (reinterpret_cast<std::uintptr_t>(DataOf(bytes_)) + pageBytes - 1) / pageBytes * pageBytes;
  const auto giveBackRead = [&] {
    if (bytesRead != BytesRead::GivenBack || pageBytes == 0) return;
    // At the end of damaged data the library reads a marker of its own.
    const unsigned char* at = info.src->next_input_byte;
    if (at < DataOf(bytes_) || at > DataOf(bytes_) + bytes_.size()) return;
    const std::uintptr_t readTo = reinterpret_cast<std::uintptr_t>(at) / pageBytes * pageBytes;
    if (readTo <= givenBackTo) return;
    // Advice only: refused, the bytes stay until the decode ends.
    static_cast<void>(
        madvise(reinterpret_cast<void*>(givenBackTo), readTo - givenBackTo, MADV_DONTNEED));
    givenBackTo = readTo;
  };
  giveBackRead();  // a JPEG of several scans is read whole by now
  started(image);
  handedOn = true;
  const Span made = MadeSpan(readArea ? readArea(image) : image.rect(), width, height);
  const std::size_t pixelBytes = grey_ ? 1 : 4;
  // The columns made, on whole blocks: the library widens them to those.
  auto left = JDIMENSION(made.left);
  auto across = JDIMENSION(made.right - made.left);
  if (across < JDIMENSION(width)) jpeg_crop_scanline(&info, &left, &across);
  const auto zeroOutside = [&](int row) {
    uchar* line = pixels + rowBytes * row;
    std::memset(line, 0, left * pixelBytes);
    std::memset(line + (left + across) * pixelBytes, 0,
                std::size_t(rowBytes) - (left + across) * pixelBytes);
  };
  if (made.top > 0) {
    std::memset(pixels, 0, std::size_t(rowBytes) * std::size_t(made.top));
    jpeg_skip_scanlines(&info, JDIMENSION(made.top));
  }
  // Rows come out a few at a time; the caller hears of them in groups.
  constexpr int kRowsPerCall = 16;
  std::array<JSAMPROW, kRowsPerCall> rows{};
  while (int(info.output_scanline) < made.bottom) {
    const int first = int(info.output_scanline);
    const int count = std::min(kRowsPerCall, made.bottom - first);
    for (int i = 0; i < count; ++i) {
      zeroOutside(first + i);
      rows[std::size_t(i)] = pixels + rowBytes * (first + i) + left * pixelBytes;
    }
    if (jpeg_read_scanlines(&info, rows.data(), JDIMENSION(count)) == 0) break;
    giveBackRead();
    arrived(int(info.output_scanline));
  }
  if (made.bottom < height) {
    const int reached = std::min(int(info.output_scanline), height);
    std::memset(pixels + rowBytes * reached, 0,
                std::size_t(rowBytes) * std::size_t(height - reached));
    jpeg_abort_decompress(&info);
    arrived(height);
  } else {
    jpeg_finish_decompress(&info);
  }
  jpeg_destroy_decompress(&info);
  return image;
}

bool JpegScansWithinLimit(QByteArrayView jpeg) {
  // Inside the entropy-coded data every 0xFF byte is followed by 0x00 or a
  // restart marker, so each FF DA pair starts a scan (or lies in a segment
  // before them, which counts against the file alike).
  int scans = 0;
  for (qsizetype at = jpeg.indexOf(QByteArrayView("\xFF\xDA")); at >= 0;
       at = jpeg.indexOf(QByteArrayView("\xFF\xDA"), at + 2)) {
    if (++scans > kScanLimit) return false;
  }
  return true;
}

void ApplyExifOrientation(Image& image, int orientation) {
  if (image.isNull() || orientation < 2 || orientation > 8) return;
  // 2 to 4 mirror and flip in the stored frame; 5 to 8 turn by a quarter,
  // after a mirror or a flip where the value says so.
  const bool mirror = orientation == 2 || orientation == 3 || orientation == 7;
  // Value 5 is a transpose: in an image of height H the flip moves (x, y) to (x, H-1-y), and the
  // clockwise quarter turn then takes that to (y, x).
  const bool flip = orientation == 3 || orientation == 4 || orientation == 5;
  if (mirror || flip) image = std::move(image).mirrored(mirror, flip);
  if (orientation >= 5) {
    image = image.transformed(QTransform().rotate(orientation == 8 ? 270 : 90));
  }
}

}  // namespace lumenfold
