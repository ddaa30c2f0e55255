#include "support/photo_fixtures.h"

#include <algorithm>

#include <libheif/heif.h>
#include <turbojpeg.h>

#include <QBuffer>
#include <QImageWriter>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// The JPEG library's header needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace lumenfold::testing {

// The lower half adds 2 and the right half adds 1, which gives the order of Corner and
// kQuadrantColours. With an odd size the middle row or column goes to the lower or right side: at
// width 5, columns 0 and 1 are left and 2 to 4 are right.
Image QuadrantPhoto(int width, int height) {
  Image image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int corner = (y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1);
      image.setPixel(x, y, kQuadrantColours[std::size_t(corner)]);
    }
  }
  return image;
}

// A channel may be off by up to 49, which absorbs the loss of a lossy codec: (200, 60, 45) still
// counts as the red at index 0. Any two of the four colours differ by at least 100 in some
// channel, so no pixel can match two of them and the order of the search does not matter.
int QuadrantAt(const Image& image, int x, int y) {
  const QRgb pixel = image.pixel(x, y);
  for (std::size_t i = 0; i < kQuadrantColours.size(); ++i) {
    const QRgb want = kQuadrantColours[i];
    if (std::abs(qRed(pixel) - qRed(want)) < 50 && std::abs(qGreen(pixel) - qGreen(want)) < 50 &&
        std::abs(qBlue(pixel) - qBlue(want)) < 50) {
      return int(i);
    }
  }
  return -1;
}

namespace {

// Expects rows packed without padding, as Samples makes them. 4:4:4 sampling keeps colour at full
// resolution, so the quadrants do not bleed into each other along their edges. A failed
// compression gives an empty array.
QByteArray Compress(const Image& image, int pixelFormat, const std::vector<unsigned char>& pixels,
                    int quality) {
  tjhandle encoder = tjInitCompress();
  // A null buffer makes TurboJPEG allocate the output itself. That memory has to go back through
  // tjFree, so the bytes are copied into the QByteArray first.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const int width = image.width();
  const int height = image.height();
  const int pitch = width * tjPixelSize[pixelFormat];
  const int failed = tjCompress2(encoder, pixels.data(), width, pitch, height, pixelFormat, &out,
                                 &size, TJSAMP_444, quality, 0);
  QByteArray bytes;
  if (failed == 0) bytes = QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
  tjFree(out);
  tjDestroy(encoder);
  return bytes;
}

// Rows run from top to bottom with no padding, 3 bytes a pixel or 4 for CMYK. Compress and
// EncodeHeif compute their row offsets from exactly this layout.
std::vector<unsigned char> Samples(const Image& image, bool cmyk) {
  std::vector<unsigned char> pixels;
  pixels.reserve(std::size_t(image.width()) * image.height() * (cmyk ? 4 : 3));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      pixels.push_back(static_cast<unsigned char>(qRed(pixel)));
      pixels.push_back(static_cast<unsigned char>(qGreen(pixel)));
      pixels.push_back(static_cast<unsigned char>(qBlue(pixel)));
      if (cmyk) pixels.push_back(255);
    }
  }
  return pixels;
}

// 0x0112 becomes the bytes 01 12 in big-endian order and 12 01 in little-endian order.
void Put16(QByteArray& out, unsigned value, bool bigEndian) {
  const char high = char(value >> 8 & 0xFF);
  const char low = char(value & 0xFF);
  out.append(bigEndian ? high : low).append(bigEndian ? low : high);
}

// The order of the two halves has to follow the byte order too: 8 is written as 00 00 00 08 or as
// 08 00 00 00.
void Put32(QByteArray& out, unsigned value, bool bigEndian) {
  if (bigEndian) {
    Put16(out, value >> 16, true);
    Put16(out, value & 0xFFFF, true);
  } else {
    Put16(out, value & 0xFFFF, false);
    Put16(out, value >> 16, false);
  }
}

}  // namespace

