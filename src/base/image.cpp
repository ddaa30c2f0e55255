#include "base/image.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImageReader>
#include <QImageWriter>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "base/bmp_records.h"
#include "base/files.h"
#include "base/image_buffer.h"
#include "base/jpeg_decoder.h"
#include "base/jpeg_encoder.h"
#include "base/png_rows.h"
#include "base/text_codec.h"

namespace lumenfold {

namespace {

// Pixels come back as stored because auto-transform is turned off; a failed read gives a null
// image.
Image ReadImage(QImageReader& reader) {
  reader.setAutoTransform(false);
  Image image = reader.read();
  return image;
}

// Line breaks as the text field writes them ("\r\n" or a lone "\r") break
// lines when drawn.
QString WithLineBreaks(const QString& text) {
  if (!text.contains(u'\r')) return text;
  QString out = text;
  // The pairs must go first: were the lone "\r" replaced before them, "a\r\nb" would become
  // "a\n\nb" and gain an empty line.
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  out.replace(u'\r', u'\n');
  return out;
}

// The MIME type is what callers look up; the Qt format name is what the image writer is given when
// no encoder here has produced the bytes.
struct Encoder {
  const char* mimeType;
  const char* qtFormat;
};
// A row's position is the encoder index that FindEncoder returns and SaveImage takes, so
// reordering the rows changes what an index held by a caller means.
constexpr std::array<Encoder, 4> kEncoders = {{
    {"image/bmp", "bmp"},
    {"image/jpeg", "jpeg"},
    {"image/tiff", "tiff"},
    {"image/png", "png"},
}};

}  // namespace

namespace {

// The image reader's own ceiling (128 MiB, about 33.5 MP at four bytes a
// pixel), so that a huge header is refused alike on every path.
std::int64_t ReaderPixelCeiling() {
  const std::int64_t limitBytes = std::int64_t(QImageReader::allocationLimit()) * 1024 * 1024;
  return limitBytes > 0 ? limitBytes / 4 : std::numeric_limits<std::int64_t>::max();
}

// The image writer's own words for a picture it could not encode.
Error<> EncodingFailed(const QImageWriter& writer) {
  return Fail(ErrorCode::WriteFailed,
              QCoreApplication::translate("Files", "The picture could not be encoded (%1)")
                  .arg(writer.errorString())
                  .toStdString());
}

}  // namespace

namespace {

// Any picture but one the fast JPEG decoder takes.
Result<Image> DecodeImageData(const QByteArray& bytes) {
  if (IsPngFile(bytes)) return DecodePng(bytes, ReaderPixelCeiling());
  if (bytes.startsWith("\xFF\xD8") && !JpegScansWithinLimit(bytes)) {
    return Fail(ErrorCode::TooLarge, QCoreApplication::translate(
                                         "Files", "The picture has more scans than Lumenfold reads")
                                         .toStdString());
  }
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly))
    return Fail(ErrorCode::ReadFailed,
                QCoreApplication::translate("Files", "It could not be read").toStdString());
  QImageReader reader(&buffer);
  Image image = ReadImage(reader);
  if (image.isNull()) return Fail(ErrorCode::Malformed, reader.errorString().toStdString());
  return image;
}

}  // namespace

Result<Image> ReadImageFile(const std::string& path) {
  Result<QByteArray> bytes = ReadRegularFile(path, kPictureFileLimit);
  if (!bytes) return bytes.Failure();
  return DecodeImageFileBytes(*bytes);
}

Result<Image> DecodeImageFileBytes(const QByteArray& bytes) {
  JpegDecoder jpeg(bytes);
  if (!jpeg.Takes()) return DecodeImageData(bytes);
  const QSize size = jpeg.StoredSize();
  if (std::int64_t(size.width()) * size.height() > ReaderPixelCeiling()) {
    return Fail(
        ErrorCode::TooLarge,
        QCoreApplication::translate("Files", "The picture has more pixels than Lumenfold reads")
            .toStdString());
  }
  // A JPEG the fast decoder refused is refused: the image reader would
  // decode any number of scans.
  return jpeg.Decode(1);
}

