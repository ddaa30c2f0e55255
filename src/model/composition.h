#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/color.h"
#include "base/image.h"
#include "base/log_font.h"
#include "formats/project_file.h"
#include "model/size_frame.h"

namespace lumenfold {

struct PhotoSource;

struct PrintSizeInfo {
  PrintSize size;
  std::string_view label;  // also the size's folder in the frame library
  int canvasWidth;
  int canvasHeight;
  int canvasX;  // canvas position inside the create screen
  int canvasY;
  bool landscape;
};

inline constexpr std::array<PrintSizeInfo, 4> kPrintSizes = {{
    {PrintSize::Size8X10, "8X10", 320, 400, 238, 82, false},
    {PrintSize::Size10X8, "10X8", 500, 400, 164, 82, true},
    {PrintSize::Size4X6, "4X6", 268, 400, 256, 82, false},
    {PrintSize::Size6X4, "6X4", 500, 332, 164, 116, true},
}};

// The table row of a code; none for a code that is not a print size.
constexpr const PrintSizeInfo* FindPrintSize(std::int32_t code) {
  for (const PrintSizeInfo& info : kPrintSizes) {
    if (std::int32_t(info.size) == code) return &info;
  }
  return nullptr;
}
constexpr const PrintSizeInfo& InfoOf(PrintSize size) {
  return *FindPrintSize(std::int32_t(size));
}

// The one creation being edited. Images are owned here; a null image is none.
struct Composition {
  PrintSize printSize = PrintSize::Size6X4;
  std::int32_t canvasWidth = 500;
  std::int32_t canvasHeight = 400;
  // Device pixels per canvas pixel where the canvas was last drawn: the
  // display frame is made at the canvas size times this.
  double canvasDeviceScale = 1.0;
  bool landscape = false;

  Image photo;  // flips already applied to its pixels
  // The size the photo is placed by when its pixels were decoded for the
  // canvas or for one output only and may be fewer; empty: the photo's own
  // size.
  QSize photoPlacedSize;
  // Where the photo came from, to decode it again at the size a zoom or an
  // output draws it; none for a photo that is only its pixels.
  std::shared_ptr<const PhotoSource> photoSource;
  std::string photoPath;  // at most 255 bytes
  std::int32_t photoX = 0;
  std::int32_t photoY = 0;
  double zoom = 1.0;
  float angle = 0;
  bool flipX = false;
  bool flipY = false;
  ColorRef matteColor = 0;

  std::array<SizeFrame, 4> sizeFrames;  // in the order of kPrintSizes
  Image displayFrame;  // the frame of printSize at the canvas's device pixels, premultiplied
  std::string frameGroup;
  std::string frameName;
  std::int32_t frameIndex = 0;
  std::int32_t frameCount = 0;

  std::array<TextObject, kTextSlots> texts;
  // A slot's words as typed (UTF-8, lines ended by CR LF) where its 8-bit
  // text holds only their nearest Latin-1 form; empty where that is exact.
  std::array<std::string, kTextSlots> exactTexts;
  std::int32_t textCount = 0;
  std::int32_t currentText = -1;
  bool textSelected = false;

  std::int32_t projectNumber = 0;
  // Whether the photo's pixels were turned upright from the orientation its
  // file records; a project saved before photos were turned reopens as stored.
  bool photoUpright = true;
};

// Index of a print size in kPrintSizes and in Composition::sizeFrames.
constexpr std::size_t SizeIndex(PrintSize size) {
  for (std::size_t i = 0; i < kPrintSizes.size(); ++i) {
    if (kPrintSizes[i].size == size) return i;
  }
  return 0;
}

}  // namespace lumenfold
