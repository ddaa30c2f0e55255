// Writes a camera-like JPEG of any size row by row (a few rows in memory,
// so 200 megapixels take no more than small ones): smooth shading with
// fine grain, about 3 bits a pixel at quality 92, as phone and camera
// photos are. Usage: photo_sample OUT.jpg WIDTH HEIGHT [QUALITY]
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The JPEG library's header needs size_t and FILE declared before it.
#include <jpeglib.h>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: photo_sample OUT.jpg WIDTH HEIGHT [QUALITY]\n");
    return 2;
  }
  const int width = std::atoi(argv[2]);
  const int height = std::atoi(argv[3]);
  const int quality = argc > 4 ? std::atoi(argv[4]) : 92;
  if (width <= 0 || height <= 0 || width > 65500 || height > 65500) return 2;
  FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr) return 1;

  jpeg_compress_struct encoder{};
  jpeg_error_mgr errors{};
  encoder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&encoder);
  jpeg_stdio_dest(&encoder, file);
  encoder.image_width = JDIMENSION(width);
  encoder.image_height = JDIMENSION(height);
  encoder.input_components = 3;
  encoder.in_color_space = JCS_RGB;
  jpeg_set_defaults(&encoder);
  jpeg_set_quality(&encoder, quality, TRUE);
  jpeg_start_compress(&encoder, TRUE);

  // Shading that varies over a few hundred pixels, scaled to the photo, and
  // grain from a cheap generator that is the same on every run.
  std::vector<unsigned char> row(std::size_t(width) * 3);
  std::uint32_t seed = 12345;
  const double scale = 6.28318 / std::max(width, height) * 9;
  std::vector<double> across(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) across[std::size_t(x)] = std::sin(x * scale * 1.3);
  while (encoder.next_scanline < encoder.image_height) {
    const int y = int(encoder.next_scanline);
    const double down = std::cos(y * scale * 0.7);
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int grain = int(seed >> 27) - 16;  // -16 to 15
      const double shade = 0.5 + 0.25 * across[std::size_t(x)] + 0.25 * down;
      unsigned char* pixel = row.data() + std::size_t(x) * 3;
      const int base = int(shade * 200) + 20;
      pixel[0] = static_cast<unsigned char>(std::clamp(base + grain, 0, 255));
      pixel[1] = static_cast<unsigned char>(std::clamp(base * 3 / 4 + 40 + grain, 0, 255));
      pixel[2] = static_cast<unsigned char>(std::clamp(255 - base + grain / 2, 0, 255));
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&encoder, rows, 1);
  }
  jpeg_finish_compress(&encoder);
  jpeg_destroy_compress(&encoder);
  return std::fclose(file) == 0 ? 0 : 1;
}
