#include "ui/screen_widget.h"

#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "model/help_pages.h"
#include "model/screen_words.h"
#include "ui/program.h"
#include "ui/screen_accessibility.h"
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
  setAutoFillBackground(true);
  // Reached by Tab, never taken by a click: a click on a button leaves the
  // keyboard where it was (on the canvas, say).
  setFocusPolicy(Qt::TabFocus);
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

bool ScreenWidget::DrawsDense(Surface& surface) {
  const QPainter& painter = surface.Painter();
  const QTransform& transform = painter.deviceTransform();
  const qreal scale = painter.device()->devicePixelRatioF() *
                      std::max(std::hypot(transform.m11(), transform.m12()), 1.0);
  return scale > 1.0;
}

const Image* ScreenWidget::DrawnArt(Surface& surface, Art art) const {
  if (DrawsDense(surface)) {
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
  if (!background || ArtImage(*background) == nullptr) return;
  const Image& backgroundImage = *DrawnArt(surface, *background);
  if (!backgroundImage.isNull()) surface.Painter().drawImage(QPoint(0, 0), backgroundImage);
  for (const Button& button : Buttons()) DrawButton(surface, button);
  PaintExtras(surface);
  PaintFocusRing(surface);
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

std::vector<FocusStop> ScreenWidget::ButtonStops() const {
  std::vector<FocusStop> stops;
  for (const Button& button : Buttons()) {
    if (!IsShown(button)) continue;
    stops.push_back({button.hit, ButtonName(button.normal), ButtonDescription(button.normal), false,
                     IsSelected(button)});
  }
  return stops;
}

std::vector<FocusStop> ScreenWidget::FocusStops() const {
  return ButtonStops();
}

std::optional<int> ScreenWidget::FocusedStop() const {
  if (!hasFocus()) return std::nullopt;
  const int count = int(FocusStops().size());
  if (count == 0) return std::nullopt;
  return std::clamp(focusedStop_, 0, count - 1);
}

namespace {

QPoint CentreOf(const HitRect& hit) {
  return {(hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2};
}

}  // namespace

void ScreenWidget::PressStop(int index, Qt::MouseButton button) {
  const std::vector<FocusStop> stops = FocusStops();
  if (index < 0 || index >= int(stops.size())) return;
  ClickAt(CentreOf(stops[std::size_t(index)].hit), button);
}

void ScreenWidget::ClickAt(QPoint point, Qt::MouseButton button) {
  const QPointF at = point;
  const QPointF global = mapToGlobal(at);
  // Sent as the mouse's own events, so that every rule of a click holds.
  // The release waits in the queue: a button held down (Rotate) dispatches
  // events while it is pressed and so ends on it after one step.
  QCoreApplication::postEvent(this, new QMouseEvent(QEvent::MouseButtonRelease, at, global, button,
                                                    Qt::NoButton, Qt::NoModifier));
  QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
  pressingStop_ = true;
  QCoreApplication::sendEvent(this, &press);
  pressingStop_ = false;
  QCoreApplication::sendPostedEvents(this, QEvent::MouseButtonRelease);
}

void ScreenWidget::MoveFocus(int index) {
  const int count = int(FocusStops().size());
  if (count == 0) return;
  focusedStop_ = (index % count + count) % count;
  update();
  NotifyAccessibleFocus(this, focusedStop_);
}

std::optional<int> ScreenWidget::StopInDirection(int key) const {
  const std::vector<FocusStop> stops = FocusStops();
  const std::optional<int> from = FocusedStop();
  if (!from) return std::nullopt;
  const HitRect& here = stops[std::size_t(*from)].hit;
  const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
  const int sign = (key == Qt::Key_Right || key == Qt::Key_Down) ? 1 : -1;
  std::optional<int> best;
  int bestDistance = 0;
  for (int i = 0; i < int(stops.size()); ++i) {
    const HitRect& there = stops[std::size_t(i)].hit;
    // The same row shares some height, the same column some width.
    const bool sameLine = horizontal ? there.top < here.bottom && here.top < there.bottom
                                     : there.left < here.right && here.left < there.right;
    const QPoint step = CentreOf(there) - CentreOf(here);
    const int distance = sign * (horizontal ? step.x() : step.y());
    if (i == *from || !sameLine || distance <= 0) continue;
    if (!best || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

bool ScreenWidget::HandleKeyboardKey(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
  if (held != Qt::NoModifier && held != Qt::ShiftModifier) return false;
  if (key == Qt::Key_F1) {
    OpenHelpSection(program_.services, program_.settings.installFolder, program_.uiLanguage,
                    HelpSection());
    return true;
  }
  if (key == Qt::Key_Escape) {
    const std::optional<int> back = BackAction();
    if (!back) return false;
    for (const Button& button : Buttons()) {
      if (button.action != *back || !IsShown(button)) continue;
      ClickAt(CentreOf(button.hit));
      return true;
    }
    return false;
  }
  // The rest act on the focused stop, and only while the screen itself has
  // the keyboard (a key the canvas passed on is not for the buttons).
  const std::optional<int> focused = FocusedStop();
  if (!focused || event->isAutoRepeat()) return focused.has_value();
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      PressStop(*focused);
      return true;
    case Qt::Key_Menu:
    case Qt::Key_Delete:
      PressStop(*focused, Qt::RightButton);
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (const std::optional<int> next = StopInDirection(key)) MoveFocus(*next);
      return true;
    default:
      return false;
  }
}

bool ScreenWidget::event(QEvent* event) {
  // Only a real key shows the ring (Qt moves the focus by itself too, when
  // a focused widget is hidden), and a press of the mouse's own hides it.
  if (event->type() == QEvent::KeyPress) shell_.keyboardInUse = true;
  if (event->type() == QEvent::MouseButtonPress && !pressingStop_) shell_.keyboardInUse = false;
  return QWidget::event(event);
}

void ScreenWidget::keyPressEvent(QKeyEvent* event) {
  if (!HandleKeyboardKey(event)) QWidget::keyPressEvent(event);
}

bool ScreenWidget::focusNextPrevChild(bool next) {
  // Qt asks this of a screen being hidden, to move the keyboard on: that
  // is no key of the user's.
  if (!isVisible()) return QWidget::focusNextPrevChild(next);
  const int count = int(FocusStops().size());
  if (hasFocus() && count > 0) {
    const int target = focusedStop_ + (next ? 1 : -1);
    if (target >= 0 && target < count) {
      MoveFocus(target);
      return true;
    }
  }
  // Past the last stop the keyboard goes on to the next control (the
  // canvas, the text field); with none, it goes round the screen again.
  const bool moved = QWidget::focusNextPrevChild(next);
  if (hasFocus() && count > 0) MoveFocus(next ? 0 : count - 1);
  return moved || hasFocus();
}

void ScreenWidget::focusInEvent(QFocusEvent* event) {
  const int count = int(FocusStops().size());
  if (event->reason() == Qt::BacktabFocusReason && count > 0) {
    MoveFocus(count - 1);
  } else if (event->reason() == Qt::TabFocusReason) {
    MoveFocus(0);
  } else {
    update();
    NotifyAccessibleFocus(this, focusedStop_);
  }
  QWidget::focusInEvent(event);
}

void ScreenWidget::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

void ScreenWidget::showEvent(QShowEvent* event) {
  // Each screen starts on its first stop.
  focusedStop_ = 0;
  QWidget::showEvent(event);
}

void ScreenWidget::PaintFocusRing(Surface& surface) const {
  const std::optional<int> focused = FocusedStop();
  if (!focused || !shell_.keyboardInUse) return;
  const HitRect hit = FocusStops()[std::size_t(*focused)].hit;
  const QRectF ring(hit.left + 1, hit.top + 1, hit.right - hit.left - 2, hit.bottom - hit.top - 2);
  QPainter& painter = surface.Painter();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  // Dark under light, so that the ring shows on any art; the pens scale
  // with the screen, so it is as clear at 2x.
  QPen dark(QColor(20, 20, 20), 3.0);
  painter.setPen(dark);
  painter.drawRoundedRect(ring, 4, 4);
  QPen light(QColor(255, 214, 64), 1.5, Qt::DashLine);
  painter.setPen(light);
  painter.drawRoundedRect(ring, 4, 4);
  painter.restore();
}

void ScreenWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ReleaseAt(ScreenPixelOf(event));
}

}  // namespace lumenfold
