/*
 * Turns a profile and a print size into the numbers an output needs: size, scale, pixel format,
 * density, encoder type and font factors. Sizes come from the rows of kProfileRows through RowOf,
 * and TextFontFactorsOf builds on the scale that RenderSizeOf finds there. The functions keep no
 * state.
 */
#include "model/render_profile.h"

namespace lumenfold {

namespace {

const ProfileRow& RowOf(PrintSize size) {
  for (const ProfileRow& row : kProfileRows) {
    if (row.size == size) return row;
  }
  // A size without a row takes the last one, 6X4, so the returned reference is valid for any
  // value.
  return kProfileRows.back();
}

}  // namespace

RenderSize RenderSizeOf(RenderProfile profile, PrintSize size, int canvasWidth, int canvasHeight) {
  switch (profile) {
    case RenderProfile::StandardJpeg:
    case RenderProfile::WallpaperBmp:
      return RowOf(size).standard;
    case RenderProfile::HighResJpeg:
      return RowOf(size).highRes;
    case RenderProfile::ClipboardBmp:
      break;
  }
  return {canvasWidth, canvasHeight, 1.0};
}

PixelFormat PixelFormatOf(RenderProfile profile) {
  return profile == RenderProfile::ClipboardBmp ? PixelFormat::Rgb24 : PixelFormat::Argb32;
}

std::optional<int> FileDensityOf(RenderProfile profile) {
  switch (profile) {
    case RenderProfile::StandardJpeg:
      return 100;
    case RenderProfile::HighResJpeg:
      return 300;
    case RenderProfile::WallpaperBmp:
    case RenderProfile::ClipboardBmp:
      break;
  }
  return std::nullopt;
}

std::string_view EncoderMimeTypeOf(RenderProfile profile) {
  switch (profile) {
    case RenderProfile::StandardJpeg:
    case RenderProfile::HighResJpeg:
      return "image/jpeg";
    case RenderProfile::WallpaperBmp:
    case RenderProfile::ClipboardBmp:
      break;
  }
  return "image/bmp";
}

TextFontFactors TextFontFactorsOf(RenderProfile profile, PrintSize size) {
  // Only the scale is used, so the canvas size may be zero here.
  const double s = RenderSizeOf(profile, size, 0, 0).scale;
  switch (profile) {
    case RenderProfile::StandardJpeg:
    case RenderProfile::HighResJpeg: {
      const bool narrower = size == PrintSize::Size8X10 || size == PrintSize::Size4X6;
      // For 8X10, StandardJpeg gives 2.5 - 0.1 = 2.4 and HighResJpeg 7.4, while 10X8 keeps 2.0 and
      // 6.0.
      const double factor = narrower ? s - 0.1 : s;
      return {factor, factor};
    }
    case RenderProfile::WallpaperBmp:
      return {s, 1.0};
    case RenderProfile::ClipboardBmp:
      break;
  }
  return {1.0, 1.0};
}

}  // namespace lumenfold
