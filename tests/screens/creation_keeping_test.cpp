#include <gtest/gtest.h>

#include <QTest>

#include "base/files.h"
#include "base/paths.h"
#include "formats/project_file.h"
#include "model/frame_browser_state.h"
#include "model/project_names.h"
#include "model/project_store.h"
#include "screen_fixture.h"
#include "support/composition_fixtures.h"
#include "support/file_contents.h"
#include "ui/canvas_widget.h"
#include "ui/navigation.h"
#include "ui/program.h"

namespace lumenfold {
namespace {

using testing::HalvesPhoto;
using testing::ReadWholeFile;
using testing::ScreenTest;

// A creation on the create screen as the user leaves it: photo in, moved
// a little, project number 7.
class CreationKeepingTest : public ScreenTest {
 protected:
  bool WaitsForExposure() const override { return false; }
  void SetUp() override {
    ScreenTest::SetUp();
    ShowScreen(shell, ScreenId::Create);
    ChangePrintSize(shell, 16);
    Composition& c = program().composition;
    c.photo = HalvesPhoto();
    c.photoPath = install.PathOf("photos/beach.jpg");
    c.photoX = 31;
    c.photoY = 17;
    c.zoom = 0.5;
    c.projectNumber = 7;
  }
  std::string ProjectPath(std::int32_t number) {
    return JoinPath(ProjectFolderOf(program().settings.installFolder), {ProjectFileName(number)});
  }
  std::optional<ProjectFile> Saved(std::int32_t number) {
    const std::optional<QByteArray> bytes = ReadWholeFile(ProjectPath(number));
    if (!bytes) return std::nullopt;
    return DecodeProjectFile(*bytes);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(shell.windows.canvas, Qt::Key(key), modifiers);
  }
};

TEST_F(CreationKeepingTest, ClosingTheWindowSavesTheCreationAsBackDoes) {
  Key(Qt::Key_Right);  // an edit the user made just before
  shell.windows.back->close();
  EXPECT_TRUE(program().quitRequested);
  const std::optional<ProjectFile> saved = Saved(7);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->header.photoX, 32);
  EXPECT_EQ(saved->header.photoY, 17);
  EXPECT_EQ(saved->header.photoPath, install.PathOf("photos/beach.jpg"));
  EXPECT_TRUE(
      FileExists(JoinPath(ProjectFolderOf(program().settings.installFolder), {"frame_00007.jpg"})));
  // A second way of ending (the loop's own quit) saves nothing again.
  RemoveFile(ProjectPath(7));
  EndTheRun(shell);
  EXPECT_FALSE(FileExists(ProjectPath(7)));
}

TEST_F(CreationKeepingTest, TheFrameBrowserVisitedFromTheCreationSavesItToo) {
  struct Case {
    const char* name;
    bool fromCreate;
    bool saved;
  };
  for (const Case& c :
       {Case{"from the create screen", true, true}, Case{"a frame-first creation", false, false}}) {
    RemoveFile(ProjectPath(7));
    program().quitRequested = false;
    program().frameBrowser.returnToCreate = c.fromCreate;
    ShowScreen(shell, ScreenId::FrameBrowser);
    shell.windows.back->close();
    EXPECT_EQ(FileExists(ProjectPath(7)), c.saved) << c.name;
  }
}

TEST_F(CreationKeepingTest, ClosingElsewhereSavesNothing) {
  ShowScreen(shell, ScreenId::MainMenu);
  shell.windows.back->close();
  EXPECT_TRUE(program().quitRequested);
  EXPECT_FALSE(FileExists(ProjectPath(7)));
}

TEST_F(CreationKeepingTest, SaveACopyLeavesTheOriginalByteForByteAndEditsTheCopy) {
  SaveProject(program().Creation(), program().art);
  const std::optional<QByteArray> original = ReadWholeFile(ProjectPath(7));
  const std::optional<QByteArray> originalPicture = ReadWholeFile(
      JoinPath(ProjectFolderOf(program().settings.installFolder), {"frame_00007.jpg"}));
  ASSERT_TRUE(original && originalPicture);

  Key(Qt::Key_Down, Qt::ShiftModifier);  // ten pixels down
  Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  const std::int32_t copy = program().composition.projectNumber;
  EXPECT_NE(copy, 7);
  std::optional<ProjectFile> saved = Saved(copy);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->header.photoY, 27);
  ASSERT_EQ(services().notes.size(), 1u);
  EXPECT_TRUE(services().notes[0].startsWith(QStringLiteral("Saved a copy")))
      << services().notes[0].toStdString();

  // The screen goes on with the copy: Back saves it, never the original.
  Key(Qt::Key_Up);
  SaveOpenCreation(shell);
  saved = Saved(copy);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->header.photoY, 26);
  EXPECT_EQ(ReadWholeFile(ProjectPath(7)), original);
  EXPECT_EQ(ReadWholeFile(
                JoinPath(ProjectFolderOf(program().settings.installFolder), {"frame_00007.jpg"})),
            originalPicture);
  // The next copy takes yet another number.
  Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_NE(program().composition.projectNumber, copy);
  EXPECT_NE(program().composition.projectNumber, 7);
}

TEST_F(CreationKeepingTest, ACopyWithoutAPhotoIsNotMadeAndSaysWhy) {
  program().composition.photo = Image();
  Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(program().composition.projectNumber, 7);
  EXPECT_EQ(services().notes,
            std::vector<QString>{QStringLiteral("A creation without a photo is not saved.")});
  EXPECT_FALSE(FileExists(ProjectFolderOf(program().settings.installFolder)));
}

}  // namespace
}  // namespace lumenfold
