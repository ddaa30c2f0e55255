#include "loose_files.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>
#include <cstdint>

#include "frame_designs.h"
#include "icons.h"
#include "style.h"

namespace lumenfold::content {

namespace {

// Low byte first, as RIFF and cursor files want it whatever the host's byte order: 0x1234 becomes
// 34 12.
void Put16(QByteArray& out, std::uint16_t v) {
  out.append(char(v & 0xFF));
  out.append(char(v >> 8));
}
void Put32(QByteArray& out, std::uint32_t v) {
  Put16(out, std::uint16_t(v & 0xFFFF));
  Put16(out, std::uint16_t(v >> 16));
}
// The size field leaves out both the 8 byte header and the padding. Three bytes of data are
// recorded as 3 but take 12 bytes in all, because the next chunk must start at an even offset.
QByteArray Chunk(const char id[4], const QByteArray& data) {
  QByteArray out(id, 4);
  Put32(out, std::uint32_t(data.size()));
  out.append(data);
  if (data.size() % 2 == 1) out.append('\0');
  return out;
}

}  // namespace

Image DrawSplash(int scale, Wording& l) {
  Image splash = ScaledCanvas(QSize(800, 600), scale, QImage::Format_RGB32);
  QPainter p(&splash);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient paper(0, 0, 0, 600);
  paper.setColorAt(0, QColor(0xfb, 0xf7, 0xee));
  paper.setColorAt(1, QColor(0xec, 0xe4, 0xd3));
  const QRectF page(0, 0, 800, 600);
  p.fillRect(page, paper);
  QRadialGradient glow(QPointF(560, 250), 420);
  glow.setColorAt(0, QColor(255, 236, 190, 150));
  glow.setColorAt(1, QColor(255, 236, 190, 0));
  p.fillRect(page, glow);

  // A framed picture hanging on the wall, well clear of the title.
  const QRect frameRect(424, 126, 344, 258);
  DrawSoftShadow(p, RoundedRect(frameRect, 2), QPointF(8, 14), 16, QColor(40, 25, 5, 120));
  DrawSamplePhoto(p, QRectF(frameRect), 1);
  Image frame = DrawFrame(SplashFrame(), frameRect.size() * scale);
  frame.setDevicePixelRatio(scale);
  p.drawImage(frameRect.topLeft(), frame);

  p.fillRect(QRectF(0, 0, 800, 10), palette::kNavy);
  p.fillRect(QRectF(0, 10, 800, 2), palette::kGold);
  DrawIcon(p, Icon::Frame, QRectF(56, 150, 64, 64), palette::kGoldDeep);
  l.Draw(p, QRectF(52, 218, 340, 76), QStringLiteral("Lumenfold"), TitleFont(52), palette::kNavy,
         Qt::AlignLeft | Qt::AlignVCenter);
  p.fillRect(QRectF(56, 298, 250, 3), palette::kGold);
  // The tag line of the main menu, here on two lines at most.
  l.Draw(p, QRectF(56, 310, 300, 60),
         l.Screen(QT_TRANSLATE_NOOP("Screen", "Frame your favourite photos beautifully")),
         LabelFont(19, false), palette::kInkSoft, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
  l.Draw(p, QRectF(56, 470, 500, 24),
         l.Screen(QT_TRANSLATE_NOOP("Screen", "Getting your frames ready…")), LabelFont(14, false),
         palette::kInkSoft, Qt::AlignLeft | Qt::AlignVCenter);
  p.end();
  return DevicePixels(splash);
}

QByteArray MakeClickWave() {
  const int count = kClickSampleRate * kClickMilliseconds / 1000;
  QByteArray samples;
  // A fixed seed makes the noise, and so the file, the same on each run.
  std::uint32_t noise = 0x1234567u;
  double lowpass = 0;
  for (int i = 0; i < count; ++i) {
    const double t = double(i) / kClickSampleRate;
    // A quick tick of soft noise over a short, damped wooden knock.
    noise = noise * 1664525u + 1013904223u;
    // Uses the upper 24 bits, as the low bits of such a generator repeat quickly, and maps them to
    // -1 up to just below 1.
    const double white = double(noise >> 8) / double(1u << 24) * 2 - 1;
    lowpass += (white - lowpass) * 0.35;
    const double attack = std::min(1.0, t / 0.0008);
    const double knock = std::sin(2 * M_PI * 1850 * t) * std::exp(-t / 0.0045);
    const double body = std::sin(2 * M_PI * 620 * t) * std::exp(-t / 0.009) * 0.5;
    const double tick = lowpass * std::exp(-t / 0.0015);
    // The last 63 samples fall from 63/64 to 1/64, so the sound does not end in a click of its
    // own.
    const double fade = i > count - 64 ? double(count - i) / 64 : 1.0;
    // The weights add up to at most 0.22 + 0.08 + 0.18 = 0.48, well inside the clamp below.
    const double value = attack * fade * (0.22 * knock + 0.16 * body + 0.18 * tick);
    Put16(samples, std::uint16_t(std::int16_t(std::lround(std::clamp(value, -1.0, 1.0) * 32767))));
  }
  QByteArray format;
  Put16(format, 1);  // PCM
  Put16(format, 1);  // mono
  Put32(format, kClickSampleRate);
  // Bytes per second: one channel of 2 bytes per sample, which is also the block size that
  // follows.
  Put32(format, kClickSampleRate * 2);
  Put16(format, 2);
  Put16(format, 16);
  QByteArray body("WAVE");
  body.append(Chunk("fmt ", format));
  body.append(Chunk("data", samples));
  return Chunk("RIFF", body);
}

namespace {

// One cursor file: a 32 x 32 frame with its hot spot in the middle, as a
// 32-bit DIB with its AND mask.
QByteArray CursorFrame(int frame) {
  constexpr int kSize = 32;
  Image image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < kBusyCursorFrames; ++i) {
      const double a = -M_PI / 2 + i * 2 * M_PI / kBusyCursorFrames;
      // Counts how many steps the dot lies behind the head; adding the frame count keeps the
      // remainder from going negative.
      const int age = (frame - i + kBusyCursorFrames) % kBusyCursorFrames;
      QColor dot = age == 0 ? palette::kGold : palette::kNavy;
      // Opacity is down to 15 at age 10, so this formula suits at most 11 frames.
      dot.setAlpha(age == 0 ? 255 : 235 - age * 22);
      p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
      p.setBrush(dot);
      const double r = age == 0 ? 4.2 : 3.4;
      p.drawEllipse(QPointF(16 + 10.5 * std::cos(a), 16 + 10.5 * std::sin(a)), r, r);
    }
  }
  // The file wants colours not multiplied by alpha. The painter's block has closed by now, so the
  // drawing is finished.
  const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
  QByteArray dib;
  Put32(dib, 40);
  Put32(dib, kSize);
  Put32(dib, kSize * 2);  // colour rows and mask rows
  Put16(dib, 1);
  Put16(dib, 32);
  Put32(dib, 0);
  Put32(dib, 0);
  Put32(dib, 0);
  Put32(dib, 0);
  Put32(dib, 0);
  Put32(dib, 0);
  // DIB rows run from the bottom up, in the mask as well.
  for (int y = kSize - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
    for (int x = 0; x < kSize; ++x) Put32(dib, row[x]);  // B, G, R, A in memory order
  }
  for (int y = kSize - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
    std::uint32_t bits = 0;
    for (int x = 0; x < kSize; ++x) {
      // A set bit marks a fully transparent pixel, with the leftmost pixel in the highest bit. The
      // bytes therefore go out high one first, unlike in Put32, and 32 bits fill a row without
      // padding.
      if (qAlpha(row[x]) == 0) bits |= 1u << (31 - x);
    }
    dib.append(char(bits >> 24));
    dib.append(char(bits >> 16));
    dib.append(char(bits >> 8));
    dib.append(char(bits));
  }
  QByteArray cursor;
  Put16(cursor, 0);
  Put16(cursor, 2);  // a cursor
  Put16(cursor, 1);
  cursor.append(char(kSize));
  cursor.append(char(kSize));
  cursor.append(char(0));
  cursor.append(char(0));
  Put16(cursor, 16);  // hot spot
  Put16(cursor, 16);
  Put32(cursor, std::uint32_t(dib.size()));
  // The image starts after the 6 byte file header and this 16 byte entry.
  Put32(cursor, 22);
  cursor.append(dib);
  return cursor;
}

}  // namespace

QByteArray MakeBusyCursor() {
  QByteArray header;
  // The header's own length, nine fields of 4 bytes.
  Put32(header, 36);
  Put32(header, kBusyCursorFrames);
  Put32(header, kBusyCursorFrames);
  Put32(header, 0);
  Put32(header, 0);
  Put32(header, 0);
  Put32(header, 0);
  Put32(header, 6);  // jiffies of 1/60 s per frame: 100 ms
  Put32(header, 1);  // frames are icon or cursor files
  QByteArray frames("fram");
  for (int i = 0; i < kBusyCursorFrames; ++i) frames.append(Chunk("icon", CursorFrame(i)));
  QByteArray body("ACON");
  body.append(Chunk("anih", header));
  body.append(Chunk("LIST", frames));
  return Chunk("RIFF", body);
}

}  // namespace lumenfold::content
