#include "model/frame_library.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <algorithm>

#include "base/files.h"
#include "base/image_shrink.h"
#include "base/paths.h"
#include "base/png_rows.h"
#include "base/text_codec.h"
#include "formats/pack_archive.h"
#include "formats/pack_writer.h"
#include "model/composition_ops.h"
#include "model/edit_history.h"
#include "model/frame_browser_state.h"
#include "model/settings.h"
#include "support/file_contents.h"
#include "support/frame_fixtures.h"

namespace lumenfold {
namespace {

using testing::CachedThumbnails;
using testing::FilesBelow;
using testing::FrameSpec;
using testing::NumberedFrames;
using testing::SolidImageFile;
using testing::TempInstall;
using testing::WriteFramePack;
using testing::WriteGroupInAllSizes;

// The names of a folder in the order the file system lists them.
std::vector<std::string> RawListing(const std::string& folder) {
  // Reads the folder with readdir so the expected order comes from the file system and not from a
  // sorted Qt listing. The entries "." and ".." are included, and callers must drop them.
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  // A folder that cannot be opened gives an empty list, and there is no handle to close.
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  closedir(dir);
  return names;
}

// Gives the tests a temporary install and short names for its parts. The accessors return
// references into the install's program, so a change made through one is seen by the library code
// under test.
class FrameLibraryTest : public ::testing::Test {
 protected:
  std::string Install() const { return install.program.settings.installFolder; }
  Program& program() { return install.program; }
  FrameLibrary& library() { return install.program.frames; }
  Composition& composition() { return install.program.composition; }
  std::string Path(std::initializer_list<std::string_view> parts) const {
    return JoinPath(Install(), parts);
  }
  // Opens the group from the 6X4 tree, counting the notices drawn.
  int OpenGroup(std::string_view group) {
    // The callback is called when the index has to be built, so the result is 1 for a build and 0
    // when the existing index was read. The callback must run the build itself, or no thumbnails
    // would be made.
    int notices = 0;
    OpenFrameGroup(program().Creation(), "6X4", group, [&](TagIndexBuild& build) {
      ++notices;
      build.Run();
    });
    return notices;
  }

