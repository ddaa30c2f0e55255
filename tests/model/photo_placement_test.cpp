#include <gtest/gtest.h>

#include <QPolygonF>
#include <QTransform>
#include <cstring>

#include "model/canvas_paint.h"
#include "model/composition_ops.h"
#include "model/photo_placement.h"
#include "support/composition_fixtures.h"

namespace lumenfold {
namespace {

using testing::HalvesPhoto;

// A 6X4 frame at twice the canvas size, black and opaque but for an opening
// that is off the centre: frame pixels (120, 80) to (719, 479), which is
// canvas pixels (60, 40) to (359, 239).
constexpr QRect kOpeningOnCanvas(60, 40, 300, 200);

Image OffCentreFrame() {
  Image frame(1000, 664, QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::black);
  // The upper bounds are exclusive, so the last clear pixel is (719, 479). Halved for the canvas,
  // the 600 x 400 hole starting at (120, 80) becomes 300 x 200 at (60, 40).
  for (int y = 80; y < 480; ++y) {
    auto* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
    for (int x = 120; x < 720; ++x) row[x] = qRgba(0, 0, 0, 0);
  }
  return frame;
}

Image TallPhoto() {
  Image photo(300, 500, QImage::Format_RGB32);
  // Yellow has no blue in it, so blue in the composed picture can be told to be the matte.
  photo.fill(qRgb(255, 255, 0));
  return photo;
}

Composition FramedComposition(const Image& photo, float angle) {
  Composition composition;
  composition.printSize = PrintSize::Size6X4;
  // Has to come before the display frame is made, because that is scaled to the canvas size the
  // composition holds by then.
  ApplyPrintSize(composition, std::int32_t(PrintSize::Size6X4));
  composition.sizeFrames[SizeIndex(PrintSize::Size6X4)] = OffCentreFrame();
  composition.displayFrame =
      FitFrameToCanvas(composition.sizeFrames[SizeIndex(PrintSize::Size6X4)].Pixels(),
                       {composition.canvasWidth, composition.canvasHeight});
  composition.matteColor = MakeColorRef(0, 0, 255);
  composition.photo = photo;
  // A placement and zoom that fit nothing, so a fit that leaves one of them unchanged is noticed.
  composition.photoX = 7;
  composition.photoY = -30;
  composition.zoom = 0.3;
  composition.angle = angle;
  return composition;
}

// The photo as the canvas draws it: its fitted rectangle turned about the
// centre the drawing uses.
QPolygonF DrawnPhoto(const Composition& composition) {
  const QSize fitted = FittedPhotoSize(composition);
  const QRectF rect(composition.photoX, composition.photoY, fitted.width(), fitted.height());
  // The halves are whole-number divisions, as in the drawing: a fitted width of 151 turns about
  // 75, not 75.5.
  const double cx = fitted.width() / 2 + composition.photoX;
  const double cy = fitted.height() / 2 + composition.photoY;
  QTransform turn;
  // The transform applied last in the chain acts first on a point: the centre moves to the origin,
  // the photo turns there, and the centre moves back.
  turn.translate(cx, cy).rotate(composition.angle).translate(-cx, -cy);
  return turn.map(QPolygonF(rect));
}

// The opening's corners, a hair inside it: an edge of a photo that covers
// the opening exactly passes through them.
QPolygonF Corners(const QRect& rect) {
  return QPolygonF(QRectF(rect).adjusted(0.01, 0.01, -0.01, -0.01));
}

TEST(FrameOpeningTest, IsTheClearPartOfTheFrameOrTheWholeCanvas) {
  Composition composition = FramedComposition(HalvesPhoto(), 0);
  EXPECT_EQ(FrameOpening(composition), kOpeningOnCanvas);
  // Without a display copy the full-size frame answers the same.
  composition.displayFrame = Image();
  EXPECT_EQ(FrameOpening(composition), kOpeningOnCanvas);
  composition.sizeFrames = {};
  EXPECT_EQ(FrameOpening(composition), QRect(0, 0, 500, 332));
  // A frame with nothing clear hides everything: the canvas is the opening.
  Image solid(1000, 664, QImage::Format_ARGB32_Premultiplied);
  solid.fill(Qt::black);
  // The display copy is still empty from above, so this full-size frame is the one examined.
  composition.sizeFrames[SizeIndex(PrintSize::Size6X4)] = solid;
  EXPECT_EQ(FrameOpening(composition), QRect(0, 0, 500, 332));
}

struct FitCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  bool tall;
  float angle;
};

class OpeningFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(OpeningFitTest, FillJustCoversTheOpening) {
  const FitCase& c = GetParam();
  Composition composition = FramedComposition(c.tall ? TallPhoto() : HalvesPhoto(), c.angle);
  ASSERT_TRUE(FitPhotoToOpening(composition, OpeningFit::Cover));

