#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>
#include <cstdint>
#include <functional>
#include <optional>

#include "base/image.h"
#include "base/png_direct.h"
#include "base/result.h"

namespace lumenfold {

// Decodes the PNG that frames are made of, 8-bit RGB or RGBA rows without
// interlacing or a transparent colour, into the image the image reader
// would give (RGBA as ARGB32, RGB as RGB32, the same pixels), reporting
// progress on the decoding thread: rowsDone(image, n) once the first n rows
// are in place, every few rows and at the end. Nothing for bytes that are
// not such a PNG or do not decode whole: the image reader is then the one
// to ask, and its verdict on a damaged file stands. The direct decoder
// takes the files it can, libpng the rest, with one verdict either way;
// lent buffers (see PngLentBuffers) serve both.
std::optional<Image> DecodePngRows(const QByteArray& bytes,
                                   const std::function<void(const Image&, int rows)>& rowsDone,
                                   PngLentBuffers* lent = nullptr);
// DecodePngRows for readers of the rows as they come (see PngArrival), for
// the files the direct decoder takes: the same pixels as DecodePngRows
// gives (premultiplied when asked). Nothing, and nothing told, for every
// other file: DecodePngRows is then the one to ask for the verdict.
std::optional<Image> DecodePngArriving(const QByteArray& bytes, const PngArrival& arrival);
// The same through libpng alone: the verdict and pixels the direct decoder
// is held to. A reuse image of the right size and format, held nowhere
// else, lends its memory to the result (it is left null).
std::optional<Image> DecodePngRowsWithLibpng(
    const QByteArray& bytes, const std::function<void(const Image&, int rows)>& rowsDone,
    Image* reuse = nullptr);

// Whether the bytes start as a PNG file does.
bool IsPngFile(QByteArrayView bytes);
// The size a PNG's header states; none when the header is not there.
std::optional<QSize> PngStoredSize(QByteArrayView bytes);

// Any PNG, through libpng: every colour type and depth, interlaced or not;
// a transparent colour (tRNS) becomes alpha and 16-bit channels come down
// to 8 bits, rounded. ARGB32 when the picture has alpha or a transparent
// colour, RGB32 otherwise. Every PNG the program reads decodes here or on
// the paths above, never in the image reader, whose handling of some kinds
// (16-bit RGB with a transparent colour) garbles the pixels. Refused when
// it holds more than maxPixels or does not decode whole.
Result<Image> DecodePng(const QByteArray& bytes, std::int64_t maxPixels);

// DecodePng's rows one at a time, from the top, for a caller that need not
// hold them whole: started(size, format, density) once the header is read
// (the density in dots per metre, invalid when the file states none;
// false: there is no memory for what the caller makes of it), then row()
// with each row's pixels in that format, valid for the call only. An
// interlaced picture is put together whole first. The same refusals.
struct PngRowSink {
  std::function<bool(QSize size, QImage::Format format, QSize density)> started;
  std::function<void(const unsigned char* pixels)> row;
};
Status DecodePngRowByRow(const QByteArray& bytes, std::int64_t maxPixels, const PngRowSink& sink);

}  // namespace lumenfold