Image LoadImageFile(const std::string& path) {
  return ReadImageFile(path).ValueOr(Image());
}

Image LoadImageFileBytes(const QByteArray& bytes) {
  return DecodeImageFileBytes(bytes).ValueOr(Image());
}

Image LoadImageData(const QByteArray& bytes) {
  return DecodeImageData(bytes).ValueOr(Image());
}

// The aspect ratio is not kept: a 400 x 300 image asked for at 100 x 100 comes out squeezed, so
// callers work out matching sides themselves.
Image MakeThumbnail(const Image& image, int width, int height) {
  if (image.isNull() || width <= 0 || height <= 0) return {};
  return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void MirrorImage(Image& image, Mirror mirror) {
  if (image.isNull()) return;
  const int pixelBytes = image.depth() / 8;
  if (image.depth() % 8 != 0 || (pixelBytes != 3 && pixelBytes != 4)) {
    image = std::move(image).mirrored(mirror == Mirror::LeftRight, mirror == Mirror::TopBottom);
    return;
  }
  // Mirrored where the pixels are. Qt's own in-place mirror copies a
  // picture that lives in a buffer of its decoder's (every large photo),
  // which costs a second photo's memory at the moment of a flip; bits()
  // copies only when another image shares the pixels.
  uchar* bits = image.bits();
  const qsizetype line = image.bytesPerLine();
  const int width = image.width();
  const int height = image.height();
  if (mirror == Mirror::TopBottom) {
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
      std::swap_ranges(bits + top * line, bits + top * line + line, bits + bottom * line);
    }
    return;
  }
  for (int y = 0; y < height; ++y) {
    uchar* row = bits + y * line;
    if (pixelBytes == 4) {
      auto* pixels = reinterpret_cast<quint32*>(row);
      std::reverse(pixels, pixels + width);
      continue;
    }
    for (int left = 0, right = width - 1; left < right; ++left, --right) {
      std::swap_ranges(row + left * 3, row + left * 3 + 3, row + right * 3);
    }
  }
}

Image CopyImageArea(const Image& image, const QRect& area) {
  if (image.isNull() || area.isEmpty() || !image.rect().contains(area)) return {};
  // Below eight bits a pixel, one byte holds several pixels, so such images take the plain copy,
  // as do areas that start further in.
  if (area.left() != 0 || image.depth() < 8) return image.copy(area);
  // An area from the left edge needs no copy of its rows: the result reads
  // the source's own pixels (a 300-ppi frame is 29 MB) and holds a reference
  // to them. It is a read-only buffer to Qt, so a write to either image
  // detaches it first, exactly as with any other copy of an Image.
  auto* source = new Image(image);
  // The heap-held Image keeps the pixels alive after the caller's image is gone, and Qt deletes it
  // along with the last user of the buffer. The whole source stays in memory for that long: a
  // 100-row area of a 3000-row image holds all 3000 rows.
  Image shared(
      source->constScanLine(area.top()), area.width(), area.height(), source->bytesPerLine(),
      source->format(), [](void* held) { delete static_cast<Image*>(held); }, source);
  // Without an image there is nothing to run the cleanup function, so the held reference is
  // deleted here before falling back to a real copy.
  if (shared.isNull()) {
    delete source;
    return image.copy(area);
  }
  // The constructor is given only pixels, size, stride and format. The rest is carried over by
  // hand; without the colour table an indexed image would lose its colours.
  shared.setColorTable(image.colorTable());
  shared.setDotsPerMeterX(image.dotsPerMeterX());
  shared.setDotsPerMeterY(image.dotsPerMeterY());
  shared.setOffset(image.offset());
  shared.setDevicePixelRatio(image.devicePixelRatio());
  for (const QString& key : image.textKeys()) shared.setText(key, image.text(key));
  return shared;
}