  TempInstall install;
};

TEST_F(FrameLibraryTest, ScanKeepsTheListingOrderAndSkipsDotNames) {
  for (const char* group : {"Wood", "Floral", "Kids", ".hidden", "Zebra"}) {
    QDir().mkpath(PathToQString(Path({"6X4", group})));
  }
  // A plain file beside the group folders; the scan lists it as a group too, since it filters on
  // the name and not on the kind of entry.
  install.WriteFile("6X4/notes.txt", "not a group");
  install.WriteFile("6X4/Wood/tag.bmp", SolidImageFile(300, 200, Qt::red, "BMP"));
  // Floral has no tag; Kids's tag comes after it and still loads.
  install.WriteFile("6X4/Kids/tag.bmp", SolidImageFile(96, 64, Qt::blue, "BMP"));
  // A tag file that is not a picture must leave a null tag and not stop the scan.
  install.WriteFile("6X4/Zebra/tag.bmp", "not a picture");

  ScanFrameGroups(library(), Install(), "6X4");

  std::vector<std::string> expected;
  for (const std::string& name : RawListing(Path({"6X4"}))) {
    if (name.front() != '.') expected.push_back(name);
  }
  // Wood, Floral, Kids, Zebra and notes.txt make five; .hidden is left out. Checking the count
  // first guards against an empty listing matching an empty result.
  ASSERT_EQ(expected.size(), 5u);
  EXPECT_EQ(library().groupNames, expected);
  EXPECT_EQ(library().groupCount, 5);
  ASSERT_EQ(library().groupTags.size(), 5u);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Image& tag = library().groupTags[i];
    const bool hasTag = expected[i] == "Wood" || expected[i] == "Kids";
    EXPECT_EQ(!tag.isNull(), hasTag) << expected[i];
    if (!hasTag) continue;
    // The sources are 300 x 200 and 96 x 64, so one was shrunk and the other enlarged to the same
    // tag size.
    EXPECT_EQ(tag.size(), QSize(192, 128)) << expected[i];
    EXPECT_EQ(tag.pixelColor(96, 64), expected[i] == "Wood" ? QColor(Qt::red) : QColor(Qt::blue));
  }
}

TEST_F(FrameLibraryTest, ScanOfAMissingOrOverfullSizeFolder) {
  // The size folder does not exist yet, which must give no groups and not an error.
  ScanFrameGroups(library(), Install(), "6X4");
  EXPECT_EQ(library().groupCount, 0);
  EXPECT_TRUE(library().groupNames.empty());

  // 120 folders against a limit of 100. Which ones are kept depends on the file system's order, so
  // the test checks the counts and not the names.
  for (int i = 0; i < 120; ++i) QDir().mkpath(PathToQString(Path({"6X4", std::to_string(i)})));
  ScanFrameGroups(library(), Install(), "6X4");
  EXPECT_EQ(library().groupCount, 100);
  EXPECT_EQ(library().groupNames.size(), 100u);
  EXPECT_EQ(library().groupTags.size(), 100u);
}

TEST_F(FrameLibraryTest, FirstOpeningBuildsTheIndexAndTheSecondOnlyReadsIt) {
  const std::vector<FrameSpec> frames = NumberedFrames(14);
  WriteFramePack(install, "6X4", "Wood", frames);

  // The group has no index folder yet, so this opening must build one and give one notice.
  EXPECT_EQ(OpenGroup("Wood"), 1);
  EXPECT_EQ(composition().frameGroup, "Wood");
  EXPECT_EQ(composition().frameCount, 14);
  std::vector<std::string> tagFiles = CachedThumbnails(Path({"6X4", "Wood", "TAGS"}));
  ASSERT_EQ(tagFiles.size(), 14u);
  for (std::size_t i = 0; i < 14; ++i) {
    // The zero in front of single digits keeps text order equal to number order, so tagFiles[i]
    // belongs to frames[i]: f09 comes before f10.
    EXPECT_EQ(tagFiles[i], "f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".lf0");
    const Image& thumb = library().frameThumbs[i];
    ASSERT_EQ(thumb.size(), QSize(192, 128));
    EXPECT_EQ(thumb.pixelColor(100, 60).rgb(), frames[i].color.rgb());
    // The cached files are ordinary pictures under another extension and can be loaded by their
    // content.
    EXPECT_EQ(LoadImageFile(Path({"6X4", "Wood", "TAGS", tagFiles[i]})).size(), QSize(192, 128));
  }
  // The exact list shows that the busy cursor was set once and taken back once, with no other
  // service called.
  const std::vector<std::string> busy = {"BeginBusyCursor " + Path({"GameArt", "wait3d.ani"}),
                                         "EndBusyCursor"};
  EXPECT_EQ(install.services.calls, busy);

  // The pack as it was, but every cached thumbnail another colour: the
  // second opening must take every thumbnail from the index.
  for (const std::string& name : tagFiles) {
    // Magenta replaces the thumbnails on disk while the pack stays the same, so a magenta result
    // can only have come from the cached files.
    install.WriteFile("6X4/Wood/TAGS/" + name, SolidImageFile(192, 128, Qt::magenta, "PNG"));
  }
  // Emptied so that thumbnails left in memory from the first opening cannot pass for freshly read
  // ones.
  library().frameThumbs.clear();

  EXPECT_EQ(OpenGroup("Wood"), 0);
  ASSERT_EQ(library().frameThumbs.size(), 14u);
  for (std::size_t i = 0; i < 14; ++i) {
    EXPECT_EQ(library().frameThumbs[i].pixelColor(100, 60), QColor(Qt::magenta));
  }
  // Begin and end calls must balance, or the program would be left showing a busy cursor.
  EXPECT_EQ(install.services.busyCursorDepth, 0);
}

// A picture whose every pixel differs from its neighbours, with alpha, so
// that a row decoded from the wrong filter or left from the previous frame
// changes the thumbnail.
Image PatternedFrame(int width, int height, int seed, QImage::Format format) {
  Image image(width, height, format);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int v = x * 7 + y * 13 + seed * 31;
      image.setPixel(x, y,
                     qRgba(v & 0xff, (v >> 3) & 0xff, (x * y + seed) & 0xff,
                           format == QImage::Format_ARGB32 ? (128 + x + seed) & 0xff : 0xff));
    }
  }
  return image;
}

QByteArray EncodedAs(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format));
  return bytes;
}

