#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include "base/files.h"
#include "base/text_codec.h"
#include "model/desktop_export.h"
#include "model/jpeg_export.h"
#include "model/wallpaper_export.h"
#include "support/file_contents.h"
#include "support/output_fixtures.h"
#include "support/scratch_mount.h"
#include "support/temp_install.h"

namespace lumenfold {
namespace {

using testing::ReadWholeFile;
using testing::ScratchMount;

using testing::BorderFrame;
using testing::CompositionAt;
using testing::Le16;
using testing::Le32;
using testing::Near;
using testing::SolidImage;
using testing::TempInstall;

// Matte and frame colours differ in their channels, so a sampled pixel tells which of the two
// layers was drawn there.
constexpr ColorRef kMatte = MakeColorRef(30, 90, 200);
constexpr ColorRef kFrame = MakeColorRef(240, 200, 0);

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install_.program.settings.jpegQuality = 80;
    Composition& composition = install_.program.composition;
    composition = CompositionAt(PrintSize::Size10X8);
    composition.matteColor = kMatte;
    composition.sizeFrames[SizeIndex(PrintSize::Size10X8)] = BorderFrame(300, 240, 12, kFrame);
  }
  void SaveJpeg(RenderProfile profile) {
    SaveCompositionAsJpeg(install_.program.composition, install_.program.settings,
                          install_.program.services, profile, lastJpegFolder_);
  }
  QSize JpegSize(const std::string& path) const { return QImageReader(PathToQString(path)).size(); }
  void SetWallpaper() {
    SetAsWallpaper(install_.program.composition, install_.program.settings,
                   install_.program.services, install_.program.wallpaperFile);
  }
  TempInstall install_;
  std::string lastJpegFolder_;
};

TEST_F(ExportTest, TheSaveDialogAsksForAJpgFile) {
  install_.program.composition.photoPath = "/photos/beach.jpg";
  const SaveFileRequest request = JpegSaveRequest(install_.program.composition, install_.Folder());
  ASSERT_EQ(request.filters.size(), 1u);
  EXPECT_EQ(request.filters[0].label, "JPG files");
  EXPECT_EQ(request.filters[0].pattern, "*.jpg");
  EXPECT_EQ(request.defaultExtension, "jpg");
  EXPECT_EQ(request.title, "");
  EXPECT_EQ(request.initialName, install_.PathOf("beach-framed.jpg"));
}

TEST(JpegNameTest, TheSuggestedNameIsThePhotosBaseNameFramed) {
  const std::pair<const char*, const char*> cases[] = {
      {"/photos/beach.jpg", "beach-framed.jpg"},
      {"/photos/trip.2026.HEIC", "trip.2026-framed.jpg"},
      {"/photos/no extension", "no extension-framed.jpg"},
      {"", "creation-framed.jpg"},
  };
  for (const auto& [photo, suggested] : cases) {
    Composition composition;
    composition.photoPath = photo;
    EXPECT_EQ(SuggestedJpegName(composition), suggested) << photo;
  }
  EXPECT_EQ(SavedFileNote("/home/me/Pictures/beach-framed.jpg"),
            QStringLiteral("Saved beach-framed.jpg in Pictures"));
  EXPECT_EQ(SavedFileNote("/top.jpg"), QStringLiteral("Saved top.jpg in /"));
}

// The home folder of a test's own, put back afterwards.
class HomeFolder {
 public:
  HomeFolder() : saved_(qgetenv("HOME")) { qputenv("HOME", dir_.path().toLocal8Bit()); }
  ~HomeFolder() { qputenv("HOME", saved_); }
  std::string Path() const { return PathFromQString(dir_.path()); }

 private:
  QTemporaryDir dir_;
  QByteArray saved_;
};

