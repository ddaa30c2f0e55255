#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/settings.h"

namespace lumenfold {

struct PhotoFolder;
class SystemServices;

// What a release on the options screen does.
enum class OptionsAction : int {
  PhotoFolder,  // the default photo folder chooser
  SupportPage,
  WebSite,
  UpdatesPage,
  Back,  // stores the calibration edits and returns to the main menu
  FullScreen,
  Windowed,
  Quality30,
  Quality60,
  Quality100,
  GrowStep1,
  GrowStep2,
  GrowStep3,
  GrowStep4,
  GrowStep5,
  RotStep1,
  RotStep2,
  RotStep3,
  RotStep4,
  RotStep5,
};

// A choice button of the options screen: the setting it stores and the
// value it stands for.
struct OptionChoice {
  SettingKey setting;
  std::int32_t value;
};

// None for the buttons that are not choices (folder, pages, back).
std::optional<OptionChoice> ChoiceOf(OptionsAction action);

// Whether the choice is the one the settings hold.
bool IsOptionSelected(const Settings& settings, OptionsAction action);
// A choice row is drawn only while the settings hold one of its values.
bool IsOptionShown(const Settings& settings, OptionsAction action);

// Makes the choice at once: the in-memory setting, then the stored value.
// A full-screen choice only changes the next start.
void ApplyOptionChoice(const SettingsStore& store, Settings& settings, OptionsAction action);

// The folder chooser: refreshes the photo folder from the settings (when
// they exist), asks for a file with the save dialog and stores the folder of
// the chosen path as "PhotoPath". Nothing is stored when cancelled.
void ChooseDefaultPhotoFolder(SystemServices& services, const SettingsStore& store,
                              PhotoFolder& photoFolder);

}  // namespace lumenfold
