#include <gtest/gtest.h>

#include "model/creation_start.h"
#include "support/temp_install.h"
#include "ui/main_menu_drawing.h"
#include "ui/program.h"

namespace lumenfold {
namespace {

class NewCreationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install.LoadSettings();
    WriteSettingInt(install.program.settingsStore, "ZNNextProject", "ZNNextProject", 12);
    Composition& c = composition();
    c.currentText = 3;
    c.textCount = 4;
    c.texts[3].state = kTextStateInUse;
    c.texts[3].SetText("hello");
    c.frameIndex = 5;
    c.frameName = "oak";
    c.frameGroup = "wood";
    c.photoPath = "/photos/a.jpg";
    c.photo = Image(10, 10, QImage::Format_RGB32);
    c.printSize = PrintSize::Size8X10;
    c.matteColor = 0x123456;
    install.program.frameBrowser = {BrowserView::FrameView, 6, true};
  }
  Composition& composition() { return install.program.composition; }
  std::int32_t StoredNext() {
    std::int32_t next = 0;
    next = ReadSettingInt(install.program.settingsStore, "ZNNextProject", "ZNNextProject")
               .ValueOr(next);
    return next;
  }
  testing::TempInstall install;
};

TEST_F(NewCreationTest, PhotoFirstForgetsTextsFrameAndImages) {
  BeginPhotoFirstCreation(install.program.Creation(), install.program.frameBrowser);
  const Composition& c = composition();
  EXPECT_EQ(c.currentText, -1);
  EXPECT_EQ(c.textCount, 0);
  EXPECT_EQ(c.texts[3].state, kTextStateEmpty);
  EXPECT_EQ(c.texts[3].text[0], '\0');
  EXPECT_EQ(c.frameIndex, -1);
  EXPECT_TRUE(c.frameName.empty());
  EXPECT_TRUE(c.frameGroup.empty());
  EXPECT_TRUE(c.photo.isNull());
  EXPECT_EQ(c.printSize, PrintSize::Size6X4);
  EXPECT_EQ(c.canvasWidth, 500);
  EXPECT_EQ(c.canvasHeight, 332);
  EXPECT_EQ(c.matteColor, 0x123456u);  // kept
  const FrameBrowserState& browser = install.program.frameBrowser;
  EXPECT_EQ(browser.browserView, BrowserView::GroupView);
  // Only the view changes: page start 6 and the return flag are still the values from SetUp.
  EXPECT_EQ(browser.pageStart, 6);
  EXPECT_TRUE(browser.returnToCreate);
  EXPECT_EQ(c.projectNumber, 12);
  EXPECT_EQ(StoredNext(), 13);
}

TEST_F(NewCreationTest, FrameFirstForgetsTextsAndThePhotosPath) {
  BeginFrameFirstCreation(install.program.Creation());
  const Composition& c = composition();
  EXPECT_EQ(c.currentText, -1);
  EXPECT_EQ(c.textCount, 0);
  EXPECT_EQ(c.texts[3].state, kTextStateEmpty);
  EXPECT_TRUE(c.photoPath.empty());
  EXPECT_EQ(c.frameName, "oak");  // the frame browser replaces it
  // Photo-first goes back to 6X4, but this beginning keeps the 8X10 set in SetUp.
  EXPECT_EQ(c.printSize, PrintSize::Size8X10);
  EXPECT_EQ(c.projectNumber, 12);
  EXPECT_EQ(StoredNext(), 13);
}

TEST_F(NewCreationTest, TheCurrentProjectsNumberComesFromTheSettings) {
  composition().projectNumber = 40;
  ReadCurrentProjectNumber(install.program.settingsStore, install.program.composition);
  EXPECT_EQ(composition().projectNumber, 40);  // none stored: left as it was
  WriteSettingInt(install.program.settingsStore, "ZNCurrentProject", "ZNCurrentProject", 7);
  ReadCurrentProjectNumber(install.program.settingsStore, install.program.composition);
  EXPECT_EQ(composition().projectNumber, 7);
  EXPECT_EQ(StoredNext(), 12);  // no new number is taken
}

}  // namespace
}  // namespace lumenfold