// The index decodes a frame's PNG without libpng where it can, and the rest
// as before: each thumbnail is the frame libpng (or the image reader)
// decodes, one column narrower, shrunk. Frames of one size and format in a
// row decode into the same lent buffers on one thread.
TEST_F(FrameLibraryTest, ThumbnailsAreTheFramesAsLibpngDecodesThemShrunk) {
  const int w = 240;
  const int h = 170;
  std::vector<PackInput> members = {
      {"a_rgba.png", EncodedAs(PatternedFrame(w, h, 1, QImage::Format_ARGB32), "PNG")},
      {"b_rgba.png", EncodedAs(PatternedFrame(w, h, 2, QImage::Format_ARGB32), "PNG")},
      {"c_rgb.png", EncodedAs(PatternedFrame(w, h, 3, QImage::Format_RGB32), "PNG")},
      {"d_rgb.png", EncodedAs(PatternedFrame(w, h, 4, QImage::Format_RGB32), "PNG")},
      {"e_palette.png",
       EncodedAs(PatternedFrame(w, h, 5, QImage::Format_RGB32)
                     .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither),
                 "PNG")},
      {"f_deep.png",
       EncodedAs(
           PatternedFrame(w, h, 6, QImage::Format_ARGB32).convertToFormat(QImage::Format_RGBA64),
           "PNG")},
      {"g_rgba.png", EncodedAs(PatternedFrame(w, h, 7, QImage::Format_ARGB32), "PNG")},
      {"h_bitmap.bmp", EncodedAs(PatternedFrame(w, h, 8, QImage::Format_RGB32), "BMP")},
      {"i_other_size.png", EncodedAs(PatternedFrame(w + 9, h, 9, QImage::Format_ARGB32), "PNG")},
      {"j_rgba.png", EncodedAs(PatternedFrame(w, h, 10, QImage::Format_ARGB32), "PNG")},
  };
  const std::string folder = Path({"6X4", "Mixed"});
  ASSERT_TRUE(MakeFolder(folder));
  ASSERT_TRUE(WritePack(JoinPath(folder, {"frame.pak"}), members));

  for (const int threads : {1, 3}) {
    SCOPED_TRACE(threads);
    ASSERT_TRUE(QDir(PathToQString(Path({"6X4", "Mixed", "TAGS"}))).removeRecursively());
    library().decodeThreads = threads;
    ASSERT_EQ(OpenGroup("Mixed"), 1);
    ASSERT_EQ(library().frameThumbs.size(), members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      const PackInput& member = members[i];
      std::optional<Image> decoded = DecodePngRowsWithLibpng(member.bytes, {});
      if (!decoded) decoded = LoadImageData(member.bytes);
      ASSERT_FALSE(decoded->isNull()) << member.name;
      const Image narrowed = decoded->copy(0, 0, decoded->width() - 1, decoded->height());
      const Image expected = ShrinkImage(narrowed, kThumbWidth, kThumbHeight, 1);
      EXPECT_EQ(library().frameThumbs[i], expected) << member.name;
    }
  }
}

// Frames added to a group's pack after its index was built are indexed on
// the next opening; an index that records no pack is read as it stands.
TEST_F(FrameLibraryTest, AnIndexIsBuiltAgainWhenItsPackChanged) {
  // The first opening builds the index from this pack, and the second one must find the index
  // still matches it.
  WriteFramePack(install, "6X4", "Wood", NumberedFrames(2));
  EXPECT_EQ(OpenGroup("Wood"), 1);
  EXPECT_EQ(OpenGroup("Wood"), 0) << "an unchanged pack is not indexed again";

  const std::vector<FrameSpec> grown = NumberedFrames(3);
  // The pack is written again with a third frame, so the index no longer matches its pack and has
  // to be built anew.
  WriteFramePack(install, "6X4", "Wood", grown);
  EXPECT_EQ(OpenGroup("Wood"), 1);
  ASSERT_EQ(library().frameThumbs.size(), 3u);
  EXPECT_EQ(library().frameThumbs[2].pixelColor(100, 60).rgb(), grown[2].color.rgb());
  EXPECT_EQ(CachedThumbnails(Path({"6X4", "Wood", "TAGS"})),
            (std::vector<std::string>{"f00.lf0", "f01.lf0", "f02.lf0"}));

  // Removes the note of which pack the index was built from. With nothing to compare against, the
  // index is used even though the pack now has four frames.
  ASSERT_TRUE(RemoveFile(Path({"6X4", "Wood", "TAGS", std::string(kTagIndexSourceName)})));
  WriteFramePack(install, "6X4", "Wood", NumberedFrames(4));
  EXPECT_EQ(OpenGroup("Wood"), 0);
  // The fourth frame has no cached file in that older index, so it is listed without a thumbnail.
  EXPECT_TRUE(library().frameThumbs[3].isNull());
}

// The program may end while a build runs: the stopped build counts what it
// did, and the next opening builds the index again.
TEST_F(FrameLibraryTest, ABuildCutShortIsBuiltAgainOnTheNextOpening) {
  WriteFramePack(install, "6X4", "Wood", NumberedFrames(5));
  std::size_t doneWhenStopped = 99;
  OpenFrameGroup(program().Creation(), "6X4", "Wood", [&](TagIndexBuild& build) {
    EXPECT_EQ(build.FrameCount(), 5u);
    build.Stop();
    build.Run();
    doneWhenStopped = build.FramesDone();
    EXPECT_FALSE(build.Complete());
  });
  EXPECT_EQ(doneWhenStopped, 0u);
  EXPECT_EQ(testing::ReadWholeFile(Path({"6X4", "Wood", "TAGS", std::string(kTagIndexSourceName)})),
            QByteArray("unfinished\n"));

  std::size_t doneWhenRun = 0;
  OpenFrameGroup(program().Creation(), "6X4", "Wood", [&](TagIndexBuild& build) {
    build.Run();
    doneWhenRun = build.FramesDone();
    EXPECT_TRUE(build.Complete());
  });
  EXPECT_EQ(doneWhenRun, 5u);
  EXPECT_EQ(CachedThumbnails(Path({"6X4", "Wood", "TAGS"})).size(), 5u);
  EXPECT_EQ(OpenGroup("Wood"), 0) << "a finished build is read from then on";
  EXPECT_EQ(library().frameThumbs[4].pixelColor(100, 60).rgb(), NumberedFrames(5)[4].color.rgb());
}

