#include "base/png_direct.h"

#include <libdeflate.h>
#include <pnglibconf.h>

#include <QImageReader>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/byte_order.h"
#include "base/image_buffer.h"

namespace lumenfold {

namespace {

constexpr int kReportEveryRows = 16;
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint32_t kMaxChunkLength = 0x7fffffff;
// libpng's own limits, which it applies to every file it reads: a file
// past them is one libpng refuses, so this path refuses it too.
constexpr std::uint32_t kLibpngMaxWidth = PNG_USER_WIDTH_MAX;
constexpr std::uint32_t kLibpngMaxHeight = PNG_USER_HEIGHT_MAX;
constexpr std::uint64_t kLibpngMaxChunkBytes = PNG_USER_CHUNK_MALLOC_MAX;
// A chunk's length, type, body and checksum.
constexpr std::size_t kChunkFrameBytes = 12;

struct Header {
  int width = 0;
  int height = 0;
  int channels = 0;  // 3: RGB, 4: RGBA
};

// Why this path leaves a file to libpng.
Error<> LeftToLibpng(std::string reason) {
  return Fail(ErrorCode::Unsupported, std::move(reason));
}

// The header's fields when they are the ones this path decodes.
Result<Header> ReadHeader(const unsigned char* body) {
  const std::uint32_t width = ReadBe32(body);
  const std::uint32_t height = ReadBe32(body + 4);
  const int depth = body[8];
  const int colorType = body[9];
  const bool plain = body[10] == 0 && body[11] == 0 && body[12] == 0;  // deflate, filters, rows
  if (width == 0 || height == 0 || width > kLibpngMaxWidth || height > kLibpngMaxHeight) {
    return LeftToLibpng("sides of none or more than libpng takes");
  }
  if (depth != 8 || (colorType != 2 && colorType != 6) || !plain) {
    return LeftToLibpng("not 8-bit RGB or RGBA rows, deflated and not interlaced");
  }
  // The image reader's ceiling, so a huge header is refused alike; with no
  // ceiling set, libpng's own limits decide.
  const std::int64_t limitBytes = std::int64_t(QImageReader::allocationLimit()) * 1024 * 1024;
  if (limitBytes <= 0 || std::uint64_t(width) * height * 4 > std::uint64_t(limitBytes)) {
    return LeftToLibpng("more pixels than the image reader's ceiling");
  }
  return Header{int(width), int(height), colorType == 6 ? 4 : 3};
}

// The pixel stream's pieces in file order, when every chunk up to IEND is
// whole with a good checksum and none asks for what this path leaves out.
struct Stream {
  Header header;
  std::vector<std::pair<const unsigned char*, std::size_t>> pieces;
  std::size_t bytes = 0;
};

// libpng takes only ASCII letters in a chunk's type.
bool IsChunkType(const unsigned char* type) {
  return std::all_of(type, type + 4, [](unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

// The most bytes libpng lets one chunk hold: its chunk limit, or for the
// pixel stream at least what the rows fill.
std::uint64_t LibpngChunkLimit(bool pixelData, const Header& header) {
  if (!pixelData) return kLibpngMaxChunkBytes;
  const std::uint64_t filtered =
      (std::uint64_t(header.width) * std::uint64_t(header.channels) + 1) *
      std::uint64_t(header.height);
  return std::max(kLibpngMaxChunkBytes, filtered);
}

Result<Stream> ReadChunks(const unsigned char* data, std::size_t size) {
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return LeftToLibpng("not a PNG file");
  Stream stream;
  bool headerSeen = false;
  bool dataSeen = false;
  bool dataEnded = false;  // the run of IDAT chunks is over
  for (std::size_t at = 8;;) {
    if (size - at < kChunkFrameBytes) return LeftToLibpng("no end chunk");
    const std::uint32_t length = ReadBe32(data + at);
    if (length > kMaxChunkLength || length > size - at - kChunkFrameBytes) {
      return LeftToLibpng("a chunk runs past the end of the file");
    }
    const unsigned char* type = data + at + 4;
    const unsigned char* body = type + 4;
    if (!IsChunkType(type)) return LeftToLibpng("a chunk type of other than letters");
    const bool pixelData = std::memcmp(type, "IDAT", 4) == 0;
    if (headerSeen && length > LibpngChunkLimit(pixelData, stream.header)) {
      return LeftToLibpng("a chunk larger than libpng takes");
    }
    const std::uint32_t stored = ReadBe32(body + length);
    if (libdeflate_crc32(0, type, length + 4) != stored) return LeftToLibpng("a bad checksum");
    at += kChunkFrameBytes + std::size_t(length);

    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (headerSeen || length != 13) return LeftToLibpng("a second or misshapen header");
      Result<Header> header = ReadHeader(body);
      if (!header) return header.Failure();
      stream.header = *header;
      headerSeen = true;
    } else if (!headerSeen) {
      return LeftToLibpng("a chunk before the header");
    } else if (pixelData) {
      if (dataEnded) return LeftToLibpng("the pixel data in more than one run");
      dataSeen = true;
      if (length > 0) stream.pieces.emplace_back(body, length);
      stream.bytes += length;
    } else {
      dataEnded = dataSeen;
      if (std::memcmp(type, "IEND", 4) == 0) break;
      // Chunks that change the pixels (a palette, a transparent colour) and
      // critical chunks this path does not know go to libpng.
      const bool ancillary = (type[0] & 0x20) != 0;
      if (!ancillary || std::memcmp(type, "tRNS", 4) == 0) {
        return LeftToLibpng("a palette, a transparent colour or an unknown critical chunk");
      }
    }
  }
  if (stream.pieces.empty()) return LeftToLibpng("no pixel data");
  return stream;
}

inline int Paeth(int a, int b, int c) {
  const int p = b - c;
  const int q = a - c;
  const int pa = std::abs(p);
  const int pb = std::abs(q);
  const int pc = std::abs(p + q);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// A pixel in the image's memory order, 0xAARRGGBB, from the file's bytes.
template <int kChannels>
inline std::uint32_t PixelOf(const unsigned char* p) {
  const std::uint32_t alpha = kChannels == 4 ? p[3] : 0xff;
  return alpha << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
}

// A pixel premultiplied as the image's own conversion does it: each colour
// channel c becomes (c * a + (c * a >> 8) + 0x80) >> 8.
inline std::uint32_t Premultiplied(std::uint32_t p) {
  const std::uint32_t alpha = p >> 24;
  std::uint32_t redBlue = (p & 0xff00ffu) * alpha;
  redBlue = ((redBlue + (redBlue >> 8 & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
  std::uint32_t green = (p >> 8 & 0xffu) * alpha;
  green = (green + (green >> 8 & 0xffu) + 0x80u) & 0xff00u;
  return alpha << 24 | redBlue | green;
}

#if defined(__SSE2__) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
// Four pixels in memory order (B, G, R, A bytes) premultiplied at once.
inline __m128i Premultiplied(__m128i pixels) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(0x80);
  const auto two = [&](__m128i wide) {
    __m128i alpha = _mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3));
    alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i product = _mm_mullo_epi16(wide, alpha);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(product, _mm_srli_epi16(product, 8)), half),
                          8);
  };
  const __m128i made =
      _mm_packus_epi16(two(_mm_unpacklo_epi8(pixels, zero)), two(_mm_unpackhi_epi8(pixels, zero)));
  const __m128i alphaBytes = _mm_set1_epi32(int(0xff000000u));
  return _mm_or_si128(_mm_andnot_si128(alphaBytes, made), _mm_and_si128(alphaBytes, pixels));
}
#endif

// The row and the image never overlap; saying so lets the loops below run
// on whole registers instead of a byte at a time.
template <int kChannels, bool kPremultiply>
void StoreRow(const unsigned char* __restrict row, int width, std::uint32_t* __restrict out) {
  if constexpr (kChannels == 4) {
    // R and B trade places, in whole words.
    int x = 0;
#if defined(__SSE2__) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const __m128i kept = _mm_set1_epi32(int(0xff00ff00u));
    const __m128i low = _mm_set1_epi32(0xff);
    for (; x + 4 <= width; x += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x * 4));
      __m128i swapped = _mm_or_si128(_mm_and_si128(p, kept),
                                     _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 16), low),
                                                  _mm_slli_epi32(_mm_and_si128(p, low), 16)));
      if constexpr (kPremultiply) swapped = Premultiplied(swapped);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), swapped);
    }
