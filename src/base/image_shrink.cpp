#include "base/image_shrink.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "base/parallel.h"
#include "base/png_rows.h"

namespace lumenfold {

namespace {

// The pixel with its colour scaled by its alpha, rounded as Qt rounds it.
inline std::uint32_t Premultiply(std::uint32_t p) {
  const std::uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  std::uint32_t t = (p & 0xff00ff) * a;
  t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
  std::uint32_t u = ((p >> 8) & 0xff) * a;
  u = ((u + (u >> 8) + 0x80) >> 8) & 0xff;
  return (a << 24) | t | (u << 8);
}

// Where each target pixel's block starts along a run of `size` source
// pixels shrunk to `blocks`; the last entry is the run's end.
std::vector<int> BlockEdges(int size, int blocks) {
  std::vector<int> edges(std::size_t(blocks) + 1);
  for (int i = 0; i <= blocks; ++i) edges[std::size_t(i)] = int(std::int64_t(size) * i / blocks);
  return edges;
}

}  // namespace

// Shrinks a source of packed 32-bit pixels into a premultiplied (or RGB32)
// target, one target row at a time.
class BlockAverager {
 public:
  BlockAverager(const Image& source, int usedWidth, Image& target)
      : BlockAverager(source, source.format(), QSize(usedWidth, source.height()), target) {}
  // For rows handed on one at a time (Add): no source image.
  BlockAverager(QImage::Format sourceFormat, QSize source, Image& target)
      : BlockAverager(Image(), sourceFormat, source, target) {}

  // The last source row (exclusive) that target row y reads.
  int SourceRowsFor(int y) const { return yEdges_[std::size_t(y) + 1]; }

  // Adds up the block's source rows column by column (each pixel's four
  // channels side by side), then each target pixel's run of columns.
  void Row(int y, std::vector<std::uint32_t>& sums) const {
    const int used = xEdges_.back();
    sums.assign(std::size_t(used) * 4, 0u);
    const int top = yEdges_[std::size_t(y)];
    const int bottom = yEdges_[std::size_t(y) + 1];
    for (int sy = top; sy < bottom; ++sy) {
      AddRow(reinterpret_cast<const std::uint32_t*>(source_.constScanLine(sy)), used, sums.data());
    }
    Emit(y, sums);
  }

  // The same for rows handed on one at a time from the top: each is added
  // to the sums of the target row it falls in, which is made once its last
  // source row is in.
  void Add(int sy, const std::uint32_t* row, std::vector<std::uint32_t>& sums, int& y) const {
    const int used = xEdges_.back();
    if (sy == yEdges_[std::size_t(y)]) sums.assign(std::size_t(used) * 4, 0u);
    AddRow(row, used, sums.data());
    if (sy + 1 == yEdges_[std::size_t(y) + 1]) Emit(y++, sums);
  }

 private:
  // Target row y from its block's column sums.
  void Emit(int y, const std::vector<std::uint32_t>& sums) const {
    const int top = yEdges_[std::size_t(y)];
    const int bottom = yEdges_[std::size_t(y) + 1];
    auto* out = reinterpret_cast<std::uint32_t*>(targetBits_ + qsizetype(y) * targetStride_);
    const std::uint32_t rows = std::uint32_t(bottom - top);
    for (int x = 0; x < width_; ++x) {
      const int begin = xEdges_[std::size_t(x)];
      const int end = xEdges_[std::size_t(x) + 1];
      std::uint32_t channel[4] = {0, 0, 0, 0};  // in memory order: blue, green, red, alpha
      for (const std::uint32_t* column = sums.data() + std::size_t(begin) * 4;
           column < sums.data() + std::size_t(end) * 4; column += 4) {
        for (int k = 0; k < 4; ++k) channel[k] += column[k];
      }
      const std::uint32_t count = rows * std::uint32_t(end - begin);
      const auto mean = [count](std::uint32_t value) { return (value + count / 2) / count; };
      out[x] = mean(channel[3]) << 24 | mean(channel[2]) << 16 | mean(channel[1]) << 8 |
               mean(channel[0]);
    }
  }