QByteArray EncodeJpeg(const Image& image, int quality) {
  return Compress(image, TJPF_RGB, Samples(image, false), quality);
}

QByteArray EncodeCmykJpeg(const Image& image) {
  return Compress(image, TJPF_CMYK, Samples(image, true), 95);
}

QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation, bool bigEndian) {
  // TIFF header, then IFD0 with one entry (0x0112, SHORT, 1) and no next IFD.
  QByteArray tiff = bigEndian ? QByteArray("MM") : QByteArray("II");
  Put16(tiff, 42, bigEndian);
  Put32(tiff, 8, bigEndian);
  Put16(tiff, 1, bigEndian);
  Put16(tiff, 0x0112, bigEndian);
  Put16(tiff, 3, bigEndian);
  Put32(tiff, 1, bigEndian);
  Put16(tiff, unsigned(orientation), bigEndian);
  Put16(tiff, 0, bigEndian);
  Put32(tiff, 0, bigEndian);
  return WithExifTiff(jpeg, tiff);
}

QByteArray WithExifTiff(const QByteArray& jpeg, const QByteArray& tiff) {
  QByteArray segment("\xFF\xE1", 2);
  const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
  Put16(segment, unsigned(body.size() + 2), true);
  segment += body;
  return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray ShortExifJpeg() {
  QByteArray tiff("II");
  Put16(tiff, 42, false);
  Put32(tiff, 8, false);
  Put16(tiff, 0xFFFF, false);
  QByteArray jpeg = WithExifTiff(EncodeJpeg(QuadrantPhoto(16, 16), 90), tiff);
  // Padded to 1 KB with a comment segment after the Exif one.
  const int padding = 1024 - int(jpeg.size()) - 4;
  if (padding > 0) {
    QByteArray comment("\xFF\xFE", 2);
    Put16(comment, unsigned(padding + 2), true);
    comment += QByteArray(padding, ' ');
    const qsizetype afterExif = 2 + 2 + 6 + tiff.size() + 2;
    jpeg.insert(afterExif, comment);
  }
  return jpeg;
}

QByteArray EncodeTiff(const Image& image, int exifOrientation) {
  using T = QImageIOHandler::Transformation;
  // Indexed by the Exif orientation, 1 to 8; for example 6 selects Rotate90. Slot 0 only fills the
  // gap, and at() throws for a number outside the table.
  constexpr std::array<T, 9> kTransformations = {
      T::TransformationNone,      T::TransformationNone,
      T::TransformationMirror,    T::TransformationRotate180,
      T::TransformationFlip,      T::TransformationFlipAndRotate90,
      T::TransformationRotate90,  T::TransformationMirrorAndRotate90,
      T::TransformationRotate270,
  };
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "tiff");
  writer.setTransformation(kTransformations.at(std::size_t(exifOrientation)));
  if (!writer.write(image)) return {};
  return bytes;
}