Image MakeDrawingTarget(int width, int height, PixelFormat format) {
  if (width <= 0 || height <= 0) return {};
  // A render's canvas (29 MB at 300 ppi) is written whole, as a decoder's
  // target is: it comes in huge pages alike.
  return format == PixelFormat::Argb32
             ? MakeDecodeTarget(width, height, QImage::Format_ARGB32_Premultiplied)
             : Image(width, height, QImage::Format_RGB888);
}

Image MakeBlankImage(int width, int height, PixelFormat format) {
  Image image = MakeDrawingTarget(width, height, format);
  if (!image.isNull()) image.fill(0);
  return image;
}

QFont MakeFont(const LogFontA& logFont) {
  QFont font;
  // The face name may fill its field with no terminating zero, so the search for its end is
  // bounded by the field's size.
  const std::size_t faceLength = strnlen(logFont.faceName, sizeof logFont.faceName);
  font.setFamily(WidenText(std::string_view(logFont.faceName, faceLength)));
  font.setStyleStrategy(QFont::PreferAntialias);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  // A weight of 0 means "not specified" and becomes normal; other values are brought into the 1 to
  // 1000 that QFont accepts.
  const int weight = logFont.weight == 0 ? kFontWeightNormal : logFont.weight;
  font.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
  font.setItalic(logFont.italic != 0);
  font.setUnderline(logFont.underline != 0);
  font.setStrikeOut(logFont.strikeOut != 0);

  constexpr int kDefaultEmPixels = 16;  // a height of 0 asks for the default size
  constexpr int kReferencePixels = 1000;
  int emPixels = kDefaultEmPixels;
  if (logFont.height < 0) {
    // The negative of INT32_MIN does not fit in an int, so the largest int stands in and the last
    // clamp brings it down.
    emPixels = logFont.height == INT32_MIN ? INT32_MAX : -logFont.height;
  } else if (logFont.height > 0) {
    QFont reference = font;
    reference.setPixelSize(kReferencePixels);
    const QFontMetricsF metrics(reference);
    const double cell = metrics.ascent() + metrics.descent();
    // The cell height is scaled to an em height by measuring the same font at a large reference
    // size, where rounding matters little. If ascent plus descent is 1200 at 1000 pixels, a height
    // of 24 gives 24 x 1000 / 1200 = 20.
    const double em = cell > 0 ? double(logFont.height) * kReferencePixels / cell : logFont.height;
    emPixels = int(std::clamp(em + 0.5, 1.0, 1e6));
  }
  font.setPixelSize(std::clamp(emPixels, 1, 1000000));
  return font;
}

QSizeF MeasureText(const QString& text, const QFont& font) {
  if (text.isEmpty()) return {0, 0};
  const QFontMetricsF metrics(font);
  // The layout box is far larger than ordinary text and no wrapping is asked for, so only breaks
  // in the text itself start new lines. They are normalised as in DrawText, so both see the same
  // lines.
  const QRectF box = metrics.boundingRect(QRectF(0, 0, 1e7, 1e7), Qt::AlignLeft | Qt::AlignTop,
                                          WithLineBreaks(text));
  return box.size();
}

// With a null device the painter stays inactive, and each setting and drawing method below then
// returns without doing anything.
Surface::Surface(QPaintDevice* device) {
  if (device != nullptr) painter_.begin(device);
}

void Surface::SetClip(const QRect& rect) {
  // This replaces any earlier clip instead of narrowing it, and the rectangle is read under the
  // transform in force at the call.
  if (IsActive()) painter_.setClipRect(rect, Qt::ReplaceClip);
}

void Surface::SetAntiAlias(bool on) {
  if (!IsActive()) return;
  painter_.setRenderHint(QPainter::Antialiasing, on);
  painter_.setRenderHint(QPainter::TextAntialiasing, on);
}

