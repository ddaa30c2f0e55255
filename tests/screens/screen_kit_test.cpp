/*
 * Drives PumpMessagesFor and PlayClick over scripted services, whose clock and counters replace
 * real time and sound. Each test builds its own TempInstall, so no clock value, sound file or
 * cached click carries over.
 */
#include <gtest/gtest.h>

#include "support/temp_install.h"
#include "ui/canvas_widget.h"
#include "ui/navigation.h"
#include "ui/program.h"
#include "ui/screen_kit.h"

namespace lumenfold {
namespace {

TEST(PumpMessagesForTest, WaitsTheWholeTimeAcrossTheClocksWrapAround) {
  for (const std::uint32_t start : {0u, 1000u, 0xFFFFFFF0u, 0xFFFFFFFFu}) {
    testing::TempInstall install;
    install.services.clock = start;
    int dispatches = 0;
    install.services.onDispatch = [&] { ++dispatches; };
    PumpMessagesFor(install.program, 100);
    // Unsigned subtraction survives the wrap: from 0xFFFFFFF0 the clock ends at 84, and 84 -
    // 0xFFFFFFF0 is still 100.
    EXPECT_EQ(install.services.clock - start, 100u) << start;
    EXPECT_EQ(dispatches, 10) << start;
  }
}

TEST(PumpMessagesForTest, AQuitEndsTheWait) {
  testing::TempInstall install;
  install.services.onDispatch = [&] { install.program.quitRequested = true; };
  PumpMessagesFor(install.program, 4000);
  // The quit is raised in the first dispatch, so one 10-tick pass runs instead of the full 4000.
  EXPECT_EQ(install.services.clock, 10u);
}

TEST(PlayClickTest, TheSoundIsReadOnceAndKept) {
  testing::TempInstall install;
  install.WriteFile("GameArt/click.wav", QByteArray("RIFF....WAVEfmt "));
  PlayClick(install.program);
  // Emptying the file between the clicks proves that the second one plays from program.clickSound:
  // the kept copy still has its 16 bytes.
  install.WriteFile("GameArt/click.wav", QByteArray());
  PlayClick(install.program);
  EXPECT_EQ(install.services.wavesPlayed, 2);
  ASSERT_TRUE(install.program.clickSound.has_value());
  EXPECT_EQ(install.program.clickSound->size(), 16u);
}

TEST(PlayClickTest, NoFileMeansNoSound) {
  testing::TempInstall install;
  PlayClick(install.program);
  PlayClick(install.program);
  EXPECT_EQ(install.services.wavesPlayed, 0);
}

}  // namespace
}  // namespace lumenfold
