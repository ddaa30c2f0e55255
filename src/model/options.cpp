#include "model/options.h"
#include <QCoreApplication>

#include <array>

#include "base/system_services.h"
#include "model/photo_loading.h"

namespace lumenfold {

namespace {

// A row stands for one field of the settings. RowValue reads the field that ApplyOptionChoice
// writes, so a new row needs a case in both.
enum class ChoiceRow { Display, Quality, GrowStep, RotStep };

struct ChoiceInfo {
  OptionsAction action;
  ChoiceRow row;
  OptionChoice choice;
};

// An action without an entry here is no choice: it is always shown, never selected, and applying
// it does nothing.
constexpr std::array<ChoiceInfo, 15> kChoices = {{
    {OptionsAction::FullScreen, ChoiceRow::Display, {kFullScreenSetting, 1}},
    {OptionsAction::Windowed, ChoiceRow::Display, {kFullScreenSetting, 0}},
    {OptionsAction::Quality30, ChoiceRow::Quality, {kJpegQualitySetting, 30}},
    {OptionsAction::Quality60, ChoiceRow::Quality, {kJpegQualitySetting, 60}},
    {OptionsAction::Quality100, ChoiceRow::Quality, {kJpegQualitySetting, 100}},
    {OptionsAction::GrowStep1, ChoiceRow::GrowStep, {kGrowStepSetting, 1}},
    {OptionsAction::GrowStep2, ChoiceRow::GrowStep, {kGrowStepSetting, 2}},
    {OptionsAction::GrowStep3, ChoiceRow::GrowStep, {kGrowStepSetting, 3}},
    {OptionsAction::GrowStep4, ChoiceRow::GrowStep, {kGrowStepSetting, 4}},
    {OptionsAction::GrowStep5, ChoiceRow::GrowStep, {kGrowStepSetting, 5}},
    {OptionsAction::RotStep1, ChoiceRow::RotStep, {kRotStepSetting, 1}},
    {OptionsAction::RotStep2, ChoiceRow::RotStep, {kRotStepSetting, 2}},
    {OptionsAction::RotStep3, ChoiceRow::RotStep, {kRotStepSetting, 3}},
    {OptionsAction::RotStep4, ChoiceRow::RotStep, {kRotStepSetting, 4}},
    {OptionsAction::RotStep5, ChoiceRow::RotStep, {kRotStepSetting, 5}},
}};

// The result points into the constant table, so it stays valid; null means the action is not a
// choice.
const ChoiceInfo* FindChoice(OptionsAction action) {
  for (const ChoiceInfo& info : kChoices) {
    if (info.action == action) return &info;
  }
  return nullptr;
}

// The row's current value as its choices spell it.
std::int32_t RowValue(const Settings& settings, ChoiceRow row) {
  switch (row) {
    case ChoiceRow::Display:
      return settings.fullScreen ? 1 : 0;
    case ChoiceRow::Quality:
      return settings.jpegQuality;
    case ChoiceRow::GrowStep:
      return settings.growStep;
    case ChoiceRow::RotStep:
      return settings.rotStep;
  }
  return 0;
}

}  // namespace

std::optional<OptionChoice> ChoiceOf(OptionsAction action) {
  const ChoiceInfo* info = FindChoice(action);
  if (info == nullptr) return std::nullopt;
  return info->choice;
}

bool IsOptionSelected(const Settings& settings, OptionsAction action) {
  const ChoiceInfo* info = FindChoice(action);
  return info != nullptr && RowValue(settings, info->row) == info->choice.value;
}

bool IsOptionShown(const Settings& settings, OptionsAction action) {
  const ChoiceInfo* info = FindChoice(action);
  if (info == nullptr) return true;
  // The settings may hold a value no button offers. With a quality of 75 no entry of the row
  // matches and all three quality buttons are hidden; with 60 all three are shown.
  const std::int32_t value = RowValue(settings, info->row);
  for (const ChoiceInfo& other : kChoices) {
    if (other.row == info->row && other.choice.value == value) return true;
  }
  return false;
}

void ApplyOptionChoice(const SettingsStore& store, Settings& settings, OptionsAction action) {
  const ChoiceInfo* info = FindChoice(action);
  if (info == nullptr) return;
  const std::int32_t value = info->choice.value;
  switch (info->row) {
    case ChoiceRow::Display:
      // A bool in memory but 1 or 0 in the store, the same spelling RowValue uses to find the
      // selected button.
      settings.fullScreen = value != 0;
      break;
    case ChoiceRow::Quality:
      settings.jpegQuality = value;
      break;
    case ChoiceRow::GrowStep:
      settings.growStep = value;
      break;
    case ChoiceRow::RotStep:
      settings.rotStep = value;
      break;
  }
  WriteSettingInt(store, info->choice.setting, value);
}

void ChooseDefaultPhotoFolder(SystemServices& services, const SettingsStore& store,
                              PhotoFolder& photoFolder) {
  const SettingsSnapshot stored(store, kPhotoPathSetting);
  if (stored.Opened() && stored.Existed())
    photoFolder.folder = stored.ReadText(kPhotoPathSetting).ValueOr(photoFolder.folder);
  SaveFileRequest request;
  request.title =
      QCoreApplication::translate("Photo", "Select Default Directory for your Digital Photos")
          .toStdString();
  request.filters = {
      {QCoreApplication::translate("Photo", "All").toStdString(), "*.*"},
      {"JPEG", "*jpg"},
      {QCoreApplication::translate("Photo", "Bitmap").toStdString(), "*.bmp"},
      {"Tiff", "*.tif"},
      {"PNG", "*.png"},
  };
  // The file picked only names its folder: nothing is replaced.
  request.confirmOverwrite = false;
  const std::optional<std::string> chosen = services.AskSaveFile(request);
  if (!chosen) return;
  WriteSettingText(store, kPhotoPathSetting, PhotoFolderOf(*chosen));
}

}  // namespace lumenfold
