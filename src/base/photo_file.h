#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>
#include <string>

#include "base/image.h"
#include "base/result.h"

namespace lumenfold {

// A photo file larger than any real photo is not read at all.
inline constexpr std::uint64_t kPhotoFileLimit = std::uint64_t{512} << 20;
// The most pixels a photo may hold as stored (about 268 MP): a whole decode
// at four bytes a pixel stays within kPhotoDecodeBudgetBytes, the most a
// format that cannot decode at a reduced size may take before it is reduced.
inline constexpr std::int64_t kPhotoPixelLimit = std::int64_t{1} << 28;
inline constexpr std::int64_t kPhotoDecodeBudgetBytes = std::int64_t{1} << 30;
// Twice the longer side of the largest output (10X8 at 300 pixels per
// inch): more detail than any output or zoom a user reaches can show. A
// photo is reduced while its longer side stays at least this long.
inline constexpr int kPhotoDetailSide = 2 * 10 * 300;
// No photo is longer than this many times its width (a stitched panorama
// of a whole turn is about 10); a picture of a thinner shape is refused
// before it is decoded.
inline constexpr int kPhotoLongestAspect = 256;

enum class PhotoDecoder {
  None,         // not loaded
  Jpeg,         // the fast JPEG decoder
  Heif,         // HEIC, HEIF and AVIF
  Png,          // every PNG, through libpng
  Bitmap,       // an uncompressed 24-bit BMP to be reduced, its rows read from the file
  ImageReader,  // Qt's image reader and its plugins (other BMPs, TIFF, WebP, GIF, other JPEGs)
};

struct LoadedPhoto {
  Image image;  // upright and reduced; null when not loaded
  PhotoDecoder decoder = PhotoDecoder::None;
  QSize storedSize;  // as the file stores it, before any turn
  // The sides are 1/reduction of the stored ones (rounded up); for a JPEG
  // decoded for one output at a scale between those, at least that.
  int reduction = 1;
  // The sides are scaleEighths/8 of the stored ones (rounded up): a JPEG's
  // scale, 8/reduction for every other decode.
  int scaleEighths = 8;
  // The upright size the photo is placed by: the image's own size, except
  // for a photo decoded for one output only, which may have fewer pixels.
  QSize placedSize;
};

// 1, 2, 4 or 8: the largest reduction that leaves the longer side at least
// kPhotoDetailSide pixels.
int PhotoReduction(QSize storedSize);

// Decodes a photo as the camera recorded it: the orientation from its file
// applied (EXIF for JPEG and TIFF, the HEIF transforms), so the image is
// upright before any rule sees it, and reduced by PhotoReduction (by
// averaging, never by a scaler that may fail on shapes like 4194304 x 1).
// No colour management. A refusal's reason completes "The file ... could
// not be opened: ", for example "it is not a photo Lumenfold can read".
// AsStored leaves the pixels as the file stores them, for a creation placed
// before photos were turned upright (HEIF photos always come upright).
enum class PhotoTurn { Upright, AsStored };
Result<LoadedPhoto> DecodePhoto(const QByteArray& bytes, PhotoTurn turn = PhotoTurn::Upright);
// The same for a regular file of at most kPhotoFileLimit bytes.
Result<LoadedPhoto> ReadPhotoFile(const std::string& path, PhotoTurn turn = PhotoTurn::Upright);

// The upright sides one output draws a photo at, in its own pixels, from
// the size the photo is placed by.
using PhotoDrawnSize = std::function<QSize(QSize placedSize)>;

// DecodePhoto for one output: no larger than DecodePhoto's image, and no
// larger than the output draws it where the format allows. A JPEG decodes
// at the smallest of its scales (1/8, 2/8 .. 7/8 of the stored sides; only
// 1/2, 1/4 and 1/8 through the image reader) whose pixels still cover the
// drawn sides; the other formats decode whole and
// are reduced once, by averaging, straight to the drawn sides. The same
// limits, orientation and reasons as DecodePhoto; placedSize is the size
// DecodePhoto's image would have, so the photo is placed exactly as the
// canvas places it.
Result<LoadedPhoto> DecodePhotoForOutput(const QByteArray& bytes, PhotoTurn turn,
                                         const PhotoDrawnSize& drawn);
Result<LoadedPhoto> ReadPhotoFileForOutput(const std::string& path, PhotoTurn turn,
                                           const PhotoDrawnSize& drawn);

// Where the rows of a photo decoded for one output go as they come.
struct PhotoRows {
  // The photo whose image is about to be filled, or (whole) the photo
  // decoded.
  std::function<void(const LoadedPhoto&, bool whole)> started;
  // Rows 0 .. rows - 1 of the image are final.
  std::function<void(int rows)> arrived;
  // The part of the image the caller reads, asked once started has been
  // told of an image still to be filled; none: all of it. A decode may
  // leave out what lies outside (it reads as zeros).
  std::function<QRect(const LoadedPhoto&)> readArea;
};

// ReadPhotoFileForOutput for a caller that draws the rows as they come. A
// JPEG that the fast decoder takes, stored upright and drawn at close to
// the size it decodes at (or larger), is handed on before its rows are
// decoded, and only the part the caller reads is decoded (the rows above it
// skipped, the decode stopped below it, the columns beside it left out);
// any other photo is handed on once whole. Either way started is
// called once on success, before the last arrived, and never on failure.
Result<LoadedPhoto> ReadPhotoFileForOutput(const std::string& path, PhotoTurn turn,
                                           const PhotoDrawnSize& drawn, const PhotoRows& rows);
// The same for a photo's bytes already in memory, which the decode only
// reads (they stay whole for the next decode).
Result<LoadedPhoto> DecodePhotoForOutput(const QByteArray& bytes, PhotoTurn turn,
                                         const PhotoDrawnSize& drawn, const PhotoRows& rows);

// A photo file's bytes, read as ReadPhotoFile reads them, with the same
// reasons when they cannot be.
Result<QByteArray> ReadPhotoFileBytes(const std::string& path);

// The photo alone; null when it does not load.
Image LoadPhotoFile(const std::string& path);

}  // namespace lumenfold
