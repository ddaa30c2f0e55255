#pragma once

#include <QPoint>
#include <QRect>
#include <array>

#include "model/art_table.h"
#include "ui/screen_kit.h"

namespace lumenfold {

// What a button of the text pop-up does.
enum TextEditorAction : int {
  kTextEditorOk,
  kTextEditorCancel,
  kTextEditorColor,
  kTextEditorBold,    // toggles on press; its second art shows "on"
  kTextEditorItalic,  // likewise
};

inline constexpr std::array<Button, 5> kTextEditorButtons = {{
    {Art::Ok, Art::OkOver, {293, 84}, {293, 399, 84, 186}, kTextEditorOk},
    {Art::Cancel, Art::CancelOver, {302, 353}, {302, 344, 353, 400}, kTextEditorCancel},
    {Art::Color, Art::ColorOver, {344, 214}, {344, 406, 214, 270}, kTextEditorColor},
    {Art::Bold, Art::BoldOver, {222, 215}, {222, 276, 215, 268}, kTextEditorBold},
    {Art::Italic, Art::ItalicOver, {286, 215}, {286, 340, 215, 268}, kTextEditorItalic},
}};

// The pop-up's own size and the places of its two controls.
inline constexpr int kTextPopupWidth = 412;
inline constexpr int kTextPopupHeight = 413;
inline constexpr QRect kTextFieldArea{30, 72, 251, 128};
inline constexpr QRect kFontListArea{24, 252, 190, 160};

}  // namespace lumenfold
