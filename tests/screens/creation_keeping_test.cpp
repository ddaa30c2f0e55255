#include <gtest/gtest.h>

#include <QTest>

#include "base/files.h"
#include "base/paths.h"
#include "formats/project_file.h"
#include "model/composition_ops.h"
#include "model/creation_recovery.h"
#include "model/frame_browser_state.h"
#include "model/project_names.h"
#include "model/project_store.h"
#include "screen_fixture.h"
#include "support/composition_fixtures.h"
#include "support/file_contents.h"
#include "support/photo_fixtures.h"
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
  static_cast<void>(RemoveFile(ProjectPath(7)));  // the check below sees it stay gone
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
    static_cast<void>(RemoveFile(ProjectPath(7)));  // not there before the first case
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
  EXPECT_TRUE(SaveOpenCreation(shell).Ok());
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

TEST_F(CreationKeepingTest, EachStepIsKeptForRecoveryAndACleanEndRemovesIt) {
  const std::string& recovery = program().recovery.File();
  Key(Qt::Key_Right);
  // Written by itself after the pause, without the screen waiting for it.
  QTRY_VERIFY_WITH_TIMEOUT(FileExists(recovery), 10000);
  Key(Qt::Key_Right);
  Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);  // the copy's number is kept too
  program().recovery.Flush();
  Result<RecoveredCreation> kept = ReadRecoveryFile(recovery);
  ASSERT_TRUE(kept) << kept.Reason();
  EXPECT_EQ(kept->projectNumber, program().composition.projectNumber);
  EXPECT_EQ(kept->project.header.photoX, 33);
  EXPECT_EQ(kept->project.header.photoPath, install.PathOf("photos/beach.jpg"));
  // Undo is a step as well (the two nudges were one).
  Key(Qt::Key_Z, Qt::ControlModifier);
  program().recovery.Flush();
  kept = ReadRecoveryFile(recovery);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->project.header.photoX, 31);

  shell.windows.back->close();
  EXPECT_FALSE(FileExists(recovery));
}

TEST_F(CreationKeepingTest, BackRemovesTheRecoveryFileOnlyOnceTheProjectIsSaved) {
  const std::string& recovery = program().recovery.File();
  // MyFrames cannot be made: its place is taken by a file.
  install.WriteFile("MyFrames", "in the way");
  Key(Qt::Key_Right);
  QTest::mouseClick(shell.windows.create, Qt::LeftButton, {}, {740, 560});  // Back
  ASSERT_EQ(shell.windows.current, ScreenId::MainMenu);
  ASSERT_EQ(services().messages.size(), 1u);  // the failed save, said
  const Result<RecoveredCreation> kept = ReadRecoveryFile(recovery);
  ASSERT_TRUE(kept) << kept.Reason();
  EXPECT_EQ(kept->project.header.photoX, 32);
}

// A run that ended without saving left its creation in the recovery file;
// the next start offers it once the splash is over.
class CrashedRunTest : public ScreenTest {
 protected:
  void PrepareProgram() override {
    ScreenTest::PrepareProgram();
    Image photo(60, 40, QImage::Format_RGB32);
    photo.fill(Qt::red);
    install.WriteFile("photos/beach.jpg", testing::EncodeJpeg(photo));
    RecoveredCreation left;
    left.projectNumber = 12;
    left.project.header.printSize = 4;  // 10X8
    left.project.header.photoPath = install.PathOf("photos/beach.jpg");
    left.project.header.photoX = 44;
    left.project.header.photoY = 21;
    left.project.header.zoom = 0.75f;
    left.project.header.frameIndex = -1;
    left.project.texts[0].state = kTextStateInUse;
    left.project.texts[0].SetText("Summer ?");
    left.extras.exactTexts[0] = "Summer \xe2\x98\x80";  // a sun the project file cannot hold
    left.extras.photoUpright = true;
    ASSERT_TRUE(MakeFolder(install.PathOf("../data/Lumenfold")));
    ASSERT_TRUE(WriteFileAtomically(program().recovery.File(), EncodeRecoveryFile(left)));
    services().yesNoAnswers = {Answer()};
  }
  void SetUp() override {
    ScreenTest::SetUp();
    while (program().splashPending) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }
  virtual bool Answer() const { return true; }
};

TEST_F(CrashedRunTest, YesOpensTheCreateScreenAsItWas) {
  ASSERT_EQ(services().messages.size(), 1u);
  EXPECT_TRUE(services().messages[0].second.contains(QStringLiteral("Restore it")));
  EXPECT_EQ(shell.windows.current, ScreenId::Create);
  const Composition& c = program().composition;
  EXPECT_EQ(c.projectNumber, 12);
  EXPECT_EQ(c.printSize, PrintSize::Size10X8);
  EXPECT_EQ(c.photoX, 44);
  EXPECT_EQ(c.photoY, 21);
  EXPECT_EQ(c.photo.size(), QSize(60, 40));
  EXPECT_EQ(c.texts[0].Text(), "Summer ?");
  EXPECT_EQ(TextWords(c, 0), QString::fromUtf8("Summer \xe2\x98\x80"));
  // The creation goes on as any other: Back saves it under its number.
  QTest::mouseClick(shell.windows.create, Qt::LeftButton, {}, {740, 560});
  EXPECT_TRUE(FileExists(install.PathOf("MyFrames/frame_00012.bwk")));
  EXPECT_FALSE(FileExists(program().recovery.File()));
}

class CrashedRunWithoutItsPhotoTest : public CrashedRunTest {
  void PrepareProgram() override {
    CrashedRunTest::PrepareProgram();
    // The photo the crashed run left behind goes missing before the start.
    static_cast<void>(RemoveFile(install.PathOf("photos/beach.jpg")));
  }
};

TEST_F(CrashedRunWithoutItsPhotoTest, ARestoreWhosePhotoIsGoneIsNotOfferedAgain) {
  EXPECT_EQ(shell.windows.current, ScreenId::Create);
  EXPECT_TRUE(program().composition.photo.isNull());
  QTest::mouseClick(shell.windows.create, Qt::LeftButton, {}, {740, 560});  // Back
  EXPECT_FALSE(FileExists(program().recovery.File()));
}

class CrashedRunDeclinedTest : public CrashedRunTest {
  bool Answer() const override { return false; }
};

TEST_F(CrashedRunDeclinedTest, NoDiscardsIt) {
  ASSERT_EQ(services().messages.size(), 1u);
  EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);
  EXPECT_FALSE(FileExists(program().recovery.File()));
  EXPECT_TRUE(program().composition.photo.isNull());
}

}  // namespace
}  // namespace lumenfold
