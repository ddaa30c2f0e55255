#include "base/photo_file.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

#include "base/exif_orientation.h"
#include "base/files.h"
#include "base/heif_decoder.h"
#include "base/jpeg_decoder.h"

namespace lumenfold {

namespace {

bool WithinPixelLimit(QSize size) {
  return size.width() > 0 && size.height() > 0 &&
         std::int64_t(size.width()) * size.height() <= kPhotoPixelLimit;
}

QSize Reduced(QSize size, int reduction) {
  return {ReducedSide(size.width(), reduction), ReducedSide(size.height(), reduction)};
}

// Formats that cannot decode at a reduced size are reduced after the
// decode, with the same sides the JPEG decoder's scaling would give.
void ReduceUpright(LoadedPhoto& photo) {
  if (photo.image.isNull() || photo.reduction == 1) return;
  photo.image = photo.image.scaled(Reduced(photo.image.size(), photo.reduction),
                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The image the reader is to decode into. The reader refuses to make any
// image above its allocation limit (128 MiB, about 33.5 MP at 32 bits; a
// limit for the whole process, which frames decoding on other threads rely
// on), but it fills an image of the size and format it would make itself:
// a photo's image is made here, within the photo budget. Null when the
// reader does not tell its format (it then makes the image itself, within
// its limit); none when the photo needs more than the budget.
std::optional<Image> DecodeTarget(QSize size, QImage::Format format) {
  if (format == QImage::Format_Invalid) return Image();
  const std::int64_t bytes =
      std::int64_t(size.width()) * size.height() * QImage::toPixelFormat(format).bitsPerPixel() / 8;
  if (bytes > kPhotoDecodeBudgetBytes) return std::nullopt;
  Image target(size, format);
  if (target.isNull()) return std::nullopt;
  return target;
}

LoadedPhoto ReadWithImageReader(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&buffer);
  // The reader applies the EXIF orientation of JPEG files and the TIFF
  // orientation tag after any scaling, which is done in the stored frame.
  reader.setAutoTransform(true);
  LoadedPhoto photo;
  photo.storedSize = reader.size();
  photo.decoder = PhotoDecoder::ImageReader;
  Image image;
  bool reduceAfter = true;
  if (photo.storedSize.isValid()) {
    if (!WithinPixelLimit(photo.storedSize)) return {};
    photo.reduction = PhotoReduction(photo.storedSize);
    QSize decoded = photo.storedSize;
    // JPEG decodes at a reduced scale as it goes; the others decode whole.
    if (photo.reduction > 1 && reader.format() == "jpeg") {
      decoded = Reduced(photo.storedSize, photo.reduction);
      reader.setScaledSize(decoded);
      reduceAfter = false;
    }
    std::optional<Image> target = DecodeTarget(decoded, reader.imageFormat());
    if (!target) return {};
    image = std::move(*target);
  }
  if (!reader.read(&image) || image.isNull()) return {};
  photo.image = std::move(image);
  if (!photo.storedSize.isValid()) {
    // A format that tells its size only by decoding.
    photo.storedSize = photo.image.size();
    photo.reduction = PhotoReduction(photo.storedSize);
  }
  if (reduceAfter) ReduceUpright(photo);
  return photo;
}

}  // namespace

int PhotoReduction(QSize storedSize) {
  const int longer = std::max(storedSize.width(), storedSize.height());
  for (const int reduction : {8, 4, 2}) {
    if (ReducedSide(longer, reduction) >= kPhotoDetailSide) return reduction;
  }
  return 1;
}

LoadedPhoto DecodePhoto(const QByteArray& bytes) {
  JpegDecoder jpeg(bytes);
  if (jpeg.Takes()) {
    if (!WithinPixelLimit(jpeg.StoredSize())) return {};
    LoadedPhoto photo;
    photo.storedSize = jpeg.StoredSize();
    photo.reduction = PhotoReduction(photo.storedSize);
    photo.image = jpeg.Decode(photo.reduction);
    if (!photo.image.isNull()) {
      ApplyExifOrientation(photo.image, JpegExifOrientation(bytes));
      photo.decoder = PhotoDecoder::Jpeg;
      return photo;
    }
  }
  if (IsHeifFile(bytes)) {
    HeifImage heif = DecodeHeif(bytes, kPhotoPixelLimit);
    if (heif.image.isNull()) return {};
    LoadedPhoto photo;
    photo.image = std::move(heif.image);
    photo.storedSize = heif.storedSize;
    photo.reduction = PhotoReduction(photo.storedSize);
    photo.decoder = PhotoDecoder::Heif;
    ReduceUpright(photo);
    return photo;
  }
  return ReadWithImageReader(bytes);
}

LoadedPhoto ReadPhotoFile(const std::string& path) {
  const std::optional<QByteArray> bytes = ReadRegularFile(path, kPhotoFileLimit);
  if (!bytes) return {};
  return DecodePhoto(*bytes);
}

}  // namespace lumenfold
