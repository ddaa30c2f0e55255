/*
 * Decodes JPEG bytes through TurboJPEG and, separately, finds and applies their EXIF orientation.
 * The constructor reads the header and decides whether the stream is one to take; Decode relies on
 * the handle, size and grey flag it left, and gives a null image unless the answer was yes.
 * Decoding leaves the pixels as stored, so a caller who wants an upright picture reads the
 * orientation from the same bytes and applies it to the result afterwards.
 */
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
  // Set last, so that every early return above leaves Decode refusing, even where a handle was
  // already made.
  takes_ = true;
}

JpegDecoder::~JpegDecoder() {
  if (handle_ != nullptr) tjDestroy(handle_);
}

Image JpegDecoder::Decode(int reduction) {
  if (!takes_ || (reduction != 1 && reduction != 2 && reduction != 4 && reduction != 8)) return {};
  // Rounded up: a side of 4001 at reduction 2 gives 2001.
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
    // Warnings end here too, because of the stop-on-warning flag, and the partly written image is
    // dropped.
    return {};
  }
  return image;
}

namespace {

// Reads the TIFF structure of an Exif segment for tag 0x0112.
int TiffOrientation(QByteArrayView tiff) {
  const auto* data = reinterpret_cast<const unsigned char*>(tiff.data());
  const std::size_t size = static_cast<std::size_t>(tiff.size());
  if (size < 8) return 1;
  const bool little = data[0] == 'I' && data[1] == 'I';
  if (!little && !(data[0] == 'M' && data[1] == 'M')) return 1;
  const auto read16 = [&](std::size_t at) {
    return little ? std::uint32_t(data[at] | data[at + 1] << 8)
                  : std::uint32_t(data[at] << 8 | data[at + 1]);
  };
  const auto read32 = [&](std::size_t at) {
    return little ? read16(at) | read16(at + 2) << 16 : read16(at) << 16 | read16(at + 2);
  };
  if (read16(2) != 42) return 1;
  const std::size_t directory = read32(4);
  // The size is at least 8 here, so the subtraction cannot wrap, and the two bytes of the entry
  // count lie inside the data.
  if (directory > size - 2) return 1;
  const std::size_t count = read16(directory);
  constexpr std::uint32_t kOrientationTag = 0x0112;
  constexpr std::uint32_t kShortType = 3;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = directory + 2 + i * 12;
    if (entry > size - 12) return 1;
    if (read16(entry) != kOrientationTag) continue;
    if (read16(entry + 2) != kShortType || read32(entry + 4) != 1) return 1;
    // A single 16-bit value sits in the entry itself, in the first two bytes of its value field,
    // so no offset has to be followed.
    const std::uint32_t value = read16(entry + 8);
    return value >= 1 && value <= 8 ? int(value) : 1;
  }
  return 1;
}

}  // namespace

int JpegExifOrientation(QByteArrayView jpeg) {
  const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
  const std::size_t size = static_cast<std::size_t>(jpeg.size());
  if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return 1;
  std::size_t at = 2;
  // The segments up to the start of the image data; markers may be padded
  // with extra 0xFF bytes.
  while (at + 4 <= size) {
    if (data[at] != 0xFF) return 1;
    const unsigned char marker = data[at + 1];
    if (marker == 0xFF) {
      // Steps one byte only, so the last 0xFF of the padding is read again as the start of the
      // marker: FF FF E1 is taken as FF E1.
      ++at;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return 1;  // image data or end: no Exif before
    const std::size_t length = std::size_t(data[at + 2]) << 8 | data[at + 3];
    // The length counts its own two bytes, so less than 2 is damage. The loop condition keeps the
    // subtraction from wrapping.
    if (length < 2 || length > size - at - 2) return 1;
    constexpr unsigned char kApp1 = 0xE1;
    constexpr char kExifHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
    const std::size_t body = at + 4;
    const std::size_t bodyLength = length - 2;
    if (marker == kApp1 && bodyLength >= sizeof kExifHeader &&
        std::memcmp(data + body, kExifHeader, sizeof kExifHeader) == 0) {
      // Offsets in the TIFF structure count from its own first byte, so the slice has to start
      // right after the Exif header.
      return TiffOrientation(jpeg.sliced(qsizetype(body + sizeof kExifHeader),
                                         qsizetype(bodyLength - sizeof kExifHeader)));
    }
    at += 2 + length;
  }
  return 1;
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
