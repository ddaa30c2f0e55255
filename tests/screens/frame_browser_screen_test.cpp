#include "ui/frame_browser_screen.h"
#include "ui/canvas_widget.h"
#include "ui/navigation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>

#include "base/files.h"
#include "base/paths.h"
#include "base/text_codec.h"
#include "formats/pack_writer.h"
#include "model/creation_start.h"
#include "model/frame_browser_state.h"
#include "model/frame_library.h"
#include "model/settings.h"
#include "model/shown_frames.h"
#include "screen_fixture.h"
#include "support/file_contents.h"
#include "support/frame_fixtures.h"
#include "ui/back_window.h"
#include "ui/create_screen_buttons.h"
#include "ui/main_menu_buttons.h"
#include "ui/main_menu_drawing.h"
#include "ui/window_set.h"

namespace lumenfold {
namespace {

using testing::ScreenTest;

using testing::FilesBelow;
using testing::FrameSpec;
using testing::NumberedFrames;
using testing::SolidImageFile;
using testing::TempInstall;
using testing::WriteFramePack;
using testing::WriteGroupInAllSizes;

// What the browser's overlays showed at each of its paints.
class PaintRecorder : public QObject {
 public:
  // The filter sees a paint event before the screen handles it, so it reads the state that the
  // paint is about to draw. The screen has to outlive the recorder, which keeps a plain pointer to
  // it.
  explicit PaintRecorder(FrameBrowserScreen* screen) : screen_(screen) {
    screen->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      if (const std::optional<IndexProgress> progress = screen_->ShownIndexProgress()) {
        EXPECT_TRUE(screen_->ShowsIndexNotice());
        progressShown.push_back(*progress);
      }
      // Recorded for every paint with a marked cell, with or without the notice, so this list can
      // be longer than the list of progress values.
      if (screen_->FeedbackCell()) feedbackCells.push_back(*screen_->FeedbackCell());
    }
    // Returning false lets the event go on to the screen; true would swallow the paint.
    return false;
  }
  std::vector<IndexProgress> progressShown;  // one per paint with the notice
  std::vector<int> feedbackCells;

 private:
  FrameBrowserScreen* screen_;
};

// Cell centres and button centres, screen coordinates.
constexpr QPoint kCell[6] = {{137, 190}, {403, 190}, {667, 190},
                             {137, 369}, {403, 369}, {667, 369}};
// The points are fixed numbers, not taken from the button table, so a change of the layout has to
// be followed here.
constexpr QPoint kBack{723, 563};
constexpr QPoint kPrevious{338, 473};
constexpr QPoint kNext{440, 473};

// Moves a file's modification time two seconds on: a rewrite that the
// records of what a cache was made from must tell apart, however quickly
// the test made it.
void SetModifiedLater(const std::string& path) {
  std::error_code error;
  const auto modified = std::filesystem::last_write_time(path, error);
  ASSERT_FALSE(error) << path;
  std::filesystem::last_write_time(path, modified + std::chrono::seconds(2), error);
  ASSERT_FALSE(error) << path;
}

// How many entries the shown-frame cache held at each paint of the canvas.
class CanvasPaintCounter : public QObject {
 public:
  CanvasPaintCounter(QWidget* canvas, std::string folder) : folder_(std::move(folder)) {
    canvas->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) keptAtPaint.push_back(FilesBelow(folder_).size());
    return false;
  }
  std::vector<std::size_t> keptAtPaint;

 private:
  std::string folder_;
};

// What a window painted, and how often.
class PaintedRegions : public QObject {
 public:
  explicit PaintedRegions(QWidget* window) { window->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      painted += static_cast<QPaintEvent*>(event)->region();
      ++paints;
    }
    return false;
  }
  QRegion painted;
  int paints = 0;
};

class FrameBrowserScreenTest : public ScreenTest {
 protected:
  void PrepareProgram() override {
    // Past the splash: an index build's event loop would otherwise run it.
    program().splashPending = false;
    KeepAllInFolder(program().settings, install.Folder());
    Image background = MakeBlankImage(800, 600, PixelFormat::Argb32);
    background.fill(Qt::white);
    program().art[Art::ViewFramesBg] = background;
    Image loading = MakeBlankImage(200, 140, PixelFormat::Argb32);
    loading.fill(Qt::black);
    program().art[Art::Loading] = loading;
  }
  void SetUp() override {
    ScreenTest::SetUp();
    browser = dynamic_cast<FrameBrowserScreen*>(shell.windows.frameBrowser);
    ASSERT_NE(browser, nullptr);
  }

  FrameBrowserState& state() { return install.program.frameBrowser; }

