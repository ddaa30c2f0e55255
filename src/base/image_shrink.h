#pragma once

#include <QByteArray>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/image.h"

namespace lumenfold {

// The image scaled down to width x height, each target pixel the mean of
// the block of source pixels it covers (colours weighted by their alpha),
// on the given number of threads (0: every usable core). A frame shrunk to
// the canvas takes a fraction of the time of a smooth scale. Enlarging, in
// either direction, is left to the smooth scaling. An ARGB32 image gives
// an ARGB32 one, RGB32 gives RGB32, anything else a premultiplied one.
Image ShrinkImage(const Image& image, int width, int height, int threads = 0);

class BlockAverager;

// ShrinkImage for rows handed on one at a time from the top, so that the
// source need never be held whole: each target row is made once the source
// rows it covers are in, with the same pixels as ShrinkImage. Takes packed
// 32-bit rows (ARGB32, premultiplied or RGB32) of a source at least as
// large as the target both ways; Ready() is false otherwise, or when the
// target cannot be made.
class RowShrinker {
 public:
  RowShrinker(QSize source, QImage::Format format, QSize size);
  RowShrinker(const RowShrinker&) = delete;
  RowShrinker& operator=(const RowShrinker&) = delete;
  ~RowShrinker();

  bool Ready() const { return averager_ != nullptr; }
  // The next source row, the source's width of pixels in its format.
  void Add(const unsigned char* row);
  // The shrunk image once every source row is in; null before.
  Image Finish();

 private:
  QImage::Format format_;
  Image target_;
  std::unique_ptr<BlockAverager> averager_;
  std::vector<std::uint32_t> sums_;
  int height_ = 0;
  int added_ = 0;
  int made_ = 0;
};

// An image file's bytes decoded as LoadImageData decodes them, and the
// picture without its rightmost leftOutColumns shrunk to `size` as
// ShrinkImage does. For a
// frame's PNG the shrinking runs on a second thread while the rows come
// out of the decoder, so both cost about the decoding alone.
struct DecodedAndShrunk {
  Image image;   // null when the bytes do not decode
  Image shrunk;  // null with it
};
DecodedAndShrunk DecodeAndShrink(const QByteArray& bytes, int leftOutColumns, QSize size);

}  // namespace lumenfold
