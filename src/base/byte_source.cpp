/*
 * Serves both kinds of source through one read path: a descriptor of 0 or more selects the file, a
 * negative one the bytes in memory.
 */
#include "base/byte_source.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lumenfold {

ByteSource ByteSource::OverFile(int file, std::uint64_t size) {
  ByteSource source;
  source.file_ = file;
  source.size_ = size;
  return source;
}

ByteSource ByteSource::OverBytes(std::span<const std::byte> bytes) {
  ByteSource source;
  source.bytes_ = bytes.data();
  source.size_ = bytes.size();
  return source;
}

ByteSource ByteSource::OverBytes(QByteArrayView bytes) {
  return OverBytes(std::as_bytes(std::span(bytes.data(), static_cast<std::size_t>(bytes.size()))));
}

bool ByteSource::ReadAt(std::uint64_t offset, void* out, std::size_t count) const {
  // The range is checked first, so a request past the end leaves out untouched; a file that fails
  // midway may leave it partly filled.
  return Holds(offset, count) && ReadSomeAt(offset, out, count) == count;
}

std::size_t ByteSource::ReadSomeAt(std::uint64_t offset, void* out, std::size_t count) const {
  if (offset >= size_) return 0;
  // The subtraction cannot wrap, as offset is below size_ here: size 100, offset 90 and count 20
  // give 10.
  count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
  if (file_ < 0) {
    if (count > 0) std::memcpy(out, bytes_ + offset, count);
    return count;
  }
  // The file may have shrunk since its size was taken: a short read ends it.
  auto* to = static_cast<unsigned char*>(out);
  std::size_t done = 0;
  while (done < count) {
    // pread leaves the descriptor's own position alone, so reads need no order.
    const ssize_t got = pread(file_, to + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace lumenfold
