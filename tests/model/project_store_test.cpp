#include <gtest/gtest.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <QBuffer>
#include <QDir>
#include <QProcess>

#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "base/files.h"
#include "base/image.h"
#include "base/photo_file.h"
#include "base/text_codec.h"
#include "formats/pack_writer.h"
#include "formats/project_file.h"
#include "model/composition_ops.h"
#include "model/frame_library.h"
#include "model/project_names.h"
#include "model/project_store.h"
#include "model/render_composition.h"
#include "model/settings.h"
#include "support/file_contents.h"
#include "support/output_fixtures.h"
#include "support/photo_fixtures.h"
#include "support/temp_install.h"

namespace lumenfold {
namespace {

using testing::ReadWholeFile;

using testing::TempInstall;

// Left half red, right half blue: a mirrored copy is told apart at once.
Image TwoColourPhoto(int width = 120, int height = 80) {
  Image photo = MakeBlankImage(width, height, PixelFormat::Rgb24);
  photo.fill(Qt::red);
  for (int y = 0; y < height; ++y) {
    // At the default 120 x 80, columns 0 to 59 stay red and 60 to 119 turn blue.
    for (int x = width / 2; x < width; ++x) photo.setPixelColor(x, y, Qt::blue);
  }
  return photo;
}

// PNG is lossless, so a photo written this way reloads with its exact colours and the mirror test
// can compare single pixels. The buffer writes straight into the byte array and must be open for
// writing before the save.
QByteArray PngBytes(const Image& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A library with one group "Wood" holding "oak.png" in every size.
void WriteWoodLibrary(const TempInstall& install) {
  for (const PrintSizeInfo& info : kPrintSizes) {
    // Each frame is as large as the canvas of its print size, so a test can tell from the size of
    // the displayed frame which one was loaded.
    Image frame = MakeBlankImage(info.canvasWidth, info.canvasHeight, PixelFormat::Argb32);
    frame.fill(Qt::transparent);
    // The path is the size label, then the group, then the pack, so the same group and frame name
    // lead to a different image for each size.
    const std::string folder = install.PathOf(std::string(info.label) + "/Wood");
    ASSERT_TRUE(MakeFolder(folder));
    ASSERT_TRUE(WritePack(folder + "/frame.pak", {{"oak.png", PngBytes(frame)}}));
  }
}

std::int32_t StoredInt(const TempInstall& install, const char* name, const char* className) {
  std::int32_t value = -1;
  value = ReadSettingInt(install.program.settingsStore, name, className).ValueOr(value);
  return value;
}

// The result is empty if the file cannot be read, so it has to be known to exist before it is
// dereferenced.
std::optional<QByteArray> MyFramesFile(const TempInstall& install, const std::string& name) {
  return ReadWholeFile(install.PathOf("MyFrames/" + name));
}

// The framework builds a new fixture object for each test, so every test gets its own install and
// no files or settings carry over.
class ProjectStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install.program.settings.jpegQuality = 75;
    photoPath = install.PathOf("photos/beach.png");
    install.WriteFile("photos/beach.png", PngBytes(TwoColourPhoto()));
    Composition& c = install.program.composition;
    // The photo is loaded from the same path that is recorded beside it. A project keeps the path
    // and not the pixels, and loading reads the photo from there again, so the file must stay in
    // place during the test.
    c.photo = LoadImageFile(photoPath);
    c.photoPath = photoPath;
    c.projectNumber = 7;
  }

  Composition& composition() { return install.program.composition; }

