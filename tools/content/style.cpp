#include "style.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

namespace lumenfold::content {

Image ScaledCanvas(QSize logical, int scale, QImage::Format format) {
  Image image(logical * scale, format);
  image.setDevicePixelRatio(scale);
  // Later painting blends with what is already there, so the pixels must start out clear.
  image.fill(Qt::transparent);
  return image;
}

// Changes only the ratio, not the pixels: an 800 x 600 canvas at scale 2 becomes a plain 1600 x
// 1200 picture. The image is taken by value, so the caller's own keeps its ratio.
Image DevicePixels(Image image) {
  image.setDevicePixelRatio(1);
  return image;
}

QFont LabelFont(int pixelSize, bool bold) {
  QFont font(QStringLiteral("Liberation Sans"));
  // Pixel sizes keep the text independent of the device's dots per inch. With another family
  // installed in place of this one, Qt substitutes a font and the text widths change.
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferVerticalHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QFont TitleFont(int pixelSize) {
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setPixelSize(pixelSize);
  font.setBold(true);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QFont SerifItalicFont(int pixelSize) {
  QFont font(QStringLiteral("Liberation Serif"));
  font.setPixelSize(pixelSize);
  font.setBold(true);
  font.setItalic(true);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

// Slides a sum along each row and then each column, so the cost does not grow with r. With r = 1
// the row 0 0 9 0 0 becomes 0 3 3 3 0. The vector must hold at least width x height values; a
// radius or size of zero or less leaves it untouched.
void BoxBlur(std::vector<float>& pixels, int width, int height, int r) {
  if (r <= 0 || width <= 0 || height <= 0) return;
  // One buffer serves both directions, so it has the length of the longer side. Results wait in it
  // because the sum still has to subtract original values up to r places back.
  std::vector<float> line(std::size_t(std::max(width, height)));
  const float scale = 1.0f / float(2 * r + 1);
  for (int y = 0; y < height; ++y) {
    float* row = pixels.data() + std::size_t(y) * std::size_t(width);
    float sum = 0;
    for (int x = -r; x <= r; ++x) sum += row[std::clamp(x, 0, width - 1)];
    for (int x = 0; x < width; ++x) {
      line[std::size_t(x)] = sum * scale;
      // Moves the window one step: the value entering on the right is added and the one leaving on
      // the left subtracted, both clamped so that edge values repeat.
      sum += row[std::min(x + r + 1, width - 1)] - row[std::max(x - r, 0)];
    }
    std::copy(line.begin(), line.begin() + width, row);
  }
  for (int x = 0; x < width; ++x) {
    float sum = 0;
    auto at = [&](int y) -> float& {
      return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    };
    for (int y = -r; y <= r; ++y) sum += at(std::clamp(y, 0, height - 1));
    for (int y = 0; y < height; ++y) {
      line[std::size_t(y)] = sum * scale;
      sum += at(std::min(y + r + 1, height - 1)) - at(std::max(y - r, 0));
    }
    for (int y = 0; y < height; ++y) at(y) = line[std::size_t(y)];
  }
}

void DrawSoftShadow(QPainter& painter, const QPainterPath& shape, QPointF offset, double blur,
                    QColor color) {
  // The shadow is made at the resolution of what it is drawn on.
  const double scale = painter.device() != nullptr ? painter.device()->devicePixelRatio() : 1.0;
  // Three passes of radius blur / 2 reach about 1.5 times blur, so this margin keeps the fade from
  // being cut off at the border of the mask.
  const int margin = int(std::ceil(blur * 2)) + 2;
  const QRect bounds =
      shape.boundingRect().toAlignedRect().adjusted(-margin, -margin, margin, margin);
  QImage mask(bounds.size() * scale, QImage::Format_Grayscale8);
  mask.fill(0);
  {
    // The inner block ends this painter before the mask's pixels are read. Scaling comes before
    // the translation, so the shape's logical bounds start at the mask's corner.
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.translate(-bounds.topLeft());
    p.fillPath(shape, Qt::white);
  }
  const int width = mask.width();
  const int height = mask.height();
  std::vector<float> values(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    // Rows are fetched one by one because QImage pads each to a multiple of four bytes, which an
    // 8-bit row of odd width does not fill.
    const uchar* row = mask.constScanLine(y);
    for (int x = 0; x < width; ++x)
      values[std::size_t(y) * std::size_t(width) + std::size_t(x)] = row[x];
  }
  // Three box passes come close to a Gaussian of the same spread.
  const int r = std::max(1, int(std::lround(blur * scale / 2)));
  for (int pass = 0; pass < 3; ++pass) BoxBlur(values, width, height, r);
  QImage shadow(mask.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const float v = values[std::size_t(y) * std::size_t(width) + std::size_t(x)] / 255.0f;
      // Coverage scales the colour's own alpha: half coverage of alpha 70 gives 35. The colour is
      // then premultiplied, as the image format demands.
      const int a = std::clamp(int(std::lround(v * color.alpha())), 0, 255);
      row[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), a));
    }
  }
  // With the ratio set, the picture covers its logical bounds again rather than its larger pixel
  // size.
  shadow.setDevicePixelRatio(scale);
  painter.drawImage(QPointF(bounds.topLeft()) + offset, shadow);
}

QPainterPath RoundedRect(const QRectF& rect, double radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

void DrawCard(QPainter& painter, const QRectF& rect, double radius) {
  const QPainterPath path = RoundedRect(rect, radius);
  // The shadow also lies under the shape itself, so it has to come before the fill that hides that
  // part.
  DrawSoftShadow(painter, path, QPointF(0, 3), 7, QColor(60, 45, 20, 70));
  painter.fillPath(path, palette::kCard);
  painter.setPen(QPen(palette::kCardEdge, 1));
  // Moving in by half a unit centres the one-unit pen inside the card's edge instead of straddling
  // it. drawPath also fills with the painter's current brush, so it draws a bare outline only when
  // none is set.
  painter.drawPath(RoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius));
}

void DrawWell(QPainter& painter, const QRectF& rect, double radius, QColor fill) {
  const QPainterPath path = RoundedRect(rect, radius);
  painter.fillPath(path, fill);
  painter.save();
  painter.setClipPath(path);
  // Light falls from above: the upper rim casts a shadow into the well.
  QPainterPath outside;
  // The surroundings of the well cast the shadow. They reach 20 units out, so the fade at their
  // own outer border stays far from the well, and the clip keeps only what falls inside.
  outside.addRect(rect.adjusted(-20, -20, 20, 20));
  outside = outside.subtracted(path);
  DrawSoftShadow(painter, outside, QPointF(0, 2), 4, QColor(40, 30, 10, 90));
  // Drops the clip, which would otherwise still cut the outline and whatever the caller draws
  // next.
  painter.restore();
  painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
  painter.drawPath(RoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius));
}

