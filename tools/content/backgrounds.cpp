#include "backgrounds.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <functional>

#include "icons.h"
#include "interface_art.h"
#include "model/composition.h"
#include "style.h"
#include "ui/create_screen_buttons.h"
#include "ui/frame_browser_buttons.h"
#include "ui/main_menu_buttons.h"
#include "ui/options_buttons.h"
#include "ui/project_browser_buttons.h"
#include "ui/text_editor_buttons.h"

namespace lumenfold::content {

namespace {

using palette::kInk;
using palette::kInkSoft;

// Joins the faces of the picked buttons into their bounding rectangle. The union starts from a
// null QRect, which united() ignores, so the origin does not creep into the result. If nothing is
// picked the result stays null, and a layout built on it ends up near the top left corner.
template <std::size_t N>
QRect FacesOf(const std::array<Button, N>& table, const std::function<bool(const Button&)>& pick) {
  QRect area;
  for (const Button& button : table) {
    if (pick(button)) area = area.united(ButtonFaceOnScreen(button));
  }
  return area;
}

// Looks a button up by its action number. An action that is not in the table gives a null
// rectangle, without any error, and several buttons with the same action give their joint bounds.
template <std::size_t N>
QRect FaceOf(const std::array<Button, N>& table, int action) {
  return FacesOf(table, [action](const Button& b) { return b.action == action; });
}

// Positive amounts push each edge outward. The change to QRectF comes first because QRect::right()
// and bottom() name the last pixel inside, while the QRectF edges lie one further, on the true
// border.
QRectF Grow(const QRect& r, double left, double top, double right, double bottom) {
  return QRectF(r).adjusted(-left, -top, right, bottom);
}

// A title in the header band, with an optional smaller line beneath it.
void DrawHeaderTitle(QPainter& p, Wording& l, const QRectF& area, const QString& title,
                     const QString& subtitle) {
  const bool two = !subtitle.isEmpty();
  const QRectF titleRect =
      two ? QRectF(area.left(), area.top(), area.width(), area.height() * 0.62) : area;
  l.Draw(p, titleRect, title, TitleFont(two ? 27 : 30), palette::kCream,
         Qt::AlignLeft | (two ? Qt::AlignBottom : Qt::AlignVCenter));
  if (two) {
    l.Draw(p,
           QRectF(area.left() + 1, titleRect.bottom() + 1, area.width(),
                  area.height() - titleRect.height() - 1),
           subtitle, LabelFont(13, false), QColor(0xd8, 0xd0, 0xbc), Qt::AlignLeft | Qt::AlignTop);
  }
}

// A row label: a title and, below it, a quieter line.
void RowLabel(QPainter& p, Wording& l, const QRectF& area, const QString& title,
              const QString& note, int titleSize = 16) {
  l.Draw(p, QRectF(area.left(), area.top(), area.width(), area.height() / 2 + 2), title,
         LabelFont(titleSize), kInk, Qt::AlignLeft | Qt::AlignBottom);
  l.Draw(p, QRectF(area.left(), area.center().y() + 3, area.width(), area.height() / 2), note,
         LabelFont(12, false), kInkSoft, Qt::AlignLeft | Qt::AlignTop);
}

// The pages of a browser: a caption between its previous and next buttons.
void PageCaption(QPainter& p, Wording& l, const QRect& previous, const QRect& next) {
  const QRectF between(previous.right() + 1, previous.top(), next.left() - previous.right() - 1,
                       previous.height());
  l.Draw(p, between, l.Screen(QT_TRANSLATE_NOOP("Screen", "Pages")), LabelFont(12), kInkSoft);
}

void DrawMainMenu(QPainter& p, Wording& l) {
  DrawScreenPage(p, 100);
  DrawIcon(p, Icon::Frame, QRectF(34, 24, 52, 52), palette::kGold);
  l.Draw(p, QRectF(100, 12, 500, 56), QStringLiteral("Lumenfold"), TitleFont(44), palette::kCream,
         Qt::AlignLeft | Qt::AlignVCenter);
  l.Draw(p, QRectF(103, 64, 500, 24),
         l.Screen(QT_TRANSLATE_NOOP("Screen", "Frame your favourite photos beautifully")),
         LabelFont(15, false), QColor(0xd8, 0xd0, 0xbc), Qt::AlignLeft | Qt::AlignVCenter);

  const QRect buttons = FacesOf(
      kMainMenuButtons, [](const Button& b) { return b.action != int(MainMenuAction::Exit); });
  const QRectF panel = Grow(buttons, 18, 16, 18, 16);
  l.Draw(p, QRectF(panel.left() + 2, panel.top() - 32, panel.width(), 26),
         l.Screen(QT_TRANSLATE_NOOP("Screen", "Start here")), LabelFont(17), kInk,
         Qt::AlignLeft | Qt::AlignVCenter);
  DrawCard(p, panel, 14);

  const HitRect hit = kCurrentProjectHit;
  const QRectF well(hit.left + 1, hit.top + 1, hit.right - hit.left - 1, hit.bottom - hit.top - 1);
  const QRectF card = well.adjusted(-16, -46, 16, 36);
  DrawCard(p, card, 14);
  l.Draw(p, QRectF(card.left() + 16, card.top() + 8, card.width() - 32, 30),
         l.Screen(QT_TRANSLATE_NOOP("Screen", "Your current project")), LabelFont(17), kInk,
         Qt::AlignLeft | Qt::AlignVCenter);
  DrawWell(p, well, 6, QColor(0xe4, 0xdd, 0xcf));
  // Only seen while there is no project: any thumbnail covers the middle.
  const QPointF centre(kThumbnailBoxLeft + kThumbnailBoxWidth / 2.0,
                       kThumbnailBoxTop + kThumbnailBoxHeight / 2.0);
  DrawIcon(p, Icon::Frame, QRectF(centre.x() - 30, centre.y() - 52, 60, 60),
           QColor(0xb9, 0xae, 0x98));
  l.Draw(p, QRectF(centre.x() - 66, centre.y() + 14, 132, 22),
         l.Screen(QT_TRANSLATE_NOOP("Screen", "No project yet")), LabelFont(14),
         QColor(0xa0, 0x95, 0x80));
  l.Draw(p, QRectF(card.left(), well.bottom() + 6, card.width(), 24),
         l.Screen(QT_TRANSLATE_NOOP("Screen", "Click the picture to open it")),
         LabelFont(12, false), kInkSoft);

  l.Draw(p, QRectF(24, 560, 400, 24),
         l.Screen(QT_TRANSLATE_NOOP("Screen", "Lumenfold photo framing")), LabelFont(12, false),
         kInkSoft, Qt::AlignLeft | Qt::AlignVCenter);
}

void DrawCreate(QPainter& p, Wording& l) {
  DrawScreenPage(p, 70);
  DrawHeaderTitle(p, l, QRectF(24, 6, 300, 58), l.Screen(QT_TRANSLATE_NOOP("Screen", "Create")),
                  l.Screen(QT_TRANSLATE_NOOP("Screen", "Place your photo behind the frame")));
  const QRect sizes = FacesOf(kCreateButtons, [](const Button& b) {
    return b.action >= kCreateSize8X10 && b.action <= kCreateSize6X4;
  });
  l.Draw(p, QRectF(sizes.left() - 110, sizes.top(), 100, sizes.height()),
         l.Screen(QT_TRANSLATE_NOOP("Screen", "Print size")), LabelFont(14),
         QColor(0xd8, 0xd0, 0xbc), Qt::AlignRight | Qt::AlignVCenter);

  // The stage the canvas sits on, with crop marks at each print size's corners.
  QRect canvases;
  for (const PrintSizeInfo& info : kPrintSizes) {
    canvases =
        canvases.united(QRect(info.canvasX, info.canvasY, info.canvasWidth, info.canvasHeight));
  }
  const QRectF stage = QRectF(canvases).adjusted(-14, -8, 14, 10);
  DrawSoftShadow(p, RoundedRect(stage, 12), QPointF(0, 2), 6, QColor(0, 0, 0, 80));
  QLinearGradient felt(stage.topLeft(), stage.bottomLeft());
  felt.setColorAt(0, QColor(0x46, 0x4c, 0x5a));
  felt.setColorAt(1, QColor(0x2e, 0x33, 0x3e));
  p.fillPath(RoundedRect(stage, 12), felt);
  QRadialGradient light(stage.center() - QPointF(0, 60), stage.width() * 0.6);
  light.setColorAt(0, QColor(255, 255, 255, 28));
  light.setColorAt(1, QColor(255, 255, 255, 0));
  p.fillPath(RoundedRect(stage, 12), light);
  p.setPen(QPen(QColor(255, 255, 255, 50), 1));
  for (const PrintSizeInfo& info : kPrintSizes) {
    const QRectF c(info.canvasX - 0.5, info.canvasY - 0.5, info.canvasWidth + 1,
                   info.canvasHeight + 1);
    const double m = 7;
    for (QPointF corner : {c.topLeft(), c.topRight(), c.bottomLeft(), c.bottomRight()}) {
      const double dx = corner.x() < c.center().x() ? -1 : 1;
      const double dy = corner.y() < c.center().y() ? -1 : 1;
      p.drawLine(corner + QPointF(dx * 2, 0), corner + QPointF(dx * m, 0));
      p.drawLine(corner + QPointF(0, dy * 2), corner + QPointF(0, dy * m));
    }
  }
  p.setPen(QPen(QColor(0xc9, 0x8a, 0x12, 140), 1));
  p.drawPath(RoundedRect(stage.adjusted(0.5, 0.5, -0.5, -0.5), 12));

  const QRect tools =
      FacesOf(kCreateButtons, [](const Button& b) { return b.action >= kCreateMatte; });
  const QRectF toolCard = Grow(tools, 8, 9, 8, 9);
  l.Draw(p, QRectF(toolCard.left() - 10, toolCard.top() - 28, toolCard.width() + 20, 24),
         l.Screen(QT_TRANSLATE_NOOP("Screen", "Edit")), LabelFont(14), kInk);
  DrawCard(p, toolCard, 12);

  const QRect side = FacesOf(kCreateButtons, [](const Button& b) {
    return b.action >= kCreateGrow && b.action <= kCreatePreviousFrame;
  });
  const QRect arrows =
      FaceOf(kCreateButtons, kCreateNextFrame).united(FaceOf(kCreateButtons, kCreatePreviousFrame));
  const QRectF sideCard = Grow(side, 7, 9, 7, 26);
  DrawCard(p, sideCard, 12);
  l.Draw(p, QRectF(arrows.left() - 6, arrows.bottom() + 2, arrows.width() + 12, 20),
         l.Screen(QT_TRANSLATE_NOOP("Screen", "Frame")), LabelFont(12), kInkSoft);
  // Quiet rules between the zoom, load and step groups.
  p.setPen(QPen(palette::kCardEdge, 1));
  const QRect loads = FaceOf(kCreateButtons, kCreateLoadFrame);
  const QRect shrink = FaceOf(kCreateButtons, kCreateShrink);
  const QRect photo = FaceOf(kCreateButtons, kCreateLoadPhoto);
  const double rule1 = (shrink.bottom() + loads.top()) / 2.0 + 0.5;
  const double rule2 = (photo.bottom() + arrows.top()) / 2.0 + 0.5;
  p.drawLine(QPointF(sideCard.left() + 10, rule1), QPointF(sideCard.right() - 10, rule1));
  p.drawLine(QPointF(sideCard.left() + 10, rule2), QPointF(sideCard.right() - 10, rule2));

  const QRect outputs = FacesOf(kCreateButtons, [](const Button& b) {
    return b.action >= kCreateSaveJpeg && b.action <= kCreatePrint;
  });
  DrawCard(p, Grow(outputs, 6, 6, 6, 6), 12);
  l.Draw(p, QRectF(outputs.left(), outputs.bottom() + 12, outputs.width(), 22),
         l.Screen(QT_TRANSLATE_NOOP("Screen",
                                    "Drag the photo to move it  ·  the mouse wheel zooms  ·  "
                                    "right-click Rotate to turn it the other way")),
         LabelFont(11, false), kInkSoft);
}

void DrawFrameBrowser(QPainter& p, Wording& l) {
  // A lower header than the other screens: the notice shown while a group's
  // index is built is black text at y 70..102 and must land on the light page.
  DrawScreenPage(p, 66);
  DrawHeaderTitle(
      p, l, QRectF(34, 4, 600, 58), l.Screen(QT_TRANSLATE_NOOP("Screen", "Choose a Frame")),
      l.Screen(QT_TRANSLATE_NOOP("Screen", "Open a group, then click the frame you like")));
  for (const FrameBrowserCell& cell : kFrameBrowserCells) {
    const QRectF picture(cell.pictureAt, QSizeF(192, 128));
    const QRectF mat = picture.adjusted(-9, -9, 9, 9);
    DrawCard(p, mat, 8);
    DrawWell(p, picture.adjusted(-1, -1, 1, 1), 2, QColor(0xee, 0xe8, 0xdc));
    // A frame's name is written under its cell straight onto the page; a
    // group's name is in its tag picture.
  }
  PageCaption(p, l, FaceOf(kFrameBrowserButtons, kFrameBrowserPreviousPage),
              FaceOf(kFrameBrowserButtons, kFrameBrowserNextPage));
}

void DrawProjectBrowser(QPainter& p, Wording& l) {
  DrawScreenPage(p, 96);
  DrawHeaderTitle(
      p, l, QRectF(34, 14, 600, 70), l.Screen(QT_TRANSLATE_NOOP("Screen", "My Projects")),
      l.Screen(QT_TRANSLATE_NOOP(
          "Screen", "Click a picture to open it  ·  right-click a picture to delete it")));
  for (const ProjectCell& cell : kProjectCells) {
    const QRectF box(cell.boxOrigin, QSizeF(kProjectBoxWidth, kProjectBoxHeight));
    DrawCard(p, box.adjusted(-6, -6, 6, 6), 10);
    DrawWell(p, box, 5, QColor(0xee, 0xe8, 0xdc));
  }
  PageCaption(p, l, FaceOf(kProjectBrowserButtons, kProjectBrowserPreviousPage),
              FaceOf(kProjectBrowserButtons, kProjectBrowserNextPage));
}

void DrawOptions(QPainter& p, Wording& l) {
  DrawScreenPage(p, 84);
  DrawHeaderTitle(p, l, QRectF(34, 10, 600, 66), l.Screen(QT_TRANSLATE_NOOP("Screen", "Options")),
                  l.Screen(QT_TRANSLATE_NOOP("Screen", "Your choices are kept for next time")));
  auto between = [](int from, int to) {
    return [from, to](const Button& b) { return b.action >= from && b.action <= to; };
  };
  struct Row {
    int first;
    int last;
    const char* title;
    const char* note;
  };
  const Row rows[] = {
      {int(OptionsAction::Quality30), int(OptionsAction::Quality100),
       QT_TRANSLATE_NOOP("Screen", "JPEG quality"),
       QT_TRANSLATE_NOOP("Screen", "Higher keeps more detail")},
      {int(OptionsAction::GrowStep1), int(OptionsAction::GrowStep5),
       QT_TRANSLATE_NOOP("Screen", "Zoom step"),
       QT_TRANSLATE_NOOP("Screen", "How much Zoom + and − change")},
      {int(OptionsAction::RotStep1), int(OptionsAction::RotStep5),
       QT_TRANSLATE_NOOP("Screen", "Rotation step"),
       QT_TRANSLATE_NOOP("Screen", "How far Rotate turns each time")},
  };
  const int cardRight = FaceOf(kOptionsButtons, int(OptionsAction::PhotoFolder)).right() + 40;
  for (const Row& row : rows) {
    const QRect faces = FacesOf(kOptionsButtons, between(row.first, row.last));
    const QRectF card(40, faces.top() - 12, cardRight - 40, faces.height() + 24);
    DrawCard(p, card, 12);
    RowLabel(p, l, QRectF(62, card.top(), faces.left() - 72, card.height()), l.Screen(row.title),
             l.Screen(row.note));
  }

  const QRect full = FaceOf(kOptionsButtons, int(OptionsAction::FullScreen));
  const QRect window = FaceOf(kOptionsButtons, int(OptionsAction::Windowed));
  const QRect folder = FaceOf(kOptionsButtons, int(OptionsAction::PhotoFolder));
  const QRect row4 = full.united(window).united(folder);
  const QRectF card(40, row4.top() - 10, cardRight - 40, row4.height() + 34);
  DrawCard(p, card, 12);
  RowLabel(p, l, QRectF(62, card.top(), full.left() - 72, card.height() - 10),
           l.Screen(QT_TRANSLATE_NOOP("Screen", "Display")),
           l.Screen(QT_TRANSLATE_NOOP("Screen", "Used from the next start")));
  auto caption = [&](const QRect& under, const QString& text) {
    l.Draw(p, QRectF(under.center().x() - 60, under.bottom() + 3, 120, 18), text, LabelFont(12),
           kInk);
  };
  caption(full, l.Screen(QT_TRANSLATE_NOOP("Screen", "Full screen")));
  caption(window, l.Screen(QT_TRANSLATE_NOOP("Screen", "Window")));
  caption(folder, l.Screen(QT_TRANSLATE_NOOP("Screen", "Photo folder")));
  p.setPen(QPen(palette::kCardEdge, 1));
  const double split = (window.right() + folder.left()) / 2.0 + 0.5;
  p.drawLine(QPointF(split, card.top() + 12), QPointF(split, card.bottom() - 12));

  const QRect web = FacesOf(
      kOptionsButtons, between(int(OptionsAction::SupportPage), int(OptionsAction::UpdatesPage)));
  DrawCard(p, Grow(web, 5, 5, 5, 5), 12);

  // The calibration edits are the program's own text fields, placed over
  // the wells drawn here; their names go under them, where there is room.
  const QPoint edits[] = {{168, 530}, {268, 530}, {442, 530}, {582, 530}};
  const char* labels[] = {
      QT_TRANSLATE_NOOP("Screen", "Across (pixels)"), QT_TRANSLATE_NOOP("Screen", "Down (pixels)"),
      QT_TRANSLATE_NOOP("Screen", "Width %"), QT_TRANSLATE_NOOP("Screen", "Height %")};
  const QSize field(40, 24);
  const QRectF calibration(16, web.bottom() + 11, 674, 63);
  DrawCard(p, calibration, 12);
  RowLabel(p, l, QRectF(30, calibration.top() + 8, 130, calibration.height() - 16),
           l.Screen(QT_TRANSLATE_NOOP("Screen", "Print calibration")),
           l.Screen(QT_TRANSLATE_NOOP("Screen", "Used when printing")), 14);
  for (int i = 0; i < 4; ++i) {
    const QRectF box(edits[i], field);
    DrawWell(p, box.adjusted(-2, -2, 2, 2), 4, Qt::white);
    l.Draw(p, QRectF(box.center().x() - 50, box.bottom() + 4, 100, 16), l.Screen(labels[i]),
           LabelFont(11), kInkSoft);
  }
  // Offsets (in screen pixels) apart from sizes (in percent).
  p.setPen(QPen(palette::kCardEdge, 1));
  const double divider = (edits[1].x() + field.width() + edits[2].x()) / 2.0 + 0.5;
  p.drawLine(QPointF(divider, calibration.top() + 10), QPointF(divider, calibration.bottom() - 10));
}

void DrawTextPopup(QPainter& p, Wording& l) {
  const QRectF page(0, 0, kTextPopupWidth, kTextPopupHeight);
  QLinearGradient linen(page.topLeft(), page.bottomLeft());
  linen.setColorAt(0, palette::kLinenTop);
  linen.setColorAt(1, palette::kLinenBottom);
  p.fillRect(page, linen);
  QLinearGradient band(0, 0, 0, 50);
  band.setColorAt(0, palette::kNavy);
  band.setColorAt(1, palette::kNavyDeep);
  p.fillRect(QRectF(0, 0, page.width(), 50), band);
  p.fillRect(QRectF(0, 48, page.width(), 2), palette::kGold);
  l.Draw(p, QRectF(18, 0, 200, 48), l.Screen(QT_TRANSLATE_NOOP("Screen", "Text")), TitleFont(24),
         palette::kCream, Qt::AlignLeft | Qt::AlignVCenter);
  l.Draw(p, QRectF(100, 0, 296, 48),
         l.Screen(QT_TRANSLATE_NOOP("Screen", "Type, then choose the look")), LabelFont(13, false),
         QColor(0xd8, 0xd0, 0xbc), Qt::AlignRight | Qt::AlignVCenter);

  l.Draw(p, QRectF(kTextFieldArea.left(), 52, 200, 19),
         l.Screen(QT_TRANSLATE_NOOP("Screen", "Your text")), LabelFont(13), kInk,
         Qt::AlignLeft | Qt::AlignVCenter);
  DrawWell(p, QRectF(kTextFieldArea).adjusted(-2, -2, 2, 2), 4, Qt::white);
  l.Draw(p, QRectF(kFontListArea.left(), kFontListArea.top() - 20, 200, 19),
         l.Screen(QT_TRANSLATE_NOOP("Screen", "Font")), LabelFont(13), kInk,
         Qt::AlignLeft | Qt::AlignVCenter);
  DrawWell(p, QRectF(kFontListArea).adjusted(-2, -2, 2, 4), 4, Qt::white);

  // Centred over the whole row, bold to colour, the label clears the text
  // field's corner.
  const QRect style = FacesOf(kTextEditorButtons, [](const Button& b) {
    return b.action == kTextEditorBold || b.action == kTextEditorItalic ||
           b.action == kTextEditorColor;
  });
  l.Draw(p, QRectF(style.left(), style.top() - 19, style.width(), 17),
         l.Screen(QT_TRANSLATE_NOOP("Screen", "Style")), LabelFont(12), kInk);
  const QRect cancel = FaceOf(kTextEditorButtons, kTextEditorCancel);
  l.Draw(p,
         QRectF(style.left(), style.bottom() + 14, page.width() - style.left() - 10,
                cancel.top() - style.bottom() - 20),
         l.Screen(QT_TRANSLATE_NOOP("Screen",
                                    "Bold and Italic switch on and off. OK puts the text "
                                    "on your picture; drag it there to place it.")),
         LabelFont(12, false), kInkSoft, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
  p.setPen(QPen(palette::kNavyDeep, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(page.adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace

Image DrawBackground(Art background, int scale, Wording& l) {
  const bool popup = background == Art::PopFontBg;
  Image image =
      ScaledCanvas(popup ? QSize(kTextPopupWidth, kTextPopupHeight) : QSize(800, 600), scale);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  switch (background) {
    case Art::MainBg:
      DrawMainMenu(p, l);
      break;
    case Art::FramePhotoBg:
      DrawCreate(p, l);
      break;
    case Art::ViewFramesBg:
      DrawFrameBrowser(p, l);
      break;
    case Art::ViewProjectsBg:
      DrawProjectBrowser(p, l);
      break;
    case Art::OptionsBg:
      DrawOptions(p, l);
      break;
    case Art::PopFontBg:
      DrawTextPopup(p, l);
      break;
    default:
      break;
  }
  p.end();
  // Backgrounds are opaque: no alpha to carry in the file.
  return DevicePixels(image.convertToFormat(QImage::Format_RGB32));
}

}  // namespace lumenfold::content
