#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumenfold::testing {

// Photo files made to crash, freeze or exhaust a decoder, built here in a
// few kilobytes each, so that the tests and the benchmark run one table.
// At the reported scale the files are as large as those that were found
// (a scan repeated 50,000 times); the test scale keeps each case quick
// while it still crosses the same limit.
enum class HostileScale { Test, Reported };

struct HostilePhoto {
  std::string name;      // what the file is, for messages
  std::string fileName;  // as the user would have it, with its usual suffix
  QByteArray bytes;
  bool loads = false;   // a real photo, however odd: it loads; the others are refused
  std::string because;  // words the reason of a refusal holds
};

std::vector<HostilePhoto> HostilePhotos(HostileScale scale);

// A progressive JPEG whose last scan comes again `repeats` times more.
QByteArray RepeatedScanJpeg(int width, int height, int repeats);
// A small progressive 4:4:4 JPEG whose frame header states width x height.
QByteArray ProgressiveJpegClaiming(int width, int height);
// A 16-bit RGB PNG with a transparent colour (tRNS) of kSixteenBitWidth x
// kSixteenBitHeight pixels: those of the left half are the transparent
// colour, the others SixteenBitSample's.
inline constexpr int kSixteenBitWidth = 6;
inline constexpr int kSixteenBitHeight = 4;
inline constexpr unsigned kTransparentColour16[3] = {0x1234, 0x5678, 0x9ABC};
unsigned SixteenBitSample(int x, int y, int channel);
// A PNG as libpng writes it: the header's sides, bits a channel, colour
// type (PNG_COLOR_TYPE_*) and interlacing, a transparent colour (tRNS) if
// given, and each row's bytes as row(y, bytes) makes them.
struct PngToWrite {
  int width;
  int height;
  int depth;
  int colorType;
  bool interlaced;
  std::optional<std::array<unsigned, 3>> transparent;
  std::function<void(int y, std::vector<unsigned char>& bytes)> row;
};
QByteArray PngWrittenByLibpng(const PngToWrite& picture);
QByteArray SixteenBitPngWithTransparentColour();
// An MNG file whose header states width x height and that holds nothing.
QByteArray MngClaiming(std::uint32_t width, std::uint32_t height);
// A HEIC file whose container states 40 x 30 pixels while the sequence
// parameter set of its HEVC configuration codes width x height (multiples
// of 8): the stream of a small plain picture, encoded by the HEIF library,
// under a parameter set rewritten to the size and boxes laid out anew.
// Empty when the library has no HEVC encoder.
QByteArray HeicCoding(std::uint32_t width, std::uint32_t height);

}  // namespace lumenfold::testing