  TempInstall install;
  std::string photoPath;
};

TEST_F(ProjectStoreTest, SavingNumberSevenWritesBothFilesAndMakesItCurrent) {
  // Differs from project number 7, so that the two stored settings cannot be mistaken for each
  // other.
  install.program.settings.frameCounter = 21;
  SaveProject(install.program.Creation(), install.program.art);
  const std::optional<QByteArray> project = MyFramesFile(install, "frame_00007.bwk");
  ASSERT_TRUE(project);
  // The file has a fixed length; DamagedFilesAreNotLoaded shows that one byte less or more is
  // refused.
  EXPECT_EQ(project->size(), 29012);
  const Image picture = LoadImageFile(install.PathOf("MyFrames/frame_00007.jpg"));
  EXPECT_EQ(picture.size(), QSize(600, 400));  // 6X4 at 100 pixels per inch
  EXPECT_EQ(install.program.art.menuThumbnail.size(), QSize(600, 400));
  EXPECT_EQ(StoredInt(install, "ZNCurrentProject", "ZNCurrentProject"), 7);
  EXPECT_EQ(StoredInt(install, "CurrentFrame", "FrameCount"), 21);
  // Encoding the composition again after the save gives the same bytes, so the file matches what
  // is still in memory.
  EXPECT_EQ(*project, EncodeProjectFile(ProjectFileOf(composition())));
}

TEST_F(ProjectStoreTest, WithoutAPhotoNothingIsWritten) {
  WriteSettingInt(install.program.settingsStore, "ZNCurrentProject", "ZNCurrentProject", 3);
  composition().photo = Image();
  // The odd 5 x 5 size marks this thumbnail as the old one; a save that gives up must not replace
  // it.
  install.program.art.menuThumbnail = MakeBlankImage(5, 5, PixelFormat::Rgb24);
  SaveProject(install.program.Creation(), install.program.art);
  // Not even the folder is created, so the photo is checked before anything touches the disk.
  EXPECT_FALSE(FileExists(install.PathOf("MyFrames")));
  EXPECT_EQ(StoredInt(install, "ZNCurrentProject", "ZNCurrentProject"), 3);
  EXPECT_EQ(install.program.art.menuThumbnail.size(), QSize(5, 5));
}

TEST_F(ProjectStoreTest, SaveThenLoadGivesTheSameCreation) {
  Composition& c = composition();
  c.printSize = PrintSize::Size8X10;
  ApplyPrintSize(c, std::int32_t(c.printSize));
  c.photoX = 31;
  c.photoY = -9;
  c.zoom = 1.07;
  c.angle = 12.5f;
  c.matteColor = MakeColorRef(0, 0, 255);
  c.frameIndex = -1;
  // Slot 2 is the only one in use and textCount is not set here. The load works the count out from
  // the slots as the last used one plus one, hence 3 below.
  c.texts[2].state = kTextStateInUse;
  c.texts[2].SetText("Hello");
  c.texts[2].left = 40;
  std::strcpy(c.texts[2].font.faceName, "DejaVu Sans");
  c.texts[2].font.height = 24;
  c.texts[2].color = MakeColorRef(1, 2, 3);
  SaveProject(install.program.Creation(), install.program.art);

  Composition before = c;  // what was saved, images aside
  // Everything goes back to defaults, so values that match afterwards were read from the file. The
  // selection is then set to 4, a value that the load must not touch.
  c = Composition();
  c.currentText = 4;
  ASSERT_TRUE(LoadProject(install.program.Creation(), "frame_00007.bwk"));
  EXPECT_EQ(c.printSize, PrintSize::Size8X10);
  EXPECT_EQ(c.canvasWidth, 320);
  EXPECT_EQ(c.canvasHeight, 400);
  EXPECT_FALSE(c.landscape);
  EXPECT_EQ(c.photoX, 31);
  EXPECT_EQ(c.photoY, -9);
  // The file holds zoom in single precision, so 1.07 comes back as the nearest float widened to
  // double, which is not equal to the double 1.07.
  EXPECT_EQ(c.zoom, double(1.07f));
  EXPECT_EQ(c.angle, 12.5f);
  EXPECT_EQ(c.matteColor, MakeColorRef(0, 0, 255));
  EXPECT_EQ(c.frameIndex, -1);
  EXPECT_EQ(c.photoPath, photoPath);
  EXPECT_EQ(c.photo.size(), QSize(120, 80));
  EXPECT_EQ(c.textCount, 3);
  EXPECT_EQ(c.currentText, 4);  // loading leaves the selection alone
  EXPECT_EQ(c.projectNumber, 7);
  // Loading also sets the frame counter to the number taken from the file name.
  EXPECT_EQ(install.program.settings.frameCounter, 7);
  for (std::size_t i = 0; i < kTextSlots; ++i) {
    // Compares whole text slots byte for byte, unused ones included, so fields that are not
    // checked by name are covered too. This relies on TextObject being plain data without pointers
    // to memory of its own.
    EXPECT_EQ(std::memcmp(&c.texts[i], &before.texts[i], sizeof(TextObject)), 0) << i;
  }
  // Without a frame picked no frame comes back.
  for (const SizeFrame& frame : c.sizeFrames) EXPECT_TRUE(frame.Pixels().isNull());
  EXPECT_TRUE(c.displayFrame.isNull());
}

TEST_F(ProjectStoreTest, AMirroredSixByFourReloadsMirroredExactlyOnce) {
  Composition& c = composition();
  ApplyPrintSize(c, std::int32_t(PrintSize::Size6X4));
  // Pixels and flag are changed together, as the composition keeps an already mirrored photo and
  // flipX only records the fact. The file on disk stays as it was, so the load has to apply the
  // flag once to the freshly read photo.
  MirrorImage(c.photo, Mirror::LeftRight);  // what the flip button does
  c.flipX = true;
  SaveProject(install.program.Creation(), install.program.art);

  // Size, photo and flag are all moved away from the saved state, so that the load has to restore
  // each of them.
  c.printSize = PrintSize::Size8X10;
  ApplyPrintSize(c, std::int32_t(PrintSize::Size8X10));
  c.photo = Image();
  c.flipX = false;
  ASSERT_TRUE(LoadProject(install.program.Creation(), "frame_00007.bwk"));
  EXPECT_EQ(c.canvasWidth, 500);
  EXPECT_EQ(c.canvasHeight, 332);
  EXPECT_TRUE(c.landscape);
  EXPECT_TRUE(c.flipX);
  EXPECT_FALSE(c.flipY);
  ASSERT_EQ(c.photo.size(), QSize(120, 80));
  // The file on disk is red on the left; the creation shows it mirrored.
  EXPECT_EQ(c.photo.pixelColor(0, 0), QColor(Qt::blue));
  EXPECT_EQ(c.photo.pixelColor(119, 0), QColor(Qt::red));
}

TEST_F(ProjectStoreTest, TextsInSlotsZeroOneAndFourReloadWithTextCountFive) {
  Composition& c = composition();
  for (std::size_t slot : {0u, 1u, 2u, 3u, 4u}) {
    c.texts[slot].state = kTextStateInUse;
    c.texts[slot].SetText("t");
  }
  // Emptying 2 and 3 leaves a gap below slot 4, so the number of texts in use (3) and the last
  // used slot plus one (5) differ.
  for (std::size_t slot : {2u, 3u}) {  // deleted later
    c.texts[slot].state = kTextStateEmpty;
    c.texts[slot].text[0] = '\0';
  }
  c.textCount = 5;
  SaveProject(install.program.Creation(), install.program.art);
  // Cleared so that the 5 must come from the load.
  c.textCount = 0;
  ASSERT_TRUE(LoadProject(install.program.Creation(), "frame_00007.bwk"));
  EXPECT_EQ(c.textCount, 5);
  // The next text goes behind the last used slot; the free slots 2 and 3 are not filled first.
  EXPECT_EQ(TakeTextSlot(c), 5);
}

// The number is taken from the file name before the file is read, so a failed load still changes
// projectNumber and frameCounter. The rest of the composition stays as it was, as the position 77
// and the photo show.
TEST_F(ProjectStoreTest, AMissingProjectStillTakesItsNumber) {
  Composition& c = composition();
  c.photoX = 77;
  EXPECT_FALSE(LoadProject(install.program.Creation(), ProjectFileName(12)));
  EXPECT_EQ(c.projectNumber, 12);
  EXPECT_EQ(install.program.settings.frameCounter, 12);
  EXPECT_EQ(c.photoX, 77);
  EXPECT_FALSE(c.photo.isNull());
}

TEST_F(ProjectStoreTest, DamagedFilesAreNotLoaded) {
  SaveProject(install.program.Creation(), install.program.art);
  const QByteArray good = *MyFramesFile(install, "frame_00007.bwk");
  QByteArray badSize = good;
  badSize[512] = 2;
  const std::vector<std::pair<const char*, QByteArray>> cases = {
      {"empty", QByteArray()},
      {"short", good.left(29011)},
      {"long", good + QByteArray(1, '\0')},
      {"print size 2", badSize},
  };
  for (const auto& [what, bytes] : cases) {
    install.WriteFile("MyFrames/frame_00009.bwk", bytes);
    Composition& c = composition();
    c.photoX = 55;
    c.projectNumber = 0;
    EXPECT_FALSE(LoadProject(install.program.Creation(), "frame_00009.bwk")) << what;
    EXPECT_EQ(c.projectNumber, 9) << what;
    EXPECT_EQ(c.photoX, 55) << what;
  }
  // A folder in a project file's place is not read either.
  ASSERT_TRUE(MakeFolder(install.PathOf("MyFrames/frame_00010.bwk")));
  const Result<ProjectLosses, ProjectLoad> folder =
      LoadProjectFile(install.program.Creation(), install.PathOf("MyFrames/frame_00010.bwk"));
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.ErrorKind(), ProjectLoad::Unreadable);
}

