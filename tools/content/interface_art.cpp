#include "interface_art.h"

#include <QLinearGradient>
#include <algorithm>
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

std::vector<HitRect> RectsOfButton(const ScreenButtons& screen, const Button& button) {
  std::vector<HitRect> rects{button.hit};
  if (screen.background == Art::FramePhotoBg) rects.push_back(CreatePressRect(button));
  return rects;
}

namespace {

// Room past the covered rectangle for the button's soft shadow.
constexpr int kShadowRoom = 3;

// The art rectangle must hold every point that hits, from the drawn-at point
// on; the face the user sees is the part every use of the art hits.
struct ArtGeometry {
  QSize size;
  QRect face;  // in art coordinates
};

ArtGeometry GeometryOf(Art normal) {
  int width = 0;
  int height = 0;
  std::optional<QRect> face;
  for (const ScreenButtons& screen : AllScreenButtons()) {
    for (const Button& button : screen.buttons) {
      if (ArtName(button.normal) != ArtName(normal)) continue;
      for (const HitRect& hit : RectsOfButton(screen, button)) {
        const QPoint at = button.drawnAt;
        width = std::max(width, hit.right - at.x());
        height = std::max(height, hit.bottom - at.y());
        // Points strictly inside the rectangle hit.
        const QRect inside(
            QPoint(std::max(hit.left + 1, at.x()) - at.x(), std::max(hit.top + 1, at.y()) - at.y()),
            QPoint(hit.right - 1 - at.x(), hit.bottom - 1 - at.y()));
        face = face ? face->intersected(inside) : inside;
      }
    }
  }
  return {QSize(width + kShadowRoom, height + kShadowRoom), face.value_or(QRect())};
}

enum class Layout { Auto, IconOnly, LabelOnly };

struct Look {
  QString label;
  std::optional<Icon> icon;
  Layout layout = Layout::Auto;
  QFont font = LabelFont(12);
  int faceInsetTop = 0;  // a face kept clear of what the screen draws above it
};

Look LookOf(Art art) {
  switch (art) {
    case Art::Exit:
      return {QStringLiteral("Exit"), Icon::Power, Layout::Auto, LabelFont(15)};
    case Art::FramePhoto:
      return {QStringLiteral("Frame a Photo"), Icon::Photo, Layout::Auto, LabelFont(17)};
    case Art::ViewFrames:
      return {QStringLiteral("Frame First"), Icon::Frame, Layout::Auto, LabelFont(17)};
    case Art::AddFrames:
      return {QStringLiteral("Get Frames"), Icon::Download, Layout::Auto, LabelFont(17)};
    case Art::ViewProjects:
      return {QStringLiteral("My Projects"), Icon::Projects, Layout::Auto, LabelFont(17)};
    case Art::Options:
      return {QStringLiteral("Options"), Icon::Gear, Layout::Auto, LabelFont(17)};
    case Art::CreateBack:
      return {QStringLiteral("Back"), Icon::Back, Layout::Auto, LabelFont(11)};
    case Art::Size8X10:
      return {QStringLiteral("8 × 10"), {}, Layout::LabelOnly, LabelFont(14)};
    case Art::Size10X8:
      return {QStringLiteral("10 × 8"), {}, Layout::LabelOnly, LabelFont(14)};
    case Art::Size4X6:
      return {QStringLiteral("4 × 6"), {}, Layout::LabelOnly, LabelFont(14)};
    case Art::Size6X4:
      return {QStringLiteral("6 × 4"), {}, Layout::LabelOnly, LabelFont(14)};
    case Art::SaveAs:
      return {QStringLiteral("Save JPG"), Icon::Save, Layout::Auto, LabelFont(11)};
    case Art::SaveHighRes:
      return {QStringLiteral("Save Hi-Res"), Icon::SaveHiRes, Layout::Auto, LabelFont(11)};
    case Art::Wallpaper:
      return {QStringLiteral("Wallpaper"), Icon::Monitor, Layout::Auto, LabelFont(11)};
    case Art::Email:
      return {QStringLiteral("E-mail"), Icon::Envelope, Layout::Auto, LabelFont(11)};
    case Art::Print:
      return {QStringLiteral("Print"), Icon::Printer, Layout::Auto, LabelFont(11)};
    case Art::Grow:
      return {QStringLiteral("Zoom +"), Icon::ZoomIn, Layout::Auto, LabelFont(11)};
    case Art::Shrink:
      return {QStringLiteral("Zoom −"), Icon::ZoomOut, Layout::Auto, LabelFont(11)};
    case Art::LoadFrame:
      return {QStringLiteral("Frames"), Icon::Frame, Layout::Auto, LabelFont(11)};
    case Art::LoadPhoto:
      return {QStringLiteral("Photo"), Icon::Photo, Layout::Auto, LabelFont(11)};
    case Art::NextFrame:
      return {QString(), Icon::ChevronRight, Layout::IconOnly};
    case Art::PreviousFrame:
      return {QString(), Icon::ChevronLeft, Layout::IconOnly};
    case Art::PickMatte:
      return {QStringLiteral("Matte"), Icon::Palette, Layout::Auto, LabelFont(11)};
    case Art::EditText:
      return {QStringLiteral("Text"), Icon::Text, Layout::Auto, LabelFont(11)};
    case Art::FlipH:
      return {QStringLiteral("Flip"), Icon::FlipH, Layout::Auto, LabelFont(11)};
    case Art::FlipV:
      return {QStringLiteral("Flip"), Icon::FlipV, Layout::Auto, LabelFont(11)};
    case Art::Rotate:
      return {QStringLiteral("Rotate"), Icon::Rotate, Layout::Auto, LabelFont(11)};
    case Art::FramesPrev:
    case Art::ProjectsPrev:
      return {QString(), Icon::ChevronLeft, Layout::IconOnly, LabelFont(11),
              art == Art::FramesPrev ? 7 : 0};
    case Art::FramesNext:
    case Art::ProjectsNext:
      return {QString(), Icon::ChevronRight, Layout::IconOnly, LabelFont(11),
              art == Art::FramesNext ? 7 : 0};
    case Art::FullScreen:
      return {QString(), Icon::FullScreen, Layout::IconOnly};
    case Art::Windowed:
      return {QString(), Icon::Windowed, Layout::IconOnly};
    case Art::Website:
      return {QStringLiteral("Web site"), Icon::Globe, Layout::Auto, LabelFont(14)};
    case Art::Updates:
      return {QStringLiteral("Updates"), Icon::Refresh, Layout::Auto, LabelFont(14)};
    case Art::Support:
      return {QStringLiteral("Support"), Icon::Help, Layout::Auto, LabelFont(14)};
    case Art::Folder:
      return {QString(), Icon::Folder, Layout::IconOnly};
    case Art::Quality30:
      return {QStringLiteral("30"), {}, Layout::LabelOnly, LabelFont(17)};
    case Art::Quality60:
      return {QStringLiteral("60"), {}, Layout::LabelOnly, LabelFont(17)};
    case Art::Quality100:
      return {QStringLiteral("100"), {}, Layout::LabelOnly, LabelFont(17)};
    case Art::GrowStep1:
      return {QStringLiteral("1%"), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::GrowStep2:
      return {QStringLiteral("2%"), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::GrowStep3:
      return {QStringLiteral("3%"), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::GrowStep4:
      return {QStringLiteral("4%"), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::GrowStep5:
      return {QStringLiteral("5%"), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::RotStep1:
      return {QStringLiteral("1°"), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::RotStep2:
      return {QStringLiteral("2°"), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::RotStep3:
      return {QStringLiteral("3°"), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::RotStep4:
      return {QStringLiteral("4°"), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::RotStep5:
      return {QStringLiteral("5°"), {}, Layout::LabelOnly, LabelFont(16)};
    case Art::Ok:
      return {QStringLiteral("OK"), Icon::Check, Layout::Auto, LabelFont(22)};
    case Art::Cancel:
      return {QStringLiteral("Cancel"), Icon::Cross, Layout::Auto, LabelFont(10)};
    case Art::Color:
      return {QStringLiteral("Colour"), Icon::Palette, Layout::Auto, LabelFont(11)};
    case Art::Bold:
      return {QStringLiteral("B"), {}, Layout::LabelOnly, TitleFont(26)};
    case Art::Italic:
      return {QStringLiteral("I"), {}, Layout::LabelOnly, SerifItalicFont(30)};
    default:
      return {};
  }
}

Image DrawButtonArt(Art normal, bool lit) {
  const ArtGeometry geometry = GeometryOf(normal);
  const Look look = LookOf(normal);
  Image image(geometry.size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QRectF face = QRectF(geometry.face).adjusted(0, look.faceInsetTop, 1, 1);
  const double radius = std::min(9.0, std::min(face.width(), face.height()) * 0.24);
  DrawButtonFace(p, face, radius, lit);
  if (lit) face.translate(0, 1);
  const QColor ink = ButtonInk(lit);

  const bool hasLabel = !look.label.isEmpty() && look.layout != Layout::IconOnly;
  const bool hasIcon = look.icon && look.layout != Layout::LabelOnly;
  if (hasLabel && hasIcon) {
    const QFontMetricsF metrics(look.font);
    const double textWidth = metrics.horizontalAdvance(look.label);
    const double textHeight = metrics.height();
    const bool row = face.width() >= 90 || face.width() > face.height() * 2.2;
    if (row) {
      const double iconSize = std::min(face.height() * 0.56, 26.0);
      const double gap = iconSize * 0.4;
      const double total = iconSize + gap + textWidth;
      const double left = face.center().x() - total / 2;
      DrawIcon(p, *look.icon, QRectF(left, face.center().y() - iconSize / 2, iconSize, iconSize),
               ink);
      DrawCentredText(p, QRectF(left + iconSize + gap, face.top(), textWidth + 2, face.height()),
                      look.label, look.font, ink, Qt::AlignLeft | Qt::AlignVCenter);
    } else {
      const double iconSize = std::min({face.height() - textHeight - 8, face.width() * 0.5, 40.0});
      const double total = iconSize + 2 + textHeight;
      const double top = face.center().y() - total / 2;
      DrawIcon(p, *look.icon, QRectF(face.center().x() - iconSize / 2, top, iconSize, iconSize),
               ink);
      DrawCentredText(p, QRectF(face.left() - 4, top + iconSize + 2, face.width() + 8, textHeight),
                      look.label, look.font, ink, Qt::AlignHCenter | Qt::AlignTop);
    }
  } else if (hasIcon) {
    const double iconSize = std::min(face.width(), face.height()) * 0.58;
    DrawIcon(p, *look.icon,
             QRectF(face.center().x() - iconSize / 2, face.center().y() - iconSize / 2, iconSize,
                    iconSize),
             ink);
  } else if (hasLabel) {
    DrawCentredText(p, face, look.label, look.font, ink);
  }
  return image;
}

// The cell overlays are drawn at 65% opacity over a picture; they are made
// strong enough to read through that.
constexpr QSize kOverlaySize{222, 136};

Image DrawOverlay(bool deleting) {
  Image image(kOverlaySize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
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
    DrawCentredText(p, QRectF(0, 70, kOverlaySize.width(), 30),
                    QStringLiteral("Delete this project?"), LabelFont(17), ink);
    DrawCentredText(p, QRectF(0, 98, kOverlaySize.width(), 20),
                    QStringLiteral("Yes removes it for good"), LabelFont(12, false),
                    QColor(255, 225, 225));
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
    DrawCentredText(p, QRectF(0, 82, kOverlaySize.width(), 30), QStringLiteral("Loading…"),
                    LabelFont(19), ink);
  }
  return image;
}

}  // namespace

QRect ButtonFaceOnScreen(const Button& button) {
  return GeometryOf(button.normal).face.translated(button.drawnAt);
}

std::vector<ArtPicture> MakeInterfaceArt() {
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
        image = DrawOverlay(false);
        break;
      case Art::Delete:
        image = DrawOverlay(true);
        break;
      case Art::MainBg:
      case Art::FramePhotoBg:
      case Art::ViewFramesBg:
      case Art::ViewProjectsBg:
      case Art::OptionsBg:
      case Art::PopFontBg:
        image = DrawBackground(piece);
        break;
      default: {
        const auto normal = normalOf.find(name);
        if (normal == normalOf.end()) continue;
        const bool second = ArtName(normal->second) != name;
        image = DrawButtonArt(normal->second, second);
      }
    }
    art.push_back({std::string(name), image});
  }
  return art;
}

}  // namespace lumenfold::content
