#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/files.h"
#include "base/paths.h"
#include "content.h"
#include "formats/art_sources.h"
#include "formats/pack_archive.h"
#include "formats/pack_image.h"
#include "frame_canvas.h"
#include "frame_designs.h"
#include "group_tags.h"
#include "interface_art.h"
#include "loose_files.h"
#include "materials.h"
#include "model/art.h"
#include "model/composition.h"
#include "model/frame_library.h"
#include "model/screen_words.h"
#include "png_encoder.h"
#include "style.h"
#include "support/file_contents.h"
#include "wording.h"

namespace lumenfold {
namespace {

using testing::ReadWholeFile;

// The build draws the content into the stage; these tests check that tree.
const std::string kStage = LUMENFOLD_STAGE_DIR;

std::string StagePath(std::initializer_list<std::string_view> parts) {
  return JoinPath(kStage, parts);
}

// A slot still 0 after opening means there is no such member. The delivered count is read while
// the slot is open, and the slot is closed before a short read is turned into nullopt, so neither
// outcome leaves it open.
std::optional<QByteArray> ReadMember(PackReader& reader, std::string_view name) {
  int slot = 0;
  const std::uint32_t size = OpenPackMember(reader, name, slot);
  if (slot == 0) return std::nullopt;
  QByteArray bytes(qsizetype(size), '\0');
  ReadPackMember(reader, bytes.data(), size, slot);
  const bool whole = PackMemberDelivered(reader, slot) == size;
  ClosePackMember(reader, slot);
  if (!whole) return std::nullopt;
  return bytes;
}

// A pack that does not open gives an empty list, just like a pack without members, so callers
// check for content before they trust that two lists are equal. Sorting makes packs comparable
// whatever order they store their members in.
std::vector<std::string> MemberNames(const std::string& pack) {
  PackReader reader;
  if (OpenPackArchiveFile(reader, pack) != PackOpenResult::Opened) return {};
  std::vector<std::string> names;
  for (const PackEntry& entry : NewestPackMembers(reader)) names.push_back(entry.name);
  CloseAllPackArchives(reader);
  std::sort(names.begin(), names.end());
  return names;
}

// Sorted by name, so the lists of two sizes can be compared directly.
std::vector<std::string> GroupsOf(std::string_view size) {
  std::vector<std::string> groups;
  const QDir folder(QString::fromStdString(StagePath({size})));
  for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    groups.push_back(name.toStdString());
  }
  return groups;
}

std::string Upper(std::string_view name) {
  std::string upper(name);
  // toupper is undefined for negative values, which a plain char may hold, hence the cast.
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

TEST(ArtPackTest, EveryArtNameIsFoundWhateverItsCaseAndDecodes) {
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveFile(reader, StagePath({"GameArt", "lf_00.lf8"})),
            PackOpenResult::Opened);
  for (const std::string_view name : kArtNames) {
    SCOPED_TRACE(std::string(name));
    // Asks for the name in capitals, while the extraction below uses it as listed; both must reach
    // a picture.
    const std::optional<QByteArray> bytes = ReadMember(reader, Upper(name));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_FALSE(LoadImageData(*bytes).isNull());
    const std::optional<Image> extracted = ExtractPackImage(reader, name);
    ASSERT_TRUE(extracted.has_value());
    EXPECT_GT(extracted->width(), 0);
  }
  // The art is deflated in the pack.
  for (const PackEntry& entry : NewestPackMembers(reader)) EXPECT_EQ(entry.method, 8) << entry.name;
  CloseAllPackArchives(reader);
}

// Mean absolute difference per colour channel, from 0 for equal pictures to 255 for black against
// white; alpha is ignored. A pixel that differs by 30 in red alone counts as 10. The loop follows
// the size of a, so b must be at least as large, and callers compare sizes first where that is in
// doubt.
double MeanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q));
    }
  }
  return sum / (3.0 * a.width() * a.height());
}

// Holds both art packs open across its tests, which only read from them. The readers are static
// because the suite's set-up and tear-down run without a fixture object.
class ArtFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    reader_ = new PackReader;
    OpenPackArchiveFile(*reader_, StagePath({"GameArt", "lf_00.lf8"}));
    reader2x_ = new PackReader;
    OpenPackArchiveFile(*reader2x_, StagePath({"GameArt", "lf_00@2x.lf8"}));
  }
  static void TearDownTestSuite() {
    // The archives are closed before their readers are deleted, since closing works through the
    // reader.
    CloseAllPackArchives(*reader_);
    CloseAllPackArchives(*reader2x_);
    delete reader_;
    delete reader2x_;
  }
  // The art as the program shows it: through the pack reader, whose
  // pictures come out one column narrower than stored.
  static QImage ArtImage(std::string_view name, PackReader& reader = *reader_) {
    const std::optional<Image> image = ExtractPackImage(reader, name);
    // A failed extraction becomes a null picture, which callers catch by isNull() or by its size.
    // ARGB32 gives plain, unpremultiplied pixels for the comparisons.
    return image ? image->convertToFormat(QImage::Format_ARGB32) : QImage();
  }
  static QImage ArtImage(::lumenfold::Art art) { return ArtImage(ArtName(art)); }
  static inline PackReader* reader_ = nullptr;
  static inline PackReader* reader2x_ = nullptr;
};

