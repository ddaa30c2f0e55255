#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>

#include "formats/pack_archive.h"
#include "formats/pack_writer.h"
#include "support/hostile_packs.h"
#include "support/pack_fixtures.h"

namespace lumenfold {
namespace {

using testing::AddComment;
using testing::BuildPackOrDie;
using testing::CompressibleBytes;
using testing::DirectoryHeaderAt;
using testing::EndRecordAt;
using testing::Get16At;
using testing::Get32At;
using testing::NoiseBytes;
using testing::Put16At;
using testing::Put32At;
using testing::TempFiles;

QByteArray ReadAll(PackReader& reader, std::string_view name) {
  int slot = 0;
  const std::uint32_t size = OpenPackMember(reader, name, slot);
  EXPECT_NE(slot, 0) << name;
  QByteArray bytes(static_cast<qsizetype>(size), '\0');
  ReadPackMember(reader, bytes.data(), size, slot);
  ClosePackMember(reader, slot);
  return bytes;
}

// --- Accepting and refusing whole archives ---

struct ArchiveCase {
  const char* label;
  std::function<QByteArray()> make;
  PackOpenResult expected;
};

QByteArray TwoMembers() {
  return BuildPackOrDie({{"plain.txt", NoiseBytes(100)}, {"Back.png", CompressibleBytes(5000)}});
}

QByteArray WithMethod(std::uint16_t method) {
  QByteArray pack = TwoMembers();
  Put16At(pack, DirectoryHeaderAt(pack, 1) + 10, method);
  return pack;
}

QByteArray WithComment(std::size_t length) {
  QByteArray pack = TwoMembers();
  AddComment(pack, length);
  return pack;
}

QByteArray WithNameOf(std::size_t length) {
  return BuildPackOrDie({{std::string(length, 'n'), NoiseBytes(10)}});
}

class ArchiveOpenTest : public ::testing::TestWithParam<ArchiveCase> {};

TEST_P(ArchiveOpenTest, OpensOrRefusesAsAWhole) {
  const ArchiveCase& c = GetParam();
  PackReader reader;
  EXPECT_EQ(OpenPackArchiveBytes(reader, c.make()), c.expected);
  EXPECT_EQ(reader.archives.size(), c.expected == PackOpenResult::Opened ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveOpenTest,
    ::testing::Values(
        ArchiveCase{"stored_and_deflated", TwoMembers, PackOpenResult::Opened},
        ArchiveCase{"no_members", [] { return BuildPackOrDie({}); }, PackOpenResult::NoSignature},
        ArchiveCase{"comment_4000", [] { return WithComment(4000); }, PackOpenResult::Opened},
        ArchiveCase{"comment_4073", [] { return WithComment(4073); }, PackOpenResult::Opened},
        ArchiveCase{"comment_4074", [] { return WithComment(4074); }, PackOpenResult::NoEndRecord},
        ArchiveCase{"comment_4100", [] { return WithComment(4100); }, PackOpenResult::NoEndRecord},
        ArchiveCase{"shorter_than_22",
                    [] { return QByteArray("PK\3\4\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 21); },
                    PackOpenResult::NoEndRecord},
        ArchiveCase{"empty_file", [] { return QByteArray(); }, PackOpenResult::NoSignature},
        ArchiveCase{"wrong_signature",
                    [] {
                      QByteArray pack = TwoMembers();
                      pack[3] = 5;
                      return pack;
                    },
                    PackOpenResult::NoSignature},
        ArchiveCase{"method_12", [] { return WithMethod(12); }, PackOpenResult::UnsupportedMethod},
        ArchiveCase{"method_0_on_a_deflated_member", [] { return WithMethod(0); },
                    PackOpenResult::Opened},
        ArchiveCase{"name_511", [] { return WithNameOf(511); }, PackOpenResult::Opened},
        ArchiveCase{"name_512",
                    [] {
                      QByteArray pack = WithNameOf(511);
                      // One more name byte: the directory header claims 512.
                      const std::uint32_t at = DirectoryHeaderAt(pack, 0);
                      Put16At(pack, at + 28, 512);
                      pack.insert(at + 46, 'n');
                      Put32At(pack, EndRecordAt(pack) + 16, at);
                      return pack;
                    },
                    PackOpenResult::NameTooLong},
        ArchiveCase{"directory_past_the_file",
                    [] {
                      QByteArray pack = TwoMembers();
                      Put32At(pack, EndRecordAt(pack) + 16, 0x7ffffff0u);
                      return pack;
                    },
                    PackOpenResult::DamagedDirectory},
        ArchiveCase{"more_entries_than_the_directory_holds",
                    [] {
                      QByteArray pack = TwoMembers();
                      Put16At(pack, EndRecordAt(pack) + 10, 60000);
                      return pack;
                    },
                    PackOpenResult::DamagedDirectory},
        ArchiveCase{"name_past_the_file",
                    [] {
                      QByteArray pack = TwoMembers();
                      Put16At(pack, DirectoryHeaderAt(pack, 1) + 28, 500);
                      return pack;
                    },
                    PackOpenResult::DamagedDirectory}),
    [](const ::testing::TestParamInfo<ArchiveCase>& caseInfo) {
      return std::string(caseInfo.param.label);
    });

TEST(PackArchiveTest, EmptyPackWithOnlyAnEndRecordLacksTheSignature) {
  // An archive without members starts with its end record, not a local header.
  const QByteArray pack = BuildPackOrDie({});
  EXPECT_EQ(pack.size(), 22);
  EXPECT_TRUE(pack.startsWith("PK\5\6"));
}

TEST(PackArchiveTest, MissingFileAndFolderAreUnreadable) {
  TempFiles files;
  PackReader reader;
  EXPECT_EQ(OpenPackArchiveFile(reader, files.Folder() + "none.pak"), PackOpenResult::Unreadable);
  EXPECT_EQ(OpenPackArchiveFile(reader, files.Folder()), PackOpenResult::Unreadable);
  EXPECT_TRUE(reader.archives.empty());
  EXPECT_TRUE(NewestPackMembers(reader).empty());
}

TEST(PackArchiveTest, OpensUnderInstallFolderAndRefusesUnsafeParts) {
  TempFiles files;
  files.Write("pack.pak", TwoMembers());
  const std::string folder = files.Folder();
  const std::string parent = folder.substr(0, folder.rfind('/', folder.size() - 2) + 1);
  const std::string leaf = folder.substr(parent.size(), folder.size() - parent.size() - 1);
  PackReader reader;
  OpenPackArchive(reader, parent, "..", leaf + "//pack.pak");
  OpenPackArchive(reader, parent, leaf, "../" + leaf + "/pack.pak");
  OpenPackArchive(reader, parent, leaf, ".pack.pak");
  EXPECT_TRUE(reader.archives.empty());
  OpenPackArchive(reader, parent, leaf, "pack.pak");
  EXPECT_EQ(reader.archives.size(), 1u);
}

// --- The member table ---

TEST(PackArchiveTest, HashValues) {
  struct {
    const char* name;
    std::int32_t hash;
  } cases[] = {{"abc", 382}, {"a", 97}, {"Back.png", 185}, {"", 0}, {"\x80", -128}};
  for (const auto& c : cases) EXPECT_EQ(PackNameHash(c.name), c.hash) << c.name;
  // Unsigned 32-bit arithmetic over signed bytes: the first step wraps.
  EXPECT_EQ(PackNameHash("\x80\xfe"
                         "x"),
            795);
}

TEST(PackArchiveTest, NameComparisonFoldsOnlyAsciiCapitals) {
  EXPECT_TRUE(PackNamesEqual("BACK.PNG", "Back.png"));
  EXPECT_FALSE(PackNamesEqual("\xc4.png", "\xe4.png"));  // Latin-1 capitals stay apart
  EXPECT_FALSE(PackNamesEqual("ab", "abc"));
  EXPECT_TRUE(PackNameLess("Apple", "banana"));
  EXPECT_TRUE(PackNameLess("ab", "ABC"));
  EXPECT_FALSE(PackNameLess("ABC", "abc"));
  EXPECT_TRUE(PackNameLess("z", "\xe4"));  // bytes compare unsigned
  EXPECT_TRUE(PackNameLess("[", "a"));     // '[' sorts before the folded 'a', not after 'Z'
  EXPECT_TRUE(PackNameLess("[", "Z"));     // 'Z' compares as 'z'
}

TEST(PackArchiveTest, TableSortedByHashWithCutNames) {
  const std::string longName = std::string(100, 'x') + std::string(29, 'y');  // 129 characters
  const QByteArray pack = BuildPackOrDie({{"zeta", NoiseBytes(3)},
                                          {"abc", NoiseBytes(4)},
                                          {"a", NoiseBytes(5)},
                                          {longName, NoiseBytes(6)},
                                          {"Back.png", NoiseBytes(7)}});
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveBytes(reader, pack), PackOpenResult::Opened);
  const auto members = NewestPackMembers(reader);
  ASSERT_EQ(members.size(), 5u);
  for (std::size_t i = 1; i < members.size(); ++i) {
    EXPECT_LE(members[i - 1].hash, members[i].hash);
  }
  for (const PackEntry& entry : members) {
    EXPECT_EQ(entry.hash, PackNameHash(entry.name));
    EXPECT_LE(entry.name.size(), kPackNameMax);
  }
  int slot = 0;
  EXPECT_EQ(OpenPackMember(reader, longName, slot), 0u);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(OpenPackMember(reader, longName.substr(0, 128), slot), 6u);
  EXPECT_NE(slot, 0);
  ClosePackMember(reader, slot);
  EXPECT_EQ(OpenPackMember(reader, "BACK.PNG", slot), 7u);
  EXPECT_NE(slot, 0);
}

TEST(PackArchiveTest, NewestArchiveWinsAndListIsNewestFirst) {
  const QByteArray older =
      BuildPackOrDie({{"shared.png", QByteArray("old")}, {"only-old", QByteArray("o")}});
  const QByteArray newer = BuildPackOrDie({{"Shared.PNG", QByteArray("newer")}});
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveBytes(reader, older), PackOpenResult::Opened);
  ASSERT_EQ(OpenPackArchiveBytes(reader, newer), PackOpenResult::Opened);
  EXPECT_EQ(ReadAll(reader, "shared.png"), QByteArray("newer"));
  EXPECT_EQ(ReadAll(reader, "ONLY-OLD"), QByteArray("o"));
  ASSERT_EQ(NewestPackMembers(reader).size(), 1u);
  EXPECT_EQ(NewestPackMembers(reader)[0].name, "Shared.PNG");
  CloseAllPackArchives(reader);
  EXPECT_TRUE(reader.archives.empty());
  EXPECT_TRUE(NewestPackMembers(reader).empty());
  int slot = 0;
  EXPECT_EQ(OpenPackMember(reader, "shared.png", slot), 0u);
  EXPECT_EQ(slot, 0);
}

// --- Slots ---

TEST(PackArchiveTest, SevenSlotsLowestFreeFirst) {
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveBytes(reader, TwoMembers()), PackOpenResult::Opened);
  for (int expected = 1; expected <= 7; ++expected) {
    int slot = 0;
    EXPECT_EQ(OpenPackMember(reader, expected % 2 ? "plain.txt" : "back.png", slot),
              expected % 2 ? 100u : 5000u);
    EXPECT_EQ(slot, expected);
  }
  int slot = -1;
  EXPECT_EQ(OpenPackMember(reader, "plain.txt", slot), 0u);
  EXPECT_EQ(slot, 0);
  ClosePackMember(reader, 3);
  ClosePackMember(reader, 0);  // ignored
  ClosePackMember(reader, 8);  // ignored
  EXPECT_EQ(OpenPackMember(reader, "back.png", slot), 5000u);
  EXPECT_EQ(slot, 3);
  CloseAllPackArchives(reader);
  for (const PackSlot& s : reader.slots) EXPECT_FALSE(s.inUse);
}

TEST(PackArchiveTest, FailedOpenLeavesTheSlotFree) {
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveBytes(reader, TwoMembers()), PackOpenResult::Opened);
  int slot = -1;
  EXPECT_EQ(OpenPackMember(reader, "missing", slot), 0u);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(OpenPackMember(reader, "plain.txt", slot), 100u);
  EXPECT_EQ(slot, 1);
}

TEST(PackArchiveTest, EmptyMemberOpensWithASlot) {
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveBytes(reader, BuildPackOrDie({{"empty", QByteArray()}})),
            PackOpenResult::Opened);
  int slot = 0;
  EXPECT_EQ(OpenPackMember(reader, "empty", slot), 0u);
  EXPECT_EQ(slot, 1);
  char byte = 'k';
  ReadPackMember(reader, &byte, 1, slot);
  EXPECT_EQ(byte, 'k');
}

