#include "interface_art.h"

#include <QLinearGradient>
#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "backgrounds.h"
#include "icons.h"
#include "style.h"
#include "ui/create_screen_buttons.h"
#include "ui/frame_browser_buttons.h"
#include "ui/main_menu_buttons.h"
#include "ui/options_buttons.h"
#include "ui/project_browser_buttons.h"
#include "ui/text_editor_buttons.h"

namespace lumenfold::content {

// The order counts: AllFaces builds its lists in this order and GeometryOf pairs the two by index.
// Each size is the window that FacesOnScreen keeps the faces in. The spans refer to the button
// tables without copying them, so the tables must outlive the result.
std::vector<ScreenButtons> AllScreenButtons() {
  return {
      {"main_menu", Art::MainBg, {800, 600}, kMainMenuButtons},
      {"create", Art::FramePhotoBg, {800, 600}, kCreateButtons},
      {"frame_browser", Art::ViewFramesBg, {800, 600}, kFrameBrowserButtons},
      {"project_browser", Art::ViewProjectsBg, {800, 600}, kProjectBrowserButtons},
      {"options", Art::OptionsBg, {800, 600}, kOptionsButtons},
      {"text_popup", Art::PopFontBg, {kTextPopupWidth, kTextPopupHeight}, kTextEditorButtons},
  };
}

// The button's own hit rectangle comes first, and on the FramePhotoBg screen the one from
// CreatePressRect follows. Callers have to respect both: HitInterior intersects them to find the
// face, while GeometryOf takes their furthest edges to find the art's size.
std::vector<HitRect> RectsOfButton(const ScreenButtons& screen, const Button& button) {
  std::vector<HitRect> rects{button.hit};
  if (screen.background == Art::FramePhotoBg) rects.push_back(CreatePressRect(button));
  return rects;
}

namespace {

// Room past the covered rectangle for the button's soft shadow.
constexpr int kShadowRoom = 3;
// The least space between the faces of two buttons, and between a face and
// the edge of its window.
constexpr int kFaceGap = 6;
// On an 800 by 600 screen this keeps faces within 5 to 794 across and 5 to 594 down.
constexpr int kEdgeMargin = 5;

// Rows of choices whose faces stand at even steps, whatever their hit
// rectangles' spacing (the rectangles themselves are uneven).
constexpr std::array<std::array<Art, 5>, 2> kEvenRowsOfFive = {{
    {Art::GrowStep1, Art::GrowStep2, Art::GrowStep3, Art::GrowStep4, Art::GrowStep5},
    {Art::RotStep1, Art::RotStep2, Art::RotStep3, Art::RotStep4, Art::RotStep5},
}};
// Separate from the rows of five because the array length differs; the evenOut lambda in
// FacesOnScreen is generic so that it can take either.
constexpr std::array<Art, 3> kEvenRowOfThree = {Art::Quality30, Art::Quality60, Art::Quality100};

// Where the program writes on a screen over its background: faces keep out.
std::vector<QRect> WrittenAreas(const ScreenButtons& screen) {
  // Stays empty for the other screens, whose faces are then not cut for text.
  std::vector<QRect> areas;
  if (screen.background == Art::ViewFramesBg) {
    // A frame's name, one line centred in its name rectangle.
    constexpr int kNameLine = 20;
    for (const FrameBrowserCell& cell : kFrameBrowserCells) {
      const QRect name = cell.nameRect;
      // A name rectangle centred on y 200 gives the rows 190 to 209, at the rectangle's full
      // width.
      areas.push_back(
          QRect(name.left(), name.center().y() - kNameLine / 2, name.width(), kNameLine));
    }
  }
  return areas;
}

// The points that hit the button in every one of its uses on the screen,
// and that lie on its art (from its drawn-at point on).
QRect HitInterior(const ScreenButtons& screen, const Button& button) {
  // The optional marks that no rectangle has been seen yet. Starting from an empty QRect instead
  // would make each intersection empty.
  std::optional<QRect> inside;
  for (const HitRect& hit : RectsOfButton(screen, button)) {
    // The edges of a hit rectangle do not count as hits, and the corners given to QRect are
    // inclusive, so left 10 and right 50 give the columns 11 to 49. The drawn-at point takes over
    // where it lies further in, since the art has no pixels before it.
    const QRect r(QPoint(std::max(hit.left + 1, button.drawnAt.x()),
                         std::max(hit.top + 1, button.drawnAt.y())),
                  QPoint(hit.right - 1, hit.bottom - 1));
    inside = inside ? inside->intersected(r) : r;
  }
  return inside.value_or(QRect());
}

// Moves the facing sides of two faces apart until kFaceGap lies between
// them, each giving half.
void KeepApart(QRect& a, QRect& b) {
  // The tests ask whether the faces share rows and whether they share columns. If just one holds,
  // they stand side by side or one above the other and can be parted along one axis. If both hold
  // they overlap, if neither does they lie diagonally, and either way they are left as they are.
  const bool besideEachOther = a.top() <= b.bottom() && b.top() <= a.bottom();
  const bool aboveEachOther = a.left() <= b.right() && b.left() <= a.right();
  auto part = [](int& lowEnd, int& highStart) {
    // QRect ends are inclusive: a low end of 99 and a high start of 102 have two free pixels
    // between them, 100 and 101. Four more are needed, so the ends move to 97 and 104. When the
    // need is odd, the high side gives the extra pixel.
    const int gap = highStart - lowEnd - 1;
    if (gap >= kFaceGap) return;
    const int need = kFaceGap - gap;
    lowEnd -= need / 2;
    highStart += need - need / 2;
  };
  if (besideEachOther && !aboveEachOther) {
    int aEnd = a.right(), bEnd = b.right(), aStart = a.left(), bStart = b.left();
    if (a.center().x() < b.center().x()) {
      part(aEnd, bStart);
    } else {
      part(bEnd, aStart);
    }
    // setLeft and setRight each move one edge and leave the opposite one in place, so parting
    // shrinks the faces and does not shift them.
    a.setLeft(aStart), a.setRight(aEnd), b.setLeft(bStart), b.setRight(bEnd);
  } else if (aboveEachOther && !besideEachOther) {
    int aEnd = a.bottom(), bEnd = b.bottom(), aStart = a.top(), bStart = b.top();
    if (a.center().y() < b.center().y()) {
      part(aEnd, bStart);
    } else {
      part(bEnd, aStart);
    }
    a.setTop(aStart), a.setBottom(aEnd), b.setTop(bStart), b.setBottom(bEnd);
  }
}

// Faces of equal width at an even step, each inside the room it has: the
// widest such row.
void EvenOut(std::vector<QRect*> row) {
  if (row.size() < 2) return;
  const int first = row.front()->left();
  int bestWidth = 0, bestStart = 0, bestStep = 0;
  // Tries whole-pixel steps and starts, and for each pair takes the width that the tightest room
  // allows. Rooms of 0 to 9 and 14 to 21 end with start 2, step 12 and width 8, which puts the
  // faces at 2 to 9 and 14 to 21.
  for (int step = 1; step <= row.back()->right() - first; ++step) {
    for (int start = first; start <= row.front()->right(); ++start) {
      int width = row.front()->right() - start + 1;
      bool fits = true;
      for (std::size_t i = 0; i < row.size() && fits; ++i) {
        const int left = start + int(i) * step;
        // A face may not begin before its own room. Its right end is held by the minimum below,
        // which drops to zero or less when a face would start past its room, and such a width
        // cannot beat bestWidth.
        fits = left >= row[i]->left();
        width = std::min(width, row[i]->right() - left + 1);
      }
      // A width below the step keeps neighbours from touching. Because the comparison is strict,
      // the first of equally wide rows stays: the one with the smallest step, then the leftmost
      // start.
      if (fits && width > bestWidth && width < step) {
        bestWidth = width, bestStart = start, bestStep = step;
      }
    }
  }
  // No even row fits into the rooms, so the faces keep their uneven places.
  if (bestWidth == 0) return;
  for (std::size_t i = 0; i < row.size(); ++i) {
    // setLeft holds the right edge and thereby changes the width, so setWidth must come after it.
    row[i]->setLeft(bestStart + int(i) * bestStep);
    row[i]->setWidth(bestWidth);
  }
}

// Every button's face on its screen, in the order of the screen's table.
std::vector<QRect> FacesOnScreen(const ScreenButtons& screen) {
  // Indexed like screen.buttons, which faceOf and GeometryOf rely on, so a face may become empty
  // but must not be dropped or moved.
  std::vector<QRect> faces;
  for (const Button& button : screen.buttons) faces.push_back(HitInterior(screen, button));
  // Takes each pair once. Parting only shrinks faces, so a gap opened for one pair is not closed
  // again by a later pair.
  for (std::size_t i = 0; i < faces.size(); ++i) {
    for (std::size_t j = i + 1; j < faces.size(); ++j) KeepApart(faces[i], faces[j]);
  }
  const QRect window = QRect(QPoint(0, 0), screen.size)
                           .adjusted(kEdgeMargin, kEdgeMargin, -kEdgeMargin, -kEdgeMargin);
  for (QRect& face : faces) {
    face = face.intersected(window);
    for (const QRect& written : WrittenAreas(screen)) {
      if (!face.intersects(written)) continue;
      // Give up the thinner strip.
      if (written.bottom() - face.top() < face.bottom() - written.top()) {
        face.setTop(written.bottom() + 1 + kFaceGap / 2);
      } else {
        // For a face on rows 100 to 139 and text on rows 130 to 149 the comparison is 49 against
        // 9, so the bottom is cut. It moves to 126, and rows 127 to 129 stay clear.
        face.setBottom(written.top() - 1 - kFaceGap / 2);
      }
    }
  }
  // Finds a face by its button's normal art and gives null when this screen lacks it. The pointer
  // leads into faces, so that vector must not grow while a row is being evened.
  auto faceOf = [&](Art art) -> QRect* {
    for (std::size_t i = 0; i < screen.buttons.size(); ++i) {
      if (screen.buttons[i].normal == art) return &faces[i];
    }
    return nullptr;
  };
  auto evenOut = [&](const auto& arts) {
    std::vector<QRect*> row;
    for (const Art art : arts) {
      if (QRect* face = faceOf(art)) row.push_back(face);
    }
    // A row is evened only when the screen has the whole of it; with some of its arts missing, the
    // faces stay as they are.
    if (row.size() == arts.size()) EvenOut(row);
  };
  // Evening comes last because it treats each face as the room available and stays inside it. The
  // gaps, margins and text areas settled above therefore still hold afterwards.
  for (const auto& row : kEvenRowsOfFive) evenOut(row);
  evenOut(kEvenRowOfThree);
  return faces;
}

// The art rectangle must hold every point that hits, from the drawn-at point
// on; the face the user sees lies inside what every use of the art hits.
struct ArtGeometry {
  QSize size;
  QRect face;  // in art coordinates
};

// The faces of every screen, worked out once.
const std::vector<std::vector<QRect>>& AllFaces() {
  // Built on the first call and kept, since GeometryOf asks for it with each art. The outer index
  // follows AllScreenButtons and the inner one the screen's button table.
  static const std::vector<std::vector<QRect>> faces = [] {
    std::vector<std::vector<QRect>> all;
    for (const ScreenButtons& screen : AllScreenButtons()) all.push_back(FacesOnScreen(screen));
    return all;
  }();
  return faces;
}

// Gathers the uses of one picture over the screens. The size is the largest that a use needs and
// the face is the part common to them, because a single picture has to serve them. Art that no
// button has as its normal art gets a size of 3 by 3, the shadow room alone, and an empty face.
ArtGeometry GeometryOf(Art normal) {
  int width = 0;
  int height = 0;
  std::optional<QRect> face;
  const std::vector<ScreenButtons> screens = AllScreenButtons();
  for (std::size_t s = 0; s < screens.size(); ++s) {
    const ScreenButtons& screen = screens[s];
    const std::vector<QRect>& faces = AllFaces()[s];
    for (std::size_t i = 0; i < screen.buttons.size(); ++i) {
      const Button& button = screen.buttons[i];
      // Compared by name and not by enum value, because arts with the same name share one picture.
      if (ArtName(button.normal) != ArtName(normal)) continue;
      for (const HitRect& hit : RectsOfButton(screen, button)) {
        // hit.right lies just outside the hits. With the art drawn at x 100 and a right edge of
        // 180, the last hitting column is at offset 79, so a width of 80 holds it, and the shadow
        // room makes that 83.
        width = std::max(width, hit.right - button.drawnAt.x());
        height = std::max(height, hit.bottom - button.drawnAt.y());
      }
      // Uses stand at different places on their screens, so their faces can be intersected only
      // after being moved into art coordinates.
      const QRect here = faces[i].translated(-button.drawnAt);
      face = face ? face->intersected(here) : here;
    }
  }
  return {QSize(width + kShadowRoom, height + kShadowRoom), face.value_or(QRect())};
}

// Auto shows whatever the look provides, label, icon or both; the other two suppress one of them
// even if it is set.
enum class Layout { Auto, IconOnly, LabelOnly };

// What a button shows, chosen by its art alone; LayOutButton decides where it goes. The defaults
// let an icon-only entry leave out the font and the sign.
struct Look {
  QString label;
  std::optional<Icon> icon;
  Layout layout = Layout::Auto;
  QFont font = LabelFont(12);
  std::optional<Icon> afterLabel = {};  // a small sign drawn after the label
};

Look LookOf(Art art, const Wording& lettering) {
  switch (art) {
    case Art::Exit:
      return {lettering.ButtonWords(art), Icon::Power, Layout::Auto, LabelFont(15)};
    case Art::FramePhoto:
      return {lettering.ButtonWords(art), Icon::Photo, Layout::Auto, LabelFont(17)};
    case Art::ViewFrames:
      return {lettering.ButtonWords(art), Icon::Frame, Layout::Auto, LabelFont(17)};
    case Art::AddFrames:
      return {lettering.ButtonWords(art), Icon::Download, Layout::Auto, LabelFont(17)};
    case Art::ViewProjects:
      return {lettering.ButtonWords(art), Icon::Projects, Layout::Auto, LabelFont(17)};
    case Art::Options:
      return {lettering.ButtonWords(art), Icon::Gear, Layout::Auto, LabelFont(17)};
    case Art::CreateBack:
      return {lettering.ButtonWords(art), Icon::Back, Layout::Auto, LabelFont(11)};
    case Art::Size8X10:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, LabelFont(14)};
    case Art::Size10X8:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, LabelFont(14)};
    case Art::Size4X6:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, LabelFont(14)};
    case Art::Size6X4:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, LabelFont(14)};
    case Art::SaveAs:
      return {lettering.ButtonWords(art), Icon::Save, Layout::Auto, LabelFont(11)};
    case Art::SaveHighRes:
      return {lettering.ButtonWords(art), Icon::SaveHiRes, Layout::Auto, LabelFont(11)};
    case Art::Wallpaper:
      return {lettering.ButtonWords(art), Icon::Monitor, Layout::Auto, LabelFont(11)};
    case Art::Email:
      return {lettering.ButtonWords(art), Icon::Envelope, Layout::Auto, LabelFont(11)};
    case Art::Print:
      return {lettering.ButtonWords(art), Icon::Printer, Layout::Auto, LabelFont(11)};
    case Art::Grow:
      return {lettering.ButtonWords(art), Icon::ZoomIn, Layout::Auto, LabelFont(11)};
    case Art::Shrink:
      return {lettering.ButtonWords(art), Icon::ZoomOut, Layout::Auto, LabelFont(11)};
    case Art::LoadFrame:
      return {lettering.ButtonWords(art), Icon::Frame, Layout::Auto, LabelFont(11)};
    case Art::LoadPhoto:
      return {lettering.ButtonWords(art), Icon::Photo, Layout::Auto, LabelFont(11)};
    case Art::NextFrame:
      return {QString(), Icon::ChevronRight, Layout::IconOnly};
    case Art::PreviousFrame:
      return {QString(), Icon::ChevronLeft, Layout::IconOnly};
    case Art::PickMatte:
      return {lettering.ButtonWords(art), Icon::Palette, Layout::Auto, LabelFont(11)};
    case Art::EditText:
      return {lettering.ButtonWords(art), Icon::Text, Layout::Auto, LabelFont(11)};
    case Art::FlipH:
      return {lettering.ButtonWords(art), Icon::FlipH, Layout::Auto, LabelFont(11),
              Icon::ArrowLeftRight};
    case Art::FlipV:
      return {lettering.ButtonWords(art), Icon::FlipV, Layout::Auto, LabelFont(11),
              Icon::ArrowUpDown};
    case Art::Rotate:
      return {lettering.ButtonWords(art), Icon::Rotate, Layout::Auto, LabelFont(11)};
    case Art::FramesPrev:
    case Art::ProjectsPrev:
      return {QString(), Icon::ChevronLeft, Layout::IconOnly};
    case Art::FramesNext:
    case Art::ProjectsNext:
      return {QString(), Icon::ChevronRight, Layout::IconOnly};
    case Art::FullScreen:
      return {QString(), Icon::FullScreen, Layout::IconOnly};
    case Art::Windowed:
      return {QString(), Icon::Windowed, Layout::IconOnly};
    case Art::Website:
      return {lettering.ButtonWords(art), Icon::Globe, Layout::Auto, LabelFont(14)};
    case Art::Updates:
      return {lettering.ButtonWords(art), Icon::Refresh, Layout::Auto, LabelFont(14)};
    case Art::Support:
      return {lettering.ButtonWords(art), Icon::Help, Layout::Auto, LabelFont(14)};
    case Art::Folder:
      return {QString(), Icon::Folder, Layout::IconOnly};
    case Art::Quality30:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, LabelFont(17)};
    case Art::Quality60:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, LabelFont(17)};
    case Art::Quality100:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, LabelFont(17)};
    case Art::GrowStep1:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::GrowStep2:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::GrowStep3:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::GrowStep4:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::GrowStep5:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::RotStep1:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::RotStep2:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::RotStep3:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::RotStep4:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::RotStep5:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::Ok:
      return {lettering.ButtonWords(art), Icon::Check, Layout::Auto, LabelFont(22)};
    case Art::Cancel:
      return {lettering.ButtonWords(art), Icon::Cross, Layout::Auto, LabelFont(10)};
    case Art::Color:
      return {lettering.ButtonWords(art), Icon::Palette, Layout::Auto, LabelFont(11)};
    case Art::Bold:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, TitleFont(26)};
    case Art::Italic:
      return {lettering.ButtonWords(art), {}, Layout::LabelOnly, SerifItalicFont(30)};
    default:
      return {};
  }
}

