#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <QRegularExpression>
#include <algorithm>

#include "base/image.h"
#include "base/text_codec.h"
#include "formats/pack_archive.h"
#include "model/composition.h"
#include "model/frame_library.h"
#include "support/frame_fixtures.h"
#include "support/hostile_packs.h"
#include "support/pack_fixtures.h"
#include "support/temp_install.h"

namespace lumenfold {
namespace {

using testing::BuildPackOrDie;
using testing::CompressibleBytes;
using testing::DirectoryHeaderAt;
using testing::NoiseBytes;
using testing::Put16At;
using testing::Put32At;
using testing::TempFiles;

// The exit code means nothing after a crash, so crashed is kept apart from status and the refusal
// tests check both.
struct ToolRun {
  int status = -1;
  bool crashed = false;
  QByteArray out;
  QByteArray err;
};

// Uses EXPECT because gtest's ASSERT macros cannot return from a function that has a result. A run
// that takes over a minute is therefore marked as a failure, and the caller still gets a ToolRun.
ToolRun RunTool(const QStringList& args) {
  QProcess process;
  process.start(QStringLiteral(LUMENFOLD_STAGE_DIR "/lumenfold-pack"), args);
  EXPECT_TRUE(process.waitForFinished(60000));
  ToolRun run;
  run.crashed = process.exitStatus() != QProcess::NormalExit;
  run.status = process.exitCode();
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}

QString Q(const std::string& path) {
  return PathToQString(path);
}

// The marker text keeps a missing file from comparing equal to an empty one.
QByteArray FileBytes(const std::string& path) {
  QFile file(Q(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The four members cover noise that deflate cannot shrink, text that shrinks well, a few bytes,
// and nothing at all. Each test gets its own folder and pack, so a test may write beside the pack
// without disturbing another.
class PackToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pack_ = files_.Write("art.pak", BuildPackOrDie({{"zeta.png", noise_},
                                                    {"Back.png", text_},
                                                    {"abc", QByteArray("abc bytes")},
                                                    {"empty", QByteArray()}}));
  }
  TempFiles files_;
  QByteArray noise_ = NoiseBytes(5000);
  QByteArray text_ = CompressibleBytes(200000);
  std::string pack_;
};

// The expected text comes from the in-process reader and not from a fixed list. The test therefore
// ties the tool to the order NewestPackMembers gives, without saying what that order is.
TEST_F(PackToolTest, ListsNamesInTableOrder) {
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveFile(reader, pack_), PackOpenResult::Opened);
  QByteArray expected;
  for (const PackEntry& entry : NewestPackMembers(reader)) {
    expected += QByteArray::fromStdString(entry.name) + "\n";
  }
  const ToolRun run = RunTool({"list", Q(pack_)});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, expected);
  EXPECT_TRUE(run.err.isEmpty());
}

TEST_F(PackToolTest, VerboseListingShowsMethodSizesAndHashUnderHeadings) {
  const ToolRun run = RunTool({"list", "-v", Q(pack_)});
  ASSERT_EQ(run.status, 0);
  QList<QByteArray> lines = run.out.trimmed().split('\n');
  // One heading and four members. The heading is taken off below, so the loop sees members only.
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines.takeFirst().simplified(), "method compressed original hash name");
  bool sawBack = false;
  for (const QByteArray& line : lines) {
    // simplified() folds the padding between columns into single spaces, so the test does not
    // depend on column widths.
    const QList<QByteArray> fields = line.simplified().split(' ');
    ASSERT_EQ(fields.size(), 5) << line.toStdString();
    if (fields[4] != "Back.png") continue;
    sawBack = true;
    EXPECT_EQ(fields[0], "deflated");
    // Only an upper bound is checked, because the exact compressed size depends on the deflate
    // implementation.
    EXPECT_LT(fields[1].toUInt(), 200000u);
    EXPECT_EQ(fields[2], "200000");
    EXPECT_EQ(fields[3], "185");
  }
  // Without this, a listing that lacked Back.png would skip every check in the loop and still
  // pass.
  EXPECT_TRUE(sawBack);
  EXPECT_TRUE(run.out.contains("stored"));
}

// Without an output path the member goes to standard output; with one, standard output stays
// empty. The empty member is a success with no bytes, which its status of 0 tells apart from a
// name that was not found.
TEST_F(PackToolTest, ExtractsByteForByteWithoutRegardToCase) {
  ToolRun run = RunTool({"extract", Q(pack_), "BACK.PNG"});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, text_);
  const std::string out = files_.Folder() + "zeta.out";
  run = RunTool({"extract", Q(pack_), "Zeta.png", Q(out)});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_EQ(FileBytes(out), noise_);
  run = RunTool({"extract", Q(pack_), "empty"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.isEmpty());
}

