#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>
#include <cstdint>

#include "base/image.h"

namespace lumenfold {

// The fast JPEG decoder: camera photos decode here straight into the
// image's own buffer, which is well over a third faster than the image
// reader, and at a reduced scale when asked. It takes baseline and
// progressive RGB and grey JPEGs; CMYK, a damaged stream or any decoder
// warning is left to the image reader, so the result never depends on
// which path ran.
class JpegDecoder {
 public:
  // Reads the header; the bytes must outlive the decoder.
  explicit JpegDecoder(const QByteArray& bytes);
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;
  ~JpegDecoder();

  // A JPEG this decoder takes: its header read and its colours RGB or grey.
  bool Takes() const { return takes_; }
  QSize StoredSize() const { return {width_, height_}; }

  // The pixels at 1/reduction of the stored size (1, 2, 4 or 8; the sides
  // rounded up), as stored: no orientation applied. Null on any error or
  // warning.
  Image Decode(int reduction);

 private:
  const QByteArray& bytes_;
  void* handle_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool grey_ = false;
  bool takes_ = false;
};

// A side at 1/reduction, rounded up as the JPEG decoder's scaling does.
constexpr int ReducedSide(int side, int reduction) {
  return int((std::int64_t(side) + reduction - 1) / reduction);
}

// Turns stored pixels as EXIF orientation 1 to 8 says (exif_orientation.h
// reads it), so that the image
// reads upright; any other value leaves it as it is.
void ApplyExifOrientation(Image& image, int orientation);

}  // namespace lumenfold