ButtonLayout LayOutLook(const ArtGeometry& geometry, const Look& look) {
  ButtonLayout layout;
  layout.size = geometry.size;
  layout.face = QRectF(geometry.face);
  layout.font = look.font;
  const QRectF face = layout.face;
  const bool hasLabel = !look.label.isEmpty() && look.layout != Layout::IconOnly;
  const bool hasIcon = look.icon && look.layout != Layout::LabelOnly;
  if (hasLabel) layout.label = look.label;
  if (hasIcon) layout.icon = look.icon;
  const QFontMetricsF metrics(look.font);
  // A sign after the label is as tall as a capital and a little more.
  const double signSize = look.afterLabel ? std::round(metrics.capHeight() * 1.3) : 0;
  const double signRoom = look.afterLabel ? signSize + 3 : 0;
  if (hasLabel && hasIcon) {
    const double textWidth = metrics.horizontalAdvance(look.label) + signRoom;
    const double textHeight = metrics.height();
    const bool row = face.width() >= 90 || face.width() > face.height() * 2.2;
    if (row) {
      const double iconSize = std::min(face.height() * 0.56, 26.0);
      const double gap = iconSize * 0.4;
      const double total = iconSize + gap + textWidth;
      const double left = face.center().x() - total / 2;
      layout.iconBox = QRectF(left, face.center().y() - iconSize / 2, iconSize, iconSize);
      layout.labelBox =
          QRectF(left + iconSize + gap, face.center().y() - textHeight / 2, textWidth, textHeight);
    } else {
      const double iconSize = std::min({face.height() - textHeight - 8, face.width() * 0.5, 40.0});
      const double total = iconSize + 2 + textHeight;
      const double top = face.center().y() - total / 2;
      layout.iconBox = QRectF(face.center().x() - iconSize / 2, top, iconSize, iconSize);
      layout.labelBox =
          QRectF(face.center().x() - textWidth / 2, top + iconSize + 2, textWidth, textHeight);
    }
  } else if (hasIcon) {
    const double iconSize = std::min(face.width(), face.height()) * 0.58;
    layout.iconBox = QRectF(face.center().x() - iconSize / 2, face.center().y() - iconSize / 2,
                            iconSize, iconSize);
  } else if (hasLabel) {
    const double textWidth = metrics.horizontalAdvance(look.label) + signRoom;
    const double textHeight = metrics.height();
    layout.labelBox = QRectF(face.center().x() - textWidth / 2, face.center().y() - textHeight / 2,
                             textWidth, textHeight);
  }
  if (hasLabel && look.afterLabel) {
    layout.sign = look.afterLabel;
    const double capMiddle = layout.labelBox.top() + metrics.ascent() - metrics.capHeight() / 2;
    layout.signBox =
        QRectF(layout.labelBox.right() - signSize, capMiddle - signSize / 2, signSize, signSize);
  }
  return layout;
}

