#include "support/hostile_photos.h"

#include <libheif/heif.h>
#include <png.h>
#include <zlib.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// The JPEG library's header needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace lumenfold::testing {

namespace {

QImage Pattern(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x + y) * 3 % 256));
    }
  }
  return image;
}

QByteArray ProgressiveJpeg(const QImage& image) {
  jpeg_compress_struct encoder{};
  jpeg_error_mgr errors{};
  encoder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&encoder);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&encoder, &out, &size);
  encoder.image_width = JDIMENSION(image.width());
  encoder.image_height = JDIMENSION(image.height());
  encoder.input_components = 3;
  encoder.in_color_space = JCS_RGB;
  jpeg_set_defaults(&encoder);
  jpeg_set_quality(&encoder, 90, TRUE);
  for (int i = 0; i < 3; ++i) {  // 4:4:4
    encoder.comp_info[i].h_samp_factor = 1;
    encoder.comp_info[i].v_samp_factor = 1;
  }
  jpeg_simple_progression(&encoder);
  jpeg_start_compress(&encoder, TRUE);
  std::vector<unsigned char> row(std::size_t(image.width()) * 3);
  while (encoder.next_scanline < encoder.image_height) {
    const int y = int(encoder.next_scanline);
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      row[std::size_t(x) * 3] = static_cast<unsigned char>(qRed(pixel));
      row[std::size_t(x) * 3 + 1] = static_cast<unsigned char>(qGreen(pixel));
      row[std::size_t(x) * 3 + 2] = static_cast<unsigned char>(qBlue(pixel));
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&encoder, rows, 1);
  }
  jpeg_finish_compress(&encoder);
  jpeg_destroy_compress(&encoder);
  QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
  std::free(out);
  return bytes;
}

QByteArray WithTiffCompression(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "tiff");
  writer.setCompression(1);  // LZW: a plain picture shrinks to a few kilobytes
  writer.write(image);
  return bytes;
}

void PutBig32(QByteArray& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.append(char(value >> shift & 0xFF));
}

// A PNG-style chunk: length, type, data, checksum of type and data.
QByteArray Chunk(const char* type, const QByteArray& data) {
  QByteArray body(type);
  body += data;
  QByteArray chunk;
  PutBig32(chunk, std::uint32_t(data.size()));
  chunk += body;
  PutBig32(chunk, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.constData()),
                                      uInt(body.size()))));
  return chunk;
}

// A box: its size, its type, its content.
QByteArray BoxOf(const char* type, const QByteArray& content) {
  QByteArray box;
  PutBig32(box, std::uint32_t(8 + content.size()));
  return box + QByteArray(type, 4) + content;
}

// A box with a version and flags before its content.
QByteArray FullBoxOf(const char* type, int version, const QByteArray& content) {
  QByteArray versioned(4, '\0');
  versioned[0] = char(version);
  return BoxOf(type, versioned + content);
}

QByteArray Big16(unsigned value) {
  const char bytes[2] = {char(value >> 8 & 0xFF), char(value & 0xFF)};
  return QByteArray(bytes, 2);
}

// The file the HEIF library writes for a plain 64 x 64 picture: the
// library's own HEVC configuration and stream, laid out its way.
QByteArray LibraryHeic() {
  constexpr int kSide = 64;
  heif_context* context = heif_context_alloc();
  heif_encoder* encoder = nullptr;
  QByteArray bytes;
  if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code ==
      heif_error_Ok) {
    heif_image* picture = nullptr;
    heif_image_create(kSide, kSide, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &picture);
    heif_image_add_plane(picture, heif_channel_interleaved, kSide, kSide, 8);
    int stride = 0;
    std::memset(heif_image_get_plane(picture, heif_channel_interleaved, &stride), 128,
                std::size_t(kSide) * std::size_t(stride));
    if (heif_context_encode_image(context, picture, encoder, nullptr, nullptr).code ==
        heif_error_Ok) {
      heif_writer writer{};
      writer.writer_api_version = 1;
      writer.write = [](heif_context*, const void* data, size_t size, void* into) {
        static_cast<QByteArray*>(into)->append(static_cast<const char*>(data), qsizetype(size));
        return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
      };
      heif_context_write(context, &writer, &bytes);
    }
    heif_image_release(picture);
    heif_encoder_release(encoder);
  }
  heif_context_free(context);
  return bytes;
}

