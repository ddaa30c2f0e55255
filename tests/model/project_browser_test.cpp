#include <gtest/gtest.h>

#include <algorithm>

#include "base/files.h"
#include "base/image.h"
#include "formats/project_file.h"
#include "model/project_browser.h"
#include "model/project_names.h"
#include "model/project_store.h"
#include "model/settings.h"
#include "support/temp_install.h"

namespace lumenfold {
namespace {

using testing::TempInstall;

void WritePicture(const TempInstall& install, const std::string& name, int width = 60,
                  int height = 40) {
  Image image = MakeBlankImage(width, height, PixelFormat::Rgb24);
  image.fill(Qt::darkCyan);
  ASSERT_TRUE(MakeFolder(install.PathOf("MyFrames")));
  ASSERT_TRUE(SaveImage(image, install.PathOf("MyFrames/" + name), FindEncoder("image/jpeg")));
}

// Writes the picture and project file that share one number. The project holds a default
// Composition, since the browser tests look at names, numbers and pictures rather than at its
// contents.
void WriteProject(const TempInstall& install, std::int32_t number) {
  WritePicture(install, ProjectPictureName(number));
  install.WriteFile("MyFrames/" + ProjectFileName(number),
                    EncodeProjectFile(ProjectFileOf(Composition())));
}

std::int32_t StoredCurrentProject(const TempInstall& install) {
  std::int32_t number = -1;
  number = ReadSettingInt(install.program.settingsStore, "ZNCurrentProject", "ZNCurrentProject")
               .ValueOr(number);
  return number;
}

// The next page starts six further on. If that lies past the count, it becomes the count less six,
// but not below 0. With 10 projects, 0 gives 6, then 12 is past 10 and gives 4, then 10 is
// allowed, and then 16 gives 4 again.
TEST(ProjectBrowserTest, PagesStepBySixAndFallBackOnlyPastTheCount) {
  std::vector<std::int32_t> starts = {0};
  for (int i = 0; i < 4; ++i) starts.push_back(NextPageStart(starts.back(), 10));
  EXPECT_EQ(starts, (std::vector<std::int32_t>{0, 6, 4, 10, 4}));

  struct Case {
    std::int32_t pageStart, projectCount, next;
  };
  // Landing exactly on the count is accepted, which shows an empty page: 6 of 12 goes to 12, and
  // only the step after that falls back to 12 - 6 = 6. For 6 of 7, 12 is too far, so the page
  // starts at 1. With 0 or 3 projects the fallback would be negative and stays 0.
  for (const Case& c : std::vector<Case>{
           {0, 0, 0}, {0, 3, 0}, {0, 6, 6}, {0, 7, 6}, {6, 7, 1}, {6, 12, 12}, {12, 12, 6}}) {
    EXPECT_EQ(NextPageStart(c.pageStart, c.projectCount), c.next)
        << c.pageStart << " of " << c.projectCount;
  }
  // Going back subtracts six and stops at 0, so 4 gives 0 rather than -2. The project count plays
  // no part.
  for (auto [from, to] : std::vector<std::pair<std::int32_t, std::int32_t>>{
           {0, 0}, {4, 0}, {6, 0}, {10, 4}, {12, 6}}) {
    EXPECT_EQ(PreviousPageStart(from), to) << from;
  }
}

// The expected rectangles are centred in an area 220 wide and 132 high. Landscape and square
// pictures become 196 wide, portrait ones 122 high, and the other side follows the proportions
// with the fraction dropped. For 600 x 400 that is 196 * 400 / 600 = 130, placed at (220 - 196) /
// 2 = 12 and (132 - 130) / 2 = 1. A tall result gets a negative offset: 196 x 196 starts at (132 -
// 196) / 2 = -32.
TEST(ProjectBrowserTest, PicturesAreFittedIntoTheirBoxes) {
  struct Case {
    int width, height;
    QRect drawn;  // relative to a box at 100, 200
  };
  const std::vector<Case> cases = {
      {1000, 800, {30, 2, 160, 128}},  // the one picture with a narrower target
      {600, 400, {12, 1, 196, 130}},    {800, 1000, {61, 5, 97, 122}}, {400, 600, {69, 5, 81, 122}},
      {1001, 800, {12, -12, 196, 156}},  // not exactly 1000 x 800: the usual target
      {500, 500, {12, -32, 196, 196}},   // square: as landscape
      {50, 20, {12, 27, 196, 78}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPictureInCell(c.width, c.height, {100, 200}), c.drawn.translated(100, 200))
        << c.width << "x" << c.height;
  }
  // A picture without size has no proportions to work with, and must give an empty rectangle
  // instead of a division by zero.
  EXPECT_TRUE(FitPictureInCell(0, 0, {0, 0}).isEmpty());
}

TEST(ProjectBrowserTest, NamesAndNumbers) {
  EXPECT_EQ(WithExtension("frame_00012.jpg", "bwk"), "frame_00012.bwk");
  // Only the part after the last dot is replaced; earlier dots belong to the name.
  EXPECT_EQ(WithExtension("holiday.pic.jpg", "bwk"), "holiday.pic.bwk");
  EXPECT_EQ(NumberInProjectName("frame_00012.jpg"), 12);
  // The digits are not limited to the five that padding produces, and a name without the prefix or
  // without digits counts as 0.
  EXPECT_EQ(NumberInProjectName("frame_123456.jpg"), 123456);
  EXPECT_EQ(NumberInProjectName("holiday.jpg"), 0);
  EXPECT_EQ(NumberInProjectName("frame_.jpg"), 0);
}

TEST(ProjectBrowserTest, ScanFillsTheFirstPageInListingOrder) {
  TempInstall install;
  for (std::int32_t n : {3, 7, 12}) WriteProject(install, n);
  ProjectBrowser browser;
  // Stale values from an earlier view: the scan has to put both back to 0.
  browser.pageStart = 6;
  browser.markedCell = 2;
  ScanProjects(browser, install.Folder());
  EXPECT_EQ(browser.projectCount, 3);
  EXPECT_EQ(browser.pageStart, 0);
  EXPECT_EQ(browser.markedCell, 0);
  // The listing order is not assumed to be sorted. Cells are compared with a second listing of the
  // same folder, and the names themselves are checked on a sorted copy.
  const std::vector<std::string> listed = ListProjectPictures(install.Folder());
  ASSERT_EQ(listed.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(browser.projectCells[k].fileName, listed[k]);
    EXPECT_EQ(browser.projectCells[k].thumb.size(), QSize(60, 40));
  }
  std::vector<std::string> sorted = listed;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted,
            (std::vector<std::string>{"frame_00003.jpg", "frame_00007.jpg", "frame_00012.jpg"}));
  // Three projects fill half a page, and the remaining cells must hold neither a name nor a
  // picture.
  for (std::size_t k = 3; k < 6; ++k) {
    EXPECT_TRUE(browser.projectCells[k].fileName.empty());
    EXPECT_TRUE(browser.projectCells[k].thumb.isNull());
  }
}

TEST(ProjectBrowserTest, DotNamesKeepAnEmptyEntryAndLongNamesAreSkipped) {
  TempInstall install;
  WritePicture(install, "frame_00001.jpg");
  WritePicture(install, ".frame_00002.jpg");
  WritePicture(install, std::string(26, 'x') + ".jpg");  // 30 characters: too long
  install.WriteFile("MyFrames/broken.jpg", "not a picture");
  install.WriteFile("MyFrames/frame_00001.bwk", "not listed");
  ProjectBrowser browser;
  ScanProjects(browser, install.Folder());
  // Counted are frame_00001.jpg, broken.jpg and the dot name, which keeps its place as an empty
  // string. The overlong name and the .bwk file are left out.
  ASSERT_EQ(browser.projectCount, 3);
  int empty = 0;
  int pictures = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const std::string& name = browser.projectNames[k];
    if (name.empty()) ++empty;
    EXPECT_EQ(browser.projectCells[k].fileName, name);
    // An undecodable file still takes a cell with its name but gets no thumbnail, so just one of
    // the three entries has a picture.
    EXPECT_EQ(!browser.projectCells[k].thumb.isNull(), name == "frame_00001.jpg") << name;
    pictures += browser.projectCells[k].thumb.isNull() ? 0 : 1;
  }
  EXPECT_EQ(empty, 1);
  EXPECT_EQ(pictures, 1);
}