void DrawButtonFace(QPainter& painter, const QRectF& rect, double radius, bool lit) {
  const QPainterPath path = RoundedRect(rect, radius);
  if (!lit) {
    DrawSoftShadow(painter, path, QPointF(0, 2), 3, QColor(10, 15, 30, 110));
    QLinearGradient body(rect.topLeft(), rect.bottomLeft());
    body.setColorAt(0, QColor(0x3d, 0x51, 0x80));
    body.setColorAt(0.5, palette::kNavyLight.darker(115));
    body.setColorAt(1, palette::kNavy);
    painter.fillPath(path, body);
    // A fine lit rim along the top gives the face its lift.
    painter.save();
    painter.setClipPath(path);
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1));
    // At 1.5 below the top the line fills the second pixel row, just under the outline. The ends
    // stop 0.6 of the radius short to stay off the rounded corners.
    painter.drawLine(QPointF(rect.left() + radius * 0.6, rect.top() + 1.5),
                     QPointF(rect.right() - radius * 0.6, rect.top() + 1.5));
    painter.restore();
    painter.setPen(QPen(palette::kNavyDeep, 1));
  } else {
    // Without an offset the shadow becomes an even golden glow around the button, while the second
    // shadow below darkens the top inside and makes the face look pressed in.
    DrawSoftShadow(painter, path, QPointF(0, 0), 3, QColor(240, 170, 30, 120));
    QLinearGradient body(rect.topLeft(), rect.bottomLeft());
    body.setColorAt(0, palette::kGoldDeep);
    body.setColorAt(0.18, palette::kGold);
    body.setColorAt(1, palette::kGoldLight);
    painter.fillPath(path, body);
    painter.save();
    painter.setClipPath(path);
    QPainterPath outside;
    outside.addRect(rect.adjusted(-10, -10, 10, 10));
    outside = outside.subtracted(path);
    DrawSoftShadow(painter, outside, QPointF(0, 1.5), 3, QColor(90, 50, 0, 150));
    painter.restore();
    painter.setPen(QPen(QColor(0x9a, 0x64, 0x05), 1));
  }
  // An inherited brush would paint over the finished face. The pen comes from the branches above,
  // set after their restore so that it survives.
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(RoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));
}