TEST_F(ProjectStoreTest, NumbersComeFromAllDigitsAfterThePrefix) {
  struct Case {
    const char* name;
    std::int32_t number;
  };
  for (const Case& c : std::vector<Case>{{"frame_00012.bwk", 12},
                                         {"frame_123456.bwk", 123456},
                                         {"frame_.bwk", 0},
                                         {"other.bwk", 0}}) {
    static_cast<void>(LoadProject(install.program.Creation(), c.name));
    EXPECT_EQ(composition().projectNumber, c.number) << c.name;
  }
}

TEST_F(ProjectStoreTest, TheFrameComesBackInEverySizeAndItsGroupReopens) {
  WriteWoodLibrary(install);
  Composition& c = composition();
  c.printSize = PrintSize::Size10X8;
  c.frameGroup = "Wood";
  c.frameName = "oak.png";
  c.frameIndex = 0;
  SaveProject(install.program.Creation(), install.program.art);

  c.frameGroup.clear();
  c.frameName.clear();
  c.frameCount = 0;
  for (SizeFrame& frame : c.sizeFrames) frame = Image();
  // The group was never opened: its index is built through the caller's
  // runner, and only that once.
  int builds = 0;
  const TagIndexRunner countBuilds = [&](TagIndexBuild& build) {
    ++builds;
    build.Run();
  };
  ASSERT_TRUE(LoadProject(install.program.Creation(), "frame_00007.bwk", countBuilds));
  EXPECT_EQ(builds, 1);
  // Only the print size on the canvas decodes as the project first opens.
  for (std::size_t i = 0; i < c.sizeFrames.size(); ++i) {
    EXPECT_EQ(c.sizeFrames[i].IsDecoded(), kPrintSizes[i].size == PrintSize::Size10X8);
  }
  const Image firstShown = c.displayFrame;
  ASSERT_TRUE(LoadProject(install.program.Creation(), "frame_00007.bwk", countBuilds));
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(c.frameGroup, "Wood");
  EXPECT_EQ(c.frameName, "oak.png");
  // The second time the canvas's frame comes from the shown-frame cache,
  // and no size decodes until drawn.
  for (const SizeFrame& frame : c.sizeFrames) EXPECT_FALSE(frame.IsDecoded());
  EXPECT_EQ(c.displayFrame, firstShown);
  for (const SizeFrame& frame : c.sizeFrames) EXPECT_FALSE(frame.Pixels().isNull());
  EXPECT_EQ(c.displayFrame.size(), QSize(500, 400));
  EXPECT_EQ(c.frameCount, 1);
  EXPECT_EQ(install.program.frames.frameNames, std::vector<std::string>{"oak.png"});
}

