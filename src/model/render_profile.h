#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "base/image.h"
#include "model/composition.h"

namespace lumenfold {

// The four ways a composition is drawn to an image file.
enum class RenderProfile {
  StandardJpeg,  // 100 pixels per inch of the print
  HighResJpeg,   // 300 pixels per inch of the print
  WallpaperBmp,  // 100 pixels per inch, 32-bit BMP
  ClipboardBmp,  // the canvas's own size, 24-bit BMP
};

// Output size and the scale from canvas pixels to output pixels. The scale
// is a constant of the profile, not the output size over the canvas size:
// 4X6 reaches two columns past its right edge and 6X4 stops short of its
// bottom, while the frame always fills the whole output.
struct RenderSize {
  int width = 0;
  int height = 0;
  double scale = 1;
};

struct ProfileRow {
  PrintSize size;
  RenderSize standard;  // StandardJpeg and WallpaperBmp
  RenderSize highRes;
};
inline constexpr std::array<ProfileRow, 4> kProfileRows = {{
    {PrintSize::Size8X10, {800, 1000, 2.5}, {2400, 3000, 7.5}},
    {PrintSize::Size10X8, {1000, 800, 2.0}, {3000, 2400, 6.0}},
    {PrintSize::Size4X6, {400, 600, 1.5}, {1200, 1800, 4.5}},
    {PrintSize::Size6X4, {600, 400, 1.2}, {1800, 1200, 3.6}},
}};

// W, H and s of a profile for a print size. The clipboard takes the canvas
// client size (canvasWidth x canvasHeight of the composition) at scale 1.
RenderSize RenderSizeOf(RenderProfile profile, PrintSize size, int canvasWidth, int canvasHeight);

PixelFormat PixelFormatOf(RenderProfile profile);

// The density a profile's file records, in pixels per inch of the print, so
// that other programs print a JPEG at its true size: 100 for StandardJpeg,
// 300 for HighResJpeg. None for the bitmaps, which are made for the screen
// and keep the encoder's default.
std::optional<int> FileDensityOf(RenderProfile profile);
std::string_view EncoderMimeTypeOf(RenderProfile profile);

// The factors a profile applies to each text object's LOGFONT height and
// width: the JPEG profiles use s - 0.1 for 8X10 and 4X6 and s otherwise for
// both, the wallpaper scales the height only, the clipboard keeps the font.
struct TextFontFactors {
  double height = 1;
  double width = 1;
};
TextFontFactors TextFontFactorsOf(RenderProfile profile, PrintSize size);

}  // namespace lumenfold