#endif
    for (; x < width; ++x) {
      std::uint32_t p = 0;
      std::memcpy(&p, row + x * 4, 4);
      p = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? p : __builtin_bswap32(p);  // as read: 0xAABBGGRR
      p = (p & 0xff00ff00u) | (p >> 16 & 0xffu) | (p & 0xffu) << 16;
      out[x] = kPremultiply ? Premultiplied(p) : p;
    }
  } else {
    for (int x = 0; x < width; ++x) out[x] = PixelOf<kChannels>(row + x * kChannels);
  }
}

#ifdef __SSE2__
// Sub, Average and Paeth depend on the pixel to the left, so they run a
// pixel at a time with its channels side by side in 16-bit lanes.
template <int kChannels>
inline __m128i LoadPixel(const unsigned char* p) {
  std::uint32_t v = 0;
  std::memcpy(&v, p, kChannels);
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(v)), _mm_setzero_si128());
}

inline __m128i Abs16(__m128i v) {
  return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

inline __m128i PaethPredicted(__m128i a, __m128i b, __m128i c) {
  const __m128i p = _mm_sub_epi16(b, c);
  const __m128i q = _mm_sub_epi16(a, c);
  const __m128i pa = Abs16(p);
  const __m128i pb = Abs16(q);
  const __m128i pc = Abs16(_mm_add_epi16(p, q));
  const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
  return Select(_mm_cmpeq_epi16(smallest, pa), a, Select(_mm_cmpeq_epi16(smallest, pb), b, c));
}

template <int kChannels, int kFilter>
void UnfilterPixels(const unsigned char* in, const unsigned char* prior, unsigned char* row,
                    std::size_t length) {
  const __m128i low = _mm_set1_epi16(0xff);
  __m128i a = _mm_setzero_si128();  // the pixel to the left, made
  __m128i c = _mm_setzero_si128();  // the one above it
  std::uint32_t left = 0;           // a, as the row's bytes
  for (std::size_t i = 0; i < length; i += kChannels) {
    if constexpr (kChannels == 4 && kFilter == 4) {
      // Four pixels with nothing added, under pixels all like the one to
      // their left (a frame's plain or transparent expanse), repeat that
      // pixel: Paeth predicts it for each of them.
      std::uint32_t aboveLeft = 0;
      if (i >= 4) std::memcpy(&aboveLeft, prior + i - 4, 4);
      if (i + 16 <= length && aboveLeft == left) {
        const __m128i same = _mm_set1_epi32(int(left));
        const __m128i plain = _mm_and_si128(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)),
                           _mm_setzero_si128()),
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i)), same));
        if (_mm_movemask_epi8(plain) == 0xffff) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), same);
          c = a;  // the last pixel above is the one to the left
          i += 12;
          continue;
        }
      }
    }
    const __m128i x = LoadPixel<kChannels>(in + i);
    __m128i predicted;
    if constexpr (kFilter == 1) {
      predicted = a;
    } else {
      const __m128i b = LoadPixel<kChannels>(prior + i);
      if constexpr (kFilter == 3) {
        predicted = _mm_srli_epi16(_mm_add_epi16(a, b), 1);
      } else {
        predicted = PaethPredicted(a, b, c);
        c = b;
      }
    }
    a = _mm_and_si128(_mm_add_epi16(x, predicted), low);
    const std::uint32_t made = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(a, a)));
    std::memcpy(row + i, &made, kChannels);
    left = made;
  }
}