  BlockAverager(const Image& source, QImage::Format sourceFormat, QSize used, Image& target)
      : source_(source),
        targetBits_(target.bits()),  // once, before any thread writes
        targetStride_(target.bytesPerLine()),
        width_(target.width()),
        premultiply_(sourceFormat == QImage::Format_ARGB32),
        xEdges_(BlockEdges(used.width(), target.width())),
        yEdges_(BlockEdges(used.height(), target.height())) {}

  void AddRow(const std::uint32_t* row, int used, std::uint32_t* sums) const;

  const Image source_;  // shallow
  uchar* targetBits_;
  qsizetype targetStride_;
  int width_;
  bool premultiply_;
  std::vector<int> xEdges_;
  std::vector<int> yEdges_;
};

// A source row's pixels, premultiplied when the source is not, added to the
// column sums: four channels of each, in memory order.
void BlockAverager::AddRow(const std::uint32_t* row, int used, std::uint32_t* sums) const {
  int x = 0;
#if defined(__SSE2__) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(0x80);
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  // Two pixels in 16-bit lanes, premultiplied as Premultiply rounds.
  const auto premultiplied = [&](__m128i pixels) {
    const __m128i alpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, 0xff), 0xff);  // each pixel's alpha
    __m128i t = _mm_mullo_epi16(pixels, alpha);
    t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
    return _mm_or_si128(_mm_and_si128(alphaLanes, pixels), _mm_andnot_si128(alphaLanes, t));
  };
  const auto add = [](std::uint32_t* at, __m128i channels) {
    auto* sum = reinterpret_cast<__m128i*>(at);
    _mm_storeu_si128(sum, _mm_add_epi32(_mm_loadu_si128(sum), channels));
  };
  for (; x + 4 <= used; x += 4) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    for (int pair = 0; pair < 2; ++pair) {
      __m128i two = pair == 0 ? _mm_unpacklo_epi8(pixels, zero) : _mm_unpackhi_epi8(pixels, zero);
      if (premultiply_) two = premultiplied(two);
      std::uint32_t* at = sums + std::size_t(x + pair * 2) * 4;
      add(at, _mm_unpacklo_epi16(two, zero));
      add(at + 4, _mm_unpackhi_epi16(two, zero));
    }
  }
#endif
  for (; x < used; ++x) {
    const std::uint32_t p = premultiply_ ? Premultiply(row[x]) : row[x];
    std::uint32_t* sum = sums + std::size_t(x) * 4;
    for (int k = 0; k < 4; ++k) sum[k] += (p >> (8 * k)) & 0xff;
  }
}

namespace {

bool IsPacked(QImage::Format format) {
  return format == QImage::Format_ARGB32 || format == QImage::Format_ARGB32_Premultiplied ||
         format == QImage::Format_RGB32;
}

// The target for a packed source; ARGB32 results are remade from it last.
Image BlockTarget(QImage::Format sourceFormat, QSize size) {
  return Image(size, sourceFormat == QImage::Format_RGB32 ? QImage::Format_RGB32
                                                          : QImage::Format_ARGB32_Premultiplied);
}

Image Finished(Image shrunk, QImage::Format sourceFormat) {
  if (sourceFormat == QImage::Format_ARGB32) return shrunk.convertToFormat(sourceFormat);
  return shrunk;
}

bool Enlarges(int usedWidth, int height, QSize size) {
  return usedWidth < size.width() || height < size.height();
}

}  // namespace

