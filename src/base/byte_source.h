#pragma once

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <span>

namespace lumenfold {

// The bytes of a file or of a block in memory, read at absolute offsets and
// never past the size fixed when the source was made: a parser that reads
// through it cannot be led beyond its input by a size or offset it read.
// The file descriptor or the bytes are borrowed and must outlive the source.
class ByteSource {
 public:
  ByteSource() = default;
  static ByteSource OverFile(int file, std::uint64_t size);
  static ByteSource OverBytes(std::span<const std::byte> bytes);
  static ByteSource OverBytes(QByteArrayView bytes);

  std::uint64_t Size() const { return size_; }

  // Whether [offset, offset + count) lies within the source (overflow-safe).
  bool Holds(std::uint64_t offset, std::uint64_t count) const {
    return offset <= size_ && count <= size_ - offset;
  }

  // Exactly count bytes at offset into out, or false when the range is not
  // within the source or the file cannot give them.
  bool ReadAt(std::uint64_t offset, void* out, std::size_t count) const;

  // Up to count bytes at offset into out: the number read, short only at
  // the end of the source or when the file fails.
  std::size_t ReadSomeAt(std::uint64_t offset, void* out, std::size_t count) const;

 private:
  int file_ = -1;
  const std::byte* bytes_ = nullptr;
  std::uint64_t size_ = 0;
};

}  // namespace lumenfold
