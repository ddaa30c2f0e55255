#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPageSize>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>

#include "base/files.h"
#include "base/text_codec.h"
#include "model/canvas_paint.h"
#include "model/composition_ops.h"
#include "model/wallpaper_export.h"
#include "screen_fixture.h"
#include "support/composition_fixtures.h"
#include "support/hostile_photos.h"
#include "support/output_fixtures.h"
#include "support/scratch_mount.h"
#include "support/temp_install.h"
#include "ui/back_window.h"
#include "ui/canvas_widget.h"
#include "ui/create_screen.h"
#include "ui/create_screen_buttons.h"
#include "ui/navigation.h"
#include "ui/screen_widget.h"
#include "ui/window_set.h"

namespace lumenfold {
namespace {

using testing::ScratchMount;
using testing::ScreenTest;

using testing::TempInstall;

using testing::HalvesPhoto;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;

// Only two white bands, 10 pixels thick along the top and left edges, are opaque; the rest stays
// transparent so that photo and matte show through. The bands scale with the frame: a frame 1000
// pixels wide shown on a canvas of 500 has a left band of 5 pixels, so a probe at x = 3 still hits
// white.
Image BorderFrame(int width, int height) {
  Image frame(width, height, QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::transparent);
  QPainter painter(&frame);
  painter.setPen(Qt::NoPen);
  painter.fillRect(0, 0, width, 10, Qt::white);
  painter.fillRect(0, 0, 10, height, Qt::white);
  return frame;
}

// Integer division rounds a half pixel down, so for coordinates from zero up the point stays left
// of the right edge and above the bottom edge of any rectangle that is not empty.
QPoint Inside(const HitRect& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
// The action number is used as an index, so kCreateButtons must hold each button at the position
// equal to its action. Reordering the table without the constants would send the clicks to other
// buttons.
QPoint CentreOf(int action) {
  return Inside(kCreateButtons[std::size_t(action)].hit);
}

// Every test starts from the same placement, and the expected coordinates below are worked out
// from it. Changing the photo position, the zoom or the canvas size here means recomputing the
// probe points in the tests.
class CreateScreenTest : public ScreenTest {
 protected:
  // Grabbing a widget paints it without the window being on screen, so most tests need no exposed
  // window. The one test that reads the real window processes the events for it itself.
  bool WaitsForExposure() const override { return false; }
  // With a growStep of 3 a left click on grow changes the zoom by 0.03, and with a rotStep of 3
  // ten rotation steps make 30 degrees. The expected values in the tests depend on both.
  void PrepareProgram() override {
    program().settings.growStep = 3;
    program().settings.rotStep = 3;
  }
  // The base SetUp has to come first, because the screen calls below use the shell's windows. The
  // matte and photo colours also make inversion easy to see: blue turns into yellow, and red into
  // cyan.
  void SetUp() override {
    ScreenTest::SetUp();
    ShowScreen(shell, ScreenId::Create);
    ChangePrintSize(shell, 16);
    Composition& c = composition();
    c.matteColor = MakeColorRef(0, 0, 255);
    c.photo = HalvesPhoto();
    c.photoX = 50;
    c.photoY = 40;
    c.zoom = 0.5;  // fitted 250 x 166, centre (175, 123)
  }

  Composition& composition() { return install.program.composition; }
  QWidget* create() { return shell.windows.create; }
  CanvasWidget* canvas() { return static_cast<CanvasWidget*>(shell.windows.canvas); }
  // The grab runs a real paint, which also measures the text boxes, so some tests call this only
  // for that effect. The conversion to RGB32 makes pixels opaque, so they compare equal to qRgb
  // values.
  Image Canvas() { return canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  void Click(int action, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(create(), button, {}, CentreOf(action));
  }
  // Sets only the left and top of the box; right and bottom are filled in when the canvas is next
  // painted. A test that needs the whole box must call Canvas() first.
  void AddText(int slot, int left, int top) {
    TextObject& text = composition().texts[std::size_t(slot)];
    text.state = kTextStateInUse;
    text.left = left;
    text.top = top;
    text.font.height = 24;
    std::strcpy(text.font.faceName, "DejaVu Sans");
    text.SetText("Hello");
    text.color = MakeColorRef(255, 255, 0);
  }
};

TEST_F(CreateScreenTest, ScreenAndCanvasKeepTheirClassesAndPlaces) {
  EXPECT_EQ(create()->objectName(), QStringLiteral("FRAME_WORK"));
  EXPECT_EQ(create()->windowTitle(), QStringLiteral("Lumenfold Create"));
  EXPECT_EQ(canvas()->objectName(), QStringLiteral("FRAME_DRAW_AREA"));
  EXPECT_EQ(canvas()->geometry(), QRect(164, 116, 500, 332));
  EXPECT_TRUE(canvas()->isVisible());
}

TEST_F(CreateScreenTest, CanvasShowsTheLayersAtSeveralAngles) {
  composition().sizeFrames[SizeIndex(PrintSize::Size6X4)] = BorderFrame(1000, 664);
  // Repeated because the frame was stored after the call in SetUp; the size change is what
  // prepares the frame for display.
  ChangePrintSize(shell, 16);
  struct Case {
    float angle;
    QPoint at;
    QRgb expected;
  };
  const Case cases[] = {
      {0, {100, 123}, kRed},   {0, {250, 123}, kGreen},   {0, {300, 300}, kBlue},
      {0, {3, 200}, kWhite},   {90, {175, 40}, kRed},     {90, {175, 200}, kGreen},
      {90, {270, 123}, kBlue}, {180, {100, 123}, kGreen}, {45, {175, 60}, kRed},
      {45, {300, 123}, kBlue},
  };
  // At 90 degrees the photo turns clockwise about (175, 123), so its red left half points up and
  // it covers x from 92 to 258; (270, 123) is therefore matte. At 45 degrees the point (300, 123)
  // lies 125 pixels right of the centre, which is about 88 along each of the photo's own axes.
  // That is more than half its height of 83, so the matte shows again.
  for (const Case& c : cases) {
    composition().angle = c.angle;
    EXPECT_EQ(Canvas().pixel(c.at), c.expected)
        << "angle " << c.angle << " at " << c.at.x() << "," << c.at.y();
  }
}

TEST_F(CreateScreenTest, TheCurrentTextIsMarkedByInversionAndItsBoxFollowsTheText) {
  AddText(0, 300, 250);
  composition().texts[0].right = composition().texts[0].bottom = 0;  // stale box
  composition().currentText = -1;
  const Image plain = Canvas();
  // A reference, not a copy, so the checks see the right and bottom that the paint has just
  // written.
  const TextObject& text = composition().texts[0];
  EXPECT_GT(text.right, 320) << "the paint measured the text";
  EXPECT_GT(text.bottom, 260);
  const QPoint margin(text.right - 5, text.top + 2);  // in the 20-pixel margin: matte only
  // The inverted matte has the same yellow as the text, so this first shows that no glyph covers
  // the probe point. Otherwise the yellow expected below could come from the letters.
  EXPECT_EQ(plain.pixel(margin), kBlue);
  composition().currentText = 0;
  EXPECT_EQ(Canvas().pixel(margin), qRgb(255, 255, 0));
  // Two pixels left of the box the matte keeps its colour, so the inversion stops at the box.
  EXPECT_EQ(Canvas().pixel(text.left - 2, text.top + 2), kBlue);
}

TEST_F(CreateScreenTest, SpaceShowsTheFrameHalfTransparentUntilAKeyIsReleased) {
  composition().sizeFrames[SizeIndex(PrintSize::Size6X4)] = BorderFrame(500, 332);
  ChangePrintSize(shell, 16);
  EXPECT_EQ(Canvas().pixel(3, 200), kWhite);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(canvas(), &down);
  EXPECT_TRUE(program().canvas.seeThrough);
  // The frame's white at half strength over the blue matte gives a red of about 255 / 2 = 128,
  // while blue is 255 in both layers and stays 255. The photo starts at x = 50 and does not reach
  // this pixel.
  const QColor faded(Canvas().pixel(3, 200));
  EXPECT_NEAR(faded.red(), 128, 2);
  EXPECT_EQ(faded.blue(), 255);
  // A held key repeats as releases and presses; they change nothing.
  QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
  QApplication::sendEvent(canvas(), &repeatUp);
  EXPECT_TRUE(program().canvas.seeThrough);
  // The release of a different key ends the see-through state too, so the canvas does not wait for
  // the space key itself.
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(canvas(), &up);
  EXPECT_FALSE(program().canvas.seeThrough);
  EXPECT_EQ(Canvas().pixel(3, 200), kWhite);
}

TEST_F(CreateScreenTest, DraggingThePhotoShowsOnlyTheGhostUntilTheRelease) {
  const Image before = Canvas();
  // The press lands on the matte, outside the photo that starts at (50, 40), and still begins a
  // drag of the photo. The photo then moves by the distance of the mouse, here (30, 20), not to
  // the mouse position.
  QTest::mousePress(canvas(), Qt::LeftButton, {}, {10, 10});
  EXPECT_TRUE(program().canvas.dragging);
  QTest::mouseMove(canvas(), {40, 30});
  const Image during = Canvas();
  EXPECT_EQ(composition().photoX, 50) << "nothing moves before the release";
  // The ghost is the photo's rectangle at the new place, inverted; the
  // photo itself still shows where it was.
  const QPoint ghostOnly(80 + 249, 60 + 100);  // inside the ghost, outside the photo
  EXPECT_EQ(before.pixel(ghostOnly), kBlue);
  EXPECT_EQ(during.pixel(ghostOnly), qRgb(255, 255, 0));
  EXPECT_EQ(during.pixel(100, 70), qRgb(0, 255, 255)) << "red under the ghost is inverted";
  EXPECT_EQ(during.pixel(60, 45), kRed) << "the photo outside the ghost stays";
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, {40, 30});
  EXPECT_FALSE(program().canvas.dragging);
  // The press at (10, 10) and the release at (40, 30) differ by (30, 20), which takes the photo
  // from (50, 40) to (80, 60).
  EXPECT_EQ(QPoint(composition().photoX, composition().photoY), QPoint(80, 60));
  EXPECT_EQ(Canvas().pixel(100 + 30, 123 + 20), kRed);
}

TEST_F(CreateScreenTest, DraggingATextMovesOnlyThatText) {
  AddText(3, 300, 250);
  Canvas();  // measures the box
  const TextObject& text = composition().texts[3];
  const QSize box(text.right - text.left, text.bottom - text.top);
  // Five pixels inside the text's top left corner and outside the photo. The press alone already
  // selects the text and makes its slot the current one.
  QTest::mousePress(canvas(), Qt::LeftButton, {}, {305, 255});
  EXPECT_TRUE(composition().textSelected);
  EXPECT_EQ(composition().currentText, 3);
  QTest::mouseMove(canvas(), {255, 205});
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, {255, 205});
  // The mouse moved by (-50, -50), so the corner goes from (300, 250) to (250, 200). The size of
  // the box has to survive, so right and bottom must move along with left and top.
  EXPECT_EQ(QPoint(text.left, text.top), QPoint(250, 200));
  EXPECT_EQ(QSize(text.right - text.left, text.bottom - text.top), box);
  EXPECT_EQ(QPoint(composition().photoX, composition().photoY), QPoint(50, 40));
}

TEST_F(CreateScreenTest, WheelStepsOncePerMessageAndDeleteEmptiesTheCurrentText) {
  // The wheel works the same whether the event reaches the canvas or the screen around it.
  for (QWidget* target : {static_cast<QWidget*>(canvas()), create()}) {
    composition().zoom = 1.0;
    // An angle delta of 240 is two notches of an ordinary wheel, yet the zoom rises by a single
    // 0.01. Only the sign of the delta counts here.
    QWheelEvent wheel(QPointF(20, 20), QPointF(20, 20), {}, QPoint(0, 240), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    EXPECT_DOUBLE_EQ(composition().zoom, 1.01);
    QWheelEvent back(QPointF(20, 20), QPointF(20, 20), {}, QPoint(0, -120), Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &back);
    EXPECT_DOUBLE_EQ(composition().zoom, 1.0);
  }
  // At zoom 1.0 the photo would be 500 x 332 and cover the pixel checked at the end. At 0.5 it
  // ends at (300, 206), so that pixel shows the matte once the text is gone.
  composition().zoom = 0.5;
  AddText(2, 300, 250);
  composition().currentText = 2;
  Canvas();
  QTest::keyClick(canvas(), Qt::Key_Delete);
  const TextObject& text = composition().texts[2];
  EXPECT_EQ(text.state, kTextStateEmpty);
  // Deleting clears the box as well as the state, so nothing of the old place stays behind in the
  // slot.
  EXPECT_EQ((std::array{text.left, text.top, text.right, text.bottom}), (std::array{0, 0, 0, 0}));
  EXPECT_EQ(Canvas().pixel(305, 262), kBlue);
}

// Wheel messages that zoom a large photo past its display copy are each
// painted at once, from the last copy; the sharper copy, made on a worker
// meanwhile, is on the canvas as soon as it is ready.
TEST_F(CreateScreenTest, ZoomingPastThePhotosCopyPaintsAtOnceAndTheNewCopyFollows) {
  Image photo(3000, 2000, QImage::Format_RGB32);
  photo.fill(Qt::red);
  composition().photo = photo;
  composition().zoom = 0.5;
  Canvas();
  const CanvasState& state = install.program.canvas;
  const int first = state.displayPhoto.width();
  ASSERT_LT(first, 3000);
  const QPoint centre(175, 123);
  const QPointF at(centre);
  for (int i = 0; i < 100; ++i) {
    QWheelEvent wheel(at, at, {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas(), &wheel);
  }
  EXPECT_DOUBLE_EQ(composition().zoom, 1.5);
  EXPECT_EQ(Canvas().pixel(centre), kRed);
  QTRY_VERIFY((Canvas(), !DisplayCopyPending(state) && state.displayPhoto.width() >= 2 * first));
  EXPECT_EQ(Canvas().pixel(centre), kRed);
}

TEST_F(CreateScreenTest, PrintSizeButtonsMoveTheCanvasAndKeepThePlacement) {
  composition().angle = 12;
  AddText(0, 30, 40);
  const Image frame = BorderFrame(800, 1000);
  // Only one size gets a frame, so the loop can tell a display frame scaled for the new size from
  // one left over from the size before.
  composition().sizeFrames[SizeIndex(PrintSize::Size8X10)] = frame;
  struct Case {
    int action;
    PrintSize size;
    QRect geometry;
    bool landscape;
  };
  const Case cases[] = {
      {kCreateSize8X10, PrintSize::Size8X10, {238, 82, 320, 400}, false},
      {kCreateSize10X8, PrintSize::Size10X8, {164, 82, 500, 400}, true},
      {kCreateSize4X6, PrintSize::Size4X6, {256, 82, 268, 400}, false},
      {kCreateSize6X4, PrintSize::Size6X4, {164, 116, 500, 332}, true},
      {kCreateSize6X4, PrintSize::Size6X4, {164, 116, 500, 332}, true},
  };
  // The cases run in order on one composition, so each starts from the size the case before it
  // left. The last two are the same button twice, which checks that choosing the current size
  // again changes nothing. Position, zoom, angle and text must come through every change.
  for (const Case& c : cases) {
    Click(c.action);
    EXPECT_EQ(composition().printSize, c.size);
    EXPECT_EQ(canvas()->geometry(), c.geometry);
    EXPECT_EQ(composition().canvasWidth, c.geometry.width());
    EXPECT_EQ(composition().canvasHeight, c.geometry.height());
    EXPECT_EQ(composition().landscape, c.landscape);
    if (c.size == PrintSize::Size8X10) {
      // The stored frame of 800 x 1000 is reduced to the canvas of 320 x 400.
      EXPECT_EQ(composition().displayFrame.size(), QSize(320, 400));
    } else {
      EXPECT_TRUE(composition().displayFrame.isNull()) << "no frame for this size";
    }
    EXPECT_EQ(QPoint(composition().photoX, composition().photoY), QPoint(50, 40));
    EXPECT_DOUBLE_EQ(composition().zoom, 0.5);
    EXPECT_FLOAT_EQ(composition().angle, 12);
    EXPECT_EQ(composition().texts[0].left, 30);
  }
}

TEST_F(CreateScreenTest, GrowAndShrinkCoarseAndFineOnThePhotoAndOnTheText) {
  struct Case {
    int action;
    Qt::MouseButton button;
    double zoom;
    int font;
  };
  // The right button takes the fine step of 0.01 whatever growStep says, while the left takes
  // growStep hundredths. Text changes by 2 or by 1 in font units instead.
  const Case cases[] = {
      {kCreateGrow, Qt::LeftButton, 0.03, 2},
      {kCreateGrow, Qt::RightButton, 0.01, 1},
      {kCreateShrink, Qt::LeftButton, -0.03, -2},
      {kCreateShrink, Qt::RightButton, -0.01, -1},
  };
  AddText(1, 10, 10);
  for (const Case& c : cases) {
    composition().textSelected = false;
    composition().zoom = 1.0;
    Click(c.action, c.button);
    EXPECT_NEAR(composition().zoom, 1.0 + c.zoom, 1e-12);

    // With a text selected and current, the click changes the font and leaves the zoom from the
    // click before. Width starts at 0 and takes the same step as height, so a coarse shrink gives
    // 22 and -2.
    composition().textSelected = true;
    composition().currentText = 1;
    composition().texts[1].font.height = 24;
    composition().texts[1].font.width = 0;
    Click(c.action, c.button);
    EXPECT_NEAR(composition().zoom, 1.0 + c.zoom, 1e-12) << "the text takes it, not the photo";
    EXPECT_EQ(composition().texts[1].font.height, 24 + c.font);
    EXPECT_EQ(composition().texts[1].font.width, c.font);

    // A selected text state without a current slot makes the click do nothing; it does not fall
    // back to the photo.
    composition().currentText = -1;
    Click(c.action, c.button);
    EXPECT_EQ(composition().texts[1].font.height, 24 + c.font);
    EXPECT_NEAR(composition().zoom, 1.0 + c.zoom, 1e-12);
  }
}

TEST_F(CreateScreenTest, FlipsMatteAndLoadPhotoAct) {
  Click(kCreateFlipH);
  EXPECT_TRUE(composition().flipX);
  // The flip mirrors the stored pixels as well as toggling the flag, so the right half's green
  // arrives at the left edge. A second flip restores both.
  EXPECT_EQ(composition().photo.pixel(0, 0), kGreen);
  Click(kCreateFlipV);
  EXPECT_TRUE(composition().flipY);
  Click(kCreateFlipH);
  EXPECT_FALSE(composition().flipX);
  // The vertical flip in between does not show here, because the halves are divided left from
  // right and each column has a single colour.
  EXPECT_EQ(composition().photo.pixel(0, 0), kRed);

  install.services.colorAnswers.push_back(MakeColorRef(9, 8, 7));
  Click(kCreateMatte);
  EXPECT_EQ(composition().matteColor, MakeColorRef(9, 8, 7));
  // The matte's release rectangle reaches two pixels past its press rectangle.
  install.services.colorAnswers.push_back(MakeColorRef(1, 2, 3));
  QTest::mouseClick(create(), Qt::LeftButton, {}, {99, 140});
  EXPECT_EQ(composition().matteColor, MakeColorRef(1, 2, 3));

  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  Image small(30, 20, QImage::Format_RGB32);
  small.fill(kWhite);
  QImageWriter(&buffer, "png").write(small);
  install.WriteFile("new.png", png);
  install.services.openFileAnswers.push_back(install.PathOf("new.png"));
  // Moves the focus away from the canvas first, so the final check proves that loading a photo
  // gives it back.
  create()->setFocus();
  Click(kCreateLoadPhoto);
  EXPECT_EQ(composition().photo.size(), QSize(30, 20));
  // A newly loaded photo drops the old placement: it starts at the left edge and at full zoom.
  EXPECT_EQ(composition().photoX, 0);
  EXPECT_DOUBLE_EQ(composition().zoom, 1.0);
  // Asks the window which child holds its focus, which works even when the window is not active on
  // the desktop.
  EXPECT_EQ(canvas()->window()->focusWidget(), canvas());
}

// The load-photo button with each hostile photo chosen: the odd but real
// ones load; the others leave the photo as it was, with a message that
// names the file and the reason. Each decoding runs under the busy cursor.
TEST_F(CreateScreenTest, HostilePhotosLoadOrAreNamedWithTheirReason) {
  for (const testing::HostilePhoto& hostile : testing::HostilePhotos(testing::HostileScale::Test)) {
    SCOPED_TRACE(hostile.name);
    composition().photo = HalvesPhoto();
    const QSize before = composition().photo.size();
    install.services.messages.clear();
    install.services.calls.clear();
    install.WriteFile(hostile.fileName, hostile.bytes);
    install.services.openFileAnswers.push_back(install.PathOf(hostile.fileName));
    Click(kCreateLoadPhoto);
    EXPECT_EQ(install.services.busyCursorDepth, 0);
    EXPECT_EQ(
        std::count_if(install.services.calls.begin(), install.services.calls.end(),
                      [](const std::string& call) { return call.starts_with("BeginBusyCursor"); }),
        1);
    if (hostile.loads) {
      EXPECT_TRUE(install.services.messages.empty());
      EXPECT_EQ(composition().photoPath, install.PathOf(hostile.fileName));
      EXPECT_NE(composition().photo.size(), before);
      continue;
    }
    EXPECT_EQ(composition().photo.size(), before);
    ASSERT_EQ(install.services.messages.size(), 1u);
    const QString text = install.services.messages[0].second;
    EXPECT_TRUE(text.contains(PathToQString(install.PathOf(hostile.fileName))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(hostile.because))) << text.toStdString();
  }
}

TEST_F(CreateScreenTest, TheOutputRowWritesEachOutput) {
  // 6X4: both JPEG dialogs are cancelled, so the numbered names take them.
  const std::string pdf = install.PathOf("page.pdf");
  install.services.printerPdfPaths.push_back(pdf);
  for (int action :
       {kCreateSaveJpeg, kCreateSaveHighRes, kCreateWallpaper, kCreateEmail, kCreatePrint}) {
    Click(action);
  }
  EXPECT_EQ(QImageReader(PathToQString(install.PathOf("FRAME_0.jpg"))).size(), QSize(600, 400));
  EXPECT_EQ(QImageReader(PathToQString(install.PathOf("FRAME_1.jpg"))).size(), QSize(1800, 1200));
  EXPECT_EQ(QImage(PathToQString(program().wallpaperFile)).size(), QSize(600, 400));
  // The desktop gets the picture made for its screen.
  const std::string picture = ScreenWallpaperFile(program().wallpaperFile);
  EXPECT_EQ(QImage(PathToQString(picture)).size(), install.services.screenPixels);
  ASSERT_EQ(install.services.clipboardImages.size(), 1u);
  EXPECT_EQ(install.services.clipboardImages[0].size(), QSize(500, 332));
  EXPECT_TRUE(QFileInfo(PathToQString(pdf)).size() > 0);
  EXPECT_EQ(install.services.calls,
            (std::vector<std::string>{"AskSaveFile", "ShowNote", "AskSaveFile", "ShowNote",
                                      "SetWallpaper " + picture, "ShowNote", "SetClipboardImage",
                                      "ShowMessage", "AskPrinter", "ShowNote"}));
  // Each output but the e-mail (which has its message) says what it did, and where.
  EXPECT_EQ(
      install.services.notes,
      (std::vector<QString>{
          QStringLiteral("Saved FRAME_0.jpg in app"), QStringLiteral("Saved FRAME_1.jpg in app"),
          QStringLiteral("The desktop shows the creation as its wallpaper (FrameWallpaper.png)"),
          QStringLiteral("Printed 6 x 4 in (15.2 x 10.2 cm), true size on page.pdf")}));
}

TEST_F(CreateScreenTest, APrintTooLargeForThePaperIsShrunkUniformlyAndThePreviewTellsItsSize) {
  // 8 x 10 on A4 through a printer with 4.2 mm margins: 7.94 in of room across.
  ChangePrintSize(shell, std::int32_t(PrintSize::Size8X10));
  install.services.printerPaper = QPageSize(QPageSize::A4);
  const double margin = 4.2 / 25.4;
  install.services.printerMargins = QMarginsF(margin, margin, margin, margin);
  const std::string preview = install.PathOf("preview.pdf");
  const std::string printed = install.PathOf("printed.pdf");
  install.services.printerPdfPaths = {preview, printed};

  QTest::keyClick(canvas(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(install.services.previewTexts.size(), 1u);
  EXPECT_TRUE(install.services.previewTexts[0].startsWith(QStringLiteral("7.9 x 9.9 in (")))
      << install.services.previewTexts[0].toStdString();
  EXPECT_TRUE(install.services.previewTexts[0].contains(QStringLiteral("reduced to 99%")));
  EXPECT_TRUE(install.services.messages.empty()) << "the preview only shows";

  install.services.yesNoAnswers = {true};
  Click(kCreatePrint);
  ASSERT_EQ(install.services.messages.size(), 1u);
  EXPECT_TRUE(install.services.messages[0].second.contains(QStringLiteral("8 x 10 in print")));
  for (const std::string& pdf : {preview, printed}) {
    const std::optional<testing::PdfPage> page = testing::ReadPdfPage(pdf);
    ASSERT_TRUE(page && !page->filledRects.empty()) << pdf;
    const QRectF matte = page->filledRects.front();
    EXPECT_NEAR(matte.width() / matte.height(), 0.8, 1e-3) << pdf << ": never stretched";
    EXPECT_NEAR(matte.width() * page->pointsPerPixel / 72, 8.27 - 2 * margin, 0.01) << pdf;
  }
  ASSERT_EQ(install.services.notes.size(), 1u);
  EXPECT_TRUE(install.services.notes[0].startsWith(QStringLiteral("Printed 7.9 x 9.9 in")));
  EXPECT_TRUE(install.services.notes[0].endsWith(QStringLiteral("on printed.pdf")));
}

TEST_F(CreateScreenTest, SaveJpgSuggestsTheNameSaysWhereAndReportsAFailure) {
  composition().photoPath = install.PathOf("photos/beach.jpg");
  ASSERT_TRUE(MakeFolder(install.PathOf("out")));
  install.services.saveFileAnswers = {install.PathOf("out/beach-framed.jpg")};
  Click(kCreateSaveJpeg);
  EXPECT_EQ(QImageReader(PathToQString(install.PathOf("out/beach-framed.jpg"))).size(),
            QSize(600, 400));
  EXPECT_EQ(install.services.notes,
            std::vector<QString>{QStringLiteral("Saved beach-framed.jpg in out")});
  // The next dialog opens where this one saved.
  const ScratchMount readOnly(ScratchMount::Kind::ReadOnly);
  install.services.saveFileAnswers = {readOnly.Mounted() ? std::optional(readOnly.PathOf("x.jpg"))
                                                         : std::nullopt};
  Click(kCreateSaveHighRes);
  ASSERT_EQ(install.services.saveFileRequests.size(), 2u);
  EXPECT_EQ(install.services.saveFileRequests[1].initialName,
            install.PathOf("out/beach-framed.jpg"));
  SKIP_WITHOUT_MOUNT(readOnly);
  ASSERT_EQ(install.services.messages.size(), 1u);
  EXPECT_EQ(install.services.messages[0].first, QStringLiteral("Save Hi-Res JPG"));
  EXPECT_TRUE(
      install.services.messages[0].second.contains(QStringLiteral("Read-only file system")));
  EXPECT_EQ(install.services.notes.size(), 1u);  // no note claims the failed save
  EXPECT_EQ(shell.windows.current, ScreenId::Create);
}

TEST_F(CreateScreenTest, BackReturnsToTheMainMenuAndDropsTheImages) {
  EXPECT_EQ(shell.windows.current, ScreenId::Create);
  // Puts something in a slot, since the final check would hold for an empty one without any
  // clearing.
  composition().sizeFrames[0] = BorderFrame(10, 10);
  Click(kCreateBack);
  EXPECT_EQ(shell.windows.current, ScreenId::MainMenu);
  EXPECT_FALSE(canvas()->isVisible());
  EXPECT_TRUE(composition().photo.isNull());
  EXPECT_TRUE(composition().sizeFrames[0].Pixels().isNull());
}

TEST_F(CreateScreenTest, RotationLoopTurnsEveryHundredMillisecondsUntilARelease) {
  struct Case {
    Qt::MouseButton button;
    bool releaseOverCanvasFirst;
    float expected;
  };
  const Case cases[] = {
      {Qt::LeftButton, false, -30.0f},
      {Qt::RightButton, false, 30.0f},
      {Qt::LeftButton, true, -30.0f},  // a release over the canvas does not end it
  };
  for (const Case& c : cases) {
    composition().angle = 0;
    // The clock is unsigned, so the difference taken in the hook stays right even if the clock
    // wraps past its maximum.
    const std::uint32_t start = install.services.clock;
    bool overCanvasSent = false;
    bool released = false;
    // The press below does not return until the rotation ends, so the release has to be sent from
    // inside its loop. This hook runs there and uses the clock to choose the moment.
    install.services.onDispatch = [&] {
      const std::uint32_t elapsed = install.services.clock - start;
      if (c.releaseOverCanvasFirst && !overCanvasSent && elapsed >= 500) {
        // The flag is set before the event is sent, so a nested run of the hook cannot send it
        // twice.
        overCanvasSent = true;
        QTest::mouseRelease(create(), c.button, {}, {300, 300});
      }
      // 950 lies halfway between two steps, so the count of steps does not hang on the exact tick.
      // Ten steps of 3 degrees give the expected 30, negative for the left button.
      if (!released && elapsed >= 950) {
        released = true;
        QTest::mouseRelease(create(), c.button, {}, CentreOf(kCreateRotate));
      }
    };
    QTest::mousePress(create(), c.button, {}, CentreOf(kCreateRotate));
    // The hook holds references to variables of this loop pass, so it must be gone before they
    // are.
    install.services.onDispatch = nullptr;
    EXPECT_TRUE(released);
    EXPECT_FLOAT_EQ(composition().angle, c.expected);
    EXPECT_FALSE(static_cast<CreateScreen*>(create())->Rotating());
  }
}

TEST_F(CreateScreenTest, AReleaseDuringACanvasDragOnlyEndsTheDrag) {
  QTest::mousePress(canvas(), Qt::LeftButton, {}, {10, 10});
  QTest::mouseMove(canvas(), {15, 30});
  ASSERT_TRUE(program().canvas.dragging);
  // The release goes to the screen and over the grow button, but the drag takes it first. The
  // photo lands where the last move put it: (15, 30) minus (10, 10) is (5, 20), so it ends at (55,
  // 60).
  QTest::mouseRelease(create(), Qt::LeftButton, {}, CentreOf(kCreateGrow));
  EXPECT_FALSE(program().canvas.dragging);
  EXPECT_DOUBLE_EQ(composition().zoom, 0.5) << "the grow button did not act";
  EXPECT_EQ(QPoint(composition().photoX, composition().photoY), QPoint(55, 60));
}

TEST_F(CreateScreenTest, PressedArtShowsOnPressAndTheCurrentSizeAlways) {
  // Plain colours stand for the two looks of a button, blue for normal and red for pressed or
  // selected, so one pixel shows which picture was drawn.
  auto solid = [](QRgb colour) {
    Image image(20, 20, QImage::Format_RGB32);
    image.fill(colour);
    return std::optional<Image>(image);
  };
  Image background(800, 600, QImage::Format_RGB32);
  background.fill(Qt::black);
  program().art[Art::FramePhotoBg] = background;
  program().art[Art::Grow] = solid(kBlue);
  program().art[Art::GrowOver] = solid(kRed);
  program().art[Art::Size6X4] = solid(kBlue);
  program().art[Art::Size6X4Over] = solid(kRed);
  program().art[Art::Size8X10] = solid(kBlue);
  program().art[Art::Size8X10Over] = solid(kRed);
  const auto screen = [&] { return create()->grab().toImage(); };
  EXPECT_EQ(screen().pixel(725, 20), kRed) << "6X4 is current";
  EXPECT_EQ(screen().pixel(500, 20), kBlue);
  EXPECT_EQ(screen().pixel(725, 100), kBlue);
  QTest::mousePress(create(), Qt::LeftButton, {}, CentreOf(kCreateGrow));
  EXPECT_EQ(screen().pixel(725, 100), kRed);
  // Pressing one button and releasing on another runs the second one. The size therefore changes
  // to 8X10, and the zoom stays as it was.
  QTest::mouseRelease(create(), Qt::LeftButton, {}, CentreOf(kCreateSize8X10));
  EXPECT_EQ(screen().pixel(725, 100), kBlue) << "the release redraws every button";
  EXPECT_EQ(screen().pixel(500, 20), kRed);
  EXPECT_EQ(screen().pixel(725, 20), kBlue);
  EXPECT_DOUBLE_EQ(composition().zoom, 0.5) << "only the button released on acts";

  // What reached the window itself, not a fresh paint: the new size's
  // button is drawn selected once the events are through.
  QApplication::processEvents();  // the window's first paint
  QTest::mouseClick(create(), Qt::LeftButton, {}, CentreOf(kCreateSize6X4));
  QApplication::processEvents();
  // The screen is a child of a larger window, so its own coordinates have to be shifted to those
  // of the grabbed picture.
  const QPoint origin = create()->mapTo(create()->window(), QPoint(0, 0));
  const Image shown = create()
                          ->screen()
                          ->grabWindow(create()->window()->winId())
                          .toImage()
                          .convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.pixel(origin + QPoint(725, 20)), kRed);
  EXPECT_EQ(shown.pixel(origin + QPoint(500, 20)), kBlue);
}

}  // namespace
}  // namespace lumenfold

namespace lumenfold {
namespace {

// Works without the fixture because the composition must hold old values before the create screen
// first opens. Frame, text and print size are set to something other than a fresh start's values,
// so that each check proves a reset.
TEST(PhotoFirstCreationTest, MainMenuStartsAFreshCreationAndOpensThePhotoDialog) {
  TempInstall install;
  install.LoadSettings();
  Shell shell{install.program, nullptr, {}};
  CreateWindowSet(shell, {1024, 768});
  shell.windows.back->show();
  install.program.splashPending = false;
  // The new creation resets this same object, so the reference can be read again after the click.
  Composition& c = install.program.composition;
  c.printSize = PrintSize::Size8X10;
  ApplyPrintSize(c, 1);
  c.frameIndex = 4;
  c.frameName = "oak.png";
  c.frameGroup = "Wood";
  c.currentText = 2;
  c.texts[2].state = kTextStateInUse;
  c.sizeFrames[1] = BorderFrame(10, 10);
  c.matteColor = 0x10203;
  Image photo(64, 48, QImage::Format_RGB32);
  photo.fill(kGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "png").write(photo);
  install.WriteFile("p.png", bytes);
  install.services.openFileAnswers.push_back(install.PathOf("p.png"));

  // This one click leads through the reset, the file dialog and the loading of the photo to the
  // create screen, so the answer must already be queued.
  QTest::mouseClick(shell.windows.mainMenu, Qt::LeftButton, {}, {600, 180});

  EXPECT_EQ(shell.windows.current, ScreenId::Create);
  EXPECT_TRUE(shell.windows.canvas->isVisible());
  EXPECT_EQ(shell.windows.canvas->geometry(), QRect(164, 116, 500, 332));
  EXPECT_EQ(c.printSize, PrintSize::Size6X4);
  EXPECT_EQ(c.canvasHeight, 332);
  EXPECT_EQ(c.frameIndex, -1);
  EXPECT_TRUE(c.frameName.empty());
  EXPECT_TRUE(c.frameGroup.empty());
  EXPECT_EQ(c.currentText, -1);
  EXPECT_EQ(c.texts[2].state, kTextStateEmpty);
  EXPECT_TRUE(c.sizeFrames[1].Pixels().isNull());
  EXPECT_EQ(c.photo.size(), QSize(64, 48));
  EXPECT_EQ(c.matteColor, 0x10203u) << "the matte keeps its last colour";
  // The dialog is asked for once; a second request would find no queued answer.
  EXPECT_EQ(install.services.openFileRequests.size(), 1u);
  EXPECT_EQ(shell.windows.canvas->window()->focusWidget(), shell.windows.canvas);
}

}  // namespace
}  // namespace lumenfold