TEST_F(ExportTest, TheDialogOpensWhereTheLastJpegWentElsePictures) {
  const HomeFolder home;
  // No Pictures folder yet: the home folder, never the working folder.
  EXPECT_EQ(JpegDialogFolder(""), home.Path());
  ASSERT_TRUE(MakeFolder(home.Path() + "/Pictures"));
  EXPECT_EQ(JpegDialogFolder(""), home.Path() + "/Pictures");
  install_.program.composition.photoPath = "/photos/beach.jpg";
  install_.services.saveFileAnswers = {std::nullopt, install_.PathOf("sub/mine.jpg"), std::nullopt};
  ASSERT_TRUE(MakeFolder(install_.PathOf("sub")));
  SaveJpeg(RenderProfile::StandardJpeg);  // cancelled: the numbered name, not remembered
  EXPECT_EQ(lastJpegFolder_, "");
  SaveJpeg(RenderProfile::StandardJpeg);
  SaveJpeg(RenderProfile::HighResJpeg);
  const std::vector<SaveFileRequest>& asked = install_.services.saveFileRequests;
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].initialName, home.Path() + "/Pictures/beach-framed.jpg");
  EXPECT_EQ(asked[1].initialName, home.Path() + "/Pictures/beach-framed.jpg");
  EXPECT_EQ(asked[2].initialName, install_.PathOf("sub/beach-framed.jpg"));
  // A folder that has gone since is not offered.
  ASSERT_TRUE(QDir(PathToQString(install_.PathOf("sub"))).removeRecursively());
  EXPECT_EQ(JpegDialogFolder(lastJpegFolder_), home.Path() + "/Pictures");
}

TEST_F(ExportTest, ASavedJpegIsToldInANote) {
  install_.services.saveFileAnswers = {install_.PathOf("mine.jpg")};
  SaveJpeg(RenderProfile::StandardJpeg);
  SaveJpeg(RenderProfile::HighResJpeg);  // cancelled: the numbered file is named too
  EXPECT_EQ(install_.services.notes,
            (std::vector<QString>{QStringLiteral("Saved mine.jpg in app"),
                                  QStringLiteral("Saved FRAME_0.jpg in app")}));
  EXPECT_TRUE(install_.services.messages.empty());
}

TEST_F(ExportTest, AJpegThatCannotBeWrittenIsReportedWithTheFolderAndTheReason) {
  struct Case {
    ScratchMount::Kind kind;
    RenderProfile profile;
    const char* title;
    const char* reason;
  };
  for (const Case& c : {
           Case{ScratchMount::Kind::ReadOnly, RenderProfile::StandardJpeg, "Save JPG",
                "Read-only file system"},
           Case{ScratchMount::Kind::Full, RenderProfile::HighResJpeg, "Save Hi-Res JPG",
                "No space left on device"},
       }) {
    const ScratchMount mount(c.kind);
    SKIP_WITHOUT_MOUNT(mount);
    install_.services.messages.clear();
    install_.services.notes.clear();
    const QStringList before = QDir(PathToQString(mount.Folder())).entryList(QDir::Files);
    install_.services.saveFileAnswers = {mount.PathOf("out.jpg")};
    SaveJpeg(c.profile);

    ASSERT_EQ(install_.services.messages.size(), 1u) << c.reason;
    EXPECT_EQ(install_.services.messages[0].first, QString::fromLatin1(c.title));
    const QString& text = install_.services.messages[0].second;
    EXPECT_TRUE(text.contains(PathToQString(mount.Folder()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.reason))) << text.toStdString();
    EXPECT_TRUE(install_.services.notes.empty());
    EXPECT_EQ(lastJpegFolder_, "");
    // Nothing is left behind: no file, no temporary file.
    EXPECT_EQ(QDir(PathToQString(mount.Folder())).entryList(QDir::Files), before);
  }
}

TEST_F(ExportTest, AChosenNameReceivesTheRenderOfEachProfile) {
  const std::string standard = install_.PathOf("mine.jpg");
  const std::string high = install_.PathOf("big.jpeg");
  install_.services.saveFileAnswers = {standard, high};
  SaveJpeg(RenderProfile::StandardJpeg);
  SaveJpeg(RenderProfile::HighResJpeg);
  EXPECT_EQ(JpegSize(standard), QSize(1000, 800));
  EXPECT_EQ(JpegSize(high), QSize(3000, 2400));
  ASSERT_EQ(install_.services.saveFileRequests.size(), 2u);
  // A JPEG saved over an existing file is asked about first.
  EXPECT_TRUE(install_.services.saveFileRequests[0].confirmOverwrite);
}

