#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/color.h"
#include "base/log_font.h"
#include "base/result.h"

class QPaintDevice;

namespace lumenfold {

// A raster image. A null QImage is an image without pixels: it reports a
// size of 0x0 and draws nothing. Where "no image at all" must be told apart
// from that, the callers use std::optional<Image>.
using Image = QImage;

enum class PixelFormat {
  Argb32,  // 32-bit with alpha (kept premultiplied for drawing speed)
  Rgb24,   // 24-bit, three bytes a pixel
};

enum class Mirror { LeftRight, TopBottom };

// Pictures that are not photos (art, tag pictures, index thumbnails, saved
// project pictures, the splash) come from files of at most this size.
inline constexpr std::uint64_t kPictureFileLimit = std::uint64_t{32} << 20;

// Reads a BMP, JPEG, PNG or TIFF picture file as stored: no colour
// management and no orientation tag applied, within the image reader's
// allocation limit. A failure says why: the file's own (as ReadRegularFile
// fails), TooLarge for more pixels than the limit, Malformed for bytes that
// do not decode. Photos load through LoadPhotoFile (photo_file.h).
[[nodiscard]] Result<Image> ReadImageFile(const std::string& path);
// The same, from the bytes of such a file.
[[nodiscard]] Result<Image> DecodeImageFileBytes(const QByteArray& bytes);

// For the pictures whose absence is an ordinary "none" (a thumbnail not
// made yet, art drawn without): the same, with a null image for a failure.
Image LoadImageFile(const std::string& path);
Image LoadImageFileBytes(const QByteArray& bytes);
Image LoadImageData(const QByteArray& bytes);

// A new image scaled to exactly width x height.
Image MakeThumbnail(const Image& image, int width, int height);

void MirrorImage(Image& image, Mirror mirror);

// An independent copy of an area, in the source's own pixel format; null
// when the area is empty or not inside the image.
Image CopyImageArea(const Image& image, const QRect& area);

Image MakeBlankImage(int width, int height, PixelFormat format);
// The same for a drawing that writes every pixel itself: not cleared, so
// that its pages are first touched where it draws, band by band.
Image MakeDrawingTarget(int width, int height, PixelFormat format);

// Text layout for DrawText: left-aligned, or centred horizontally.
struct StringFormat {
  bool centred = false;
};

// A font made from a LOGFONT record: a positive height is the cell height
// (ascent plus descent), a negative one the em height, both in the
// pixels of the surface the text is drawn on. The width field is kept in
// the record only; it does not change the drawn font.
QFont MakeFont(const LogFontA& logFont);

// The size of a text's bounding box drawn from an origin, without any
// layout width (line breaks in the text still break lines).
QSizeF MeasureText(const QString& text, const QFont& font);

// A drawing target on an image, a widget or a printer page. Page units are
// pixels of the device. It ends painting when destroyed.
class Surface {
 public:
  explicit Surface(QPaintDevice* device);
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  bool IsActive() const { return painter_.isActive(); }
  QPainter& Painter() { return painter_; }

  void SetClip(const QRect& rect);
  // Anti-aliased shapes and text; off gives the device's default.
  void SetAntiAlias(bool on);

  // Turns what follows by degrees (clockwise on screen) about (cx, cy):
  // translate (-cx, -cy), rotate, translate back.
  void RotateAbout(double cx, double cy, double degrees);
  void ResetTransform();

  void FillRect(const QRect& rect, ColorRef color);
  // The whole image scaled into the rectangle.
  void DrawImage(const Image& image, const QRect& target);
  // A source area into the target with the image's alpha scaled by alphaScale.
  void DrawImageFaded(const Image& image, const QRect& source, const QRect& target,
                      double alphaScale);
  // Wraps at the rectangle's width and is clipped to the rectangle.
  void DrawText(const QString& text, const QFont& font, const QRectF& layout,
                const StringFormat& format, ColorRef color);
  // Inverts the device pixels of the rectangle (selection marks, drag ghosts).
  void InvertRect(const QRect& rect);

 private:
  QPainter painter_;
};

// The image encoders, found by MIME type ("image/bmp", "image/jpeg",
// "image/tiff", "image/png"): the index, or Unsupported naming the type.
[[nodiscard]] Result<int> FindEncoder(std::string_view mimeType);

// Encodes the image to a file with the encoder of that index; jpegQuality
// (0..100) is used by the JPEG encoder. The file is replaced atomically;
// a failure says why (the system's words when the write failed). An encoder
// FindEncoder did not find fails the save with its reason.
[[nodiscard]] Status SaveImage(const Image& image, const std::string& path,
                               const Result<int>& encoder, int jpegQuality = 75);

// Waits until at least `wanted` rows of an image being drawn are final and
// says how many are; fewer than wanted means the rest never will be.
using RowsReady = std::function<int(int wanted)>;

// The same for an image still being drawn: the JPEG encoder takes each row
// once rowsReady says it is final, the others wait for the whole image.
// A failure, with nothing written, when the rows stop short.
[[nodiscard]] Status SaveImage(const Image& image, const std::string& path,
                               const Result<int>& encoder, int jpegQuality,
                               const RowsReady& rowsReady);

// The image as a PNG at zlib's fastest level, written as SaveImage writes:
// for caches that are remade at will, where the time counts, not the size.
[[nodiscard]] Status SaveFastPng(const Image& image, const std::string& path);

// BMP bytes at the image's own depth: 24-bit for Rgb24, 32-bit BI_RGB for
// ARGB images, bottom-up, with a 40-byte information header.
QByteArray EncodeBmp(const Image& image);

}  // namespace lumenfold
