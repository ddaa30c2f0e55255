#pragma once

#include <QPainter>

#include "base/image.h"

namespace lumenfold::testing {

inline constexpr QRgb kRed = qRgb(255, 0, 0);
inline constexpr QRgb kGreen = qRgb(0, 255, 0);
inline constexpr QRgb kBlue = qRgb(0, 0, 255);
inline constexpr QRgb kWhite = qRgb(255, 255, 255);

// A 600x400 photo, red on the left half and green on the right: where its
// halves land shows placement, turning and mirroring at a glance.
inline Image HalvesPhoto() {
  Image photo(600, 400, QImage::Format_RGB32);
  photo.fill(kRed);
  QPainter(&photo).fillRect(300, 0, 300, 400, QColor(kGreen));
  return photo;
}

}  // namespace lumenfold::testing