TEST_F(PackToolTest, CreatesAPackTheReaderAccepts) {
  const std::string a = files_.Write("photo.bmp", text_);
  const std::string b = files_.Write("noise.bin", noise_);
  const std::string out = files_.Folder() + "new.pak";
  const ToolRun run = RunTool({"create", Q(out), Q(a), Q(b)});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveFile(reader, out), PackOpenResult::Opened);
  const auto members = NewestPackMembers(reader);
  ASSERT_EQ(members.size(), 2u);
  for (const PackEntry& entry : members) {
    // 8 is deflate and 0 is stored: the text shrinks, while the noise would only grow and is kept
    // as it is. Comparing with the bare name also shows that the input's folder does not become
    // part of the member name.
    EXPECT_EQ(entry.method, entry.name == "photo.bmp" ? 8 : 0) << entry.name;
  }
  EXPECT_EQ(RunTool({"extract", Q(out), "photo.bmp"}).out, text_);
  EXPECT_EQ(RunTool({"extract", Q(out), "noise.bin"}).out, noise_);
}

TEST_F(PackToolTest, DamagedMemberLeavesRedirectedOutputAsItWas) {
  QByteArray pack = BuildPackOrDie({{"m", CompressibleBytes(2000000)}});
  const std::uint32_t at = DirectoryHeaderAt(pack, 0);
  // Offset 20 of a directory header holds the compressed size. Halving it makes the stream stop
  // partway through a 2,000,000-byte member, when a tool that wrote as it unpacked would already
  // have sent part of it out.
  Put32At(pack, at + 20, testing::Get32At(pack, at + 20) / 2);
  const std::string damaged = files_.Write("damaged.pak", pack);
  for (const auto mode : {QIODevice::Append, QIODevice::Truncate}) {
    const std::string out = files_.Write("out.bin", "earlier output\n");
    QProcess process;
    process.setStandardOutputFile(Q(out), mode);
    process.start(QStringLiteral(LUMENFOLD_STAGE_DIR "/lumenfold-pack"),
                  {"extract", Q(damaged), "m"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("damaged"));
    // In Truncate mode QProcess empties the file itself before the tool starts, so an empty file
    // is the untouched state there. In Append mode the earlier line must survive with nothing
    // added.
    EXPECT_EQ(FileBytes(out),
              mode == QIODevice::Append ? QByteArray("earlier output\n") : QByteArray());
  }
  // A whole member appends after what is there.
  const std::string out = files_.Write("out.bin", "earlier output\n");
  QProcess process;
  process.setStandardOutputFile(Q(out), QIODevice::Append);
  process.start(QStringLiteral(LUMENFOLD_STAGE_DIR "/lumenfold-pack"),
                {"extract", Q(pack_), "back.png"});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0);
  EXPECT_EQ(FileBytes(out), "earlier output\n" + text_);
}

// args is a function because the temporary folder's path is known only when the test runs. The
// table's lambdas capture nothing, so they convert to this plain pointer.
struct ErrorCase {
  const char* label;
  QStringList (*args)(const std::string& folder, const std::string& pack);
  const char* message;    // a part of the one line on standard error
  const char* leftAlone;  // a path that must not exist afterwards, or ""
};

// Each kind spoils one thing in an otherwise good pack with one member. The offsets are those of a
// ZIP central directory header: 10 is the method, 20 the compressed size, 24 the original size and
// 42 the position of the local header.
QByteArray DamagedPack(int kind) {
  QByteArray pack = BuildPackOrDie({{"m", CompressibleBytes(50000)}});
  const std::uint32_t at = DirectoryHeaderAt(pack, 0);
  switch (kind) {
    case 0:
      Put16At(pack, at + 10, 12);
      break;  // method 12
    case 1:
      // An end record without a comment takes 22 bytes, so 30 removes all of it and the last 8
      // bytes of the directory.
      pack.truncate(pack.size() - 30);
      break;  // end record cut away
    case 2:
      Put32At(pack, at + 20, 100);
      break;  // compressed data runs out
    case 3:
      // Just past the limit, so the refusal has to come from the claimed size; the real data is
      // 50000 bytes.
      Put32At(pack, at + 24, kPackMemberLimit + 5);
      break;  // claims more than 256 MiB
    case 4:
      Put32At(pack, at + 42, 0x7fffffff);
      break;  // local header past the file
  }
  return pack;
}

