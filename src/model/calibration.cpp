#include "model/calibration.h"

#include <limits>

namespace lumenfold {

CalibrationValues ReadCalibrationValues(const SettingsStore& store) {
  CalibrationValues values{};
  const SettingsSnapshot stored(store, kCalibrationValues[0]);
  for (std::size_t i = 0; i < kCalibrationValues.size(); ++i) {
    values[i] = kCalibrationValues[i].defaultValue;
    values[i] = stored.ReadInt(kCalibrationValues[i]).ValueOr(values[i]);
  }
  return values;
}

std::int32_t CalibrationValueOf(std::string_view text) {
  constexpr std::size_t kEditTextLimit = 255;
  constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  for (const char c : text.substr(0, kEditTextLimit)) {
    if (c < '0' || c > '9') break;
    // The sum is taken in 64 bits and capped at every digit, so it cannot overflow however long
    // the text: "99999999999" stays at 2147483647, "12a" gives 12 and "-5" gives 0.
    value = std::min(kLargest, value * 10 + (c - '0'));
  }
  return std::int32_t(value);
}

void StoreCalibrationTexts(const SettingsStore& store, const CalibrationTexts& texts) {
  std::vector<std::pair<SettingKey, std::int32_t>> values;
  for (std::size_t i = 0; i < kCalibrationValues.size(); ++i) {
    values.emplace_back(kCalibrationValues[i], CalibrationValueOf(texts[i]));
  }
  WriteSettingInts(store, values);
}

}  // namespace lumenfold