void Surface::RotateAbout(double cx, double cy, double degrees) {
  if (!IsActive()) return;
  QTransform transform;
  // QTransform applies the latest step first, so these read in reverse: move the centre to the
  // origin, turn, move back. Turning 90 degrees about (10, 10) takes (20, 10) to (10, 0), then (0,
  // 10), then (10, 20).
  transform.translate(cx, cy);
  transform.rotate(degrees);
  transform.translate(-cx, -cy);
  // The true argument combines this with the current transform, so repeated calls add up until
  // ResetTransform.
  painter_.setWorldTransform(transform, true);
}

void Surface::ResetTransform() {
  if (IsActive()) painter_.resetTransform();
}

void Surface::FillRect(const QRect& rect, ColorRef color) {
  if (IsActive()) painter_.fillRect(rect, OpaqueColor(color));
}

void Surface::DrawImage(const Image& image, const QRect& target) {
  if (!IsActive() || image.isNull() || target.isEmpty()) return;
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter_.drawImage(target, image);
}

void Surface::DrawImageFaded(const Image& image, const QRect& source, const QRect& target,
                             double alphaScale) {
  if (!IsActive() || image.isNull() || target.isEmpty()) return;
  const double previous = painter_.opacity();
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // The scale multiplies the opacity already set: 0.5 under an opacity of 0.5 draws at 0.25.
  painter_.setOpacity(previous * std::clamp(alphaScale, 0.0, 1.0));
  painter_.drawImage(target, image, source);
  painter_.setOpacity(previous);
}