// Returns an empty array when libheif has no encoder for the codec or the encoding fails, so a
// caller can tell that no file was made.
QByteArray EncodeHeif(const Image& image, int exifOrientation, HeifCodec codec) {
  heif_context* context = heif_context_alloc();
  heif_encoder* encoder = nullptr;
  const heif_compression_format format =
      codec == HeifCodec::Hevc ? heif_compression_HEVC : heif_compression_AV1;
  QByteArray bytes;
  if (heif_context_get_encoder_for_format(context, format, &encoder).code == heif_error_Ok) {
    heif_encoder_set_lossy_quality(encoder, 90);
    heif_image* picture = nullptr;
    heif_image_create(image.width(), image.height(), heif_colorspace_RGB,
                      heif_chroma_interleaved_RGB, &picture);
    heif_image_add_plane(picture, heif_channel_interleaved, image.width(), image.height(), 8);
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(picture, heif_channel_interleaved, &stride);
    const std::vector<unsigned char> samples = Samples(image, false);
    for (int y = 0; y < image.height(); ++y) {
      // libheif may pad its rows, so stride can exceed width * 3. Copying the whole picture in one
      // block would then shift each row against the one above.
      std::memcpy(plane + std::ptrdiff_t(y) * stride,
                  samples.data() + std::size_t(y) * image.width() * 3,
                  std::size_t(image.width()) * 3);
    }
    heif_encoding_options* options = heif_encoding_options_alloc();
    // heif_orientation uses the Exif numbers 1 to 8, so the cast needs no table.
    options->image_orientation = static_cast<heif_orientation>(exifOrientation);
    if (heif_context_encode_image(context, picture, encoder, options, nullptr).code ==
        heif_error_Ok) {
      heif_writer writer{};
      writer.writer_api_version = 1;
      // libheif takes a plain C function pointer, so the lambda cannot capture anything. The byte
      // array reaches it through the last argument of heif_context_write.
      writer.write = [](heif_context*, const void* data, size_t size, void* into) {
        static_cast<QByteArray*>(into)->append(static_cast<const char*>(data), qsizetype(size));
        return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
      };
      heif_context_write(context, &writer, &bytes);
    }
    heif_encoding_options_free(options);
    heif_image_release(picture);
    heif_encoder_release(encoder);
  }
  heif_context_free(context);
  return bytes;
}

bool WritePatternJpeg(const std::string& path, int width, int height, int quality) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  jpeg_compress_struct encoder{};
  jpeg_error_mgr errors{};
  encoder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&encoder);
  jpeg_stdio_dest(&encoder, file);
  encoder.image_width = JDIMENSION(width);
  encoder.image_height = JDIMENSION(height);
  encoder.input_components = 3;
  encoder.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so they can only be set once the input format is filled
  // in, and the quality has to follow them or it would be overwritten.
  jpeg_set_defaults(&encoder);
  jpeg_set_quality(&encoder, quality, TRUE);
  jpeg_start_compress(&encoder, TRUE);
  // One row is all the pixel data held at a time: a picture 20000 pixels wide needs 60000 bytes
  // here, whatever its height.
  std::vector<unsigned char> row(std::size_t(width) * 3);
  while (encoder.next_scanline < encoder.image_height) {
    const int y = int(encoder.next_scanline);
    // Bands of colour that change every 64 pixels either way.
    for (int x = 0; x < width; ++x) {
      unsigned char* pixel = row.data() + std::size_t(x) * 3;
      // The cast keeps the low 8 bits, so the bands go on changing across wide pictures: at x =
      // 448 the value is 7 * 37 = 259, stored as 3.
      pixel[0] = static_cast<unsigned char>((x / 64) * 37);
      pixel[1] = static_cast<unsigned char>((y / 64) * 53);
      pixel[2] = static_cast<unsigned char>(((x + y) / 64) * 29);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&encoder, rows, 1);
  }
  jpeg_finish_compress(&encoder);
  jpeg_destroy_compress(&encoder);
  // Buffered bytes may reach the disk only on closing, so a full disk can first show up here.
  return std::fclose(file) == 0;
}

Image CameraLikePhoto(int width, int height) {
  Image photo = MakeBlankImage(width, height, PixelFormat::Rgb24);
  std::uint32_t grain = 12345;
  for (int y = 0; y < height; ++y) {
    uchar* row = photo.scanLine(y);
    for (int x = 0; x < width; ++x) {
      grain = grain * 1664525u + 1013904223u;
      const int noise = int(grain >> 28) - 8;
      const bool stripe = (x / 37 + y / 53) % 2 == 0;
      row[3 * x] = uchar(std::clamp(x * 200 / width + noise + (stripe ? 30 : 0), 0, 255));
      row[3 * x + 1] = uchar(std::clamp(y * 180 / height + noise + 20, 0, 255));
      row[3 * x + 2] = uchar(std::clamp((x + y) * 120 / (width + height) + noise + 60, 0, 255));
    }
  }
  return photo;
}

}  // namespace lumenfold::testing
