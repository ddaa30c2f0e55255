#include "ui/canvas_widget.h"

#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimer>
#include <QWheelEvent>

#include "model/canvas_paint.h"
#include "model/composition_ops.h"
#include "model/photo_placement.h"
#include "model/screen_words.h"
#include "model/shown_frames.h"
#include "ui/create_editing.h"
#include "ui/create_screen_buttons.h"
#include "ui/program.h"
#include "ui/screen_widget.h"
#include "ui/window_set.h"

namespace lumenfold {

namespace {

// How often the canvas looks whether a display copy made on a worker is
// ready, while one is under way: within a 60 Hz frame.
constexpr int kDisplayCopyPollMs = 8;

// Device pixels per canvas pixel: the screen's pixel ratio times any scale
// the painter carries (the full-screen view scales the whole stage).
double DeviceScale(const QWidget& widget, const QPainter& painter) {
  // A line of length 1 is mapped and measured, which gives the horizontal scale even if the
  // painter is rotated.
  const double transformScale =
      QLineF(painter.combinedTransform().map(QLineF(0, 0, 1, 0))).length();
  // With a pixel ratio of 2 and a stage scaled by 1.5 this gives 3. A transform that shrinks the
  // line to nothing counts as 1, and the result is held between 1 and 8.
  const double scale = widget.devicePixelRatioF() * (transformScale > 0 ? transformScale : 1.0);
  return std::clamp(scale, 1.0, 8.0);
}

}  // namespace

CanvasWidget::CanvasWidget(Shell& shell, QWidget* parent)
    : QWidget(parent), shell_(shell), program_(shell.program) {
  setObjectName(QStringLiteral("FRAME_DRAW_AREA"));
  setGeometry(219, 50, 400, 500);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  // Every paint covers the whole canvas (the matte spans 1000 x 1000).
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A zoom past the photo's display copy never waits for the new copy.
  program_.canvas.remakeInBackground = true;
  hide();
}

bool CanvasWidget::IsDragging() const {
  return program_.canvas.dragging;
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  Surface surface(this);
  if (!surface.IsActive()) return;
  const double deviceScale = DeviceScale(*this, surface.Painter());
  // The next frame shown is made at the pixels the canvas is drawn at.
  program_.composition.canvasDeviceScale = deviceScale;
  PaintCanvas(surface, program_.composition, program_.canvas, size(), deviceScale);
  // A copy of the photo made on a worker is drawn as soon as it is ready.
  if (DisplayCopyPending(program_.canvas)) {
    QTimer::singleShot(kDisplayCopyPollMs, this, [this] { update(); });
  }
  // The frames a step showed are kept once they are on the screen: the
  // queued call runs after this paint has gone out.
  if (!program_.unwrittenShownFrames.entries.empty() && !shownFramesWriteQueued_) {
    shownFramesWriteQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          shownFramesWriteQueued_ = false;
          WriteShownFrames(program_.unwrittenShownFrames);
        },
        Qt::QueuedConnection);
  }
  // The create screen's hint line follows what the canvas now shows.
  const bool hint = program_.fillHintArmed && !PhotoCoversOpening(program_.composition);
  if (hint != fillHintShown_) {
    fillHintShown_ = hint;
    if (shell_.windows.create != nullptr) shell_.windows.create->update(kFillHintRect);
  }
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  StartCanvasDragEdit(shell_, ScreenPixelOf(event));
  setFocus(Qt::MouseFocusReason);
  update();
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  if (fillOnRelease_ && ScreenPixelOf(event) != fillAt_) fillOnRelease_ = false;
  const QRegion before = GhostUpdateRegion(program_.composition, program_.canvas);
  if (MoveCanvasDrag(program_.canvas, ScreenPixelOf(event))) {
    update(before + GhostUpdateRegion(program_.composition, program_.canvas));
  }
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) EndDrag();
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press starts the ordinary drag; only a release that comes
  // without any movement makes it the fill.
  mousePressEvent(event);
  if (event->button() == Qt::LeftButton &&
      PhotoContains(program_.composition, ScreenPixelOf(event))) {
    fillOnRelease_ = true;
    fillAt_ = ScreenPixelOf(event);
  }
}

void CanvasWidget::EndDrag() {
  const bool fill = fillOnRelease_;
  fillOnRelease_ = false;
  // A release that ends no drag moves nothing.
  if (EndCanvasDragEdit(shell_)) update();
  if (fill) FillOnDoubleClick(shell_, fillAt_);
}

void CanvasWidget::Wheel(int delta) {
  bool zoomed = false;
  RunRecordedEdit(
      shell_, [&] { zoomed = WheelZoom(program_.composition, delta); }, EditRun::Wheel);
  if (zoomed) update();
}

// True means the key is used up, even if nothing changed: Delete with no text to remove and a
// repeating Space are both kept from the parent. A held Space repaints once, at its first press.
bool CanvasWidget::KeyDown(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
  if (key == Qt::Key_Delete) {
    bool deleted = false;
    RunRecordedEdit(shell_, [&] { deleted = DeleteCurrentText(program_.composition); });
    if (deleted) update();
    return true;
  }
  if (key == Qt::Key_Space) {
    if (!autoRepeat && !program_.canvas.seeThrough) {
      program_.canvas.seeThrough = true;
      update();
    }
    return true;
  }
  return HandleEditingKey(shell_, key, modifiers);
}

void CanvasWidget::KeyUp(bool autoRepeat) {
  // A held key repeats as releases and presses; only the real release counts.
  if (autoRepeat) return;
  program_.canvas.seeThrough = false;
  update();
}

QString CanvasWidget::Description() const {
  return DescribeCreation(program_.composition);
}

void CanvasWidget::wheelEvent(QWheelEvent* event) {
  Wheel(event->angleDelta().y());  // a sideways wheel is not a zoom
  // Accepted even when nothing zoomed, so the event does not travel on to the parent widget.
  event->accept();
}

bool CanvasWidget::event(QEvent* event) {
  // Tab from the canvas takes the keyboard to the buttons: their ring shows.
  if (event->type() == QEvent::KeyPress) shell_.keyboardInUse = true;
  return QWidget::event(event);
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
  if (!KeyDown(event->key(), event->modifiers(), event->isAutoRepeat())) {
    QWidget::keyPressEvent(event);
  }
}

void CanvasWidget::keyReleaseEvent(QKeyEvent* event) {
  KeyUp(event->isAutoRepeat());
  event->accept();
}

}  // namespace lumenfold