  const QPolygonF drawn = DrawnPhoto(composition);
  for (const QPointF& corner : Corners(kOpeningOnCanvas)) {
    EXPECT_TRUE(drawn.containsPoint(corner, Qt::OddEvenFill))
        << "corner " << corner.x() << "," << corner.y() << " is not covered";
  }
  // Every pixel of the opening shows the photo, none the blue matte.
  CanvasState canvas;
  // Composed at the canvas's own size and a scale of 1, so pixel coordinates in the result are the
  // same as those of the opening.
  ComposeCanvas(composition, canvas, {500, 332}, 1.0);
  // QRect's bottom and right are the last pixels inside, 239 and 359 here, so the loops include
  // them.
  for (int y = kOpeningOnCanvas.top(); y <= kOpeningOnCanvas.bottom(); ++y) {
    for (int x = kOpeningOnCanvas.left(); x <= kOpeningOnCanvas.right(); ++x) {
      // The matte's blue is 255 and the photo's is low; 64 leaves room for blending at edges. The
      // assertion ends the test at the first bad pixel instead of reporting up to 60,000 of them.
      ASSERT_LT(qBlue(canvas.composed.pixel(x, y)), 64) << "matte at " << x << "," << y;
    }
  }
  // Just: a slightly smaller photo about the same centre no longer covers.
  const QPointF centre = drawn.boundingRect().center();
  // Shrinks the outline by 3 percent about its centre. One uncovered corner is enough to show that
  // the fit was tight.
  QTransform shrink;
  shrink.translate(centre.x(), centre.y()).scale(0.97, 0.97).translate(-centre.x(), -centre.y());
  const QPolygonF smaller = shrink.map(drawn);
  bool allCovered = true;
  for (const QPointF& corner : Corners(kOpeningOnCanvas)) {
    allCovered = allCovered && smaller.containsPoint(corner, Qt::OddEvenFill);
  }
  EXPECT_FALSE(allCovered) << "the photo is larger than it needs to be";
}

TEST_P(OpeningFitTest, FitPutsTheWholePhotoJustInsideTheOpening) {
  const FitCase& c = GetParam();
  Composition composition = FramedComposition(c.tall ? TallPhoto() : HalvesPhoto(), c.angle);
  ASSERT_TRUE(FitPhotoToOpening(composition, OpeningFit::Inside));

  const QRectF opening(kOpeningOnCanvas);
  const QRectF bounds = DrawnPhoto(composition).boundingRect();
  EXPECT_TRUE(opening.contains(bounds)) << "photo bounds " << bounds.x() << "," << bounds.y() << " "
                                        << bounds.width() << "x" << bounds.height();
  // Just: it meets the opening's edges on one axis, within the margin kept
  // for a turned photo.
  const double slack =
      std::min(opening.width() - bounds.width(), opening.height() - bounds.height());
  EXPECT_LE(slack, c.angle == 0 ? 1.0 : 6.0);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, OpeningFitTest,
    ::testing::Values(FitCase{"WideUpright", false, 0}, FitCase{"WideQuarter", false, 90},
                      FitCase{"WideThreeQuarters", false, 270}, FitCase{"WideTilted", false, 30},
                      FitCase{"TallUpright", true, 0}, FitCase{"TallQuarter", true, 90},
                      FitCase{"TallTilted", true, -20}, FitCase{"WideFullTurn", false, 360}),
    [](const ::testing::TestParamInfo<FitCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

TEST(OpeningFitRulesTest, NeedsAPhoto) {
  Composition composition = FramedComposition(Image(), 0);
  // Without a photo the call must refuse before it touches the placement, so zoom and position
  // keep their starting values.
  EXPECT_FALSE(FitPhotoToOpening(composition, OpeningFit::Cover));
  EXPECT_EQ(composition.zoom, 0.3);
  EXPECT_EQ(composition.photoX, 7);
}

TEST(OpeningFitRulesTest, TheZoomSurvivesTheProjectFilesSinglePrecision) {
  Composition composition = FramedComposition(HalvesPhoto(), 0);
  ASSERT_TRUE(FitPhotoToOpening(composition, OpeningFit::Cover));
  const QSize fitted = FittedPhotoSize(composition);
  // Rounds the zoom to single precision and back. The fitted size is in whole pixels, so a zoom
  // that sits right on a rounding limit could lose a pixel this way.
  composition.zoom = double(float(composition.zoom));
  EXPECT_EQ(FittedPhotoSize(composition), fitted);
}

TEST(OpeningCoverTest, TellsWhetherThePhotoCoversTheOpening) {
  for (const float angle : {0.0f, 45.0f, 90.0f, 200.0f}) {
    SCOPED_TRACE(angle);
    Composition composition = FramedComposition(HalvesPhoto(), angle);
    EXPECT_FALSE(PhotoCoversOpening(composition)) << "small and off to one side";
    ASSERT_TRUE(FitPhotoToOpening(composition, OpeningFit::Cover));
    EXPECT_TRUE(PhotoCoversOpening(composition));
    // Turned off the quarters, the photo fitted inside leaves matte showing.
    if (std::fmod(angle, 90.0f) == 0) continue;
    ASSERT_TRUE(FitPhotoToOpening(composition, OpeningFit::Inside));
    EXPECT_FALSE(PhotoCoversOpening(composition));
  }
  // Covered, then moved two pixels: one edge of the opening shows.
  Composition composition = FramedComposition(HalvesPhoto(), 0);
  ASSERT_TRUE(FitPhotoToOpening(composition, OpeningFit::Cover));
  const QRect opening = FrameOpening(composition);
  composition.photoX = opening.left() + 2;
  EXPECT_FALSE(PhotoCoversOpening(composition));
  // Without a photo there is nothing to fill the opening with.
  EXPECT_TRUE(PhotoCoversOpening(FramedComposition(Image(), 0)));
}

TEST(QuarterTurnTest, TurnsExactlyAQuarterFromWhereThePhotoStands) {
  struct Case {
    float from;
    int direction;
    float to;
  };
  const Case cases[] = {
      {0, +1, 90},     {90, -1, 0},   {0, -1, 270},     {270, +1, 0},      {44, +1, 134},
      {46, +1, 136},   {50, +1, 140}, {10, -1, 280},    {350, +1, 80},     {-100, +1, 350},
      {-100, -1, 170}, {720, +1, 90}, {-1e-6f, +1, 90}, {-1e-6f, -1, 270}, {-90, +1, 0},
  };
  for (const Case& c : cases) {
    Composition composition;
    composition.angle = c.from;
    TurnPhotoQuarter(composition, c.direction);
    EXPECT_EQ(composition.angle, c.to) << c.from << " turned " << c.direction;
    EXPECT_FALSE(std::signbit(composition.angle));
  }
}

TEST(NudgeTest, MovesTheSelectedTextOrElseThePhoto) {
  Composition composition;
  composition.photoX = 5;
  composition.photoY = 5;
  TextObject& text = composition.texts[2];
  text.state = kTextStateInUse;
  text.left = 10;
  text.top = 20;
  text.right = 50;
  text.bottom = 40;

  // The text is in use but not selected, so the photo moves instead, from (5, 5) to (-5, 6).
  NudgeSelection(composition, -10, 1);
  EXPECT_EQ(QPoint(composition.photoX, composition.photoY), QPoint(-5, 6));

  composition.currentText = 2;
  composition.textSelected = true;
  NudgeSelection(composition, 1, -10);
  // Packs the four edges into rectangles to compare them at once. All four must move by the same
  // step, or the text would change its size.
  EXPECT_EQ(QRect(QPoint(text.left, text.top), QPoint(text.right, text.bottom)),
            QRect(QPoint(11, 10), QPoint(51, 30)));
  EXPECT_EQ(QPoint(composition.photoX, composition.photoY), QPoint(-5, 6));

  // A selection without a current text moves nothing.
  composition.currentText = -1;
  NudgeSelection(composition, 1, 1);
  EXPECT_EQ(QPoint(composition.photoX, composition.photoY), QPoint(-5, 6));

  // A placement at the end of the field stays there.
  composition.textSelected = false;
  composition.photoX = INT32_MAX;
  NudgeSelection(composition, 10, 0);
  // The sum is held at the largest value; 32-bit addition would overflow here.
  EXPECT_EQ(composition.photoX, INT32_MAX);
}

TEST(PhotoContainsTest, FollowsTheTurnAndGivesWayToTexts) {
  Composition composition = FramedComposition(HalvesPhoto(), 0);
  composition.photoX = 100;
  composition.photoY = 50;  // fitted 150 x 100 at zoom 0.3
  EXPECT_TRUE(PhotoContains(composition, {110, 60}));
  EXPECT_FALSE(PhotoContains(composition, {90, 60}));
  // Upright, the photo spans x 100 to 250 and y 50 to 150. Turned, it spans x 125 to 225 and y 25
  // to 175, so (110, 60) falls outside and (175, 40) inside.
  composition.angle = 90;  // now 100 wide and 150 tall about (175, 100)
  EXPECT_FALSE(PhotoContains(composition, {110, 60}));
  EXPECT_TRUE(PhotoContains(composition, {175, 40}));
  TextObject& text = composition.texts[0];
  text.state = kTextStateInUse;
  text.left = 170;
  text.top = 30;
  text.right = 200;
  text.bottom = 50;
  // The point is still on the photo, but the text's box from (170, 30) to (200, 50) holds it too,
  // and the text wins.
  EXPECT_FALSE(PhotoContains(composition, {175, 40}));
}

}  // namespace
}  // namespace lumenfold
