#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/image.h"
#include "icons.h"
#include "model/art_table.h"
#include "ui/screen_kit.h"
#include "wording.h"

namespace lumenfold::content {

// One screen's buttons as its own table gives them, with the background
// they are drawn on.
struct ScreenButtons {
  std::string_view name;  // for previews
  Art background;
  QSize size;
  std::span<const Button> buttons;
};

std::vector<ScreenButtons> AllScreenButtons();

// Every rectangle a button is tested against (the create screen presses
// two of its buttons on a rectangle of their own).
std::vector<HitRect> RectsOfButton(const ScreenButtons& screen, const Button& button);

// Where the visible face of a button's art lies on its screen.
QRect ButtonFaceOnScreen(const Button& button);

// How a button's art is laid out, in art coordinates: the face, and on it
// the icon's box and the label's line.
struct ButtonLayout {
  QSize size;  // the whole art
  QRectF face;
  std::optional<Icon> icon;
  QRectF iconBox;
  QString label;
  QRectF labelBox;  // the label's line, with the sign after it
  QFont font;
  std::optional<Icon> sign;  // drawn after the label
  QRectF signBox;
};
ButtonLayout LayOutButton(Art normal, const Wording& lettering);

// The art, one picture per distinct name, in load order of first use, at
// `scale` pixels to the screen pixel (the pictures are that much bigger),
// lettered in the words of `lettering`, which notes every line it drew.
struct ArtPicture {
  std::string name;
  Image image;
};
std::vector<ArtPicture> MakeInterfaceArt(int scale, Wording& lettering);

}  // namespace lumenfold::content
