#include "base/photo_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "base/bmp_records.h"
#include "base/exif_orientation.h"
#include "base/files.h"
#include "base/heif_decoder.h"
#include "base/image_shrink.h"
#include "base/jpeg_decoder.h"
#include "base/png_rows.h"

namespace lumenfold {

namespace {

std::string SizeText(QSize size) {
  return QCoreApplication::translate("Photo", "%1 x %2 pixels")
      .arg(size.width())
      .arg(size.height())
      .toStdString();
}

// Sizes no photo has are refused before anything is decoded: more pixels
// than the limit, or a strip thinner than any photo.
Status CheckPhotoSize(QSize size) {
  if (size.width() <= 0 || size.height() <= 0) {
    return Fail(ErrorCode::Malformed,
                QCoreApplication::translate("Photo", "its picture has no size").toStdString());
  }
  if (std::int64_t(size.width()) * size.height() > kPhotoPixelLimit) {
    return Fail(ErrorCode::TooLarge,
                QCoreApplication::translate("Photo", "its %1 are more than Lumenfold can hold")
                    .arg(QString::fromStdString(SizeText(size)))
                    .toStdString());
  }
  const int longer = std::max(size.width(), size.height());
  const int shorter = std::min(size.width(), size.height());
  if (longer / shorter > kPhotoLongestAspect) {
    return Fail(ErrorCode::Refused,
                QCoreApplication::translate("Photo", "its picture of %1 is a shape no photo has")
                    .arg(QString::fromStdString(SizeText(size)))
                    .toStdString());
  }
  return {};
}

Error<> OverBudget() {
  return Fail(
      ErrorCode::TooLarge,
      QCoreApplication::translate(
          "Photo", "decoding it would take more memory than Lumenfold allows a photo (1 GiB)")
          .toStdString());
}

Error<> NotAPhoto() {
  return Fail(
      ErrorCode::Unsupported,
      QCoreApplication::translate("Photo", "it is not a photo Lumenfold can read").toStdString());
}

QSize Reduced(QSize size, int reduction) {
  return {ReducedSide(size.width(), reduction), ReducedSide(size.height(), reduction)};
}

QSize Upright(QSize stored, bool turnedQuarter) {
  return turnedQuarter ? stored.transposed() : stored;
}

// The largest of 1, 2, 4 and 8 whose reduced sides a scale of eighths
// still covers.
int ReductionCovered(int eighths) {
  return eighths >= 8 ? 1 : eighths >= 4 ? 2 : eighths >= 2 ? 4 : 8;
}

// Whether a decode serves the canvas or one output, and the output's
// drawn sides for a placed size when it serves one.
struct DecodeAim {
  const PhotoDrawnSize* drawn = nullptr;
  // Where rows go as they come, for a photo that can be drawn as it is.
  const PhotoRows* rows = nullptr;
  // Whether the photo's bytes are this decode's alone, to give back as read.
  JpegDecoder::BytesRead bytesRead = JpegDecoder::BytesRead::GivenBack;

  QSize DrawnFor(QSize placed) const {
    const QSize wanted = (*drawn)(placed);
    return {std::abs(wanted.width()), std::abs(wanted.height())};
  }

  // The JPEG scale to decode at, in eighths: the smallest below the placed
  // scale whose upright sides still cover what the output draws, of every
  // eighth or (for the image reader) of 1/8, 1/4 and 1/2 alone.
  enum class Scales { Eighths, Halvings };
  int ScaledEighths(QSize stored, bool turnedQuarter, int placedReduction, Scales scales) const {
    const int placedEighths = 8 / placedReduction;
    if (drawn == nullptr) return placedEighths;
    const QSize wanted = DrawnFor(Upright(Reduced(stored, placedReduction), turnedQuarter));
    for (int eighths = 1; eighths < placedEighths; ++eighths) {
      if (scales == Scales::Halvings && eighths != 1 && eighths != 2 && eighths != 4) continue;
      const QSize scaled(ScaledSide(stored.width(), eighths), ScaledSide(stored.height(), eighths));
      const QSize upright = Upright(scaled, turnedQuarter);
      if (upright.width() >= wanted.width() && upright.height() >= wanted.height()) return eighths;
    }
    return placedEighths;
  }