TEST_F(FrameLibraryTest, AnExistingEmptyIndexShowsNothingAndIsNotRebuilt) {
  WriteFramePack(install, "6X4", "Wood", NumberedFrames(3));
  // An index folder with no record of its pack is taken as it stands, so no notice appears and the
  // three frames get null thumbnails.
  ASSERT_TRUE(MakeFolder(Path({"6X4", "Wood", "TAGS"})));

  EXPECT_EQ(OpenGroup("Wood"), 0);
  EXPECT_EQ(composition().frameCount, 3);
  ASSERT_EQ(library().frameThumbs.size(), 3u);
  for (const Image& thumb : library().frameThumbs) EXPECT_TRUE(thumb.isNull());
  // The opening must not add files to the folder either.
  EXPECT_TRUE(CachedThumbnails(Path({"6X4", "Wood", "TAGS"})).empty());
}

TEST_F(FrameLibraryTest, AGroupOpenedFromAnotherSizeKeepsItsIndexInThe6X4Tree) {
  // The two trees hold packs with the same member names but different shapes, 60 x 40 and 40 x 60.
  WriteFramePack(install, "6X4", "Wood", NumberedFrames(2), 60, 40);
  WriteFramePack(install, "4X6", "Wood", NumberedFrames(2), 40, 60);

  // Opened without a callback, so the index has to be built by the call itself.
  OpenFrameGroup(program().Creation(), "4X6", "Wood");
  EXPECT_EQ(composition().frameCount, 2);
  EXPECT_EQ(CachedThumbnails(Path({"6X4", "Wood", "TAGS"})),
            (std::vector<std::string>{"f00.lf0", "f01.lf0"}));
  // No second index may appear beside the 4X6 pack, as the 6X4 one serves the group in the other
  // sizes.
  EXPECT_FALSE(FileExists(Path({"4X6", "Wood", "TAGS"})));
}

TEST_F(FrameLibraryTest, FramesSortIgnoringCase) {
  // Capitals are mixed in so that a plain byte sort would fail: it would put "ALPHA2.png",
  // "Alpha.png" and "Delta.png" before the lower-case names.
  const std::vector<FrameSpec> frames = {{"beta.png", Qt::red},  {"Alpha.png", Qt::red},
                                         {"gamma.png", Qt::red}, {"ALPHA2.png", Qt::red},
                                         {"Delta.png", Qt::red}, {"alph.png", Qt::red}};
  WriteFramePack(install, "6X4", "Wood", frames);
  OpenGroup("Wood");
  // With case ignored, "alph.png" precedes "Alpha.png" because the dot sorts before a letter, and
  // "Alpha.png" precedes "ALPHA2.png" because the dot sorts before the digit.
  EXPECT_EQ(library().frameNames, (std::vector<std::string>{"alph.png", "Alpha.png", "ALPHA2.png",
                                                            "beta.png", "Delta.png", "gamma.png"}));
}

TEST_F(FrameLibraryTest, APackOfMoreThanAThousandMembersListsTheFirstThousand) {
  std::vector<PackInput> members;
  // 1005 members, five over the limit, each with a one-byte body that cannot decode as a picture.
  for (int i = 0; i < 1005; ++i) members.push_back({"m" + std::to_string(i) + ".png", "x"});
  const std::string folder = Path({"6X4", "Big"});
  ASSERT_TRUE(MakeFolder(folder));
  ASSERT_TRUE(WritePack(JoinPath(folder, {"frame.pak"}), members));

  OpenGroup("Big");
  EXPECT_EQ(composition().frameCount, 1000);
  EXPECT_EQ(library().frameNames.size(), 1000u);
  // The thumbnail list stays as long as the name list although nothing decoded, so one index works
  // for both.
  EXPECT_EQ(library().frameThumbs.size(), 1000u);
  // Checked with the pack's own name comparison, the order the library's list has to keep.
  EXPECT_TRUE(std::is_sorted(
      library().frameNames.begin(), library().frameNames.end(),
      [](const std::string& a, const std::string& b) { return PackNameLess(a, b); }));
  // None of them is a picture: no thumbnail and no cached file.
  EXPECT_TRUE(CachedThumbnails(Path({"6X4", "Big", "TAGS"})).empty());
}