Image ShrinkImage(const Image& image, int width, int height, int threads) {
  if (image.isNull() || width <= 0 || height <= 0) return {};
  if (Enlarges(image.width(), image.height(), {width, height})) {
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  const Image source =
      IsPacked(image.format()) ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  Image target = BlockTarget(source.format(), {width, height});
  if (target.isNull()) return {};
  const BlockAverager averager(source, source.width(), target);
  constexpr int kBandRows = 16;
  const int bands = (height + kBandRows - 1) / kBandRows;
  std::atomic<int> next{0};
  RunOnThreads(ThreadsFor(std::size_t(bands), threads, 64), [&](int) {
    std::vector<std::uint32_t> sums;
    for (int band = next++; band < bands; band = next++) {
      for (int y = band * kBandRows; y < std::min(height, (band + 1) * kBandRows); ++y) {
        averager.Row(y, sums);
      }
    }
  });
  return Finished(std::move(target), image.format());
}

RowShrinker::RowShrinker(QSize source, QImage::Format format, QSize size) : format_(format) {
  if (!IsPacked(format) || source.isEmpty() || size.isEmpty() ||
      Enlarges(source.width(), source.height(), size)) {
    return;
  }
  target_ = BlockTarget(format, size);
  if (target_.isNull()) return;
  averager_ = std::make_unique<BlockAverager>(format, source, target_);
  height_ = source.height();
}

RowShrinker::~RowShrinker() = default;

void RowShrinker::Add(const unsigned char* row) {
  if (averager_ == nullptr || added_ >= height_) return;
  averager_->Add(added_++, reinterpret_cast<const std::uint32_t*>(row), sums_, made_);
}

Image RowShrinker::Finish() {
  if (averager_ == nullptr || added_ < height_) return {};
  averager_.reset();
  return Finished(std::move(target_), format_);
}

DecodedAndShrunk DecodeAndShrink(const QByteArray& bytes, int leftOutColumns, QSize size) {
  DecodedAndShrunk result;
  if (size.isEmpty() || leftOutColumns < 0) return result;
  // The decoder publishes how many rows are done; the shrinking thread
  // makes each target row as soon as its source rows are in.
  std::atomic<int> rowsDone{0};
  bool started = false;
  Image target;
  bool shrunkAlong = false;
  std::jthread shrinker;
  const auto startShrinking = [&](const Image& image) {
    const int usedWidth = image.width() - leftOutColumns;
    if (!IsPacked(image.format()) || Enlarges(usedWidth, image.height(), size) ||
        usedWidth > image.width() || usedWidth <= 0) {
      return;
    }
    target = BlockTarget(image.format(), size);
    if (target.isNull()) return;
    shrunkAlong = true;
    // A shallow copy: the decoder writes through its own pointer, and this
    // thread reads only rows that are done.
    shrinker = std::jthread([&, source = image, usedWidth] {
      const BlockAverager averager(source, usedWidth, target);
      std::vector<std::uint32_t> sums;
      for (int y = 0; y < size.height(); ++y) {
        const int needed = averager.SourceRowsFor(y);
        int done = rowsDone.load(std::memory_order_acquire);
        while (done < needed) {
          if (done < 0) return;
          rowsDone.wait(done, std::memory_order_acquire);
          done = rowsDone.load(std::memory_order_acquire);
        }
        averager.Row(y, sums);
      }
    });
  };
  // A damaged picture stops the shrinking where it waits.
  const auto abandon = [&] {
    rowsDone.store(-1, std::memory_order_release);
    rowsDone.notify_all();
    if (shrinker.joinable()) shrinker.join();
  };

  std::optional<Image> decoded = DecodePngRows(bytes, [&](const Image& image, int rows) {
    if (!started) {
      started = true;
      startShrinking(image);
    }
    rowsDone.store(rows, std::memory_order_release);
    rowsDone.notify_one();
  });
  if (decoded && shrunkAlong) {
    shrinker.join();  // every row is in: it runs to the end
    result.image = std::move(*decoded);
    result.shrunk = Finished(std::move(target), result.image.format());
    return result;
  }
  abandon();  // a damaged picture's shrinking stops where it waits
  result.image = decoded ? std::move(*decoded) : LoadImageData(bytes);
  if (result.image.isNull()) return result;
  // Not a frame's kind of PNG: shrunk once it is whole.
  const int usedWidth = result.image.width() - leftOutColumns;
  if (usedWidth <= 0) return {};
  const Image used =
      usedWidth == result.image.width()
          ? result.image
          : CopyImageArea(result.image, QRect(0, 0, usedWidth, result.image.height()));
  result.shrunk = ShrinkImage(used, size.width(), size.height());
  if (result.shrunk.isNull()) result.image = Image();
  return result;
}

}  // namespace lumenfold
