#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace lumenfold::content {

// Line icons of the buttons, drawn to fit a square box in one colour.
enum class Icon {
  Photo,
  Frame,
  Download,
  Projects,
  Gear,
  Power,
  Palette,
  Text,
  FlipH,
  FlipV,
  Rotate,
  Save,
  SaveHiRes,
  Monitor,
  Envelope,
  Printer,
  ZoomIn,
  ZoomOut,
  ChevronLeft,
  ChevronRight,
  Back,
  Folder,
  FullScreen,
  Windowed,
  Globe,
  Refresh,
  Help,
  Check,
  Cross,
  ArrowLeftRight,  // a double-headed arrow, to follow a label
  ArrowUpDown,
};

void DrawIcon(QPainter& painter, Icon icon, const QRectF& box, QColor colour);

}  // namespace lumenfold::content