  // Whether an image of these sides can be drawn as it decodes: no more
  // than a tenth larger than the output draws it, so that it needs no
  // reduction of its own before it is turned and scaled.
  bool DrawsAsDecoded(QSize decoded, QSize placed) const {
    if (rows == nullptr) return false;
    const QSize wanted = DrawnFor(placed);
    return wanted.width() * 10 >= decoded.width() * 9 &&
           wanted.height() * 10 >= decoded.height() * 9;
  }

  // The sides a whole decode is reduced to: the placed ones, or for an
  // output what it draws within them.
  QSize ReducedSize(QSize placed) const {
    if (drawn == nullptr) return placed;
    const QSize wanted = DrawnFor(placed);
    return {std::clamp(wanted.width(), 1, placed.width()),
            std::clamp(wanted.height(), 1, placed.height())};
  }
};

// Formats that cannot decode at a reduced size are reduced after the
// decode, with the same sides the JPEG decoder's scaling would give (or
// straight to what an output draws), each pixel the mean of those it covers.
Status ReduceUpright(LoadedPhoto& photo, const DecodeAim& aim) {
  photo.scaleEighths = 8 / photo.reduction;
  if (photo.image.isNull()) return {};
  photo.placedSize = Reduced(photo.image.size(), photo.reduction);
  const QSize reduced = aim.ReducedSize(photo.placedSize);
  if (reduced == photo.image.size()) return {};
  photo.image = ShrinkImage(photo.image, reduced.width(), reduced.height());
  if (photo.image.isNull()) {
    return Fail(ErrorCode::TooLarge,
                QCoreApplication::translate("Photo", "there is not enough memory to reduce it")
                    .toStdString());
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
                                        PhotoTurn turn, const DecodeAim& aim) {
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
                QCoreApplication::translate(
                    "Photo", "it is stored in more than 500 scans, more than any camera writes")
                    .toStdString());
  }
  if (photo.storedSize.isValid()) {
    if (Status size = CheckPhotoSize(photo.storedSize); !size) return size.Failure();
    photo.reduction = PhotoReduction(photo.storedSize);
    QSize decoded = photo.storedSize;
    // JPEG decodes at a reduced scale as it goes; the others decode whole.
    if (isJpeg) {
      const bool turnedQuarter =
          turn == PhotoTurn::Upright &&
          (reader.transformation() & QImageIOHandler::TransformationRotate90) != 0;
      photo.placedSize = Upright(Reduced(photo.storedSize, photo.reduction), turnedQuarter);
      photo.scaleEighths = aim.ScaledEighths(photo.storedSize, turnedQuarter, photo.reduction,
                                             DecodeAim::Scales::Halvings);
      photo.reduction = 8 / photo.scaleEighths;
      reduceAfter = false;
      if (photo.reduction > 1) {
        decoded = Reduced(photo.storedSize, photo.reduction);
        reader.setScaledSize(decoded);
      }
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
    if (Status reduced = ReduceUpright(photo, aim); !reduced) return reduced.Failure();
  }
  if (!photo.placedSize.isValid()) photo.placedSize = photo.image.size();
  return photo;
}

Result<LoadedPhoto> DecodeJpeg(const QByteArray& bytes, JpegDecoder& jpeg, PhotoTurn turn,
                               const DecodeAim& aim) {
  LoadedPhoto photo;
  photo.storedSize = jpeg.StoredSize();
  if (Status size = CheckPhotoSize(photo.storedSize); !size) return size.Failure();
  const int orientation = turn == PhotoTurn::Upright ? JpegExifOrientation(bytes) : 1;
  const bool turnedQuarter = orientation >= 5 && orientation <= 8;
  const int placedReduction = PhotoReduction(photo.storedSize);
  photo.placedSize = Upright(Reduced(photo.storedSize, placedReduction), turnedQuarter);
  photo.scaleEighths = aim.ScaledEighths(photo.storedSize, turnedQuarter, placedReduction,
                                         DecodeAim::Scales::Eighths);
  photo.reduction = ReductionCovered(photo.scaleEighths);
  const QSize decoded(ScaledSide(photo.storedSize.width(), photo.scaleEighths),
                      ScaledSide(photo.storedSize.height(), photo.scaleEighths));
  if (!JpegWithinBudget(jpeg, decoded)) return OverBudget();
  if (orientation <= 1 && aim.DrawsAsDecoded(decoded, photo.placedSize)) {
    photo.decoder = PhotoDecoder::Jpeg;
    Result<Image> image = jpeg.DecodeRowsEighths(
        photo.scaleEighths,
        [&](const Image& filling) {
          photo.image = filling;
          aim.rows->started(photo, false);
        },
        aim.rows->arrived, aim.bytesRead,
        [&](const Image& filling) {
          return aim.rows->readArea ? aim.rows->readArea(photo) : filling.rect();
        });
    if (!image) return image.Failure();
    return photo;
  }
  // A decode for an output that owns the file's bytes goes through the
  // rows too, though nothing is drawn before it ends: the bytes read go
  // back as it reads on, so a large photo's file is never held whole
  // beside the whole of its decode. The same pixels either way.
  const bool givesBytesBack =
      aim.rows != nullptr && aim.bytesRead == JpegDecoder::BytesRead::GivenBack;
  Result<Image> image =
      givesBytesBack ? jpeg.DecodeRowsEighths(
                           photo.scaleEighths, [](const Image&) {}, [](int) {}, aim.bytesRead)
                     : jpeg.DecodeEighths(photo.scaleEighths);
  if (!image) return image.Failure();
  photo.image = std::move(*image);
  ApplyExifOrientation(photo.image, orientation);
  photo.decoder = PhotoDecoder::Jpeg;
  return photo;
}

Result<LoadedPhoto> DecodeWhole(Result<Image> image, QSize storedSize, PhotoDecoder decoder,
                                const DecodeAim& aim) {
  if (!image) return image.Failure();
  LoadedPhoto photo;
  photo.image = std::move(*image);
  photo.storedSize = storedSize;
  if (Status size = CheckPhotoSize(photo.storedSize); !size) return size.Failure();
  photo.reduction = PhotoReduction(photo.storedSize);
  photo.decoder = decoder;
  if (Status reduced = ReduceUpright(photo, aim); !reduced) return reduced.Failure();
  return photo;
}

// The placement of a photo whose rows are reduced as they come, and the
// sides they are reduced to; none when the photo is not reduced at all
// (its image is then the decode itself).
std::optional<QSize> ReducedAsRowsCome(LoadedPhoto& photo, QSize stored, PhotoDecoder decoder,
                                       const DecodeAim& aim) {
  photo.storedSize = stored;
  photo.reduction = PhotoReduction(stored);
  photo.scaleEighths = 8 / photo.reduction;
  photo.placedSize = Reduced(stored, photo.reduction);
  photo.decoder = decoder;
  const QSize reduced = aim.ReducedSize(photo.placedSize);
  if (reduced == stored) return std::nullopt;
  return reduced;
}

Result<LoadedPhoto> WithRowsReduced(LoadedPhoto photo, RowShrinker& shrinker) {
  photo.image = shrinker.Finish();
  if (photo.image.isNull()) {
    return Fail(ErrorCode::TooLarge,
                QCoreApplication::translate("Photo", "there is not enough memory to reduce it")
                    .toStdString());
  }
  return photo;
}

// A PNG to be reduced, its rows reduced as they come out of the decoder
// (the picture is never held whole, except an interlaced one while it is
// put together): the same pixels as a whole decode reduced after. None
// when it is not reduced at all.
std::optional<Result<LoadedPhoto>> DecodePngReducing(const QByteArray& bytes, QSize stored,
                                                     const DecodeAim& aim) {
  LoadedPhoto photo;
  const std::optional<QSize> reduced = ReducedAsRowsCome(photo, stored, PhotoDecoder::Png, aim);
  if (!reduced) return std::nullopt;
  std::optional<RowShrinker> shrinker;
  const Status decoded = DecodePngRowByRow(bytes, kPhotoPixelLimit,
                                           {[&](QSize size, QImage::Format format, QSize) {
                                              shrinker.emplace(size, format, *reduced);
                                              return size == stored && shrinker->Ready();
                                            },
                                            [&](const unsigned char* row) { shrinker->Add(row); }});
  if (!decoded) return Result<LoadedPhoto>(decoded.Failure());
  return WithRowsReduced(std::move(photo), *shrinker);
}

// An uncompressed 24-bit BMP with the common 40-byte header, every row in
// the file: the kind cameras and scanners write. Any other BMP (palettes,
// run lengths, masks, other headers, rows cut short) is the image reader's.
struct PlainBmp {
  QSize size;
  const unsigned char* firstStored = nullptr;  // the bottom row, or the top one when topDown
  qsizetype stride = 0;
  bool topDown = false;  // a negative height
  const unsigned char* Row(int y) const {
    return firstStored + stride * (topDown ? y : size.height() - 1 - y);
  }
};

std::optional<PlainBmp> PlainBmpOf(const QByteArray& bytes) {
  constexpr std::size_t kHeaders = bmp::FileHeader::kSize + bmp::InfoHeader::kSize;
  if (std::size_t(bytes.size()) < kHeaders) return std::nullopt;
  const auto* file = reinterpret_cast<const unsigned char*>(bytes.constData());
  const unsigned char* info = file + bmp::FileHeader::kSize;
  if (bmp::FileHeader::signature.From(file) != bmp::FileHeader::kSignature ||
      bmp::InfoHeader::headerSize.From(info) != bmp::InfoHeader::kSize ||
      bmp::InfoHeader::planes.From(info) != 1 || bmp::InfoHeader::bitsPerPixel.From(info) != 24 ||
      bmp::InfoHeader::compression.From(info) != 0) {
    return std::nullopt;
  }
  const auto width = std::int32_t(bmp::InfoHeader::width.From(info));
  const auto height = std::int32_t(bmp::InfoHeader::height.From(info));
  if (width <= 0 || height == 0 || height == std::numeric_limits<std::int32_t>::min()) {
    return std::nullopt;
  }
  const std::int64_t rows = std::abs(std::int64_t(height));
  const std::int64_t stride = (std::int64_t(width) * 3 + 3) / 4 * 4;
  const std::int64_t offset = bmp::FileHeader::pixelsOffset.From(file);
  if (offset < std::int64_t(kHeaders) || offset + stride * rows > bytes.size()) return std::nullopt;
  return PlainBmp{QSize(width, int(rows)), file + offset, qsizetype(stride), height < 0};
}

// A plain BMP to be reduced, its rows reduced as they are read from the
// file: the same pixels as the image reader's whole decode reduced after.
std::optional<Result<LoadedPhoto>> DecodeBmpReducing(const PlainBmp& bmp, const DecodeAim& aim) {
  LoadedPhoto photo;
  const std::optional<QSize> reduced =
      ReducedAsRowsCome(photo, bmp.size, PhotoDecoder::Bitmap, aim);
  if (!reduced) return std::nullopt;
  RowShrinker shrinker(bmp.size, QImage::Format_RGB32, *reduced);
  if (!shrinker.Ready()) return WithRowsReduced(std::move(photo), shrinker);
  std::vector<std::uint32_t> row(std::size_t(bmp.size.width()));
  for (int y = 0; y < bmp.size.height(); ++y) {
    const unsigned char* stored = bmp.Row(y);
    for (std::size_t x = 0; x < row.size(); ++x, stored += 3) {
      row[x] =
          0xFF000000u | std::uint32_t(stored[2]) << 16 | std::uint32_t(stored[1]) << 8 | stored[0];
    }
    shrinker.Add(reinterpret_cast<const unsigned char*>(row.data()));
  }
  return WithRowsReduced(std::move(photo), shrinker);
}

}  // namespace

int PhotoReduction(QSize storedSize) {
  const int longer = std::max(storedSize.width(), storedSize.height());
  for (const int reduction : {8, 4, 2}) {
    if (ReducedSide(longer, reduction) >= kPhotoDetailSide) return reduction;
  }
  return 1;
}

namespace {

Result<LoadedPhoto> DecodePhotoFor(const QByteArray& bytes, PhotoTurn turn, const DecodeAim& aim) {
  JpegDecoder jpeg(bytes);
  if (jpeg.Takes()) return DecodeJpeg(bytes, jpeg, turn, aim);
  if (IsHeifFile(bytes)) {
    Result<HeifImage> heif = DecodeHeif(bytes, kPhotoPixelLimit);
    if (!heif) return heif.Failure();
    return DecodeWhole(std::move(heif->image), heif->storedSize, PhotoDecoder::Heif, aim);
  }
  if (IsPngFile(bytes)) {
    if (const std::optional<QSize> stored = PngStoredSize(bytes)) {
      if (Status size = CheckPhotoSize(*stored); !size) return size.Failure();
      if (std::optional<Result<LoadedPhoto>> reduced = DecodePngReducing(bytes, *stored, aim)) {
        return std::move(*reduced);
      }
    }
    Result<Image> png = DecodePng(bytes, kPhotoPixelLimit);
    const QSize size = png ? png->size() : QSize();
    return DecodeWhole(std::move(png), size, PhotoDecoder::Png, aim);
  }
  if (const std::optional<PlainBmp> bmp = PlainBmpOf(bytes)) {
    if (Status size = CheckPhotoSize(bmp->size); !size) return size.Failure();
    if (std::optional<Result<LoadedPhoto>> reduced = DecodeBmpReducing(*bmp, aim)) {
      return std::move(*reduced);
    }
  }
  return ReadWithImageReader(bytes, jpeg, turn, aim);
}

Result<QByteArray> ReadPhotoBytes(const std::string& path) {
  Result<QByteArray> bytes = ReadRegularFile(path, kPhotoFileLimit);
  if (!bytes) {
    switch (bytes.ErrorKind()) {
      case ErrorCode::NotFound:
      case ErrorCode::NoPermission:
        return Fail(
            ErrorCode::NotFound,
            QCoreApplication::translate("Photo", "it is not there, or Lumenfold may not read it")
                .toStdString());
      case ErrorCode::NotRegularFile:
        return Fail(ErrorCode::NotRegularFile,
                    QCoreApplication::translate("Photo", "it is not a regular file").toStdString());
      case ErrorCode::TooLarge:
        return Fail(ErrorCode::TooLarge,
                    QCoreApplication::translate("Photo", "it is larger than any photo (512 MiB)")
                        .toStdString());
      default:
        return Fail(ErrorCode::ReadFailed,
                    QCoreApplication::translate("Photo", "it could not be read").toStdString());
    }
  }
  return bytes;
}

}  // namespace

Result<LoadedPhoto> DecodePhoto(const QByteArray& bytes, PhotoTurn turn) {
  return DecodePhotoFor(bytes, turn, {});
}

Result<LoadedPhoto> ReadPhotoFile(const std::string& path, PhotoTurn turn) {
  const Result<QByteArray> bytes = ReadPhotoBytes(path);
  if (!bytes) return bytes.Failure();
  return DecodePhoto(*bytes, turn);
}

Result<LoadedPhoto> DecodePhotoForOutput(const QByteArray& bytes, PhotoTurn turn,
                                         const PhotoDrawnSize& drawn) {
  if (!drawn) return DecodePhoto(bytes, turn);
  return DecodePhotoFor(bytes, turn, DecodeAim{&drawn});
}

Result<LoadedPhoto> ReadPhotoFileForOutput(const std::string& path, PhotoTurn turn,
                                           const PhotoDrawnSize& drawn) {
  const Result<QByteArray> bytes = ReadPhotoBytes(path);
  if (!bytes) return bytes.Failure();
  return DecodePhotoForOutput(*bytes, turn, drawn);
}

namespace {

Result<LoadedPhoto> DecodeHandingOnRows(const QByteArray& bytes, PhotoTurn turn,
                                        const PhotoDrawnSize& drawn, const PhotoRows& rows,
                                        JpegDecoder::BytesRead bytesRead) {
  bool handedOn = false;
  const PhotoRows telling{[&](const LoadedPhoto& photo, bool whole) {
                            handedOn = true;
                            rows.started(photo, whole);
                          },
                          rows.arrived, rows.readArea};
  Result<LoadedPhoto> photo = DecodePhotoFor(bytes, turn, DecodeAim{&drawn, &telling, bytesRead});
  if (!photo) return photo;
  if (!handedOn) rows.started(*photo, true);
  rows.arrived(photo->image.height());
  return photo;
}

}  // namespace

Result<LoadedPhoto> ReadPhotoFileForOutput(const std::string& path, PhotoTurn turn,
                                           const PhotoDrawnSize& drawn, const PhotoRows& rows) {
  const Result<QByteArray> bytes = ReadPhotoBytes(path);
  if (!bytes) return bytes.Failure();
  return DecodeHandingOnRows(*bytes, turn, drawn, rows, JpegDecoder::BytesRead::GivenBack);
}

Result<LoadedPhoto> DecodePhotoForOutput(const QByteArray& bytes, PhotoTurn turn,
                                         const PhotoDrawnSize& drawn, const PhotoRows& rows) {
  return DecodeHandingOnRows(bytes, turn, drawn, rows, JpegDecoder::BytesRead::Kept);
}

Result<QByteArray> ReadPhotoFileBytes(const std::string& path) {
  return ReadPhotoBytes(path);
}

Image LoadPhotoFile(const std::string& path) {
  Result<LoadedPhoto> photo = ReadPhotoFile(path);
  return photo ? std::move(photo->image) : Image();
}

}  // namespace lumenfold