// Bits of a NAL unit's payload, emulation-prevention bytes taken out or put
// back.
std::vector<bool> PayloadBitsOf(const QByteArray& unit) {
  std::vector<bool> bits;
  int zeros = 0;
  for (qsizetype i = 2; i < unit.size(); ++i) {
    const auto byte = static_cast<unsigned char>(unit[i]);
    if (zeros >= 2 && byte == 3) {
      zeros = 0;
      continue;
    }
    zeros = byte == 0 ? zeros + 1 : 0;
    for (int bit = 7; bit >= 0; --bit) bits.push_back((byte >> bit & 1) != 0);
  }
  return bits;
}

QByteArray NalUnitOf(const QByteArray& header, const std::vector<bool>& bits) {
  QByteArray unit = header;
  int zeros = 0;
  for (std::size_t at = 0; at < bits.size(); at += 8) {
    unsigned byte = 0;
    for (std::size_t bit = at; bit < at + 8; ++bit)
      byte = byte << 1 | (bit < bits.size() && bits[bit]);
    if (zeros >= 2 && byte <= 3) {
      unit += char(3);
      zeros = 0;
    }
    zeros = byte == 0 ? zeros + 1 : 0;
    unit += char(byte);
  }
  return unit;
}

void PutGolomb(std::vector<bool>& bits, std::uint32_t value) {
  const std::uint64_t coded = std::uint64_t(value) + 1;
  int length = 0;
  while ((coded >> (length + 1)) != 0) ++length;
  bits.insert(bits.end(), std::size_t(length), false);
  for (int bit = length; bit >= 0; --bit) bits.push_back((coded >> bit & 1) != 0);
}

// The sequence parameter set with its picture size rewritten. The encoder
// writes one sub-layer, so its profile and level take 96 bits.
QByteArray WithPictureSize(const QByteArray& unit, std::uint32_t width, std::uint32_t height) {
  const std::vector<bool> bits = PayloadBitsOf(unit);
  std::size_t at = 8 + 96;
  const auto golomb = [&] {
    std::size_t zeros = 0;
    while (at < bits.size() && !bits[at]) ++zeros, ++at;
    std::uint64_t value = 1;
    for (std::size_t i = 0; i < zeros && ++at < bits.size(); ++i) value = value << 1 | bits[at];
    ++at;
    return value - 1;
  };
  golomb();                 // sps_seq_parameter_set_id
  if (golomb() == 3) ++at;  // 4:4:4 has separate_colour_plane_flag
  std::vector<bool> rewritten(bits.begin(), bits.begin() + std::ptrdiff_t(at));
  PutGolomb(rewritten, width);
  PutGolomb(rewritten, height);
  golomb();
  golomb();
  // The rest up to the stop bit, then the stop bit and the padding anew.
  std::size_t stop = bits.size();
  while (stop > at && !bits[stop - 1]) --stop;
  rewritten.insert(rewritten.end(), bits.begin() + std::ptrdiff_t(at),
                   bits.begin() + std::ptrdiff_t(stop));
  while (rewritten.size() % 8 != 0) rewritten.push_back(false);
  return NalUnitOf(unit.left(2), rewritten);
}

// The configuration record with each sequence parameter set rewritten:
// 22 bytes of fixed fields, the number of arrays, then per array its type,
// its number of units and each unit after its 16-bit length.
QByteArray ConfigurationCoding(const QByteArray& record, std::uint32_t width,
                               std::uint32_t height) {
  constexpr unsigned kSequenceParameterSet = 33;
  QByteArray rewritten = record.left(23);
  qsizetype at = 23;
  const auto big16 = [&](qsizetype where) {
    return unsigned(static_cast<unsigned char>(record[where])) << 8 |
           static_cast<unsigned char>(record[where + 1]);
  };
  for (int array = 0; array < static_cast<unsigned char>(record[22]); ++array) {
    rewritten += record.mid(at, 3);
    const unsigned units = big16(at + 1);
    at += 3;
    for (unsigned i = 0; i < units; ++i) {
      QByteArray unit = record.mid(at + 2, big16(at));
      at += 2 + unit.size();
      if ((static_cast<unsigned char>(unit[0]) >> 1 & 0x3F) == kSequenceParameterSet) {
        unit = WithPictureSize(unit, width, height);
      }
      rewritten += Big16(unsigned(unit.size())) + unit;
    }
  }
  return rewritten;
}