TEST_F(ProjectStoreTest, ALoadForRenderingDecodesTheFrameAloneAndRendersAlike) {
  WriteWoodLibrary(install);
  Composition& c = composition();
  c.printSize = PrintSize::Size6X4;
  c.frameGroup = "Wood";
  c.frameName = "oak.png";
  c.frameIndex = 0;
  c.photo = TwoColourPhoto();
  SaveProject(install.program.Creation(), install.program.art);
  const std::string path = install.PathOf("MyFrames/frame_00007.bwk");

  ASSERT_TRUE(LoadProjectFile(install.program.Creation(), path));
  const Image forCanvas = RenderImage(c, RenderProfile::StandardJpeg);

  ASSERT_TRUE(
      LoadProjectFile(install.program.Creation(), path, {}, ProjectFrameDecoding::ForRendering));
  // The current size is decoded, the others wait; no canvas copy is made.
  for (std::size_t i = 0; i < c.sizeFrames.size(); ++i) {
    EXPECT_EQ(c.sizeFrames[i].IsDecoded(), kPrintSizes[i].size == PrintSize::Size6X4);
  }
  EXPECT_TRUE(c.displayFrame.isNull());
  EXPECT_EQ(c.frameName, "oak.png");
  EXPECT_EQ(c.frameCount, 1);
  const Image forRendering = RenderImage(c, RenderProfile::StandardJpeg);
  ASSERT_FALSE(forRendering.isNull());
  EXPECT_EQ(forRendering, forCanvas);
}

// A render decodes the photo only as large as it draws it (here a JPEG at
// a quarter to six eighths of its sides) and gives the same pixels as one
// from the whole decode, within JPEG's noise: a mean difference below one
// level and no channel more than 16 levels off (the scaled decode rounds
// each block its own way; this photo gives at most about 0.4 and 10).
// Where the output needs every pixel the render is the same to the bit.
TEST_F(ProjectStoreTest, ALoadForOneOutputDecodesThePhotoAtItsDrawnSizeWithTheSamePixels) {
  WriteWoodLibrary(install);
  const std::string jpegPath = install.PathOf("photos/camera.jpg");
  install.WriteFile("photos/camera.jpg",
                    testing::EncodeJpeg(testing::CameraLikePhoto(2400, 1600), 92));
  Composition& c = composition();
  c.printSize = PrintSize::Size10X8;
  ApplyPrintSize(c, std::int32_t(c.printSize));
  c.photoPath = jpegPath;
  c.photo = LoadPhotoFile(jpegPath);
  ASSERT_EQ(c.photo.size(), QSize(2400, 1600));
  c.photoX = 20;
  c.photoY = 40;
  c.angle = 17;
  c.flipX = false;
  c.matteColor = MakeColorRef(40, 60, 90);
  c.frameGroup = "Wood";
  c.frameName = "oak.png";
  const std::string path = install.PathOf("MyFrames/frame_00007.bwk");

  struct Case {
    double zoom;
    RenderProfile profile;
    QSize fitted;   // on the 500-wide canvas
    QSize decoded;  // the photo's pixels for that output
    bool arriving;  // drawn as it decodes
    bool sameBits;
  };
  // The zoom is stored as a float, a hair below; each profile's scale
  // gives the sides the photo is drawn at, and the smallest eighth of the
  // stored sides that covers them is decoded.
  const Case cases[] = {
      {0.9, RenderProfile::StandardJpeg, {449, 299}, {900, 600}, true, false},   // drawn 898 x 598
      {0.9, RenderProfile::ClipboardBmp, {449, 299}, {600, 400}, false, false},  // drawn 449 x 299
      {0.9, RenderProfile::HighResJpeg, {449, 299}, {2400, 1600}, true, true},  // drawn 2694 x 1794
      // Drawn 1800 x 1200 and 1500 x 996: at six and five eighths of the
      // stored sides, drawn as they decode.
      {0.6, RenderProfile::HighResJpeg, {300, 200}, {1800, 1200}, true, false},
      {0.5, RenderProfile::HighResJpeg, {250, 166}, {1500, 1000}, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.zoom) + ", profile " + std::to_string(int(k.profile)));
    c.zoom = k.zoom;
    SaveProject(install.program.Creation(), install.program.art);
    ASSERT_TRUE(
        LoadProjectFile(install.program.Creation(), path, {}, ProjectFrameDecoding::ForRendering));
    ASSERT_EQ(c.photo.size(), QSize(2400, 1600));
    const Image whole = RenderImage(c, k.profile);
    OutputLoad loaded = LoadProjectForOutput(install.program.Creation(), path, k.profile);
    ASSERT_EQ(loaded.load, ProjectLoad::Loaded);
    // Only a photo drawn at about its decoded size is drawn as it arrives.
    EXPECT_EQ(loaded.ArrivingPhotoRows() != nullptr, k.arriving);
    if (loaded.photoDecode.valid()) loaded.photoDecode.wait();
    EXPECT_EQ(c.photo.size(), k.decoded);
    EXPECT_EQ(FittedPhotoSize(c), k.fitted);
    const Image drawnSize = RenderImage(c, k.profile);
    ASSERT_EQ(drawnSize.size(), whole.size());
    if (k.sameBits) {
      EXPECT_EQ(drawnSize, whole);
      continue;
    }
    const testing::PixelDifference difference = testing::DifferenceOf(drawnSize, whole);
    EXPECT_LT(difference.mean, 1.0);
    EXPECT_LE(difference.largest, 16);
  }
}