inline std::uint32_t Word(const unsigned char* p) {
  std::uint32_t v = 0;
  std::memcpy(&v, p, 4);
  return v;
}

inline bool AllZero(const unsigned char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())) == 0xffff;
}

// Two RGBA rows that both use Paeth, unfiltered together: one pixel of each
// row waits on the pixel to its left, so the lower row runs a pixel behind
// the upper one (it reads the upper row's pixels up to its own) and both
// share one register, the upper pixel in the low half. Step x makes pixel x
// of the upper row and pixel x - 1 of the lower one; the lower row's pixel
// -1 is made from zeros, so it is the zero its pixel 0 predicts from.
void UnfilterPaethPair(const unsigned char* upperIn, const unsigned char* lowerIn,
                       const unsigned char* prior, unsigned char* upper, unsigned char* lower,
                       std::size_t width) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_set1_epi16(0xff);
  __m128i a = zero;  // {upper x - 1, lower x - 2}, made
  __m128i c = zero;  // {above x - 1, upper x - 2}: the b of the step before
  for (std::size_t x = 0; x <= width; ++x) {
    // Four pixels with nothing added in both rows, where everything they
    // predict from is one and the same pixel, repeat it (as a frame's plain
    // or transparent expanse does).
    if (x >= 2 && x + 4 <= width && AllZero(upperIn + 4 * x) && AllZero(lowerIn + 4 * x - 4)) {
      const __m128i same =
          _mm_and_si128(_mm_cmpeq_epi16(a, c), _mm_cmpeq_epi16(a, _mm_unpacklo_epi64(a, a)));
      const __m128i pixel = _mm_packus_epi16(a, a);
      const __m128i repeated = _mm_shuffle_epi32(pixel, _MM_SHUFFLE(0, 0, 0, 0));
      const __m128i above = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + 4 * x));
      if ((_mm_movemask_epi8(same) & _mm_movemask_epi8(_mm_cmpeq_epi8(above, repeated))) ==
          0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(upper + 4 * x), repeated);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lower + 4 * x - 4), repeated);
        x += 3;  // a and c stay that pixel in every lane
        continue;
      }
    }
    const bool hasUpper = x < width;
    const bool hasLower = x > 0;
    const __m128i filtered = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(hasUpper ? int(Word(upperIn + 4 * x)) : 0),
                           _mm_cvtsi32_si128(hasLower ? int(Word(lowerIn + 4 * x - 4)) : 0)),
        zero);
    const __m128i above =
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(hasUpper ? int(Word(prior + 4 * x)) : 0), zero);
    const __m128i b = _mm_unpacklo_epi64(above, a);
    a = _mm_and_si128(_mm_add_epi16(filtered, PaethPredicted(a, b, c)), low);
    c = b;
    const __m128i made = _mm_packus_epi16(a, a);
    const std::uint32_t upperPixel = std::uint32_t(_mm_cvtsi128_si32(made));
    const std::uint32_t lowerPixel = std::uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(made, 4)));
    if (hasUpper) std::memcpy(upper + 4 * x, &upperPixel, 4);
    if (hasLower) std::memcpy(lower + 4 * x - 4, &lowerPixel, 4);
  }
}
#endif

