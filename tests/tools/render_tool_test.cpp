#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "base/files.h"
#include "base/image.h"
#include "formats/pack_writer.h"
#include "formats/project_file.h"
#include "model/creation_context.h"
#include "model/frame_library.h"
#include "model/project_store.h"
#include "model/render_composition.h"
#include "support/file_contents.h"
#include "support/hostile_photos.h"
#include "support/output_fixtures.h"
#include "support/photo_fixtures.h"
#include "support/temp_install.h"

namespace lumenfold {
namespace {

using testing::ReadWholeFile;

using testing::TempInstall;

QByteArray PngOf(const Image& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

struct ToolRun {
  // Outside the 0, 1 and 2 that the tests expect, so a crash, which Run reports as -1, cannot pass
  // for an ordinary failure.
  int status = -1;
  QString standardError;
};

// The staged tool with its own settings folder; nothing else of the
// environment it runs in matters, no display included.
class RenderToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A frame in every size, an 8X10 creation with a photo on disk.
    for (const PrintSizeInfo& info : kPrintSizes) {
      Image frame = MakeBlankImage(info.canvasWidth, info.canvasHeight, PixelFormat::Argb32);
      frame.fill(Qt::transparent);
      // The group folder and the pack entry's name must match frameGroup and frameName in the
      // composition below, or the project would name a frame that is not there.
      const std::string folder = install.PathOf(std::string(info.label) + "/Wood");
      ASSERT_TRUE(MakeFolder(folder));
      ASSERT_TRUE(WritePack(folder + "/frame.pak", {{"oak.png", PngOf(frame)}}));
    }
    Image photo = MakeBlankImage(90, 60, PixelFormat::Rgb24);
    photo.fill(Qt::green);
    // The photo goes to disk as well as into the composition, because the tool is another process
    // and cannot see the image held in memory here.
    install.WriteFile("photos/p.png", PngOf(photo));
    Composition& c = install.program.composition;
    c.photo = photo;
    c.photoPath = install.PathOf("photos/p.png");
    c.printSize = PrintSize::Size8X10;
    c.frameGroup = "Wood";
    c.frameName = "oak.png";
    c.projectNumber = 4;
    install.program.settings.jpegQuality = 75;
    // Project number 4 becomes frame_00004, padded to five digits. The save also leaves
    // frame_00004.jpg, which the profile test compares with.
    SaveProject(install.program.Creation(), install.program.art);
    project = install.PathOf("MyFrames/frame_00004.bwk");
    ASSERT_TRUE(FileExists(project));
  }

  // fileSizeLimit: the largest file the tool may write, as on a nearly full
  // disk (a longer write fails instead of ending the tool); 0 for none.
  ToolRun Run(const QStringList& arguments, rlim_t fileSizeLimit = 0) {
    QProcess tool;
    if (fileSizeLimit != 0) {
      // Runs in the child after the fork and before the tool is loaded, so the limit binds the
      // tool and not the test. An ignored signal stays ignored across exec; with SIGXFSZ at its
      // default, the first write past the limit would kill the tool instead of failing.
      tool.setChildProcessModifier([fileSizeLimit] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {fileSizeLimit, fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
      });
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps the user's own settings out of the result. The platform variable goes as well as the
    // displays, so a platform chosen for the test process is not passed on to the tool.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(LUMENFOLD_STAGE_DIR "/lumenfold-render"), arguments);
    EXPECT_TRUE(tool.waitForFinished(120000));
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromLocal8Bit(tool.readAllStandardError())};
  }

  QString Out(const char* name) { return output.filePath(QString::fromLatin1(name)); }
  QStringList WithInstall(QStringList arguments) {
    return arguments << QStringLiteral("--install") << QString::fromStdString(install.Folder());
  }

  TempInstall install;
  QTemporaryDir config;
  // gtest makes a new fixture for each test, so this folder starts empty; the checks that list its
  // files count on that.
  QTemporaryDir output;
  std::string project;
};

TEST_F(RenderToolTest, EveryProfileWritesItsImage) {
  struct Case {
    const char* profile;  // none: the default
    const char* file;
    QSize size;
    int bmpBits;  // 0: a JPEG
  };
  // The 8X10 creation is 800 by 1000 at standard size; highres triples both sides to 2400 by 3000,
  // and clipboard takes two fifths, 320 by 400. The first row passes no profile and expects the
  // standard size.
  const std::vector<Case> cases = {
      {nullptr, "default.jpg", {800, 1000}, 0},
      {"standard", "standard.jpg", {800, 1000}, 0},
      {"highres", "highres.jpg", {2400, 3000}, 0},
      {"wallpaper", "wallpaper.bmp", {800, 1000}, 32},
      {"clipboard", "clipboard.bmp", {320, 400}, 24},
  };
  for (const Case& c : cases) {
    QStringList arguments = {QString::fromStdString(project), Out(c.file)};
    if (c.profile != nullptr) arguments << QStringLiteral("--profile") << c.profile;
    const ToolRun run = Run(WithInstall(arguments));
    EXPECT_EQ(run.status, 0) << c.file << " " << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.isEmpty()) << run.standardError.toStdString();
    const std::optional<QByteArray> bytes = ReadWholeFile(Out(c.file).toStdString());
    ASSERT_TRUE(bytes) << c.file;
    EXPECT_EQ(LoadImageData(*bytes).size(), c.size) << c.file;
    if (c.bmpBits == 0) {
      EXPECT_TRUE(bytes->startsWith("\xFF\xD8")) << c.file;
    } else {
      ASSERT_TRUE(bytes->startsWith("BM")) << c.file;
      // Byte 28 is the low byte of the BMP bit count: 14 bytes of file header, then 14 bytes into
      // the info header. The unsigned cast makes it a number from 0 to 255.
      EXPECT_EQ(int(std::uint8_t((*bytes)[28])), c.bmpBits) << c.file;
    }
  }
  // The same picture as the save made.
  EXPECT_EQ(LoadImageFile(Out("standard.jpg").toStdString()).size(),
            LoadImageFile(install.PathOf("MyFrames/frame_00004.jpg")).size());
  // Rendering shows no browser: the group's thumbnail index is neither
  // built nor read.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(install.PathOf("6X4/Wood/TAGS"))));
}

