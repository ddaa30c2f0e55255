#pragma once

#include <QByteArray>
#include <cstdint>

namespace lumenfold::bench {

// Bytes shaped like the filtered rows inside a PNG frame: a photo-like
// RGB picture (smooth gradients, soft noise, a few hard edges) with every
// row run through the "Sub" filter, so deflate sees what it sees in art.
inline QByteArray PngLikeBytes(std::size_t size) {
  const int width = 2048;
  const std::size_t rowBytes = 1 + static_cast<std::size_t>(width) * 3;
  QByteArray bytes(static_cast<qsizetype>(size), '\0');
  std::uint32_t state = 0x1234567u;
  auto noise = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Mostly exact steps, now and then a grain of one level either way.
    const std::uint32_t r = state & 7;
    return r == 0 ? -1 : r == 1 ? 1 : 0;
  };
  unsigned char previous[3] = {0, 0, 0};
  for (std::size_t at = 0; at < size; ++at) {
    const std::size_t row = at / rowBytes;
    const std::size_t column = at % rowBytes;
    if (column == 0) {
      bytes[static_cast<qsizetype>(at)] = 1;  // the filter type byte
      previous[0] = previous[1] = previous[2] = 0;
      continue;
    }
    const std::size_t x = (column - 1) / 3;
    const int channel = static_cast<int>((column - 1) % 3);
    int value = static_cast<int>((x * (channel + 1) + row * (3 - channel)) / 9);
    if ((x / 300 + row / 200) % 5 == 0) value += 90;  // hard-edged blocks
    value = (value + noise()) & 0xff;
    bytes[static_cast<qsizetype>(at)] = static_cast<char>(value - previous[channel]);
    previous[channel] = static_cast<unsigned char>(value);
  }
  return bytes;
}

}  // namespace lumenfold::bench