  void Click(QPoint at) { QTest::mouseClick(browser, Qt::LeftButton, {}, at); }
  static QPoint Centre(const HitRect& hit) {
    return {(hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2};
  }
  void ClickCreate(int action) {
    QTest::mouseClick(shell.windows.create, Qt::LeftButton, {},
                      Centre(kCreateButtons[std::size_t(action)].hit));
  }

  // Groups g00 .. with a tag each, and g00 holding the given frames.
  void MakeLibrary(int groups, const std::vector<FrameSpec>& frames) {
    // The padding keeps two digits, so names such as g02 and g10 sort in number order; this holds
    // for up to 100 groups. Each group gets a blue tag in the 6X4 folder alone, which is the
    // folder scanned.
    for (int i = 0; i < groups; ++i) {
      const std::string group = "g" + std::string(i < 10 ? "0" : "") + std::to_string(i);
      install.WriteFile("6X4/" + group + "/tag.bmp", SolidImageFile(50, 50, Qt::blue, "BMP"));
    }
    WriteGroupInAllSizes(install, "g00", frames);
    // Comes last, because the scan records the groups that are on disk at that moment.
    ScanFrameGroups(program().frames, program().settings.installFolder, "6X4");
  }

  // The browser entered from the main menu, on the group that holds g00.
  void EnterFromMainMenu() {
    ResetFrameBrowserState(state());
    ShowScreen(shell, ScreenId::FrameBrowser);
  }
  // A group g00 of these frames, its first picked from the browser: the
  // create screen shows it.
  void PickFirstFrame(const std::vector<FrameSpec>& frames) {
    MakeLibrary(1, frames);
    EnterFromMainMenu();
    OpenFirstGroup();
    Click(kCell[0]);
    ASSERT_EQ(shell.windows.current, ScreenId::Create);
  }
  void OpenFirstGroup() {
    const auto& names = program().frames.groupNames;
    const auto at = std::find(names.begin(), names.end(), "g00");
    ASSERT_NE(at, names.end());
    state().pageStart = int(at - names.begin());
    Click(kCell[0]);
    ASSERT_EQ(state().browserView, BrowserView::FrameView);
  }

  // Draws straight into an image without a paint event, so a recorder does not count it.
  Image Paint() {
    Image image = MakeBlankImage(800, 600, PixelFormat::Argb32);
    Surface surface(&image);
    browser->PaintScreen(surface);
    return image;
  }

  FrameBrowserScreen* browser = nullptr;
};

TEST_F(FrameBrowserScreenTest, KeepsItsClassAndTitle) {
  EXPECT_EQ(browser->objectName(), QStringLiteral("FRAME_BROWSE"));
  EXPECT_EQ(browser->windowTitle(), QStringLiteral("Lumenfold Frame Browser"));
  EXPECT_EQ(browser->geometry(), QRect(0, 0, 800, 600));
}

TEST_F(FrameBrowserScreenTest, PagingThroughFourteenGroups) {
  MakeLibrary(14, NumberedFrames(1));
  EnterFromMainMenu();
  std::vector<int> starts;
  for (QPoint button : {kNext, kNext, kNext, kPrevious, kPrevious, kPrevious}) {
    Click(button);
    starts.push_back(state().pageStart);
  }
  // Six groups fit on a page and the last start is 14 - 6 = 8, so the page stays full. Next goes
  // 0, 6, 8 and then stays at 8; previous goes to 8 - 6 = 2 and then stops at 0.
  EXPECT_EQ(starts, (std::vector<int>{6, 8, 8, 2, 0, 0}));
  EXPECT_EQ(state().browserView, BrowserView::GroupView);
}

TEST_F(FrameBrowserScreenTest, GroupTagsAreDrawnInTheirCells) {
  MakeLibrary(2, NumberedFrames(1));
  EnterFromMainMenu();
  const Image page = Paint();
  for (int cell = 0; cell < 6; ++cell) {
    // The offset is half of a 192 x 128 picture, so the probe is at the middle of the cell's
    // picture.
    const QPoint at = kFrameBrowserCells[std::size_t(cell)].pictureAt + QPoint(96, 64);
    EXPECT_EQ(page.pixelColor(at), cell < 2 ? QColor(Qt::blue) : QColor(Qt::white)) << cell;
  }
}

// The group view shows each group's tag in the UI language where the group
// has a readable one, and its stock tag otherwise.
TEST_F(FrameBrowserScreenTest, GroupTagsAreShownInTheUiLanguageWhereTheGroupHasOne) {
  const QColor none(Qt::white);
  install.WriteFile("6X4/both/tag.bmp", SolidImageFile(50, 50, Qt::blue, "BMP"));
  install.WriteFile("6X4/both/tag_de.png", SolidImageFile(50, 50, Qt::red, "PNG"));
  install.WriteFile("6X4/both/tag_fr.png", SolidImageFile(50, 50, Qt::green, "PNG"));
  install.WriteFile("6X4/stock/tag.bmp", SolidImageFile(50, 50, Qt::blue, "BMP"));
  install.WriteFile("6X4/broken/tag.bmp", SolidImageFile(50, 50, Qt::blue, "BMP"));
  install.WriteFile("6X4/broken/tag_de.png", QByteArray("\x89PNG not a picture"));
  install.WriteFile("6X4/german/tag_de.png", SolidImageFile(50, 50, Qt::red, "PNG"));
  const struct {
    const char* language;
    QColor both, stock, broken, german;
  } cases[] = {
      {"de", Qt::red, Qt::blue, Qt::blue, Qt::red},
      {"fr", Qt::green, Qt::blue, Qt::blue, none},
      {"es", Qt::blue, Qt::blue, Qt::blue, none},
      {"", Qt::blue, Qt::blue, Qt::blue, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("language \"") + c.language + "\"");
    program().uiLanguage = c.language;
    ScanFrameGroups(program().frames, program().settings.installFolder, "6X4",
                    program().uiLanguage);
    EnterFromMainMenu();
    const Image page = Paint();
    const std::vector<std::string>& names = program().frames.groupNames;
    const auto shown = [&](const char* group) {
      const auto at = std::find(names.begin(), names.end(), group);
      EXPECT_NE(at, names.end()) << group;
      const std::size_t cell = std::size_t(at - names.begin());
      return page.pixelColor(kFrameBrowserCells[cell].pictureAt + QPoint(96, 64));
    };
    EXPECT_EQ(shown("both"), c.both);
    EXPECT_EQ(shown("stock"), c.stock);
    EXPECT_EQ(shown("broken"), c.broken);
    EXPECT_EQ(shown("german"), c.german);
  }
}

// Only the program's languages name a tag: the name becomes a path.
TEST(GroupTagNameTest, NamesATagOnlyForTheProgramsLanguages) {
  EXPECT_EQ(GroupTagNameFor("de"), "tag_de.png");
  EXPECT_EQ(GroupTagNameFor("fr"), "tag_fr.png");
  EXPECT_EQ(GroupTagNameFor("es"), "tag_es.png");
  for (const char* other : {"", "en", "DE", "../de", "de/..", "it"}) {
    EXPECT_FALSE(GroupTagNameFor(other).has_value()) << other;
  }
}

TEST_F(FrameBrowserScreenTest, AGroupOpensWithTheNoticeOnlyTheFirstTime) {
  MakeLibrary(1, NumberedFrames(4));
  EnterFromMainMenu();
  PaintRecorder recorder(browser);
  Click(kCell[0]);
  EXPECT_EQ(state().browserView, BrowserView::FrameView);
  EXPECT_EQ(state().pageStart, 0);
  EXPECT_EQ(program().composition.frameCount, 4);
  ASSERT_FALSE(recorder.progressShown.empty());
  // The notice is already up before the first frame is done, so the count starts from zero.
  EXPECT_EQ(recorder.progressShown.front().framesDone, 0u);
  // The total is known from the first paint on and does not change during the build.
  for (const IndexProgress& shown : recorder.progressShown) EXPECT_EQ(shown.frameCount, 4u);
  // The loading picture stays on the cell through every paint of the build.
  EXPECT_EQ(recorder.feedbackCells, std::vector<int>(recorder.progressShown.size() + 1, 0));
  EXPECT_FALSE(browser->ShowsIndexNotice());
  EXPECT_FALSE(browser->FeedbackCell());

  const std::size_t paintsOfTheBuild = recorder.progressShown.size();
  Click(kBack);
  Click(kCell[0]);
  // Opening the group again uses the index made the first time, so no further paint with the
  // notice is recorded.
  EXPECT_EQ(recorder.progressShown.size(), paintsOfTheBuild);
  EXPECT_EQ(program().composition.frameCount, 4);
}

// Frames big enough that one thread takes several of the window's 40 ms
// progress ticks over them, however fast the decoder gets: full-size 6X4
// frames, as the library holds them.
constexpr int kSlowFrames = 20;
void WriteSlowGroup(const TempInstall& install) {
  WriteFramePack(install, "6X4", "g00", NumberedFrames(kSlowFrames), 1800, 1200);
}

TEST_F(FrameBrowserScreenTest, WhileAnIndexIsBuiltTheWindowRepaintsCountingAndIgnoresClicks) {
  MakeLibrary(1, {});
  WriteSlowGroup(install);
  program().frames.decodeThreads = 1;
  EnterFromMainMenu();
  PaintRecorder recorder(browser);
  // Runs as soon as events are dispatched again: during the build.
  bool ranDuringTheBuild = false;
  QTimer::singleShot(0, browser, [&] {
    ranDuringTheBuild = browser->ShowsIndexNotice();
    Click(kBack);
    Click(kNext);
    QTest::keyClick(browser, Qt::Key_Escape);
  });
  Click(kCell[0]);

  EXPECT_TRUE(ranDuringTheBuild);
  EXPECT_EQ(shell.windows.current, ScreenId::FrameBrowser);
  EXPECT_EQ(state().browserView, BrowserView::FrameView);
  EXPECT_EQ(state().pageStart, 0);
  ASSERT_EQ(program().frames.frameThumbs.size(), std::size_t(kSlowFrames));
  for (const Image& thumb : program().frames.frameThumbs) EXPECT_EQ(thumb.size(), QSize(192, 128));

  // The count was painted as it went up, partway through as well.
  ASSERT_GE(recorder.progressShown.size(), 3u);
  std::size_t previous = 0;
  bool partway = false;
  for (const IndexProgress& shown : recorder.progressShown) {
    EXPECT_GE(shown.framesDone, previous);
    previous = shown.framesDone;
    partway = partway || (shown.framesDone > 0 && shown.framesDone < shown.frameCount);
  }
  EXPECT_TRUE(partway);
  EXPECT_EQ(IndexProgressText({12, 1000}), QStringLiteral("12 of 1000"));

  // Clicks work again once it is done.
  Click(kBack);
  EXPECT_EQ(state().browserView, BrowserView::GroupView);
}

TEST_F(FrameBrowserScreenTest, ClosingTheWindowDuringABuildEndsTheProgram) {
  MakeLibrary(1, {});
  WriteSlowGroup(install);
  program().frames.decodeThreads = 1;
  EnterFromMainMenu();
  // The click starts the build inside the program's event loop; the close
  // comes while it runs.
  QMetaObject::invokeMethod(
      browser,
      [&] {
        QTimer::singleShot(0, browser, [&] {
          EXPECT_TRUE(browser->ShowsIndexNotice());
          shell.windows.back->close();
        });
        Click(kCell[0]);
      },
      Qt::QueuedConnection);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(program().quitRequested);
  EXPECT_FALSE(browser->ShowsIndexNotice());
  EXPECT_EQ(install.services.busyCursorDepth, 0);
  const QByteArray record =
      testing::ReadWholeFile(JoinPath(install.Folder(), {"6X4", "g00", "TAGS", "built-from.txt"}))
          .value_or("missing");
  EXPECT_EQ(record, QByteArray("unfinished\n"));
}

TEST_F(FrameBrowserScreenTest, FourFramesStayOnOnePageAndEmptyCellsDoNothing) {
  MakeLibrary(1, NumberedFrames(4));
  EnterFromMainMenu();
  OpenFirstGroup();
  Click(kNext);
  // Four frames fit on one page of six, so next has nowhere to go: the last start is held at 0,
  // not 4 - 6.
  EXPECT_EQ(state().pageStart, 0);
  const Image page = Paint();
  for (int cell = 0; cell < 6; ++cell) {
    const QPoint at = kFrameBrowserCells[std::size_t(cell)].pictureAt + QPoint(96, 64);
    // One comparison covers both halves of the page: cells 0 to 3 must not be white, and cells 4
    // and 5 must be.
    EXPECT_EQ(page.pixelColor(at) == QColor(Qt::white), cell >= 4) << cell;
  }
  Click(kCell[4]);
  Click(kCell[5]);
  EXPECT_EQ(shell.windows.current, ScreenId::FrameBrowser);
  EXPECT_EQ(program().composition.frameIndex, 0);
  // The index is 0 with or without a pick of the first frame, so the empty slot is what proves
  // that nothing was loaded.
  EXPECT_TRUE(program().composition.sizeFrames[0].Pixels().isNull());
}

TEST_F(FrameBrowserScreenTest, FrameNamesAreCentredWithoutTheirExtension) {
  MakeLibrary(1, {{"Oak.png", Qt::darkGreen}});
  EnterFromMainMenu();
  OpenFirstGroup();
  const Image page = Paint();

  // The same label drawn alone into the cell's name rectangle.
  Image expected = MakeBlankImage(800, 600, PixelFormat::Argb32);
  expected.fill(Qt::white);
  {
    Surface surface(&expected);
    surface.SetAntiAlias(true);
    StringFormat centred;
    centred.centred = true;
    surface.DrawText(QStringLiteral("Oak"), MakeFont(program().labelFont), QRectF(26, 266, 234, 24),
                     centred, 0);
  }
  const QRect nameRect(26, 266, 234, 24);
  // Comparing with the label drawn alone covers font, position and the dropped extension together.
  // The scan below checks the centring on its own, since both pictures would share a fault of the
  // text drawing.
  EXPECT_EQ(page.copy(nameRect), expected.copy(nameRect));
  // The bounds start at opposite ends, so a rectangle without any text leaves left greater than
  // right and fails the assertion below.
  int left = nameRect.right();
  int right = nameRect.left();
  for (int y = nameRect.top(); y <= nameRect.bottom(); ++y) {
    for (int x = nameRect.left(); x <= nameRect.right(); ++x) {
      if (page.pixel(x, y) == qRgb(255, 255, 255)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  ASSERT_LT(left, right);
  // The free space on both sides may differ by up to 3 pixels, which leaves room for the uneven
  // edges of the letters.
  EXPECT_NEAR((left - nameRect.left()) - (nameRect.right() - right), 0, 3);
}

TEST_F(FrameBrowserScreenTest, TheOpenGroupIsNamedOverTheHeader) {
  MakeLibrary(2, NumberedFrames(2));
  // The header's free right-hand part, where the name goes.
  const QRect header(420, 16, 356, 44);
  const auto inked = [&](const Image& page) {
    int count = 0;
    for (int y = header.top(); y <= header.bottom(); ++y) {
      for (int x = header.left(); x <= header.right(); ++x) {
        if (page.pixel(x, y) != qRgb(255, 255, 255)) ++count;
      }
    }
    return count;
  };
  EnterFromMainMenu();
  EXPECT_EQ(inked(Paint()), 0) << "the list of groups names none";
  OpenFirstGroup();
  const int named = inked(Paint());
  EXPECT_GT(named, 50);
  ASSERT_EQ(program().composition.frameGroup, "g00");
  // A longer name takes more ink; the art beneath is the same.
  program().composition.frameGroup = "Holidays and Seasons";
  EXPECT_GT(inked(Paint()), named);
  Click(kBack);
  EXPECT_EQ(inked(Paint()), 0);
}

TEST_F(FrameBrowserScreenTest, APickLoadsAllSizesCountsAndReturnsToCreate) {
  MakeLibrary(1, NumberedFrames(3));
  WriteSettingInt(program().settingsStore, "FrameCount", "FrameCount", 7);
  EnterFromMainMenu();
  OpenFirstGroup();
  PaintRecorder recorder(browser);
  Click(kCell[2]);

  EXPECT_EQ(shell.windows.current, ScreenId::Create);
  EXPECT_TRUE(shell.windows.canvas->isVisible());
  EXPECT_EQ(recorder.feedbackCells, (std::vector<int>{2}));
  EXPECT_EQ(program().composition.frameIndex, 2);
  EXPECT_EQ(program().composition.frameName, "f02.png");
  for (const SizeFrame& frame : program().composition.sizeFrames)
    EXPECT_FALSE(frame.Pixels().isNull());
  EXPECT_EQ(program().composition.displayFrame.size(), QSize(500, 332));
  std::int32_t stored = 0;
  stored = ReadSettingInt(program().settingsStore, "FrameCount", "FrameCount").ValueOr(stored);
  EXPECT_EQ(stored, 8);
  // View and page are kept for the next visit.
  EXPECT_EQ(state().browserView, BrowserView::FrameView);
}

TEST_F(FrameBrowserScreenTest, BackFromTheMainMenuEntry) {
  MakeLibrary(1, NumberedFrames(2));
  EnterFromMainMenu();
  OpenFirstGroup();
  // Back climbs one level at a time: from the frames to the groups, and from there to the screen
  // the browser was entered from.
  Click(kBack);
  EXPECT_EQ(state().browserView, BrowserView::GroupView);
  EXPECT_EQ(state().pageStart, 0);
  EXPECT_EQ(shell.windows.current, ScreenId::FrameBrowser);
  Click(kBack);
  EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);
}

TEST_F(FrameBrowserScreenTest, BackFromTheCreateScreenEntry) {
  MakeLibrary(1, NumberedFrames(2));
  EnterFromMainMenu();
  OpenFirstGroup();
  Click(kCell[1]);
  ASSERT_EQ(shell.windows.current, ScreenId::Create);

  // Load frame on the create screen: the browser reopens on the same page.
  EnterFrameBrowserFromCreate(state());
  ShowScreen(shell, ScreenId::FrameBrowser);
  EXPECT_EQ(state().browserView, BrowserView::FrameView);
  Click(kBack);
  EXPECT_EQ(shell.windows.current, ScreenId::FrameBrowser);
  // The step back to the groups must not use up the return path, since the next click still needs
  // it. Leaving the browser clears it.
  EXPECT_TRUE(state().returnToCreate);
  Click(kBack);
  EXPECT_EQ(shell.windows.current, ScreenId::Create);
  EXPECT_TRUE(shell.windows.canvas->isVisible());
  EXPECT_FALSE(state().returnToCreate);
}

TEST_F(FrameBrowserScreenTest, ThePressedLookAndTheClickComeOnlyFromButtons) {
  install.WriteFile("GameArt/click.wav", "RIFF....WAVE");
  MakeLibrary(1, NumberedFrames(1));
  EnterFromMainMenu();
  QTest::mousePress(browser, Qt::LeftButton, {}, kCell[0]);
  // The release lands on no cell or button, so the group under the press is not opened.
  QTest::mouseRelease(browser, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(install.services.wavesPlayed, 0);
  EXPECT_EQ(state().browserView, BrowserView::GroupView);
  QTest::mousePress(browser, Qt::LeftButton, {}, kNext);
  // Counted before the release: the sound belongs to the press on a button, not to the finished
  // click.
  EXPECT_EQ(install.services.wavesPlayed, 1);
  QTest::mouseRelease(browser, Qt::LeftButton, {}, kNext);
}

TEST_F(FrameBrowserScreenTest, TheCreateScreensFrameButtonsStepAndReopenTheBrowser) {
  MakeLibrary(1, NumberedFrames(3));
  EnterFromMainMenu();
  OpenFirstGroup();
  Click(kCell[2]);
  ASSERT_EQ(shell.windows.current, ScreenId::Create);
  // Kept as a copy, because stepping replaces the frame's pixels. The frames differ in colour, so
  // one pixel tells them apart.
  const QColor third = program().composition.sizeFrames[0].Pixels().pixelColor(5, 5);

  ClickCreate(kCreateNextFrame);
  // Stepping on from the last of three frames wraps from index 2 to 0, and stepping back from the
  // first wraps to 2 again.
  EXPECT_EQ(program().composition.frameIndex, 0);
  EXPECT_EQ(program().composition.frameName, "f00.png");
  EXPECT_NE(program().composition.sizeFrames[0].Pixels().pixelColor(5, 5), third);
  ClickCreate(kCreatePreviousFrame);
  EXPECT_EQ(program().composition.frameIndex, 2);
  EXPECT_EQ(program().composition.sizeFrames[0].Pixels().pixelColor(5, 5), third);
  EXPECT_EQ(program().composition.displayFrame.size(), QSize(500, 332));

  ClickCreate(kCreateLoadFrame);
  EXPECT_EQ(shell.windows.current, ScreenId::FrameBrowser);
  EXPECT_FALSE(shell.windows.canvas->isVisible());
  // The button also sets the return path, so Back will lead here and not to the main menu.
  EXPECT_TRUE(state().returnToCreate);
  EXPECT_EQ(state().browserView, BrowserView::FrameView);
}

// Stepping forward and back on the create screen shows each frame. One
// already shown comes back from the shown-frame cache without a decode; a
// pack changed since, or a kept file damaged, gives the pack's own frame.
TEST_F(FrameBrowserScreenTest, FrameStepsForwardAndBackShowEachFrameAndKeepTheShownOnes) {
  const std::vector<FrameSpec> frames = NumberedFrames(4);
  ASSERT_NO_FATAL_FAILURE(PickFirstFrame(frames));
  const Composition& composition = program().composition;
  const std::size_t size = SizeIndex(composition.printSize);
  const auto shown = [&] { return shell.windows.canvas->grab().toImage().pixelColor(20, 20); };
  const auto step = [&](int action, int expectedIndex, QColor expectedColour, bool decoded) {
    ClickCreate(action);
    EXPECT_EQ(composition.frameIndex, expectedIndex);
    EXPECT_EQ(composition.sizeFrames[size].IsDecoded(), decoded) << expectedIndex;
    EXPECT_EQ(shown().rgb(), expectedColour.rgb()) << expectedIndex;
  };
  EXPECT_EQ(shown().rgb(), frames[0].color.rgb());
  for (int i = 1; i < 4; ++i) step(kCreateNextFrame, i, frames[std::size_t(i)].color, true);
  const std::string kept = ShownFramesFolder(program().settings.cacheFolder);
  // Written once the canvas has shown them.
  QTRY_COMPARE(FilesBelow(kept).size(), 4u);
  for (int i = 2; i >= 0; --i) step(kCreatePreviousFrame, i, frames[std::size_t(i)].color, false);

  // The size's pack in other colours (written later than the first, as a
  // new pack always is): every frame is made again from it.
  std::vector<FrameSpec> repainted = frames;
  for (FrameSpec& frame : repainted) frame.color = frame.color.darker(200);
  WriteFramePack(install, kPrintSizes[size].label, "g00", repainted);
  SetModifiedLater(JoinPath(install.Folder(), {kPrintSizes[size].label, "g00", "frame.pak"}));
  step(kCreateNextFrame, 1, repainted[1].color, true);
  step(kCreateNextFrame, 2, repainted[2].color, true);
  step(kCreatePreviousFrame, 1, repainted[1].color, false);
  QTRY_VERIFY(program().unwrittenShownFrames.entries.empty());

  // Every kept file damaged: passed over, and the frame decoded again.
  for (const std::string& name : FilesBelow(kept)) {
    QFile file(PathToQString(JoinPath(kept, {name})));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() / 2));
  }
  step(kCreateNextFrame, 2, repainted[2].color, true);
  step(kCreatePreviousFrame, 1, repainted[1].color, true);
  step(kCreateNextFrame, 2, repainted[2].color, false);
}

// A step's new frame goes on the canvas before its cache entry is written;
// the entry follows the paint. Steps that come faster than paints keep at
// most a few entries waiting, and a step back finds a waiting one undecoded.
TEST_F(FrameBrowserScreenTest, AStepsShownFrameIsWrittenAfterThePaintThatShowsIt) {
  const std::vector<FrameSpec> frames = NumberedFrames(8);
  ASSERT_NO_FATAL_FAILURE(PickFirstFrame(frames));
  const Composition& composition = program().composition;
  const std::size_t size = SizeIndex(composition.printSize);
  const std::vector<UnwrittenShownFrames::Entry>& waiting = program().unwrittenShownFrames.entries;
  const std::string kept = ShownFramesFolder(program().settings.cacheFolder);
  ASSERT_EQ(FilesBelow(kept).size(), 1u);  // the frame picked in the browser
  CanvasWidget* canvas = shell.windows.canvas;
  ASSERT_TRUE(canvas->isVisible());
  const auto shown = [&] { return canvas->grab().toImage().pixelColor(20, 20).rgb(); };

  CanvasPaintCounter paints(canvas, kept);
  ClickCreate(kCreateNextFrame);
  EXPECT_EQ(waiting.size(), 1u);
  EXPECT_EQ(FilesBelow(kept).size(), 1u);
  QTRY_VERIFY(waiting.empty());
  EXPECT_EQ(FilesBelow(kept).size(), 2u);
  ASSERT_FALSE(paints.keptAtPaint.empty());
  EXPECT_EQ(paints.keptAtPaint.front(), 1u) << "the entry was written before the paint";
  EXPECT_EQ(shown(), frames[1].color.rgb());

  // Six steps with no paint between them: four wait, the two oldest are
  // written at once, and every one comes back without a decode.
  for (int i = 2; i < 8; ++i) ClickCreate(kCreateNextFrame);
  EXPECT_EQ(waiting.size(), kMaxUnwrittenShownFrames);
  EXPECT_EQ(FilesBelow(kept).size(), 4u);
  for (int i = 6; i >= 1; --i) {
    ClickCreate(kCreatePreviousFrame);
    EXPECT_EQ(composition.frameIndex, i);
    EXPECT_FALSE(composition.sizeFrames[size].IsDecoded()) << i;
  }
  EXPECT_EQ(shown(), frames[1].color.rgb());
  QTRY_VERIFY(waiting.empty());
  EXPECT_EQ(FilesBelow(kept).size(), 8u);
}

// A frame step's click goes out as the canvas, the released button and the
// hint line: the rest of the create screen is not painted again, before the
// step or after it. A print size's click still repaints the whole screen.
TEST_F(FrameBrowserScreenTest, AFrameStepRepaintsOnlyTheCanvasAndTheButton) {
  ASSERT_NO_FATAL_FAILURE(PickFirstFrame(NumberedFrames(3)));
  for (const Art art :
       {Art::NextFrame, Art::NextFrameOver, Art::PreviousFrame, Art::PreviousFrameOver}) {
    Image button = MakeBlankImage(36, 37, PixelFormat::Argb32);
    button.fill(Qt::gray);
    program().art[art] = button;
  }
  QApplication::processEvents();
  const auto hitRect = [](int action) {
    const HitRect& hit = kCreateButtons[std::size_t(action)].hit;
    return QRect(QPoint(hit.left, hit.top), QPoint(hit.right - 1, hit.bottom - 1));
  };
  for (const int step : {kCreateNextFrame, kCreatePreviousFrame}) {
    PaintedRegions screen(shell.windows.create);
    PaintedRegions canvas(shell.windows.canvas);
    ClickCreate(step);
    QTRY_VERIFY(canvas.paints > 0);
    QApplication::processEvents();
    EXPECT_TRUE(screen.painted.intersects(hitRect(step))) << "the released button";
    for (const int other : {kCreateSize8X10, kCreateFlipH, kCreateBack}) {
      EXPECT_FALSE(screen.painted.intersects(hitRect(other))) << step << " repainted " << other;
    }
  }
  PaintedRegions screen(shell.windows.create);
  ClickCreate(kCreateSize8X10);
  QTRY_VERIFY(screen.painted.contains(QRect(0, 0, 800, 600)));
}

// While a step button is held the frame it will show is decoded on a
// worker; the release shows it. A press that ends elsewhere steps nowhere
// and drops it; one that ends on the other step button steps that way.
TEST_F(FrameBrowserScreenTest, AHeldStepButtonDecodesItsFrameMeanwhile) {
  const std::vector<FrameSpec> frames = NumberedFrames(4);
  ASSERT_NO_FATAL_FAILURE(PickFirstFrame(frames));
  const Composition& composition = program().composition;
  const std::size_t size = SizeIndex(composition.printSize);
  std::optional<FrameDecodedAhead>& ahead = program().frameDecodedAhead;
  CanvasWidget* canvas = shell.windows.canvas;
  const auto shown = [&] { return canvas->grab().toImage().pixelColor(20, 20).rgb(); };
  const auto centre = [](int action) {
    const HitRect& hit = kCreateButtons[std::size_t(action)].hit;
    return QPoint((hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2);
  };
  QWidget* screen = shell.windows.create;

  QTest::mousePress(screen, Qt::LeftButton, {}, centre(kCreateNextFrame));
  ASSERT_TRUE(ahead.has_value());
  EXPECT_EQ(ahead->source.member, frames[1].name);
  QTest::mouseRelease(screen, Qt::LeftButton, {}, centre(kCreateNextFrame));
  EXPECT_EQ(composition.frameIndex, 1);
  EXPECT_TRUE(composition.sizeFrames[size].IsDecoded());
  EXPECT_EQ(shown(), frames[1].color.rgb());
  // The step goes on decoding the frame after it, the way it went.
  ASSERT_TRUE(ahead.has_value());
  EXPECT_EQ(ahead->source.member, frames[2].name);
  QTRY_VERIFY(program().unwrittenShownFrames.entries.empty());

  // Released off the button: nothing steps, nothing is kept.
  QTest::mousePress(screen, Qt::LeftButton, {}, centre(kCreateNextFrame));
  ASSERT_TRUE(ahead.has_value());
  QTest::mouseRelease(screen, Qt::LeftButton, {}, QPoint(790, 300));
  EXPECT_FALSE(ahead.has_value());
  EXPECT_EQ(composition.frameIndex, 1);

  // Pressed on next, released on previous: the step goes back, to the
  // frame already shown, without a decode.
  QTest::mousePress(screen, Qt::LeftButton, {}, centre(kCreateNextFrame));
  QTest::mouseRelease(screen, Qt::LeftButton, {}, centre(kCreatePreviousFrame));
  EXPECT_EQ(composition.frameIndex, 0);
  EXPECT_FALSE(composition.sizeFrames[size].IsDecoded());
  EXPECT_EQ(shown(), frames[0].color.rgb());
  // Back past the first frame is the last one.
  ASSERT_TRUE(ahead.has_value());
  EXPECT_EQ(ahead->source.member, frames[3].name);

  // A frame kept in the cache is read at the release, not decoded ahead.
  QTest::mousePress(screen, Qt::LeftButton, {}, centre(kCreateNextFrame));
  EXPECT_FALSE(ahead.has_value());
  QTest::mouseRelease(screen, Qt::LeftButton, {}, centre(kCreateNextFrame));
  EXPECT_EQ(shown(), frames[1].color.rgb());
}

// A step decodes the frame after it, the same way, on the worker: a click
// released at once (or a key) then shows it from there and goes on to the
// one after; a frame the cache holds is not decoded ahead.
TEST_F(FrameBrowserScreenTest, AStepDecodesTheFrameAfterItForTheNextQuickClick) {
  const std::vector<FrameSpec> frames = NumberedFrames(4);
  ASSERT_NO_FATAL_FAILURE(PickFirstFrame(frames));
  const Composition& composition = program().composition;
  const std::size_t size = SizeIndex(composition.printSize);
  std::optional<FrameDecodedAhead>& ahead = program().frameDecodedAhead;
  CanvasWidget* canvas = shell.windows.canvas;
  const auto shown = [&] { return canvas->grab().toImage().pixelColor(20, 20).rgb(); };

  ClickCreate(kCreateNextFrame);
  EXPECT_EQ(shown(), frames[1].color.rgb());
  ASSERT_TRUE(ahead.has_value());
  EXPECT_EQ(ahead->source.member, frames[2].name);

  ClickCreate(kCreateNextFrame);
  EXPECT_EQ(composition.frameIndex, 2);
  EXPECT_TRUE(composition.sizeFrames[size].IsDecoded());
  EXPECT_EQ(shown(), frames[2].color.rgb());
  ASSERT_TRUE(ahead.has_value());
  EXPECT_EQ(ahead->source.member, frames[3].name);

  // Back to a frame shown before: the one before it (the first, shown by
  // the pick) is in the cache too, so nothing is decoded ahead.
  ClickCreate(kCreatePreviousFrame);
  EXPECT_EQ(composition.frameIndex, 1);
  EXPECT_EQ(shown(), frames[1].color.rgb());
  EXPECT_FALSE(ahead.has_value());
}

// An undo or redo back to a frame shown before takes its display frame from
// the cache instead of decoding the member again; with the entry gone it
// decodes, as before.
TEST_F(FrameBrowserScreenTest, UndoAndRedoBackToAShownFrameReadItFromTheCache) {
  const std::vector<FrameSpec> frames = NumberedFrames(4);
  ASSERT_NO_FATAL_FAILURE(PickFirstFrame(frames));
  const Composition& composition = program().composition;
  const std::size_t size = SizeIndex(composition.printSize);
  CanvasWidget* canvas = shell.windows.canvas;
  const auto shown = [&] { return canvas->grab().toImage().pixelColor(20, 20).rgb(); };
  ClickCreate(kCreateNextFrame);
  ClickCreate(kCreateNextFrame);
  EXPECT_EQ(shown(), frames[2].color.rgb());
  QTRY_VERIFY(program().unwrittenShownFrames.entries.empty());

  struct HistoryStep {
    Qt::KeyboardModifiers keys;
    int frame;
  };
  const HistoryStep steps[] = {{Qt::ControlModifier, 1},
                               {Qt::ControlModifier, 0},
                               {Qt::ControlModifier | Qt::ShiftModifier, 1},
                               {Qt::ControlModifier | Qt::ShiftModifier, 2}};
  for (const HistoryStep& step : steps) {
    QTest::keyClick(canvas, Qt::Key_Z, step.keys);
    EXPECT_EQ(composition.frameIndex, step.frame);
    EXPECT_FALSE(composition.sizeFrames[size].IsDecoded()) << step.frame;
    EXPECT_EQ(shown(), frames[std::size_t(step.frame)].color.rgb()) << step.frame;
  }

  // The cache emptied: the undo decodes the member and shows the same.
  const std::string kept = ShownFramesFolder(program().settings.cacheFolder);
  for (const std::string& name : FilesBelow(kept)) {
    ASSERT_TRUE(QFile::remove(PathToQString(JoinPath(kept, {name}))));
  }
  QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(composition.frameIndex, 1);
  EXPECT_TRUE(composition.sizeFrames[size].IsDecoded());
  EXPECT_EQ(shown(), frames[1].color.rgb());
}

TEST_F(FrameBrowserScreenTest, TheMainMenuScansAtTheSplashAndOpensTheGroupView) {
  MakeLibrary(3, NumberedFrames(1));
  // Empties what MakeLibrary has scanned, so the three groups counted below can come only from the
  // splash sequence.
  program().frames = FrameLibrary();
  RunSplashSequence(program());
  EXPECT_EQ(program().frames.groupCount, 3);

  // Leftovers of an earlier visit: a frame view, a page start of 6 and a return path. The main
  // menu button has to clear each of them.
  state() = FrameBrowserState{BrowserView::FrameView, 6, true};
  program().composition.photoPath = "/photos/old.jpg";
  ShowScreen(shell, ScreenId::MainMenu);
  // Searches by action instead of using it as an index, so the order of the main menu table does
  // not matter.
  const auto frameFirst = std::find_if(
      kMainMenuButtons.begin(), kMainMenuButtons.end(),
      [](const Button& button) { return button.action == int(MainMenuAction::FrameFirst); });
  ASSERT_NE(frameFirst, kMainMenuButtons.end());
  QTest::mouseClick(shell.windows.mainMenu, Qt::LeftButton, {}, Centre(frameFirst->hit));
  EXPECT_EQ(shell.windows.current, ScreenId::FrameBrowser);
  EXPECT_EQ(state().browserView, BrowserView::GroupView);
  EXPECT_EQ(state().pageStart, 0);
  EXPECT_FALSE(state().returnToCreate);
  // Starting with a frame begins a new creation, so the path of the earlier photo is cleared as
  // well.
  EXPECT_TRUE(program().composition.photoPath.empty());
}

// Frames with a window: each opaque in its own colour but for a clear
// rectangle in the middle, stored one column wider as packs are.
void WriteWindowedGroup(const TempInstall& install, int count) {
  std::vector<PackInput> members;
  for (const FrameSpec& frame : NumberedFrames(count)) {
    QImage picture(301, 200, QImage::Format_ARGB32);
    picture.fill(frame.color);
    {
      QPainter painter(&picture);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.fillRect(QRect(75, 50, 150, 100), Qt::transparent);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    members.push_back({frame.name, bytes});
  }
  const std::string folder = JoinPath(install.Folder(), {"6X4", "g00"});
  QDir().mkpath(PathToQString(folder));
  ASSERT_TRUE(WritePack(JoinPath(folder, {"frame.pak"}), members));
}

Image SolidPhoto(QColor colour) {
  Image photo = MakeBlankImage(1200, 800, PixelFormat::Argb32);
  photo.fill(colour);
  return photo;
}

// The middle of a cell's window, and a point of its frame.
QPoint WindowOf(int cell) {
  return kFrameBrowserCells[std::size_t(cell)].pictureAt + QPoint(96, 64);
}
QPoint FrameOf(int cell) {
  return kFrameBrowserCells[std::size_t(cell)].pictureAt + QPoint(6, 6);
}

// With a photo loaded every frame of the group shows around it: each page
// first with the plain thumbnails (the background through the windows),
// then, once a worker has composed the page, with the photo in them.
TEST_F(FrameBrowserScreenTest, WithAPhotoLoadedEachFrameShowsAroundIt) {
  MakeLibrary(1, {});
  WriteWindowedGroup(install, 8);
  program().composition.photo = SolidPhoto(Qt::red);
  EnterFromMainMenu();
  OpenFirstGroup();
  Image page = Paint();
  for (int cell = 0; cell < 6; ++cell) {
    EXPECT_EQ(page.pixelColor(WindowOf(cell)), QColor(Qt::white)) << cell;
  }
  const auto photoInEveryCell = [&] {
    page = Paint();
    for (int cell = 0; cell < 6; ++cell) {
      if (page.pixelColor(WindowOf(cell)) != QColor(Qt::red)) return false;
    }
    return true;
  };
  QTRY_VERIFY(photoInEveryCell());
  const std::vector<FrameSpec> frames = NumberedFrames(8);
  for (int cell = 0; cell < 6; ++cell) {
    EXPECT_EQ(page.pixelColor(FrameOf(cell)).rgb(), frames[std::size_t(cell)].color.rgb()) << cell;
  }

  // The next page (frames 2 to 7): the frames composed already show at
  // once, the two new ones once their page is composed.
  Click(kNext);
  ASSERT_EQ(state().pageStart, 2);
  page = Paint();
  for (int cell = 0; cell < 6; ++cell) {
    EXPECT_EQ(page.pixelColor(WindowOf(cell)), cell < 4 ? QColor(Qt::red) : QColor(Qt::white))
        << cell;
  }
  QTRY_VERIFY(photoInEveryCell());
  // The index is the plain thumbnails still.
  for (const Image& thumbnail : program().frames.frameThumbs) {
    EXPECT_EQ(thumbnail.pixelColor(96, 64).alpha(), 0);
  }
}

// Another photo: what was composed around the old one is not shown.
TEST_F(FrameBrowserScreenTest, AnotherPhotoIsComposedAnew) {
  MakeLibrary(1, {});
  WriteWindowedGroup(install, 3);
  program().composition.photo = SolidPhoto(Qt::red);
  EnterFromMainMenu();
  OpenFirstGroup();
  QTRY_COMPARE(Paint().pixelColor(WindowOf(0)), QColor(Qt::red));
  program().composition.photo = SolidPhoto(Qt::green);
  EXPECT_EQ(Paint().pixelColor(WindowOf(0)), QColor(Qt::white));
  QTRY_COMPARE(Paint().pixelColor(WindowOf(2)), QColor(Qt::green));
  EXPECT_EQ(Paint().pixelColor(WindowOf(0)), QColor(Qt::green));
}

// Without a photo the browser shows the plain thumbnails, as ever.
TEST_F(FrameBrowserScreenTest, WithoutAPhotoTheWindowsShowTheBackground) {
  MakeLibrary(1, {});
  WriteWindowedGroup(install, 3);
  EnterFromMainMenu();
  OpenFirstGroup();
  QCoreApplication::processEvents();
  const Image page = Paint();
  for (int cell = 0; cell < 3; ++cell) {
    EXPECT_EQ(page.pixelColor(WindowOf(cell)), QColor(Qt::white)) << cell;
  }
  EXPECT_TRUE(program().framePreviews.pictures.empty());
}

}  // namespace
}  // namespace lumenfold
