#include <QDir>

#include "base/files.h"
#include "formats/project_file.h"
#include "model/frame_browser_state.h"
#include "model/project_browser.h"
#include "model/project_names.h"
#include "model/project_store.h"
#include "model/settings.h"
#include "screen_fixture.h"
#include "support/file_contents.h"
#include "support/hostile_photos.h"
#include "ui/canvas_widget.h"
#include "ui/navigation.h"
#include "ui/program.h"
#include "ui/project_browser_buttons.h"
#include "ui/project_browser_screen.h"

namespace lumenfold {
namespace {

using testing::ArtColor;
using testing::ReadWholeFile;
using testing::ScreenTest;

constexpr QPoint kNextPage{480, 550};
constexpr QPoint kPreviousPage{280, 550};
constexpr QPoint kBack{720, 560};

QPoint InCell(std::size_t k) {
  const HitRect& hit = kProjectCells[k].hit;
  return {(hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2};
}

class ProjectBrowserScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    program().splashPending = false;
    ScreenTest::SetUp();
    // The overlays in their real sizes, so their placement shows.
    for (Art art : {Art::Loading, Art::Delete}) {
      Image overlay(QSize(40, 30), QImage::Format_ARGB32_Premultiplied);
      overlay.fill(QColor(255, 255, 255));
      program().art[art] = overlay;
    }
  }

  QWidget* browser() { return shell.windows.projectBrowser; }
  ProjectBrowser& state() { return program().projectBrowser; }

  // A picture of the given colour and its project file, which opens with
  // photoX = number.
  void WriteProject(std::int32_t number, QColor colour = Qt::red, QSize size = {600, 400}) {
    Image picture(size, QImage::Format_RGB888);
    picture.fill(colour);
    ASSERT_TRUE(MakeFolder(install.PathOf("MyFrames")));
    ASSERT_TRUE(SaveImage(picture, install.PathOf("MyFrames/" + ProjectPictureName(number)),
                          FindEncoder("image/png")));
    Composition saved;
    saved.photoX = number;
    saved.printSize = PrintSize::Size10X8;
    install.WriteFile("MyFrames/" + ProjectFileName(number),
                      EncodeProjectFile(ProjectFileOf(saved)));
  }

  void Enter() {
    EnterProjectBrowser(shell);
    ASSERT_EQ(shell.windows.current, ScreenId::ProjectBrowser);
  }

  void RightPress(QPoint at) { QTest::mousePress(browser(), Qt::RightButton, {}, at); }
};

TEST_F(ProjectBrowserScreenTest, PicturesAreDrawnFittedIntoTheirCells) {
  WriteProject(3, Qt::red, {600, 400});
  Enter();
  const QImage screen = Paint(static_cast<ScreenWidget*>(browser()));
  const QPoint box = kProjectCells[0].boxOrigin;
  // 600 x 400 is drawn 196 x 130 at 12, 1 inside the box.
  EXPECT_EQ(screen.pixelColor(box + QPoint(12, 1)), QColor(Qt::red));
  EXPECT_EQ(screen.pixelColor(box + QPoint(12 + 195, 1 + 129)), QColor(Qt::red));
  EXPECT_EQ(screen.pixelColor(box + QPoint(11, 60)), ArtColor(Art::ViewProjectsBg));
  EXPECT_EQ(screen.pixelColor(box + QPoint(12 + 196, 60)), ArtColor(Art::ViewProjectsBg));
  EXPECT_EQ(screen.pixelColor(box + QPoint(100, 0)), ArtColor(Art::ViewProjectsBg));
  // The buttons in their normal art; no other cell is drawn.
  EXPECT_EQ(screen.pixelColor(kProjectBrowserButtons[0].drawnAt),
            ArtColor(Art::ProjectBrowserBack));
  EXPECT_EQ(screen.pixelColor(kProjectCells[1].boxOrigin + QPoint(100, 60)),
            ArtColor(Art::ViewProjectsBg));
}

TEST_F(ProjectBrowserScreenTest, PagingFollowsTheProjectCount) {
  for (std::int32_t n = 1; n <= 10; ++n) WriteProject(n);
  Enter();
  std::vector<std::int32_t> starts = {state().pageStart};
  for (int i = 0; i < 4; ++i) {
    Click(browser(), kNextPage);
    starts.push_back(state().pageStart);
  }
  EXPECT_EQ(starts, (std::vector<std::int32_t>{0, 6, 4, 10, 4}));
  Click(browser(), kPreviousPage);
  EXPECT_EQ(state().pageStart, 0);
  Click(browser(), kPreviousPage);
  EXPECT_EQ(state().pageStart, 0);
  EXPECT_EQ(state().projectCount, 10);  // paging does not rescan
  EXPECT_EQ(shell.windows.current, ScreenId::ProjectBrowser);
}

TEST_F(ProjectBrowserScreenTest, BackShowsTheMainMenu) {
  Enter();
  Click(browser(), kBack);
  EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);
  EXPECT_FALSE(browser()->isVisible());
}

