#pragma once

#include "ui/screen_widget.h"

namespace lumenfold {

// The first screen and the hub. Its first paint shows the splash and starts
// the splash sequence; until that ends, mouse input is ignored.
class MainMenuScreen final : public ScreenWidget {
  Q_OBJECT

 public:
  MainMenuScreen(Shell& shell, QWidget* parent);

  void PaintScreen(Surface& surface) override;

  // Whether the menu's paints show the loading overlay: while the current
  // project opens, through every repaint a frame index build lets in.
  bool ShowsLoadingOverlay() const { return showLoadingOverlay_; }

 protected:
  std::span<const Button> Buttons() const override;
  std::optional<Art> Background() const override { return Art::MainBg; }
  bool ClickBeforePressedArt() const override { return true; }
  void RunReleaseActions(QPoint point) override;
  void RunAction(int action) override;
  void PaintExtras(Surface& surface) override;
  std::vector<FocusStop> FocusStops() const override;
  QString ScreenName() const override;
  std::string HelpSection() const override { return "screens.html#main-menu"; }

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void RunSplash();
  void OpenOptions();
  void OpenCurrentProject();

  bool splashStarted_ = false;
  bool showLoadingOverlay_ = false;
};

}  // namespace lumenfold
