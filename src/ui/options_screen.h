#pragma once

#include "model/options.h"
#include "ui/screen_widget.h"

namespace lumenfold {

// The options: display mode, JPEG quality, grow and rotation steps, the
// photo folder, the print calibration edits and the site's pages. Every
// choice is stored at once; the calibration when the screen is left.
class OptionsScreen final : public ScreenWidget {
  Q_OBJECT

 public:
  OptionsScreen(Shell& shell, QWidget* parent);

 protected:
  std::span<const Button> Buttons() const override;
  std::optional<Art> Background() const override { return Art::OptionsBg; }
  bool IsSelected(const Button& button) const override;
  bool IsShown(const Button& button) const override;
  bool GivesPressFeedback(const Button& button) const override;
  bool ClicksOnPress(const Button& button) const override;
  bool RedrawnOnRelease(const Button& button) const override;
  void RunAction(int action) override;
  QString ScreenName() const override { return tr("Options"); }
  std::optional<int> BackAction() const override { return int(OptionsAction::Back); }
  std::string HelpSection() const override { return "screens.html#options"; }

 private:
  void LeaveForMainMenu();
};

}  // namespace lumenfold
