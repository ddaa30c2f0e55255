#include "formats/riff_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "base/byte_order.h"

namespace lumenfold {

namespace {

// A RIFF file: "RIFF", the length of the rest, the form type, then chunks
// of a four-letter id, a 32-bit length and the body, padded to an even
// length. A "LIST" chunk's body is a four-letter type, then chunks.
constexpr std::uint64_t kRiffHeaderBytes = 12;
constexpr std::uint64_t kChunkHeaderBytes = 8;
constexpr std::uint64_t kListTypeBytes = 4;

using FourCc = std::array<char, 4>;

constexpr FourCc Id(const char (&text)[5]) {
  return {text[0], text[1], text[2], text[3]};
}

struct Chunk {
  FourCc id{};
  std::uint64_t body = 0;    // offset of the body
  std::uint64_t length = 0;  // as the chunk states it
  // The offset of the next chunk after this one, padding included.
  std::uint64_t End() const { return body + length + (length & 1); }
};

// The chunk header at `at`, when the whole header lies before `end`.
std::optional<Chunk> ChunkAt(const ByteSource& file, std::uint64_t at, std::uint64_t end) {
  unsigned char header[kChunkHeaderBytes];
  if (at > end || end - at < kChunkHeaderBytes || !file.ReadAt(at, header, sizeof header)) {
    return std::nullopt;
  }
  Chunk chunk;
  std::memcpy(chunk.id.data(), header, 4);
  chunk.body = at + kChunkHeaderBytes;
  chunk.length = ReadLe32(header + 4);
  return chunk;
}

// Whether the file starts as a RIFF file of this form.
bool IsRiffForm(const ByteSource& file, const FourCc& form) {
  unsigned char header[kRiffHeaderBytes];
  return file.ReadAt(0, header, sizeof header) && std::memcmp(header, "RIFF", 4) == 0 &&
         std::memcmp(header + 8, form.data(), 4) == 0;
}

// The wave format chunk's fields.
constexpr std::uint64_t kFormatBytes = 16;
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint64_t kFormatTagAt = 0;
constexpr std::uint64_t kChannelsAt = 2;
constexpr std::uint64_t kSampleRateAt = 4;
constexpr std::uint64_t kBitsPerSampleAt = 14;

Result<WaveSound> WaveFormat(const ByteSource& file, const Chunk& chunk) {
  unsigned char format[kFormatBytes];
  if (!file.ReadAt(chunk.body, format, sizeof format)) {
    return Fail(ErrorCode::Truncated, "the wave's format chunk is cut short");
  }
  WaveSound sound;
  sound.channels = ReadLe16(format + kChannelsAt);
  sound.sampleRate = int(std::min<std::uint32_t>(ReadLe32(format + kSampleRateAt), 1u << 30));
  sound.bitsPerSample = ReadLe16(format + kBitsPerSampleAt);
  if (ReadLe16(format + kFormatTagAt) != kPcmFormat) {
    return Fail(ErrorCode::Unsupported, "the wave is not PCM");
  }
  if (sound.channels < 1 || sound.channels > 2) {
    return Fail(ErrorCode::Unsupported, "the wave has neither one nor two channels");
  }
  if (sound.sampleRate < 1000 || sound.sampleRate > 192000) {
    return Fail(ErrorCode::Unsupported, "the wave's sample rate is not 1000 to 192000 Hz");
  }
  if (sound.bitsPerSample != 8 && sound.bitsPerSample != 16) {
    return Fail(ErrorCode::Unsupported, "the wave's samples are neither 8 nor 16 bits");
  }
  return sound;
}

// The cursor header chunk gives the frame rate in sixtieths of a second.
constexpr std::uint64_t kAnimationHeaderBytes = 36;
constexpr std::uint64_t kJiffiesAt = 28;

// An icon or cursor file: a 6-byte header whose type is 1 for an icon and
// 2 for a cursor, then 16-byte entries, where a cursor keeps its hot spot
// in the first entry's planes and bit count.
constexpr std::uint64_t kIconFileMinBytes = 22;
constexpr std::uint64_t kIconTypeAt = 2;
constexpr std::uint64_t kHotXAt = 10;
constexpr std::uint64_t kHotYAt = 12;
constexpr std::uint16_t kCursorType = 2;

std::optional<CursorFrame> FrameOf(const ByteSource& file, const Chunk& chunk) {
  if (chunk.length < kIconFileMinBytes) return std::nullopt;
  unsigned char header[kIconFileMinBytes];
  if (!file.ReadAt(chunk.body, header, sizeof header)) return std::nullopt;
  CursorFrame frame;
  frame.picture = {chunk.body, chunk.length};
  if (ReadLe16(header + kIconTypeAt) == kCursorType) {
    frame.hotX = ReadLe16(header + kHotXAt);
    frame.hotY = ReadLe16(header + kHotYAt);
  }
  return frame;
}

}  // namespace

Result<WaveSound> ReadWaveSound(const ByteSource& file) {
  if (!IsRiffForm(file, Id("WAVE"))) return Fail(ErrorCode::Unsupported, "not a RIFF wave file");
  std::optional<WaveSound> format;
  std::uint64_t at = kRiffHeaderBytes;
  while (const std::optional<Chunk> chunk = ChunkAt(file, at, file.Size())) {
    const std::uint64_t available = file.Size() - chunk->body;
    if (chunk->id == Id("fmt ") && chunk->length >= kFormatBytes && chunk->length <= available) {
      Result<WaveSound> read = WaveFormat(file, *chunk);
      if (!read) return read;
      format = *read;
    } else if (chunk->id == Id("data") && format) {
      format->samples = {chunk->body, std::min(chunk->length, available)};
      if (format->samples.size == 0) return Fail(ErrorCode::Malformed, "the wave has no samples");
      return *format;
    }
    at = chunk->End();
  }
  return Fail(ErrorCode::Malformed,
              format ? "the wave has no samples" : "the wave has no usable format chunk");
}

Result<AnimatedCursorFile> ReadAnimatedCursor(const ByteSource& file) {
  if (!IsRiffForm(file, Id("ACON"))) {
    return Fail(ErrorCode::Unsupported, "not a RIFF animated cursor");
  }
  AnimatedCursorFile cursor;
  // Where the next chunk of each open list starts and where the list ends;
  // the file itself is the outermost.
  struct Level {
    std::uint64_t at;
    std::uint64_t end;
  };
  std::vector<Level> levels = {{kRiffHeaderBytes, file.Size()}};
  while (!levels.empty()) {
    Level& level = levels.back();
    const std::optional<Chunk> chunk = ChunkAt(file, level.at, level.end);
    // A chunk longer than the room left ends its list.
    if (!chunk || chunk->length > level.end - chunk->body) {
      levels.pop_back();
      continue;
    }
    level.at = chunk->End();
    if (chunk->id == Id("LIST") && chunk->length >= kListTypeBytes) {
      if (levels.size() > std::size_t{kCursorListDepthLimit}) {
        return Fail(ErrorCode::Malformed, "the cursor's lists nest more than " +
                                              std::to_string(kCursorListDepthLimit) + " deep");
      }
      levels.push_back({chunk->body + kListTypeBytes, chunk->body + chunk->length});
    } else if (chunk->id == Id("anih") && chunk->length >= kAnimationHeaderBytes) {
      unsigned char jiffies[4];
      if (file.ReadAt(chunk->body + kJiffiesAt, jiffies, sizeof jiffies)) {
        const std::uint32_t count = ReadLe32(jiffies);
        if (count > 0 && count < 600) cursor.intervalMs = int(count * 1000 / 60);
      }
    } else if (chunk->id == Id("icon")) {
      if (const std::optional<CursorFrame> frame = FrameOf(file, *chunk)) {
        cursor.frames.push_back(*frame);
      }
    }
  }
  if (cursor.frames.empty()) return Fail(ErrorCode::Malformed, "the cursor holds no frame");
  return cursor;
}

}  // namespace lumenfold