// The Up filter: each byte plus the one above it.
void AddRowAbove(const unsigned char* __restrict in, const unsigned char* __restrict prior,
                 unsigned char* __restrict row, std::size_t length) {
  std::size_t i = 0;
#ifdef __SSE2__
  for (; i + 16 <= length; i += 16) {
    const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), sum);
  }
#endif
  for (; i < length; ++i) row[i] = in[i] + prior[i];
}

// One row unfiltered from its filter byte and bytes into row, over the
// previous row (all zero above the first). False for an unknown filter.
template <int kChannels>
bool Unfilter(int filter, const unsigned char* in, const unsigned char* prior, unsigned char* row,
              std::size_t length) {
  [[maybe_unused]] constexpr std::size_t n = kChannels;
  switch (filter) {
    case 0:
      std::memcpy(row, in, length);
      return true;
    case 2:
      AddRowAbove(in, prior, row, length);
      return true;
#ifdef __SSE2__
    case 1:
      UnfilterPixels<kChannels, 1>(in, prior, row, length);
      return true;
    case 3:
      UnfilterPixels<kChannels, 3>(in, prior, row, length);
      return true;
    case 4:
      UnfilterPixels<kChannels, 4>(in, prior, row, length);
      return true;
#else
    case 1:
      for (std::size_t i = 0; i < n; ++i) row[i] = in[i];
      for (std::size_t i = n; i < length; ++i) row[i] = in[i] + row[i - n];
      return true;
    case 3:
      for (std::size_t i = 0; i < n; ++i) row[i] = in[i] + (prior[i] >> 1);
      for (std::size_t i = n; i < length; ++i) row[i] = in[i] + ((row[i - n] + prior[i]) >> 1);
      return true;
    case 4:
      for (std::size_t i = 0; i < n; ++i) row[i] = in[i] + prior[i];
      for (std::size_t i = n; i < length; ++i) {
        row[i] = in[i] + Paeth(row[i - n], prior[i], prior[i - n]);
      }
      return true;
#endif
    default:
      return false;
  }
}

