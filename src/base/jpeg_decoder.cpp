#include "base/jpeg_decoder.h"

#include <turbojpeg.h>

#include <QTransform>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/image_buffer.h"

namespace lumenfold {

namespace {

const unsigned char* DataOf(const QByteArray& bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.constData());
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
  if (width_ <= 0 || height_ <= 0 || colorspace == TJCS_CMYK || colorspace == TJCS_YCCK) return;
  grey_ = colorspace == TJCS_GRAY;
  takes_ = true;
}

JpegDecoder::~JpegDecoder() {
  if (handle_ != nullptr) tjDestroy(handle_);
}

Image JpegDecoder::Decode(int reduction) {
  if (!takes_ || (reduction != 1 && reduction != 2 && reduction != 4 && reduction != 8)) return {};
  const int width = ReducedSide(width_, reduction);
  const int height = ReducedSide(height_, reduction);
  Image image =
      MakeDecodeTarget(width, height, grey_ ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  if (image.isNull()) return {};
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  constexpr int kRgb32Pixels = TJPF_BGRA;  // 0xAARRGGBB in memory order, alpha 0xFF
#else
  constexpr int kRgb32Pixels = TJPF_ARGB;
#endif
  const int pixelFormat = grey_ ? TJPF_GRAY : kRgb32Pixels;
  // The decoder picks the scale whose size is the one asked for.
  if (tjDecompress2(handle_, DataOf(bytes_), static_cast<unsigned long>(bytes_.size()),
                    image.bits(), width, int(image.bytesPerLine()), height, pixelFormat,
                    TJFLAG_STOPONWARNING) != 0) {
    return {};
  }
  return image;
}

void ApplyExifOrientation(Image& image, int orientation) {
  if (image.isNull() || orientation < 2 || orientation > 8) return;
  // 2 to 4 mirror and flip in the stored frame; 5 to 8 turn by a quarter,
  // after a mirror or a flip where the value says so.
  const bool mirror = orientation == 2 || orientation == 3 || orientation == 7;
  const bool flip = orientation == 3 || orientation == 4 || orientation == 5;
  if (mirror || flip) image = std::move(image).mirrored(mirror, flip);
  if (orientation >= 5) {
    image = image.transformed(QTransform().rotate(orientation == 8 ? 270 : 90));
  }
}

}  // namespace lumenfold
