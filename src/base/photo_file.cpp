#include "base/photo_file.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

#include "base/exif_orientation.h"
#include "base/files.h"
#include "base/heif_decoder.h"
#include "base/image_shrink.h"
#include "base/jpeg_decoder.h"
#include "base/png_rows.h"

namespace lumenfold {

namespace {

std::string SizeText(QSize size) {
  return std::to_string(size.width()) + " x " + std::to_string(size.height()) + " pixels";
}

// Sizes no photo has are refused before anything is decoded: more pixels
// than the limit, or a strip thinner than any photo.
Status CheckPhotoSize(QSize size) {
  if (size.width() <= 0 || size.height() <= 0) {
    return Fail(ErrorCode::Malformed, "its picture has no size");
  }
  if (std::int64_t(size.width()) * size.height() > kPhotoPixelLimit) {
    return Fail(ErrorCode::TooLarge, "its " + SizeText(size) + " are more than Lumenfold can hold");
  }
  const int longer = std::max(size.width(), size.height());
  const int shorter = std::min(size.width(), size.height());
  if (longer / shorter > kPhotoLongestAspect) {
    return Fail(ErrorCode::Refused,
                "its picture of " + SizeText(size) + " is a shape no photo has");
  }
  return {};
}

Error<> OverBudget() {
  return Fail(ErrorCode::TooLarge,
              "decoding it would take more memory than Lumenfold allows a photo (1 GiB)");
}

Error<> NotAPhoto() {
  return Fail(ErrorCode::Unsupported, "it is not a photo Lumenfold can read");
}

QSize Reduced(QSize size, int reduction) {
  return {ReducedSide(size.width(), reduction), ReducedSide(size.height(), reduction)};
}

// Formats that cannot decode at a reduced size are reduced after the
// decode, with the same sides the JPEG decoder's scaling would give, each
// pixel the mean of those it covers.
Status ReduceUpright(LoadedPhoto& photo) {
  if (photo.image.isNull() || photo.reduction == 1) return {};
  const QSize reduced = Reduced(photo.image.size(), photo.reduction);
  photo.image = ShrinkImage(photo.image, reduced.width(), reduced.height());
  if (photo.image.isNull()) {
    return Fail(ErrorCode::TooLarge, "there is not enough memory to reduce it");
  }
  return {};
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

// The JPEG library's coefficient buffer and the output together.
bool JpegWithinBudget(const JpegDecoder& jpeg, QSize output) {
  return jpeg.CoefficientBytes() + std::int64_t(output.width()) * output.height() * 4 <=
         kPhotoDecodeBudgetBytes;
}

Result<LoadedPhoto> ReadWithImageReader(const QByteArray& bytes, const JpegDecoder& jpeg,
                                        PhotoTurn turn) {
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return NotAPhoto();
  QImageReader reader(&buffer);
  // The reader applies the EXIF orientation of JPEG files and the TIFF
  // orientation tag after any scaling, which is done in the stored frame.
  reader.setAutoTransform(turn == PhotoTurn::Upright);
  LoadedPhoto photo;
  photo.storedSize = reader.size();
  photo.decoder = PhotoDecoder::ImageReader;
  Image image;
  bool reduceAfter = true;
  const bool isJpeg = reader.format() == "jpeg";
  // The reader decodes JPEGs with the same library as the fast decoder,
  // without its limit on scans.
  if (isJpeg && !JpegScansWithinLimit(bytes)) {
    return Fail(ErrorCode::Refused,
                "it is stored in more than 500 scans, more than any camera writes");
  }
  if (photo.storedSize.isValid()) {
    if (Status size = CheckPhotoSize(photo.storedSize); !size) return size.Failure();
    photo.reduction = PhotoReduction(photo.storedSize);
    QSize decoded = photo.storedSize;
    // JPEG decodes at a reduced scale as it goes; the others decode whole.
    if (photo.reduction > 1 && isJpeg) {
      decoded = Reduced(photo.storedSize, photo.reduction);
      reader.setScaledSize(decoded);
      reduceAfter = false;
    }
    if (isJpeg && !JpegWithinBudget(jpeg, decoded)) return OverBudget();
    std::optional<Image> target = DecodeTarget(decoded, reader.imageFormat());
    if (!target) return OverBudget();
    image = std::move(*target);
  }
  if (!reader.read(&image) || image.isNull()) return NotAPhoto();
  photo.image = std::move(image);
  if (!photo.storedSize.isValid()) {
    // A format that tells its size only by decoding.
    photo.storedSize = photo.image.size();
    if (Status size = CheckPhotoSize(photo.storedSize); !size) return size.Failure();
    photo.reduction = PhotoReduction(photo.storedSize);
  }
  if (reduceAfter) {
    if (Status reduced = ReduceUpright(photo); !reduced) return reduced.Failure();
  }
  return photo;
}

Result<LoadedPhoto> DecodeJpeg(const QByteArray& bytes, JpegDecoder& jpeg, PhotoTurn turn) {
  LoadedPhoto photo;
  photo.storedSize = jpeg.StoredSize();
  if (Status size = CheckPhotoSize(photo.storedSize); !size) return size.Failure();
  photo.reduction = PhotoReduction(photo.storedSize);
  if (!JpegWithinBudget(jpeg, Reduced(photo.storedSize, photo.reduction))) return OverBudget();
  Result<Image> image = jpeg.Decode(photo.reduction);
  if (!image) return image.Failure();
  photo.image = std::move(*image);
  if (turn == PhotoTurn::Upright) ApplyExifOrientation(photo.image, JpegExifOrientation(bytes));
  photo.decoder = PhotoDecoder::Jpeg;
  return photo;
}

Result<LoadedPhoto> DecodeWhole(Result<Image> image, QSize storedSize, PhotoDecoder decoder) {
  if (!image) return image.Failure();
  LoadedPhoto photo;
  photo.image = std::move(*image);
  photo.storedSize = storedSize;
  if (Status size = CheckPhotoSize(photo.storedSize); !size) return size.Failure();
  photo.reduction = PhotoReduction(photo.storedSize);
  photo.decoder = decoder;
  if (Status reduced = ReduceUpright(photo); !reduced) return reduced.Failure();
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

Result<LoadedPhoto> DecodePhoto(const QByteArray& bytes, PhotoTurn turn) {
  JpegDecoder jpeg(bytes);
  if (jpeg.Takes()) return DecodeJpeg(bytes, jpeg, turn);
  if (IsHeifFile(bytes)) {
    Result<HeifImage> heif = DecodeHeif(bytes, kPhotoPixelLimit);
    if (!heif) return heif.Failure();
    return DecodeWhole(std::move(heif->image), heif->storedSize, PhotoDecoder::Heif);
  }
  if (IsPngFile(bytes)) {
    if (const std::optional<QSize> stored = PngStoredSize(bytes)) {
      if (Status size = CheckPhotoSize(*stored); !size) return size.Failure();
    }
    Result<Image> png = DecodePng(bytes, kPhotoPixelLimit);
    const QSize size = png ? png->size() : QSize();
    return DecodeWhole(std::move(png), size, PhotoDecoder::Png);
  }
  return ReadWithImageReader(bytes, jpeg, turn);
}

Result<LoadedPhoto> ReadPhotoFile(const std::string& path, PhotoTurn turn) {
  const Result<QByteArray> bytes = ReadRegularFile(path, kPhotoFileLimit);
  if (!bytes) {
    switch (bytes.ErrorKind()) {
      case ErrorCode::NotFound:
      case ErrorCode::NoPermission:
        return Fail(ErrorCode::NotFound, "it is not there, or Lumenfold may not read it");
      case ErrorCode::NotRegularFile:
        return Fail(ErrorCode::NotRegularFile, "it is not a regular file");
      case ErrorCode::TooLarge:
        return Fail(ErrorCode::TooLarge, "it is larger than any photo (512 MiB)");
      default:
        return Fail(ErrorCode::ReadFailed, "it could not be read");
    }
  }
  return DecodePhoto(*bytes, turn);
}

Image LoadPhotoFile(const std::string& path) {
  Result<LoadedPhoto> photo = ReadPhotoFile(path);
  return photo ? std::move(photo->image) : Image();
}

}  // namespace lumenfold