// Members whose claims the file cannot back are not opened, each for its
// reason. The pack holds "m" (100 stored bytes) and then "n" (50).
struct MemberCase {
  const char* label;
  std::function<void(QByteArray&)> damage;
  const char* member;
  PackMemberResult expected;
};

class MemberRefusalTest : public ::testing::TestWithParam<MemberCase> {};

TEST_P(MemberRefusalTest, IsNotOpened) {
  const MemberCase& c = GetParam();
  QByteArray pack = BuildPackOrDie({{"m", NoiseBytes(100)}, {"n", NoiseBytes(50)}});
  c.damage(pack);
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveBytes(reader, pack), PackOpenResult::Opened);
  int slot = -1;
  PackMemberResult why = PackMemberResult::Readable;
  EXPECT_EQ(OpenPackMember(reader, c.member, slot, &why), 0u);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(why, c.expected) << DescribePackMemberResult(why);
  EXPECT_FALSE(reader.slots[0].inUse);
}

std::uint32_t DataEnd(const QByteArray& pack, int index) {
  const std::uint32_t at = DirectoryHeaderAt(pack, index);
  const std::uint32_t local = Get32At(pack, at + 42);
  return local + 30 + Get16At(pack, local + 26) + Get16At(pack, local + 28) +
         Get32At(pack, at + 20);
}

