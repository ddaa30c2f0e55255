/*
 * Checks that calibration texts parse to capped integers that are not negative, and that five
 * settings read back with their own defaults until values are stored.
 */
#include <gtest/gtest.h>

#include "model/calibration.h"
#include "support/temp_install.h"

namespace lumenfold {
namespace {

TEST(CalibrationTest, AnEditStandsForItsLeadingDigits) {
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"", 0},
      {"0", 0},
      {"42", 42},
      {"0040", 40},
      {"12a3", 12},
      {"abc", 0},
      {"-5", 0},
      {" 5", 0},
      {"2147483647", 2147483647},
      {"99999999999", 2147483647},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(CalibrationValueOf(text), value) << text;
  // Only the first 255 characters count.
  EXPECT_EQ(CalibrationValueOf(std::string(255, '0') + "7"), 0);
  // With 254 zeros the 7 is character 255, the last one counted; one more zero pushes it out and
  // leaves 0.
  EXPECT_EQ(CalibrationValueOf(std::string(254, '0') + "7"), 7);
}

TEST(CalibrationTest, AbsentValuesReadAsTheirDefaults) {
  testing::TempInstall install;
  const SettingsStore& store = install.program.settingsStore;
  EXPECT_EQ(ReadCalibrationValues(store), (CalibrationValues{0, 0, 0, 100, 100}));
  WriteSettingInt(store, "VERT_OFF", "VERT_OFF", 9);
  WriteSettingInt(store, "HORZ_PCT", "HORZ_PCT", 0);
  // A stored 0 differs from an absent value: HORZ_PCT reads 0, not 100.
  EXPECT_EQ(ReadCalibrationValues(store), (CalibrationValues{0, 0, 9, 0, 100}));
  StoreCalibrationTexts(store, {"1", "2", "3", "", "x"});
  // The empty text and "x" are stored as 0.
  EXPECT_EQ(ReadCalibrationValues(store), (CalibrationValues{1, 2, 3, 0, 0}));
}

}  // namespace
}  // namespace lumenfold
