#include "ui/options_screen.h"

#include <QLineEdit>

#include "base/text_codec.h"
#include "model/calibration.h"
#include "model/help_pages.h"
#include "model/options.h"
#include "ui/navigation.h"
#include "ui/options_buttons.h"
#include "ui/program.h"
#include "ui/window_set.h"

namespace lumenfold {

namespace {

// Tests an inclusive range, so the five rotation steps must stay contiguous in OptionsAction; an
// action placed between them would lose its press look and click too.
bool IsRotationStep(const Button& button) {
  return button.action >= int(OptionsAction::RotStep1) &&
         button.action <= int(OptionsAction::RotStep5);
}

}  // namespace

OptionsScreen::OptionsScreen(Shell& shell, QWidget* parent)
    : ScreenWidget(shell, "OPTIONS", tr("Options Window"), parent) {}

std::span<const Button> OptionsScreen::Buttons() const {
  return kOptionsButtons;
}

bool OptionsScreen::IsSelected(const Button& button) const {
  return IsOptionSelected(program_.settings, OptionsAction(button.action));
}

bool OptionsScreen::IsShown(const Button& button) const {
  return IsOptionShown(program_.settings, OptionsAction(button.action));
}

// The rotation steps neither show a pressed look nor click; their row only
// changes through the repaint after a choice.
bool OptionsScreen::GivesPressFeedback(const Button& button) const {
  return !IsRotationStep(button);
}

bool OptionsScreen::ClicksOnPress(const Button& button) const {
  return !IsRotationStep(button);
}

bool OptionsScreen::RedrawnOnRelease(const Button& button) const {
  return !IsRotationStep(button);
}

// The edits are stored before the screen changes, so the main menu reads the new values the next
// time it opens the options.
void OptionsScreen::LeaveForMainMenu() {
  CalibrationTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const QLineEdit* edit = shell_.windows.calibrationEdits[i];
    // Index i has to mean the same calibration value here as in the main menu's OpenOptions, which
    // fills the edits. An edit that does not exist leaves its entry as constructed.
    if (edit != nullptr) texts[i] = NarrowText(edit->text());
  }
  StoreCalibrationTexts(program_.settingsStore, texts);
  ShowScreen(shell_, ScreenId::MainMenu);
}

void OptionsScreen::RunAction(int action) {
  switch (OptionsAction(action)) {
    case OptionsAction::PhotoFolder:
      ChooseDefaultPhotoFolder(program_.services, program_.settingsStore, program_.photoFolder);
      return;
    case OptionsAction::SupportPage:
      OpenHelpPage(program_.services, program_.settings.installFolder, program_.uiLanguage,
                   HelpPage::Support);
      return;
    case OptionsAction::WebSite:
      OpenHelpPage(program_.services, program_.settings.installFolder, program_.uiLanguage,
                   HelpPage::Home);
      return;
    case OptionsAction::UpdatesPage:
      OpenHelpPage(program_.services, program_.settings.installFolder, program_.uiLanguage,
                   HelpPage::Updates);
      return;
    case OptionsAction::Back:
      LeaveForMainMenu();
      return;
    default:
      break;
  }
  // A choice: the look follows the settings, so the whole screen repaints.
  ApplyOptionChoice(program_.settingsStore, program_.settings, OptionsAction(action));
  update();
}

}  // namespace lumenfold
