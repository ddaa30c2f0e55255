#include "support/hostile_photos.h"

#include <png.h>
#include <zlib.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <cstdio>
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

QByteArray SixteenBitPngWithTransparentColour() {
  QByteArray bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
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
  png_set_IHDR(png, info, kSixteenBitWidth, kSixteenBitHeight, 16, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color_16 transparent{};
  transparent.red = png_uint_16(kTransparentColour16[0]);
  transparent.green = png_uint_16(kTransparentColour16[1]);
  transparent.blue = png_uint_16(kTransparentColour16[2]);
  png_set_tRNS(png, info, nullptr, 0, &transparent);
  png_write_info(png, info);
  std::vector<unsigned char> row(kSixteenBitWidth * 6);
  for (int y = 0; y < kSixteenBitHeight; ++y) {
    for (int x = 0; x < kSixteenBitWidth; ++x) {
      for (int c = 0; c < 3; ++c) {
        const unsigned value =
            x < kSixteenBitWidth / 2 ? kTransparentColour16[c] : SixteenBitSample(x, y, c);
        row[std::size_t(x * 6 + c * 2)] = static_cast<unsigned char>(value >> 8);
        row[std::size_t(x * 6 + c * 2 + 1)] = static_cast<unsigned char>(value & 0xFF);
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

QByteArray MngClaiming(std::uint32_t width, std::uint32_t height) {
  QByteArray header;
  PutBig32(header, width);
  PutBig32(header, height);
  for (const std::uint32_t value : {1u, 0u, 0u, 0u, 0u}) PutBig32(header, value);
  return QByteArray("\x8AMNG\r\n\x1A\n", 8) + Chunk("MHDR", header) + Chunk("MEND", {});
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
  return photos;
}

}  // namespace lumenfold::testing
