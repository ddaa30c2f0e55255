#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/settings.h"

namespace lumenfold {

// The print calibration values, in the order the options screen's edits
// hold them; an absent value counts as the key's default.
inline constexpr std::array<SettingKey, 5> kCalibrationValues = {
    kPaperAdjustSetting, kHorzOffsetSetting, kVertOffsetSetting, kHorzPercentSetting,
    kVertPercentSetting};

using CalibrationValues = std::array<std::int32_t, kCalibrationValues.size()>;
using CalibrationTexts = std::array<std::string, kCalibrationValues.size()>;

CalibrationValues ReadCalibrationValues(const SettingsStore& store);

// The number an edit's text stands for: its leading decimal digits (of at
// most the first 255 characters), 0 without any; too large a number stops
// at the largest 32-bit value.
std::int32_t CalibrationValueOf(std::string_view text);

// Stores each edit's number under its name, in table order.
void StoreCalibrationTexts(const SettingsStore& store, const CalibrationTexts& texts);

}  // namespace lumenfold
