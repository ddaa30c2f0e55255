/*
 * Gives the screens their shared painting and mouse handling. A left press is tested against the
 * button table, noted in pressed_, shown at once and accompanied by the click; the release clears
 * pressed_, repaints and only then runs actions. By default the actions depend on the release
 * point alone, not on where the press began. Since pressed_ holds addresses of table entries,
 * Buttons() must return the same storage on each call.
 */
#include "ui/screen_widget.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <algorithm>
#include <cmath>

#include "ui/program.h"
#include "ui/window_set.h"

namespace lumenfold {

ScreenWidget::ScreenWidget(Shell& shell, const char* className, const QString& title,
                           QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), shell_(shell), program_(shell.program) {
  setObjectName(QString::fromLatin1(className));
  setWindowTitle(title);
  // The screens' class background shows wherever no art is drawn. The
  // screens share one backing store, so nothing of the previous screen may
  // stay visible.
  SetClassBackground(Qt::black);
  // Makes Qt fill the widget with the palette's Window colour before paintEvent; the class
  // background depends on it.
  setAutoFillBackground(true);
}

void ScreenWidget::SetClassBackground(const QColor& color) {
  QPalette classPalette = palette();
  classPalette.setColor(QPalette::Window, color);
  setPalette(classPalette);
}

// Null when the art has no image. The pointer leads into the program's art table and is no copy.
const Image* ScreenWidget::ArtImage(Art art) const {
  const std::optional<Image>& image = program_.art[art];
  return image ? &*image : nullptr;
}

const Image* ScreenWidget::DrawnArt(Surface& surface, Art art) const {
  const QPainter& painter = surface.Painter();
  const QTransform& transform = painter.deviceTransform();
  // Device pixels per screen pixel: ratio 1 with a view stretched 1.5 times gives 1.5 and selects
  // the 2x picture. A shrunken view counts as 1.
  const qreal scale = painter.device()->devicePixelRatioF() *
                      std::max(std::hypot(transform.m11(), transform.m12()), 1.0);
  if (scale > 1.0) {
    const Image& twice = program_.art.doubleImages[std::size_t(art)];
    if (!twice.isNull()) return &twice;
  }
  return ArtImage(art);
}

// Asks much the same as DrawnArt but without a painter, so it looks at the views that show the
// window's proxy.
bool ScreenWidget::ShowsDeviceDetail() const {
  if (devicePixelRatioF() > 1.0) return true;
  const QGraphicsProxyWidget* proxy = window()->graphicsProxyWidget();
  if (proxy == nullptr || proxy->scene() == nullptr) return false;
  for (const QGraphicsView* view : proxy->scene()->views()) {
    if (view->transform().m11() > 1.0 || view->devicePixelRatioF() > 1.0) return true;
  }
  return false;
}

void ScreenWidget::DrawButton(Surface& surface, const Button& button) const {
  // Found by address, so two table entries with equal contents stay distinct.
  const bool pressed = std::find(pressed_.begin(), pressed_.end(), &button) != pressed_.end();
  if (IsShown(button)) {
    const Image* image = DrawnArt(surface, IsSelected(button) ? button.second : button.normal);
    if (image != nullptr && !image->isNull()) surface.Painter().drawImage(button.drawnAt, *image);
  }
  // The pressed art goes over whatever the button showed.
  if (pressed) {
    const Image* image = DrawnArt(surface, button.second);
    if (image != nullptr && !image->isNull()) surface.Painter().drawImage(button.drawnAt, *image);
  }
}

void ScreenWidget::PaintScreen(Surface& surface) {
  const std::optional<Art> background = Background();
  // Without a loaded background, buttons and extras are left out as well. The check also ensures
  // that DrawnArt returns a picture below.
  if (!background || ArtImage(*background) == nullptr) return;
  const Image& backgroundImage = *DrawnArt(surface, *background);
  if (!backgroundImage.isNull()) surface.Painter().drawImage(QPoint(0, 0), backgroundImage);
  for (const Button& button : Buttons()) DrawButton(surface, button);
  PaintExtras(surface);
}

void ScreenWidget::paintEvent(QPaintEvent*) {
  Surface surface(this);
  PaintScreen(surface);
}

// Covers both looks of the button: arts of 100x40 and 120x30 give 120x40. Sizes come from the
// ordinary art, not the 2x picture, because the area is in screen pixels.
QRect ScreenWidget::ArtRect(const Button& button) const {
  QRect area;
  for (Art art : {button.normal, button.second}) {
    const Image* image = ArtImage(art);
    if (image != nullptr && !image->isNull()) area |= QRect(button.drawnAt, image->size());
  }
  return area;
}

void ScreenWidget::RepaintNow(const QRegion& region) {
  if (region.isEmpty()) return;
  repaint(region);
  // Scaled up in full-screen, the screens are drawn by the view that shows
  // them; a widget repaint alone would only reach the screen later.
  const QGraphicsProxyWidget* proxy = window()->graphicsProxyWidget();
  if (proxy == nullptr || proxy->scene() == nullptr) return;
  const QRect inWindow = region.boundingRect().translated(mapTo(window(), QPoint(0, 0)));
  const QRectF inScene = proxy->mapRectToScene(QRectF(inWindow));
  for (QGraphicsView* view : proxy->scene()->views()) {
    // The extra pixel on each side covers edges that scaling leaves between whole pixels.
    view->viewport()->repaint(view->mapFromScene(inScene).boundingRect().adjusted(-1, -1, 1, 1));
  }
}

// Does not stop at the first hit, so overlapping buttons each react. PlayClick returns only when
// the sound is over, so its place before or after ShowPressed decides which the user notices
// first.
void ScreenWidget::PressAt(QPoint point) {
  for (const Button& button : Buttons()) {
    if (!PressRect(button).Contains(point)) continue;
    const bool click = ClicksOnPress(button);
    if (click && ClickBeforePressedArt()) PlayClick(program_);
    if (GivesPressFeedback(button)) ShowPressed(button);
    if (click && !ClickBeforePressedArt()) PlayClick(program_);
  }
}

void ScreenWidget::ShowPressed(const Button& button) {
  pressed_.push_back(&button);
  RepaintNow(ArtRect(button));
}

void ScreenWidget::ClearPressed(const Button& button) {
  // Removes every entry for the button, should it have been shown pressed more than once.
  std::erase(pressed_, &button);
  RepaintNow(ArtRect(button));
}

void ScreenWidget::ReleaseAt(QPoint point) {
  QRegion redraw;
  for (const Button& button : Buttons()) {
    if (RedrawnOnRelease(button)) redraw |= ArtRect(button);
  }
  // Gathered before the list is cleared, so that a pressed button is redrawn even if
  // RedrawnOnRelease says no.
  for (const Button* button : pressed_) redraw |= ArtRect(*button);
  pressed_.clear();
  RepaintNow(redraw);
  // Comes last, so the screen already shows the released look while an action runs.
  RunReleaseActions(point);
}

void ScreenWidget::RunReleaseActions(QPoint point) {
  for (const Button& button : Buttons()) {
    // Goes on after a hit, so with overlapping rectangles each matching action runs.
    if (button.hit.Contains(point)) RunAction(button.action);
  }
}

// Rounds down, not towards zero: 10.7 becomes 10 and -0.5 becomes -1, which a plain cast would
// turn into 0.
QPoint ScreenPixelOf(const QMouseEvent* event) {
  // Scaled up in full-screen, a position can fall inside a screen pixel; it
  // belongs to the pixel it lies in.
  return {int(std::floor(event->position().x())), int(std::floor(event->position().y()))};
}

void ScreenWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) PressAt(ScreenPixelOf(event));
}

void ScreenWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ReleaseAt(ScreenPixelOf(event));
}

}  // namespace lumenfold
