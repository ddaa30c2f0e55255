// The Exif orientation of a 24 MP camera JPEG read two ways, against the
// decode itself: the program's own reader and the image reader's
// transformation(). Prints microseconds per call.
//   exif_orientation_bench [CALLS]

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <cstdlib>

#include "base/exif_orientation.h"
#include "base/jpeg_decoder.h"

namespace {

void Put16(QByteArray& out, unsigned v) {
  out.append(char(v & 0xFF)).append(char(v >> 8));
}
void Put32(QByteArray& out, unsigned v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A 6000x4000 JPEG whose Exif block, first in the file, holds ten tags
// before the orientation (6) and 40 KB of other data, as a camera's
// thumbnail does.
QByteArray CameraJpeg() {
  QImage image(6000, 4000, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) row[x] = qRgb((x * 7 + y) & 255, (y * 3) & 255, x ^ y);
  }
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 90);
  QByteArray tiff("II");
  Put16(tiff, 42);
  Put32(tiff, 8);
  Put16(tiff, 11);
  for (unsigned tag = 0x0100; tag < 0x010A; ++tag) {
    Put16(tiff, tag);
    Put16(tiff, 3);
    Put32(tiff, 1);
    Put32(tiff, 1);
  }
  Put16(tiff, 0x0112);
  Put16(tiff, 3);
  Put32(tiff, 1);
  Put32(tiff, 6);
  Put32(tiff, 0);
  tiff += QByteArray(40000, '\x55');
  const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
  QByteArray segment("\xFF\xE1", 2);
  segment.append(char((body.size() + 2) >> 8)).append(char((body.size() + 2) & 0xFF));
  return jpeg.left(2) + segment + body + jpeg.mid(2);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace lumenfold;
  QGuiApplication app(argc, argv);
  const int calls = argc > 1 ? std::atoi(argv[1]) : 2000;
  const QByteArray jpeg = CameraJpeg();
  QElapsedTimer timer;
  long sum = 0;
  timer.start();
  for (int i = 0; i < calls; ++i) sum += JpegExifOrientation(jpeg);
  const double own = double(timer.nsecsElapsed()) / 1e3 / calls;
  timer.start();
  for (int i = 0; i < calls; ++i) {
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    sum += reader.transformation();
  }
  const double qt = double(timer.nsecsElapsed()) / 1e3 / calls;
  constexpr int kDecodes = 10;
  timer.start();
  for (int i = 0; i < kDecodes; ++i) {
    const Result<QImage> decoded = JpegDecoder(jpeg).Decode(1);
    sum += decoded ? decoded->width() : 0;
  }
  const double decode = double(timer.nsecsElapsed()) / 1e3 / kDecodes;
  std::printf(
      "%lld-byte JPEG: own reader %.3f us, image reader transformation() %.1f us, "
      "whole decode %.0f us (checksum %ld)\n",
      static_cast<long long>(jpeg.size()), own, qt, decode, sum);
  return 0;
}
