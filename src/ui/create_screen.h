#pragma once

#include <QFont>
#include <QString>
#include <cstdint>

#include "base/log_font.h"
#include "ui/create_screen_buttons.h"
#include "ui/screen_widget.h"

namespace lumenfold {

class CanvasWidget;

// The create screen (FRAME_WORK): the canvas and the 21 buttons that change
// the composition or produce outputs.
class CreateScreen : public ScreenWidget {
  Q_OBJECT

 public:
  CreateScreen(Shell& shell, QWidget* parent);

  bool Rotating() const { return rotating_; }
  // Whether the hint line offers F: after a print-size or frame change,
  // while the photo leaves the frame's opening uncovered.
  bool ShowsFillHint() const;

 protected:
  std::span<const Button> Buttons() const override;
  std::optional<Art> Background() const override;
  bool IsSelected(const Button& button) const override;
  bool ClicksOnPress(const Button&) const override { return false; }
  // A release changes only the released button's look before its action
  // runs; what the action changes is redrawn after it.
  bool RedrawnOnRelease(const Button&) const override { return false; }
  HitRect PressRect(const Button& button) const override;
  void RunAction(int action) override;
  void PaintExtras(Surface& surface) override;
  std::vector<FocusStop> FocusStops() const override;
  QString ScreenName() const override { return tr("Create"); }
  std::optional<int> BackAction() const override { return kCreateBack; }
  std::string HelpSection() const override { return "screens.html#create"; }

  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  CanvasWidget* Canvas() const;
  // The buttons' actions; RunAction keeps each as one undo step.
  void RunButtonAction(int action);
  // Turns the photo by rotStep every 100 ms until a release on this screen.
  void RotationLoop(int direction);
  void Grow(double zoomStep, int fontStep);
  void StepFrameOnCanvas(int direction);

  bool rotating_ = false;
};

// The hint line that offers F, in the user's language, and its font: the
// words must fit kFillHintRect in every language.
QString FillHintText();
QFont FillHintFont(const LogFontA& labelFont);

}  // namespace lumenfold
