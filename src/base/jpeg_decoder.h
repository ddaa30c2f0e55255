#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>

#include "base/image.h"
#include "base/result.h"

namespace lumenfold {

// The fast JPEG decoder: camera photos decode here straight into the
// image's own buffer, which is well over a third faster than the image
// reader, and at a reduced scale when asked. It takes baseline and
// progressive RGB and grey JPEGs; CMYK is left to the image reader. A JPEG
// it takes and cannot decode is not handed on: the image reader has no
// limit on the number of scans, which a hostile file repeats by the
// thousand.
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
  // What the JPEG library holds beside the output rows while it decodes: a
  // JPEG stored in several scans (progressive, or its colours in scans of
  // their own) is kept whole as coefficients, two bytes each at full block
  // resolution, whatever the scale of the output. 0 for a JPEG of one scan,
  // which streams, and for bytes whose header does not read.
  std::int64_t CoefficientBytes() const { return coefficientBytes_; }

  // The pixels at 1/reduction of the stored size (1, 2, 4 or 8; the sides
  // rounded up), as stored: no orientation applied. A stream damaged after
  // its start (cut short, say) gives the rows it holds, as the image reader
  // would; more than 500 scans, or a stream that does not decode, gives the
  // decoder's reason.
  Result<Image> Decode(int reduction) { return DecodeScaled(ReductionEighths(reduction)); }
  // The same at eighths/8 of the stored size (1 .. 8; the sides rounded up
  // as ScaledSide gives them): the library scales each block as it decodes
  // it, at any of these scales.
  Result<Image> DecodeEighths(int eighths) { return DecodeScaled(eighths); }

  // Decode for a caller that uses the rows as they come: the image is made
  // and the stream read up to its first row (a JPEG of several scans is
  // read whole there, within the limit on scans); started is then handed
  // the image, and arrived(rows) is called each time more rows from the
  // top are final. The same pixels and outcome as Decode; a failure before
  // the first row calls neither. With BytesRead::GivenBack the memory of
  // the bytes already read goes back to the system as the rows come (they
  // read as zeros afterwards), so that a large photo's file is not held
  // beside what is drawn from it: for bytes read for this decode alone.
  enum class BytesRead { Kept, GivenBack };
  Result<Image> DecodeRows(int reduction, const std::function<void(const Image&)>& started,
                           const std::function<void(int rows)>& arrived,
                           BytesRead bytesRead = BytesRead::Kept) {
    return DecodeRowsEighths(ReductionEighths(reduction), started, arrived, bytesRead);
  }
  // At eighths/8 of the stored size, for a caller that reads only a part of
  // the image: readArea, asked once started has been told, gives it. The
  // rows above it are skipped and the decode stops below it; columns left
  // and right of it are not made. What lies outside (past a margin that
  // keeps the part itself as a whole decode gives it) reads as zeros, and
  // arrived tells of those rows as final too.
  using ReadArea = std::function<QRect(const Image&)>;
  Result<Image> DecodeRowsEighths(int eighths, const std::function<void(const Image&)>& started,
                                  const std::function<void(int rows)>& arrived,
                                  BytesRead bytesRead = BytesRead::Kept,
                                  const ReadArea& readArea = {});

 private:
  // 1, 2, 4 and 8 as eighths; any other reduction as none the decoder takes.
  static int ReductionEighths(int reduction) {
    return reduction == 1 || reduction == 2 || reduction == 4 || reduction == 8 ? 8 / reduction : 0;
  }
  Result<Image> DecodeScaled(int eighths);

  const QByteArray& bytes_;
  void* handle_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::int64_t coefficientBytes_ = 0;
  bool grey_ = false;
  bool takes_ = false;
};

// Whether a JPEG holds no more scans than the fast decoder allows (500),
// counted from the markers without decoding: for JPEGs the image reader
// decodes, which sets no such limit itself.
bool JpegScansWithinLimit(QByteArrayView jpeg);

// A side at 1/reduction, rounded up as the JPEG decoder's scaling does.
constexpr int ReducedSide(int side, int reduction) {
  return int((std::int64_t(side) + reduction - 1) / reduction);
}

// A side at eighths/8 (1 to 8), rounded up as the JPEG decoder's scaling
// does: ReducedSide(side, 8 / eighths) where that divides.
constexpr int ScaledSide(int side, int eighths) {
  return int((std::int64_t(side) * eighths + 7) / 8);
}

// Turns stored pixels as EXIF orientation 1 to 8 says (exif_orientation.h
// reads it), so that the image
// reads upright; any other value leaves it as it is.
void ApplyExifOrientation(Image& image, int orientation);

}  // namespace lumenfold