// A camera's photo turned on the matte with texts over the frame: the tool
// draws it while the photo decodes, at the size it is drawn (five eighths
// of its sides for the standard JPEG at zoom 1.1), decoding only the part
// of the photo the output shows (zoomed far past the output, a corner of
// it), and gives the same picture as a whole decode drawn in one piece,
// within JPEG's noise (below two levels on average, its own encoding at
// quality 100 included, and fewer than one pixel in 200 over 16 levels
// off: those on the turned photo's edges, which land a fraction of a pixel
// apart; here at most about 1.1 levels and 0.3 %), and the same bytes
// every run.
TEST_F(RenderToolTest, ATurnedCameraPhotoRendersAsAWholeDecodeAndTheSameEveryRun) {
  install.WriteFile("photos/camera.jpg",
                    testing::EncodeJpeg(testing::CameraLikePhoto(3200, 2400), 92));
  struct Placement {
    double zoom;
    int photoX;
    int photoY;
  };
  for (const Placement& placement : {Placement{1.1, -10, 30}, Placement{3.0, -700, -500}}) {
    Composition& c = install.program.composition;
    c.photoPath = install.PathOf("photos/camera.jpg");
    c.photo = LoadPhotoFile(c.photoPath);
    ASSERT_EQ(c.photo.size(), QSize(3200, 2400));
    c.angle = 17;
    c.zoom = placement.zoom;
    c.photoX = placement.photoX;
    c.photoY = placement.photoY;
    c.matteColor = MakeColorRef(40, 60, 90);
    c.texts[0] = testing::TextAt("Summer", QRect(30, 40, 200, 40), 30, MakeColorRef(255, 255, 255));
    std::strncpy(c.texts[0].font.faceName, "DejaVu Sans", sizeof c.texts[0].font.faceName - 1);
    c.textCount = 1;
    SaveProject(install.program.Creation(), install.program.art);

    for (const char* profile : {"standard", "highres"}) {
      SCOPED_TRACE(std::string(profile) + " at zoom " + std::to_string(placement.zoom));
      const QStringList arguments = WithInstall({QString::fromStdString(project), Out("first.jpg"),
                                                 QStringLiteral("--profile"), profile});
      ASSERT_EQ(Run(arguments).status, 0);
      QStringList again = arguments;
      again[1] = Out("again.jpg");
      ASSERT_EQ(Run(again).status, 0);
      const std::optional<QByteArray> first = ReadWholeFile(Out("first.jpg").toStdString());
      ASSERT_TRUE(first);
      EXPECT_EQ(ReadWholeFile(Out("again.jpg").toStdString()), first);

      Composition whole;
      Settings settings = install.program.settings;
      FrameLibrary frames;
      PackReader packs;
      const CreationContext creation{
          install.services, install.program.settingsStore, settings, whole, frames, packs};
      ASSERT_TRUE(LoadProjectFile(creation, project, {}, ProjectFrameDecoding::ForRendering));
      ASSERT_EQ(whole.photo.size(), QSize(3200, 2400));
      const Image expected =
          RenderImage(whole, std::string_view(profile) == "standard" ? RenderProfile::StandardJpeg
                                                                     : RenderProfile::HighResJpeg);
      const Image rendered = LoadImageData(*first);
      ASSERT_EQ(rendered.size(), expected.size());
      const testing::PixelDifference difference = testing::DifferenceOf(rendered, expected);
      EXPECT_LT(difference.mean, 2.0);
      EXPECT_LT(difference.farOff, 0.005);
    }
  }
}

// A frame of the size an output draws it at: grained colours, its edges
// shading from clear to opaque through every alpha, a clear window.
Image GrainedFrame(QSize size) {
  Image frame(size, QImage::Format_ARGB32);
  for (int y = 0; y < size.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      const int edge = std::min({x, y, size.width() - 1 - x, size.height() - 1 - y});
      const int alpha = std::clamp(255 - edge, 0, 255);
      row[x] = qRgba((x * 7 + y) % 256, (x ^ y) % 256, (y * 3) % 256, alpha);
    }
  }
  return frame;
}

// The project's frame pack holding the one member, in every print size.
void WriteFramePacks(TempInstall& install, const std::function<QByteArray(PrintSize)>& member) {
  for (const PrintSizeInfo& info : kPrintSizes) {
    const std::string folder = install.PathOf(std::string(info.label) + "/Wood");
    ASSERT_TRUE(MakeFolder(folder));
    ASSERT_TRUE(WritePack(folder + "/frame.pak", {{"oak.png", member(info.size)}}));
  }
}