TEST_F(FrameLibraryTest, AGroupWithoutAPackHasNoFramesWhateverWasOpenBefore) {
  WriteFramePack(install, "6X4", "Wood", NumberedFrames(4));
  QDir().mkpath(PathToQString(Path({"6X4", "Empty"})));
  // Opening a group with four frames first leaves lists behind that the next opening has to clear.
  OpenGroup("Wood");
  ASSERT_EQ(composition().frameCount, 4);

  // With no index folder the build still starts and gives its notice, though there are no frames
  // to go through.
  EXPECT_EQ(OpenGroup("Empty"), 1);
  EXPECT_EQ(composition().frameGroup, "Empty");
  EXPECT_EQ(composition().frameCount, 0);
  EXPECT_TRUE(library().frameNames.empty());
  EXPECT_TRUE(library().frameThumbs.empty());
}

TEST_F(FrameLibraryTest, HostileNamesWriteNothingOutsideTheIndex) {
  // Member names with folder parts, in both slash styles, and one with a leading dot, next to a
  // plain one.
  const std::vector<FrameSpec> frames = {{"../escaped.png", Qt::red},
                                         {"..\\escaped2.png", Qt::red},
                                         {"sub/../../escaped3.png", Qt::red},
                                         {".hidden.png", Qt::red},
                                         {"ok.png", Qt::green}};
  WriteFramePack(install, "6X4", "Wood", frames);
  const std::string root = PathFromQString(install.dir.path());
  // Lists the files of the whole temporary folder, not just the group's, so a thumbnail written
  // elsewhere in it would show up below.
  const std::vector<std::string> before = FilesBelow(root);

  OpenGroup("Wood");
  EXPECT_EQ(composition().frameCount, 5);
  std::vector<std::string> expected = before;
  // Three files are expected: the thumbnail of the plain name, the record of the pack, and the
  // name whose folder parts were flattened. The three names that begin with a dot get no file.
  expected.push_back("app/6X4/Wood/TAGS/ok.lf0");
  expected.push_back("app/6X4/Wood/TAGS/built-from.txt");
  // Folder parts are flattened into the one index folder.
  expected.push_back("app/6X4/Wood/TAGS/sub_.._.._escaped3.lf0");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesBelow(root), expected);
  // The thumbnails are shown all the same; only the hidden ones' files are
  // not written.
  for (const Image& thumb : library().frameThumbs) EXPECT_FALSE(thumb.isNull());

  // A group name that climbs out of the tree opens nothing at all.
  OpenGroup("../6X4/Wood");
  // The count drops from 5 to 0, so a refused group also clears what was open before.
  EXPECT_EQ(composition().frameCount, 0);
  EXPECT_EQ(FilesBelow(root), expected);
  // Loading a frame by name refuses the climbing group as well, although the path would lead to an
  // existing pack with that member.
  EXPECT_FALSE(LoadNamedSizeFrame(program().packs, program().settings.installFolder,
                                  program().composition, "6X4", "../6X4/Wood", "ok.png"));
}

TEST(TagFileNameTest, ReplacesTheLastThreeCharactersOfSafeNames) {
  struct Case {
    std::string_view member;
    std::optional<std::string> tag;
    std::string label;
  };
  // The tag name swaps the last three characters for lf0, so "Oak.png" gives "Oak.lf0" and "abc"
  // is replaced whole. Names under three characters or with a leading dot get none, and slashes of
  // both kinds become underscores. The label drops the extension with its dot and keeps slashes as
  // they are.
  const std::vector<Case> cases = {
      {"Oak.png", "Oak.lf0", "Oak"},
      {"Birch Bark.jpg", "Birch Bark.lf0", "Birch Bark"},
      {"abc", "lf0", ""},
      {"ab", std::nullopt, ""},
      {"../x.png", std::nullopt, "../x"},
      {".x.png", std::nullopt, ".x"},
      {"a/b.png", "a_b.lf0", "a/b"},
      {"a\\b.png", "a_b.lf0", "a\\b"},
      {"frames/Gilt.png", "frames_Gilt.lf0", "frames/Gilt"},
      {"/x.png", "_x.lf0", "/x"},
      {"./x.png", std::nullopt, "./x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TagFileName(c.member), c.tag) << c.member;
    EXPECT_EQ(FrameLabel(c.member), c.label) << c.member;
  }
}

// Starts from an opened group of two frames, a.png in red at index 0 and b.png in green at index
// 1, so a pixel's colour tells which frame a size holds.
class FrameLoadTest : public FrameLibraryTest {
 protected:
  void SetUp() override {
    WriteGroupInAllSizes(install, "Wood", {{"a.png", Qt::red}, {"b.png", Qt::green}});
    // The 10X8 pack lacks b.png.
    WriteFramePack(install, "10X8", "Wood", {{"a.png", Qt::red}});
    OpenGroup("Wood");
    // Sets the canvas up for the composition's own print size, which the fitted display frame
    // depends on.
    ApplyPrintSize(composition(), std::int32_t(composition().printSize));
  }
  // Position of 10X8 in sizeFrames, the one size whose pack has no b.png.
  static constexpr std::size_t k10X8 = 1;
};

TEST_F(FrameLoadTest, AMemberLoadsOneColumnNarrower) {
  WriteFramePack(install, "8X10", "Big", {{"wide.png", Qt::blue}}, 1800, 1200);
  const Result<Image> frame = LoadNamedSizeFrame(program().packs, program().settings.installFolder,
                                                 program().composition, "8X10", "Big", "wide.png");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->size(), QSize(1799, 1200));
  EXPECT_EQ(composition().frameName, "wide.png");
  EXPECT_FALSE(LoadNamedSizeFrame(program().packs, program().settings.installFolder,
                                  program().composition, "8X10", "Big", "missing.png"));
  EXPECT_EQ(composition().frameName, "missing.png");
  // The failures say which kind they are.
  const Result<Image> missing =
      LoadNamedSizeFrame(program().packs, program().settings.installFolder, program().composition,
                         "8X10", "Big", "missing.png");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.ErrorKind(), ErrorCode::NotFound);
  EXPECT_NE(missing.Reason().find("missing.png"), std::string::npos) << missing.Reason();
  const Result<Image> climbing =
      LoadNamedSizeFrame(program().packs, program().settings.installFolder, program().composition,
                         "8X10", "../8X10/Big", "wide.png");
  ASSERT_FALSE(climbing);
  EXPECT_EQ(climbing.ErrorKind(), ErrorCode::Refused);
}

