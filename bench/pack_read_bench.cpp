// Reading a large deflated member through the pack reader, against zlib's
// own raw inflate of the same compressed bytes fed in the same 1024-byte
// chunks from memory, in one run.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/files.h"
#include "base/text_codec.h"
#include "formats/pack_archive.h"
#include "formats/pack_writer.h"
#include "sample_data.h"

namespace lumenfold {
namespace {

// Small enough for the 32-bit sizes used by the pack reader calls and by zlib's avail_out.
constexpr std::size_t kMemberSize = 24 * 1000 * 1000;
// The sample pack, read whole for the inflate-only runs.
constexpr std::uint64_t kPackFileBytes = std::uint64_t{1} << 30;

// The pack and the member's compressed bytes, made once for the run.
struct Sample {
  // The folder is deleted with this object, and the reader runs open the pack from it, so the
  // sample has to outlive them.
  QTemporaryDir dir;
  std::string path;
  QByteArray member;
  QByteArray compressed;

  Sample() {
    member = bench::PngLikeBytes(kMemberSize);
    path = PathFromQString(dir.path()) + "/sample.pak";
    if (const Status written = WritePack(path, {{"frame.png", member}}); !written) {
      std::fprintf(stderr, "cannot write the sample pack: %s\n", written.Reason().c_str());
      std::exit(1);
    }
    const Result<QByteArray> read = ReadRegularFile(path, kPackFileBytes);
    if (!read) {
      std::fprintf(stderr, "cannot read the sample pack: %s\n", read.Reason().c_str());
      std::exit(1);
    }
    const QByteArray& pack = *read;
    const auto at = [&pack](int offset) {
      const auto* p = reinterpret_cast<const unsigned char*>(pack.constData()) + offset;
      return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    };
    const std::uint32_t compressedSize = at(18);
    const int dataAt = 30 + (pack[26] & 0xff) + ((pack[27] & 0xff) << 8);
    compressed = pack.mid(dataAt, compressedSize);
    std::fprintf(stderr, "member: %zu bytes, deflated to %u (%.2f:1)\n", kMemberSize,
                 compressedSize, static_cast<double>(kMemberSize) / compressedSize);
  }
};

// The pack is opened and the buffer allocated once, untimed. Each pass opens and closes the member
// again, so it inflates from the start.
void ReadThroughReader(benchmark::State& state, const Sample& sample, std::uint32_t request) {
  PackReader reader;
  if (OpenPackArchiveFile(reader, sample.path) != PackOpenResult::Opened) {
    state.SkipWithError("cannot open the sample pack");
    return;
  }
  std::vector<char> out(kMemberSize);
  for (auto _ : state) {
    int slot = 0;
    const std::uint32_t size = OpenPackMember(reader, "frame.png", slot);
    for (std::uint32_t done = 0; done < size; done += request) {
      // The last request is cut to what remains: with 4096-byte requests, 5859 full ones leave
      // 1536 bytes.
      ReadPackMember(reader, out.data() + done, std::min(request, size - done), slot);
    }
    // Asked before closing, while the slot still belongs to this member.
    if (PackMemberDelivered(reader, slot) != size) state.SkipWithError("short read");
    ClosePackMember(reader, slot);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kMemberSize);
}

void ZlibRawInflate1KiBChunks(benchmark::State& state, const Sample& sample) {
  std::vector<char> out(kMemberSize);
  const auto* in = reinterpret_cast<const Bytef*>(sample.compressed.constData());
  const auto total = static_cast<std::size_t>(sample.compressed.size());
  for (auto _ : state) {
    z_stream stream{};
    // Negative window bits select raw deflate, since a pack member carries no zlib header or
    // trailer.
    inflateInit2(&stream, -MAX_WBITS);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    std::size_t fed = 0;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
      if (stream.avail_in == 0) {
        // The input ran out before the end of the stream; the total_out check below then reports
        // the short result.
        if (fed == total) break;
        const std::size_t n = std::min<std::size_t>(1024, total - fed);
        stream.next_in = const_cast<Bytef*>(in + fed);
        stream.avail_in = static_cast<uInt>(n);
        fed += n;
      }
      result = inflate(&stream, Z_NO_FLUSH);
      if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) break;
    }
    if (stream.total_out != kMemberSize) state.SkipWithError("zlib did not inflate the member");
    inflateEnd(&stream);
    benchmark::DoNotOptimize(out.data());
  }
  // Counts inflated bytes, as the reader runs do, so the rates compare directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kMemberSize);
}

}  // namespace
}  // namespace lumenfold

int main(int argc, char** argv) {
  using namespace lumenfold;
  benchmark::Initialize(&argc, argv);
  const Sample sample;  // one pack for every benchmark of the run
  auto add = [](const char* name, auto function) {
    // At least two seconds for each benchmark steadies the averages being compared.
    benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->MinTime(2.0);
  };
  // The lambdas hold the sample by reference, so it must stay alive until the runs below are done.
  add("ZlibRawInflate/1KiB_chunks",
      [&sample](benchmark::State& state) { ZlibRawInflate1KiBChunks(state, sample); });
  add("ReadPackMember/one_request", [&sample](benchmark::State& state) {
    ReadThroughReader(state, sample, static_cast<std::uint32_t>(kMemberSize));
  });
  add("ReadPackMember/4KiB_requests",
      [&sample](benchmark::State& state) { ReadThroughReader(state, sample, 4096); });
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