void SetSizes(QByteArray& pack, int index, std::uint32_t size) {
  Put32At(pack, DirectoryHeaderAt(pack, index) + 20, size);
  Put32At(pack, DirectoryHeaderAt(pack, index) + 24, size);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemberRefusalTest,
    ::testing::Values(
        MemberCase{"local_header_past_the_file",
                   [](QByteArray& p) { Put32At(p, DirectoryHeaderAt(p, 0) + 42, 0xfffffff0u); },
                   "m", PackMemberResult::PastTheEnd},
        MemberCase{"local_header_cut",
                   [](QByteArray& p) {
                     Put32At(p, DirectoryHeaderAt(p, 0) + 42,
                             static_cast<std::uint32_t>(p.size() - 20));
                   },
                   "m", PackMemberResult::PastTheEnd},
        MemberCase{"data_past_the_file", [](QByteArray& p) { SetSizes(p, 0, 0xfffffff0u); }, "m",
                   PackMemberResult::PastTheEnd},
        MemberCase{"local_extra_past_the_file", [](QByteArray& p) { Put16At(p, 28, 0xffff); }, "m",
                   PackMemberResult::PastTheEnd},
        MemberCase{
            "over_256_mib",
            [](QByteArray& p) { Put32At(p, DirectoryHeaderAt(p, 0) + 24, kPackMemberLimit + 1); },
            "m", PackMemberResult::TooLarge},
        MemberCase{"local_header_shared_with_another",
                   [](QByteArray& p) { Put32At(p, DirectoryHeaderAt(p, 1) + 42, 0); }, "m",
                   PackMemberResult::Overlapping},
        MemberCase{"data_one_byte_into_the_next_member", [](QByteArray& p) { SetSizes(p, 0, 101); },
                   "m", PackMemberResult::Overlapping},
        MemberCase{"data_one_byte_into_the_directory",
                   [](QByteArray& p) {
                     ASSERT_EQ(DataEnd(p, 1), Get32At(p, EndRecordAt(p) + 16));
                     SetSizes(p, 1, 51);
                   },
                   "n", PackMemberResult::Overlapping}),
    [](const ::testing::TestParamInfo<MemberCase>& caseInfo) {
      return std::string(caseInfo.param.label);
    });