// The content of the first box of this type in bytes, searched for by its
// type: enough for the few boxes of the library's own small file.
QByteArray ContentOf(const QByteArray& bytes, const char* type) {
  const qsizetype at = bytes.indexOf(QByteArray(type, 4));
  if (at < 4) return {};
  const auto size = qsizetype(static_cast<unsigned char>(bytes[at - 4])) << 24 |
                    qsizetype(static_cast<unsigned char>(bytes[at - 3])) << 16 |
                    qsizetype(static_cast<unsigned char>(bytes[at - 2])) << 8 |
                    qsizetype(static_cast<unsigned char>(bytes[at - 1]));
  return bytes.mid(at + 4, size - 8);
}

}  // namespace

QByteArray RepeatedScanJpeg(int width, int height, int repeats) {
  // A plain picture: each repeated scan takes a few dozen bytes.
  QImage plain(width, height, QImage::Format_RGB32);
  plain.fill(qRgb(120, 130, 140));
  const QByteArray jpeg = ProgressiveJpeg(plain);
  const qsizetype lastScan = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2));
  const qsizetype end = jpeg.lastIndexOf(QByteArray("\xFF\xD9", 2));
  if (lastScan < 0 || end < lastScan) return {};
  const QByteArray scan = jpeg.mid(lastScan, end - lastScan);
  QByteArray bomb = jpeg.left(end);
  bomb.reserve(bomb.size() + scan.size() * repeats + 2);
  for (int i = 0; i < repeats; ++i) bomb += scan;
  bomb += QByteArray("\xFF\xD9", 2);
  return bomb;
}

QByteArray ProgressiveJpegClaiming(int width, int height) {
  QByteArray jpeg = ProgressiveJpeg(Pattern(16, 16));
  // The progressive frame header: FF C2, length, precision, height, width.
  const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC2", 2));
  if (frame < 0) return {};
  const char sides[4] = {char(height >> 8), char(height & 0xFF), char(width >> 8),
                         char(width & 0xFF)};
  jpeg.replace(frame + 5, 4, QByteArray(sides, 4));
  return jpeg;
}

unsigned SixteenBitSample(int x, int y, int channel) {
  // Values whose low bytes differ from their high ones, so that a reader
  // that takes the wrong byte of a sample is seen.
  return (0x2000 * unsigned(x) + 0x0F37 * unsigned(y) + 0x5A5A * unsigned(channel) + 0x00C3) &
         0xFFFF;
}

QByteArray PngWrittenByLibpng(const PngToWrite& picture) {
  QByteArray bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<std::vector<unsigned char>> rows(std::size_t(std::max(picture.height, 0)));
  std::vector<unsigned char*> pointers;
  for (int y = 0; y < picture.height; ++y) {
    picture.row(y, rows[std::size_t(y)]);
    pointers.push_back(rows[std::size_t(y)].data());
  }
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, &bytes,
      [](png_structp writing, png_bytep data, png_size_t length) {
        static_cast<QByteArray*>(png_get_io_ptr(writing))
            ->append(reinterpret_cast<const char*>(data), qsizetype(length));
      },
      nullptr);
  png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), picture.depth,
               picture.colorType, picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (picture.transparent) {
    png_color_16 transparent{};
    transparent.red = png_uint_16((*picture.transparent)[0]);
    transparent.green = png_uint_16((*picture.transparent)[1]);
    transparent.blue = png_uint_16((*picture.transparent)[2]);
    png_set_tRNS(png, info, nullptr, 0, &transparent);
  }
  png_write_info(png, info);
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

QByteArray SixteenBitPngWithTransparentColour() {
  return PngWrittenByLibpng(
      {kSixteenBitWidth, kSixteenBitHeight, 16, PNG_COLOR_TYPE_RGB, false,
       std::array<unsigned, 3>{kTransparentColour16[0], kTransparentColour16[1],
                               kTransparentColour16[2]},
       [](int y, std::vector<unsigned char>& row) {
         row.resize(kSixteenBitWidth * 6);
         for (int x = 0; x < kSixteenBitWidth; ++x) {
           for (int c = 0; c < 3; ++c) {
             const unsigned value =
                 x < kSixteenBitWidth / 2 ? kTransparentColour16[c] : SixteenBitSample(x, y, c);
             row[std::size_t(x * 6 + c * 2)] = static_cast<unsigned char>(value >> 8);
             row[std::size_t(x * 6 + c * 2 + 1)] = static_cast<unsigned char>(value & 0xFF);
           }
         }
       }});
}