// The HiDPI pack holds every picture of the screens' pack, drawn at twice
// the size (not scaled up: it has detail of its own).
TEST_F(ArtFixture, TheTwiceSizePackHoldsEveryPictureAtTwiceTheSize) {
  ASSERT_FALSE(MemberNames(StagePath({"GameArt", "lf_00@2x.lf8"})).empty());
  for (const std::string& name : MemberNames(StagePath({"GameArt", "lf_00.lf8"}))) {
    SCOPED_TRACE(name);
    const QImage normal = ArtImage(name);
    const QImage twice = ArtImage(name, *reader2x_);
    ASSERT_FALSE(twice.isNull());
    EXPECT_EQ(twice.size(), normal.size() * 2);
    // Brought down to the normal size, the large picture may differ by less than 12 levels of 255
    // on average: the same drawing, with room for finer detail.
    const QImage halved =
        twice.scaled(normal.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(MeanDifference(halved, normal), 12.0);
  }
}

// The 2x pack records the CRC of every 1x member and of the splash, as the
// program reads them, so that it takes the 2x art over exactly those files.
TEST_F(ArtFixture, TheTwiceSizePackRecordsThe1xFilesItWasDrawnFrom) {
  const std::optional<QByteArray> bytes = ReadMember(*reader2x_, kArtSourcesMember);
  ASSERT_TRUE(bytes.has_value());
  const Result<std::vector<ArtSource>> sources = ReadArtSources(*bytes);
  ASSERT_TRUE(sources) << sources.Reason();
  const std::vector<std::string> members = MemberNames(StagePath({"GameArt", "lf_00.lf8"}));
  EXPECT_EQ(sources->size(), members.size() + 1);
  for (const std::string& name : members) {
    SCOPED_TRACE(name);
    const std::optional<QByteArray> member = ReadMember(*reader_, name);
    ASSERT_TRUE(member.has_value());
    EXPECT_EQ(RecordedCrc(*sources, name), Crc32Of(*member));
  }
  const auto splash = ReadWholeFile(StagePath({"GameArt", "SplashScreen.jpg"}));
  ASSERT_TRUE(splash.has_value());
  EXPECT_EQ(RecordedCrc(*sources, "SplashScreen.jpg"), Crc32Of(*splash));
}

// What a button shows: the opaque part of its art, where it is drawn.
QRect OpaqueArea(const QImage& art, QPoint drawnAt) {
  // Grows to the bounding box of the fully opaque pixels; soft edges with an alpha below 255 do
  // not count. Without an opaque pixel it stays empty, which the caller asserts against.
  QRect area;
  for (int y = 0; y < art.height(); ++y) {
    for (int x = 0; x < art.width(); ++x) {
      if (qAlpha(art.pixel(x, y)) == 255) area |= QRect(x, y, 1, 1);
    }
  }
  return area.translated(drawnAt);
}

// Every pixel a button shows hits it, stays clear of the window's edges,
// and no two buttons' faces touch; the icon and label stay on the face.
TEST_F(ArtFixture, ButtonFacesLieInsideTheirHitsAndKeepApart) {
  for (const content::ScreenButtons& screen : content::AllScreenButtons()) {
    std::vector<std::pair<std::string, QRect>> shown;
    for (const Button& button : screen.buttons) {
      for (const ::lumenfold::Art art : {button.normal, button.second}) {
        const std::string name = std::string(screen.name) + " " + std::string(ArtName(art));
        SCOPED_TRACE(name);
        const QRect face = OpaqueArea(ArtImage(art), button.drawnAt);
        ASSERT_FALSE(face.isEmpty());
        for (const HitRect& hit : content::RectsOfButton(screen, button)) {
          EXPECT_TRUE(face.left() > hit.left && face.right() < hit.right && face.top() > hit.top &&
                      face.bottom() < hit.bottom)
              << face.x() << "," << face.y() << " " << face.width() << "x" << face.height();
        }
        EXPECT_TRUE(QRect(QPoint(0, 0), screen.size).adjusted(3, 3, -3, -3).contains(face));
        if (art == button.normal) shown.push_back({name, face});
      }
      const content::ButtonLayout layout = content::LayOutButton(button.normal, content::Wording());
      const QRectF face = layout.face.adjusted(-0.5, -0.5, 0.5, 0.5);
      if (layout.icon) {
        EXPECT_TRUE(face.contains(layout.iconBox)) << ArtName(button.normal);
      }
      if (!layout.label.isEmpty()) {
        EXPECT_TRUE(face.contains(layout.labelBox)) << ArtName(button.normal);
      }
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        EXPECT_FALSE(shown[i].second.adjusted(-2, -2, 2, 2).intersects(shown[j].second))
            << shown[i].first << " touches " << shown[j].first;
      }
    }
  }
}

// Every point that hits a button lies on its art (from its drawn-at point
// on: some rectangles start left of or above the art), and the art is
// solid in the middle of what hits, so the user clicks what they see.
TEST_F(ArtFixture, ButtonArtCoversItsHitRectanglesOnEveryScreen) {
  for (const content::ScreenButtons& screen : content::AllScreenButtons()) {
    for (const Button& button : screen.buttons) {
      for (const ::lumenfold::Art art : {button.normal, button.second}) {
        SCOPED_TRACE(std::string(screen.name) + " " + std::string(ArtName(art)));
        const QImage image = ArtImage(art);
        ASSERT_FALSE(image.isNull());
        const QRect drawn(button.drawnAt, image.size());
        for (const HitRect& hit : content::RectsOfButton(screen, button)) {
          // The pixels that hit, without the rectangle's own borders. They are clipped to the art
          // on the left and top alone: hit.left 10, hit.right 50 and art drawn at 15 give columns
          // 15 to 49, and a hit reaching past the art's right edge still fails.
          const QRect hits(QPoint(std::max(hit.left + 1, button.drawnAt.x()),
                                  std::max(hit.top + 1, button.drawnAt.y())),
                           QPoint(hit.right - 1, hit.bottom - 1));
          EXPECT_TRUE(drawn.contains(hits)) << "art " << drawn.x() << "," << drawn.y() << " "
                                            << drawn.width() << "x" << drawn.height();
          // Back from window coordinates to those of the art.
          const QPoint middle = hits.center() - button.drawnAt;
          EXPECT_EQ(qAlpha(image.pixel(middle)), 255);
        }
      }
    }
  }
}

TEST_F(ArtFixture, PressedAndSelectedArtStandsOutFromTheNormalArt) {
  for (const content::ScreenButtons& screen : content::AllScreenButtons()) {
    for (const Button& button : screen.buttons) {
      SCOPED_TRACE(std::string(ArtName(button.second)));
      const QImage normal = ArtImage(button.normal);
      const QImage second = ArtImage(button.second);
      // MeanDifference() walks both pictures by the size of the first, so equal sizes are asserted
      // before it is called.
      ASSERT_EQ(normal.size(), second.size());
      EXPECT_GT(MeanDifference(normal, second), 30.0);
    }
  }
}

// The size is checked in full, the opacity at the centre pixel alone. The overlays have a least
// size instead of an exact one.
TEST_F(ArtFixture, BackgroundsFillTheirWindowsAndOverlaysFitACell) {
  const struct {
    ::lumenfold::Art art;
    QSize size;
  } cases[] = {
      {Art::MainBg, {800, 600}},       {Art::FramePhotoBg, {800, 600}},
      {Art::ViewFramesBg, {800, 600}}, {Art::ViewProjectsBg, {800, 600}},
      {Art::OptionsBg, {800, 600}},    {Art::PopFontBg, {412, 413}},
  };
  for (const auto& c : cases) {
    const QImage image = ArtImage(c.art);
    EXPECT_EQ(image.size(), c.size) << ArtName(c.art);
    EXPECT_EQ(qAlpha(image.pixel(c.size.width() / 2, c.size.height() / 2)), 255);
  }
  // Drawn at a cell's feedback point, the overlays cover the cell's picture.
  for (const ::lumenfold::Art overlay : {Art::Loading, Art::Delete}) {
    const QImage image = ArtImage(overlay);
    EXPECT_GE(image.width(), 220);
    EXPECT_GE(image.height(), 132);
  }
}