// The smallest size a button's words are set at to fit its face.
constexpr int kSmallestLabelPixels = 10;

}  // namespace

ButtonLayout LayOutButton(Art normal, const Wording& lettering) {
  const ArtGeometry geometry = GeometryOf(normal);
  Look look = LookOf(normal, lettering);
  ButtonLayout layout = LayOutLook(geometry, look);
  // Words too wide for the face at the button's size (a longer word in
  // another language) are set a pixel smaller at a time, down to the
  // smallest size; past that the words themselves must be shorter.
  auto fits = [](const ButtonLayout& l) {
    return l.label.isEmpty() ||
           (l.labelBox.left() >= l.face.left() && l.labelBox.right() <= l.face.right());
  };
  while (!fits(layout) && look.font.pixelSize() > kSmallestLabelPixels) {
    look.font.setPixelSize(look.font.pixelSize() - 1);
    layout = LayOutLook(geometry, look);
  }
  return layout;
}

namespace {

Image DrawButtonArt(Art normal, bool lit, int scale, Wording& lettering) {
  const ButtonLayout layout = LayOutButton(normal, lettering);
  Image image = ScaledCanvas(layout.size, scale);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF face = layout.face;
  const double radius = std::min(9.0, std::min(face.width(), face.height()) * 0.24);
  DrawButtonFace(p, face, radius, lit);
  // A lit face is sunken: its content sits one pixel lower.
  const QPointF sink(0, lit ? 1 : 0);
  const QColor ink = ButtonInk(lit);
  if (layout.icon) DrawIcon(p, *layout.icon, layout.iconBox.translated(sink), ink);
  if (!layout.label.isEmpty()) {
    const double signRoom = layout.sign ? layout.labelBox.right() - layout.signBox.left() + 3 : 0;
    // The words keep to the face.
    lettering.Draw(p, layout.labelBox.translated(sink).adjusted(-2, 0, 2 - signRoom, 0), face,
                   layout.label, layout.font, ink);
  }
  if (layout.sign) DrawIcon(p, *layout.sign, layout.signBox.translated(sink), ink);
  p.end();
  return DevicePixels(image);
}

// The cell overlays are drawn at 65% opacity over a picture; they are made
// strong enough to read through that.
constexpr QSize kOverlaySize{222, 136};

Image DrawOverlay(bool deleting, int scale, Wording& lettering) {
  Image image = ScaledCanvas(kOverlaySize, scale);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(QPointF(0, 0), QSizeF(kOverlaySize)).adjusted(1, 1, -1, -1);
  const QColor tint = deleting ? QColor(0xb3, 0x26, 0x2e, 235) : QColor(0x15, 0x1d, 0x31, 225);
  p.fillPath(RoundedRect(box, 12), tint);
  p.setPen(QPen(deleting ? QColor(255, 210, 210) : palette::kGold, 2));
  p.drawPath(RoundedRect(box.adjusted(3, 3, -3, -3), 9));
  const QColor ink(255, 250, 240);
  if (deleting) {
    // A waste bin over the word.
    const QRectF bin(box.center().x() - 14, 26, 28, 34);
    p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(bin.left() - 6, bin.top()), QPointF(bin.right() + 6, bin.top()));
    p.drawLine(QPointF(bin.center().x() - 6, bin.top() - 5),
               QPointF(bin.center().x() + 6, bin.top() - 5));
    QPainterPath can(QPointF(bin.left(), bin.top() + 4));
    can.lineTo(QPointF(bin.left() + 3, bin.bottom()));
    can.lineTo(QPointF(bin.right() - 3, bin.bottom()));
    can.lineTo(QPointF(bin.right(), bin.top() + 4));
    p.drawPath(can);
    for (double dx : {-6.0, 0.0, 6.0}) {
      p.drawLine(QPointF(bin.center().x() + dx, bin.top() + 10),
                 QPointF(bin.center().x() + dx, bin.bottom() - 6));
    }
    lettering.Draw(p, QRectF(0, 70, kOverlaySize.width(), 30),
                   lettering.Screen(QT_TRANSLATE_NOOP("Screen", "Delete this project?")),
                   LabelFont(17), ink);
    lettering.Draw(p, QRectF(0, 98, kOverlaySize.width(), 20),
                   lettering.Screen(QT_TRANSLATE_NOOP("Screen", "Yes removes it for good")),
                   LabelFont(12, false), QColor(255, 225, 225));
  } else {
    // A ring of dots, bright at the head, as a still picture of a spinner.
    const QPointF centre(box.center().x(), 50);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
      const double a = -M_PI / 2 + i * M_PI / 6;
      QColor dot = palette::kGold;
      dot.setAlpha(60 + i * 16);
      p.setBrush(dot);
      p.drawEllipse(QPointF(centre.x() + 22 * std::cos(a), centre.y() + 22 * std::sin(a)), 4.2,
                    4.2);
    }
    lettering.Draw(p, QRectF(0, 82, kOverlaySize.width(), 30),
                   lettering.Screen(QT_TRANSLATE_NOOP("Screen", "Loading…")), LabelFont(19), ink);
  }
  p.end();
  return DevicePixels(image);
}

}  // namespace

