#pragma once

#include <cstdint>

#include "ui/screen_widget.h"

namespace lumenfold {

class CanvasWidget;

// The create screen (FRAME_WORK): the canvas and the 21 buttons that change
// the composition or produce outputs.
class CreateScreen : public ScreenWidget {
 public:
  CreateScreen(Shell& shell, QWidget* parent);

  bool Rotating() const { return rotating_; }

 protected:
  std::span<const Button> Buttons() const override;
  std::optional<Art> Background() const override;
  bool IsSelected(const Button& button) const override;
  bool ClicksOnPress(const Button&) const override { return false; }
  HitRect PressRect(const Button& button) const override;
  void RunAction(int action) override;

  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  CanvasWidget* Canvas() const;
  // Turns the photo by rotStep every 100 ms until a release on this screen.
  void RotationLoop(int direction);
  void Grow(double zoomStep, int fontStep);

  bool rotating_ = false;
};

// The print size on the create screen: printSize and the canvas fields set,
// the canvas window moved to the size's place, the frame copy remade for it.
void ChangePrintSize(Shell& shell, std::int32_t code);
// ApplyPrintSize together with the canvas window's move and repaint.
void ApplyPrintSizeToCanvas(Shell& shell, std::int32_t code);
// The canvas client size the frame copy must have.
QSize CanvasClientSize(const Shell& shell);

// The main menu's new creation that starts with a photo: a fresh creation
// at 6X4 with a new project number on the create screen, then the photo
// dialog. The frame browser's view is that screen's to reset.
void StartPhotoFirstCreation(Shell& shell);

// LoadPhoto from either caller (create screen, main menu): the canvas is
// repainted when a photo came in and takes the keyboard focus either way.
void LoadPhotoOnCanvas(Shell& shell);

}  // namespace lumenfold
