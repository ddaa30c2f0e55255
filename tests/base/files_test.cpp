/*
 * Checks the readers of regular files against size limits, files whose stated size is wrong, and
 * paths that are no regular files at all. The fixture gives each test a temporary folder of its
 * own and helpers to fill it. The reading tests compare both the returned bytes and the
 * FileReadResult, since an empty file and a refused one must stay distinguishable. The last test
 * follows one descriptor through opening, moving and release.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/files.h"
#include "base/text_codec.h"
#include "support/hostile_files.h"

namespace lumenfold {
namespace {

using testing::FifoWatchdog;
using testing::HostileFile;

class RegularFileTest : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const { return PathFromQString(dir.filePath(name)); }
  std::string Write(const char* name, const QByteArray& bytes) const {
    QFile file(dir.filePath(name));
    // An ASSERT_ macro returns without a value and so cannot be used in a function that returns a
    // string. The bytes are flushed when file is destroyed on return, before the caller opens the
    // path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return PathOf(name);
  }
  QTemporaryDir dir;
};

TEST_F(RegularFileTest, FilesUpToTheLimitAreReadWholeLargerOnesNotAtAll) {
  const std::string path = Write("ten", "0123456789");
  struct Case {
    std::uint64_t limit;
    FileReadResult result;
  };
  // The limit is inclusive: ten bytes pass at 10 and are refused at 9, with no partial content
  // returned.
  for (const Case& c : {Case{100, FileReadResult::Read}, Case{10, FileReadResult::Read},
                        Case{9, FileReadResult::TooLarge}, Case{0, FileReadResult::TooLarge}}) {
    FileReadResult result{};
    const std::optional<QByteArray> bytes = ReadRegularFile(path, c.limit, &result);
    EXPECT_EQ(result, c.result) << "limit " << c.limit;
    EXPECT_EQ(bytes.has_value(), c.result == FileReadResult::Read);
    if (bytes) {
      EXPECT_EQ(*bytes, QByteArray("0123456789"));
    }
  }
  // The start of a file, whatever its size.
  EXPECT_EQ(ReadRegularFileStart(path, 4), QByteArray("0123"));
  EXPECT_EQ(ReadRegularFileStart(path, 100), QByteArray("0123456789"));
  FileReadResult result{};
  // Zero bytes fit a limit of zero, so this is a successful read holding an empty array, not a
  // missing value.
  EXPECT_EQ(ReadRegularFile(Write("empty", ""), 0, &result), QByteArray());
  EXPECT_EQ(result, FileReadResult::Read);
}

TEST_F(RegularFileTest, FilesThatStateNoSizeAreReadUpToTheLimit) {
  // Files under /proc report a size of 0 and still hold text.
  const std::optional<QByteArray> status = ReadRegularFile("/proc/self/status", 1 << 20);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(status->contains("VmRSS")) << "read past the stated size of 0";
  FileReadResult result{};
  // The stated size of 0 would pass the limit of 16, so the refusal has to come from counting the
  // bytes actually read.
  EXPECT_FALSE(ReadRegularFile("/proc/self/status", 16, &result).has_value());
  EXPECT_EQ(result, FileReadResult::TooLarge);
}

TEST_F(RegularFileTest, HostileFilesEndAtOnceUnread) {
  struct Case {
    HostileFile kind;
    FileReadResult result;
  };
  const Case cases[] = {
      {HostileFile::SparseHuge, FileReadResult::TooLarge},
      {HostileFile::DevZero, FileReadResult::NotRegularFile},
      {HostileFile::DevUrandom, FileReadResult::NotRegularFile},
      {HostileFile::Fifo, FileReadResult::NotRegularFile},
      {HostileFile::Folder, FileReadResult::NotRegularFile},
  };
  for (const Case& c : cases) {
    const std::string path = PathOf("hostile");
    ASSERT_TRUE(testing::MakeHostileFile(c.kind, path)) << NameOf(c.kind);
    // Opening a FIFO for reading can wait for a writer forever, so the watchdog has to be in place
    // before the first of the three calls on this path.
    FifoWatchdog watchdog(path);
    FileReadResult result{};
    EXPECT_FALSE(ReadRegularFile(path, std::uint64_t{1} << 30, &result).has_value());
    // A sparse file is a regular file: it opens, and only its size refuses it.
    EXPECT_EQ(OpenRegularFile(path).has_value(), c.kind == HostileFile::SparseHuge);
    // Only 16 bytes are asked for, so the file's huge size does not matter here; the hole in a
    // sparse file reads as zeros.
    EXPECT_EQ(ReadRegularFileStart(path, 16), c.kind == HostileFile::SparseHuge
                                                  ? std::optional<QByteArray>(QByteArray(16, '\0'))
                                                  : std::nullopt);
    EXPECT_FALSE(watchdog.Finish()) << NameOf(c.kind) << " blocked the reader";
    EXPECT_EQ(result, c.result) << NameOf(c.kind);
    // The cases share one path, and a folder is cleared from it with rmdir, not unlink.
    if (c.kind == HostileFile::Folder) rmdir(path.c_str());
  }
  FileReadResult result{};
  EXPECT_FALSE(ReadRegularFile(PathOf("missing"), 100, &result).has_value());
  EXPECT_EQ(result, FileReadResult::CannotOpen);
  EXPECT_FALSE(ReadRegularFile("", 100, &result).has_value());
}

TEST_F(RegularFileTest, AnOpenedFileBlocksAgainAndClosesOnExec) {
  const std::string path = Write("data", "abc");
  std::optional<RegularFile> file = OpenRegularFile(path);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->Size(), 3u);
  const int fd = file->Descriptor();
  // The descriptor has to come back in blocking mode, whatever flags the opening used, and must
  // not be inherited by programs started with exec.
  EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);

  // Moving hands the descriptor on; releasing leaves it to the caller.
  RegularFile moved = std::move(*file);
  EXPECT_EQ(moved.Descriptor(), fd);
  // Looking at the moved-from object is intended: it must hold -1, or two objects would claim the
  // same descriptor.
  EXPECT_EQ(file->Descriptor(), -1);
  const int released = moved.Release();
  EXPECT_EQ(released, fd);
  EXPECT_EQ(moved.Descriptor(), -1);
  // fcntl returns -1 for a closed descriptor. After the release no RegularFile closes it, so the
  // test does.
  EXPECT_EQ(fcntl(released, F_GETFD) >= 0, true) << "still open after the release";
  close(released);
}

}  // namespace
}  // namespace lumenfold
