#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <vector>

#include "base/text_codec.h"
#include "formats/bitmap_file.h"

namespace lumenfold {
namespace {

// Does no bounds check, so the caller must know that at + 4 bytes exist. The top byte is widened
// to unsigned before its shift, because a value such as 0x80 shifted by 24 does not fit a signed
// int.
std::uint32_t Le32(const QByteArray& b, qsizetype at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const QByteArray& b, qsizetype at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void Add16(QByteArray& b, std::uint32_t v) {
  b.append(static_cast<char>(v & 0xff));
  b.append(static_cast<char>((v >> 8) & 0xff));
}
void Add32(QByteArray& b, std::uint32_t v) {
  Add16(b, v & 0xffff);
  Add16(b, v >> 16);
}

// Steps of 7 modulo 256 give 256 different bytes before the sequence repeats, so data copied from
// a slightly wrong offset does not compare equal. Seed 1 starts 13, 20, 27. The same arguments
// give the same bytes again, which lets a test rebuild what it expects.
QByteArray Pattern(qsizetype size, int seed) {
  QByteArray bytes(size, '\0');
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + seed * 13) & 0xff);
  return bytes;
}

// A BMP file made of the given parts; the data offset points behind the
// colour table plus the gap unless set.
struct Bmp {
  bool fileHeader = true;
  bool core = false;
  std::int32_t width = 4;
  std::int32_t height = 2;
  std::uint16_t bits = 24;
  std::uint32_t imageSize = 0;
  std::uint32_t colorsUsed = 0;
  std::uint32_t tableEntries = 0;
  std::uint32_t gap = 0;
  QByteArray pixels;
  // Left unset, Bytes() computes the offset itself; set, the value goes into the file header as it
  // is, even if it points nowhere useful.
  std::optional<std::uint32_t> dataOffset;
  std::uint32_t headerSize = 0;  // 0: 12 or 40 as core says

