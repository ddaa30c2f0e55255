#include "base/png_direct.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/png_rows.h"

namespace lumenfold {
namespace {

using Bytes = std::vector<unsigned char>;

// Most significant byte first, as PNG stores its numbers: 13 becomes 0, 0, 0, 13.
void Put32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((unsigned char)(value >> shift));
}

// The length counts the body alone, while the checksum covers type and body together, so the two
// are joined first. Around its body a chunk takes 12 bytes, which the tests below count on when
// they cut or patch a file.
void PutChunk(Bytes& out, const char* type, const Bytes& body) {
  Put32(out, std::uint32_t(body.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  Put32(out, libdeflate_crc32(0, typed.data(), typed.size()));
}

// Picks the neighbour nearest to a + b - c, ties going to a, then b. With a = 10, b = 20, c = 15
// the distances are 5, 5 and 0, so c is taken.
int PaethOf(int a, int b, int c) {
  const int pa = std::abs(b - c);
  const int pb = std::abs(a - c);
  const int pc = std::abs(a + b - 2 * c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// What a PNG file is made of, each part open to damage.
struct PngParts {
  int width = 13;
  int height = 9;
  int channels = 4;
  std::function<int(int row)> filterOf = [](int row) { return row % 5; };
  // Byte i of row y, before filtering.
  std::function<unsigned char(int i, int y)> byteOf = [](int i, int y) {
    return (unsigned char)((i * 37 + y * 91) ^ (i * y));
  };
  Bytes header;      // IHDR body
  Bytes filtered;    // the rows, each after its filter byte
  Bytes extraChunk;  // a whole chunk between the header and the data
  int dataChunks = 1;

  PngParts() { Make(); }
  void Make() {
    header.clear();
    Put32(header, std::uint32_t(width));
    Put32(header, std::uint32_t(height));
    header.insert(header.end(), {8, (unsigned char)(channels == 4 ? 6 : 2), 0, 0, 0});
    const int length = width * channels;
    Bytes prior(std::size_t(length), 0);
    filtered.clear();
    for (int y = 0; y < height; ++y) {
      Bytes row(static_cast<std::size_t>(length));
      for (int i = 0; i < length; ++i) row[std::size_t(i)] = byteOf(i, y);
      const int filter = filterOf(y);
      filtered.push_back((unsigned char)filter);
      for (int i = 0; i < length; ++i) {
        const int a = i >= channels ? row[std::size_t(i - channels)] : 0;
        const int b = prior[std::size_t(i)];
        const int c = i >= channels ? prior[std::size_t(i - channels)] : 0;
        const int predicted = filter == 1   ? a
                              : filter == 2 ? b
                              : filter == 3 ? (a + b) / 2
                              : filter == 4 ? PaethOf(a, b, c)
                                            : 0;
        filtered.push_back((unsigned char)(row[std::size_t(i)] - predicted));
      }
      prior = row;
    }
  }
  Bytes Deflated() const {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    Bytes out(libdeflate_zlib_compress_bound(compressor, filtered.size()));
    out.resize(libdeflate_zlib_compress(compressor, filtered.data(), filtered.size(), out.data(),
                                        out.size()));
    libdeflate_free_compressor(compressor);
    return out;
  }
  QByteArray File(const Bytes& stream) const {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PutChunk(out, "IHDR", header);
    out.insert(out.end(), extraChunk.begin(), extraChunk.end());
    const std::size_t piece =
        (stream.size() + std::size_t(dataChunks) - 1) / std::size_t(dataChunks);
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      PutChunk(out, "IDAT",
               Bytes(stream.begin() + qsizetype(at),
                     stream.begin() + qsizetype(std::min(stream.size(), at + piece))));
    }
    PutChunk(out, "IEND", {});
    return QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(out.size()));
  }
  QByteArray File() const { return File(Deflated()); }
};

// The verdict libpng gives the same bytes.
std::optional<Image> ThroughLibpng(const QByteArray& bytes) {
  return DecodePngRowsWithLibpng(bytes, {});
}

TEST(PngDirectTest, EveryFilterAndLayoutDecodesAsLibpngDecodes) {
  struct Case {
    const char* what;
    int width;
    int channels;
    int dataChunks;
    std::function<int(int)> filterOf;
    int height = 9;
  };
  // Two Paeth rows one above the other are unfiltered together, so runs of
  // Paeth rows start on even and odd rows here, beside every other filter.
  const auto paethRunsAmongOthers = [](int row) {
    constexpr int kFilters[] = {4, 4, 1, 4, 4, 4, 2, 4, 3, 4, 4, 0, 4};
    return kFilters[row % 13];
  };
  const std::vector<Case> cases = {
      {"RGBA, every filter in turn", 13, 4, 1, [](int row) { return row % 5; }},
      {"RGBA, runs of Paeth rows among other filters", 13, 4, 1, paethRunsAmongOthers, 27},
      {"RGB, runs of Paeth rows among other filters", 13, 3, 1, paethRunsAmongOthers, 27},
      {"RGBA, Paeth only, an odd width", 7, 4, 1, [](int) { return 4; }, 10},
      {"RGBA, Paeth only, one pixel wide", 1, 4, 1, [](int) { return 4; }},
      {"RGBA, Paeth only, one row", 9, 4, 1, [](int) { return 4; }, 1},
      {"RGBA, Paeth only, one pixel", 1, 4, 1, [](int) { return 4; }, 1},
      {"RGBA, Paeth only, two rows of one pixel", 1, 4, 1, [](int) { return 4; }, 2},
      {"RGB, every filter in turn", 13, 3, 1, [](int row) { return row % 5; }},
      {"RGBA, Paeth only", 33, 4, 1, [](int) { return 4; }},
      {"RGB, Average only", 33, 3, 1, [](int) { return 3; }},
      {"RGBA, Sub only, one pixel wide", 1, 4, 1, [](int) { return 1; }},
      {"RGB, Up only, one pixel wide", 1, 3, 1, [](int) { return 2; }},
      {"RGBA, the data over several chunks", 13, 4, 4, [](int row) { return (row * 3) % 5; }},
  };
  for (const Case& c : cases) {
    PngParts parts;
    parts.width = c.width;
    parts.channels = c.channels;
    parts.dataChunks = c.dataChunks;
    parts.height = c.height;
    parts.filterOf = c.filterOf;
    parts.Make();
    const QByteArray bytes = parts.File();
    int lastReport = 0;
    const Result<Image> direct =
        DecodePngDirect(bytes, [&](const Image&, int rows) { lastReport = rows; });
    const std::optional<Image> reference = ThroughLibpng(bytes);
    ASSERT_TRUE(reference) << c.what;
    ASSERT_TRUE(direct) << c.what;
    EXPECT_EQ(direct->format(), reference->format()) << c.what;
    EXPECT_EQ(*direct, *reference) << c.what;
    EXPECT_EQ(lastReport, parts.height) << c.what;
    EXPECT_EQ(*direct, LoadImageData(bytes).convertToFormat(direct->format())) << c.what;

    // Into lent buffers: the second time their pixels hold scribbles, and
    // the decode writes over them in place.
    PngLentBuffers lent;
    std::optional<Image> intoLent = DecodePngRows(bytes, {}, &lent);
    ASSERT_TRUE(intoLent) << c.what;
    EXPECT_EQ(*intoLent, *reference) << c.what;
    Image scribbled = std::move(*intoLent);
    intoLent.reset();
    scribbled.fill(0x12345678u);
    const uchar* lentBits = scribbled.constBits();
    lent.pixels = std::move(scribbled);
    intoLent = DecodePngRows(bytes, {}, &lent);
    ASSERT_TRUE(intoLent) << c.what;
    EXPECT_EQ(intoLent->constBits(), lentBits) << c.what;
    EXPECT_TRUE(lent.pixels.isNull()) << c.what;
    EXPECT_EQ(*intoLent, *reference) << c.what;
  }
}

// Frames are mostly plain expanses (the transparent window, a flat border)
// that Paeth rows predict exactly; the decode passes over them four pixels
// at a time, which must give what libpng gives wherever a run starts, ends
// or is broken.
TEST(PngDirectTest, PlainExpansesUnderPaethDecodeAsLibpngDecodes) {
  struct Case {
    const char* what;
    int width;
    int channels;
    std::function<unsigned char(int i, int y)> byteOf;
  };
  const auto noise = [](int i, int y) { return (unsigned char)((i * 37 + y * 91) ^ (i * y)); };
  // A transparent window inside a grained border, as a frame has.
  const auto window = [=](int width, int channels) {
    return [=](int i, int y) -> unsigned char {
      const int x = i / channels;
      return x >= 3 && x < width - 3 && y >= 2 && y < 9 ? 0 : noise(i, y);
    };
  };
  const std::vector<Case> cases = {
      {"a transparent window", 33, 4, window(33, 4)},
      {"a transparent window, a width of whole fours", 32, 4, window(32, 4)},
      {"a transparent window, RGB", 33, 3, window(33, 3)},
      {"an opaque plain colour", 30, 4,
       [](int i, int) { return (unsigned char)(i % 4 == 3 ? 255 : 40 + i % 4 * 60); }},
      {"plain rows broken by one byte", 33, 4,
       [](int i, int y) { return (unsigned char)(i == 37 && y % 3 == 1 ? 1 : 200); }},
      {"plain rows under grained ones", 30, 4,
       [=](int i, int y) { return y % 2 == 0 ? noise(i, y) : (unsigned char)77; }},
      {"grained rows under plain ones", 30, 4,
       [=](int i, int y) { return y % 2 == 1 ? noise(i, y) : (unsigned char)77; }},
      {"plain rows of two colours in turn", 33, 4,
       [](int i, int y) { return (unsigned char)(y % 2 == 0 ? 77 : 78 + i % 4); }},
      {"plain rows whose lower one breaks at its start", 33, 4,
       [](int i, int y) { return (unsigned char)(i < 8 && y % 2 == 1 ? 9 : 200); }},
      {"a plain column edge", 33, 4,
       [](int i, int y) { return (unsigned char)(i / 4 < 9 ? 0 : (y * 13 + i) % 7); }},
  };
  for (const Case& c : cases) {
    PngParts parts;
    parts.width = c.width;
    parts.height = 11;
    parts.channels = c.channels;
    parts.filterOf = [](int row) { return row == 5 ? 2 : 4; };
    parts.byteOf = c.byteOf;
    parts.Make();
    const QByteArray bytes = parts.File();
    const std::optional<Image> reference = ThroughLibpng(bytes);
    ASSERT_TRUE(reference) << c.what;
    const Result<Image> direct = DecodePngDirect(bytes, {});
    ASSERT_TRUE(direct) << c.what;
    EXPECT_EQ(*direct, *reference) << c.what;
  }
}

// The rows handed over as they come: told when they begin, then as they
// arrive up to the last, and, when asked, premultiplied exactly as the
// image's own conversion premultiplies them (every colour against every
// alpha here), so that drawing either gives the same picture.
TEST(PngDirectTest, ArrivingRowsComeInOrderAndPremultipliedAsTheImageConvertsThem) {
  PngParts parts;
  parts.width = 259;  // not a whole number of fours
  parts.height = 256;
  parts.byteOf = [](int i, int y) {
    const int x = i / 4;
    return (unsigned char)(i % 4 == 3 ? y : i % 4 == 0 ? x : i % 4 == 1 ? 255 - x : (x * 7) % 256);
  };
  parts.Make();
  const QByteArray bytes = parts.File();
  const Result<Image> whole = DecodePngDirect(bytes, {});
  ASSERT_TRUE(whole);
  for (const bool premultiplied : {false, true}) {
    SCOPED_TRACE(premultiplied);
    std::vector<int> arrivals;
    bool startedFirst = false;
    PngArrival arrival{[&](const Image& image) {
                         startedFirst = arrivals.empty();
                         EXPECT_EQ(image.size(), QSize(259, 256));
                       },
                       [&](int rows) { arrivals.push_back(rows); }, premultiplied};
    const Result<Image> arriving = DecodePngDirectArriving(bytes, arrival);
    ASSERT_TRUE(arriving);
    EXPECT_TRUE(startedFirst);
    ASSERT_FALSE(arrivals.empty());
    EXPECT_TRUE(std::is_sorted(arrivals.begin(), arrivals.end()));
    EXPECT_EQ(arrivals.back(), 256);
    const QImage::Format format =
        premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32;
    ASSERT_EQ(arriving->format(), format);
    EXPECT_EQ(*arriving, whole->convertToFormat(format));
  }
  // Rows without alpha have nothing to premultiply.
  parts.channels = 3;
  parts.Make();
  const Result<Image> rgb = DecodePngDirectArriving(parts.File(), {{}, {}, true});
  ASSERT_TRUE(rgb);
  EXPECT_EQ(rgb->format(), QImage::Format_RGB32);
}

// A PNG file made from its parts, damaged or unusual as the case says.
struct PngCase {
  const char* what;
  std::function<QByteArray(PngParts&)> make;
};

// An RGBA file whose header states these sides.
std::function<QByteArray(PngParts&)> WithSides(std::uint32_t width, std::uint32_t height) {
  return [=](PngParts& parts) {
    parts.header.clear();
    Put32(parts.header, width);
    Put32(parts.header, height);
    parts.header.insert(parts.header.end(), {8, 6, 0, 0, 0});
    return parts.File();
  };
}

TEST(PngDirectTest, DamagedOrUnusualFilesAreLeftToLibpngWhoseVerdictStands) {
  const std::vector<PngCase> cases = {
      {"the file cut inside the data",
       [](PngParts& parts) {
         const QByteArray whole = parts.File();
         return whole.left(whole.size() - 12 - 20);
       }},
      {"the data stream cut short",
       [](PngParts& parts) {
         Bytes stream = parts.Deflated();
         stream.resize(stream.size() / 2);
         return parts.File(stream);
       }},
      {"a filter byte of 5",
       [](PngParts& parts) {
         parts.filtered[std::size_t(parts.width * parts.channels + 1) * 3] = 5;
         return parts.File();
       }},
      {"a row too few",
       [](PngParts& parts) {
         parts.filtered.resize(parts.filtered.size() -
                               std::size_t(parts.width * parts.channels + 1));
         return parts.File();
       }},
      {"a row too many",
       [](PngParts& parts) {
         parts.filtered.insert(parts.filtered.end(), std::size_t(parts.width * parts.channels + 1),
                               0);
         return parts.File();
       }},
      {"a chunk length past the end",
       [](PngParts& parts) {
         QByteArray bytes = parts.File();
         bytes[33] = char(0x7f);  // the first IDAT's length
         return bytes;
       }},
      {"a chunk length over 2^31",
       [](PngParts& parts) {
         QByteArray bytes = parts.File();
         bytes[33] = char(0xff);
         return bytes;
       }},
      {"a bad checksum",
       [](PngParts& parts) {
         QByteArray bytes = parts.File();
         bytes[bytes.size() - 13] = char(bytes[bytes.size() - 13] ^ 1);  // the IDAT's CRC
         return bytes;
       }},
      {"a damaged data stream",
       [](PngParts& parts) {
         Bytes stream = parts.Deflated();
         stream[stream.size() / 2] ^= 0x5a;
         return parts.File(stream);
       }},
      {"no end chunk",
       [](PngParts& parts) {
         const QByteArray whole = parts.File();
         return whole.left(whole.size() - 12);
       }},
      {"a transparent colour",
       [](PngParts& parts) {
         parts.channels = 3;
         parts.Make();
         PutChunk(parts.extraChunk, "tRNS", {0, 1, 0, 2, 0, 3});
         return parts.File();
       }},
      {"an unknown critical chunk",
       [](PngParts& parts) {
         PutChunk(parts.extraChunk, "QRST", {1, 2, 3});
         return parts.File();
       }},
      {"zero width", WithSides(0, 9)},
      {"oversized dimensions", WithSides(60000, 60000)},
      {"dimensions over 2^31", WithSides(0x80000000u, 1)},
      {"a second header",
       [](PngParts& parts) {
         PutChunk(parts.extraChunk, "IHDR", parts.header);
         return parts.File();
       }},
      {"16 bits a channel",
       [](PngParts& parts) {
         parts.header[8] = 16;
         return parts.File();
       }},
      {"interlaced",
       [](PngParts& parts) {
         parts.header[12] = 1;
         return parts.File();
       }},
  };
  for (const PngCase& c : cases) {
    PngParts parts;
    const QByteArray bytes = c.make(parts);
    EXPECT_FALSE(DecodePngDirect(bytes, {})) << c.what;
    // Nor does a reader of the rows as they come hear of any.
    bool told = false;
    const PngArrival arrival{[&](const Image&) { told = true; }, [&](int) { told = true; }, true};
    EXPECT_FALSE(DecodePngDirectArriving(bytes, arrival)) << c.what;
    EXPECT_FALSE(DecodePngArriving(bytes, arrival)) << c.what;
    EXPECT_FALSE(told) << c.what;
    // The frame decoder's verdict is the one libpng alone gives.
    const std::optional<Image> decoded = DecodePngRows(bytes, {});
    const std::optional<Image> reference = ThroughLibpng(bytes);
    ASSERT_EQ(decoded.has_value(), reference.has_value()) << c.what;
    if (decoded) {
      EXPECT_EQ(*decoded, *reference) << c.what;
    }
    // Into lent buffers, as the thumbnail index decodes: the same verdict.
    PngLentBuffers lent;
    lent.pixels = Image(parts.width, parts.height, QImage::Format_ARGB32);
    const std::optional<Image> intoLent = DecodePngRows(bytes, {}, &lent);
    ASSERT_EQ(intoLent.has_value(), reference.has_value()) << c.what;
    if (intoLent) {
      EXPECT_EQ(*intoLent, *reference) << c.what;
    }
  }
}

// Files libpng refuses: no path of the frame decoder may take them, and the
// image reader (libpng's whole-file reading) refuses them too.
TEST(PngDirectTest, FilesLibpngRefusesNoPathTakes) {
  const std::vector<PngCase> cases = {
      {"a digit in an ancillary chunk's type",
       [](PngParts& parts) {
         PutChunk(parts.extraChunk, "tE1t", {'a', 0, 'b'});
         return parts.File();
       }},
      {"a space in an ancillary chunk's type",
       [](PngParts& parts) {
         PutChunk(parts.extraChunk, "pH s", {1, 2, 3});
         return parts.File();
       }},
      {"no end chunk, the data whole",
       [](PngParts& parts) {
         const QByteArray whole = parts.File();
         return whole.left(whole.size() - 12);
       }},
      {"sides of 2^31 - 1", WithSides(0x7fffffffu, 0x7fffffffu)},
      {"wider than libpng takes", WithSides(1000001, 1)},
      {"taller than libpng takes", WithSides(1, 1000001)},
  };
  for (const PngCase& c : cases) {
    PngParts parts;
    const QByteArray bytes = c.make(parts);
    EXPECT_FALSE(DecodePngDirect(bytes, {})) << c.what;
    EXPECT_FALSE(DecodePngRows(bytes, {})) << c.what;
    EXPECT_FALSE(ThroughLibpng(bytes)) << c.what;
    EXPECT_TRUE(LoadImageData(bytes).isNull()) << c.what;
  }
}

TEST(PngDirectTest, AncillaryChunksArePassedOver) {
  PngParts parts;
  PutChunk(parts.extraChunk, "pHYs", {0, 0, 0x2e, 0x23, 0, 0, 0x2e, 0x23, 1});
  PutChunk(parts.extraChunk, "tEXt", {'a', 0, 'b'});
  const QByteArray bytes = parts.File();
  const Result<Image> direct = DecodePngDirect(bytes, {});
  ASSERT_TRUE(direct);
  EXPECT_EQ(*direct, *ThroughLibpng(bytes));
}

}  // namespace
}  // namespace lumenfold