TEST(PackArchiveTest, MembersNextToOneAnotherAreNotOverlapping) {
  // Every byte of the pack is some member's or the directory's, and none
  // is two of them: all open.
  const QByteArray pack =
      BuildPackOrDie({{"a", NoiseBytes(1)}, {"b", QByteArray()}, {"c", CompressibleBytes(5000)}});
  const PackDirectory directory = ParsePackDirectory(ByteSource::OverBytes(pack));
  ASSERT_EQ(directory.result, PackOpenResult::Opened);
  ASSERT_EQ(directory.entries.size(), 3u);
  for (const PackEntry& entry : directory.entries) {
    EXPECT_EQ(entry.status, PackMemberResult::Readable) << entry.name;
  }
  EXPECT_EQ(DataEnd(pack, 2), Get32At(pack, EndRecordAt(pack) + 16));
}

// --- Reading ---

TEST(PackArchiveTest, StoredReadRefusesARequestPastTheEndWhole) {
  const QByteArray data = NoiseBytes(100);
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveBytes(reader, BuildPackOrDie({{"m", data}})), PackOpenResult::Opened);
  ASSERT_EQ(NewestPackMembers(reader)[0].method, 0);
  int slot = 0;
  ASSERT_EQ(OpenPackMember(reader, "m", slot), 100u);
  QByteArray first(60, '\0');
  ReadPackMember(reader, first.data(), 60, slot);
  EXPECT_EQ(first, data.left(60));
  QByteArray second(60, 'z');
  ReadPackMember(reader, second.data(), 60, slot);
  EXPECT_EQ(second, QByteArray(60, 'z'));
  QByteArray rest(40, '\0');
  ReadPackMember(reader, rest.data(), 40, slot);
  EXPECT_EQ(rest, data.mid(60));
  EXPECT_EQ(PackMemberDelivered(reader, slot), 100u);
}

struct ReadPlan {
  const char* label;
  std::vector<std::int64_t> steps;  // positive: read that many, negative: skip
};

class MemberReadTest : public ::testing::TestWithParam<std::tuple<bool, ReadPlan>> {};