TEST(ProjectBrowserTest, AMissingFolderListsNothing) {
  TempInstall install;
  ProjectBrowser browser;
  ScanProjects(browser, install.Folder());
  EXPECT_EQ(browser.projectCount, 0);
  for (const ProjectCellState& cell : browser.projectCells) EXPECT_TRUE(cell.thumb.isNull());
}

TEST(ProjectBrowserTest, PagesPastTheLastEntryStayEmpty) {
  TempInstall install;
  for (std::int32_t n = 1; n <= 10; ++n) WritePicture(install, ProjectPictureName(n));
  ProjectBrowser browser;
  ScanProjects(browser, install.Folder());
  const std::vector<std::string> listed = ListProjectPictures(install.Folder());
  // Start 4 is where paging through 10 entries falls back to; it shows entries 4 to 9, a full
  // page.
  browser.pageStart = 4;
  FillProjectCells(browser, install.Folder());
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(browser.projectCells[k].fileName, listed[4 + k]);
  // A start equal to the count can be reached by paging, so it must clear the names and pictures
  // left from the page before.
  browser.pageStart = 10;
  FillProjectCells(browser, install.Folder());
  for (const ProjectCellState& cell : browser.projectCells) {
    EXPECT_TRUE(cell.fileName.empty());
    EXPECT_TRUE(cell.thumb.isNull());
  }
  browser.pageStart = 9998;  // far past the table: still nothing read
  FillProjectCells(browser, install.Folder());
  for (const ProjectCellState& cell : browser.projectCells) EXPECT_TRUE(cell.thumb.isNull());
  ReleaseProjectCells(browser);
}