TEST_F(ExportTest, JpegFilesRecordTheirDensityPerInchOfThePrint) {
  // The JFIF header: SOI, APP0 marker and length, "JFIF\0", version, then
  // the unit (1 = dots per inch) and the big-endian X and Y densities.
  auto bigEndian16 = [](const QByteArray& bytes, int at) {
    return (std::uint8_t(bytes[at]) << 8) | std::uint8_t(bytes[at + 1]);
  };
  struct Case {
    RenderProfile profile;
    int dotsPerInch;
  };
  for (const Case& c :
       {Case{RenderProfile::StandardJpeg, 100}, Case{RenderProfile::HighResJpeg, 300}}) {
    const std::string path = install_.PathOf("density.jpg");
    install_.services.saveFileAnswers = {path};
    SaveJpeg(c.profile);
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    ASSERT_TRUE(bytes && bytes->size() > 18);
    ASSERT_EQ(bytes->mid(6, 5), QByteArray("JFIF", 5));
    EXPECT_EQ(int((*bytes)[13]), 1);
    EXPECT_EQ(bigEndian16(*bytes, 14), c.dotsPerInch);
    EXPECT_EQ(bigEndian16(*bytes, 16), c.dotsPerInch);
    EXPECT_EQ(QImageReader(PathToQString(path)).read().dotsPerMeterX(),
              qRound(c.dotsPerInch / 0.0254));
  }
}

TEST_F(ExportTest, ATypedNameWithoutExtensionGetsJpg) {
  install_.services.saveFileAnswers = {install_.PathOf("holiday")};
  SaveJpeg(RenderProfile::StandardJpeg);
  EXPECT_EQ(JpegSize(install_.PathOf("holiday.jpg")), QSize(1000, 800));
  EXPECT_FALSE(FileExists(install_.PathOf("holiday")));

  EXPECT_EQ(WithDefaultExtension("/a/b.c/name", "jpg"), "/a/b.c/name.jpg");
  EXPECT_EQ(WithDefaultExtension("/a/name.JPG", "jpg"), "/a/name.JPG");
  EXPECT_EQ(WithDefaultExtension("/a/my.photo", "jpg"), "/a/my.photo");
}

TEST_F(ExportTest, ACancelledDialogSavesUnderTheFirstFreeNumberedName) {
  install_.WriteFile("FRAME_0.jpg", "keep 0");
  install_.WriteFile("FRAME_1.jpg", "keep 1");
  SaveJpeg(RenderProfile::StandardJpeg);
  EXPECT_EQ(JpegSize(install_.PathOf("FRAME_2.jpg")), QSize(1000, 800));
  EXPECT_EQ(ReadWholeFile(install_.PathOf("FRAME_0.jpg")), QByteArray("keep 0"));
  EXPECT_EQ(ReadWholeFile(install_.PathOf("FRAME_1.jpg")), QByteArray("keep 1"));

  // The next cancel takes the next number.
  SaveJpeg(RenderProfile::HighResJpeg);
  EXPECT_EQ(JpegSize(install_.PathOf("FRAME_3.jpg")), QSize(3000, 2400));
}

TEST_F(ExportTest, NumberedNamesNeverReplaceWhatIsThere) {
  // A folder and a dangling link are names in use too.
  ASSERT_TRUE(MakeFolder(install_.PathOf("FRAME_0.jpg")));
  // A link whose target does not exist looks absent to a check that follows links, so the search
  // has to look at the link itself.
  ASSERT_TRUE(QFile::link(PathToQString(install_.PathOf("nowhere")),
                          PathToQString(install_.PathOf("FRAME_1.jpg"))));
  EXPECT_EQ(FirstFreeFrameName(install_.Folder()), install_.PathOf("FRAME_2.jpg"));
}