TEST_P(MemberReadTest, DeliversTheMemberInAnySteps) {
  const auto& [deflated, plan] = GetParam();
  // Large enough for the compressed stream to span many chunks and the
  // reader's read-ahead several times.
  const QByteArray data = deflated ? CompressibleBytes(600000) : NoiseBytes(600000);
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveBytes(reader, BuildPackOrDie({{"m", data}})), PackOpenResult::Opened);
  ASSERT_EQ(NewestPackMembers(reader)[0].method, deflated ? 8 : 0);
  if (deflated) {
    ASSERT_GT(NewestPackMembers(reader)[0].compressedSize, 2u * 65536);
  }
  int slot = 0;
  ASSERT_EQ(OpenPackMember(reader, "m", slot), 600000u);
  qsizetype at = 0;
  for (std::int64_t step : plan.steps) {
    if (step < 0) {
      ReadPackMember(reader, nullptr, static_cast<std::uint32_t>(-step), slot);
      at += -step;
      continue;
    }
    QByteArray part(static_cast<qsizetype>(step), '\0');
    ReadPackMember(reader, part.data(), static_cast<std::uint32_t>(step), slot);
    ASSERT_EQ(part, data.mid(at, step)) << "at " << at;
    at += step;
  }
  EXPECT_EQ(PackMemberDelivered(reader, slot), static_cast<std::uint64_t>(at));
}

std::vector<std::int64_t> Repeat(std::int64_t step, std::int64_t total) {
  std::vector<std::int64_t> steps;
  for (std::int64_t done = 0; done < total; done += step)
    steps.push_back(std::min(step, total - done));
  return steps;
}

INSTANTIATE_TEST_SUITE_P(
    Plans, MemberReadTest,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(ReadPlan{"one_request", {600000}},
                                         ReadPlan{"requests_of_4096", Repeat(4096, 600000)},
                                         ReadPlan{"requests_of_7", Repeat(7, 20000)},
                                         ReadPlan{"skips_and_reads",
                                                  {-5000, 100, -1, 1, -70000, 3000, -1024, 2048}},
                                         ReadPlan{"skip_all_but_the_last", {-599990, 10}},
                                         ReadPlan{"small_then_large", {100, 300000, 299900}})),
    [](const ::testing::TestParamInfo<std::tuple<bool, ReadPlan>>& caseInfo) {
      return std::string(std::get<0>(caseInfo.param) ? "deflated_" : "stored_") +
             std::get<1>(caseInfo.param).label;
    });

TEST(PackArchiveTest, DeflatedMemberWithEqualSizesIsReadAsStored) {
  // The method field plays no part: equal sizes mean stored bytes.
  const QByteArray data = NoiseBytes(50);
  QByteArray pack = BuildPackOrDie({{"m", data}});
  Put16At(pack, DirectoryHeaderAt(pack, 0) + 10, 8);
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveBytes(reader, pack), PackOpenResult::Opened);
  EXPECT_EQ(ReadAll(reader, "m"), data);
}

TEST(PackArchiveTest, DeflatedMemberThatRunsOutEndsTheRead) {
  // The directory promises more output than the compressed bytes hold: the
  // read stops once they are used up.
  const QByteArray data = CompressibleBytes(300000);
  QByteArray pack = BuildPackOrDie({{"m", data}});
  const std::uint32_t at = DirectoryHeaderAt(pack, 0);
  const std::uint32_t compressed = Get32At(pack, at + 20);
  Put32At(pack, at + 20, compressed / 2);
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveBytes(reader, pack), PackOpenResult::Opened);
  int slot = 0;
  ASSERT_EQ(OpenPackMember(reader, "m", slot), 300000u);
  QByteArray out(300000, '\0');
  ReadPackMember(reader, out.data(), 300000, slot);
  const auto delivered = PackMemberDelivered(reader, slot);
  EXPECT_GT(delivered, 0u);
  EXPECT_LT(delivered, 300000u);
  EXPECT_EQ(out.left(static_cast<qsizetype>(delivered)),
            data.left(static_cast<qsizetype>(delivered)));
  ReadPackMember(reader, nullptr, 300000, slot);  // a skip ends as well
  ReadPackMember(reader, out.data(), 1000, slot);
  EXPECT_EQ(PackMemberDelivered(reader, slot), delivered);
}

