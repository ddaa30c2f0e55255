#include "formats/riff_file.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <optional>
#include <string>

namespace lumenfold {
namespace {

QByteArray Le16(unsigned v) {
  QByteArray bytes;
  bytes.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
  return bytes;
}
QByteArray Le32(std::uint32_t v) {
  return Le16(v & 0xFFFF) + Le16(v >> 16);
}
// A chunk with its stated length (the body's own by default) and padding.
QByteArray Chunk(const char* id, const QByteArray& body, std::optional<std::uint32_t> length = {}) {
  QByteArray chunk = QByteArray(id, 4) + Le32(length.value_or(std::uint32_t(body.size()))) + body;
  if (body.size() % 2 == 1) chunk += '\0';
  return chunk;
}
QByteArray List(const char* type, const QByteArray& chunks) {
  return Chunk("LIST", QByteArray(type, 4) + chunks);
}
QByteArray Riff(const char* form, const QByteArray& chunks) {
  return QByteArray("RIFF") + Le32(std::uint32_t(chunks.size() + 4)) + QByteArray(form, 4) + chunks;
}

QByteArray Format(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits) {
  return Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * channels * bits / 8) +
         Le16(channels * bits / 8) + Le16(bits);
}

TEST(WaveSoundTest, ReadsTheFormatAndSamplesOrRefusesWithAReason) {
  const QByteArray pcm16 = Chunk("fmt ", Format(1, 2, 44100, 16));
  const QByteArray samples = Chunk("data", QByteArray(100, 'x'));
  struct Case {
    const char* what;
    QByteArray bytes;
    std::optional<ErrorCode> refused;  // none: read
    ByteRange samples{};
    int bits = 16;
  };
  const Case cases[] = {
      {"16-bit stereo", Riff("WAVE", pcm16 + samples), {}, {44, 100}},
      {"8-bit mono",
       Riff("WAVE", Chunk("fmt ", Format(1, 1, 11025, 8)) + samples),
       {},
       {44, 100},
       8},
      {"a chunk between, odd length padded",
       Riff("WAVE", pcm16 + Chunk("LIST", "INFOx") + samples),
       {},
       {58, 100}},
      {"data longer than the file plays what is there",
       Riff("WAVE", pcm16 + Chunk("data", QByteArray(10, 'x'), 0xFFFFFFF0u)),
       {},
       {44, 10}},
      {"data before the format is passed over",
       Riff("WAVE", samples + pcm16 + samples),
       {},
       {152, 100}},
      {"not RIFF", QByteArray("RIFX") + Riff("WAVE", pcm16 + samples).mid(4),
       ErrorCode::Unsupported},
      {"not a wave", Riff("AVI ", pcm16 + samples), ErrorCode::Unsupported},
      {"cut inside the RIFF header", QByteArray("RIFF\x10\x00", 6), ErrorCode::Unsupported},
      {"no format", Riff("WAVE", samples), ErrorCode::Malformed},
      {"no data", Riff("WAVE", pcm16), ErrorCode::Malformed},
      {"empty data", Riff("WAVE", pcm16 + Chunk("data", "")), ErrorCode::Malformed},
      {"format cut short", Riff("WAVE", Chunk("fmt ", Format(1, 2, 44100, 16).left(14))),
       ErrorCode::Malformed},
      {"format longer than the file", Riff("WAVE", Chunk("fmt ", Format(1, 2, 44100, 16), 4000)),
       ErrorCode::Malformed},
      {"a chunk claiming 4 GiB", Riff("WAVE", Chunk("junk", "", 0xFFFFFFFFu) + pcm16 + samples),
       ErrorCode::Malformed},
      {"not PCM", Riff("WAVE", Chunk("fmt ", Format(3, 2, 44100, 32)) + samples),
       ErrorCode::Unsupported},
      {"three channels", Riff("WAVE", Chunk("fmt ", Format(1, 3, 44100, 16)) + samples),
       ErrorCode::Unsupported},
      {"rate of 999 Hz", Riff("WAVE", Chunk("fmt ", Format(1, 1, 999, 16)) + samples),
       ErrorCode::Unsupported},
      {"rate of 4 GHz", Riff("WAVE", Chunk("fmt ", Format(1, 1, 0xFFFFFFFFu, 16)) + samples),
       ErrorCode::Unsupported},
      {"24-bit samples", Riff("WAVE", Chunk("fmt ", Format(1, 1, 8000, 24)) + samples),
       ErrorCode::Unsupported},
  };
  for (const Case& c : cases) {
    const Result<WaveSound> sound = ReadWaveSound(ByteSource::OverBytes(c.bytes));
    if (c.refused) {
      ASSERT_FALSE(sound.Ok()) << c.what;
      EXPECT_EQ(sound.ErrorKind(), *c.refused) << c.what << ": " << sound.Reason();
      EXPECT_FALSE(sound.Reason().empty()) << c.what;
    } else {
      ASSERT_TRUE(sound.Ok()) << c.what << ": " << sound.Reason();
      EXPECT_EQ(sound->samples.offset, c.samples.offset) << c.what;
      EXPECT_EQ(sound->samples.size, c.samples.size) << c.what;
      EXPECT_EQ(sound->bitsPerSample, c.bits) << c.what;
    }
  }
}

// The smallest icon file the reader takes as a frame: a header and one
// entry; a cursor keeps its hot spot in the entry.
QByteArray IconFile(bool cursor, unsigned hotX = 0, unsigned hotY = 0) {
  return Le16(0) + Le16(cursor ? 2 : 1) + Le16(1) + QByteArray("\x10\x10\x00\x00", 4) + Le16(hotX) +
         Le16(hotY) + Le32(0) + Le32(22);
}
QByteArray AnimationHeader(std::uint32_t jiffies) {
  QByteArray header = Le32(36) + Le32(2) + Le32(2);
  header.resize(28, '\0');
  return header + Le32(jiffies) + Le32(1);
}
// Lists nested `depth` deep around the inner chunks, written front to back.
QByteArray Nested(int depth, const QByteArray& inner) {
  constexpr int kListHeader = 12;
  QByteArray chunks;
  chunks.reserve(qsizetype(depth) * kListHeader + inner.size());
  for (int i = 0; i < depth; ++i) {
    const auto length = std::uint32_t(4 + qsizetype(depth - 1 - i) * kListHeader + inner.size());
    chunks += QByteArray("LIST") + Le32(length) + QByteArray("fram");
  }
  return chunks + inner;
}

TEST(AnimatedCursorTest, FindsTheFramesOrRefusesWithAReason) {
  const QByteArray icon = Chunk("icon", IconFile(false));
  const QByteArray cursor = Chunk("icon", IconFile(true, 5, 7));
  struct Case {
    const char* what;
    QByteArray bytes;
    std::optional<ErrorCode> refused;  // none: read
    std::size_t frames = 0;
    int intervalMs = 100;
  };
  const Case cases[] = {
      {"frames in a list",
       Riff("ACON", Chunk("anih", AnimationHeader(6)) + List("fram", icon + cursor)),
       {},
       2,
       100},
      {"frames outside any list", Riff("ACON", icon + icon + icon), {}, 3},
      {"rate of 3 jiffies", Riff("ACON", Chunk("anih", AnimationHeader(3)) + icon), {}, 1, 50},
      {"rate of 600 jiffies kept at the default",
       Riff("ACON", Chunk("anih", AnimationHeader(600)) + icon),
       {},
       1,
       100},
      {"short header ignored",
       Riff("ACON", Chunk("anih", AnimationHeader(3).left(20)) + icon),
       {},
       1},
      {"lists 8 deep", Riff("ACON", Nested(8, icon)), {}, 1},
      {"a chunk past its list ends only the list",
       Riff("ACON", List("fram", icon + Chunk("icon", IconFile(false), 500)) + icon),
       {},
       2},
      {"a chunk past the file ends the walk",
       Riff("ACON", icon + Chunk("icon", "", 0xFFFFFFF0u)),
       {},
       1},
      {"a frame too short to be an icon is passed over",
       Riff("ACON", Chunk("icon", IconFile(false).left(21)) + icon),
       {},
       1},
      {"lists 9 deep", Riff("ACON", Nested(9, icon)), ErrorCode::Malformed},
      {"lists 100000 deep", Riff("ACON", Nested(100000, icon)), ErrorCode::Malformed},
      {"no frames", Riff("ACON", Chunk("anih", AnimationHeader(6))), ErrorCode::Malformed},
      {"a list too short for its type", Riff("ACON", Chunk("LIST", "fr") + icon), {}, 1},
      {"not an animated cursor", Riff("WAVE", icon), ErrorCode::Unsupported},
      {"empty", QByteArray(), ErrorCode::Unsupported},
  };
  for (const Case& c : cases) {
    const Result<AnimatedCursorFile> read = ReadAnimatedCursor(ByteSource::OverBytes(c.bytes));
    if (c.refused) {
      ASSERT_FALSE(read.Ok()) << c.what;
      EXPECT_EQ(read.ErrorKind(), *c.refused) << c.what << ": " << read.Reason();
      EXPECT_FALSE(read.Reason().empty()) << c.what;
      continue;
    }
    ASSERT_TRUE(read.Ok()) << c.what << ": " << read.Reason();
    EXPECT_EQ(read->frames.size(), c.frames) << c.what;
    EXPECT_EQ(read->intervalMs, c.intervalMs) << c.what;
    for (const CursorFrame& frame : read->frames) {
      EXPECT_LE(frame.picture.offset + frame.picture.size, std::uint64_t(c.bytes.size())) << c.what;
    }
  }
}

TEST(AnimatedCursorTest, CursorsKeepTheirHotSpotAndIconsHaveNone) {
  const QByteArray file = Riff(
      "ACON", List("fram", Chunk("icon", IconFile(true, 5, 7)) + Chunk("icon", IconFile(false))));
  const Result<AnimatedCursorFile> read = ReadAnimatedCursor(ByteSource::OverBytes(file));
  ASSERT_TRUE(read.Ok()) << read.Reason();
  ASSERT_EQ(read->frames.size(), 2u);
  EXPECT_EQ(read->frames[0].hotX, 5);
  EXPECT_EQ(read->frames[0].hotY, 7);
  EXPECT_EQ(read->frames[0].picture.offset, 32u);
  EXPECT_EQ(read->frames[0].picture.size, 22u);
  EXPECT_EQ(read->frames[1].hotX, -1);
  EXPECT_EQ(read->frames[1].hotY, -1);
}

}  // namespace
}  // namespace lumenfold
