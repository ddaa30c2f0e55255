#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>

#include "base/files.h"
#include "base/paths.h"
#include "model/canvas_paint.h"
#include "model/composition_ops.h"
#include "model/photo_loading.h"
#include "model/project_names.h"
#include "model/project_store.h"
#include "screen_fixture.h"
#include "ui/canvas_widget.h"
#include "ui/create_screen_buttons.h"
#include "ui/navigation.h"

namespace lumenfold {
namespace {

using testing::ScreenTest;

// A camera-sized photo whose detail only a decode near its full size
// shows: columns two pixels black, two white, over a red left half and a
// blue right half.
Image StripedPhoto(int width, int height) {
  Image photo(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int level = (x / 2) % 2 == 0 ? 0 : 255;
      row[x] = x < width / 2 ? qRgb(255, level, level) : qRgb(level, level, 255);
    }
  }
  return photo;
}

QByteArray Encoded(const Image& photo, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  EXPECT_TRUE(writer.write(photo));
  return bytes;
}

QByteArray StripedJpeg(int width, int height) {
  return Encoded(StripedPhoto(width, height), "jpeg", 95);
}

// The spread of green along the middle of a picture: the stripes when it
// was drawn from the whole photo, little when from the canvas's copy.
int MiddleContrast(const Image& picture) {
  int lightest = 0;
  int darkest = 255;
  for (int x = 0; x < 200; ++x) {
    const int green = qGreen(picture.pixel(picture.width() / 2 - 400 + x, picture.height() / 2));
    lightest = std::max(lightest, green);
    darkest = std::min(darkest, green);
  }
  return lightest - darkest;
}

// Positive where the red half of the photo shows along a row of the
// canvas, negative where the blue half does.
int RedOverBlue(const Image& canvas, int y) {
  int difference = 0;
  for (int x = 20; x < 140; ++x) {
    difference += qRed(canvas.pixel(x, y)) - qBlue(canvas.pixel(x, y));
  }
  return difference / 120;
}

// How far apart the lightest and darkest green of a row of the canvas are:
// the stripes show as a wide spread, a photo too small for its zoom as grey.
int StripeContrast(const Image& canvas, int y) {
  int lightest = 0;
  int darkest = 255;
  for (int x = 20; x < 140; ++x) {
    const int green = qGreen(canvas.pixel(x, y));
    lightest = std::max(lightest, green);
    darkest = std::min(darkest, green);
  }
  return lightest - darkest;
}

struct ToolRun {
  int status = -1;
  std::string standardError;
};

class CanvasPhotoTest : public ScreenTest {
 protected:
  bool WaitsForExposure() const override { return false; }
  void SetUp() override {
    ScreenTest::SetUp();
    ShowScreen(shell, ScreenId::Create);
    ChangePrintSize(shell, 16);  // 6X4: a canvas of 500 x 332
    photoPath = install.PathOf("photos/camera.jpg");
    install.WriteFile("photos/camera.jpg", StripedJpeg(4000, 3000));
  }