TEST_F(ProjectBrowserScreenTest, AClickOnAPictureOpensItsProject) {
  for (std::int32_t n : {3, 7, 12}) WriteProject(n);
  Enter();
  program().frameBrowser.browserView = BrowserView::FrameView;
  program().frameBrowser.returnToCreate = true;
  const std::string picture = state().projectCells[1].fileName;
  Click(browser(), InCell(1));
  const std::int32_t number = NumberInProjectName(picture);
  EXPECT_EQ(program().composition.projectNumber, number);
  EXPECT_EQ(program().composition.photoX, number);
  EXPECT_EQ(program().composition.printSize, PrintSize::Size10X8);
  // The canvas moved to the loaded print size.
  EXPECT_EQ(shell.windows.canvas->geometry(), QRect(164, 82, 500, 400));
  EXPECT_EQ(program().frameBrowser.browserView, BrowserView::GroupView);
  EXPECT_FALSE(program().frameBrowser.returnToCreate);
  EXPECT_EQ(shell.windows.current, ScreenId::Create);
  EXPECT_TRUE(shell.windows.canvas->isVisible());
  for (const ProjectCellState& cell : state().projectCells) EXPECT_TRUE(cell.thumb.isNull());
}

TEST_F(ProjectBrowserScreenTest, APictureWithoutItsProjectStillShowsTheCreateScreen) {
  WriteProject(4);
  QFile::remove(QString::fromStdString(install.PathOf("MyFrames/frame_00004.bwk")));
  Enter();
  Click(browser(), InCell(0));
  EXPECT_EQ(program().composition.projectNumber, 4);
  EXPECT_EQ(shell.windows.current, ScreenId::Create);
}

// A file or picture in MyFrames that is a link to a file elsewhere becomes
// a file of its own on the save: what it pointed at is never written.
TEST_F(ProjectBrowserScreenTest, LeavingTheCreateScreenNeverWritesThroughALink) {
  struct Case {
    const char* what;
    bool targetThere;
  };
  for (const Case& link : {Case{"a link to a file", true}, Case{"a link to nothing", false}}) {
    SCOPED_TRACE(link.what);
    const QString elsewhere = QString::fromStdString(install.PathOf("elsewhere"));
    QDir(elsewhere).removeRecursively();
    QDir(QString::fromStdString(install.PathOf("MyFrames"))).removeRecursively();
    ASSERT_TRUE(MakeFolder(install.PathOf("MyFrames")));
    for (const char* name : {"frame_00005.bwk", "frame_00005.jpg"}) {
      if (link.targetThere) install.WriteFile(std::string("elsewhere/") + name, "theirs");
      ASSERT_TRUE(QFile::link(elsewhere + "/" + name, QString::fromStdString(install.PathOf(
                                                          std::string("MyFrames/") + name))));
    }
    Composition& c = program().composition;
    c.projectNumber = 5;
    c.photo = Image(QSize(90, 60), QImage::Format_RGB888);
    c.photo.fill(Qt::green);
    c.photoPath = "/photos/green.png";
    ShowScreen(shell, ScreenId::Create);
    Click(shell.windows.create, {720, 560});  // back: the project is saved
    EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);
    EXPECT_TRUE(services().messages.empty());
    for (const char* name : {"frame_00005.bwk", "frame_00005.jpg"}) {
      SCOPED_TRACE(name);
      const QFileInfo saved(
          QString::fromStdString(install.PathOf(std::string("MyFrames/") + name)));
      EXPECT_FALSE(saved.isSymLink());
      EXPECT_TRUE(saved.isFile());
      EXPECT_GT(saved.size(), 6);
      const QString target = elsewhere + "/" + name;
      if (link.targetThere) {
        EXPECT_EQ(ReadWholeFile(target.toStdString()), QByteArray("theirs"));
      } else {
        EXPECT_FALSE(QFileInfo::exists(target));
      }
    }
    // Nothing else is left beside the project's own files.
    EXPECT_EQ(QDir(QString::fromStdString(install.PathOf("MyFrames")))
                  .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              QStringList({"frame_00005.bwk", "frame_00005.jpg", "frame_00005.json"}));
    const std::optional<QByteArray> bytes =
        ReadWholeFile(install.PathOf("MyFrames/frame_00005.bwk"));
    ASSERT_TRUE(bytes);
    const std::optional<ProjectFile> file = DecodeProjectFile(*bytes);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->header.photoPath, "/photos/green.png");
  }
}