TEST_F(ProjectStoreTest, NamesThatCouldSteerAPathGiveNoFrame) {
  WriteWoodLibrary(install);
  // A frame reachable only by climbing out of a size folder.
  ASSERT_TRUE(MakeFolder(install.PathOf("4X6/Wood/sub")));
  ASSERT_TRUE(WritePack(install.PathOf("4X6/Wood/sub/frame.pak"),
                        {{"oak.png", PngBytes(MakeBlankImage(8, 8, PixelFormat::Argb32))}}));
  struct Case {
    const char* group;
    const char* frame;
  };
  for (const Case& names : std::vector<Case>{{"../4X6/Wood", "oak.png"},
                                             {"Wood/sub", "oak.png"},
                                             {".", "oak.png"},
                                             {"Wood", "../oak.png"},
                                             {"Wood", ".hidden"},
                                             {"", ""}}) {
    Composition& c = composition();
    c.frameGroup = names.group;
    c.frameName = names.frame;
    SaveProject(install.program.Creation(), install.program.art);
    c.frameCount = 99;
    ASSERT_TRUE(LoadProject(install.program.Creation(), "frame_00007.bwk")) << names.group;
    for (const SizeFrame& frame : c.sizeFrames) EXPECT_TRUE(frame.Pixels().isNull()) << names.group;
    EXPECT_TRUE(c.displayFrame.isNull());
    EXPECT_EQ(c.frameCount, 99) << names.group;  // no group reopened
  }
}

// The save cut off in a process of its own: a write past the limit either
// kills the writer or fails as on a full disk.
struct ChildRun {
  bool crashed = false;
  int exitCode = -1;
  QString messages;  // "title|text" a line
};

// The child works on the same folder and settings file as the test, so its effects can be read
// back from here afterwards. The position and counter are passed in so that each run saves
// something different from the previous save.
ChildRun RunSaveChild(const TempInstall& install, std::size_t limit, const char* mode, int photoX,
                      int frameCounter) {
  QProcess child;
  child.start(QStringLiteral(LUMENFOLD_SAVE_CHILD),
              {QString::fromStdString(install.Folder()),
               QString::fromStdString(install.SettingsFile()), QString::number(limit),
               QString::fromLatin1(mode), QString::number(photoX), QString::number(frameCounter)});
  // EXPECT and not ASSERT, because ASSERT needs a function that returns nothing. The wait lasts up
  // to 60 seconds, and the exit status and output are read only after it.
  EXPECT_TRUE(child.waitForFinished(60000));
  return {child.exitStatus() == QProcess::CrashExit, child.exitCode(),
          QString::fromUtf8(child.readAllStandardOutput())};
}