// PackToolTest is already a gtest Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class PackToolErrorTest : public PackToolTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(PackToolErrorTest, OneLineStatusOneNothingLeftBehind) {
  const ErrorCase& c = GetParam();
  files_.Write("method12.pak", DamagedPack(0));
  files_.Write("noend.pak", DamagedPack(1));
  files_.Write("runsout.pak", DamagedPack(2));
  files_.Write("huge.pak", DamagedPack(3));
  files_.Write("pastend.pak", DamagedPack(4));
  files_.Write("notapack.txt", "just text, long enough to be more than twenty-two bytes");
  QDir().mkpath(Q(files_.Folder() + "one"));
  files_.Write("one/same.txt", "1");
  files_.Write("SAME.TXT", "2");
  const ToolRun run = RunTool(c.args(files_.Folder(), pack_));
  EXPECT_FALSE(run.crashed);
  // A wrong command line is status 2, a failed piece of work status 1.
  EXPECT_EQ(run.status, QByteArray(c.message).startsWith("usage") ? 2 : 1);
  EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
  if (!QByteArray(c.message).startsWith("usage")) {
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
  }
  EXPECT_TRUE(run.out.isEmpty());
  if (*c.leftAlone != '\0') {
    EXPECT_FALSE(QFile::exists(Q(files_.Folder() + c.leftAlone))) << c.leftAlone;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackToolErrorTest,
    ::testing::Values(
        ErrorCase{"no_arguments",
                  [](const std::string&, const std::string&) { return QStringList(); }, "usage",
                  ""},
        ErrorCase{"unknown_command",
                  [](const std::string&, const std::string& p) {
                    return QStringList{"dump", Q(p)};
                  },
                  "usage", ""},
        ErrorCase{"missing_pack",
                  [](const std::string& f, const std::string&) {
                    return QStringList{"list", Q(f + "none.pak")};
                  },
                  "none.pak: no such file", ""},
        ErrorCase{"folder_as_pack",
                  [](const std::string& f, const std::string&) {
                    return QStringList{"list", Q(f)};
                  },
                  "not a regular file", ""},
        ErrorCase{"not_a_pack",
                  [](const std::string& f, const std::string&) {
                    return QStringList{"list", Q(f + "notapack.txt")};
                  },
                  "not a pack", ""},
        ErrorCase{"end_record_missing",
                  [](const std::string& f, const std::string&) {
                    return QStringList{"extract", Q(f + "noend.pak"), "m"};
                  },
                  "no end of central directory record", ""},
        ErrorCase{"method_12",
                  [](const std::string& f, const std::string&) {
                    return QStringList{"list", Q(f + "method12.pak")};
                  },
                  "neither stored nor deflated", ""},
        ErrorCase{"member_not_found",
                  [](const std::string& f, const std::string& p) {
                    return QStringList{"extract", Q(p), "nothing.png", Q(f + "out.png")};
                  },
                  "no member named nothing.png", "out.png"},
        ErrorCase{"member_runs_out",
                  [](const std::string& f, const std::string&) {
                    return QStringList{"extract", Q(f + "runsout.pak"), "m", Q(f + "out.bin")};
                  },
                  "member m is damaged", "out.bin"},
        ErrorCase{"member_too_large",
                  [](const std::string& f, const std::string&) {
                    return QStringList{"extract", Q(f + "huge.pak"), "m"};
                  },
                  "larger than 256 MiB", ""},
        ErrorCase{"member_past_the_end",
                  [](const std::string& f, const std::string&) {
                    return QStringList{"extract", Q(f + "pastend.pak"), "m"};
                  },
                  "runs past the end", ""},
        ErrorCase{"create_with_a_missing_input",
                  [](const std::string& f, const std::string& p) {
                    return QStringList{"create", Q(f + "made.pak"), Q(p), Q(f + "missing.bin")};
                  },
                  "missing.bin: no such file", "made.pak"},
        ErrorCase{"create_with_two_inputs_of_one_name",
                  [](const std::string& f, const std::string&) {
                    return QStringList{"create", Q(f + "made.pak"), Q(f + "one/same.txt"),
                                       Q(f + "SAME.TXT")};
                  },
                  "already given", "made.pak"},
        ErrorCase{"create_into_a_missing_folder",
                  [](const std::string& f, const std::string& p) {
                    return QStringList{"create", Q(f + "no/such/made.pak"), Q(p)};
                  },
                  "cannot write", ""}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

// ---- tag ------------------------------------------------------------------

QRgb PixelOf(const std::string& path, int x, int y) {
  return LoadImageFile(path).pixel(x, y);
}

// Which of red, green and blue dominates the pixel.
char Dominant(QRgb pixel) {
  // The leading channel must beat both others by more than 60, which leaves room for blending and
  // scaling. (200, 100, 90) gives 'r', but (200, 150, 90) gives '-' because 200 is not above 210.
  const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
  if (r > g + 60 && r > b + 60) return 'r';
  if (g > r + 60 && g > b + 60) return 'g';
  if (b > r + 60 && b > g + 60) return 'b';
  return '-';
}

// Light, warm pixels: the cream lettering.
int CreamPixels(const Image& tag) {
  int count = 0;
  for (int y = 0; y < tag.height(); ++y) {
    for (int x = 0; x < tag.width(); ++x) {
      const QRgb p = tag.pixel(x, y);
      // The blue limit is the lowest because cream has less blue than white: (250, 240, 210)
      // counts, while a gold with blue at 120 does not.
      if (qRed(p) > 220 && qGreen(p) > 210 && qBlue(p) > 180) ++count;
    }
  }
  return count;
}

// Makes two tags with the tool, checks the file format and the look of one, and then lets the
// library scan the folder as the frame browser would see it.
TEST(TagCommandTest, PlainCardIsATagTheFrameBrowserShows) {
  testing::TempInstall install;
  QDir().mkpath(Q(install.PathOf("6X4/Holidays")));
  QDir().mkpath(Q(install.PathOf("6X4/Winter")));
  const std::string holidays = install.PathOf("6X4/Holidays/tag.bmp");
  const std::string winter = install.PathOf("6X4/Winter/tag.bmp");
  for (const auto& [name, path] : {std::pair{"Holidays", holidays}, std::pair{"Winter", winter}}) {
    const ToolRun run = RunTool({"tag", name, Q(path)});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
  }
  const QByteArray bytes = FileBytes(holidays);
  // The two BMP headers take 14 + 40 = 54 bytes, so this also makes sure that the bit count at
  // offset 28 can be read.
  ASSERT_GE(bytes.size(), 54);
  EXPECT_TRUE(bytes.startsWith("BM"));
  EXPECT_EQ(testing::Get16At(bytes, 28), 24) << "bits per pixel";

  const Image tag = LoadImageFile(holidays);
  // Has to be an ASSERT, as the pixel probes below would fall outside a smaller image.
  ASSERT_EQ(tag.size(), QSize(kThumbWidth, kThumbHeight));
  // Navy at the corner, gold on the rule inside the edge, cream letters.
  const QRgb corner = tag.pixel(1, 1);
  EXPECT_LT(qRed(corner), 90);
  EXPECT_GT(qBlue(corner), qRed(corner) + 30);
  const QRgb rule = tag.pixel(kThumbWidth / 2, 5);
  EXPECT_GT(qRed(rule), qBlue(rule) + 60);
  EXPECT_GT(CreamPixels(tag), 100);
  // The two cards were made the same way apart from the name, so equal images would mean that the
  // name has no effect.
  EXPECT_NE(tag, LoadImageFile(winter)) << "the name is not lettered";

  FrameLibrary library;
  // Neither group has a frame.pak, only its tag, yet both are expected in the scan with a
  // thumbnail of full size.
  ScanFrameGroups(library, install.Folder(), "6X4");
  ASSERT_EQ(library.groupNames.size(), 2u);
  for (const Image& thumb : library.groupTags) {
    EXPECT_EQ(thumb.size(), QSize(kThumbWidth, kThumbHeight));
  }
}

// A 300x100 picture in thirds, green, red and blue: covering the 3:2 tag
// keeps its middle 150x100, so the red third fills the tag's middle from
// top to bottom. Fitting would leave bands above and below; stretching
// would squeeze the green third into the left 64 pixels.
TEST(TagCommandTest, PictureIsScaledToCoverTheTag) {
  TempFiles files;
  Image picture(300, 100, QImage::Format_RGB32);
  picture.fill(Qt::red);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      picture.setPixel(x, y, qRgb(0, 255, 0));
      picture.setPixel(x + 200, y, qRgb(0, 0, 255));
    }
  }
  const std::string source = files.Folder() + "thirds.png";
  ASSERT_TRUE(picture.save(Q(source)));
  const std::string out = files.Folder() + "tag.bmp";
  const ToolRun run = RunTool({"tag", "Lake", Q(out), "--image", Q(source)});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  // Covering scales by 128 / 100 = 1.28 and cuts 75 source pixels from each side. Green therefore
  // ends at (100 - 75) * 1.28 = 32 and blue starts at (200 - 75) * 1.28 = 160. x = 48 is the probe
  // that would turn green if the picture were stretched.
  EXPECT_EQ(Dominant(PixelOf(out, 8, 20)), 'g');
  EXPECT_EQ(Dominant(PixelOf(out, 48, 20)), 'r');
  // Fitting would shrink the picture to 192x64 and leave 32 rows free above it, so a red pixel at
  // y = 2 rules that out.
  EXPECT_EQ(Dominant(PixelOf(out, 96, 2)), 'r');
  EXPECT_EQ(Dominant(PixelOf(out, 150, 20)), 'r');
  EXPECT_EQ(Dominant(PixelOf(out, 184, 20)), 'b');
  // The name on its plaque across the bottom.
  EXPECT_GT(CreamPixels(LoadImageFile(out).copy(0, 80, 192, 48)), 50);
}

