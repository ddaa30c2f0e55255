// One frame decoded by the direct PNG decoder, the way an export or a batch
// line decodes its frame: the file already in memory, the rows into a new
// image. Give the PNG files on the command line after the benchmark's own
// options, e.g. a frame taken out of a pack with `lumenfold-pack extract`:
//
//   png_direct_bench --benchmark_repetitions=15 frame10x8.png frame6x4.png

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "base/png_direct.h"

namespace {

void DecodeFrame(benchmark::State& state, const QByteArray& bytes) {
  for (auto _ : state) {
    lumenfold::Result<lumenfold::Image> image = lumenfold::DecodePngDirect(bytes, {});
    if (!image) {
      state.SkipWithError("the direct decoder turned the file down");
      return;
    }
    benchmark::DoNotOptimize(image->constBits());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: png_direct_bench [benchmark options] FILE.png...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    QFile file(QString::fromLocal8Bit(argv[i]));
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "png_direct_bench: cannot read %s\n", argv[i]);
      return 1;
    }
    const QByteArray bytes = file.readAll();
    const std::string name = "DecodeFrame/" + QFileInfo(file).fileName().toStdString();
    benchmark::RegisterBenchmark(name.c_str(), [bytes](benchmark::State& state) {
      DecodeFrame(state, bytes);
    })->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