// The output the tool would write with the frame decoded whole before the
// drawing starts (as every output was drawn before frames arrived row by
// row): loaded for that output, the frame then put in its place as the
// pack gives it whole, or left out when the pack gives none.
QByteArray WholeFrameRender(TempInstall& install, const std::string& project, RenderProfile profile,
                            const std::string& output) {
  Composition composition;
  Settings settings = install.program.settings;
  settings.jpegQuality = kDefaultJpegQuality;
  FrameLibrary frames;
  PackReader packs;
  const CreationContext creation{
      install.services, install.program.settingsStore, settings, composition, frames, packs};
  OutputLoad loaded = LoadProjectForOutput(creation, project, profile);
  EXPECT_EQ(loaded.load, ProjectLoad::Loaded);
  if (loaded.frame.decode.valid()) loaded.frame.decode.wait();
  const PrintSizeInfo& info = InfoOf(composition.printSize);
  PackReader reader;
  Result<Image> whole = ExtractSizeFrame(reader, install.Folder(), info.label, "Wood", "oak.png");
  composition.sizeFrames[SizeIndex(composition.printSize)] = whole ? *whole : Image();
  EXPECT_TRUE(
      RenderComposition(composition, settings, profile, output, {loaded.ArrivingPhotoRows()}));
  return ReadWholeFile(output).value_or(QByteArray());
}

// The frame drawn while it decodes, on a thread of its own (band by band as
// its rows arrive, premultiplied when drawn at its own size), gives the
// very bytes of the frame decoded whole first.
TEST_F(RenderToolTest, AFrameDrawnAsItsRowsArriveGivesTheWholeFramesBytes) {
  install.WriteFile("photos/camera.jpg",
                    testing::EncodeJpeg(testing::CameraLikePhoto(1224, 816), 92));
  Composition& c = install.program.composition;
  c.photoPath = install.PathOf("photos/camera.jpg");
  c.photo = LoadPhotoFile(c.photoPath);
  c.angle = 17;
  c.matteColor = MakeColorRef(40, 60, 90);
  c.texts[0] = testing::TextAt("Summer", QRect(30, 40, 200, 40), 30, MakeColorRef(255, 255, 255));
  std::strncpy(c.texts[0].font.faceName, "DejaVu Sans", sizeof c.texts[0].font.faceName - 1);
  c.textCount = 1;
  struct Case {
    PrintSize size;
    const char* profile;
    RenderProfile render;
  };
  const std::vector<Case> cases = {
      {PrintSize::Size8X10, "highres", RenderProfile::HighResJpeg},
      {PrintSize::Size6X4, "highres", RenderProfile::HighResJpeg},
      {PrintSize::Size8X10, "standard", RenderProfile::StandardJpeg},
  };
  // Each size's frame at its high-resolution output's size.
  WriteFramePacks(install, [](PrintSize size) {
    const RenderSize drawn = RenderSizeOf(RenderProfile::HighResJpeg, size, 0, 0);
    return PngOf(GrainedFrame(QSize(drawn.width, drawn.height)));
  });
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(InfoOf(k.size).label) + " " + k.profile);
    c.printSize = k.size;
    SaveProject(install.program.Creation(), install.program.art);
    const ToolRun run = Run(WithInstall({QString::fromStdString(project), Out("drawn.jpg"),
                                         QStringLiteral("--profile"), k.profile}));
    ASSERT_EQ(run.status, 0) << run.standardError.toStdString();
    const std::optional<QByteArray> drawn = ReadWholeFile(Out("drawn.jpg").toStdString());
    ASSERT_TRUE(drawn);
    EXPECT_EQ(*drawn, WholeFrameRender(install, project, k.render, Out("whole.jpg").toStdString()));
  }
}

// A frame cut short or damaged anywhere, or of another kind, gives what it
// gave before its rows arrived band by band: the output the frame decoded
// whole gives, drawn with what the pack's image reader makes of it or
// without a frame, and never a band waiting for rows that do not come.
TEST_F(RenderToolTest, ADamagedFrameGivesTheOutputItGaveWholeAndNoBandWaits) {
  const RenderSize highRes = RenderSizeOf(RenderProfile::HighResJpeg, PrintSize::Size8X10, 0, 0);
  const QByteArray good = PngOf(GrainedFrame(QSize(highRes.width, highRes.height)));
  // The pixel data's first chunk: its length, its type, its body.
  const qsizetype data = good.indexOf("IDAT") - 4;
  ASSERT_GT(data, 0);
  const auto damaged = [&](qsizetype at) {
    QByteArray bytes = good;
    bytes[at] = char(bytes[at] ^ 0x55);
    return bytes;
  };
  struct Case {
    const char* what;
    QByteArray frame;
  };
  const std::vector<Case> cases = {
      {"cut in the pixel data", good.left(good.size() * 2 / 3)},
      {"cut before the end chunk", good.left(good.size() - 12)},
      {"a byte of the pixel data changed near its end", damaged(good.size() - 40)},
      {"a byte of the pixel data changed near its start", damaged(data + 60)},
      {"the header's height changed", damaged(16 + 7)},
      {"not a picture at all", QByteArray(4096, 'x')},
      // Whole, but not of the kind whose rows arrive: decoded whole, as ever.
      {"a palette picture", PngOf(GrainedFrame(QSize(highRes.width, highRes.height))
                                      .convertToFormat(QImage::Format_Indexed8))},
      {"a bitmap", EncodeBmp(GrainedFrame(QSize(highRes.width, highRes.height)))},
  };
  SaveProject(install.program.Creation(), install.program.art);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    WriteFramePacks(install, [&](PrintSize) { return k.frame; });
    const ToolRun run = Run(WithInstall({QString::fromStdString(project), Out("drawn.jpg"),
                                         QStringLiteral("--profile"), QStringLiteral("highres")}));
    ASSERT_EQ(run.status, 0) << run.standardError.toStdString();
    const std::optional<QByteArray> drawn = ReadWholeFile(Out("drawn.jpg").toStdString());
    ASSERT_TRUE(drawn);
    EXPECT_EQ(*drawn, WholeFrameRender(install, project, RenderProfile::HighResJpeg,
                                       Out("whole.jpg").toStdString()));
  }
}