// A project file that is there but cannot be opened is named with the
// reason, and no create screen opens under its number, where Back would
// save over it.
TEST_F(ProjectBrowserScreenTest, AProjectThatCannotBeOpenedIsNamedAndLeftAlone) {
  struct Case {
    const char* what;
    QByteArray bytes;  // empty: a folder in the file's place
    const char* reason;
  };
  const Case cases[] = {
      {"not a project", QByteArray("a letter, not a project"),
       "not a project file Lumenfold saved"},
      {"too long", QByteArray(kProjectFileSize * 4, 'x'), "far larger than any project file"},
      {"a folder", QByteArray(), "not a regular file"},
  };
  for (const Case& c : cases) {
    for (const bool fromMainMenu : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (fromMainMenu ? ", main menu" : ", browser"));
      QDir(QString::fromStdString(install.PathOf("MyFrames"))).removeRecursively();
      WriteProject(4);
      const std::string path = install.PathOf("MyFrames/frame_00004.bwk");
      QFile::remove(QString::fromStdString(path));
      if (c.bytes.isEmpty()) {
        ASSERT_TRUE(MakeFolder(path));
      } else {
        install.WriteFile("MyFrames/frame_00004.bwk", c.bytes);
      }
      services().messages.clear();
      Composition& composition = program().composition;
      composition.photo = Image(QSize(90, 60), QImage::Format_RGB888);
      composition.photo.fill(Qt::green);
      ScreenId stays = ScreenId::ProjectBrowser;
      if (fromMainMenu) {
        WriteSettingInt(program().settingsStore, "ZNCurrentProject", "ZNCurrentProject", 4);
        ShowScreen(shell, ScreenId::MainMenu);
        stays = ScreenId::MainMenu;
        Click(shell.windows.mainMenu, {250, 330});
      } else {
        Enter();
        Click(browser(), InCell(0));
      }
      EXPECT_EQ(shell.windows.current, stays);
      ASSERT_EQ(services().messages.size(), 1u);
      const QString& text = services().messages[0].second;
      EXPECT_TRUE(text.contains(QString::fromStdString(path))) << text.toStdString();
      EXPECT_TRUE(text.contains(QString::fromLatin1(c.reason))) << text.toStdString();
      if (!fromMainMenu) {
        // The browser's pictures are back.
        EXPECT_FALSE(state().projectCells[0].thumb.isNull());
      }
      if (c.bytes.isEmpty()) {
        EXPECT_TRUE(QFileInfo(QString::fromStdString(path)).isDir());
      } else {
        EXPECT_EQ(ReadWholeFile(path), c.bytes);
      }
    }
  }
}

