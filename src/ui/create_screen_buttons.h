#pragma once

#include <QRect>
#include <array>

#include "model/composition.h"
#include "ui/screen_kit.h"

namespace lumenfold {

// What each button of the create screen does on release.
enum CreateAction : int {
  // Values start at 0 and rise by one without gaps, as indexing the table requires.
  kCreateBack,
  kCreateSize8X10,
  kCreateSize10X8,
  kCreateSize4X6,
  kCreateSize6X4,
  kCreateSaveJpeg,
  kCreateSaveHighRes,
  kCreateWallpaper,
  kCreateEmail,
  kCreatePrint,
  kCreateGrow,
  kCreateShrink,
  kCreateLoadFrame,
  kCreateLoadPhoto,
  kCreateNextFrame,
  kCreatePreviousFrame,
  kCreateMatte,
  kCreateEditText,
  kCreateFlipH,
  kCreateFlipV,
  // Its value, 20, is the highest index of the table. Unlike the others it acts while pressed, so
  // its release runs no action.
  kCreateRotate,
};

// The art's hint line under the output buttons, where the program offers F
// when the photo leaves the frame's opening uncovered.
inline constexpr QRect kFillHintRect(150, 551, 512, 26);

// The 21 buttons in drawing order (which is also the order release actions
// run in). The hit rectangle is the release rectangle.
inline constexpr std::array<Button, 21> kCreateButtons = {{
    {Art::CreateBack, Art::CreateBackOver, {702, 544}, {702, 784, 544, 584}, kCreateBack},
    {Art::Size8X10, Art::Size8X10Over, {494, 18}, {494, 573, 18, 52}, kCreateSize8X10},
    {Art::Size10X8, Art::Size10X8Over, {572, 18}, {573, 648, 18, 52}, kCreateSize10X8},
    {Art::Size4X6, Art::Size4X6Over, {647, 18}, {648, 722, 18, 52}, kCreateSize4X6},
    {Art::Size6X4, Art::Size6X4Over, {722, 18}, {722, 800, 18, 52}, kCreateSize6X4},
    {Art::SaveAs, Art::SaveAsOver, {150, 508}, {150, 252, 510, 542}, kCreateSaveJpeg},
    {Art::SaveHighRes, Art::SaveHighResOver, {252, 508}, {252, 354, 510, 542}, kCreateSaveHighRes},
    {Art::Wallpaper, Art::WallpaperOver, {354, 508}, {354, 456, 510, 542}, kCreateWallpaper},
    {Art::Email, Art::EmailOver, {456, 508}, {456, 560, 510, 542}, kCreateEmail},
    {Art::Print, Art::PrintOver, {560, 508}, {560, 662, 510, 542}, kCreatePrint},
    {Art::Grow, Art::GrowOver, {719, 94}, {719, 770, 94, 144}, kCreateGrow},
    {Art::Shrink, Art::ShrinkOver, {719, 166}, {719, 770, 166, 220}, kCreateShrink},
    {Art::LoadFrame, Art::LoadFrameOver, {710, 267}, {710, 778, 267, 306}, kCreateLoadFrame},
    {Art::LoadPhoto, Art::LoadPhotoOver, {710, 330}, {710, 778, 330, 373}, kCreateLoadPhoto},
    {Art::NextFrame, Art::NextFrameOver, {752, 419}, {752, 788, 419, 456}, kCreateNextFrame},
    {Art::PreviousFrame,
     Art::PreviousFrameOver,
     {703, 419},
     {703, 738, 419, 456},
     kCreatePreviousFrame},
    {Art::PickMatte, Art::PickMatteOver, {27, 116}, {48, 100, 119, 163}, kCreateMatte},
    {Art::EditText, Art::EditTextOver, {45, 189}, {48, 98, 190, 242}, kCreateEditText},
    {Art::FlipH, Art::FlipHOver, {32, 262}, {48, 98, 268, 316}, kCreateFlipH},
    {Art::FlipV, Art::FlipVOver, {38, 338}, {48, 98, 342, 390}, kCreateFlipV},
    {Art::Rotate, Art::RotateOver, {46, 415}, {48, 98, 418, 466}, kCreateRotate},
}};

// The rectangle a press shows the pressed art for. Two buttons press on a
// different rectangle than they release on.
constexpr HitRect CreatePressRect(const Button& button) {
  switch (button.action) {
    case kCreateMatte:
      // Two pixels narrower on the right than the release rectangle: a point at x 99, y 130 lies
      // in the release area but shows no pressed art.
      return {48, 98, 119, 163};
    case kCreateLoadFrame:
      // Starts two pixels further right than the release rectangle, so x 711 counts for a release
      // but not for a press.
      return {712, 778, 267, 306};
    default:
      return button.hit;
  }
}

// The print-size button of each size code.
constexpr int CreateActionOfPrintSize(PrintSize size) {
  // Without a default label, compilers can warn when a new PrintSize value has no case here.
  switch (size) {
    case PrintSize::Size8X10:
      return kCreateSize8X10;
    case PrintSize::Size10X8:
      return kCreateSize10X8;
    case PrintSize::Size4X6:
      return kCreateSize4X6;
    case PrintSize::Size6X4:
      return kCreateSize6X4;
  }
  // Reached only by a value that matches no case, such as an integer cast to PrintSize; the 6X4
  // button then shows as selected.
  return kCreateSize6X4;
}

}  // namespace lumenfold