TEST_F(RenderToolTest, ThePdfHoldsOnePrintedPage) {
  const ToolRun run =
      Run(WithInstall({QString::fromStdString(project), QStringLiteral("--pdf"), Out("p.pdf")}));
  EXPECT_EQ(run.status, 0) << run.standardError.toStdString();
  const std::optional<QByteArray> pdf = ReadWholeFile(Out("p.pdf").toStdString());
  ASSERT_TRUE(pdf);
  EXPECT_TRUE(pdf->startsWith("%PDF-"));
  // The character after /Page matters: the page tree's own /Type /Pages would otherwise be counted
  // as another page.
  EXPECT_EQ(pdf->count("/Type /Page\n") + pdf->count("/Type /Page\r") + pdf->count("/Type /Page "),
            1);
  EXPECT_TRUE(QDir(output.path()).entryList(QDir::Files) == QStringList{"p.pdf"});
}

TEST_F(RenderToolTest, APdfCutOffByAFullDiskFailsAndKeepsThePreviousOne) {
  const QStringList arguments =
      WithInstall({QString::fromStdString(project), QStringLiteral("--pdf"), Out("p.pdf")});
  ASSERT_EQ(Run(arguments).status, 0);
  const std::optional<QByteArray> previous = ReadWholeFile(Out("p.pdf").toStdString());
  ASSERT_TRUE(previous);
  // Keeps the two limits below apart and both short of the full document: at 2001 bytes they would
  // be 1024 and 1901.
  ASSERT_GT(previous->size(), 2000);
  // Room for the start of the document only, then for nearly all of it.
  for (const rlim_t limit : {rlim_t(1024), rlim_t(previous->size() - 100)}) {
    const ToolRun run = Run(arguments, limit);
    EXPECT_EQ(run.status, 1) << limit;
    EXPECT_EQ(run.standardError.count(QLatin1Char('\n')), 1) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.startsWith(QStringLiteral("lumenfold-render: cannot write")))
        << run.standardError.toStdString();
    EXPECT_EQ(ReadWholeFile(Out("p.pdf").toStdString()), previous) << limit;
    // Hidden files are listed too, so a temporary file left under a dotted name would show up.
    EXPECT_TRUE(QDir(output.path()).entryList(QDir::Files | QDir::Hidden) == QStringList{"p.pdf"});
  }
}