// Whether every row's filter is one of the five there are, so that the
// rows, once begun, are sure to unfilter whole.
bool FiltersAreKnown(const unsigned char* filtered, std::size_t rowBytes, int height) {
  for (int y = 0; y < height; ++y) {
    if (filtered[std::size_t(y) * rowBytes] > 4) return false;
  }
  return true;
}

template <int kChannels, bool kPremultiply>
void UnfilterRows(uchar* bits, qsizetype stride, int width, int height,
                  const unsigned char* filtered, const std::function<void(int)>& rowsDone) {
  const std::size_t length = std::size_t(width) * kChannels;
  // Three rows in the file's byte order: the row above and the one or two
  // being made.
  std::vector<unsigned char> rows(3 * length, 0);
  unsigned char* row = rows.data();
  unsigned char* prior = rows.data() + length;
  unsigned char* next = rows.data() + 2 * length;
  const auto store = [&](const unsigned char* made, int y) {
    // The stream sits apart, or in the image's own memory ahead of the row
    // stored here: each stored row ends before the next filtered row begins.
    StoreRow<kChannels, kPremultiply>(made, width,
                                      reinterpret_cast<std::uint32_t*>(bits + y * stride));
    if ((y + 1) % kReportEveryRows == 0 && rowsDone) rowsDone(y + 1);
  };
  for (int y = 0; y < height; ++y) {
    const unsigned char* in = filtered + std::size_t(y) * (length + 1);
#ifdef __SSE2__
    if constexpr (kChannels == 4) {
      const unsigned char* below = in + length + 1;
      if (y + 1 < height && in[0] == 4 && below[0] == 4) {
        UnfilterPaethPair(in + 1, below + 1, prior, row, next, std::size_t(width));
        // Both filtered rows are read before either is stored.
        store(row, y);
        store(next, y + 1);
        std::swap(prior, next);
        ++y;
        continue;
      }
    }
#endif
    static_cast<void>(Unfilter<kChannels>(in[0], in + 1, prior, row, length));
    store(row, y);
    std::swap(row, prior);
  }
}