void Surface::DrawText(const QString& text, const QFont& font, const QRectF& layout,
                       const StringFormat& format, ColorRef color) {
  if (!IsActive() || text.isEmpty()) return;
  painter_.save();
  // Intersecting keeps a clip set through SetClip in force; the save and restore around the
  // drawing stop this narrower one from outlasting the call.
  painter_.setClipRect(layout, Qt::IntersectClip);
  painter_.setFont(font);
  painter_.setPen(OpaqueColor(color));
  const int alignment = (format.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
  painter_.drawText(layout, alignment | Qt::TextWordWrap, WithLineBreaks(text));
  painter_.restore();
}

void Surface::InvertRect(const QRect& rect) {
  if (!IsActive() || rect.isEmpty()) return;
  const QPainter::CompositionMode previous = painter_.compositionMode();
  // XOR with white flips each colour bit, so a second call over the same opaque pixels brings the
  // old colours back.
  painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter_.fillRect(rect, Qt::white);
  painter_.setCompositionMode(previous);
}

Result<int> FindEncoder(std::string_view mimeType) {
  for (std::size_t i = 0; i < kEncoders.size(); ++i) {
    if (mimeType == kEncoders[i].mimeType) return int(i);
  }
  return Fail(ErrorCode::Unsupported, "There is no image encoder for " + std::string(mimeType));
}

QByteArray EncodeBmp(const Image& image) {
  if (image.isNull()) return {};
  const bool deep = image.depth() == 32 && image.format() != QImage::Format_RGB888;
  const Image pixels = image.convertToFormat(deep ? QImage::Format_ARGB32 : QImage::Format_RGB888);
  const int width = pixels.width();
  const int height = pixels.height();
  const int bytesPerPixel = deep ? 4 : 3;
  const qsizetype rowBytes = (qsizetype(width) * bytesPerPixel + 3) / 4 * 4;
  const qsizetype dataBytes = rowBytes * height;
  using bmp::FileHeader;
  using bmp::InfoHeader;
  constexpr int kHeaderBytes = FileHeader::kSize + InfoHeader::kSize;
  if (dataBytes > 0x7FFFFFFF - kHeaderBytes) return {};

  QByteArray out(kHeaderBytes + dataBytes, '\0');
  char* file = out.data();
  FileHeader::signature.Put(file, FileHeader::kSignature);
  FileHeader::fileSize.Put(file, std::uint32_t(kHeaderBytes + dataBytes));
  FileHeader::pixelsOffset.Put(file, kHeaderBytes);
  char* info = file + FileHeader::kSize;
  InfoHeader::headerSize.Put(info, InfoHeader::kSize);
  InfoHeader::width.Put(info, std::uint32_t(width));
  InfoHeader::height.Put(info, std::uint32_t(height));  // positive: rows bottom-up
  InfoHeader::planes.Put(info, 1);
  InfoHeader::bitsPerPixel.Put(info, std::uint16_t(bytesPerPixel * 8));
  InfoHeader::imageSize.Put(info, std::uint32_t(dataBytes));
  const int dpm = pixels.dotsPerMeterX() > 0 ? pixels.dotsPerMeterX() : 3780;
  InfoHeader::pixelsPerMeterX.Put(info, std::uint32_t(dpm));
  InfoHeader::pixelsPerMeterY.Put(
      info, std::uint32_t(pixels.dotsPerMeterY() > 0 ? pixels.dotsPerMeterY() : dpm));

  char* data = out.data() + kHeaderBytes;
  for (int y = 0; y < height; ++y) {
    const uchar* source = pixels.constScanLine(height - 1 - y);
    char* row = data + rowBytes * y;
    if (deep) {
      // ARGB32 sits in memory as B, G, R, A: the BMP's own order.
      std::memcpy(row, source, std::size_t(width) * 4);
    } else {
      for (int x = 0; x < width; ++x) {
        row[x * 3] = char(source[x * 3 + 2]);
        row[x * 3 + 1] = char(source[x * 3 + 1]);
        row[x * 3 + 2] = char(source[x * 3]);
      }
    }
  }
  return out;
}

Status SaveImage(const Image& image, const std::string& path, const Result<int>& encoder,
                 int jpegQuality) {
  return SaveImage(image, path, encoder, jpegQuality, {});
}

Status SaveImage(const Image& image, const std::string& path, const Result<int>& encoder,
                 int jpegQuality, const RowsReady& rowsReady) {
  if (image.isNull())
    return Fail(ErrorCode::Refused,
                QCoreApplication::translate("Files", "There is no picture to save").toStdString());
  if (!encoder) return encoder.Failure();
  if (*encoder < 0 || *encoder >= int(kEncoders.size())) {
    return Fail(
        ErrorCode::Unsupported,
        QCoreApplication::translate("Files", "There is no such image encoder").toStdString());
  }
  const std::string_view mimeType = kEncoders[std::size_t(*encoder)].mimeType;
  const int quality = std::clamp(jpegQuality, 0, 100);
  // Bitmaps, and the JPEG of a render's packed pixels, are encoded here;
  // everything else by the image writer.
  std::optional<QByteArray> encoded;
  if (mimeType == "image/jpeg") encoded = EncodePackedJpeg(image, quality, rowsReady);
  const bool whole = encoded || !rowsReady || rowsReady(image.height()) >= image.height();
  if (!whole)
    return Fail(
        ErrorCode::WriteFailed,
        QCoreApplication::translate("Files", "The picture was not drawn whole").toStdString());
  if (mimeType == "image/bmp") encoded = EncodeBmp(image);
  QByteArray bytes;
  if (encoded) {
    bytes = std::move(*encoded);
  } else {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, kEncoders[std::size_t(*encoder)].qtFormat);
    if (mimeType == "image/jpeg") writer.setQuality(quality);
    if (!writer.write(image)) return EncodingFailed(writer);
  }
  if (bytes.isEmpty())
    return Fail(
        ErrorCode::WriteFailed,
        QCoreApplication::translate("Files", "The picture could not be encoded").toStdString());
  return WriteFileAtomically(path, bytes);
}

Status SaveFastPng(const Image& image, const std::string& path) {
  if (image.isNull())
    return Fail(ErrorCode::Refused,
                QCoreApplication::translate("Files", "There is no picture to save").toStdString());
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // The writer maps quality 85 to compression level 1.
  writer.setQuality(85);
  if (!writer.write(image)) return EncodingFailed(writer);
  if (bytes.isEmpty())
    return Fail(
        ErrorCode::WriteFailed,
        QCoreApplication::translate("Files", "The picture could not be encoded").toStdString());
  return WriteFileAtomically(path, bytes);
}

}  // namespace lumenfold