TEST_F(ExportTest, WallpaperAlternatesBetweenTheFixedFileAndASecondName) {
  install_.program.composition = CompositionAt(PrintSize::Size6X4);
  install_.program.composition.matteColor = kMatte;
  const std::string bitmap = install_.program.wallpaperFile;
  const std::string fixed = ScreenWallpaperFile(bitmap);
  const std::string second = SecondWallpaperFile(fixed);
  EXPECT_TRUE(bitmap.ends_with("/Lumenfold/FrameWallpaper.bmp"));
  EXPECT_TRUE(fixed.ends_with("/Lumenfold/FrameWallpaper.png"));
  EXPECT_TRUE(second.ends_with("/Lumenfold/FrameWallpaper-2.png"));
  // A repeat set gives the desktop a new name, so it shows the new picture.
  for (int round = 0; round < 3; ++round) {
    SetWallpaper();
    // The bitmap is written at its fixed name, as ever.
    const std::optional<QByteArray> bytes = ReadWholeFile(bitmap);
    ASSERT_TRUE(bytes && bytes->size() > 54);
    EXPECT_EQ(Le32(*bytes, 18), 600);
    EXPECT_EQ(Le32(*bytes, 22), 400);
    EXPECT_EQ(Le16(*bytes, 28), 32);
    EXPECT_EQ(QImageReader(PathToQString(install_.services.wallpapers.back())).format(), "png");
  }
  EXPECT_EQ(install_.services.wallpapers, (std::vector<std::string>{fixed, second, fixed}));
  EXPECT_TRUE(install_.services.messages.empty());
  EXPECT_EQ(install_.services.notes.back(),
            QStringLiteral("The desktop shows the creation as its wallpaper (FrameWallpaper.png)"));
}

