#pragma once

#include <gtest/gtest.h>

#include <QPainter>

#include "base/image.h"
#include "model/edit_history.h"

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

// Whether two states are the same creation: the photo and the display
// frame by their pixels (an undo may mirror the photo back or remake the
// frame rather than keep the very image), the rest as SameCreation tells.
inline ::testing::AssertionResult SameState(const Composition& a, const Composition& b) {
  Composition withPixelsOfB = a;
  withPixelsOfB.photo = b.photo;
  if (!SameCreation(withPixelsOfB, b))
    return ::testing::AssertionFailure() << "the creations differ";
  if (a.photo != b.photo) return ::testing::AssertionFailure() << "the photo's pixels differ";
  if (a.displayFrame != b.displayFrame) {
    return ::testing::AssertionFailure() << "the display frame's pixels differ";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace lumenfold::testing