TEST(PackArchiveTest, DeflatedMemberDeliversNoMoreThanItsStatedSize) {
  // The directory understates what the stream holds.
  const QByteArray data = CompressibleBytes(300000);
  QByteArray pack = BuildPackOrDie({{"m", data}});
  Put32At(pack, DirectoryHeaderAt(pack, 0) + 24, 1000);
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveBytes(reader, pack), PackOpenResult::Opened);
  int slot = 0;
  ASSERT_EQ(OpenPackMember(reader, "m", slot), 1000u);
  QByteArray out(300000, 'z');
  ReadPackMember(reader, out.data(), 300000, slot);
  ReadPackMember(reader, out.data() + 1000, 5, slot);
  EXPECT_EQ(PackMemberDelivered(reader, slot), 1000u);
  EXPECT_EQ(out.left(1000), data.left(1000));
  EXPECT_EQ(out.mid(1000), QByteArray(299000, 'z'));
}

TEST(PackArchiveTest, DeflatedMemberOpensWithAtMostWhatDeflateCanHold) {
  // 200 MiB stated for a stream of a few hundred bytes: no stream of that
  // length inflates past 1032 times its size, so the member opens with
  // that, and delivers what the stream holds.
  QByteArray pack = testing::OverstatedMember("m", QByteArray(256 * 1024, '\0'), 200u << 20);
  const std::uint32_t compressed = Get32At(pack, DirectoryHeaderAt(pack, 0) + 20);
  ASSERT_LT(compressed, 1000u);
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveBytes(reader, pack), PackOpenResult::Opened);
  int slot = 0;
  EXPECT_EQ(OpenPackMember(reader, "m", slot), compressed * kDeflateMaxRatio);
  ASSERT_NE(slot, 0);
  ReadPackMember(reader, nullptr, compressed * kDeflateMaxRatio, slot);
  EXPECT_EQ(PackMemberDelivered(reader, slot), 256u * 1024);
}

// --- The inflate budget of an opening ---

TEST(PackArchiveTest, DeflatedMembersTakeTheirSizeFromTheBudgetWhenTheyOpen) {
  const QByteArray pack = BuildPackOrDie({{"a", CompressibleBytes(5000, 1)},
                                          {"b", CompressibleBytes(5000, 2)},
                                          {"c", CompressibleBytes(5000, 3)},
                                          {"stored", NoiseBytes(5000)}});
  PackReader reader;
  reader.budget = std::make_shared<PackInflateBudget>(12000);
  ASSERT_EQ(OpenPackArchiveBytes(reader, pack), PackOpenResult::Opened);
  auto open = [&reader](const char* name) {
    int slot = 0;
    PackMemberResult why = PackMemberResult::Readable;
    OpenPackMember(reader, name, slot, &why);
    ClosePackMember(reader, slot);
    return why;
  };
  EXPECT_EQ(open("a"), PackMemberResult::Readable);
  EXPECT_EQ(open("b"), PackMemberResult::Readable);
  EXPECT_EQ(reader.budget->Left(), 2000u);
  EXPECT_EQ(open("c"), PackMemberResult::BudgetSpent);
  EXPECT_EQ(open("a"), PackMemberResult::BudgetSpent);    // a second opening costs again
  EXPECT_EQ(open("stored"), PackMemberResult::Readable);  // stored bytes inflate nothing
  EXPECT_EQ(reader.budget->Left(), 2000u);

  // The next opening starts with the full budget of its own.
  CloseAllPackArchives(reader);
  EXPECT_EQ(reader.budget, nullptr);
  ASSERT_EQ(OpenPackArchiveBytes(reader, pack), PackOpenResult::Opened);
  ASSERT_NE(reader.budget, nullptr);
  EXPECT_EQ(reader.budget->Left(), kPackOpeningInflateBudget);
  EXPECT_EQ(open("c"), PackMemberResult::Readable);
}

TEST(PackArchiveTest, ReadersOfOneOpeningShareOneBudget) {
  const QByteArray pack = BuildPackOrDie({{"a", CompressibleBytes(5000)}});
  const auto budget = std::make_shared<PackInflateBudget>(12000);
  std::vector<PackReader> readers(3);
  int opened = 0;
  for (PackReader& reader : readers) {
    reader.budget = budget;
    ASSERT_EQ(OpenPackArchiveBytes(reader, pack), PackOpenResult::Opened);
    int slot = 0;
    OpenPackMember(reader, "a", slot);
    opened += slot != 0;
  }
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(budget->Left(), 2000u);
}

TEST(PackArchiveTest, DamagedDeflateDataEndsTheRead) {
  const QByteArray data = CompressibleBytes(20000);
  QByteArray pack = BuildPackOrDie({{"m", data}});
  const std::uint32_t dataAt = 30 + 1;
  for (int i = 0; i < 64; ++i) pack[dataAt + i] = static_cast<char>(0xff);
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveBytes(reader, pack), PackOpenResult::Opened);
  int slot = 0;
  ASSERT_EQ(OpenPackMember(reader, "m", slot), 20000u);
  QByteArray out(20000, '\0');
  ReadPackMember(reader, out.data(), 20000, slot);
  EXPECT_LT(PackMemberDelivered(reader, slot), 20000u);
}