TEST(TagCommandTest, AnyNameFitsTheTag) {
  TempFiles files;
  const std::string out = files.Folder() + "tag.bmp";
  // The names try letters outside ASCII, a long text with spaces, the widest case and the
  // shortest. 255 times W is also the longest name allowed, as TagErrorTest has 256 bytes refused.
  for (const QString& name : {QStringLiteral("Zo\u00eb's Caf\u00e9"),
                              QStringLiteral("A very long group name for the summer by the sea"),
                              QString(255, u'W'), QStringLiteral("x")}) {
    SCOPED_TRACE(name.toStdString());
    const ToolRun run = RunTool({"tag", name, Q(out)});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const Image tag = LoadImageFile(out);
    EXPECT_EQ(tag.size(), QSize(kThumbWidth, kThumbHeight));
    // The limit is low because a single x, or a long name in tiny letters, leaves few pixels that
    // are fully cream.
    EXPECT_GT(CreamPixels(tag), 10);
  }
}

// Like ErrorCase, but without a path to check: here the output file exists beforehand and must
// keep its content.
struct TagErrorCase {
  const char* label;
  QStringList (*args)(const std::string& folder);
  const char* message;  // a part of standard error
};

class TagErrorTest : public ::testing::TestWithParam<TagErrorCase> {};

