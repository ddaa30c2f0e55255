#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <vector>

#include "base/image.h"

namespace lumenfold::content {

// The house look of every screen: warm linen pages under a deep navy
// header, white cards, navy buttons that light up gold when pressed or
// chosen, one sans face for labels and one serif face for titles.
namespace palette {
inline const QColor kNavy{0x1f, 0x2a, 0x44};
inline const QColor kNavyDeep{0x15, 0x1d, 0x31};
inline const QColor kNavyLight{0x35, 0x47, 0x70};
inline const QColor kGold{0xf2, 0xb8, 0x3a};
inline const QColor kGoldLight{0xff, 0xdc, 0x7a};
inline const QColor kGoldDeep{0xc9, 0x8a, 0x12};
inline const QColor kCream{0xfb, 0xf5, 0xe6};
inline const QColor kLinenTop{0xf6, 0xf1, 0xe7};
inline const QColor kLinenBottom{0xe8, 0xe0, 0xcf};
inline const QColor kCard{0xff, 0xfd, 0xf8};
inline const QColor kCardEdge{0xdd, 0xd2, 0xbd};
inline const QColor kInk{0x22, 0x2a, 0x3a};
inline const QColor kInkSoft{0x6a, 0x65, 0x5a};
inline const QColor kWell{0xe9, 0xe3, 0xd6};
}  // namespace palette

// A blank picture of `logical` size at `scale` device pixels to the unit:
// a painter on it draws in logical units, and text, shapes and shadows come
// out at the device resolution.
Image ScaledCanvas(QSize logical, int scale,
                   QImage::Format format = QImage::Format_ARGB32_Premultiplied);
// The device pixels of a scaled picture as a plain one, as the packs hold it.
Image DevicePixels(Image image);

QFont LabelFont(int pixelSize, bool bold = true);
QFont TitleFont(int pixelSize);
QFont SerifItalicFont(int pixelSize);

// One horizontal and one vertical running-sum pass of a box of 2r+1
// pixels over a width x height field, edges repeated.
void BoxBlur(std::vector<float>& values, int width, int height, int r);

// A blurred copy of the shape's silhouette under it: offset down and right,
// fading out over blur pixels.
void DrawSoftShadow(QPainter& painter, const QPainterPath& shape, QPointF offset, double blur,
                    QColor color);

QPainterPath RoundedRect(const QRectF& rect, double radius);

// A white card with a fine edge and a soft shadow.
void DrawCard(QPainter& painter, const QRectF& rect, double radius = 12);
// A sunken area: darker, with shading along its top edge.
void DrawWell(QPainter& painter, const QRectF& rect, double radius, QColor fill = palette::kWell);

// The face of an image button: navy at rest, lit gold when pressed or
// chosen (sunken, with its content one pixel lower).
void DrawButtonFace(QPainter& painter, const QRectF& rect, double radius, bool lit);
QColor ButtonInk(bool lit);

void DrawCentredText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                     QColor color, int flags = Qt::AlignCenter);

// The linen page of an 800 x 600 screen with its navy header band.
void DrawScreenPage(QPainter& painter, int headerHeight);

// A small painted landscape, the stand-in photo of the splash and the tags.
void DrawSamplePhoto(QPainter& painter, const QRectF& rect, int variant);

// Deterministic value noise in 0..1 over the plane, smooth between integer
// lattice points.
double ValueNoise(double x, double y, std::uint32_t seed);
std::uint32_t Hash32(std::uint32_t value);

}  // namespace lumenfold::content