TEST(ProjectBrowserTest, DeleteAskedAndAnsweredNoKeepsEverything) {
  TempInstall install;
  for (std::int32_t n : {3, 7}) WriteProject(install, n);
  Program& program = install.program;
  program.composition.projectNumber = 7;
  ScanProjects(program.projectBrowser, install.Folder());
  program.projectBrowser.markedCell = 2;
  install.services.yesNoAnswers.push_back(false);
  EXPECT_FALSE(DeleteProject(program.Creation(), program.projectBrowser, program.art,
                             "frame_00003.bwk", "frame_00003.jpg"));
  ASSERT_EQ(install.services.calls, std::vector<std::string>{"AskYesNo"});
  EXPECT_EQ(install.services.messages[0].first, QStringLiteral("Lumenfold Delete Project"));
  EXPECT_EQ(install.services.messages[0].second,
            QStringLiteral("Click YES to delete the project. Click NO to keep the project."));
  EXPECT_EQ(program.projectBrowser.markedCell, 0);
  EXPECT_TRUE(FileExists(install.PathOf("MyFrames/frame_00003.bwk")));
  EXPECT_TRUE(FileExists(install.PathOf("MyFrames/frame_00003.jpg")));
  EXPECT_EQ(program.projectBrowser.projectCount, 2);
}

TEST(ProjectBrowserTest, DeletingAnotherProjectKeepsTheCurrentOne) {
  TempInstall install;
  for (std::int32_t n : {3, 7, 12}) WriteProject(install, n);
  Program& program = install.program;
  program.composition.projectNumber = 7;
  WriteSettingInt(program.settingsStore, "ZNCurrentProject", "ZNCurrentProject", 7);
  ScanProjects(program.projectBrowser, install.Folder());
  install.services.yesNoAnswers.push_back(true);
  EXPECT_TRUE(DeleteProject(program.Creation(), program.projectBrowser, program.art,
                            "frame_00012.bwk", "frame_00012.jpg"));
  EXPECT_FALSE(FileExists(install.PathOf("MyFrames/frame_00012.bwk")));
  EXPECT_FALSE(FileExists(install.PathOf("MyFrames/frame_00012.jpg")));
  EXPECT_TRUE(FileExists(install.PathOf("MyFrames/frame_00003.jpg")));
  EXPECT_EQ(program.projectBrowser.projectCount, 2);
  EXPECT_EQ(program.projectBrowser.pageStart, 0);
  // Project 7 was not the one deleted, so both the number in memory and the stored setting stay.
  EXPECT_EQ(program.composition.projectNumber, 7);
  EXPECT_EQ(StoredCurrentProject(install), 7);
  // This test puts nothing in the thumbnail itself; 60 x 40 is the size WriteProject gives its
  // pictures.
  EXPECT_EQ(program.art.menuThumbnail.size(), QSize(60, 40));
}

TEST(ProjectBrowserTest, DeletingTheCurrentProjectMakesTheFirstListedCurrent) {
  TempInstall install;
  for (std::int32_t n : {3, 7, 12}) WriteProject(install, n);
  Program& program = install.program;
  program.composition.projectNumber = 7;
  WriteSettingInt(program.settingsStore, "ZNCurrentProject", "ZNCurrentProject", 7);
  ScanProjects(program.projectBrowser, install.Folder());
  install.services.yesNoAnswers.push_back(true);
  EXPECT_TRUE(DeleteProject(program.Creation(), program.projectBrowser, program.art,
                            "frame_00007.bwk", "frame_00007.jpg"));
  const std::vector<std::string> left = ListProjectPictures(install.Folder());
  ASSERT_EQ(left.size(), 2u);
  const std::int32_t first = NumberInProjectName(left.front());
  // Which of the two is listed first depends on the folder order, so either is accepted, but the
  // composition and the setting must agree with it.
  EXPECT_TRUE(first == 3 || first == 12);
  EXPECT_EQ(program.composition.projectNumber, first);
  EXPECT_EQ(StoredCurrentProject(install), first);
  EXPECT_FALSE(program.art.menuThumbnail.isNull());
}

TEST(ProjectBrowserTest, DeletingTheLastProjectLeavesTheNumberAndNoPicture) {
  TempInstall install;
  WriteProject(install, 5);
  Program& program = install.program;
  program.composition.projectNumber = 5;
  WriteSettingInt(program.settingsStore, "ZNCurrentProject", "ZNCurrentProject", 5);
  // A picture is put in place first, so that the null check at the end proves it was cleared.
  program.art.menuThumbnail = MakeBlankImage(4, 4, PixelFormat::Rgb24);
  ScanProjects(program.projectBrowser, install.Folder());
  install.services.yesNoAnswers.push_back(true);
  EXPECT_TRUE(DeleteProject(program.Creation(), program.projectBrowser, program.art,
                            "frame_00005.bwk", "frame_00005.jpg"));
  EXPECT_EQ(program.projectBrowser.projectCount, 0);
  // With no project left to switch to, the number keeps naming the deleted project, in memory and
  // in the settings alike.
  EXPECT_EQ(program.composition.projectNumber, 5);
  EXPECT_EQ(StoredCurrentProject(install), 5);
  EXPECT_TRUE(program.art.menuThumbnail.isNull());
}

}  // namespace
}  // namespace lumenfold