// A project that opens without its photo or without its extras file says
// in one message what it came back without and why, naming the file, and
// opens on the create screen all the same; its own files stay as they are.
TEST_F(ProjectBrowserScreenTest, AProjectOpenedWithoutItsPhotoOrExtrasSaysWhy) {
  const std::string photoPath = install.PathOf("photos/green.png");
  const std::string extrasPath = install.PathOf("MyFrames/frame_00004.json");
  const QByteArray damagedExtras("{\"format\": 3");
  const QByteArray bomb = testing::HeicCoding(26976, 28272);
  ASSERT_FALSE(bomb.isEmpty());
  enum class Photo { Kept, Gone, Bomb };
  struct Case {
    const char* what;
    Photo photo;
    std::optional<QByteArray> extras;  // none: the saved one stays
    std::vector<std::string> named;    // what the message holds; empty: no message
  };
  const Case cases[] = {
      {"the photo gone", Photo::Gone, std::nullopt, {photoPath, "it is not there"}},
      {"the photo now a coded-size bomb",
       Photo::Bomb,
       std::nullopt,
       {photoPath, "coded picture of 26976 x 28272 pixels"}},
      {"the extras file damaged",
       Photo::Kept,
       damagedExtras,
       {extrasPath, "is not JSON", "its texts as that file stores them"}},
      {"both",
       Photo::Gone,
       damagedExtras,
       {photoPath, "it is not there", extrasPath, "is not JSON"}},
      {"nothing lost", Photo::Kept, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    for (const bool fromMainMenu : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (fromMainMenu ? ", main menu" : ", browser"));
      QDir(QString::fromStdString(install.PathOf("MyFrames"))).removeRecursively();
      Image photo(QSize(90, 60), QImage::Format_RGB888);
      photo.fill(Qt::green);
      ASSERT_TRUE(MakeFolder(install.PathOf("photos")));
      ASSERT_TRUE(SaveImage(photo, photoPath, FindEncoder("image/png")));
      Composition& composition = program().composition;
      composition.projectNumber = 4;
      composition.photo = photo;
      composition.photoPath = photoPath;
      SaveProject(install.program.Creation(), install.program.art);
      const std::optional<QByteArray> projectBytes =
          ReadWholeFile(install.PathOf("MyFrames/frame_00004.bwk"));
      ASSERT_TRUE(projectBytes);
      if (c.photo == Photo::Gone) QFile::remove(QString::fromStdString(photoPath));
      if (c.photo == Photo::Bomb) install.WriteFile("photos/green.png", bomb);
      if (c.extras) install.WriteFile("MyFrames/frame_00004.json", *c.extras);
      composition.photo = Image();
      services().messages.clear();

      if (fromMainMenu) {
        WriteSettingInt(program().settingsStore, "ZNCurrentProject", "ZNCurrentProject", 4);
        ShowScreen(shell, ScreenId::MainMenu);
        Click(shell.windows.mainMenu, {250, 330});
      } else {
        Enter();
        Click(browser(), InCell(0));
      }
      EXPECT_EQ(shell.windows.current, ScreenId::Create);
      EXPECT_EQ(composition.photo.isNull(), c.photo != Photo::Kept);
      if (c.named.empty()) {
        EXPECT_TRUE(services().messages.empty());
      } else {
        ASSERT_EQ(services().messages.size(), 1u);
        const QString& text = services().messages[0].second;
        for (const std::string& words : c.named) {
          EXPECT_TRUE(text.contains(QString::fromStdString(words))) << text.toStdString();
        }
      }
      EXPECT_EQ(ReadWholeFile(install.PathOf("MyFrames/frame_00004.bwk")), projectBytes);
      if (c.extras) {
        EXPECT_EQ(ReadWholeFile(extrasPath), c.extras);
      }
      ShowScreen(shell, ScreenId::MainMenu);
    }
  }
}

TEST_F(ProjectBrowserScreenTest, ClicksOnEmptyCellsDoNothing) {
  WriteProject(3);
  install.WriteFile("MyFrames/frame_00008.jpg", "does not decode");
  Enter();
  program().composition.projectNumber = 99;
  for (std::size_t k = 0; k < 6; ++k) {
    if (!state().projectCells[k].thumb.isNull()) continue;
    Click(browser(), InCell(k));
    RightPress(InCell(k));
  }
  // Between the cells and on a cell's edge nothing reacts either.
  Click(browser(), {260, 190});
  Click(browser(), {kProjectCells[0].hit.left, 190});
  EXPECT_EQ(shell.windows.current, ScreenId::ProjectBrowser);
  EXPECT_EQ(program().composition.projectNumber, 99);
  EXPECT_TRUE(services().messages.empty());
}