TEST_F(FrameLoadTest, ASizeWhosePackLacksTheFrameKeepsItsPreviousFrame) {
  // The first pick gives the four sizes the red frame, which the second pick can then replace or
  // leave.
  ASSERT_TRUE(PickBrowserFrame(program().Creation(), 0));
  EXPECT_EQ(composition().frameName, "a.png");
  for (const SizeFrame& frame : composition().sizeFrames) {
    // The 60 x 40 member comes out 59 wide, by the same one-column rule as above.
    ASSERT_EQ(frame.Pixels().size(), QSize(59, 40));
    EXPECT_EQ(frame.Pixels().pixelColor(10, 10), QColor(Qt::red));
  }
  EXPECT_EQ(composition().displayFrame.size(), QSize(500, 332));

  ASSERT_TRUE(PickBrowserFrame(program().Creation(), 1));
  EXPECT_EQ(composition().frameName, "b.png");
  for (std::size_t i = 0; i < 4; ++i) {
    // The size without b.png keeps red from the first pick while the other three turn green. A
    // missing member must not blank a size.
    EXPECT_EQ(composition().sizeFrames[i].Pixels().pixelColor(10, 10),
              QColor(i == k10X8 ? Qt::red : Qt::green))
        << kPrintSizes[i].label;
  }
  EXPECT_EQ(composition().displayFrame.pixelColor(250, 160), QColor(Qt::green));

  // At 10X8 the display frame is made from the frame that size kept.
  composition().printSize = PrintSize::Size10X8;
  // The canvas size has to be updated before the frame is fitted to it, as the fit uses
  // canvasWidth and canvasHeight.
  ApplyPrintSize(composition(), std::int32_t(PrintSize::Size10X8));
  composition().displayFrame =
      FitFrameToCanvas(composition().sizeFrames[k10X8].Pixels(),
                       QSize(composition().canvasWidth, composition().canvasHeight));
  EXPECT_EQ(composition().displayFrame.pixelColor(250, 200), QColor(Qt::red));
}

// Only the size on the canvas decodes at a pick; the others decode when
// first drawn, and then hold what they would have held had they decoded at
// once: a size whose pack lacks the member, or where it does not decode,
// keeps its frame from before the pick.
TEST_F(FrameLoadTest, OtherSizesDecodeWhenDrawnAndKeepTheirFrameWhenTheMemberFails) {
  constexpr std::size_t k8X10 = 0;
  constexpr std::size_t k6X4 = 3;
  ASSERT_TRUE(WritePack(
      Path({"8X10", "Wood", "frame.pak"}),
      {{"a.png", SolidImageFile(60, 40, Qt::red)}, {"b.png", QByteArray("not a picture")}}));
  ASSERT_EQ(composition().printSize, PrintSize::Size6X4);

  ASSERT_TRUE(PickBrowserFrame(program().Creation(), 0));
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(composition().sizeFrames[i].IsDecoded(), i == k6X4) << kPrintSizes[i].label;
    EXPECT_TRUE(composition().sizeFrames[i].HasFrame()) << kPrintSizes[i].label;
  }
  EXPECT_EQ(composition().displayFrame.pixelColor(250, 160), QColor(Qt::red));

  // Stepped to b.png with none of the other sizes drawn in between.
  ASSERT_TRUE(StepFrame(program().frames, program().settings, program().composition, +1));
  EXPECT_EQ(composition().frameName, "b.png");
  EXPECT_TRUE(composition().sizeFrames[k6X4].IsDecoded());
  EXPECT_FALSE(composition().sizeFrames[k10X8].IsDecoded());
  EXPECT_EQ(composition().displayFrame.pixelColor(250, 160), QColor(Qt::green));
  for (std::size_t i = 0; i < 4; ++i) {
    const bool keepsA = i == k10X8 || i == k8X10;
    EXPECT_EQ(composition().sizeFrames[i].Pixels().pixelColor(10, 10),
              QColor(keepsA ? Qt::red : Qt::green))
        << kPrintSizes[i].label;
    EXPECT_TRUE(composition().sizeFrames[i].IsDecoded());
  }
}

