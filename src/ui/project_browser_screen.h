#pragma once

#include <QPoint>
#include <optional>
#include <span>

#include "ui/project_browser_buttons.h"
#include "ui/screen_widget.h"

namespace lumenfold {

// PROJECT_BROWSE: the saved projects as pictures, six a page. A left click
// on a picture opens its project on the create screen; a right-button press
// asks whether to delete it.
class ProjectBrowserScreen : public ScreenWidget {
  Q_OBJECT

 public:
  ProjectBrowserScreen(Shell& shell, QWidget* parent);

 protected:
  std::span<const Button> Buttons() const override { return kProjectBrowserButtons; }
  std::optional<Art> Background() const override { return Art::ViewProjectsBg; }
  void RunAction(int action) override;
  std::vector<FocusStop> FocusStops() const override;
  QString ScreenName() const override { return tr("My Projects"); }
  std::optional<int> BackAction() const override { return kProjectBrowserBack; }
  std::string HelpSection() const override { return "screens.html#my-projects"; }
  void PaintExtras(Surface& surface) override;
  void RunReleaseActions(QPoint point) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void OpenCell(std::size_t cell);
  void AskDeleteCell(std::size_t cell);
  // Shows art at 65% opacity on the window at once, over what is there.
  void FlashOverlay(Art art, QPoint at);

  struct Overlay {
    Art art;
    QPoint at;
  };
  std::optional<Overlay> overlay_;
};

}  // namespace lumenfold
