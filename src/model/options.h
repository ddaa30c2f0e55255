#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/settings.h"
#include "ui/options_buttons.h"

namespace lumenfold {

struct Program;

// A choice button of the options screen: the setting it stores and the
// value it stands for.
struct OptionChoice {
  std::string_view settingName;  // also the value's class string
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
void ChooseDefaultPhotoFolder(Program& program);

}  // namespace lumenfold