// A frame held before any pick stays when no pack lists the member.
TEST_F(FrameLoadTest, AFrameFromBeforeSurvivesPicksItsPackLacks) {
  Image blue = MakeBlankImage(30, 20, PixelFormat::Argb32);
  blue.fill(Qt::blue);
  // An image assigned directly is a decoded frame with no pack member behind it.
  composition().sizeFrames[k10X8] = blue;
  ASSERT_TRUE(PickBrowserFrame(program().Creation(), 1));  // b.png: not in the 10X8 pack
  // Still decoded right after the pick: the pack does not list the member, so there is nothing to
  // wait for and the blue image stays.
  EXPECT_TRUE(composition().sizeFrames[k10X8].IsDecoded());
  EXPECT_EQ(composition().sizeFrames[k10X8].Pixels().pixelColor(5, 5), QColor(Qt::blue));
}

TEST_F(FrameLoadTest, StepFrameWrapsAroundBothEnds) {
  struct Case {
    int from;
    int direction;
    int to;
  };
  for (const Case c :
       {Case{1, +1, 0}, Case{0, -1, 1}, Case{0, +1, 1}, Case{1, -1, 0}, Case{-1, +1, 0}}) {
    composition().frameIndex = c.from;
    EXPECT_TRUE(
        StepFrame(program().frames, program().settings, program().composition, c.direction));
    EXPECT_EQ(composition().frameIndex, c.to) << c.from << " " << c.direction;
    EXPECT_EQ(composition().frameName, library().frameNames[std::size_t(c.to)]);
    EXPECT_EQ(composition().sizeFrames[0].Pixels().pixelColor(5, 5),
              QColor(c.to == 0 ? Qt::red : Qt::green));
  }
}

// Undo steps keep a frame as its member, not its decoded pixels: stepping
// through a group keeps neither the full frames it passed by nor their
// canvas copies, and coming back remakes the canvas copy as it was shown.
TEST_F(FrameLoadTest, UndoStepsOfFrameStepsHoldNoFramesAndBringThemBack) {
  ApplyPrintSize(composition(), std::int32_t(PrintSize::Size6X4));
  const std::size_t shown = SizeIndex(PrintSize::Size6X4);
  composition().frameIndex = 0;
  ASSERT_TRUE(ReloadSizeFrames(library(), program().settings, composition()));
  ASSERT_TRUE(composition().sizeFrames[shown].IsDecoded());
  CanvasState canvas;
  EditHistory history;
  EXPECT_TRUE(
      SameCreation(TakeSnapshot(composition(), canvas, library()).composition, composition()))
      << "a snapshot shows the same frame as the creation it was taken of";
  std::vector<Image> displayFrames;
  for (int step = 0; step < 3; ++step) {
    displayFrames.push_back(composition().displayFrame.copy());
    EditSnapshot before = TakeSnapshot(composition(), canvas, library());
    ASSERT_TRUE(StepFrame(library(), program().settings, composition(), +1));
    EXPECT_TRUE(RecordEdit(history, std::move(before), composition()));
  }
  ASSERT_FALSE(displayFrames.front().isNull());
  for (const EditSnapshot& kept : history.undo) {
    for (const SizeFrame& frame : kept.composition.sizeFrames)
      EXPECT_TRUE(frame.HeldPixels().isNull());
    EXPECT_TRUE(kept.composition.displayFrame.isNull());
  }
  EXPECT_EQ(HistoryImageBytes(history, composition()), 0u);

  for (int step = 2; step >= 0; --step) {
    ASSERT_TRUE(UndoEdit(history, composition(), canvas, library()));
    EXPECT_EQ(composition().frameIndex, step % 2);
    EXPECT_EQ(composition().displayFrame, displayFrames[std::size_t(step)]) << step;
    EXPECT_EQ(composition().sizeFrames[shown].Pixels().pixelColor(5, 5),
              QColor(step % 2 == 0 ? Qt::red : Qt::green));
  }
  // Nothing was left to undo once the first frame was back, and redo
  // still returns to the last.
  EXPECT_FALSE(UndoEdit(history, composition(), canvas, library()));
  for (int step = 0; step < 3; ++step)
    ASSERT_TRUE(RedoEdit(history, composition(), canvas, library()));
  EXPECT_EQ(composition().frameIndex, 1);
  EXPECT_EQ(composition().sizeFrames[shown].Pixels().pixelColor(5, 5), QColor(Qt::green));
}

