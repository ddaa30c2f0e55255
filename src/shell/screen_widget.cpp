/*
 * Paints a window from art and turns mouse presses and releases into button actions. A press
 * records the buttons under it in pressed_, which painting reads to choose their second art; a
 * release empties the list, repaints and runs the actions. Subclasses supply the tables and hooks
 * that these steps ask for.
 */
#include "shell/screen_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <algorithm>

#include "shell/program.h"
#include "shell/shell.h"

namespace lumenfold {

ScreenWidget::ScreenWidget(Shell& shell, const char* className, const QString& title,
                           QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), shell_(shell), program_(shell.program) {
  setObjectName(QString::fromLatin1(className));
  setWindowTitle(title);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
}

const Image* ScreenWidget::ArtImage(Art art) const {
  const std::optional<Image>& image = program_.art[art];
  return image ? &*image : nullptr;
}

void ScreenWidget::DrawButton(Surface& surface, const Button& button, bool pressed) const {
  const bool second = pressed || IsSelected(button);
  const Image* image = ArtImage(second ? button.second : button.normal);
  if (image == nullptr || image->isNull()) return;
  surface.Painter().drawImage(button.drawnAt, *image);
}

void ScreenWidget::PaintScreen(Surface& surface) {
  const std::optional<Art> background = Background();
  // Without a background entry the buttons and extras are skipped as well; a null background image
  // skips just itself.
  if (!background || ArtImage(*background) == nullptr) return;
  const Image& backgroundImage = *ArtImage(*background);
  if (!backgroundImage.isNull()) surface.Painter().drawImage(QPoint(0, 0), backgroundImage);
  for (const Button& button : Buttons()) {
    DrawButton(surface, button, std::find(pressed_.begin(), pressed_.end(), &button) != pressed_.end());
  }
  PaintExtras(surface);
}

void ScreenWidget::paintEvent(QPaintEvent*) {
  Surface surface(this);
  PaintScreen(surface);
}

void ScreenWidget::PressAt(QPoint point) {
  for (const Button& button : Buttons()) {
    if (!PressRect(button).Contains(point)) continue;
    if (ClickBeforePressedArt()) PlayClick(program_);
    if (GivesPressFeedback(button)) {
      // The address is kept until the release and compared while painting, so Buttons() must hand
      // out the same lasting storage on each call, not a temporary table.
      pressed_.push_back(&button);
      // Shown at once, before the click sound or the action.
      const Image* art = ArtImage(button.second);
      // repaint() paints before it returns, where update() would wait for the event loop. A button
      // without second art has no size to go by, so the whole window is painted.
      repaint(art != nullptr && !art->isNull() ? QRect(button.drawnAt, art->size()) : rect());
    }
    if (!ClickBeforePressedArt()) PlayClick(program_);
  }
}

// The release is tested on its own: a button acts if the release falls in its hit rectangle, even
// if the press began elsewhere. The pressed look is painted away before an action runs, since an
// action may take long.
void ScreenWidget::ReleaseAt(QPoint point) {
  pressed_.clear();
  repaint();
  for (const Button& button : Buttons()) {
    if (button.hit.Contains(point)) RunAction(button.action);
  }
}

void ScreenWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) PressAt(event->position().toPoint());
}

void ScreenWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ReleaseAt(event->position().toPoint());
}

}  // namespace lumenfold