// Takes 6X4 as the model: the other sizes must have its groups, and each group's pack the same
// member names, so that a frame chosen in one size exists in another.
TEST(FrameLibraryTest, SizeFoldersHoldTheSameGroupsWithMatchingMembers) {
  const std::vector<std::string> groups = GroupsOf("6X4");
  // Also keeps the loops below from passing on an empty stage.
  ASSERT_GE(groups.size(), 10u);
  std::size_t largest = 0;
  std::size_t frames = 0;
  for (const PrintSizeInfo& info : kPrintSizes)
    EXPECT_EQ(GroupsOf(info.label), groups) << info.label;
  for (const std::string& group : groups) {
    SCOPED_TRACE(group);
    // The program forms paths from group names.
    EXPECT_TRUE(IsSafeName(group));
    const std::vector<std::string> names = MemberNames(StagePath({"6X4", group, "frame.pak"}));
    EXPECT_GE(names.size(), 6u);
    largest = std::max(largest, names.size());
    frames += names.size();
    for (const std::string& name : names) {
      EXPECT_TRUE(IsSafeName(name)) << name;
      EXPECT_EQ(name.substr(name.size() - 4), ".png");
    }
    for (const PrintSizeInfo& info : kPrintSizes) {
      EXPECT_EQ(MemberNames(StagePath({info.label, group, "frame.pak"})), names) << info.label;
    }
  }
  // Enough frames in one group to page through the browser.
  EXPECT_GE(largest, 14u);
  EXPECT_GE(frames, 80u);
}

}  // namespace

static void PrintTo(const PrintSizeInfo& info, std::ostream* out) {
  *out << info.label;
}

namespace {

class FrameSizeTest : public ::testing::TestWithParam<PrintSizeInfo> {};

TEST_P(FrameSizeTest, FramesAreOpaqueAtTheEdgesAndOpenInTheMiddle) {
  const PrintSizeInfo& info = GetParam();
  // The label holds the inches on either side of the X; at 300 pixels an inch "6X4" means frames
  // of 1800 x 1200.
  const int inchesWide = std::stoi(std::string(info.label.substr(0, info.label.find('X'))));
  const int inchesHigh = std::stoi(std::string(info.label.substr(info.label.find('X') + 1)));
  const QSize expected(inchesWide * 300, inchesHigh * 300);
  for (const std::string& group : GroupsOf(info.label)) {
    PackReader reader;
    ASSERT_EQ(OpenPackArchiveFile(reader, StagePath({info.label, group, "frame.pak"})),
              PackOpenResult::Opened);
    for (const PackEntry& entry : NewestPackMembers(reader)) {
      SCOPED_TRACE(group + "/" + entry.name);
      const std::optional<QByteArray> bytes = ReadMember(reader, entry.name);
      ASSERT_TRUE(bytes.has_value());
      const QImage frame = LoadImageData(*bytes);
      ASSERT_EQ(frame.size(), expected);
      EXPECT_TRUE(frame.hasAlphaChannel());
      const int w = frame.width();
      const int h = frame.height();
      EXPECT_EQ(qAlpha(frame.pixel(w / 2, h / 2)), 0);
      // A second point on the middle line, so the opening has to reach at least a third of the
      // width from the left.
      EXPECT_EQ(qAlpha(frame.pixel(w / 3, h / 2)), 0);
      // Two opposite corners and the middle of each side, a few pixels in: no gap may show between
      // frame and paper edge.
      for (const QPoint edge : {QPoint(1, 1), QPoint(w - 2, h - 2), QPoint(w / 2, 2),
                                QPoint(2, h / 2), QPoint(w - 3, h / 2), QPoint(w / 2, h - 3)}) {
        EXPECT_EQ(qAlpha(frame.pixel(edge)), 255) << edge.x() << "," << edge.y();
      }
    }
    CloseAllPackArchives(reader);
  }
}

INSTANTIATE_TEST_SUITE_P(AllSizes, FrameSizeTest, ::testing::ValuesIn(kPrintSizes),
                         [](const auto& caseInfo) {
                           return std::string("Size") + std::string(caseInfo.param.label);
                         });

// ---- ornaments and carvings: whole, inside the frame, clear of the mitres --

// The distances of a point from a moulding's outer edges: top, right,
// bottom, left.
std::array<double, 4> FromEdges(const QRectF& outer, QPointF p) {
  return {p.y() - outer.top(), outer.right() - p.x(), outer.bottom() - p.y(), p.x() - outer.left()};
}

}  // namespace

namespace content {
static void PrintTo(const FrameGroup& group, std::ostream* out) {
  *out << group.name;
}
}  // namespace content