TEST_F(ExportTest, TheDesktopGetsTheCreationAtTheScreensSizeCentredOnTheMatte) {
  struct Case {
    PrintSize size;
    QSize screen;
    QRect creation;  // where the creation lands, at the largest size that fits
  };
  const Case cases[] = {
      {PrintSize::Size6X4, {1920, 1080}, {150, 0, 1620, 1080}},
      {PrintSize::Size6X4, {1024, 768}, {0, 43, 1024, 682}},
      {PrintSize::Size8X10, {2560, 1440}, {704, 0, 1152, 1440}},
      {PrintSize::Size10X8, {3840, 2160}, {570, 0, 2700, 2160}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(InfoOf(c.size).label);
    install_.program.composition = CompositionAt(c.size);
    install_.program.composition.matteColor = kMatte;
    install_.program.composition.sizeFrames[SizeIndex(c.size)] =
        BorderFrame(InfoOf(c.size).canvasWidth, InfoOf(c.size).canvasHeight, 12, kFrame);
    install_.services.screenPixels = c.screen;
    SetWallpaper();
    const QImage shown(PathToQString(install_.services.wallpapers.back()));
    ASSERT_EQ(shown.size(), c.screen);
    // The frame's border at the creation's edges, the matte outside them.
    const QRect& r = c.creation;
    EXPECT_TRUE(Near(shown.pixel(r.left() + 1, r.center().y()), kFrame, 2));
    EXPECT_TRUE(Near(shown.pixel(r.right() - 1, r.center().y()), kFrame, 2));
    EXPECT_TRUE(Near(shown.pixel(r.center().x(), r.top() + 1), kFrame, 2));
    EXPECT_TRUE(Near(shown.pixel(r.center().x(), r.bottom() - 1), kFrame, 2));
    if (r.left() > 0) {
      EXPECT_TRUE(Near(shown.pixel(r.left() - 2, r.center().y()), kMatte, 0));
      EXPECT_TRUE(Near(shown.pixel(0, 0), kMatte, 0));
      EXPECT_TRUE(Near(shown.pixel(c.screen.width() - 1, c.screen.height() - 1), kMatte, 0));
    }
    if (r.top() > 0) {
      EXPECT_TRUE(Near(shown.pixel(r.center().x(), r.top() - 2), kMatte, 0));
    }
  }
}

TEST_F(ExportTest, APictureThatCannotBeWrittenIsNeverHandedToTheDesktop) {
  // The wallpaper folder is a file: nothing can be written into it.
  const std::string blocked = install_.PathOf("blocked");
  ASSERT_TRUE(WriteFileAtomically(blocked, "a file, not a folder"));
  install_.program.wallpaperFile = blocked + "/FrameWallpaper.bmp";
  SetWallpaper();
  EXPECT_TRUE(install_.services.wallpapers.empty());
  ASSERT_EQ(install_.services.messages.size(), 1u);
  EXPECT_EQ(install_.services.messages[0].first, QStringLiteral("Set as Wallpaper"));
  EXPECT_TRUE(
      install_.services.messages[0].second.contains(QStringLiteral("could not be written")));
  EXPECT_TRUE(install_.services.messages[0].second.contains(PathToQString(blocked)));
  EXPECT_TRUE(install_.services.notes.empty());
}

TEST_F(ExportTest, AFullOrReadOnlyWallpaperFolderLeavesTheDesktopAlone) {
  for (const ScratchMount::Kind kind : {ScratchMount::Kind::Full, ScratchMount::Kind::ReadOnly}) {
    const ScratchMount mount(kind);
    SKIP_WITHOUT_MOUNT(mount);
    install_.services.wallpapers.clear();
    install_.services.messages.clear();
    install_.program.wallpaperFile = mount.PathOf("FrameWallpaper.bmp");
    SetWallpaper();
    EXPECT_TRUE(install_.services.wallpapers.empty()) << "never pointed at a missing file";
    ASSERT_EQ(install_.services.messages.size(), 1u);
    EXPECT_TRUE(
        install_.services.messages[0].second.contains(QStringLiteral("could not be written")))
        << install_.services.messages[0].second.toStdString();
  }
}

TEST_F(ExportTest, ASetForTheSessionOnlySaysWhichLineKeepsIt) {
  install_.services.wallpaperDesktop = [](const std::string& path) {
    return WallpaperSet(WallpaperOutcome::Set, QStringLiteral("~/.config/sway/config"),
                        QStringLiteral("output * bg \"%1\" center").arg(PathToQString(path)));
  };
  SetWallpaper();
  ASSERT_EQ(install_.services.messages.size(), 1u);
  const QString& text = install_.services.messages[0].second;
  EXPECT_TRUE(text.contains(QStringLiteral("until you log out"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("~/.config/sway/config")));
  EXPECT_TRUE(text.contains(QStringLiteral("output * bg \"") +
                            PathToQString(install_.services.wallpapers.back())));
  EXPECT_TRUE(install_.services.notes.empty()) << "the message says it all";
}

// Walks NextWallpaperFile through its choices. It gives the fixed name while no fixed file exists,
// the second name once one does and the second is free, and the fixed name again when a folder or
// a link occupies the second.
TEST_F(ExportTest, OnlyAPlainFileAtTheSecondNameIsTakenInTurn) {
  const std::string fixed = install_.program.wallpaperFile;
  const std::string second = SecondWallpaperFile(fixed);
  EXPECT_EQ(NextWallpaperFile(fixed), fixed);  // nothing written yet
  // The wallpaper's folder has to be made first, as the atomic write needs a place to put the
  // file.
  ASSERT_TRUE(MakeFolder(fixed.substr(0, fixed.find_last_of('/'))));
  ASSERT_TRUE(WriteFileAtomically(fixed, "old"));
  EXPECT_EQ(NextWallpaperFile(fixed), second);
  ASSERT_TRUE(MakeFolder(second));
  EXPECT_EQ(NextWallpaperFile(fixed), fixed);
  ASSERT_TRUE(QDir(PathToQString(second)).removeRecursively());
  // The link points to an existing plain file, so a check that follows links would take it for a
  // plain file too.
  ASSERT_TRUE(QFile::link(PathToQString(fixed), PathToQString(second)));
  EXPECT_EQ(NextWallpaperFile(fixed), fixed);

  // Without an extension the suffix goes at the very end, and the dot in the folder name is
  // ignored.
  EXPECT_EQ(SecondWallpaperFile("/a.b/wall"), "/a.b/wall-2");
}

TEST_F(ExportTest, ADesktopNotSetIsReportedWithWhereThePictureIs) {
  const std::string fixed = ScreenWallpaperFile(install_.program.wallpaperFile);
  const std::string second = SecondWallpaperFile(fixed);
  struct Case {
    WallpaperOutcome outcome;
    const char* why;
    std::vector<std::string> asked;
  };
  // The fixed file always ends up with the newest picture, so after the
  // first set the desktop is offered the second name each time.
  const Case cases[] = {
      {WallpaperOutcome::NoWayKnown, "cannot be set from here", {fixed, second}},
      {WallpaperOutcome::CommandFailed, "did not take the new wallpaper", {second, second}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    install_.services.wallpapers.clear();
    install_.services.messages.clear();
    install_.services.wallpaperDesktop = [&c](const std::string&) { return c.outcome; };
    for (const QSize screen : {QSize(800, 600), QSize(1366, 768)}) {
      install_.services.screenPixels = screen;
      SetWallpaper();
      EXPECT_EQ(QImageReader(PathToQString(fixed)).size(), screen) << "the newest picture";
    }
    EXPECT_EQ(install_.services.wallpapers, c.asked);
    ASSERT_EQ(install_.services.messages.size(), 2u);
    for (const auto& [title, text] : install_.services.messages) {
      EXPECT_EQ(title, QStringLiteral("Set as Wallpaper"));
      EXPECT_TRUE(text.contains(QString::fromLatin1(c.why))) << text.toStdString();
      EXPECT_TRUE(text.contains(PathToQString(fixed))) << text.toStdString();
      EXPECT_TRUE(text.contains(QStringLiteral("desktop's settings"))) << text.toStdString();
    }
  }
}

TEST_F(ExportTest, EmailPutsTheCanvasSizedPictureOnTheClipboardAndExplains) {
  install_.program.composition.photo = SolidImage(50, 40, MakeColorRef(255, 0, 0));
  install_.program.composition.zoom = 0.5;  // 250 x 200 from the top-left corner
  install_.program.composition.photoX = 100;
  install_.program.composition.photoY = 100;
  install_.program.composition.currentText = 0;  // no selection mark is drawn
  CopyToClipboard(install_.program.composition, install_.program.settings,
                  install_.program.services);

  ASSERT_EQ(install_.services.clipboardImages.size(), 1u);
  const Image& image = install_.services.clipboardImages.front();
  EXPECT_EQ(image.size(), QSize(500, 400));
  EXPECT_EQ(image.depth(), 24);
  EXPECT_TRUE(Near(image.pixel(3, 3), kFrame, 2));
  EXPECT_TRUE(Near(image.pixel(60, 60), kMatte, 0));
  EXPECT_TRUE(Near(image.pixel(200, 200), MakeColorRef(255, 0, 0), 0));

  const std::optional<QByteArray> clip = ReadWholeFile(install_.PathOf("Clip.bmp"));
  ASSERT_TRUE(clip && clip->size() > 54);
  EXPECT_EQ(Le16(*clip, 28), 24);

  ASSERT_EQ(install_.services.messages.size(), 1u);
  EXPECT_EQ(install_.services.messages[0].first, QStringLiteral("Lumenfold Copy to Clipboard"));
  const QString& text = install_.services.messages[0].second;
  // It tells what really happened and names only what the program has.
  EXPECT_TRUE(text.startsWith(QStringLiteral("Your Lumenfold creation is now on the clipboard.")));
  EXPECT_TRUE(text.contains(QStringLiteral("paste the picture")));
  EXPECT_TRUE(text.contains(QStringLiteral("press Save JPG")));
  EXPECT_FALSE(text.contains(QStringLiteral("Edit menu")));
  EXPECT_FALSE(text.contains(QStringLiteral("Save as JPG")));
}

TEST_F(ExportTest, AClipboardThatCannotBeOpenedIsSaidSoNotClaimedCopied) {
  install_.services.clipboardWorks = false;
  CopyToClipboard(install_.program.composition, install_.program.settings,
                  install_.program.services);
  EXPECT_TRUE(install_.services.clipboardImages.empty());
  ASSERT_EQ(install_.services.messages.size(), 1u);
  EXPECT_EQ(install_.services.calls,
            (std::vector<std::string>{"SetClipboardImage", "ShowMessage"}));
  const QString& text = install_.services.messages[0].second;
  EXPECT_TRUE(text.contains(QStringLiteral("could not be put on the clipboard")))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("you have copied"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Clip.bmp")));  // the file was written
}

TEST_F(ExportTest, TheClipboardGetsThePictureWhenClipBmpCannotBeWritten) {
  struct Case {
    const char* name;
    ScratchMount::Kind kind;
    const char* reason;
  };
  for (const Case& c : {
           Case{"read-only", ScratchMount::Kind::ReadOnly, "Read-only file system"},
           Case{"full", ScratchMount::Kind::Full, "No space left on device"},
       }) {
    const ScratchMount mount(c.kind);
    SKIP_WITHOUT_MOUNT(mount);
    install_.services.messages.clear();
    install_.services.clipboardImages.clear();
    install_.program.settings.dataFolder = mount.Folder() + "/";
    CopyToClipboard(install_.program.composition, install_.program.settings,
                    install_.program.services);
    ASSERT_EQ(install_.services.clipboardImages.size(), 1u) << c.name;
    EXPECT_EQ(install_.services.clipboardImages[0].size(), QSize(500, 400));
    EXPECT_FALSE(FileExists(mount.PathOf("Clip.bmp")));
    ASSERT_EQ(install_.services.messages.size(), 1u);
    const QString& text = install_.services.messages[0].second;
    // The copy is told as done, and the file's failure beside it.
    EXPECT_TRUE(text.startsWith(DecodeWindows1252(kEmailMessageText))) << c.name;
    EXPECT_TRUE(text.contains(QStringLiteral("could not be saved as Clip.bmp in ") +
                              PathToQString(mount.Folder())))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.reason))) << text.toStdString();
  }
}

TEST_F(ExportTest, WithoutTheInstallFolderThePictureStillGoesOnTheClipboard) {
  // The install folder is gone: nothing can be written there.
  install_.program.settings.dataFolder = install_.PathOf("missing/");
  install_.services.clipboardWorks = false;
  CopyToClipboard(install_.program.composition, install_.program.settings,
                  install_.program.services);
  EXPECT_EQ(install_.services.calls,
            (std::vector<std::string>{"SetClipboardImage", "ShowMessage"}));
  const QString& text = install_.services.messages[0].second;
  EXPECT_TRUE(text.contains(QStringLiteral("could not be put on the clipboard")));
  EXPECT_TRUE(text.contains(QStringLiteral("could not be saved as Clip.bmp in ") +
                            PathToQString(install_.PathOf("missing"))))
      << text.toStdString();
}

TEST(PackedDibTest, APackedBitmapDecodesWithItsColourTable) {
  // 2x1 8-bit with a two-entry table: index 1 is pure green.
  QByteArray dib(40 + 8 + 4, '\0');
  // Writes a 32-bit value low byte first, the order a bitmap header uses.
  auto put32 = [&dib](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) dib[at + i] = char((v >> (8 * i)) & 0xFF);
  };
  // Header fields by offset: its own size at 0, width at 4, height at 8, planes at 12, bits per
  // pixel at 14 and the number of table colours at 32.
  put32(0, 40);
  put32(4, 2);
  put32(8, 1);
  dib[12] = 1;
  dib[14] = 8;
  put32(32, 2);
  // Entries are stored blue, green, red, so entry 1 starts at 44 and its green byte is at 45.
  dib[40 + 4 + 1] = char(0xFF);  // entry 1: blue 0, green 255, red 0
  dib[48] = 0;
  dib[49] = 1;
  const Image image = ImageFromPackedDib(dib);
  ASSERT_EQ(image.size(), QSize(2, 1));
  EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
  // Thirty bytes cannot hold the 40-byte header, so the result is a null image.
  EXPECT_TRUE(ImageFromPackedDib(dib.left(30)).isNull());
  // A table of 100000 entries would take 400000 bytes, far past the 52 in the block. The count has
  // to be checked against the block before the table is read.
  put32(32, 100000);  // more colours than the block holds
  EXPECT_TRUE(ImageFromPackedDib(dib).isNull());
}

}  // namespace
}  // namespace lumenfold
