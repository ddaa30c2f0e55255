#pragma once

#include <QWidget>

namespace lumenfold {

struct Program;
struct Shell;

// The canvas (FRAME_DRAW_AREA): shows the composition and lets the user
// drag the photo or a text object, zoom with the wheel, delete the current
// text and look through the frame with the space bar.
class CanvasWidget : public QWidget {
 public:
  CanvasWidget(Shell& shell, QWidget* parent);

  bool IsDragging() const;
  // The create screen hands over what the canvas handles the same way.
  // Ending the drag of a double-click's unmoved second press fills the
  // opening with the photo.
  void EndDrag();
  void Wheel(int delta);
  // Whether the key was one the canvas acts on.
  bool KeyDown(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
  void KeyUp(bool autoRepeat);
  // What a screen reader says of the creation shown.
  QString Description() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  Shell& shell_;
  Program& program_;
  // A double-click's second press on the photo, not moved since.
  bool fillOnRelease_ = false;
  QPoint fillAt_;
  bool fillHintShown_ = false;  // what the create screen's hint line was last told
  bool shownFramesWriteQueued_ = false;
};

}  // namespace lumenfold
