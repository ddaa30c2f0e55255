// Writes the benchmark's PNG-like sample bytes to a file:
//   bench_sample FILE [SIZE]

#include <cstdio>
#include <cstdlib>

#include "base/files.h"
#include "sample_data.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: bench_sample FILE [SIZE]\n", stderr);
    return 1;
  }
  const std::size_t size = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 24000000;
  if (!lumenfold::WriteFileAtomically(argv[1], lumenfold::bench::PngLikeBytes(size))) {
    std::fprintf(stderr, "bench_sample: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
