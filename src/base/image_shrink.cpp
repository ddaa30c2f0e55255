#include "base/image_shrink.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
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

// Shrinks a source of packed 32-bit pixels into a premultiplied (or RGB32)
// target, one target row at a time.
class BlockAverager {
 public:
  BlockAverager(const Image& source, int usedWidth, Image& target)
      : source_(source),
        targetBits_(target.bits()),  // once, before any thread writes
        targetStride_(target.bytesPerLine()),
        width_(target.width()),
        premultiply_(source.format() == QImage::Format_ARGB32),
        xEdges_(BlockEdges(usedWidth, target.width())),
        yEdges_(BlockEdges(source.height(), target.height())) {}

  // The last source row (exclusive) that target row y reads.
  int SourceRowsFor(int y) const { return yEdges_[std::size_t(y) + 1]; }

  void Row(int y, std::vector<std::uint32_t>& sums) const {
    const int width = width_;
    sums.assign(std::size_t(width) * 4, 0u);
    const int top = yEdges_[std::size_t(y)];
    const int bottom = yEdges_[std::size_t(y) + 1];
    for (int sy = top; sy < bottom; ++sy) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(source_.constScanLine(sy));
      std::uint32_t* sum = sums.data();
      for (int x = 0; x < width; ++x, sum += 4) {
        std::uint32_t rb = 0;  // two channels at a time, 16 bits each
        std::uint32_t ag = 0;
        const int end = xEdges_[std::size_t(x) + 1];
        for (int sx = xEdges_[std::size_t(x)]; sx < end; ++sx) {
          const std::uint32_t p = premultiply_ ? Premultiply(row[sx]) : row[sx];
          rb += p & 0x00ff00ff;
          ag += (p >> 8) & 0x00ff00ff;
        }
        sum[0] += ag >> 16;
        sum[1] += rb >> 16;
        sum[2] += ag & 0xffff;
        sum[3] += rb & 0xffff;
      }
    }
    auto* out = reinterpret_cast<std::uint32_t*>(targetBits_ + qsizetype(y) * targetStride_);
    const std::uint32_t rows = std::uint32_t(bottom - top);
    const std::uint32_t* sum = sums.data();
    for (int x = 0; x < width; ++x, sum += 4) {
      const std::uint32_t count =
          rows * std::uint32_t(xEdges_[std::size_t(x) + 1] - xEdges_[std::size_t(x)]);
      const auto mean = [count](std::uint32_t value) { return (value + count / 2) / count; };
      out[x] = mean(sum[0]) << 24 | mean(sum[1]) << 16 | mean(sum[2]) << 8 | mean(sum[3]);
    }
  }

 private:
  const Image& source_;
  uchar* targetBits_;
  qsizetype targetStride_;
  int width_;
  bool premultiply_;
  std::vector<int> xEdges_;
  std::vector<int> yEdges_;
};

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
