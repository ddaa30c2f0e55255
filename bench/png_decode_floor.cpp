// What decoding PNG files costs with libpng alone, no Qt: every PNG file of
// the folder is read and decoded to 8-bit RGBA, on as many threads as the
// process may run on (its CPU affinity), each pulling the next file from one
// counter and reusing its own file and pixel buffers. The floor that the first
// opening of a group is held to (group_open_bench.sh).
//
//   png_decode_floor FOLDER       (every *.png file in it)

#include <png.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

struct MemoryInput {
  const unsigned char* data;
  std::size_t size;
  std::size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
  if (length > input->size - input->offset) png_error(png, "read past the end");
  std::memcpy(out, input->data + input->offset, length);
  input->offset += length;
}

bool ReadWholeFile(const char* path, std::vector<unsigned char>& bytes) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  bytes.clear();
  unsigned char chunk[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

// Only plain data lives across the setjmp: the buffers are the caller's.
bool DecodeToRgba(const std::vector<unsigned char>& bytes, std::vector<unsigned char>& pixels,
                  std::vector<png_bytep>& rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  MemoryInput input{bytes.data(), bytes.size(), 0};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &input, ReadFromMemory);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const std::size_t stride = png_get_rowbytes(png, info);
  if (stride != std::size_t(width) * 4) png_error(png, "not RGBA after the transforms");
  pixels.resize(stride * height);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + y * stride;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: png_decode_floor FOLDER\n", stderr);
    return 2;
  }
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1], error)) {
    if (entry.path().extension() == ".png") files.push_back(entry.path().string());
  }
  if (error || files.empty()) {
    std::fprintf(stderr, "no PNG files in %s\n", argv[1]);
    return 1;
  }
  std::sort(files.begin(), files.end());
  const int count = int(files.size());
  const int threads = std::min(UsableCores(), count);
  const auto start = std::chrono::steady_clock::now();
  std::atomic<int> next{0};
  std::atomic<int> failed{0};
  const auto work = [&] {
    std::vector<unsigned char> bytes;
    std::vector<unsigned char> pixels;
    std::vector<png_bytep> rows;
    for (int i = next++; i < count; i = next++) {
      const char* path = files[std::size_t(i)].c_str();
      if (!ReadWholeFile(path, bytes) || !DecodeToRgba(bytes, pixels, rows)) {
        std::fprintf(stderr, "%s does not decode\n", path);
        ++failed;
      }
    }
  };
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("libpng decode of %d files to RGBA: %d threads, %.1f ms\n", count, threads, ms);
  return failed == 0 ? 0 : 1;
}