TEST_F(ProjectBrowserScreenTest, DeleteAnsweredNoKeepsTheFilesAndDropsTheOverlay) {
  for (std::int32_t n : {3, 7}) WriteProject(n);
  Enter();
  const std::string picture = state().projectCells[1].fileName;
  services().yesNoAnswers.push_back(false);
  RightPress(InCell(1));
  ASSERT_EQ(services().messages.size(), 1u);
  EXPECT_EQ(services().messages[0].first, QStringLiteral("Lumenfold Delete Project"));
  EXPECT_EQ(state().markedCell, 0);
  EXPECT_TRUE(FileExists(install.PathOf("MyFrames/" + picture)));
  EXPECT_TRUE(FileExists(install.PathOf("MyFrames/" + WithExtension(picture, "bwk"))));
  const QImage screen = Paint(static_cast<ScreenWidget*>(browser()));
  EXPECT_NE(screen.pixelColor(kProjectCells[1].deletePaintedAt + QPoint(1, 1)), QColor(Qt::white));
}

TEST_F(ProjectBrowserScreenTest, WhileTheQuestionIsUpTheCellIsMarked) {
  for (std::int32_t n = 1; n <= 6; ++n) WriteProject(n);
  Enter();
  // Cell 5 is the one whose press and paint positions differ: 557 and 551.
  // The 40-pixel overlay drawn at 557 reaches x = 593 over the picture; the
  // one painted at 551 covers x = 552 left of the picture.
  std::int32_t marked = -1;
  QColor pressedOnScreen;
  QColor leftOfPressOnScreen;
  QColor paintedLeftOfPress;
  services().onAskYesNo = [&] {
    marked = state().markedCell;
    const QImage screen = OnScreen();
    pressedOnScreen = screen.pixelColor(593, 303);
    leftOfPressOnScreen = screen.pixelColor(552, 303);
    paintedLeftOfPress = Paint(static_cast<ScreenWidget*>(browser())).pixelColor(552, 303);
  };
  services().yesNoAnswers.push_back(false);
  RightPress(InCell(5));
  EXPECT_EQ(marked, 6);
  const QColor background = ArtColor(Art::ViewProjectsBg);
  // 65% white over what is below.
  const auto faded = [](int channel) { return int(255 * 0.65 + channel * 0.35); };
  EXPECT_NEAR(pressedOnScreen.red(), 255, 2);
  EXPECT_NEAR(pressedOnScreen.green(), faded(0), 2);
  EXPECT_EQ(leftOfPressOnScreen, background);
  // A repaint during the question draws the mark at the paint position.
  EXPECT_NEAR(paintedLeftOfPress.red(), faded(background.red()), 2);
  EXPECT_NEAR(paintedLeftOfPress.blue(), faded(background.blue()), 2);
  // After the answer the mark is gone.
  const QImage after = Paint(static_cast<ScreenWidget*>(browser()));
  EXPECT_EQ(after.pixelColor(552, 303), background);
}

TEST_F(ProjectBrowserScreenTest, DeleteAnsweredYesRemovesTheProjectAndRescans) {
  for (std::int32_t n = 1; n <= 8; ++n) WriteProject(n);
  program().composition.projectNumber = 3;
  WriteSettingInt(program().settingsStore, "ZNCurrentProject", "ZNCurrentProject", 3);
  Enter();
  Click(browser(), kNextPage);
  ASSERT_EQ(state().pageStart, 6);
  std::size_t cell = 0;
  while (state().projectCells[cell].fileName == "frame_00003.jpg") ++cell;
  const std::string picture = state().projectCells[cell].fileName;
  services().yesNoAnswers.push_back(true);
  RightPress(InCell(cell));
  EXPECT_FALSE(FileExists(install.PathOf("MyFrames/" + picture)));
  EXPECT_FALSE(FileExists(install.PathOf("MyFrames/" + WithExtension(picture, "bwk"))));
  EXPECT_EQ(state().projectCount, 7);
  EXPECT_EQ(state().pageStart, 0);
  EXPECT_EQ(state().markedCell, 0);
  std::int32_t current = -1;
  current = ReadSettingInt(program().settingsStore, "ZNCurrentProject", "ZNCurrentProject")
                .ValueOr(current);
  EXPECT_EQ(current, 3);
  EXPECT_EQ(program().art.menuThumbnail.size(), QSize(600, 400));
  EXPECT_EQ(shell.windows.current, ScreenId::ProjectBrowser);
}