TEST(PackArchiveTest, SeveralSlotsReadOneArchiveIndependently) {
  const QByteArray a = CompressibleBytes(100000, 7);
  const QByteArray b = NoiseBytes(100000, 8);
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveBytes(reader, BuildPackOrDie({{"a", a}, {"b", b}})),
            PackOpenResult::Opened);
  int slotA = 0, slotB = 0, slotA2 = 0;
  OpenPackMember(reader, "a", slotA);
  OpenPackMember(reader, "b", slotB);
  OpenPackMember(reader, "a", slotA2);
  QByteArray outA, outB, outA2;
  for (int i = 0; i < 100; ++i) {
    QByteArray part(1000, '\0');
    ReadPackMember(reader, part.data(), 1000, slotA);
    outA += part;
    ReadPackMember(reader, part.data(), 1000, slotB);
    outB += part;
    ReadPackMember(reader, part.data(), 1000, slotA2);
    outA2 += part;
  }
  EXPECT_EQ(outA, a);
  EXPECT_EQ(outB, b);
  EXPECT_EQ(outA2, a);
}

TEST(PackArchiveTest, ReadsOnClosedOrUnknownSlotsDoNothing) {
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveBytes(reader, TwoMembers()), PackOpenResult::Opened);
  char byte = 'k';
  for (int slot : {-1, 0, 1, 7, 8}) ReadPackMember(reader, &byte, 1, slot);
  EXPECT_EQ(byte, 'k');
  int slot = 0;
  OpenPackMember(reader, "plain.txt", slot);
  ReadPackMember(reader, &byte, 0, slot);
  EXPECT_EQ(byte, 'k');
}

// An archive laid out the way streaming ZIP writers lay it out: sizes only
// in the central directory (a data descriptor behind the data), local extra
// fields longer than the central ones, and per-entry comments.
QByteArray StreamedArchive(const std::vector<PackInput>& members) {
  auto put16 = [](QByteArray& b, std::uint32_t v) {
    b.append(static_cast<char>(v & 0xff));
    b.append(static_cast<char>((v >> 8) & 0xff));
  };
  auto put32 = [&put16](QByteArray& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
  };
  QByteArray file, directory;
  for (const PackInput& member : members) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray deflated(
        static_cast<qsizetype>(compressBound(static_cast<uLong>(member.bytes.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(member.bytes.constData()));
    stream.avail_in = static_cast<uInt>(member.bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(deflated.data());
    stream.avail_out = static_cast<uInt>(deflated.size());
    deflate(&stream, Z_FINISH);
    deflated.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(member.bytes.constData()),
              static_cast<uInt>(member.bytes.size())));
    const auto offset = static_cast<std::uint32_t>(file.size());
    const QByteArray localExtra(
        "UT\x09\0\x03"
        "abcdefgh"
        "ux\x0b\0\x01\x04\xe8\x03\0\0\x04\xe8\x03\0\0",
        28);
    put32(file, 0x04034b50);
    put16(file, 20);
    put16(file, 8);  // sizes and CRC follow the data
    put16(file, 8);
    put32(file, 0);
    put32(file, 0);
    put32(file, 0);
    put32(file, 0);
    put16(file, static_cast<std::uint32_t>(member.name.size()));
    put16(file, static_cast<std::uint32_t>(localExtra.size()));
    file += QByteArray::fromStdString(member.name) + localExtra + deflated;
    put32(file, 0x08074b50);
    put32(file, crc);
    put32(file, static_cast<std::uint32_t>(deflated.size()));
    put32(file, static_cast<std::uint32_t>(member.bytes.size()));

    const QByteArray comment("an entry comment");
    put32(directory, 0x02014b50);
    put16(directory, 0x031e);
    put16(directory, 20);
    put16(directory, 8);
    put16(directory, 8);
    put32(directory, 0);
    put32(directory, crc);
    put32(directory, static_cast<std::uint32_t>(deflated.size()));
    put32(directory, static_cast<std::uint32_t>(member.bytes.size()));
    put16(directory, static_cast<std::uint32_t>(member.name.size()));
    put16(directory, 9);
    put16(directory, static_cast<std::uint32_t>(comment.size()));
    put16(directory, 0);
    put16(directory, 0);
    put32(directory, 0x81a40000u);
    put32(directory, offset);
    directory += QByteArray::fromStdString(member.name) + localExtra.left(9) + comment;
  }
  const auto directoryAt = static_cast<std::uint32_t>(file.size());
  file += directory;
  put32(file, 0x06054b50);
  put32(file, 0);
  put16(file, static_cast<std::uint32_t>(members.size()));
  put16(file, static_cast<std::uint32_t>(members.size()));
  put32(file, static_cast<std::uint32_t>(directory.size()));
  put32(file, directoryAt);
  put16(file, 7);
  file += "comment";
  return file;
}

TEST(PackArchiveTest, ReadsArchivesOfStreamingWriters) {
  const std::vector<PackInput> members = {{"first.png", CompressibleBytes(70000, 3)},
                                          {"second.txt", CompressibleBytes(1000, 4)}};
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveBytes(reader, StreamedArchive(members)), PackOpenResult::Opened);
  for (const PackInput& member : members) EXPECT_EQ(ReadAll(reader, member.name), member.bytes);
}