// Hidden files are included, so a temporary file with a leading dot would show up. Sorting by name
// makes two listings directly comparable.
QStringList MyFramesEntries(const TempInstall& install) {
  return QDir(QString::fromStdString(install.PathOf("MyFrames")))
      .entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST_F(ProjectStoreTest, AnInterruptedSaveLeavesWholeFiles) {
  // The previous save, from this process.
  composition().photoX = 1;
  install.program.settings.frameCounter = 5;
  SaveProject(install.program.Creation(), install.program.art);
  const QByteArray oldProject = *MyFramesFile(install, "frame_00007.bwk");
  const QByteArray oldPicture = *MyFramesFile(install, "frame_00007.jpg");
  // The picture must fit below the 14000 limit while the 29012-byte project file must not. A
  // larger picture would be cut off itself, and the second run would no longer reach the project
  // file.
  ASSERT_LT(oldPicture.size(), 14000);  // the limits below rely on it

  // Killed while writing the picture: both old files stay as they were.
  ChildRun run = RunSaveChild(install, 1000, "kill", 2, 6);
  EXPECT_TRUE(run.crashed);
  EXPECT_EQ(*MyFramesFile(install, "frame_00007.jpg"), oldPicture);
  EXPECT_EQ(*MyFramesFile(install, "frame_00007.bwk"), oldProject);

  // Killed after the picture, while writing the project file: the new
  // picture is whole and the old project file untouched.
  run = RunSaveChild(install, 14000, "kill", 3, 7);
  EXPECT_TRUE(run.crashed);
  const QByteArray newPicture = *MyFramesFile(install, "frame_00007.jpg");
  EXPECT_NE(newPicture, oldPicture);
  EXPECT_EQ(LoadImageData(newPicture).size(), QSize(600, 400));
  EXPECT_EQ(*MyFramesFile(install, "frame_00007.bwk"), oldProject);
  // The counter passed to this child was 7. The stored value is still 5, so the settings are not
  // written until both files are.
  EXPECT_EQ(StoredInt(install, "CurrentFrame", "FrameCount"), 5);
  ASSERT_TRUE(LoadProject(install.program.Creation(), "frame_00007.bwk"));
  // The project file left in place is the first save, complete and loadable, with the position it
  // had then.
  EXPECT_EQ(composition().photoX, 1);
}

TEST_F(ProjectStoreTest, AFullDiskLeavesThePreviousFilesAndSaysSo) {
  composition().photoX = 1;
  install.program.settings.frameCounter = 5;
  SaveProject(install.program.Creation(), install.program.art);
  const QByteArray oldProject = *MyFramesFile(install, "frame_00007.bwk");
  const QByteArray oldPicture = *MyFramesFile(install, "frame_00007.jpg");
  const QStringList entries = MyFramesEntries(install);

  // Nothing bigger than 1000 bytes can be written: neither file. The user
  // is told why, and the settings still name the project saved before.
  const ChildRun run = RunSaveChild(install, 1000, "full", 2, 33);
  EXPECT_FALSE(run.crashed);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(*MyFramesFile(install, "frame_00007.jpg"), oldPicture);
  EXPECT_EQ(*MyFramesFile(install, "frame_00007.bwk"), oldProject);
  EXPECT_EQ(MyFramesEntries(install), entries);  // no half-written leftovers
  EXPECT_EQ(StoredInt(install, "CurrentFrame", "FrameCount"), 5);
  EXPECT_EQ(StoredInt(install, "ZNCurrentProject", "ZNCurrentProject"), 7);
  // Each message takes one line of output, so a single line break means that the user is told
  // once, though neither file could be written.
  EXPECT_EQ(run.messages.count(QLatin1Char('\n')), 1) << run.messages.toStdString();
  EXPECT_TRUE(
      run.messages.startsWith(QStringLiteral("Save Project|The project could not be saved")))
      << run.messages.toStdString();
  // This is the system's own text for a write past the file size limit, so the message passes on
  // the actual cause.
  EXPECT_TRUE(run.messages.contains(QStringLiteral("File too large")))
      << run.messages.toStdString();
}

TEST_F(ProjectStoreTest, AProjectThatCannotBeWrittenIsNeverMadeCurrent) {
  // An ordinary save first, to show that success makes the project current and brings up no
  // message.
  SaveProject(install.program.Creation(), install.program.art);
  ASSERT_EQ(StoredInt(install, "ZNCurrentProject", "ZNCurrentProject"), 7);
  ASSERT_TRUE(install.services.messages.empty());

  // Another install whose MyFrames is a file: nothing can be written there.
  TempInstall blocked;
  // A plain file takes the folder's name, so the folder can be neither created nor used.
  blocked.WriteFile("MyFrames", "not a folder");
  blocked.program.settings.jpegQuality = 75;
  Composition& c = blocked.program.composition;
  c.photo = composition().photo;
  c.photoPath = photoPath;
  c.projectNumber = 8;
  // The setting starts at 7 while the composition has number 8, so a stored 8 would show that the
  // failed save had made its project current.
  WriteSettingInt(blocked.program.settingsStore, kCurrentProjectSetting, 7);
  SaveProject(blocked.program.Creation(), blocked.program.art);
  EXPECT_EQ(StoredInt(blocked, "ZNCurrentProject", "ZNCurrentProject"), 7);
  ASSERT_EQ(blocked.services.messages.size(), 1u);
  EXPECT_EQ(blocked.services.messages[0].first, QStringLiteral("Save Project"));
  // The message must name the folder that could not be written, so that the user knows where to
  // look.
  EXPECT_TRUE(blocked.services.messages[0].second.contains(
      QString::fromStdString(blocked.PathOf("MyFrames"))));
}

// A read-only install: projects go to the user's data folder, and a folder
// that cannot be made is reported with the system's own reason.
TEST_F(ProjectStoreTest, ProjectsGoToTheDataFolderAndItsProblemIsNamed) {
  Settings& settings = install.program.settings;
  settings.dataFolder = install.PathOf("home/data/Lumenfold/");
  SaveProject(install.program.Creation(), install.program.art);
  EXPECT_TRUE(ReadWholeFile(install.PathOf("home/data/Lumenfold/MyFrames/frame_00007.bwk")));
  EXPECT_FALSE(MyFramesFile(install, "frame_00007.bwk"));
  EXPECT_TRUE(install.services.messages.empty());

  install.WriteFile("blocked", "a file where a folder belongs");
  settings.dataFolder = install.PathOf("blocked/Lumenfold/");
  SaveProject(install.program.Creation(), install.program.art);
  ASSERT_EQ(install.services.messages.size(), 1u);
  const QString& text = install.services.messages[0].second;
  EXPECT_TRUE(text.contains(QStringLiteral("Not a directory"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("No such file"))) << text.toStdString();
}

TEST_F(ProjectStoreTest, AFolderTheUserMayNotWriteIsReportedAsSuch) {
  Settings& settings = install.program.settings;
  const QString locked = PathToQString(install.PathOf("locked"));
  ASSERT_TRUE(QDir().mkpath(locked));
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
  if (access(locked.toLocal8Bit().constData(), W_OK) == 0) {
    GTEST_SKIP() << "this user may write into a read-only folder";
  }
  settings.dataFolder = install.PathOf("locked/Lumenfold/");
  SaveProject(install.program.Creation(), install.program.art);
  ASSERT_EQ(install.services.messages.size(), 1u);
  EXPECT_TRUE(install.services.messages[0].second.contains(QStringLiteral("Permission denied")))
      << install.services.messages[0].second.toStdString();
}

// Makes a file look untouched for ten minutes, as a leftover of a save
// killed some time ago does.
void AgeFile(const std::string& path) {
  struct timespec times[2] = {};
  times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - 600;
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST_F(ProjectStoreTest, AtStartTheLeftoversOfKilledSavesGoAndNothingElse) {
  SaveProject(install.program.Creation(), install.program.art);
  const QStringList saved = MyFramesEntries(install);
  ASSERT_EQ(saved, QStringList({"frame_00007.bwk", "frame_00007.jpg", "frame_00007.json"}));

  // A save killed between writing a file and renaming it into place
  // leaves a file named as the atomic writer names its temporary files.
  QStringList leftovers;
  for (const char* name : {"frame_00007.jpg", "frame_00007.bwk", "frame_123456.bwk"}) {
    QTemporaryFile left(QString::fromStdString(install.PathOf("MyFrames/")) + "/" + name +
                        ".XXXXXX");
    left.setAutoRemove(false);
    ASSERT_TRUE(left.open());
    left.write("half a file");
    leftovers << QFileInfo(left.fileName()).fileName();
    ASSERT_TRUE(IsAtomicWriteLeftover(PathFromQString(leftovers.back())));
  }
  // One being written just now by a copy of the program running beside
  // this one.
  QTemporaryFile writing(QString::fromStdString(install.PathOf("MyFrames/frame_00008.bwk")) +
                         ".XXXXXX");
  ASSERT_TRUE(writing.open());
  const QString fresh = QFileInfo(writing.fileName()).fileName();

  // Names like those that the program did not make, all untouched for long.
  const std::string folder = install.PathOf("MyFrames") + "/";
  const char* others[] = {
      "frame_00007.bwk.ABCDE",   "frame_00007.bwk.ABCDEFG", "frame_00007.bwk.ABC-EF",
      "frame_00007.bwk.ABC1EF",  "frame_00007.png.ABCDEF",  "notes.jpg.ABCDEF",
      "frame_7.bwk.ABCDEF",      "frame_.bwk.ABCDEF",       "frame_00007.bwk.abcdef.txt",
      "frame_00007.jpg.ABCDEF~", "Frame_00007.jpg.ABCDEF"};
  for (const char* name : others) install.WriteFile(std::string("MyFrames/") + name, "mine");
  // A link and a folder with the name of a leftover, and the link's target.
  install.WriteFile("elsewhere/keep.bwk", "theirs");
  ASSERT_TRUE(QFile::link(QString::fromStdString(install.PathOf("elsewhere/keep.bwk")),
                          QString::fromStdString(folder + "frame_00009.bwk.ABCDEF")));
  ASSERT_TRUE(MakeFolder(folder + "frame_00009.jpg.ABCDEF"));
  for (const QString& name :
       QDir(QString::fromStdString(folder))
           .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
    if (name != fresh) AgeFile(folder + name.toStdString());
  }

  RemoveInterruptedSaves(install.Folder());
  QStringList expected = saved;
  expected << fresh << "frame_00009.bwk.ABCDEF";
  for (const char* name : others) expected << name;
  expected.sort();
  EXPECT_EQ(MyFramesEntries(install), expected);
  EXPECT_TRUE(QFileInfo(QString::fromStdString(folder + "frame_00009.jpg.ABCDEF")).isDir());
  EXPECT_EQ(ReadWholeFile(install.PathOf("elsewhere/keep.bwk")), QByteArray("theirs"));
  // The old files are whole and open as before.
  EXPECT_TRUE(LoadProject(install.program.Creation(), "frame_00007.bwk"));
}

// A folder of the file system's own, mounted over MyFrames for one test;
// only root may mount one, so elsewhere the test skips.
class TmpfsMount {
 public:
  TmpfsMount(const std::string& folder, const char* options) : folder_(folder) {
    static_cast<void>(MakeFolder(folder));  // the mount says why it failed
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options) == 0) {
      mounted_ = true;
    } else {
      why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
  }
  ~TmpfsMount() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }
  bool MakeReadOnly() {
    return ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  std::string folder_;
  bool mounted_ = false;
  std::string why_;
};

TEST_F(ProjectStoreTest, ALinkThatCannotBeReplacedIsNeverWrittenThrough) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only" : "full");
    TempInstall other;
    other.program.settings.jpegQuality = 75;
    Composition& c = other.program.composition;
    c.photo = composition().photo;
    c.photoPath = photoPath;
    c.projectNumber = 7;
    TmpfsMount tmpfs(other.PathOf("MyFrames"), "size=64k");
    if (!tmpfs.Mounted()) GTEST_SKIP() << tmpfs.Why();
    other.WriteFile("elsewhere/frame_00007.bwk", "their project");
    other.WriteFile("elsewhere/frame_00007.jpg", "their picture");
    for (const char* name : {"frame_00007.bwk", "frame_00007.jpg"}) {
      ASSERT_TRUE(
          QFile::link(QString::fromStdString(other.PathOf(std::string("elsewhere/") + name)),
                      QString::fromStdString(other.PathOf(std::string("MyFrames/") + name))));
    }
    if (readOnly) {
      ASSERT_TRUE(tmpfs.MakeReadOnly()) << std::strerror(errno);
    } else {
      // Filled up to the last block.
      QFile filler(QString::fromStdString(other.PathOf("MyFrames/filler")));
      ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
      const QByteArray block(4096, 'f');
      while (filler.write(block) == block.size() && filler.flush()) {
      }
    }
    SaveProject(other.program.Creation(), other.program.art);
    for (const char* name : {"frame_00007.bwk", "frame_00007.jpg"}) {
      EXPECT_TRUE(QFileInfo(QString::fromStdString(other.PathOf(std::string("MyFrames/") + name)))
                      .isSymLink())
          << name;
    }
    EXPECT_EQ(ReadWholeFile(other.PathOf("elsewhere/frame_00007.bwk")),
              QByteArray("their project"));
    EXPECT_EQ(ReadWholeFile(other.PathOf("elsewhere/frame_00007.jpg")),
              QByteArray("their picture"));
    ASSERT_EQ(other.services.messages.size(), 1u);
    EXPECT_EQ(other.services.messages[0].first, QStringLiteral("Save Project"));
    EXPECT_TRUE(other.services.messages[0].second.contains("is a link to another file"))
        << other.services.messages[0].second.toStdString();
    EXPECT_TRUE(other.services.messages[0].second.contains(readOnly ? "Read-only file system"
                                                                    : "No space left on device"))
        << other.services.messages[0].second.toStdString();
    QStringList entries = QDir(QString::fromStdString(other.PathOf("MyFrames")))
                              .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.removeAll("filler");
    EXPECT_EQ(entries, QStringList({"frame_00007.bwk", "frame_00007.jpg"}));
  }
}

}  // namespace
}  // namespace lumenfold

