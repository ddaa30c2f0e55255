#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "base/text_codec.h"
#include "formats/pack_archive.h"
#include "support/pack_fixtures.h"

namespace lumenfold {
namespace {

using testing::BuildPackOrDie;
using testing::CompressibleBytes;
using testing::DirectoryHeaderAt;
using testing::NoiseBytes;
using testing::Put16At;
using testing::Put32At;
using testing::TempFiles;

struct ToolRun {
  int status = -1;
  bool crashed = false;
  QByteArray out;
  QByteArray err;
};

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

QByteArray FileBytes(const std::string& path) {
  QFile file(Q(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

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

TEST_F(PackToolTest, VerboseListingShowsMethodSizesAndHash) {
  const ToolRun run = RunTool({"list", "-v", Q(pack_)});
  ASSERT_EQ(run.status, 0);
  const QList<QByteArray> lines = run.out.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 4);
  bool sawBack = false;
  for (const QByteArray& line : lines) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    ASSERT_EQ(fields.size(), 5) << line.toStdString();
    if (fields[4] != "Back.png") continue;
    sawBack = true;
    EXPECT_EQ(fields[0], "deflated");
    EXPECT_LT(fields[1].toUInt(), 200000u);
    EXPECT_EQ(fields[2], "200000");
    EXPECT_EQ(fields[3], "185");
  }
  EXPECT_TRUE(sawBack);
  EXPECT_TRUE(run.out.contains("stored"));
}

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
    EXPECT_EQ(entry.method, entry.name == "photo.bmp" ? 8 : 0) << entry.name;
  }
  EXPECT_EQ(RunTool({"extract", Q(out), "photo.bmp"}).out, text_);
  EXPECT_EQ(RunTool({"extract", Q(out), "noise.bin"}).out, noise_);
}

TEST_F(PackToolTest, DamagedMemberLeavesRedirectedOutputAsItWas) {
  QByteArray pack = BuildPackOrDie({{"m", CompressibleBytes(2000000)}});
  const std::uint32_t at = DirectoryHeaderAt(pack, 0);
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

struct ErrorCase {
  const char* label;
  QStringList (*args)(const std::string& folder, const std::string& pack);
  const char* message;    // a part of the one line on standard error
  const char* leftAlone;  // a path that must not exist afterwards, or ""
};

QByteArray DamagedPack(int kind) {
  QByteArray pack = BuildPackOrDie({{"m", CompressibleBytes(50000)}});
  const std::uint32_t at = DirectoryHeaderAt(pack, 0);
  switch (kind) {
    case 0:
      Put16At(pack, at + 10, 12);
      break;  // method 12
    case 1:
      pack.truncate(pack.size() - 30);
      break;  // end record cut away
    case 2:
      Put32At(pack, at + 20, 100);
      break;  // compressed data runs out
    case 3:
      Put32At(pack, at + 24, kPackMemberLimit + 5);
      break;  // claims more than 256 MiB
    case 4:
      Put32At(pack, at + 42, 0x7fffffff);
      break;  // local header past the file
  }
  return pack;
}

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
  EXPECT_EQ(run.status, 1);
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
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace lumenfold