namespace {

class FrameOrnamentTest : public ::testing::TestWithParam<content::FrameGroup> {};

// Drawn at a landscape and a portrait size (small: the designs lay
// themselves out in quarters of the short side, so the geometry is the
// same at every size), where every ornament and carving went.
TEST_P(FrameOrnamentTest, OrnamentsStayWholeInsideTheOuterEdgeAndClearOfTheMitres) {
  for (const content::FrameDesign& design : GetParam().frames) {
    for (const QSize size : {QSize(900, 600), QSize(600, 900)}) {
      SCOPED_TRACE(design.name + " at " + std::to_string(size.width()) + "x" +
                   std::to_string(size.height()));
      content::FrameLayout layout;
      const Image frame = content::DrawFrame(design, size, &layout);
      ASSERT_EQ(frame.size(), size);
      if (layout.mouldings.empty()) {
        EXPECT_TRUE(layout.ornaments.empty());
        continue;
      }
      const content::FrameLayout::Moulding& outermost = layout.mouldings.front();
      const QRectF print(0, 0, size.width(), size.height());
      for (std::size_t i = 0; i < layout.ornaments.size(); ++i) {
        const content::FrameLayout::Ornament& piece = layout.ornaments[i];
        SCOPED_TRACE("ornament " + std::to_string(i) + " on rail " + std::to_string(piece.rail));
        const QRectF box = piece.footprint.boundingRect();
        ASSERT_FALSE(box.isEmpty());
        // Inside the outer edge, with a pixel to spare.
        EXPECT_TRUE(print.adjusted(1, 1, -1, -1).contains(box))
            << box.left() << "," << box.top() << " " << box.right() << "," << box.bottom();
        if (piece.rail < 0) continue;  // a corner piece, drawn whole over the mitre
        // A piece on a rail keeps to its own rail: wherever it lies on the
        // moulding, its rail's edge is the nearest.
        for (const QPolygonF& polygon : piece.footprint.toSubpathPolygons()) {
          for (const QPointF& point : polygon) {
            const std::array<double, 4> d = FromEdges(outermost.outer, point);
            const double nearest = *std::min_element(d.begin(), d.end());
            if (nearest >= outermost.width) continue;
            EXPECT_LE(d[std::size_t(piece.rail)], nearest + 0.5)
                << "crosses the mitre at " << point.x() << "," << point.y();
          }
        }
      }
      // A carving runs between corner blocks: each run stops short of
      // where the mitre crosses its band, and a block covers that crossing.
      for (const content::FrameLayout::CarvedRun& run : layout.runs) {
        SCOPED_TRACE("carving on side " + std::to_string(run.side));
        const double rail = run.side % 2 == 0 ? run.outer.width() : run.outer.height();
        EXPECT_GT(run.end, run.start);
        EXPECT_GE(run.start, run.to);
        EXPECT_LE(run.end, rail - run.to);
        const double band = run.to - run.from;
        const QRectF crossings[4] = {
            {run.outer.left() + run.from, run.outer.top() + run.from, band, band},
            {run.outer.right() - run.to, run.outer.top() + run.from, band, band},
            {run.outer.left() + run.from, run.outer.bottom() - run.to, band, band},
            {run.outer.right() - run.to, run.outer.bottom() - run.to, band, band},
        };
        for (const QRectF& crossing : crossings) {
          EXPECT_TRUE(std::any_of(layout.cornerBlocks.begin(), layout.cornerBlocks.end(),
                                  [&](const QRectF& block) {
                                    return block.adjusted(-0.5, -0.5, 0.5, 0.5).contains(crossing);
                                  }))
              << "no corner block over " << crossing.left() << "," << crossing.top();
        }
      }
    }
  }
}

// Wood grows a ring a year, each of its own width: across a board the
// brightening where a year's latewood meets the next year's earlywood comes
// at uneven spacing, never at one even width (the regular stripes of a
// drawn pattern).
TEST(MaterialTest, WoodRingsComeAtUnevenWidths) {
  for (const std::uint32_t seed : {11U, 13U, 22U}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // No wander, pores, rays or knots: only the rings and the fine lines.
    const content::Material wood = content::Wood({0xc8734a, 0x7e321c, 10, 0, 0, 0, 0, 0, seed});
    content::Surface s;
    s.along = 0.37;
    const double step = 0.0005;
    std::vector<double> boundaries;
    double previous = -1;
    for (double v = 1.0; v < 3.0; v += step) {
      s.across = v;
      const double green = wood(s).g;
      // A year's end brightens by most of the latewood's depth within a
      // few steps; the fine lines change far less from step to step.
      if (previous >= 0 && green - previous > 6 &&
          (boundaries.empty() || v - boundaries.back() > 10 * step)) {
        boundaries.push_back(v);
      }
      previous = green;
    }
    ASSERT_GT(boundaries.size(), 20U);
    double narrowest = 1e9, widest = 0;
    for (std::size_t i = 1; i < boundaries.size(); ++i) {
      narrowest = std::min(narrowest, boundaries[i] - boundaries[i - 1]);
      widest = std::max(widest, boundaries[i] - boundaries[i - 1]);
    }
    EXPECT_GT(widest / narrowest, 1.5) << boundaries.size() << " years";
  }
}

// A mat's face has a texture a print shows, dark boards too: on navy or
// burgundy suede the nap is more than half a level (unlifted it was a
// quarter of one on burgundy).
TEST(MaterialTest, EveryMatFaceShowsATexture) {
  const struct {
    content::Board board;
    double spread;  // the least standard deviation of the green channel, in levels
  } cases[] = {
      {{0x1f2c4a, content::BoardFace::Suede}, 0.6},
      {{0x6b1f2a, content::BoardFace::Suede}, 0.6},
      {{0xeee4cf, content::BoardFace::Linen}, 0.5},
      {{0xf2ebdc, content::BoardFace::Silk}, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.board.colour));
    Image image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    content::FrameCanvas canvas(image);
    QPainterPath window;
    window.addRect(QRectF(300, 300, 80, 80));
    canvas.Mat(QRectF(0, 0, 400, 400), window, c.board);
    // A patch of the face well away from the cut.
    double sum = 0, squares = 0;
    int count = 0;
    for (int y = 20; y < 220; ++y) {
      for (int x = 20; x < 220; ++x) {
        const double green = qGreen(image.pixel(x, y));
        sum += green;
        squares += green * green;
        ++count;
      }
    }
    const double mean = sum / count;
    EXPECT_GT(std::sqrt(squares / count - mean * mean), c.spread);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryGroup, FrameOrnamentTest,
                         ::testing::ValuesIn(content::FrameLibraryDesigns()),
                         [](const auto& caseInfo) {
                           std::string name;
                           for (const char c : caseInfo.param.name) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

// The shape is compared in whole numbers, width * 2 against height * 3, so 192 x 128 gives 384 on
// both sides and no rounding comes in.
TEST(FrameLibraryTest, EveryGroupOfTheMasterTreeHasATag) {
  for (const std::string& group : GroupsOf("6X4")) {
    const Image tag = LoadImageFile(StagePath({"6X4", group, "tag.bmp"}));
    ASSERT_FALSE(tag.isNull()) << group;
    // Shown stretched to 192 x 128: drawn in that shape, and at least that large.
    EXPECT_EQ(tag.width() * 2, tag.height() * 3) << group;
    EXPECT_GE(tag.width(), 192) << group;
  }
}

// Beside a stock tag, a tag per language in the same picture format at the
// size the browser shows, written only where the language letters the name
// otherwise.
TEST(FrameLibraryTest, StockGroupsHaveTagsLetteredInEachLanguage) {
  const struct {
    const char* group;
    const char* tagName;
    bool written;
  } cases[] = {
      {"Wood", "tag_de.png", true},   {"Wood", "tag_fr.png", true},
      {"Wood", "tag_es.png", true},   {"Modern", "tag_de.png", false},  // MODERN either way
      {"Modern", "tag_fr.png", true}, {"Retro", "tag_es.png", false},
      {"Retro", "tag_fr.png", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.group) + "/" + c.tagName);
    const std::optional<QByteArray> stockBytes =
        ReadWholeFile(StagePath({"6X4", c.group, "tag.bmp"}));
    const std::optional<QByteArray> languageBytes =
        ReadWholeFile(StagePath({"6X4", c.group, c.tagName}));
    ASSERT_TRUE(stockBytes.has_value());
    if (!c.written) {
      EXPECT_FALSE(languageBytes.has_value());
      continue;
    }
    ASSERT_TRUE(languageBytes.has_value());
    const Image stock = LoadImageData(*stockBytes);
    const Image shown = LoadImageData(*languageBytes);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(kThumbWidth, kThumbHeight));
    EXPECT_TRUE(languageBytes->startsWith("\x89PNG"));
    // The same picture but for its words, which sit in the lower half.
    const QRect upper(0, 0, kThumbWidth, kThumbHeight / 4);
    const Image stockShown = MakeThumbnail(stock, kThumbWidth, kThumbHeight);
    // The largest difference of a colour channel: a letter more or less
    // (even an accent, "RÉTRO") stands far above the rounding of the
    // two ways to the thumbnail.
    const auto largestDifference = [&](const QRect& area) {
      int largest = 0;
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
          const QColor a = shown.pixelColor(x, y), b = stockShown.pixelColor(x, y);
          largest = std::max({largest, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())});
        }
      }
      return largest;
    };
    EXPECT_LE(largestDifference(upper), 8);
    EXPECT_GE(largestDifference(QRect(0, kThumbHeight / 2, kThumbWidth, kThumbHeight / 2)), 40);
  }
}