  // Entries take 3 bytes behind a core header and 4 behind the longer one. The bytes depend only
  // on the entry count and the header kind, so a test can call this again to get the table that
  // Bytes() wrote.
  QByteArray Table() const {
    return Pattern(static_cast<qsizetype>(tableEntries * (core ? 3 : 4)), 3);
  }
  // Nothing is checked for consistency: the size of pixels need not match width, height and bits,
  // and tableEntries need not match colorsUsed. That freedom is what lets the tests describe
  // broken files.
  QByteArray Bytes() const {
    QByteArray header;
    if (core) {
      Add32(header, headerSize ? headerSize : 12);
      // Core dimensions are 16 bits wide, so the upper half of the value is dropped: 65535 is
      // written as ff ff.
      Add16(header, static_cast<std::uint32_t>(width));
      Add16(header, static_cast<std::uint32_t>(height));
      Add16(header, 1);
      Add16(header, bits);
    } else {
      Add32(header, headerSize ? headerSize : 40);
      Add32(header, static_cast<std::uint32_t>(width));
      Add32(header, static_cast<std::uint32_t>(height));
      Add16(header, 1);
      Add16(header, bits);
      Add32(header, 0);
      Add32(header, imageSize);
      Add32(header, 2835);
      Add32(header, 2835);
      Add32(header, colorsUsed);
      Add32(header, 0);
    }
    QByteArray file;
    // Where the pixels begin, counted from the start of the file. The defaults give 14 + 40 + 0 +
    // 0 = 54; a core header with 256 colours gives 14 + 12 + 768 = 794.
    const std::uint32_t behind = (fileHeader ? 14 : 0) + static_cast<std::uint32_t>(header.size()) +
                                 static_cast<std::uint32_t>(Table().size()) + gap;
    if (fileHeader) {
      file.append("BM");
      Add32(file, behind + static_cast<std::uint32_t>(pixels.size()));
      Add32(file, 0);
      Add32(file, dataOffset.value_or(behind));
    }
    file += header;
    file += Table();
    file += QByteArray(static_cast<qsizetype>(gap), 'g');
    file += pixels;
    return file;
  }
};

// The packed bitmap of a BMP file's bytes, or none.
std::optional<QByteArray> Read(const QByteArray& file) {
  // Every result but Read becomes nullopt. A test that needs to know why a file was refused has to
  // call ReadDib itself.
  DibRead read = ReadDib(ByteSource::OverBytes(file));
  if (read.result != DibReadResult::Read) return std::nullopt;
  return read.dib;
}

// The file states an image size of 0, so the reader has to work it out as 1500 * 400 = 600000 and
// write it into the header it returns, at offset 20.
TEST(BitmapFileTest, TwentyFourBitWithImageSizeZero) {
  Bmp bmp;
  bmp.width = 500;
  bmp.height = 400;
  bmp.pixels = Pattern(600000, 1);
  const auto dib = Read(bmp.Bytes());
  ASSERT_TRUE(dib.has_value());
  EXPECT_EQ(dib->size(), 40 + 600000);
  EXPECT_EQ(Le32(*dib, 20), 600000u);  // 1500 bytes per row, already a multiple of 4
  EXPECT_EQ(Le32(*dib, 32), 0u);
  EXPECT_EQ(ColorCount(QByteArrayView(dib->constData(), 40)), 0);
  EXPECT_EQ(dib->mid(40), bmp.pixels);
}

// A colorsUsed of 0 means the full palette for the depth, which is none at 16 and 24 bits. The
// expected count also sets how many entries the test puts into the file.
struct ColorCase {
  const char* label;
  std::uint16_t bits;
  std::uint32_t colorsUsed;
  std::uint32_t expected;
};

class ColorCountTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorCountTest, TableHoldsTheCountedEntries) {
  const ColorCase& c = GetParam();
  Bmp bmp;
  bmp.bits = c.bits;
  bmp.width = 8;
  bmp.height = 2;
  bmp.colorsUsed = c.colorsUsed;
  bmp.tableEntries = c.expected;
  // Rows are padded to 32 bits. Eight pixels at 1 bit give (8 + 31) / 32 * 4 = 4 bytes a row, at
  // 24 bits (192 + 31) / 32 * 4 = 24; the factor 2 is the height.
  bmp.pixels = Pattern(((c.bits * 8 + 31) / 32 * 4) * 2, 2);
  const auto dib = Read(bmp.Bytes());
  ASSERT_TRUE(dib.has_value());
  // The count is written out even where the file left it at 0: the four_bits case goes in with 0
  // and comes back with 16.
  EXPECT_EQ(Le32(*dib, 32), c.expected);
  EXPECT_EQ(ColorCount(QByteArrayView(dib->constData(), 40)), c.expected);
  EXPECT_EQ(ColorTableSize(QByteArrayView(dib->constData(), 40)), c.expected * 4);
  EXPECT_EQ(dib->mid(40, c.expected * 4), bmp.Table());
  EXPECT_EQ(dib->mid(40 + c.expected * 4), bmp.pixels);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorCountTest,
                         ::testing::Values(ColorCase{"one_bit", 1, 0, 2},
                                           ColorCase{"four_bits_five_used", 4, 5, 5},
                                           ColorCase{"four_bits", 4, 0, 16},
                                           ColorCase{"eight_bits", 8, 0, 256},
                                           ColorCase{"sixteen_bits", 16, 0, 0},
                                           ColorCase{"twenty_four_bits_three_used", 24, 3, 3}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

// Both functions work on a bare header without table or pixels. The entry width follows the header
// kind: 256 colours take 768 bytes behind a core header, while 3 colours take 12 behind the
// 40-byte one.
TEST(BitmapHeaderTest, CountsFromCoreAndInformationHeaders) {
  QByteArray core;
  Add32(core, 12);
  Add16(core, 1);
  Add16(core, 1);
  Add16(core, 1);
  Add16(core, 8);
  EXPECT_EQ(ColorCount(core), 256);
  EXPECT_EQ(ColorTableSize(core), 768u);
  Bmp bmp;
  bmp.fileHeader = false;
  bmp.bits = 4;
  bmp.colorsUsed = 0x10003;
  QByteArray info = bmp.Bytes().left(40);
  EXPECT_EQ(ColorCount(info), 3);  // a 16-bit count
  EXPECT_EQ(ColorTableSize(info), 12u);
  // Three bytes do not even hold the four-byte header size, and the answer is a count of 0.
  EXPECT_EQ(ColorCount(QByteArray("\x28\0\0", 3)), 0);
}

// With no file header there is no data offset to follow, so the pixels are taken from right behind
// the table, at 40 + 1024 = 1064.
TEST(BitmapFileTest, HeaderlessFileTakesPixelsBehindTheTable) {
  Bmp bmp;
  bmp.fileHeader = false;
  bmp.bits = 8;
  bmp.width = 4;
  bmp.height = 3;
  bmp.tableEntries = 256;
  bmp.pixels = Pattern(12, 5);
  const auto dib = Read(bmp.Bytes());
  ASSERT_TRUE(dib.has_value());
  // The header comes through unchanged except for the two fields the file left at 0: the image
  // size becomes 4 * 3 = 12, and the colour count 256, stored low byte first as 00 01 00 00.
  EXPECT_EQ(dib->left(40), bmp.Bytes()
                               .left(40)
                               .replace(20, 4, QByteArray("\x0c\0\0\0", 4))
                               .replace(32, 4, QByteArray("\0\1\0\0", 4)));
  EXPECT_EQ(dib->mid(40, 1024), bmp.Table());
  EXPECT_EQ(dib->mid(1064), bmp.pixels);
}

// A core file is turned into the 40-byte form, so the fields it lacks have to be filled in, and
// the table grows from 768 to 1024 bytes. The pixels therefore start at 1064 here too.
TEST(BitmapFileTest, CoreHeaderTableIsWidenedInOrder) {
  Bmp bmp;
  bmp.core = true;
  bmp.bits = 8;
  bmp.width = 4;
  bmp.height = 2;
  bmp.tableEntries = 256;
  bmp.pixels = Pattern(8, 9);
  const auto dib = Read(bmp.Bytes());
  ASSERT_TRUE(dib.has_value());
  ASSERT_EQ(dib->size(), 40 + 1024 + 8);
  EXPECT_EQ(Le32(*dib, 0), 40u);
  EXPECT_EQ(Le32(*dib, 4), 4u);
  EXPECT_EQ(Le32(*dib, 8), 2u);
  EXPECT_EQ(Le16(*dib, 12), 1);
  EXPECT_EQ(Le16(*dib, 14), 8);
  EXPECT_EQ(Le32(*dib, 16), 0u);
  EXPECT_EQ(Le32(*dib, 20), 8u);
  EXPECT_EQ(Le32(*dib, 32), 256u);
  EXPECT_EQ(Le32(*dib, 36), 256u);
  const QByteArray table = bmp.Table();
  // Entry 1 is read from table bytes 3 to 5 and lands at 44 to 46 of the result, with a zero at
  // 47. The order of the three colour bytes is kept.
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(dib->mid(40 + i * 4, 4), table.mid(i * 3, 3) + QByteArray(1, '\0')) << i;
  }
  EXPECT_EQ(dib->mid(1064), bmp.pixels);
}

TEST(BitmapFileTest, CoreHeaderSizesAreUnsigned) {
  Bmp bmp;
  bmp.core = true;
  bmp.bits = 24;
  bmp.width = 0xffff;  // 65535, not -1
  bmp.height = 1;
  bmp.pixels = Pattern(196608, 1);
  const auto dib = Read(bmp.Bytes());
  ASSERT_TRUE(dib.has_value());
  EXPECT_EQ(Le32(*dib, 4), 65535u);
  EXPECT_EQ(Le32(*dib, 20), 196608u);  // 196605 bytes a row, padded
}

// The offset in the file header is 14 + 40 + 100 = 154. A reader that took the bytes straight
// behind the header would return the filler 'g' instead, and the gap must not show up in the
// result.
TEST(BitmapFileTest, DataOffsetLeavingAGapIsFollowed) {
  Bmp bmp;
  bmp.bits = 24;
  bmp.width = 2;
  bmp.height = 2;
  bmp.gap = 100;
  bmp.pixels = Pattern(16, 4);
  const auto dib = Read(bmp.Bytes());
  ASSERT_TRUE(dib.has_value());
  EXPECT_EQ(dib->mid(40), bmp.pixels);
}

// The header promises 16 * 16 = 256 pixel bytes and the file ends after 156. The bitmap keeps its
// full size and its last 100 bytes are zero, rather than the file being refused.
TEST(BitmapFileTest, ShortPixelDataStaysZero) {
  Bmp bmp;
  bmp.bits = 8;
  bmp.width = 16;
  bmp.height = 16;
  bmp.tableEntries = 256;
  bmp.pixels = Pattern(256, 6);
  QByteArray file = bmp.Bytes();
  file.chop(100);
  const auto dib = Read(file);
  ASSERT_TRUE(dib.has_value());
  ASSERT_EQ(dib->size(), 40 + 1024 + 256);
  EXPECT_EQ(dib->mid(1064, 156), bmp.pixels.left(156));
  EXPECT_EQ(dib->mid(1064 + 156), QByteArray(100, '\0'));
}

// Files that give none for their reason, or a result bounded by the
// file's own size.
struct HostileCase {
  // The bytes come from a function, so they are built when the case runs and not when the suite is
  // registered.
  const char* label;
  std::function<QByteArray()> make;
  DibReadResult expected;
};

class HostileDibTest : public ::testing::TestWithParam<HostileCase> {};

// Failure and output exclude each other: a bitmap is returned exactly when the result is Read, and
// it is empty otherwise.
TEST_P(HostileDibTest, IsRefusedOrBounded) {
  const QByteArray bytes = GetParam().make();
  const DibRead read = ReadDib(ByteSource::OverBytes(bytes));
  EXPECT_EQ(read.result, GetParam().expected) << DescribeDibReadResult(read.result);
  EXPECT_EQ(read.dib.isEmpty(), read.result != DibReadResult::Read);
  // Header, widened colour table and at most the file's size of pixels.
  EXPECT_LE(read.dib.size(), 40 + bytes.size() * 4 / 3 + bytes.size());
}

// Offsets count from the start of the file, with the file header present: 10 is the data offset,
// 14 the header size, 18 the width, 22 the height, 34 the image size and 46 the colour count. Four
// bytes replace four, so nothing behind them moves.
QByteArray Patched(Bmp bmp, qsizetype at, std::uint32_t value) {
  QByteArray bytes = bmp.Bytes();
  QByteArray v;
  Add32(v, value);
  return bytes.replace(at, 4, v);
}

// A valid starting point of 4 by 2 pixels at 24 bits: 12 bytes a row, 24 of pixels, 78 in the
// whole file and no colour table.
Bmp Small() {
  Bmp bmp;
  bmp.pixels = Pattern(24, 1);
  return bmp;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileDibTest,
    ::testing::Values(
        HostileCase{"empty", [] { return QByteArray(); }, DibReadResult::ShortHeader},
        HostileCase{"file_header_only", [] { return Small().Bytes().left(14); },
                    DibReadResult::ShortHeader},
        HostileCase{"header_cut_at_39", [] { return Small().Bytes().left(14 + 39); },
                    DibReadResult::ShortHeader},
        HostileCase{"header_size_108", [] { return Patched(Small(), 14, 108); },
                    DibReadResult::UnsupportedHeader},
        HostileCase{"header_size_0", [] { return Patched(Small(), 14, 0); },
                    DibReadResult::UnsupportedHeader},
        HostileCase{"core_without_28_bytes_behind",
                    [] {
                      Bmp bmp;
                      bmp.core = true;
                      bmp.width = 1;
                      bmp.height = 1;
                      bmp.pixels = Pattern(4, 1);
                      return bmp.Bytes();
                    },
                    DibReadResult::ShortHeader},
        HostileCase{"huge_width_and_height",
                    [] {
                      QByteArray b = Patched(Small(), 18, 0x7fffffff);
                      QByteArray v;
                      Add32(v, 0x7fffffff);
                      return b.replace(22, 4, v);
                    },
                    DibReadResult::ImageSizeOverflow},
        HostileCase{"huge_width", [] { return Patched(Small(), 18, 0xffffffff); },
                    DibReadResult::ImageSizeOverflow},
        HostileCase{"negative_height", [] { return Patched(Small(), 22, 0xfffffffe); },
                    DibReadResult::ImageSizeOverflow},
        HostileCase{"negative_height_with_image_size",
                    [] {
                      Bmp bmp = Small();
                      bmp.height = -2;
                      bmp.imageSize = 24;
                      return bmp.Bytes();
                    },
                    DibReadResult::Read},
        HostileCase{"image_size_past_the_file", [] { return Patched(Small(), 34, 0xfffffff0); },
                    DibReadResult::ImageBeyondFile},
        HostileCase{"colours_past_the_file", [] { return Patched(Small(), 46, 0xffff); },
                    DibReadResult::TableBeyondFile},
        HostileCase{"colours_65536_count_as_none", [] { return Patched(Small(), 46, 0x10000); },
                    DibReadResult::Read},
        HostileCase{"data_offset_past_the_file", [] { return Patched(Small(), 10, 0x7fffffff); },
                    DibReadResult::Read},
        HostileCase{"data_offset_inside_the_header", [] { return Patched(Small(), 10, 1); },
                    DibReadResult::Read}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

// The file entry point: only regular files, read whole as the bytes are.
TEST(BitmapFileTest, ReadsFilesAsTheirBytesAndRefusesWhatIsNoFile) {
  QTemporaryDir dir;
  const std::string folder = PathFromQString(dir.path());
  Bmp bmp;
  bmp.bits = 8;
  bmp.tableEntries = 256;
  bmp.pixels = Pattern(8, 3);
  const std::string path = folder + "/a.bmp";
  {
    // The inner scope closes the file, which flushes it, before ReadDibFile opens the same path.
    QFile file(PathToQString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bmp.Bytes());
  }
  // Starts out as a failure, so finding Read afterwards shows that the call did set it.
  DibReadResult why = DibReadResult::Unreadable;
  EXPECT_EQ(ReadDibFile(path, &why), Read(bmp.Bytes()));
  EXPECT_EQ(why, DibReadResult::Read);
  for (const std::string& none : {folder + "/none.bmp", folder}) {
    EXPECT_FALSE(ReadDibFile(none, &why).has_value()) << none;
    EXPECT_EQ(why, DibReadResult::Unreadable) << none;
  }
}

// A device that records the size of every transfer and can cut one short.
class RecordingDevice : public QIODevice {
 public:
  // Unbuffered matters: otherwise QIODevice would read through its own buffer, and calls would
  // hold the sizes that buffer picked instead of the caller's blocks.
  explicit RecordingDevice(int shortAt = -1) : shortAt_(shortAt) {
    open(QIODevice::ReadWrite | QIODevice::Unbuffered);
  }
  std::vector<qint64> calls;

 protected:
  qint64 readData(char* data, qint64 size) override {
    std::memset(data, 'r', static_cast<std::size_t>(size));
    return Record(size);
  }
  qint64 writeData(const char*, qint64 size) override { return Record(size); }

 private:
  // The size is stored first, so size() - 1 is the zero-based number of the current call. Index 0
  // cuts the first transfer by one byte; -1 matches no call.
  qint64 Record(qint64 size) {
    calls.push_back(size);
    return static_cast<int>(calls.size()) - 1 == shortAt_ ? size - 1 : size;
  }
  int shortAt_;
};

TEST(ChunkedTest, WritesAndReadsInBlocksOf32768) {
  std::vector<char> buffer(70000);
  RecordingDevice writer;
  EXPECT_EQ(WriteChunked(writer, buffer.data(), 70000), 70000u);
  EXPECT_EQ(writer.calls, (std::vector<qint64>{32768, 32768, 4464}));
  RecordingDevice reader;
  EXPECT_EQ(ReadChunked(reader, buffer.data(), 70000), 70000u);
  EXPECT_EQ(reader.calls, (std::vector<qint64>{32768, 32768, 4464}));
  EXPECT_EQ(buffer[69999], 'r');
  RecordingDevice none;
  EXPECT_EQ(WriteChunked(none, buffer.data(), 0), 0u);
  EXPECT_TRUE(none.calls.empty());
}

// A short block turns the whole result into 0, not into the bytes moved so far. The writer
// completes 32768 bytes, falls one short on the second block, and the remaining two blocks of the
// 100000 bytes are not tried.
TEST(ChunkedTest, StopsAtTheFirstShortBlock) {
  std::vector<char> buffer(100000);
  RecordingDevice writer(1);
  EXPECT_EQ(WriteChunked(writer, buffer.data(), 100000), 0u);
  EXPECT_EQ(writer.calls.size(), 2u);
  RecordingDevice reader(0);
  EXPECT_EQ(ReadChunked(reader, buffer.data(), 100000), 0u);
  EXPECT_EQ(reader.calls.size(), 1u);
}

// --- The public BMP suite, read in place ---

bool HaveSuite() {
  return QDir(QStringLiteral(LUMENFOLD_TESTDATA_DIR "/bmpsuite")).exists();
}

QStringList SuiteFiles(const char* folder) {
  QDir dir(QStringLiteral(LUMENFOLD_TESTDATA_DIR "/bmpsuite/") + folder);
  QStringList paths;
  for (const QString& name : dir.entryList({"*.bmp"}, QDir::Files, QDir::Name)) {
    paths << dir.filePath(name);
  }
  return paths;
}

// EXPECT is used because ASSERT needs a function that returns void.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

TEST(BmpSuiteTest, GoodFilesMatchTheirBytes) {
  if (!HaveSuite()) {
    GTEST_SKIP() << "the public BMP suite is not here: no shared/testdata folder beside the "
                    "repository or above it (looked for \"" LUMENFOLD_TESTDATA_DIR "/bmpsuite\")";
  }
  const QStringList files = SuiteFiles("g");
  ASSERT_GT(files.size(), 20);
  int matched = 0;
  for (const QString& path : files) {
    SCOPED_TRACE(path.toStdString());
    const QByteArray file = FileBytes(path);
    const std::uint32_t headerSize = Le32(file, 14);
    const auto dib = ReadDibFile(PathFromQString(path));
    EXPECT_EQ(dib, Read(file));
    if (headerSize != 12 && headerSize != 40) {
      EXPECT_FALSE(dib.has_value());
      continue;
    }
    ASSERT_TRUE(dib.has_value());
    const bool core = headerSize == 12;
    const std::uint16_t bits = Le16(file, core ? 24 : 28);
    const std::uint32_t used = core ? 0 : Le32(file, 46);
    const std::uint32_t count = used != 0   ? used
                                : bits == 1 ? 2
                                : bits == 4 ? 16
                                : bits == 8 ? 256
                                            : 0;
    const std::uint32_t width = core ? Le16(file, 18) : Le32(file, 18);
    const auto height = static_cast<std::int32_t>(core ? Le16(file, 20) : Le32(file, 22));
    const std::uint32_t rowBytes = (bits * width + 31) / 32 * 4;
    const std::uint32_t stated = core ? 0 : Le32(file, 34);
    const std::uint32_t imageSize =
        stated != 0 ? stated : rowBytes * static_cast<std::uint32_t>(std::abs(height));
    ASSERT_EQ(dib->size(), static_cast<qsizetype>(40 + count * 4 + imageSize));
    if (!core) {
      EXPECT_EQ(dib->left(20), file.mid(14, 20));
      EXPECT_EQ(Le32(*dib, 20), imageSize);
      EXPECT_EQ(dib->mid(24, 8), file.mid(38, 8));
      EXPECT_EQ(Le32(*dib, 32), count);
      EXPECT_EQ(dib->mid(36, 4), file.mid(50, 4));
    } else {
      EXPECT_EQ(Le32(*dib, 4), width);
      EXPECT_EQ(Le32(*dib, 8), static_cast<std::uint32_t>(height));
      EXPECT_EQ(Le16(*dib, 14), bits);
      EXPECT_EQ(Le32(*dib, 32), count);
    }
    const qsizetype tableAt = 14 + headerSize;
    for (std::uint32_t i = 0; i < count; ++i) {
      const QByteArray entry =
          core ? file.mid(tableAt + i * 3, 3) + QByteArray(1, '\0') : file.mid(tableAt + i * 4, 4);
      ASSERT_EQ(dib->mid(40 + i * 4, 4), entry) << "entry " << i;
    }
    QByteArray pixels = file.mid(Le32(file, 10), imageSize);
    pixels.append(QByteArray(imageSize - pixels.size(), '\0'));
    EXPECT_EQ(dib->mid(40 + count * 4), pixels);
    ++matched;
  }
  EXPECT_GT(matched, 15);
}

TEST(BmpSuiteTest, NoFileCrashesOrAllocatesPastItsSize) {
  if (!HaveSuite()) {
    GTEST_SKIP() << "the public BMP suite is not here: no shared/testdata folder beside the "
                    "repository or above it (looked for \"" LUMENFOLD_TESTDATA_DIR "/bmpsuite\")";
  }
  int files = 0;
  for (const char* folder : {"g", "q", "b", "x"}) {
    for (const QString& path : SuiteFiles(folder)) {
      SCOPED_TRACE(path.toStdString());
      const QByteArray file = FileBytes(path);
      const auto dib = ReadDibFile(PathFromQString(path));
      if (dib) {
        EXPECT_LE(dib->size(), 40 + file.size() * 4 / 3 + file.size());
        const std::uint32_t size = Le32(file, 14);
        EXPECT_TRUE(size == 12 || size == 40 || Le32(file, 0) == 40 || Le32(file, 0) == 12);
      }
      ++files;
    }
  }
  EXPECT_GT(files, 80);
}

}  // namespace
}  // namespace lumenfold
