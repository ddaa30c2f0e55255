#pragma once

#include <QByteArray>
#include <QRect>
#include <optional>
#include <string>
#include <vector>

#include "base/image.h"
#include "model/composition.h"

namespace lumenfold::testing {

// A composition at a print size with its canvas fields set as the print
// size table gives them.
Composition CompositionAt(PrintSize size);

// An opaque one-colour image.
Image SolidImage(int width, int height, ColorRef color);

// A frame: an opaque border of the given width, see-through inside.
Image BorderFrame(int width, int height, int border, ColorRef color);

// A text object in use at a box, with a font of the given LOGFONT height.
TextObject TextAt(std::string_view text, QRect box, int height, ColorRef color);

// Whether a pixel is within a few levels of a colour (JPEG, edges).
bool Near(QRgb pixel, ColorRef color, int tolerance = 6);

// The largest and the mean difference of any channel between two images
// of one size, and the share of pixels with a channel more than 16 levels
// off.
struct PixelDifference {
  int largest = 0;
  double mean = 0;
  double farOff = 0;
};
PixelDifference DifferenceOf(const Image& a, const Image& b);

// The little-endian 16- and 32-bit values of a file's bytes.
int Le16(const QByteArray& bytes, int at);
int Le32(const QByteArray& bytes, int at);

// What the tests read from a PDF that Qt wrote: the first page's media box
// and its content stream, inflated.
struct PdfPage {
  QRectF mediaBox;
  std::string content;
  // The rectangles filled with "re f", in the page's device pixels.
  std::vector<QRectF> filledRects;
  // The scale from device pixels to PDF points ("a 0 0 -a x y cm").
  double pointsPerPixel = 0;
};
std::optional<PdfPage> ReadPdfPage(const std::string& path);

}  // namespace lumenfold::testing