// The browser shows a group by its tag alone, so the name is in the picture:
// the same frames under another name give another tag.
TEST(FrameLibraryTest, TagsCarryTheirGroupsNames) {
  for (content::FrameGroup group : content::FrameLibraryDesigns()) {
    SCOPED_TRACE(group.name);
    content::Wording words;
    const QImage named = content::DrawGroupTag(group, 0, words);
    group.name = "Other";
    const QImage renamed = content::DrawGroupTag(group, 0, words);
    ASSERT_EQ(named.size(), renamed.size());
    // The lettering sits on the lower half of the tag.
    const QRect lower(0, named.height() / 2, named.width(), named.height() / 2);
    EXPECT_GT(MeanDifference(named.copy(lower), renamed.copy(lower)), 1.0);
    EXPECT_EQ(named.copy(0, 0, named.width(), named.height() / 4),
              renamed.copy(0, 0, named.width(), named.height() / 4));
  }
}

TEST(LooseFilesTest, SplashIsAFullScreenJpeg) {
  const std::optional<QByteArray> splash =
      ReadWholeFile(StagePath({"GameArt", "SplashScreen.jpg"}));
  ASSERT_TRUE(splash.has_value());
  // The marker that starts a JPEG file.
  EXPECT_TRUE(splash->startsWith("\xff\xd8"));
  const QImage image = LoadImageData(*splash);
  EXPECT_EQ(image.size(), QSize(800, 600));
  // The version is written in black at the lower right: keep it light there.
  EXPECT_GT(qGray(image.pixel(740, 588)), 180);
  const Image twice = LoadImageFile(StagePath({"GameArt", "SplashScreen@2x.jpg"}));
  EXPECT_EQ(twice.size(), QSize(1600, 1200));
}

// Puts four bytes together, lowest first. Each goes through uint8_t, because a plain char may be
// signed and 0xff would then spread ones over the higher bytes. The caller makes sure that at + 3
// lies inside the array.
std::uint32_t Le32(const QByteArray& b, qsizetype at) {
  return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(b[at + 2])) << 16 |
         std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t Le16(const QByteArray& b, qsizetype at) {
  return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

TEST(LooseFilesTest, ClickIsAShortSoftSixteenBitWave) {
  const std::optional<QByteArray> wave = ReadWholeFile(StagePath({"GameArt", "click.wav"}));
  ASSERT_TRUE(wave.has_value());
  // The fixed offsets below assume the plain 44-byte header: the format from byte 12, the data
  // chunk at 36, the samples from 44.
  ASSERT_GE(wave->size(), 44);
  EXPECT_EQ(wave->left(4), "RIFF");
  EXPECT_EQ(wave->mid(8, 8), "WAVEfmt ");
  EXPECT_EQ(Le16(*wave, 20), 1);   // PCM
  EXPECT_EQ(Le16(*wave, 34), 16);  // bits per sample
  const std::uint32_t rate = Le32(*wave, 24);
  const std::uint16_t channels = Le16(*wave, 22);
  ASSERT_EQ(wave->mid(36, 4), "data");
  const std::uint32_t bytes = Le32(*wave, 40);
  // The samples must run to the end of the file, with no chunk after them.
  ASSERT_EQ(qsizetype(bytes) + 44, wave->size());
  // The 2 is the bytes per sample. At 44100 Hz with one channel, 4410 bytes would last 50 ms.
  const double milliseconds = 1000.0 * bytes / (rate * channels * 2);
  EXPECT_GT(milliseconds, 10);
  EXPECT_LT(milliseconds, 100);
  int peak = 0;
  // The cast brings back the sign, and widening to int before abs lets -32768 become 32768 without
  // overflow.
  for (qsizetype at = 44; at + 1 < wave->size(); at += 2)
    peak = std::max(peak, std::abs(int(std::int16_t(Le16(*wave, at)))));
  EXPECT_GT(peak, 2000);
  EXPECT_LT(peak, 20000);  // soft: well below full scale
}

// Walks the animation as the program's cursor reader does: RIFF "ACON",
// an "anih" header, and "icon" chunks inside a LIST, each a cursor file
// that decodes as an icon.
TEST(LooseFilesTest, BusyCursorIsAnAnimationOfCursorFrames) {
  const std::optional<QByteArray> ani = ReadWholeFile(StagePath({"GameArt", "wait3d.ani"}));
  ASSERT_TRUE(ani.has_value());
  ASSERT_TRUE(ani->startsWith("RIFF"));
  ASSERT_EQ(ani->mid(8, 4), "ACON");
  // The RIFF size leaves out its own field and the tag before it, 8 bytes together.
  EXPECT_EQ(qsizetype(Le32(*ani, 4)) + 8, ani->size());
  int frames = 0;
  bool header = false;
  // Visits the chunks between at and end. It is a std::function because it calls itself for lists.
  // A failed ASSERT in here leaves this call alone, not the whole test.
  std::function<void(qsizetype, qsizetype)> walk = [&](qsizetype at, qsizetype end) {
    while (at + 8 <= end) {
      const QByteArray id = ani->mid(at, 4);
      const qsizetype length = Le32(*ani, at + 4);
      // Checked before the body is used, so a wrong length cannot lead the walk past the end of
      // its list or file.
      ASSERT_LE(length, end - at - 8);
      // A list's body starts with a four-byte type, so its first chunk comes 12 bytes after the
      // list itself.
      if (id == "LIST") walk(at + 12, at + 8 + length);
      // Byte 28 of the header body is the display rate, which must not be zero. The length is
      // tested first, so the field is read only when it is there.
      if (id == "anih") header = length >= 36 && Le32(*ani, at + 8 + 28) > 0;
      if (id == "icon") {
        QByteArray cursor = ani->mid(at + 8, length);
        ASSERT_EQ(Le16(cursor, 2), 2);  // a cursor, with its hot spot
        // In a cursor file these bytes hold the x of the hot spot: 16, the middle of a picture 32
        // wide.
        EXPECT_EQ(Le16(cursor, 10), 16);
        // Changes the file type from cursor to icon in the copy, so that the ICO reader is given
        // an icon; the rest of the layout is shared.
        cursor[2] = 1;
        const QImage image = QImage::fromData(cursor, "ICO");
        EXPECT_EQ(image.size(), QSize(32, 32));
        ++frames;
      }
      // Chunks start at even offsets: a body of 5 bytes is followed by one of padding, so the step
      // is 14.
      at += 8 + length + (length & 1);
    }
  };
  walk(12, ani->size());
  EXPECT_TRUE(header);
  EXPECT_EQ(frames, content::kBusyCursorFrames);
}

// The pattern includes pixels that are fully transparent and still have a colour: at x = 19, y = 9
// the alpha is (247 + 9) % 256 = 0 with red 133, green 99 and blue 171. Premultiplying anywhere on
// the way would lose them.
TEST(PngEncoderTest, KeepsEveryPixelAndItsAlpha) {
  QImage image(37, 23, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgba(x * 7, y * 11, (x * y) % 256, (x * 13 + y) % 256));
  }
  const content::PngOptions cases[] = {{0, content::PngFilter::Up, 0},
                                       {9, content::PngFilter::None, 300},
                                       {6, content::PngFilter::Adaptive, 300}};
  for (const content::PngOptions& options : cases) {
    const QImage decoded =
        LoadImageData(content::EncodePng(image, options)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(decoded.size(), image.size());
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        ASSERT_EQ(decoded.pixel(x, y), image.pixel(x, y)) << x << "," << y;
      }
    }
    // PNG stores pixels per metre: 300 / 0.0254 is 11811.02, kept as 11811.
    if (options.pixelsPerInch == 300) {
      EXPECT_EQ(decoded.dotsPerMeterX(), 11811);
    }
  }
}