QByteArray MngClaiming(std::uint32_t width, std::uint32_t height) {
  QByteArray header;
  PutBig32(header, width);
  PutBig32(header, height);
  for (const std::uint32_t value : {1u, 0u, 0u, 0u, 0u}) PutBig32(header, value);
  return QByteArray("\x8AMNG\r\n\x1A\n", 8) + Chunk("MHDR", header) + Chunk("MEND", {});
}

QByteArray HeicCoding(std::uint32_t width, std::uint32_t height) {
  const QByteArray library = LibraryHeic();
  const QByteArray record = ContentOf(library, "hvcC");
  const QByteArray stream = ContentOf(library, "mdat");
  if (record.size() < 23 || stream.isEmpty()) return {};
  // One image, item 1, its data the whole of the media box.
  QByteArray ispe;
  PutBig32(ispe, 40);
  PutBig32(ispe, 30);
  const QByteArray properties = BoxOf(
      "iprp", BoxOf("ipco", BoxOf("hvcC", ConfigurationCoding(record, width, height)) +
                                FullBoxOf("ispe", 0, ispe)) +
                  FullBoxOf("ipma", 0,
                            QByteArray("\0\0\0\1", 4) + Big16(1) + QByteArray("\x02\x81\x02", 3)));
  const QByteArray handler =
      FullBoxOf("hdlr", 0, QByteArray(4, '\0') + "pict" + QByteArray(13, '\0'));
  const QByteArray items =
      FullBoxOf("iinf", 0, Big16(1) + FullBoxOf("infe", 2, Big16(1) + Big16(0) + "hvc1" + '\0'));
  const QByteArray fileType = BoxOf("ftyp", QByteArray("heic\0\0\0\0mif1heic", 16));
  const auto locations = [&](std::uint32_t offset) {
    QByteArray iloc = QByteArray("\x44\x00", 2) + Big16(1) + Big16(1) + Big16(0) + Big16(1);
    PutBig32(iloc, offset);
    PutBig32(iloc, std::uint32_t(stream.size()));
    return FullBoxOf("iloc", 0, iloc);
  };
  const auto meta = [&](std::uint32_t offset) {
    return FullBoxOf(
        "meta", 0,
        handler + FullBoxOf("pitm", 0, Big16(1)) + locations(offset) + items + properties);
  };
  const auto streamAt = std::uint32_t(fileType.size() + meta(0).size() + 8);
  return fileType + meta(streamAt) + BoxOf("mdat", stream);
}

std::vector<HostilePhoto> HostilePhotos(HostileScale scale) {
  const bool reported = scale == HostileScale::Reported;
  const std::string shape = "a shape no photo has";
  std::vector<HostilePhoto> photos;
  photos.push_back({"TIFF of 4194304 x 1 pixels", "strip.tif",
                    WithTiffCompression(Pattern(1 << 22, 1)), false, shape});
  photos.push_back({"TIFF of 1 x 4194304 pixels", "column.tif",
                    WithTiffCompression(Pattern(1, 1 << 22)), false, shape});
  photos.push_back({"long TIFF strip of 65536 x 256 pixels", "long.tif",
                    WithTiffCompression(Pattern(1 << 16, 1 << 8)), true, ""});
  photos.push_back(
      {"MNG claiming 16777217 x 1 pixels", "wide.mng", MngClaiming(16777217, 1), false, shape});
  photos.push_back({"progressive JPEG with one scan repeated", "scans.jpg",
                    reported ? RepeatedScanJpeg(1024, 768, 50000) : RepeatedScanJpeg(64, 48, 600),
                    false, "more than 500 scans"});
  photos.push_back({"progressive 4:4:4 JPEG of 16384 x 16384 pixels", "huge.jpg",
                    ProgressiveJpegClaiming(16384, 16384), false,
                    "more memory than Lumenfold allows a photo"});
  // A real one, within the budget: too slow to encode for the tests.
  if (reported) {
    photos.push_back({"progressive 4:4:4 JPEG of 8000 x 6000 pixels", "progressive.jpg",
                      ProgressiveJpeg(Pattern(8000, 6000)), true, ""});
  }
  photos.push_back({"16-bit RGB PNG with a transparent colour", "deep.png",
                    SixteenBitPngWithTransparentColour(), true, ""});
  photos.push_back({"HEIC stating 40 x 30 pixels that codes 26976 x 28272", "coded.heic",
                    HeicCoding(26976, 28272), false, "coded picture of 26976 x 28272 pixels"});
  return photos;
}

}  // namespace lumenfold::testing