TEST_P(TagErrorTest, RefusedWithTheReasonAndTheOldTagKept) {
  const TagErrorCase& c = GetParam();
  TempFiles files;
  const std::string out = files.Write("out.bmp", "the old tag");
  files.Write("notes.txt", "not a picture, though long enough to look at");
  QDir().mkpath(Q(files.Folder() + "folder.png"));
  const ToolRun run = RunTool(c.args(files.Folder()));
  EXPECT_FALSE(run.crashed);
  EXPECT_EQ(run.status, QByteArray(c.message).startsWith("usage") ? 2 : 1);
  EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_EQ(FileBytes(out), "the old tag");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TagErrorTest,
    ::testing::Values(
        TagErrorCase{"no_output",
                     [](const std::string&) {
                       return QStringList{"tag", "Lake"};
                     },
                     "usage"},
        TagErrorCase{"one_too_many",
                     [](const std::string& f) {
                       return QStringList{"tag", "Lake", Q(f + "out.bmp"), "more"};
                     },
                     "usage"},
        TagErrorCase{"image_without_a_picture",
                     [](const std::string& f) {
                       return QStringList{"tag", "Lake", Q(f + "out.bmp"), "--image"};
                     },
                     "usage"},
        TagErrorCase{"empty_name",
                     [](const std::string& f) {
                       return QStringList{"tag", "", Q(f + "out.bmp")};
                     },
                     "the group name is empty"},
        TagErrorCase{"blank_name",
                     [](const std::string& f) {
                       return QStringList{"tag", "   ", Q(f + "out.bmp")};
                     },
                     "the group name is empty"},
        TagErrorCase{"control_characters",
                     [](const std::string& f) {
                       return QStringList{"tag", "Lake\tside", Q(f + "out.bmp")};
                     },
                     "control characters"},
        TagErrorCase{"name_too_long",
                     [](const std::string& f) {
                       return QStringList{"tag", QString(256, u'a'), Q(f + "out.bmp")};
                     },
                     "longer than 255 bytes"},
        TagErrorCase{
            "missing_picture",
            [](const std::string& f) {
              return QStringList{"tag", "Lake", Q(f + "out.bmp"), "--image", Q(f + "none.jpg")};
            },
            "none.jpg: no such file"},
        TagErrorCase{
            "folder_as_picture",
            [](const std::string& f) {
              return QStringList{"tag", "Lake", Q(f + "out.bmp"), "--image", Q(f + "folder.png")};
            },
            "not a regular file"},
        TagErrorCase{
            "text_as_picture",
            [](const std::string& f) {
              return QStringList{"tag", "Lake", Q(f + "out.bmp"), "--image", Q(f + "notes.txt")};
            },
            "notes.txt: not a picture"},
        TagErrorCase{"output_in_a_missing_folder",
                     [](const std::string& f) {
                       return QStringList{"tag", "Lake", Q(f + "no/such/tag.bmp")};
                     },
                     "cannot write"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

// ---- install --------------------------------------------------------------

// A frame pack folder with two groups, and an install folder holding one.
class InstallCommandTest : public ::testing::Test {
 protected:
  // The pack's groups differ in their number of frames, and only Autumn has a tag. Classic is
  // already installed, so the tests can see that existing groups are kept.
  void SetUp() override {
    WriteGroupInAllSizes(pack, "Autumn", testing::NumberedFrames(3));
    WriteGroupInAllSizes(pack, "Winter", testing::NumberedFrames(2));
    pack.WriteFile("6X4/Autumn/tag.bmp", testing::SolidImageFile(192, 128, Qt::red, "BMP"));
    WriteGroupInAllSizes(install, "Classic", testing::NumberedFrames(1));
  }
  ToolRun Install() {
    return RunTool({"install", Q(pack.Folder()), "--into", Q(install.Folder())});
  }
  // Both are TempInstall objects only for their folders and WriteFile. Each has its own temporary
  // folder, so copying from one to the other crosses separate trees.
  testing::TempInstall pack;
  testing::TempInstall install;
};

TEST_F(InstallCommandTest, CopiesEveryGroupInAllFourSizes) {
  // What the maker's own trials left in the pack does not come along.
  pack.WriteFile("6X4/Autumn/TAGS/f00.lf0", "a stale thumbnail");
  pack.WriteFile("4X6/Winter/notes.txt", "drawn in May");
  // Taken before the run, so that the expected listing is exactly these files plus the copied
  // ones. Comparing the full listing catches a missing file as well as a stray one, such as the
  // stale thumbnail or the notes above.
  const std::vector<std::string> before = testing::FilesBelow(install.Folder());
  const ToolRun run = Install();
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains("installed Autumn, Winter")) << run.out.toStdString();
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

  std::vector<std::string> expected = before;
  for (const PrintSizeInfo& size : kPrintSizes) {
    for (const char* group : {"Autumn", "Winter"}) {
      const std::string pak = std::string(size.label) + "/" + group + "/frame.pak";
      expected.push_back(pak);
      EXPECT_EQ(FileBytes(install.PathOf(pak)), FileBytes(pack.PathOf(pak))) << pak;
    }
  }
  expected.push_back("6X4/Autumn/tag.bmp");
  // The names were added group by group, so they are sorted to line up with the listing from
  // FilesBelow.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(testing::FilesBelow(install.Folder()), expected);
  for (const PrintSizeInfo& size : kPrintSizes) {
    // An empty folder left over from the copying holds no file that a file listing could show, so
    // each size folder is searched directly for names that start with a dot.
    const QStringList hidden =
        QDir(Q(install.PathOf(size.label)))
            .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
            .filter(QRegularExpression("^\\."));
    EXPECT_TRUE(hidden.isEmpty()) << hidden.join(' ').toStdString();
  }

  FrameLibrary library;
  ScanFrameGroups(library, install.Folder(), "6X4");
  std::vector<std::string> names = library.groupNames;
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Autumn", "Classic", "Winter"}));
  // groupTags runs parallel to groupNames, so the position has to be looked up in the library's
  // own order and not in the sorted copy above.
  const auto autumn = std::find(library.groupNames.begin(), library.groupNames.end(), "Autumn");
  EXPECT_FALSE(library.groupTags[std::size_t(autumn - library.groupNames.begin())].isNull());
}

// Runs a copy of the tool from a folder that holds nothing else. Without --into the groups must
// land beside the executable, and the four size folders have to be created on the way.
TEST_F(InstallCommandTest, InstallsBesideTheToolWithoutInto) {
  TempFiles tool;
  const std::string copy = tool.Folder() + "lumenfold-pack";
  ASSERT_TRUE(QFile::copy(QStringLiteral(LUMENFOLD_STAGE_DIR "/lumenfold-pack"), Q(copy)));
  // The copy needs the execute permission, or the process could not start.
  QFile::setPermissions(Q(copy), QFile::ReadOwner | QFile::ExeOwner);
  QProcess process;
  process.start(Q(copy), {"install", Q(pack.Folder())});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  for (const PrintSizeInfo& size : kPrintSizes) {
    EXPECT_TRUE(QFile::exists(Q(tool.Folder() + std::string(size.label) + "/Winter/frame.pak")))
        << size.label;
  }
}

TEST_F(InstallCommandTest, RefusesFoldersThatAreNotThere) {
  ToolRun run = RunTool({"install", Q(pack.Folder() + "nothing")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.contains("nothing: no such folder")) << run.err.toStdString();
  run = RunTool({"install", Q(pack.Folder()), "--into", Q(install.Folder() + "nothing")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.contains("no such folder to install into")) << run.err.toStdString();
  EXPECT_EQ(RunTool({"install"}).status, 2);
  EXPECT_EQ(RunTool({"install", Q(pack.Folder()), "--into"}).status, 2);
}

// A copy that fails half-way (here the 4X6 size folder is a file) takes
// back the sizes it had already copied.
TEST_F(InstallCommandTest, FailedCopyLeavesNothingBehind) {
  // The folder has to go first, because a file cannot be written under a name that a folder still
  // holds.
  QDir(Q(install.PathOf("4X6"))).removeRecursively();
  install.WriteFile("4X6", "a file where the size folder belongs");
  const std::vector<std::string> before = testing::FilesBelow(install.Folder());
  const ToolRun run = Install();
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.contains("nothing was installed")) << run.err.toStdString();
  EXPECT_EQ(testing::FilesBelow(install.Folder()), before);
  // The listing of files would not show an empty group folder, so the other three sizes are
  // checked for entries of any kind, hidden ones included. Only Classic may remain.
  for (const char* size : {"8X10", "10X8", "6X4"}) {
    EXPECT_EQ(QDir(Q(install.PathOf(size)))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Classic"})
        << size;
  }
}

// Causes one problem in the pack and one in the install folder, and expects both in a single run,
// so that a user need not mend them one at a time. The closing line must come last.
TEST_F(InstallCommandTest, ReportsEveryProblemAtOnce) {
  QFile::remove(Q(pack.PathOf("10X8/Autumn/frame.pak")));
  QDir().mkpath(Q(install.PathOf("6X4/Winter")));
  const ToolRun run = Install();
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.contains("10X8/Autumn/frame.pak: no such file")) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("a group named Winter is already installed"));
  EXPECT_TRUE(run.err.endsWith("nothing was installed\n"));
}

// damage receives both folders because some refusals come from what the install folder already
// holds.
struct InstallRefusal {
  const char* label;
  void (*damage)(testing::TempInstall& pack, testing::TempInstall& install);
  const char* message;  // a part of standard error
};

class InstallRefusalTest : public InstallCommandTest,
                           public ::testing::WithParamInterface<InstallRefusal> {};

TEST_P(InstallRefusalTest, RefusedWithTheReasonAndNothingCopied) {
  const InstallRefusal& c = GetParam();
  // The damage comes before the listing, so the case's own changes to the install folder are part
  // of the expected state.
  c.damage(pack, install);
  const std::vector<std::string> before = testing::FilesBelow(install.Folder());
  const ToolRun run = Install();
  EXPECT_FALSE(run.crashed);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
  // An empty pack ends with its own message and not with the usual closing line, so that case is
  // let through by its wording.
  EXPECT_TRUE(run.err.endsWith("lumenfold-pack: nothing was installed\n") ||
              QByteArray(c.message).contains("no frame groups"))
      << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_EQ(testing::FilesBelow(install.Folder()), before);
  // Catches an empty Autumn folder, which the file listing would miss. The check also holds for
  // the case where Autumn is already installed, since that one creates the group under 4X6 only.
  EXPECT_FALSE(QFile::exists(Q(install.PathOf("6X4/Autumn"))));
}

// QFile::remove fails on a folder, and the path is then removed as a tree, so the cases can pass
// either kind.
void Remove(const std::string& path) {
  if (!QFile::remove(Q(path))) QDir(Q(path)).removeRecursively();
}

QByteArray PackOf(const std::vector<PackInput>& members) {
  return BuildPackOrDie(members);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallRefusalTest,
    ::testing::Values(
        InstallRefusal{"pack_without_its_directory",
                       [](testing::TempInstall& p, testing::TempInstall&) {
                         QByteArray bytes = FileBytes(p.PathOf("4X6/Winter/frame.pak"));
                         bytes.chop(30);
                         p.WriteFile("4X6/Winter/frame.pak", bytes);
                       },
                       "4X6/Winter/frame.pak: not a pack"},
        InstallRefusal{"frame_that_does_not_decode",
                       [](testing::TempInstall& p, testing::TempInstall&) {
                         const QByteArray png = testing::SolidImageFile(60, 40, Qt::blue);
                         p.WriteFile("10X8/Autumn/frame.pak",
                                     PackOf({{"f00.png", png},
                                             {"f01.png", png.left(png.size() / 2)},
                                             {"f02.png", png}}));
                       },
                       "10X8/Autumn/frame.pak: member f01.png is damaged"},
        InstallRefusal{"pack_without_frames",
                       [](testing::TempInstall& p, testing::TempInstall&) {
                         p.WriteFile("8X10/Winter/frame.pak", PackOf({}));
                       },
                       "8X10/Winter/frame.pak: not a pack"},
        InstallRefusal{
            "size_folder_missing",
            [](testing::TempInstall& p, testing::TempInstall&) { Remove(p.PathOf("10X8")); },
            "has no 10X8 folder"},
        InstallRefusal{
            "group_missing_a_size",
            [](testing::TempInstall& p, testing::TempInstall&) { Remove(p.PathOf("8X10/Winter")); },
            "group Winter has no 8X10 folder"},
        InstallRefusal{"pack_missing",
                       [](testing::TempInstall& p, testing::TempInstall&) {
                         Remove(p.PathOf("4X6/Autumn/frame.pak"));
                       },
                       "4X6/Autumn/frame.pak: no such file"},
        InstallRefusal{"pack_is_a_link",
                       [](testing::TempInstall& p, testing::TempInstall&) {
                         Remove(p.PathOf("6X4/Winter/frame.pak"));
                         QFile::link(Q(p.PathOf("6X4/Autumn/frame.pak")),
                                     Q(p.PathOf("6X4/Winter/frame.pak")));
                       },
                       "6X4/Winter/frame.pak: not a regular file"},
        InstallRefusal{"group_already_installed",
                       [](testing::TempInstall&, testing::TempInstall& i) {
                         QDir().mkpath(Q(i.PathOf("4X6/Autumn")));
                       },
                       "a group named Autumn is already installed"},
        InstallRefusal{"group_name_with_a_backslash",
                       [](testing::TempInstall& p, testing::TempInstall&) {
                         WriteGroupInAllSizes(p, "Bad\\Name", testing::NumberedFrames(1));
                       },
                       "6X4/Bad\\x5cName: not a usable group name"},
        InstallRefusal{"file_where_a_group_belongs",
                       [](testing::TempInstall& p, testing::TempInstall&) {
                         p.WriteFile("6X4/readme.txt", "frames by Ann");
                       },
                       "6X4/readme.txt: not a folder"},
        InstallRefusal{
            "sizes_with_other_frames",
            [](testing::TempInstall& p, testing::TempInstall&) {
              const QByteArray png = testing::SolidImageFile(60, 40, Qt::blue);
              p.WriteFile("4X6/Winter/frame.pak", PackOf({{"F00.PNG", png}, {"extra.png", png}}));
            },
            "group Winter: the 4X6 pack lacks f01.png, which the 6X4 pack holds"},
        InstallRefusal{"tag_that_is_no_picture",
                       [](testing::TempInstall& p, testing::TempInstall&) {
                         p.WriteFile("6X4/Autumn/tag.bmp", "not a bitmap at all");
                       },
                       "6X4/Autumn/tag.bmp: not a picture"},
        InstallRefusal{"no_groups_at_all",
                       [](testing::TempInstall& p, testing::TempInstall&) {
                         for (const PrintSizeInfo& size : kPrintSizes) {
                           Remove(p.PathOf(size.label));
                           QDir().mkpath(Q(p.PathOf(size.label)));
                         }
                       },
                       "holds no frame groups"},
        InstallRefusal{"more_groups_than_the_browser_shows",
                       [](testing::TempInstall&, testing::TempInstall& i) {
                         for (int n = 0; n < 98; ++n) {
                           QDir().mkpath(Q(i.PathOf("6X4/g" + std::to_string(n))));
                         }
                       },
                       "would hold 101 groups"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

// Hostile packs: listed as they are, and each extract ends at once with
// one line saying why and nothing written.
struct HostileToolCase {
  const char* label;
  QByteArray (*make)();
  // The number of lines list must print, one for each member in the directory.
  int members;
  const char* message;
};

class HostilePackToolTest : public ::testing::TestWithParam<HostileToolCase> {};

// Listing has to succeed even for these packs, while extracting the first member must fail with
// one line and create no output file. The tables use the name frame_0000.png in each pack, so one
// command fits them all.
TEST_P(HostilePackToolTest, ListsAndRefusesToExtract) {
  const HostileToolCase& c = GetParam();
  TempFiles files;
  const std::string pack = files.Write("hostile.pak", c.make());
  const ToolRun list = RunTool({"list", Q(pack)});
  EXPECT_EQ(list.status, 0) << list.err.toStdString();
  EXPECT_EQ(list.out.count('\n'), c.members);

  const std::string out = files.Folder() + "out.bin";
  const ToolRun run = RunTool({"extract", Q(pack), "frame_0000.png", Q(out)});
  EXPECT_FALSE(run.crashed);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
  EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
  EXPECT_FALSE(QFile::exists(Q(out)));
}

// Unsigned 32 bits are enough for the sizes below: 256 * kMiB is 268435456. A factor of 4096 would
// wrap round to 0.
constexpr std::uint32_t kMiB = 1024 * 1024;

INSTANTIATE_TEST_SUITE_P(
    Cases, HostilePackToolTest,
    ::testing::Values(
        HostileToolCase{"shared_stream", [] { return testing::SharedStreamBomb(2000, 64 * kMiB); },
                        2000, "member frame_0000.png overlaps another member or the directory"},
        HostileToolCase{"overlap", [] { return testing::OverlapBomb(2000, 16 * kMiB); }, 2000,
                        "member frame_0000.png overlaps another member or the directory"},
        HostileToolCase{"ratio", [] { return testing::RatioBomb(2000, 256 * kMiB); }, 2000,
                        "member frame_0000.png is damaged (its data ends after 1024 of"},
        HostileToolCase{
            "overstated",
            [] { return testing::OverstatedMember("frame_0000.png", NoiseBytes(5000), 10000); }, 1,
            "member frame_0000.png is damaged (its data ends after 5000 of 10000"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

}  // namespace
}  // namespace lumenfold
