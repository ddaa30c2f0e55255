#pragma once

#include <QPoint>
#include <QRect>
#include <span>
#include <string>
#include <vector>

#include "base/image.h"
#include "model/art_table.h"
#include "ui/screen_kit.h"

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

// The art, one picture per distinct name, in load order of first use.
struct ArtPicture {
  std::string name;
  Image image;
};
std::vector<ArtPicture> MakeInterfaceArt();

}  // namespace lumenfold::content