std::set<QString> FilesUnder(const QString& root) {
  std::set<QString> files;
  QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files.insert(QDir(root).relativeFilePath(it.next()));
  return files;
}
// The art of a language drawn here as the generator draws it (1x, then 2x,
// on a thread started for it alone), with the lines of words it placed.
struct DrawnLanguage {
  std::vector<content::ArtPicture> pictures[2];
  Image splashes[2];
  std::vector<content::Wording::Line> lines[2];
};

const DrawnLanguage& Drawn(const std::string& language) {
  static std::map<std::string, DrawnLanguage> drawn;
  if (const auto known = drawn.find(language); known != drawn.end()) return known->second;
  DrawnLanguage art;
  std::jthread([&] {
    std::unique_ptr<QTranslator> words;
    if (!language.empty()) words = std::move(LoadScreenWords(language).Value());
    for (const int scale : {1, 2}) {
      content::Wording wording(words.get());
      art.pictures[scale - 1] = content::MakeInterfaceArt(scale, wording);
      art.splashes[scale - 1] = content::DrawSplash(scale, wording);
      art.lines[scale - 1] = wording.Lines();
    }
  }).join();
  return drawn.emplace(language, std::move(art)).first->second;
}

// Every word of the art fits the place it is drawn in, in every language
// and at both scales: no word is cut off or runs off its button.
TEST(FitCheckTest, EveryWordFitsInEveryLanguageAtBothScales) {
  const struct {
    const char* language;
    const char* someWords;    // proof that the language's words were drawn
    const char* splashWords;  // ... on the splash too
  } cases[] = {
      {"", "Frame a Photo", "Getting your frames ready…"},
      {"de", "Foto rahmen", "Ihre Rahmen werden vorbereitet…"},
      {"fr", "Encadrer une photo", "Préparation de vos cadres…"},
      {"es", "Enmarcar una foto", "Preparando sus marcos…"},
  };
  for (const auto& c : cases) {
    const DrawnLanguage& art = Drawn(c.language);
    for (const int scale : {1, 2}) {
      SCOPED_TRACE(std::string(c.language) + " at " + std::to_string(scale) + "x");
      const std::vector<content::Wording::Line>& lines = art.lines[scale - 1];
      for (const char* words : {c.someWords, c.splashWords}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const content::Wording::Line& l) {
          return l.text == QString::fromUtf8(words);
        })) << words;
      }
      for (const QString& misfit : content::LinesThatDoNotFit(lines, scale)) {
        ADD_FAILURE() << misfit.toStdString();
      }
    }
  }
}

// Every group's name as its tag letters it in a language, and the names
// noted there for the fit check.
std::vector<content::Wording::Line> GroupTagLines(const std::string& language,
                                                  std::vector<content::FrameGroup> groups) {
  std::vector<content::Wording::Line> lines;
  std::jthread([&] {
    std::unique_ptr<QTranslator> words;
    if (!language.empty()) words = std::move(LoadScreenWords(language).Value());
    content::Wording wording(words.get());
    for (std::size_t g = 0; g < groups.size(); ++g) content::DrawGroupTag(groups[g], 0, wording);
    lines = wording.Lines();
  }).join();
  return lines;
}

// The tags letter the group's name in the language, and every name fits its
// tag: a style may set it smaller, down to three quarters of its size.
TEST(FitCheckTest, EveryGroupNameFitsItsTagInEveryLanguage) {
  const struct {
    const char* language;
    std::vector<const char*> lettered;  // Wood, Kids, Wedding, Travel as their tags show them
  } cases[] = {
      {"", {"WOOD", "Kids", "Wedding", "TRAVEL"}},
      {"de", {"HOLZ", "Kinder", "Hochzeit", "REISEN"}},
      {"fr", {"BOIS", "Enfants", "Mariage", "VOYAGE"}},
      {"es", {"MADERA", "Niños", "Boda", "VIAJES"}},
  };
  const std::vector<content::FrameGroup> groups = content::FrameLibraryDesigns();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const std::vector<content::Wording::Line> lines = GroupTagLines(c.language, groups);
    ASSERT_EQ(lines.size(), groups.size());
    for (const char* name : c.lettered) {
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const content::Wording::Line& l) {
        return l.text == QString::fromUtf8(name);
      })) << name;
    }
    for (const QString& misfit : content::LinesThatDoNotFit(lines, 1)) {
      ADD_FAILURE() << misfit.toStdString();
    }
  }
}