namespace lumenfold {
namespace {

// "Łódź Ελένη Привет 東京 🎉": Latin, Greek, Cyrillic, CJK and an emoji.
const QString kManyScripts = QString::fromUtf8(
    "\xc5\x81\xc3\xb3\x64\xc5\xba \xce\x95\xce\xbb\xce\xad\xce\xbd\xce\xb7 "
    "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x8e\x89");

class ProjectWordsTest : public ProjectStoreTest {
 protected:
  void AddText(std::size_t slot, const QString& words) {
    TextObject& text = composition().texts[slot];
    text.state = kTextStateInUse;
    std::strcpy(text.font.faceName, "DejaVu Sans");
    text.font.height = 24;
    text.left = 10;
    text.top = 20 + 40 * int(slot);
    text.right = 480;
    text.bottom = text.top + 36;
    SetTextWords(composition(), slot, words);
    composition().textCount = std::max(composition().textCount, std::int32_t(slot) + 1);
  }
  void Reload() {
    composition() = Composition();
    ASSERT_TRUE(LoadProject(install.program.Creation(), "frame_00007.bwk"));
  }
};

TEST_F(ProjectWordsTest, TextsInAnyScriptReopenExactlyBesideAByteExactProjectFile) {
  AddText(0, kManyScripts);
  AddText(3, QStringLiteral("Caf\u00e9"));  // within the code page: nothing kept beside it
  SaveProject(install.program.Creation(), install.program.art);

  const std::optional<QByteArray> project = MyFramesFile(install, "frame_00007.bwk");
  ASSERT_TRUE(project);
  EXPECT_EQ(project->size(), 29012);
  const std::optional<ProjectFile> file = DecodeProjectFile(*project);
  ASSERT_TRUE(file);
  // The file alone holds the nearest Latin-1 form, for readers of it alone.
  EXPECT_EQ(file->texts[0].Text(),
            "L\xf3"
            "dz ????? ?????? ?? ?");
  EXPECT_EQ(file->texts[3].Text(), "Caf\xe9");
  ASSERT_TRUE(MyFramesFile(install, "frame_00007.json"));

  const Image before = RenderImage(composition(), RenderProfile::StandardJpeg);
  Reload();
  EXPECT_EQ(TextWords(composition(), 0), kManyScripts);
  EXPECT_EQ(TextWords(composition(), 3), QStringLiteral("Caf\u00e9"));
  EXPECT_TRUE(composition().exactTexts[3].empty());
  EXPECT_TRUE(composition().photoUpright);
  EXPECT_EQ(RenderImage(composition(), RenderProfile::StandardJpeg), before);
  // What the outputs draw is the words, not their Latin-1 form.
  composition().exactTexts[0].clear();
  EXPECT_NE(RenderImage(composition(), RenderProfile::StandardJpeg), before);
}

TEST_F(ProjectWordsTest, WordsAProjectFileReaderChangedSinceAreNotBroughtBack) {
  AddText(0, kManyScripts);
  AddText(1, kManyScripts);
  SaveProject(install.program.Creation(), install.program.art);
  // A program that knows only the project file edits slot 1.
  ProjectFile file = *DecodeProjectFile(*MyFramesFile(install, "frame_00007.bwk"));
  file.texts[1].SetText("Hello");
  ASSERT_TRUE(
      WriteFileAtomically(install.PathOf("MyFrames/frame_00007.bwk"), EncodeProjectFile(file)));
  Reload();
  EXPECT_EQ(TextWords(composition(), 0), kManyScripts);
  EXPECT_EQ(TextWords(composition(), 1), QStringLiteral("Hello"));
}

TEST_F(ProjectWordsTest, AProjectWithoutExtrasReopensItsPhotoAsStored) {
  // A photo whose file says "turn a quarter": 120x80 stored, 80x120 upright.
  const std::string turned = install.PathOf("photos/turned.jpg");
  install.WriteFile("photos/turned.jpg",
                    testing::WithExifOrientation(testing::EncodeJpeg(TwoColourPhoto()), 6, false));
  composition().photoPath = turned;
  composition().photo = LoadPhotoFile(turned);
  ASSERT_EQ(composition().photo.size(), QSize(80, 120));
  SaveProject(install.program.Creation(), install.program.art);
  Reload();
  EXPECT_EQ(composition().photo.size(), QSize(80, 120)) << "placed upright, reopened upright";

  // The same project as an earlier writer left it: no extras file.
  ASSERT_TRUE(RemoveFile(install.PathOf("MyFrames/frame_00007.json")));
  Reload();
  EXPECT_FALSE(composition().photoUpright);
  EXPECT_EQ(composition().photo.size(), QSize(120, 80)) << "placed as stored, reopened so";
  // Saved again, it stays as it was placed.
  SaveProject(install.program.Creation(), install.program.art);
  Reload();
  EXPECT_EQ(composition().photo.size(), QSize(120, 80));
}

TEST_F(ProjectWordsTest, ADamagedExtrasFileCostsOnlyTheExactWords) {
  AddText(0, kManyScripts);
  SaveProject(install.program.Creation(), install.program.art);
  install.WriteFile("MyFrames/frame_00007.json", QByteArray("{\"format\": 3"));
  Reload();
  EXPECT_EQ(composition().texts[0].Text(),
            "L\xf3"
            "dz ????? ?????? ?? ?");
  EXPECT_EQ(composition().textCount, 1);
}

}  // namespace
}  // namespace lumenfold