// The roads into and out of the browser on the other screens.
TEST_F(ProjectBrowserScreenTest, TheMainMenuProjectsButtonListsTheProjects) {
  for (std::int32_t n : {3, 7}) WriteProject(n);
  ShowScreen(shell, ScreenId::MainMenu);
  state().pageStart = 12;
  Click(shell.windows.mainMenu, {600, 360});
  EXPECT_EQ(shell.windows.current, ScreenId::ProjectBrowser);
  EXPECT_EQ(state().projectCount, 2);
  EXPECT_EQ(state().pageStart, 0);
  EXPECT_FALSE(state().projectCells[1].thumb.isNull());
}

TEST_F(ProjectBrowserScreenTest, TheMainMenuPictureReopensTheCurrentProject) {
  WriteProject(7);
  WriteSettingInt(program().settingsStore, "ZNCurrentProject", "ZNCurrentProject", 7);
  ShowScreen(shell, ScreenId::MainMenu);
  Click(shell.windows.mainMenu, {250, 330});
  EXPECT_EQ(shell.windows.current, ScreenId::Create);
  EXPECT_EQ(program().composition.projectNumber, 7);
  EXPECT_EQ(program().composition.photoX, 7);
  EXPECT_EQ(shell.windows.canvas->geometry(), QRect(164, 82, 500, 400));
}

TEST_F(ProjectBrowserScreenTest, WithoutACurrentProjectThePictureLeadsToTheFrameBrowser) {
  WriteSettingInt(program().settingsStore, "ZNCurrentProject", "ZNCurrentProject", 12);
  Composition& c = program().composition;
  c.texts[3].state = kTextStateInUse;
  c.textCount = 4;
  c.currentText = 3;
  program().frameBrowser.returnToCreate = true;
  ShowScreen(shell, ScreenId::MainMenu);
  Click(shell.windows.mainMenu, {250, 330});
  EXPECT_EQ(shell.windows.current, ScreenId::FrameBrowser);
  EXPECT_EQ(c.projectNumber, 12);
  EXPECT_EQ(c.textCount, 0);
  EXPECT_EQ(c.currentText, -1);
  EXPECT_EQ(c.texts[3].state, kTextStateEmpty);
  EXPECT_TRUE(program().frameBrowser.returnToCreate);  // left as it was
}

TEST_F(ProjectBrowserScreenTest, LeavingTheCreateScreenSavesTheProject) {
  Composition& c = program().composition;
  c.projectNumber = 5;
  ShowScreen(shell, ScreenId::Create);
  Click(shell.windows.create, {720, 560});  // back, without a photo
  EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);
  EXPECT_FALSE(FileExists(install.PathOf("MyFrames/frame_00005.bwk")));

  c.photo = Image(QSize(90, 60), QImage::Format_RGB888);
  c.photo.fill(Qt::green);
  c.photoPath = "/photos/green.png";
  ShowScreen(shell, ScreenId::Create);
  Click(shell.windows.create, {720, 560});
  EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);
  EXPECT_TRUE(FileExists(install.PathOf("MyFrames/frame_00005.bwk")));
  EXPECT_TRUE(FileExists(install.PathOf("MyFrames/frame_00005.jpg")));
  EXPECT_EQ(program().art.menuThumbnail.size(), QSize(600, 400));
  EXPECT_TRUE(c.photo.isNull());  // released after the save
}

TEST_F(ProjectBrowserScreenTest, LoadFrameSavesTheProjectBeforeTheFrameBrowser) {
  Composition& c = program().composition;
  c.projectNumber = 6;
  c.photo = Image(QSize(90, 60), QImage::Format_RGB888);
  c.photo.fill(Qt::green);
  c.photoPath = "/photos/green.png";
  ShowScreen(shell, ScreenId::Create);
  Click(shell.windows.create, {740, 285});
  EXPECT_EQ(shell.windows.current, ScreenId::FrameBrowser);
  EXPECT_TRUE(FileExists(install.PathOf("MyFrames/frame_00006.bwk")));
  EXPECT_TRUE(FileExists(install.PathOf("MyFrames/frame_00006.jpg")));
  EXPECT_FALSE(c.photo.isNull());  // the creation goes on
}

}  // namespace
}  // namespace lumenfold