TEST_F(RenderToolTest, ProjectsThatDoNotLoadAreOneLineAndStatusOne) {
  QByteArray badPrintSize = *ReadWholeFile(project);
  badPrintSize[512] = 3;
  install.WriteFile("bad/short.bwk", badPrintSize.left(29000));
  install.WriteFile("bad/frame_00009.bwk", badPrintSize);
  // A path that does not exist, a cut copy, an altered copy and a folder in place of a file, each
  // tried as image and as PDF: eight runs.
  const std::vector<std::string> projects = {
      install.PathOf("bad/missing.bwk"), install.PathOf("bad/short.bwk"),
      install.PathOf("bad/frame_00009.bwk"), install.PathOf("bad")};
  for (const std::string& bad : projects) {
    for (const QStringList& target :
         {QStringList{Out("x.jpg")}, QStringList{QStringLiteral("--pdf"), Out("x.pdf")}}) {
      const ToolRun run = Run(WithInstall(QStringList{QString::fromStdString(bad)} + target));
      EXPECT_EQ(run.status, 1) << bad;
      EXPECT_EQ(run.standardError.count(QLatin1Char('\n')), 1) << run.standardError.toStdString();
      EXPECT_TRUE(run.standardError.startsWith(QStringLiteral("lumenfold-render: ")));
    }
  }
  EXPECT_TRUE(QDir(output.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A photo that does not load, or a damaged extras file, costs only what it
// holds: the picture is still written, with a warning that names the file
// and why.
TEST_F(RenderToolTest, WhatDoesNotLoadIsNamedWithItsReasonAndTheRestRenders) {
  const std::string photo = install.PathOf("photos/p.png");
  const std::string extras = install.PathOf("MyFrames/frame_00004.json");
  const QByteArray photoBytes = *ReadWholeFile(photo);
  const struct {
    const char* what;
    QByteArray photo;   // empty: no photo file
    QByteArray extras;  // empty: as saved
    std::vector<std::string> named;
  } kCases[] = {
      {"a missing photo", {}, {}, {"photo '" + photo + "'", "it is not there"}},
      {"a coded-size bomb",
       testing::HeicCoding(26976, 28272),
       {},
       {"photo '" + photo + "'", "coded picture of 26976 x 28272 pixels"}},
      {"a damaged extras file", photoBytes, "[1, 2", {"'" + extras + "'", "is not JSON"}},
  };
  const std::optional<QByteArray> savedExtras = ReadWholeFile(extras);
  ASSERT_TRUE(savedExtras) << "the project was saved with its extras file";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    QFile::remove(QString::fromStdString(photo));
    if (!c.photo.isEmpty()) install.WriteFile("photos/p.png", c.photo);
    install.WriteFile("MyFrames/frame_00004.json", c.extras.isEmpty() ? *savedExtras : c.extras);
    const ToolRun run = Run(WithInstall({QString::fromStdString(project), Out("np.jpg")}));
    EXPECT_EQ(run.status, 0);
    for (const std::string& words : c.named) {
      EXPECT_TRUE(run.standardError.contains(QString::fromStdString(words)))
          << run.standardError.toStdString();
    }
    EXPECT_EQ(run.standardError.count(QStringLiteral("warning")), 1)
        << run.standardError.toStdString();
    EXPECT_EQ(LoadImageFile(Out("np.jpg").toStdString()).size(), QSize(800, 1000));
  }
}

TEST_F(RenderToolTest, APhotoWithDamagedExifDataRendersAsStored) {
  install.WriteFile("photos/p.png", testing::ShortExifJpeg());
  const ToolRun run = Run(WithInstall({QString::fromStdString(project), Out("exif.jpg")}));
  EXPECT_EQ(run.status, 0) << run.standardError.toStdString();
  EXPECT_EQ(LoadImageFile(Out("exif.jpg").toStdString()).size(), QSize(800, 1000));
}

TEST_F(RenderToolTest, UnwritableOutputsAndBadCommandLinesFail) {
  const QString nowhere = output.filePath(QStringLiteral("no/such/folder/out.jpg"));
  EXPECT_EQ(Run(WithInstall({QString::fromStdString(project), nowhere})).status, 1);
  EXPECT_EQ(Run(WithInstall({QString::fromStdString(project), QStringLiteral("--pdf"),
                             output.filePath(QStringLiteral("no/such/p.pdf"))}))
                .status,
            1);
  // In turn: nothing at all, no output, a profile option without its value, an unknown profile, an
  // image and a PDF together, and an unknown option.
  for (const QStringList& arguments :
       {QStringList{}, QStringList{QString::fromStdString(project)},
        QStringList{QString::fromStdString(project), Out("a.jpg"), QStringLiteral("--profile")},
        QStringList{QString::fromStdString(project), Out("a.jpg"), QStringLiteral("--profile"),
                    QStringLiteral("poster")},
        QStringList{QString::fromStdString(project), Out("a.jpg"), QStringLiteral("--pdf"),
                    Out("b.pdf")},
        QStringList{QString::fromStdString(project), Out("a.jpg"), QStringLiteral("--bogus")}}) {
    EXPECT_EQ(Run(arguments).status, 2) << arguments.join(' ').toStdString();
  }
  EXPECT_TRUE(QDir(output.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A second project unlike the first: another print size, photo and
// placement, and another frame of the group, one that shows.
std::string SaveTurnedProject(TempInstall& install) {
  for (const PrintSizeInfo& info : kPrintSizes) {
    Image clear = MakeBlankImage(info.canvasWidth, info.canvasHeight, PixelFormat::Argb32);
    clear.fill(Qt::transparent);
    Image pine = clear;
    QPainter(&pine).fillRect(0, 0, info.canvasWidth, 40, QColor(20, 120, 40));
    const std::string folder = install.PathOf(std::string(info.label) + "/Wood");
    EXPECT_TRUE(
        WritePack(folder + "/frame.pak", {{"oak.png", PngOf(clear)}, {"pine.png", PngOf(pine)}}));
  }
  Image photo = MakeBlankImage(120, 80, PixelFormat::Rgb24);
  photo.fill(Qt::red);
  install.WriteFile("photos/q.png", PngOf(photo));
  Composition& c = install.program.composition;
  c.photo = photo;
  c.photoPath = install.PathOf("photos/q.png");
  c.printSize = PrintSize::Size6X4;
  c.angle = 17;
  c.zoom = 1.3;
  c.photoX = 12;
  c.matteColor = 0x336699;
  c.frameName = "pine.png";
  c.projectNumber = 5;
  SaveProject(install.program.Creation(), install.program.art);
  return install.PathOf("MyFrames/frame_00005.bwk");
}

TEST_F(RenderToolTest, ABatchWritesTheSameBytesAsSingleRuns) {
  const std::string turned = SaveTurnedProject(install);
  for (const char* profile : {"standard", "highres", "wallpaper", "clipboard"}) {
    const QString alone = output.filePath(QStringLiteral("alone"));
    ASSERT_TRUE(QDir().mkpath(alone));
    const QString batched = output.filePath(QStringLiteral("batched"));
    ASSERT_TRUE(QDir().mkpath(batched));
    QByteArray lines;
    // The frame changes from line to line, and stays for two.
    const std::vector<std::string> projects = {project, turned, project, project, turned};
    for (std::size_t i = 0; i < projects.size(); ++i) {
      const QString name = QStringLiteral("/%1.out").arg(i);
      ASSERT_EQ(Run(WithInstall({QString::fromStdString(projects[i]), alone + name,
                                 QStringLiteral("--profile"), QString::fromLatin1(profile)}))
                    .status,
                0)
          << profile;
      lines += QByteArray::fromStdString(projects[i]) + '\t' + (batched + name).toUtf8() + '\n';
    }
    install.WriteFile("list.txt", lines);
    const ToolRun run = Run(
        WithInstall({QStringLiteral("--batch"), QString::fromStdString(install.PathOf("list.txt")),
                     QStringLiteral("--profile"), QString::fromLatin1(profile)}));
    EXPECT_EQ(run.status, 0) << profile << " " << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.isEmpty()) << run.standardError.toStdString();
    for (std::size_t i = 0; i < projects.size(); ++i) {
      const QString name = QStringLiteral("/%1.out").arg(i);
      const std::optional<QByteArray> single = ReadWholeFile((alone + name).toStdString());
      ASSERT_TRUE(single) << profile << i;
      EXPECT_EQ(ReadWholeFile((batched + name).toStdString()), single) << profile << " line " << i;
    }
    // The two projects are told apart: the lines did not all get one picture.
    EXPECT_NE(ReadWholeFile((alone + "/0.out").toStdString()),
              ReadWholeFile((alone + "/1.out").toStdString()));
  }
}

// A project of its own number in a frame of a second group, in a print
// size of its own; with a camera's JPEG photo and a text when asked.
std::string SaveMetalProject(TempInstall& install, std::int32_t number, const char* member,
                             PrintSize size, bool cameraPhotoWithText) {
  for (const PrintSizeInfo& info : kPrintSizes) {
    const std::string folder = install.PathOf(std::string(info.label) + "/Metal");
    EXPECT_TRUE(MakeFolder(folder));
    EXPECT_TRUE(WritePack(
        folder + "/frame.pak",
        {{"steel.png",
          PngOf(testing::BorderFrame(info.canvasWidth, info.canvasHeight, 30, 0x808080))},
         {"brass.png",
          PngOf(testing::BorderFrame(info.canvasWidth, info.canvasHeight, 45, 0x2090C0))}}));
  }
  Composition& c = install.program.composition;
  c = testing::CompositionAt(size);
  const std::string photoName = "photos/" + std::to_string(number) + ".jpg";
  install.WriteFile(
      photoName, testing::EncodeJpeg(cameraPhotoWithText ? testing::CameraLikePhoto(640, 480)
                                                         : testing::SolidImage(100, 70, 0x3366CC),
                                     90));
  c.photoPath = install.PathOf(photoName);
  c.photo = LoadPhotoFile(c.photoPath);
  c.zoom = 1.2;
  c.photoY = 15;
  c.matteColor = MakeColorRef(200, 180, 150);
  if (cameraPhotoWithText) {
    c.texts[0] = testing::TextAt("Autumn", QRect(40, 50, 220, 40), 28, MakeColorRef(250, 250, 40));
    std::strncpy(c.texts[0].font.faceName, "DejaVu Sans", sizeof c.texts[0].font.faceName - 1);
    c.textCount = 1;
  }
  c.frameGroup = "Metal";
  c.frameName = member;
  c.projectNumber = number;
  SaveProject(install.program.Creation(), install.program.art);
  return install.PathOf("MyFrames/frame_0000" + std::to_string(number) + ".bwk");
}

// A batch whose every line names another frame, a print size and a photo
// of its own (the lines are loaded while the one before is drawn): each
// output the same bytes as that project rendered alone, a bad line in the
// middle reported in its place, the warnings and failures of the lines
// around it in line order, and the texts of a later line drawn as alone.
TEST_F(RenderToolTest, ABatchOfDifferentFramesWritesWhatSingleRunsWriteInLineOrder) {
  const std::string pine = SaveTurnedProject(install);  // Wood's pine, 6X4
  const std::string steel = SaveMetalProject(install, 6, "steel.png", PrintSize::Size10X8, true);
  const std::string brass = SaveMetalProject(install, 7, "brass.png", PrintSize::Size4X6, false);
  ASSERT_TRUE(QFile::remove(QString::fromStdString(install.PathOf("photos/7.jpg"))));
  const std::string brass10 = SaveMetalProject(install, 8, "brass.png", PrintSize::Size10X8, false);
  const std::string missing = install.PathOf("MyFrames/frame_00009.bwk");
  struct Line {
    std::string project;
    const char* output;  // under the output folder; a folder there when reason is set
    const char* reason;  // a failure reported for the line, none when it is written
  };
  const std::vector<Line> lines = {
      {project, "1.out", nullptr},  // Wood's oak, 8X10, no texts
      {pine, "2.out", nullptr},
      {steel, "3.out", nullptr},    // the first line with a text
      {brass10, "4.out", nullptr},  // another member of the same pack
      {missing, "5.out", "cannot read the project file"},
      {brass, "6.out", nullptr},     // its photo is gone: a warning
      {steel, "7", "cannot write"},  // an output that is a folder
      {project, "8.out", nullptr},
      {brass, "9.out", nullptr},
  };
  ASSERT_TRUE(QDir(output.path()).mkdir(QStringLiteral("7")));
  const QString brassWarning = QStringLiteral("warning: the photo '%1' did not load")
                                   .arg(QString::fromStdString(install.PathOf("photos/7.jpg")));
  for (const char* profile : {"standard", "highres"}) {
    SCOPED_TRACE(profile);
    const QString alone = output.filePath(QStringLiteral("alone-%1").arg(profile));
    ASSERT_TRUE(QDir().mkpath(alone));
    QByteArray file;
    QStringList expected;  // what the batch reports, line by line
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Line& line = lines[i];
      const QString number = QStringLiteral("lumenfold-render: line %1: ").arg(i + 1);
      file += QByteArray::fromStdString(line.project) + '\t' + Out(line.output).toUtf8() + '\n';
      if (line.project == brass) expected << number + brassWarning;
      if (line.reason != nullptr) {
        expected << number + QString::fromLatin1(line.reason);
        continue;
      }
      const ToolRun single = Run(WithInstall(
          {QString::fromStdString(line.project), alone + '/' + QString::fromLatin1(line.output),
           QStringLiteral("--profile"), QString::fromLatin1(profile)}));
      ASSERT_EQ(single.status, 0) << single.standardError.toStdString();
    }
    expected << QStringLiteral("lumenfold-render: 2 of 9 lines failed");
    install.WriteFile("list.txt", file);
    const ToolRun run = Run(
        WithInstall({QStringLiteral("--batch"), QString::fromStdString(install.PathOf("list.txt")),
                     QStringLiteral("--profile"), QString::fromLatin1(profile)}));
    EXPECT_EQ(run.status, 1);
    const QStringList reported = run.standardError.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(reported.size(), expected.size()) << run.standardError.toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i) {
      EXPECT_TRUE(reported[i].startsWith(expected[i]))
          << reported[i].toStdString() << "\nexpected: " << expected[i].toStdString();
    }
    for (const Line& line : lines) {
      if (line.reason != nullptr) continue;
      const std::optional<QByteArray> single =
          ReadWholeFile((alone + '/' + QString::fromLatin1(line.output)).toStdString());
      ASSERT_TRUE(single) << line.output;
      EXPECT_EQ(ReadWholeFile(Out(line.output).toStdString()), single) << "line " << line.output;
      QFile::remove(Out(line.output));
    }
    EXPECT_FALSE(QFileInfo::exists(Out("5.out")));
  }
}

// A line may frame the picture the line before wrote: it reads that
// picture as written, though the lines overlap, as a single run after the
// first would.
TEST_F(RenderToolTest, ALineFramingThePictureTheLineBeforeWroteReadsItWritten) {
  const std::string picture = install.PathOf("photos/framed.jpg");
  install.WriteFile("photos/framed.jpg",
                    testing::EncodeJpeg(testing::SolidImage(80, 100, 0x2040E0), 90));
  Composition& c = install.program.composition;
  c = testing::CompositionAt(PrintSize::Size6X4);
  c.photoPath = picture;
  c.photo = LoadPhotoFile(picture);
  c.frameGroup = "Wood";
  c.frameName = "oak.png";
  c.projectNumber = 6;
  SaveProject(install.program.Creation(), install.program.art);
  const std::string again = install.PathOf("MyFrames/frame_00006.bwk");
  install.WriteFile("list.txt", QByteArray::fromStdString(project + "\t" + picture + "\n" + again +
                                                          "\t" + Out("again.jpg").toStdString()));
  const ToolRun run = Run(
      WithInstall({QStringLiteral("--batch"), QString::fromStdString(install.PathOf("list.txt"))}));
  EXPECT_EQ(run.status, 0) << run.standardError.toStdString();
  ASSERT_EQ(Run(WithInstall({QString::fromStdString(again), Out("alone.jpg")})).status, 0);
  const std::optional<QByteArray> alone = ReadWholeFile(Out("alone.jpg").toStdString());
  ASSERT_TRUE(alone);
  EXPECT_EQ(ReadWholeFile(Out("again.jpg").toStdString()), alone);
}

TEST_F(RenderToolTest, ABatchPrintsEachLineIntoItsOwnPdf) {
  const std::string turned = SaveTurnedProject(install);
  install.WriteFile("list.txt",
                    QByteArray::fromStdString(project + "\t" + Out("a.pdf").toStdString() + "\n" +
                                              turned + "\t" + Out("b.pdf").toStdString()));
  const ToolRun run = Run(WithInstall({QStringLiteral("--pdf"), QStringLiteral("--batch"),
                                       QString::fromStdString(install.PathOf("list.txt"))}));
  EXPECT_EQ(run.status, 0) << run.standardError.toStdString();
  for (const char* name : {"a.pdf", "b.pdf"}) {
    const std::optional<QByteArray> pdf = ReadWholeFile(Out(name).toStdString());
    ASSERT_TRUE(pdf) << name;
    EXPECT_TRUE(pdf->startsWith("%PDF-")) << name;
  }
}

// Each bad line is named by its number and reason; every good one is still
// written, whatever stands between them.
TEST_F(RenderToolTest, BadBatchLinesAreReportedAndTheRestRender) {
  const QByteArray good = QByteArray::fromStdString(project) + '\t';
  const QByteArray folder = output.path().toUtf8();
  struct Line {
    QByteArray text;     // with its line end
    const char* output;  // written: the output it names
    const char* reason;  // reported: a part of the reason
  };
  const std::vector<Line> lines = {
      {good + folder + "/1.jpg\n", "1.jpg", nullptr},
      {QByteArray::fromStdString(project) + " " + folder + "/2.jpg\n", nullptr, "no tab"},
      {"\n", nullptr, nullptr},
      {"\r\n", nullptr, nullptr},
      {good + folder + "/5.jpg\r\n", "5.jpg", nullptr},
      {good + QByteArray(200000, 'x') + "\n", nullptr, "longer than"},
      {good + folder + "/\xff\xfe.jpg\n", nullptr, "not text in the system's encoding"},
      {QByteArray::fromStdString(install.PathOf("\xe9t\xe9.bwk")) + "\t" + folder + "/8.jpg\n",
       nullptr, "not text in the system's encoding"},
      {good + folder + "\n", nullptr, "cannot write"},
      {QByteArray::fromStdString(install.PathOf("missing.bwk")) + "\t" + folder + "/10.jpg\n",
       nullptr, "cannot read the project file"},
      {good + folder + "/11.jpg\tmore\n", nullptr, "more than one tab"},
      {"\t" + folder + "/12.jpg\n", nullptr, "no project"},
      {good + "\n", nullptr, "no output"},
      {good + folder + "/14.jpg", "14.jpg", nullptr},  // the last line, without a line end
  };
  QByteArray file;
  for (const Line& line : lines) file += line.text;
  install.WriteFile("list.txt", file);
  const ToolRun run = Run(
      WithInstall({QStringLiteral("--batch"), QString::fromStdString(install.PathOf("list.txt"))}));
  EXPECT_EQ(run.status, 1);
  QStringList reported = run.standardError.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_FALSE(reported.isEmpty());
  EXPECT_EQ(reported.takeLast(), QStringLiteral("lumenfold-render: 9 of 12 lines failed"));
  QStringList expected;
  QStringList written;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (line.reason != nullptr) {
      expected << QStringLiteral("lumenfold-render: line %1: ").arg(i + 1);
      ASSERT_LT(std::size_t(expected.size() - 1), std::size_t(reported.size()));
      EXPECT_TRUE(reported[expected.size() - 1].contains(QString::fromUtf8(line.reason)))
          << reported[expected.size() - 1].toStdString();
    }
    if (line.output != nullptr) written << QString::fromLatin1(line.output);
  }
  ASSERT_EQ(reported.size(), expected.size()) << run.standardError.toStdString();
  for (qsizetype i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(reported[i].startsWith(expected[i])) << reported[i].toStdString();
  }
  // The good lines only, each the project as rendered alone; nothing under
  // a changed name, no temporary file left.
  ASSERT_EQ(Run(WithInstall({QString::fromStdString(project), Out("alone.jpg")})).status, 0);
  const std::optional<QByteArray> alone = ReadWholeFile(Out("alone.jpg").toStdString());
  ASSERT_TRUE(alone);
  for (const QString& name : written) {
    EXPECT_EQ(ReadWholeFile(Out(name.toLatin1().constData()).toStdString()), alone)
        << name.toStdString();
  }
  written << QStringLiteral("alone.jpg");
  written.sort();
  QStringList present = QDir(output.path()).entryList(QDir::Files | QDir::Hidden);
  present.sort();
  EXPECT_EQ(present, written);
}

TEST_F(RenderToolTest, BatchFilesThatCannotBeReadAndBadBatchCommandLines) {
  install.WriteFile("empty.txt", "");
  const QString list = QString::fromStdString(install.PathOf("empty.txt"));
  EXPECT_EQ(Run(WithInstall({QStringLiteral("--batch"), list})).status, 0);
  for (const std::string& unreadable :
       {install.PathOf("no-such-list.txt"), install.PathOf(""), std::string("/dev/zero")}) {
    const ToolRun run =
        Run(WithInstall({QStringLiteral("--batch"), QString::fromStdString(unreadable)}));
    EXPECT_EQ(run.status, 1) << unreadable;
    EXPECT_EQ(run.standardError.count(QLatin1Char('\n')), 1) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.startsWith(
        QStringLiteral("lumenfold-render: cannot read the batch file")))
        << run.standardError.toStdString();
  }
  for (const QStringList& arguments :
       {QStringList{QStringLiteral("--batch")}, QStringList{QStringLiteral("--batch"), QString()},
        QStringList{QStringLiteral("--batch"), list, QString::fromStdString(project)},
        QStringList{QStringLiteral("--batch"), list, QStringLiteral("--pdf"), Out("b.pdf")},
        QStringList{QStringLiteral("--batch"), list, QStringLiteral("--batch"), list},
        QStringList{QStringLiteral("--batch"), list, QStringLiteral("--pdf"),
                    QStringLiteral("--profile"), QStringLiteral("highres")}}) {
    EXPECT_EQ(Run(arguments).status, 2) << arguments.join(' ').toStdString();
  }
  EXPECT_TRUE(QDir(output.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace
}  // namespace lumenfold
