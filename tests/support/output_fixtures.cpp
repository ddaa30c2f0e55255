#include "support/output_fixtures.h"

#include <zlib.h>

#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/files.h"
#include "support/file_contents.h"

namespace lumenfold::testing {

Composition CompositionAt(PrintSize size) {
  Composition composition;
  const PrintSizeInfo& info = InfoOf(size);
  composition.printSize = size;
  composition.canvasWidth = info.canvasWidth;
  composition.canvasHeight = info.canvasHeight;
  composition.landscape = info.landscape;
  return composition;
}

Image SolidImage(int width, int height, ColorRef color) {
  Image image(width, height, QImage::Format_RGB32);
  image.fill(OpaqueColor(color));
  return image;
}

Image BorderFrame(int width, int height, int border, ColorRef color) {
  Image image(width, height, QImage::Format_ARGB32);
  image.fill(OpaqueColor(color));
  // Clears the inside only: a 60-pixel width with a border of 10 clears x from 10 to 49. If the
  // border takes up half the width or height, nothing is cleared.
  for (int y = border; y < height - border; ++y) {
    for (int x = border; x < width - border; ++x) image.setPixel(x, y, qRgba(0, 0, 0, 0));
  }
  return image;
}

TextObject TextAt(std::string_view text, QRect box, int height, ColorRef color) {
  TextObject object;
  object.state = kTextStateInUse;
  object.left = box.left();
  object.top = box.top();
  // Uses left + width because QRect::right() is one less: a box at 10 with width 100 gives 110
  // here, not 109.
  object.right = box.left() + box.width();
  object.bottom = box.top() + box.height();
  object.font.height = height;
  object.font.weight = kFontWeightNormal;
  std::strncpy(object.font.faceName, "DejaVu Sans", sizeof object.font.faceName - 1);
  object.SetText(text);
  object.color = color;
  return object;
}

bool Near(QRgb pixel, ColorRef color, int tolerance) {
  // Each channel is compared separately and the limit is inclusive: with a tolerance of 6, 249
  // matches 255 and 248 does not.
  return std::abs(qRed(pixel) - RedOf(color)) <= tolerance &&
         std::abs(qGreen(pixel) - GreenOf(color)) <= tolerance &&
         std::abs(qBlue(pixel) - BlueOf(color)) <= tolerance;
}

int Le16(const QByteArray& bytes, int at) {
  // The casts to an unsigned byte prevent sign extension where char is signed. Bytes 34 12 (hex)
  // give 0x1234.
  return int(std::uint8_t(bytes[at])) | int(std::uint8_t(bytes[at + 1])) << 8;
}

int Le32(const QByteArray& bytes, int at) {
  // Assembled unsigned, so that a top byte of 0x80 or more is not shifted into an int's sign bit;
  // such values come out negative.
  return int(std::uint32_t(std::uint8_t(bytes[at])) |
             std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 |
             std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 |
             std::uint32_t(std::uint8_t(bytes[at + 3])) << 24);
}

namespace {

std::optional<std::string> Inflate(const QByteArray& compressed) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
  stream.avail_in = uInt(compressed.size());
  std::string out;
  char chunk[65536];
  int status = Z_OK;
  // Input that breaks off ends the loop too, as inflate then reports Z_BUF_ERROR; only
  // Z_STREAM_END counts as success.
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - stream.avail_out);
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace

std::optional<PdfPage> ReadPdfPage(const std::string& path) {
  const std::optional<QByteArray> file = ReadWholeFile(path);
  if (!file) return std::nullopt;
  PdfPage page;
  const QRegularExpression media(
      QStringLiteral(R"(/MediaBox\s*\[\s*([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s*\])"));
  // Latin-1 maps each byte to one character, so binary streams in the file cannot upset the
  // conversion.
  const QRegularExpressionMatch box = media.match(QString::fromLatin1(*file));
  if (!box.hasMatch()) return std::nullopt;
  // A media box lists two corners, while QRectF takes a corner, a width and a height.
  page.mediaBox = QRectF(box.captured(1).toDouble(), box.captured(2).toDouble(),
                         box.captured(3).toDouble() - box.captured(1).toDouble(),
                         box.captured(4).toDouble() - box.captured(2).toDouble());

  // The page content is the inflated stream that sets the device matrix.
  qsizetype at = 0;
  while ((at = file->indexOf("stream", at)) >= 0) {
    qsizetype start = at + 6;
    if (start < file->size() && (*file)[start] == '\r') ++start;
    if (start < file->size() && (*file)[start] == '\n') ++start;
    const qsizetype end = file->indexOf("endstream", start);
    if (end < 0) break;
    // Skips the 9 letters of "endstream", or the next search would find the "stream" inside it.
    at = end + 9;
    const std::optional<std::string> text = Inflate(file->mid(start, end - start));
    // Streams that do not inflate, or that lack a matrix or a rectangle, are passed over.
    if (!text || text->find(" cm") == std::string::npos || text->find(" re") == std::string::npos) {
      continue;
    }
    page.content = *text;
    break;
  }
  if (page.content.empty()) return std::nullopt;

  const QString content = QString::fromLatin1(page.content.data(), qsizetype(page.content.size()));
  const QRegularExpression matrix(QStringLiteral(R"(([\d.]+) 0 0 -([\d.]+) [\d.]+ [\d.]+ cm)"));
  const QRegularExpressionMatch scale = matrix.match(content);
  // Without a matching matrix the scale stays 0, and the page is still returned.
  if (scale.hasMatch()) page.pointsPerPixel = scale.captured(1).toDouble();
  // Requires the fill operator right after the rectangle, so clipping paths are left out.
  const QRegularExpression filled(
      QStringLiteral(R"((-?[\d.]+) (-?[\d.]+) (-?[\d.]+) (-?[\d.]+) re\s+f)"));
  for (const QRegularExpressionMatch& m : filled.globalMatch(content)) {
    page.filledRects.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble(),
                                  m.captured(3).toDouble(), m.captured(4).toDouble());
  }
  return page;
}

PixelDifference DifferenceOf(const Image& a, const Image& b) {
  const Image first = a.convertToFormat(QImage::Format_RGB32);
  const Image second = b.convertToFormat(QImage::Format_RGB32);
  PixelDifference difference;
  std::int64_t sum = 0;
  std::int64_t farOff = 0;
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) {
      const QRgb p = first.pixel(x, y);
      const QRgb q = second.pixel(x, y);
      int largest = 0;
      for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
        largest = std::max(largest, std::abs(d));
        sum += std::abs(d);
      }
      difference.largest = std::max(difference.largest, largest);
      if (largest > 16) ++farOff;
    }
  }
  const double pixels = double(first.width()) * first.height();
  difference.mean = double(sum) / (3.0 * pixels);
  difference.farOff = double(farOff) / pixels;
  return difference;
}

}  // namespace lumenfold::testing