// A run of outputs decodes a member once: the next frame of the same
// member takes the kept pixels, another member or a rewritten pack decodes
// anew, once the kept frame is let go, and a member that does not decode
// keeps nothing. A library that keeps no frame for the next output holds
// none.
TEST_F(FrameLoadTest, OutputFramesOfTheSameMemberDecodeOnce) {
  FrameLibrary& memo = library();
  memo.keepsOutputFrame = true;
  auto decoded = [&](const char* member) {
    SizeFrame frame;
    frame.Pick({Install(), "6X4", "Wood", member});
    DecodeOutputFrame(memo, frame);
    return frame.Pixels();
  };
  const Image first = decoded("a.png");
  ASSERT_EQ(first.pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(decoded("a.png").cacheKey(), first.cacheKey()) << "decoded again";
  EXPECT_EQ(decoded("b.png").pixelColor(5, 5), QColor(Qt::green));
  EXPECT_NE(decoded("a.png").cacheKey(), first.cacheKey()) << "the memo holds b.png now";
  const qint64 kept = decoded("a.png").cacheKey();
  WriteFramePack(install, "6X4", "Wood", {{"a.png", Qt::blue}});
  EXPECT_EQ(decoded("a.png").pixelColor(5, 5), QColor(Qt::blue)) << "the rewritten pack";
  EXPECT_NE(memo.lastOutputFrame->pixels.cacheKey(), kept);
  EXPECT_TRUE(decoded("gone.png").isNull());
  EXPECT_FALSE(memo.lastOutputFrame) << "kept on, beside the next member's decode";

  memo.keepsOutputFrame = false;
  EXPECT_EQ(decoded("a.png").pixelColor(5, 5), QColor(Qt::blue));
  EXPECT_FALSE(memo.lastOutputFrame);
}

TEST_F(FrameLoadTest, StepFrameWithNoFramesChangesNothing) {
  QDir().mkpath(PathToQString(Path({"6X4", "Empty"})));
  ASSERT_TRUE(PickBrowserFrame(program().Creation(), 0));
  OpenGroup("Empty");
  composition().frameIndex = 0;
  composition().frameName = "a.png";
  const qint64 before = composition().sizeFrames[0].Pixels().cacheKey();

  EXPECT_FALSE(StepFrame(program().frames, program().settings, program().composition, +1));
  EXPECT_FALSE(StepFrame(program().frames, program().settings, program().composition, -1));
  EXPECT_EQ(composition().frameIndex, 0);
  EXPECT_EQ(composition().frameName, "a.png");
  EXPECT_EQ(composition().sizeFrames[0].Pixels().cacheKey(), before);
}

TEST_F(FrameLoadTest, EveryPickAddsOneToTheStoredFrameCount) {
  WriteSettingInt(program().settingsStore, "FrameCount", "FrameCount", 41);
  PickBrowserFrame(program().Creation(), 0);
  PickBrowserFrame(program().Creation(), 1);
  std::int32_t stored = 0;
  stored = ReadSettingInt(program().settingsStore, "FrameCount", "FrameCount").ValueOr(stored);
  EXPECT_EQ(stored, 43);
  EXPECT_EQ(program().settings.frameCounter, 43);
}

TEST_F(FrameLoadTest, OneThreadGivesTheSameFrames) {
  // With one decoding thread the pick must give the same green frame as with the default number.
  library().decodeThreads = 1;
  ASSERT_TRUE(PickBrowserFrame(program().Creation(), 1));
  EXPECT_EQ(composition().sizeFrames[0].Pixels().pixelColor(5, 5), QColor(Qt::green));
}

TEST(IndexNoticeTest, DrawsBlackTextInsideItsRectangleOnly) {
  Image image = MakeBlankImage(800, 600, PixelFormat::Argb32);
  // White everywhere, so a pixel of another colour must have been drawn by the notice.
  image.fill(Qt::white);
  {
    // The inner block ends the surface's life before the image is read.
    Surface surface(&image);
    DrawIndexNotice(surface, MakeMessageFont());
  }
  int inside = 0;
  int outside = 0;
  // The rectangle covers x from 100 to 799 and y from 70 to 101, up to the right edge of the
  // 800-wide image.
  const QRect rect(100, 70, 700, 32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Counts pixels that are not pure white, which includes the grey edges of smoothed letters.
      if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
      (rect.contains(x, y) ? inside : outside) += 1;
    }
  }
  // A count above 500 shows that text was really drawn; a check of the outside alone would pass
  // with nothing drawn.
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(image.pixel(rect.center().x(), 0), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace lumenfold