// The direct decode, its rows reported to rowsDone (which may be empty);
// arrival, when given, is told when the rows begin and of each row as
// rowsDone is, and stores them premultiplied when it asks.
Result<Image> Decode(const QByteArray& bytes,
                     const std::function<void(const Image&, int rows)>& rowsDone,
                     PngLentBuffers* lent, const PngArrival* arrival) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  const Result<Stream> stream = ReadChunks(data, std::size_t(bytes.size()));
  if (!stream) return stream.Failure();
  const Header& header = stream->header;
  const std::size_t rowBytes = std::size_t(header.width) * std::size_t(header.channels) + 1;
  const std::size_t filteredBytes = rowBytes * std::size_t(header.height);
  const bool premultiply = arrival != nullptr && arrival->premultiplied && header.channels == 4;
  const QImage::Format format = header.channels == 3 ? QImage::Format_RGB32
                                : premultiply        ? QImage::Format_ARGB32_Premultiplied
                                                     : QImage::Format_ARGB32;

  Image image;
  unsigned char* filtered = nullptr;
  if (lent != nullptr) {
    // The lent pixels when they fit and nobody else holds them; the stream
    // is staged in the lent buffer, which keeps its size for the next frame.
    Image& pixels = lent->pixels;
    if (pixels.format() == format && pixels.size() == QSize(header.width, header.height) &&
        pixels.isDetached()) {
      image = std::move(pixels);
      pixels = Image();
    } else {
      image = Image(header.width, header.height, format);
    }
    if (image.isNull()) return Fail(ErrorCode::TooLarge, "no memory for the pixels");
    if (lent->stream.size() < filteredBytes) lent->stream.resize(filteredBytes);
    filtered = lent->stream.data();
  } else {
    // The stream inflates into the image's memory, at its end, and is
    // unfiltered row by row towards its start.
    image = MakeDecodeTarget(header.width, header.height, format, filteredBytes);
    if (image.isNull()) return Fail(ErrorCode::TooLarge, "no memory for the pixels");
    const std::size_t imageBytes = std::size_t(image.bytesPerLine()) * std::size_t(image.height());
    // What MakeDecodeTarget allocated: the rows, or the stream if larger.
    const std::size_t bufferBytes = std::max(imageBytes, filteredBytes);
    filtered = image.bits() + (bufferBytes - filteredBytes);
  }
  // Pixels taken from the lender go back to it when the file is turned down.
  const auto giveBack = [&] {
    if (lent != nullptr && lent->pixels.isNull()) lent->pixels = std::move(image);
  };

  // A stream split over several chunks is joined first.
  std::vector<unsigned char> joined;
  const unsigned char* compressed = stream->pieces.front().first;
  if (stream->pieces.size() > 1) {
    joined.reserve(stream->bytes);
    for (const auto& [piece, length] : stream->pieces)
      joined.insert(joined.end(), piece, piece + length);
    compressed = joined.data();
  }
  const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
      libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
  if (!inflater) {
    giveBack();
    return Fail(ErrorCode::ReadFailed, "the inflater did not start");
  }
  std::size_t usedIn = 0;
  std::size_t madeOut = 0;
  // The stream must fill the rows exactly and end where the data ends.
  if (libdeflate_zlib_decompress_ex(inflater.get(), compressed, stream->bytes, filtered,
                                    filteredBytes, &usedIn, &madeOut) != LIBDEFLATE_SUCCESS ||
      madeOut != filteredBytes || usedIn != stream->bytes) {
    giveBack();
    return LeftToLibpng("the pixel data does not inflate to the rows exactly");
  }
  if (!FiltersAreKnown(filtered, rowBytes, header.height)) {
    giveBack();
    return LeftToLibpng("a row filter of more than 4");
  }
  // Taken before anyone else holds the image: the rows are written through
  // it while readers share the image.
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  if (arrival != nullptr && arrival->started) arrival->started(image);
  std::function<void(int)> report;
  if (rowsDone) {
    report = [&](int rows) { rowsDone(image, rows); };
  } else if (arrival != nullptr) {
    report = arrival->arrived;
  }
  const int width = header.width;
  const int height = header.height;
  if (header.channels == 3) {
    UnfilterRows<3, false>(bits, stride, width, height, filtered, report);
  } else if (premultiply) {
    UnfilterRows<4, true>(bits, stride, width, height, filtered, report);
  } else {
    UnfilterRows<4, false>(bits, stride, width, height, filtered, report);
  }
  if (report) report(height);
  return image;
}

}  // namespace

bool PngChunksAreWhole(QByteArrayView bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = std::size_t(bytes.size());
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) {
    return false;
  }
  for (std::size_t at = sizeof kSignature;;) {
    if (size - at < kChunkFrameBytes) return false;  // cut short, or no end chunk
    const std::uint32_t length = ReadBe32(data + at);
    const unsigned char* type = data + at + 4;
    if (length > kMaxChunkLength || length > size - at - kChunkFrameBytes || !IsChunkType(type)) {
      return false;
    }
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    at += kChunkFrameBytes + std::size_t(length);
  }
}

Result<Image> DecodePngDirect(const QByteArray& bytes,
                              const std::function<void(const Image&, int rows)>& rowsDone,
                              PngLentBuffers* lent) {
  return Decode(bytes, rowsDone, lent, nullptr);
}

Result<Image> DecodePngDirectArriving(const QByteArray& bytes, const PngArrival& arrival) {
  return Decode(bytes, {}, nullptr, &arrival);
}

}  // namespace lumenfold