// Gives the face common to the uses of the art, as that is what the picture shows. It can be
// smaller than the face FacesOnScreen found for this button alone.
QRect ButtonFaceOnScreen(const Button& button) {
  return GeometryOf(button.normal).face.translated(button.drawnAt);
}

std::vector<ArtPicture> MakeInterfaceArt(int scale, Wording& lettering) {
  // The normal art of each button, to find the look of its second art.
  std::map<std::string_view, Art> normalOf;
  for (const ScreenButtons& screen : AllScreenButtons()) {
    for (const Button& button : screen.buttons) {
      normalOf.emplace(ArtName(button.normal), button.normal);
      normalOf.emplace(ArtName(button.second), button.normal);
    }
  }
  std::vector<ArtPicture> art;
  for (std::size_t i = 0; i < kArtCount; ++i) {
    const Art piece = Art(i);
    const std::string_view name = ArtName(piece);
    if (std::any_of(art.begin(), art.end(), [&](const ArtPicture& a) { return a.name == name; }))
      continue;
    Image image;
    switch (piece) {
      case Art::Loading:
        image = DrawOverlay(false, scale, lettering);
        break;
      case Art::Delete:
        image = DrawOverlay(true, scale, lettering);
        break;
      case Art::MainBg:
      case Art::FramePhotoBg:
      case Art::ViewFramesBg:
      case Art::ViewProjectsBg:
      case Art::OptionsBg:
      case Art::PopFontBg:
        image = DrawBackground(piece, scale, lettering);
        break;
      default: {
        const auto normal = normalOf.find(name);
        if (normal == normalOf.end()) continue;
        const bool second = ArtName(normal->second) != name;
        image = DrawButtonArt(normal->second, second, scale, lettering);
      }
    }
    art.push_back({std::string(name), image});
  }
  return art;
}

}  // namespace lumenfold::content