  Composition& composition() { return install.program.composition; }
  CanvasWidget* canvas() { return static_cast<CanvasWidget*>(shell.windows.canvas); }
  Image Canvas() { return canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  void Click(int action) {
    const HitRect& hit = kCreateButtons[std::size_t(action)].hit;
    QTest::mouseClick(shell.windows.create, Qt::LeftButton, {},
                      {(hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2});
  }
  // The photo opened by the load-photo button, as a user opens it.
  void OpenPhoto(const std::string& path) {
    services().openFileAnswers.push_back(path);
    Click(kCreateLoadPhoto);
    ASSERT_FALSE(composition().photo.isNull());
    Canvas();
  }
  void Wheel(int notches) {
    const QPointF at(250, 166);
    for (int i = 0; i < notches; ++i) {
      QWheelEvent wheel(at, at, {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
      QApplication::sendEvent(canvas(), &wheel);
    }
  }
  // The high-resolution JPEG button's file.
  QByteArray ExportHighRes(const char* name) {
    const std::string path = output.filePath(QString::fromLatin1(name)).toStdString();
    services().saveFileAnswers.push_back(path);
    Click(kCreateSaveHighRes);
    Result<QByteArray> bytes = ReadRegularFile(path, std::uint64_t{64} << 20);
    EXPECT_TRUE(bytes) << name;
    return bytes ? *bytes : QByteArray();
  }
  // The creation saved as a project and rendered by the staged command-line
  // tool, high resolution.
  QByteArray RenderSavedProject(const char* name) {
    SaveProject(program().Creation(), program().art);
    const std::string project = JoinPath(ProjectFolderOf(program().settings.dataFolder),
                                         {ProjectFileName(composition().projectNumber)});
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.remove(QStringLiteral("DISPLAY"));
    tool.setProcessEnvironment(environment);
    const QString file = output.filePath(QString::fromLatin1(name));
    tool.start(QStringLiteral(LUMENFOLD_STAGE_DIR "/lumenfold-render"),
               {QString::fromStdString(project), file, QStringLiteral("--profile"),
                QStringLiteral("highres"), QStringLiteral("--install"),
                QString::fromStdString(install.Folder())});
    EXPECT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    Result<QByteArray> bytes = ReadRegularFile(file.toStdString(), std::uint64_t{64} << 20);
    EXPECT_TRUE(bytes) << name;
    return bytes ? *bytes : QByteArray();
  }

  std::string photoPath;
  QTemporaryDir output;
  QTemporaryDir config;
};

// The canvas holds the photo at the smallest of its scales that covers
// what it draws at the zoom and the device pixels shown: a 4000 px photo on
// a 500 px canvas is held at an eighth, a closer zoom or twice the pixels
// at a quarter, half or whole; the placement follows the whole photo's size.
TEST_F(CanvasPhotoTest, TheHeldPhotoFollowsTheCanvasTheZoomAndTheDevicePixels) {
  OpenPhoto(photoPath);
  EXPECT_EQ(composition().photo.size(), QSize(500, 375));
  EXPECT_EQ(composition().photoPlacedSize, QSize(4000, 3000));
  EXPECT_EQ(FittedPhotoSize(composition()), QSize(500, 375));

  struct Case {
    double zoom;
    double deviceScale;
    QSize held;  // the least held at this zoom, coming from the row above
  };
  const Case cases[] = {
      {1.0, 1.0, {500, 375}},   {1.5, 1.0, {1000, 750}},  {1.0, 2.0, {1000, 750}},
      {2.5, 1.0, {2000, 1500}}, {4.5, 2.0, {4000, 3000}}, {9.0, 1.0, {4000, 3000}},
      {0.5, 1.0, {4000, 3000}},  // zooming out keeps what is held
  };
  for (const Case& c : cases) {
    composition().zoom = c.zoom;
    ComposeCanvas(composition(), program().canvas, canvas()->size(), c.deviceScale);
    WaitForDisplayCopy(program().canvas);
    ComposeCanvas(composition(), program().canvas, canvas()->size(), c.deviceScale);
    EXPECT_EQ(composition().photo.size(), c.held) << c.zoom << " x" << c.deviceScale;
    EXPECT_EQ(FittedPhotoSize(composition()).width(), int(500 * c.zoom));
  }
}

// Wheel zoom past the held photo paints at once from it; the photo decoded
// again larger follows, and its stripes show where the eighth showed grey.
// Flips made before and during the zoom stay on the sharper photo, and an
// undo takes them back from it.
TEST_F(CanvasPhotoTest, AZoomInBringsASharperPhotoThatKeepsTheFlips) {
  OpenPhoto(photoPath);
  composition().zoom = 7.5;  // the stripes about four canvas pixels each
  const Image grey = Canvas();
  EXPECT_LT(StripeContrast(grey, 100), 60) << "an eighth cannot show the stripes";
  EXPECT_GT(RedOverBlue(grey, 100), 60);
  EXPECT_EQ(composition().photo.size(), QSize(500, 375)) << "nothing decoded in the paint";

  Click(kCreateFlipH);
  Wheel(60);
  EXPECT_NEAR(composition().zoom, 8.1, 1e-9);
  QTRY_VERIFY((Canvas(), !DisplayCopyPending(program().canvas) &&
                             composition().photo.size() == QSize(4000, 3000)));
  const Image sharp = Canvas();
  EXPECT_GT(StripeContrast(sharp, 100), 150);
  EXPECT_LT(RedOverBlue(sharp, 100), -60) << "flipped: the blue half on the left";

  // Undo the wheel's step, then the flip: the red half comes back left.
  QTest::keyClick(canvas(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(canvas(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(composition().flipX);
  EXPECT_DOUBLE_EQ(composition().zoom, 7.5);
  const Image unflipped = Canvas();
  EXPECT_GT(RedOverBlue(unflipped, 100), 60);
  EXPECT_GT(StripeContrast(unflipped, 100), 150) << "the sharper photo stays";
}

// The JPEG buttons decode the photo again at the size they draw it: the
// high-resolution file is the same, byte for byte, as the command-line
// render of the saved project, which draws from the photo file, while the
// canvas goes on holding its small copy. Turned, zoomed and flipped alike
// (at zooms the project file's single precision holds exactly).
TEST_F(CanvasPhotoTest, AnExportIsTheFullPictureAndTheSameAsTheRenderOfTheSavedProject) {
  OpenPhoto(photoPath);
  struct Case {
    const char* name;
    double zoom;
    float angle;
    bool flipX;
  };
  const Case cases[] = {
      {"plain", 1.0, 0, false},
      {"turned", 1.25, 17, false},
      {"flipped", 0.75, -5, true},
  };
  for (const Case& c : cases) {
    composition().zoom = c.zoom;
    composition().angle = c.angle;
    if (composition().flipX != c.flipX) Click(kCreateFlipH);
    Canvas();
    const QSize held = composition().photo.size();
    const QByteArray exported = ExportHighRes((std::string(c.name) + "-gui.jpg").c_str());
    const QByteArray rendered = RenderSavedProject((std::string(c.name) + "-tool.jpg").c_str());
    ASSERT_FALSE(exported.isEmpty());
    EXPECT_TRUE(exported == rendered) << c.name;
    EXPECT_EQ(composition().photo.size(), held) << c.name << ": the canvas keeps its copy";
    // The stripes of the photo are in the file: an eighth would be grey.
    const Image picture = LoadImageData(exported);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(MiddleContrast(picture), 50) << c.name;
  }
}

// A photo file deleted, or replaced by another picture, after it was
// opened still exports as the picture the user sees, at full resolution:
// its bytes were kept when it was read.
TEST_F(CanvasPhotoTest, APhotoFileDeletedOrReplacedAfterOpeningStillExports) {
  OpenPhoto(photoPath);
  composition().angle = 4;
  const QByteArray before = ExportHighRes("before.jpg");
  ASSERT_FALSE(before.isEmpty());
  EXPECT_GT(MiddleContrast(LoadImageData(before)), 50) << "the whole photo's detail";

  ASSERT_TRUE(QFile::remove(QString::fromStdString(photoPath)));
  EXPECT_TRUE(ExportHighRes("deleted.jpg") == before);
  install.WriteFile("photos/camera.jpg", StripedJpeg(600, 400));
  EXPECT_TRUE(ExportHighRes("replaced.jpg") == before);

  // And a closer zoom still decodes from what was kept.
  composition().zoom = 8;
  QTRY_VERIFY((Canvas(), !DisplayCopyPending(program().canvas) &&
                             composition().photo.size() == QSize(4000, 3000)));
}

// A photo file too long to keep in memory (an uncompressed bitmap of 36 MB)
// is read again for an export while it is the file that was opened; once
// it has changed or gone, the export is drawn from the photo the canvas
// holds (the picture the user sees, at the canvas's detail), never from
// the other picture now under its name, and a zoom keeps the copy it has.
TEST_F(CanvasPhotoTest, APhotoFileTooLongToKeepIsReadAgainOnlyWhileItIsUnchanged) {
  const std::string bitmap = install.PathOf("photos/scan.bmp");
  const QByteArray bytes = Encoded(StripedPhoto(4000, 3000), "bmp");
  ASSERT_GT(bytes.size(), kKeptPhotoFileBytes);
  install.WriteFile("photos/scan.bmp", bytes);
  OpenPhoto(bitmap);
  ASSERT_EQ(composition().photo.size(), QSize(500, 375));
  ASSERT_TRUE(composition().photoSource->bytes.isEmpty());

  const Image whole = LoadImageData(ExportHighRes("unchanged.jpg"));
  ASSERT_FALSE(whole.isNull());
  EXPECT_GT(MiddleContrast(whole), 50) << "read again from the file";

  Image green(4000, 3000, QImage::Format_RGB32);
  green.fill(Qt::green);
  install.WriteFile("photos/scan.bmp", Encoded(green, "bmp"));
  const Image replaced = LoadImageData(ExportHighRes("replaced.jpg"));
  ASSERT_FALSE(replaced.isNull());
  const QRgb middle = replaced.pixel(replaced.width() / 2, replaced.height() / 2);
  EXPECT_LT(qGreen(middle), 200) << "not the picture now under the photo's name";
  EXPECT_GT(qRed(middle) + qBlue(middle), 200) << "the photo the canvas shows";

  ASSERT_TRUE(QFile::remove(QString::fromStdString(bitmap)));
  EXPECT_TRUE(LoadImageData(ExportHighRes("deleted.jpg")) == replaced);

  composition().zoom = 8;
  Canvas();
  WaitForDisplayCopy(program().canvas);
  Canvas();
  EXPECT_FALSE(DisplayCopyPending(program().canvas)) << "a source that is gone is not asked again";
  EXPECT_EQ(composition().photo.size(), QSize(500, 375));
}

}  // namespace
}  // namespace lumenfold
