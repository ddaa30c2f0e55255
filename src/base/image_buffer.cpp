#include "base/image_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace lumenfold {

Image MakeDecodeTarget(int width, int height, QImage::Format format, std::size_t minimumBytes) {
  if (width <= 0 || height <= 0) return {};
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  const std::size_t depthBytes = format == QImage::Format_Grayscale8 ? 1 : 4;
  // Rows round up to four bytes: 5 grey pixels take 8.
  const std::size_t rowBytes = (std::size_t(width) * depthBytes + 3) / 4 * 4;
  const std::size_t imageBytes = rowBytes * std::size_t(height);
  const std::size_t bytes = std::max(imageBytes, minimumBytes);
  void* buffer = nullptr;
  if (bytes < 2 * kHugePage) {
    if (bytes == imageBytes) return Image(width, height, format);
    buffer = std::malloc(bytes);
    if (buffer == nullptr) return {};
    Image image(static_cast<uchar*>(buffer), width, height, qsizetype(rowBytes), format, std::free,
                buffer);
    if (image.isNull()) std::free(buffer);
    return image;
  }
  // Rounds up to whole 2 MiB pages: 5 MiB becomes 6.
  const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  if (posix_memalign(&buffer, kHugePage, rounded) != 0) {
    return bytes == imageBytes ? Image(width, height, format) : Image();
  }
  madvise(buffer, rounded, MADV_HUGEPAGE);  // a hint: refused, the pages are small
  Image image(static_cast<uchar*>(buffer), width, height, qsizetype(rowBytes), format, std::free,
              buffer);
  if (image.isNull()) std::free(buffer);
  return image;
}

void GiveBackRows(const Image& image, int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, image.height());
  if (image.isNull() || first >= last) return;
  static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(image.constScanLine(first));
  const std::uintptr_t end =
      start + std::uintptr_t(last - first) * std::uintptr_t(image.bytesPerLine());
  // Only pages wholly inside the rows: the rows beside them stay.
  const std::uintptr_t from = (start + page - 1) / page * page;
  const std::uintptr_t to = end / page * page;
  // Refused, the memory is only held longer.
  if (from < to)
    static_cast<void>(madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED));
}

}  // namespace lumenfold
