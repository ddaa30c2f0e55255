#pragma once

#include <QByteArray>
#include <QRgb>
#include <array>
#include <string>

#include "base/image.h"

namespace lumenfold::testing {

// A photo of four coloured quadrants, as stored in its file. Which colour
// lands in which corner after loading tells the orientation applied.
enum Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };
inline constexpr std::array<QRgb, 4> kQuadrantColours = {
    qRgb(220, 30, 30),    // top left: red
    qRgb(30, 190, 40),    // top right: green
    qRgb(30, 40, 220),    // bottom left: blue
    qRgb(240, 240, 240),  // bottom right: white
};
Image QuadrantPhoto(int width, int height);
// The colour nearest to the pixel among the four, or -1 when none is near.
int QuadrantAt(const Image& image, int x, int y);

// JPEG files. The RGB one takes the fast decoder; the CMYK one (with the
// pixels' red, green and blue as cyan, magenta and yellow, and full black,
// which Qt's reader reads back as the same colours) takes Qt's reader.
QByteArray EncodeJpeg(const Image& image, int quality = 95);
QByteArray EncodeCmykJpeg(const Image& image);
// The JPEG with an Exif segment holding the orientation, placed first.
QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation, bool bigEndian);
// The JPEG with an Exif segment holding these TIFF bytes, placed first.
QByteArray WithExifTiff(const QByteArray& jpeg, const QByteArray& tiff);
// A 1 KB JPEG of the quadrants whose Exif data is 10 bytes long yet claims
// 65535 directory entries: a reader that trusts the count reads far past
// the segment.
QByteArray ShortExifJpeg();
// A TIFF file with the orientation tag.
QByteArray EncodeTiff(const Image& image, int exifOrientation);
// HEIC (HEVC) or AVIF (AV1) with the orientation as rotation and mirror
// properties.
enum class HeifCodec { Hevc, Av1 };
QByteArray EncodeHeif(const Image& image, int exifOrientation, HeifCodec codec);

// A photo with the detail of a camera's: smooth light, edges and a fine
// grain of its own, the same every run.
Image CameraLikePhoto(int width, int height);

// A width x height JPEG of a simple pattern, written row by row so that
// even 200 megapixels take little memory.
bool WritePatternJpeg(const std::string& path, int width, int height, int quality = 80);

}  // namespace lumenfold::testing