// Must be given the same lit value as DrawButtonFace: dark ink belongs on the gold face, cream on
// the navy one.
QColor ButtonInk(bool lit) {
  return lit ? palette::kNavyDeep : palette::kCream;
}

void DrawCentredText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                     QColor color, int flags) {
  // The font and pen stay set on the painter afterwards.
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(rect, flags, text);
}

// Shifts with xor and multiplications by odd numbers can each be undone, so different inputs never
// collide. Zero maps to zero.
std::uint32_t Hash32(std::uint32_t value) {
  value ^= value >> 16;
  value *= 0x7feb352dU;
  value ^= value >> 15;
  value *= 0x846ca68bU;
  value ^= value >> 16;
  return value;
}

double ValueNoise(double x, double y, std::uint32_t seed) {
  // Floor rather than truncation keeps cells even across zero: x = -0.25 lies in cell -1 at 0.75
  // of its width.
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const auto ix = std::int32_t(fx);
  const auto iy = std::int32_t(fy);
  auto corner = [&](std::int32_t cx, std::int32_t cy) {
    // The low 16 bits over 65535 give 0 to 1 inclusive. The seed is added to the row, so raising
    // it by one shows the same field moved by one row.
    return double(Hash32(std::uint32_t(cx) * 0x9E3779B1U ^ Hash32(std::uint32_t(cy) + seed)) &
                  0xFFFF) /
           65535.0;
  };
  const double tx = x - fx;
  const double ty = y - fy;
  // These weights have no slope at either end, so neighbouring cells meet without a crease. A tx
  // of 0.25 gives 0.156.
  const double sx = tx * tx * (3 - 2 * tx);
  const double sy = ty * ty * (3 - 2 * ty);
  const double top = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * sx;
  const double bottom = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * sx;
  return top + (bottom - top) * sy;
}

void DrawScreenPage(QPainter& painter, int headerHeight) {
  const QRectF page(0, 0, 800, 600);
  QLinearGradient linen(page.topLeft(), page.bottomLeft());
  linen.setColorAt(0, palette::kLinenTop);
  linen.setColorAt(1, palette::kLinenBottom);
  painter.fillRect(page, linen);
  // A faint woven texture, so the page reads as paper rather than flat colour.
  const double scale = painter.device()->devicePixelRatio();
  QImage weave(QSize(800, 600) * scale, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < weave.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(weave.scanLine(y));
    for (int x = 0; x < weave.width(); ++x) {
      // Converts the pixel centre to logical units, so the weave keeps its size at every scale. At
      // scale 2 the first two pixels fall at -0.25 and 0.25.
      const double u = (x + 0.5) / scale - 0.5;
      const double v = (y + 0.5) / scale - 0.5;
      const double n =
          ValueNoise(u * 0.9, v * 0.07, 11) * 0.5 + ValueNoise(u * 0.07, v * 0.9, 12) * 0.5;
      const int a = int(n * 14);
      row[x] = qPremultiply(qRgba(120, 100, 60, a));
    }
  }
  weave.setDevicePixelRatio(scale);
  painter.drawImage(0, 0, weave);
  QRadialGradient glow(QPointF(400, 120), 520);
  glow.setColorAt(0, QColor(255, 255, 255, 70));
  glow.setColorAt(1, QColor(255, 255, 255, 0));
  painter.fillRect(page, glow);

  const QRectF header(0, 0, 800, headerHeight);
  QLinearGradient band(header.topLeft(), header.bottomLeft());
  band.setColorAt(0, palette::kNavy);
  band.setColorAt(1, palette::kNavyDeep);
  // Comes after the page and glow but before the band, so only the part below the header stays
  // visible.
  DrawSoftShadow(painter, RoundedRect(header, 0), QPointF(0, 3), 6, QColor(0, 0, 0, 90));
  painter.fillRect(header, band);
  QLinearGradient rule(0, 0, 800, 0);
  // The clear ends keep the gold's red, green and blue, so the line fades without shifting in hue.
  rule.setColorAt(0, QColor(0xc9, 0x8a, 0x12, 0));
  rule.setColorAt(0.15, palette::kGold);
  rule.setColorAt(0.85, palette::kGold);
  rule.setColorAt(1, QColor(0xc9, 0x8a, 0x12, 0));
  painter.fillRect(QRectF(0, headerHeight - 3, 800, 2), rule);
}