// A name too long for its tag is found in every style of lettering, even
// where the style may set it smaller.
TEST(FitCheckTest, FindsAGroupNameTooLongForItsTag) {
  std::vector<content::FrameGroup> groups = content::FrameLibraryDesigns();
  for (content::FrameGroup& group : groups) group.name = "Weihnachtsbilderrahmen";
  const std::vector<content::Wording::Line> lines = GroupTagLines("", groups);
  ASSERT_EQ(lines.size(), groups.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    EXPECT_FALSE(content::LineFits(lines[g], 1)) << g;
  }
}

// The check itself: a line fits only inside both its rectangle and its
// room, at the scale it is drawn at.
TEST(FitCheckTest, FindsWordsThatRunPastTheirRoom) {
  const QFont font = content::LabelFont(11);
  const double wide = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Frame a Photo"));
  const struct {
    const char* name;
    QRectF rect;
    QRectF room;
    int flags;
    bool fits;
  } cases[] = {
      {"roomy", QRectF(0, 0, wide + 20, 30), QRectF(0, 0, wide + 20, 30), Qt::AlignCenter, true},
      {"too narrow", QRectF(0, 0, wide - 8, 30), QRectF(0, 0, wide - 8, 30), Qt::AlignCenter,
       false},
      {"too low", QRectF(0, 0, wide + 20, 6), QRectF(0, 0, wide + 20, 6), Qt::AlignCenter, false},
      {"past the face", QRectF(0, 0, wide + 20, 30), QRectF(15, 0, wide + 20, 30),
       Qt::AlignLeft | Qt::AlignVCenter, false},
      {"wrapped onto too many lines", QRectF(0, 0, wide / 2, 20), QRectF(0, 0, wide / 2, 20),
       Qt::AlignLeft | Qt::TextWordWrap, false},
  };
  for (const auto& c : cases) {
    for (const int scale : {1, 2}) {
      const content::Wording::Line line{c.rect, c.room, QStringLiteral("Frame a Photo"), font,
                                        c.flags};
      EXPECT_EQ(content::LineFits(line, scale), c.fits) << c.name << " at " << scale << "x";
      EXPECT_EQ(content::LinesThatDoNotFit({line}, scale).size(), c.fits ? 0u : 1u) << c.name;
    }
  }
}

std::string LanguagePack(std::string_view language, int scale) {
  return StagePath({"GameArt", LanguageArtPackName(language, scale)});
}

QImage Straight(const QImage& image) {
  return image.convertToFormat(QImage::Format_ARGB32);
}

class LanguagePackTest : public ::testing::TestWithParam<const char*> {};

// A language's packs hold a words layer of exactly the pictures whose
// words differ from the stock ones; laid over the stock pictures, as the
// program lays them, they give the art drawn in that language.
TEST_P(LanguagePackTest, LayersOverTheStockArtGiveTheArtInTheLanguage) {
  const std::string language = GetParam();
  const DrawnLanguage& drawn = Drawn(language);
  std::vector<ArtSource> madeOver;
  std::vector<std::string> lettered;
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(std::to_string(scale) + "x");
    PackReader stock;
    ASSERT_EQ(OpenPackArchiveFile(
                  stock, StagePath({"GameArt", scale == 1 ? "lf_00.lf8" : "lf_00@2x.lf8"})),
              PackOpenResult::Opened);
    PackReader words;
    ASSERT_EQ(OpenPackArchiveFile(words, LanguagePack(language, scale)), PackOpenResult::Opened);
    const std::optional<QByteArray> record = ReadMember(words, kArtSourcesMember);
    ASSERT_TRUE(record.has_value());
    const Result<std::vector<ArtSource>> sources = ReadArtSources(*record);
    ASSERT_TRUE(sources) << sources.Reason();
    std::vector<std::string> members;
    for (const content::ArtPicture& picture : drawn.pictures[scale - 1]) {
      SCOPED_TRACE(picture.name);
      const std::optional<Image> layer = ExtractPackImage(words, picture.name);
      const std::optional<Image> stockPicture = ExtractPackImage(stock, picture.name);
      ASSERT_TRUE(stockPicture.has_value());
      // The picture as the program would show it, drawn in the language.
      const QImage expected = Straight(
          LoadImageData(content::EncodePng(picture.image, {0, content::PngFilter::None, 0})));
      if (!layer) {
        EXPECT_EQ(Straight(*stockPicture), expected) << "words differ, but no layer";
        continue;
      }
      members.push_back(picture.name);
      EXPECT_NE(Straight(*stockPicture), expected) << "a layer over the same words";
      EXPECT_EQ(Straight(LayeredOver(*stockPicture, *layer)), expected);
      if (scale == 1) {
        // The record names the stock picture the layer was made over.
        const std::optional<QByteArray> stockBytes = ReadMember(stock, picture.name);
        ASSERT_TRUE(stockBytes.has_value());
        EXPECT_EQ(RecordedCrc(*sources, picture.name), Crc32Of(*stockBytes));
      } else {
        // ... and at 2x, the 1x layer it was drawn with.
        PackReader single;
        ASSERT_EQ(OpenPackArchiveFile(single, LanguagePack(language, 1)), PackOpenResult::Opened);
        const std::optional<QByteArray> singleLayer = ReadMember(single, picture.name);
        CloseAllPackArchives(single);
        ASSERT_TRUE(singleLayer.has_value());
        EXPECT_EQ(RecordedCrc(*sources, picture.name), Crc32Of(*singleLayer));
      }
    }
    // At 2x the record also names the language's 1x splash.
    EXPECT_EQ(sources->size(), members.size() + (scale == 2 ? 1 : 0));
    if (scale == 1) lettered = members;
    EXPECT_EQ(members, lettered) << "the same pictures at both scales";
    CloseAllPackArchives(stock);
    CloseAllPackArchives(words);
  }
  // The words of every screen; no picture of numbers alone ("8 × 10", "30").
  for (const char* name : {"main_bg.png", "FramePhoto_bg.png", "options_bg.png", "loading.png"}) {
    EXPECT_NE(std::find(lettered.begin(), lettered.end(), name), lettered.end()) << name;
  }
  for (const ::lumenfold::Art numbers : {Art::Size8X10, Art::Quality30, Art::RotStep1}) {
    const std::string name(ArtName(numbers));
    EXPECT_EQ(std::find(lettered.begin(), lettered.end(), name), lettered.end()) << name;
  }
}

