#pragma once

#include <cstdint>
#include <vector>

#include "base/byte_source.h"
#include "base/result.h"

namespace lumenfold {

// Where a block of a file lies.
struct ByteRange {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

// A PCM wave as the sound server takes it: 8-bit unsigned or 16-bit signed
// little-endian samples, one or two channels.
struct WaveSound {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  ByteRange samples;  // within the file, never empty
};

// A RIFF "WAVE" file's format and samples: the first "data" chunk after the
// "fmt " chunk. A "data" chunk that claims more than the file holds plays
// the part the file has; anything else the sound cannot play is refused
// with the reason.
Result<WaveSound> ReadWaveSound(const ByteSource& file);

// One picture of an animated cursor: an icon or cursor file within the
// cursor file, and its hot spot (-1 when it is an icon, which has none).
struct CursorFrame {
  ByteRange picture;
  int hotX = -1;
  int hotY = -1;
};

struct AnimatedCursorFile {
  std::vector<CursorFrame> frames;  // in file order, never empty
  int intervalMs = 100;             // between frames, as the "anih" chunk says
};

// Lists nest in a cursor file only to group its frames; deeper nesting is
// refused rather than walked.
inline constexpr int kCursorListDepthLimit = 8;

// A RIFF "ACON" animated cursor's frames: every "icon" chunk, in lists or
// not, and the rate from the "anih" chunk. A chunk that runs past the list
// holding it ends that list. Refused, with the reason, when the file is no
// animated cursor, nests lists too deeply or holds no usable frame.
Result<AnimatedCursorFile> ReadAnimatedCursor(const ByteSource& file);

}  // namespace lumenfold