void DrawSamplePhoto(QPainter& painter, const QRectF& rect, int variant) {
  painter.save();
  painter.setClipRect(rect);
  painter.setRenderHint(QPainter::Antialiasing);
  const double w = rect.width();
  const double h = rect.height();
  // Places points by fractions of the rectangle, so the scene stretches to any size.
  auto at = [&](double fx, double fy) {
    return QPointF(rect.left() + fx * w, rect.top() + fy * h);
  };
  const bool dusk = variant % 2 == 1;
  QLinearGradient sky(rect.topLeft(), at(0, 0.62));
  sky.setColorAt(0, dusk ? QColor(0x3b, 0x4a, 0x8c) : QColor(0x6f, 0xb1, 0xe6));
  sky.setColorAt(0.6, dusk ? QColor(0xe8, 0x8a, 0x6a) : QColor(0xbf, 0xe2, 0xf5));
  sky.setColorAt(1, dusk ? QColor(0xfb, 0xd0, 0x8c) : QColor(0xfd, 0xf2, 0xd6));
  painter.fillRect(rect, sky);
  const QPointF sun = at(0.68, dusk ? 0.5 : 0.24);
  QRadialGradient halo(sun, h * 0.35);
  halo.setColorAt(0, QColor(255, 245, 200, 230));
  halo.setColorAt(1, QColor(255, 240, 200, 0));
  painter.fillRect(rect, halo);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 250, 225));
  // Both radii come from the height, so the sun stays round in a wide picture.
  painter.drawEllipse(sun, h * 0.07, h * 0.07);

  // Fills from a wavy line down to the bottom edge, so hills must be painted from far to near.
  // Smaller fractions lie higher: base 0.55 with amplitude 0.07 keeps the line between 0.48 and
  // 0.62.
  auto ridge = [&](double base, double amplitude, double frequency, double phase, QColor colour) {
    QPainterPath path(at(0, 1));
    for (int i = 0; i <= 60; ++i) {
      const double fx = i / 60.0;
      const double fy = base - amplitude * (0.6 * std::sin(fx * frequency + phase) +
                                            0.4 * std::sin(fx * frequency * 2.3 + phase * 1.7));
      path.lineTo(at(fx, fy));
    }
    path.lineTo(at(1, 1));
    path.closeSubpath();
    painter.fillPath(path, colour);
  };
  ridge(0.55, 0.07, 5.0, 0.3 + variant, dusk ? QColor(0x8a, 0x6f, 0x9a) : QColor(0x8f, 0xae, 0xc8));
  ridge(0.63, 0.06, 7.0, 1.9 + variant, dusk ? QColor(0x5d, 0x4b, 0x70) : QColor(0x5f, 0x8f, 0x6a));
  // A lake mirrors the sky below the hills.
  QLinearGradient water(at(0, 0.68), at(0, 1));
  water.setColorAt(0, dusk ? QColor(0xe0, 0x9a, 0x7e) : QColor(0x9c, 0xcf, 0xe8));
  water.setColorAt(1, dusk ? QColor(0x42, 0x3c, 0x6a) : QColor(0x3b, 0x7c, 0xa8));
  painter.fillRect(QRectF(at(0, 0.68), at(1, 1)), water);
  painter.setBrush(QColor(255, 250, 225, 120));
  for (int i = 0; i < 5; ++i) {
    // The glints narrow from 0.12 to 0.048 of the width as they descend, the first centred under
    // the sun at 0.68.
    painter.drawRect(QRectF(at(0.62 + 0.02 * (i % 2), 0.71 + i * 0.035),
                            QSizeF(w * (0.12 - i * 0.018), h * 0.008)));
  }
  // The near shore is painted last so that it overlaps the water and the lower glints.
  ridge(0.8, 0.05, 4.0, 4.0 + variant, dusk ? QColor(0x2e, 0x2a, 0x40) : QColor(0x3d, 0x6b, 0x3f));
  painter.restore();
}

}  // namespace lumenfold::content