// A language's splash is the splash drawn in its words, at both scales, and
// its 2x pack names the 1x splash file its 2x splash was drawn with.
TEST_P(LanguagePackTest, TheSplashIsLetteredInTheLanguage) {
  const std::string language = GetParam();
  const DrawnLanguage& drawn = Drawn(language);
  const QImage english = LoadImageFile(StagePath({"GameArt", "SplashScreen.jpg"}));
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(std::to_string(scale) + "x");
    const std::optional<QByteArray> file =
        ReadWholeFile(StagePath({"GameArt", SplashName(language, scale)}));
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(file->startsWith("\xff\xd8"));
    const QImage splash = LoadImageData(*file);
    ASSERT_EQ(splash.size(), QSize(800, 600) * scale);
    // The JPEG of the picture drawn in the language, not the English one.
    const QImage drawnSplash = drawn.splashes[scale - 1].convertToFormat(splash.format());
    EXPECT_LT(MeanDifference(splash, drawnSplash), 1.5);
    if (scale == 1) {
      EXPECT_GT(MeanDifference(splash.copy(56, 300, 500, 200), english.copy(56, 300, 500, 200)),
                1.5);
      // Only the words differ: the framed picture is the English splash's.
      EXPECT_LT(MeanDifference(splash.copy(424, 126, 344, 258), english.copy(424, 126, 344, 258)),
                0.5);
      EXPECT_GT(qGray(splash.pixel(740, 588)), 180);
    }
  }
  PackReader twice;
  ASSERT_EQ(OpenPackArchiveFile(twice, LanguagePack(language, 2)), PackOpenResult::Opened);
  const std::optional<QByteArray> record = ReadMember(twice, kArtSourcesMember);
  CloseAllPackArchives(twice);
  ASSERT_TRUE(record.has_value());
  const Result<std::vector<ArtSource>> sources = ReadArtSources(*record);
  ASSERT_TRUE(sources) << sources.Reason();
  const std::optional<QByteArray> single =
      ReadWholeFile(StagePath({"GameArt", SplashName(language, 1)}));
  ASSERT_TRUE(single.has_value());
  EXPECT_EQ(RecordedCrc(*sources, SplashName(language, 1)), Crc32Of(*single));
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguagePackTest, ::testing::Values("de", "fr", "es"));

// Two more runs in this process, each on another number of threads, write
// the same bytes as the build did: the lettering of the art and the tags
// does not depend on what a thread drew before. Each run's list of written
// files names exactly the files it wrote.
TEST(GeneratorTest, RunsOnDifferentThreadCountsWriteIdenticalFiles) {
  for (const int threads : {3, 2}) {
    SCOPED_TRACE(threads);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string error;
    std::vector<std::string> written;
    content::GenerateOptions options;
    options.threads = threads;
    options.written = &written;
    ASSERT_TRUE(content::GenerateContent(dir.path().toStdString(), options, &error)) << error;
    const std::set<QString> fresh = FilesUnder(dir.path());
    ASSERT_GT(fresh.size(), 30u);
    std::set<QString> listed;
    for (const std::string& path : written) listed.insert(QString::fromStdString(path));
    EXPECT_EQ(listed.size(), written.size()) << "a file listed twice";
    EXPECT_EQ(listed, fresh);
    for (const QString& file : fresh) {
      SCOPED_TRACE(file.toStdString());
      const auto ours = ReadWholeFile(JoinPath(dir.path().toStdString(), {file.toStdString()}));
      const auto staged = ReadWholeFile(StagePath({file.toStdString()}));
      ASSERT_TRUE(ours.has_value() && staged.has_value());
      EXPECT_TRUE(*ours == *staged);
    }
  }
}

// A group the generator no longer draws leaves the stage with its index;
// what it never listed, and anything outside, stays.
TEST(GeneratorTest, WhatAnEarlierRunWroteAndThisOneDidNotIsRemoved) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string stage = JoinPath(dir.path().toStdString(), {"stage"});
  // Creates the parent folders first, so the paths below can be given in any order.
  const auto write = [&](const std::string& path) {
    const std::string full = JoinPath(dir.path().toStdString(), {path});
    ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(full)).path()));
    ASSERT_TRUE(WriteFileAtomically(full, "x"));
  };
  for (const char* path : {"stage/6X4/Classic/frame.pak", "stage/6X4/Classic/tag.bmp",
                           "stage/6X4/Classic/TAGS/Oak.lf0", "stage/6X4/Wood/frame.pak",
                           "stage/6X4/Mine/frame.pak", "outside.txt"}) {
    write(path);
  }
  // The earlier list mixes cases: two Classic files no longer drawn, a Wood file still drawn, two
  // paths that lead out of the stage, a folder in place of a file, and an empty line.
  const QByteArray previous =
      "6X4/Classic/frame.pak\n6X4/Classic/tag.bmp\n6X4/Wood/frame.pak\n../outside.txt\n"
      "/etc/hostname\n6X4/Mine\n\n";
  content::RemoveStaleContent(stage, previous, {"6X4/Wood/frame.pak", "GameArt/lf_00.lf8"});

  const auto exists = [&](const std::string& path) {
    return QFileInfo::exists(QString::fromStdString(JoinPath(dir.path().toStdString(), {path})));
  };
  // The whole folder goes, including TAGS/Oak.lf0, which the earlier list does not name. Mine
  // stays, because its own file was not listed, and 6X4 stays because it still holds groups.
  EXPECT_FALSE(exists("stage/6X4/Classic"));
  EXPECT_TRUE(exists("stage/6X4/Wood/frame.pak"));
  EXPECT_TRUE(exists("stage/6X4/Mine/frame.pak"));
  EXPECT_TRUE(exists("outside.txt"));
  EXPECT_TRUE(exists("stage/6X4"));
}

// An ordinary file stands where the output folder should be, so no folder can be made there. The
// run has to return false and also say why.
TEST(GeneratorTest, RefusesAnOutputItCannotWrite) {
  QTemporaryDir dir;
  const std::string blocked = JoinPath(dir.path().toStdString(), {"file"});
  ASSERT_TRUE(WriteFileAtomically(blocked, "not a folder"));
  std::string error;
  EXPECT_FALSE(content::GenerateContent(blocked, {1, true, nullptr}, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace lumenfold