// A pack read from its file and from its bytes gives the same table and
// the same members.
TEST(PackArchiveTest, FileAndBytesReadTheSame) {
  const QByteArray pack = BuildPackOrDie({{"plain.txt", NoiseBytes(100000)},
                                          {"Back.png", CompressibleBytes(300000)},
                                          {"empty", QByteArray()}});
  TempFiles files;
  PackReader fromFile, fromBytes;
  ASSERT_EQ(OpenPackArchiveFile(fromFile, files.Write("a.pak", pack)), PackOpenResult::Opened);
  ASSERT_EQ(OpenPackArchiveBytes(fromBytes, pack), PackOpenResult::Opened);
  const auto a = NewestPackMembers(fromFile);
  const auto b = NewestPackMembers(fromBytes);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].name, b[i].name);
    EXPECT_EQ(a[i].dataStart, b[i].dataStart);
    EXPECT_EQ(a[i].status, b[i].status);
    EXPECT_EQ(ReadAll(fromFile, a[i].name), ReadAll(fromBytes, b[i].name)) << a[i].name;
  }
}

// --- The writer ---

TEST(PackWriterTest, WritesAPackThatReadsBackWithCrcAndChosenMethods) {
  const std::vector<PackInput> members = {
      {"noise.bin", NoiseBytes(3000)}, {"text.txt", CompressibleBytes(3000)}, {"empty", {}}};
  const QByteArray pack = BuildPackOrDie(members);
  ASSERT_EQ(BuildPackOrDie(members), pack);  // the same bytes every time
  for (int i = 0; i < 3; ++i) {
    const std::uint32_t at = DirectoryHeaderAt(pack, i);
    const QByteArray& bytes = members[static_cast<std::size_t>(i)].bytes;
    EXPECT_EQ(Get16At(pack, at + 10), i == 1 ? 8 : 0);
    const auto crc = static_cast<std::uint32_t>(crc32(
        0, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uInt>(bytes.size())));
    EXPECT_EQ(Get32At(pack, at + 16), crc);
    const std::uint32_t local = Get32At(pack, at + 42);
    EXPECT_EQ(Get32At(pack, local), 0x04034b50u);
    EXPECT_EQ(Get32At(pack, local + 14), crc);
    EXPECT_EQ(Get32At(pack, local + 18), Get32At(pack, at + 20));
  }
  TempFiles files;
  const std::string path = files.Folder() + "out.pak";
  const Status written = WritePack(path, members);
  ASSERT_TRUE(written.Ok()) << written.Reason();
  PackReader reader;
  ASSERT_EQ(OpenPackArchiveFile(reader, path), PackOpenResult::Opened);
  for (const PackInput& member : members) {
    if (member.bytes.isEmpty()) continue;
    EXPECT_EQ(ReadAll(reader, member.name), member.bytes) << member.name;
  }
}

TEST(PackWriterTest, RefusesWhatThePackCannotHoldAndKeepsTheOldFile) {
  TempFiles files;
  const std::string path = files.Write("old.pak", QByteArray("previous"));
  const Status longName = WritePack(path, {{std::string(512, 'n'), QByteArray("x")}});
  ASSERT_FALSE(longName.Ok());
  EXPECT_EQ(longName.ErrorKind(), ErrorCode::TooLarge);
  EXPECT_FALSE(longName.Reason().empty());
  std::vector<PackInput> many(65536, PackInput{"m", {}});
  EXPECT_FALSE(WritePack(path, many));
  const Status noFolder =
      WritePack(files.Folder() + "no/such/folder/x.pak", {{"m", QByteArray("x")}});
  ASSERT_FALSE(noFolder.Ok());
  EXPECT_EQ(noFolder.ErrorKind(), ErrorCode::NotFound);
  PackReader reader;
  EXPECT_EQ(OpenPackArchiveFile(reader, path), PackOpenResult::NoSignature);
}

}  // namespace
}  // namespace lumenfold
