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

template <typename T>
std::optional<ErrorCode> FailureOf(const Result<T>& result) {
  if (result) return std::nullopt;
  return result.ErrorKind();
}

std::optional<QByteArray> ContentsOf(const Result<QByteArray>& result) {
  if (!result) return std::nullopt;
  return *result;
}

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
    std::optional<ErrorCode> failure;
  };
  for (const Case& c : {Case{100, std::nullopt}, Case{10, std::nullopt},
                        Case{9, ErrorCode::TooLarge}, Case{0, ErrorCode::TooLarge}}) {
    const Result<QByteArray> bytes = ReadRegularFile(path, c.limit);
    EXPECT_EQ(FailureOf(bytes), c.failure) << "limit " << c.limit;
    if (bytes) {
      EXPECT_EQ(*bytes, QByteArray("0123456789"));
    } else {
      EXPECT_FALSE(bytes.Reason().empty());
    }
  }
  // The start of a file, whatever its size.
  EXPECT_EQ(ContentsOf(ReadRegularFileStart(path, 4)), QByteArray("0123"));
  EXPECT_EQ(ContentsOf(ReadRegularFileStart(path, 100)), QByteArray("0123456789"));
  const Result<QByteArray> empty = ReadRegularFile(Write("empty", ""), 0);
  EXPECT_EQ(FailureOf(empty), std::nullopt);
  EXPECT_EQ(ContentsOf(empty), QByteArray());
}

TEST_F(RegularFileTest, FilesThatStateNoSizeAreReadUpToTheLimit) {
  // Files under /proc report a size of 0 and still hold text.
  const Result<QByteArray> status = ReadRegularFile("/proc/self/status", 1 << 20);
  ASSERT_TRUE(status.Ok());
  EXPECT_TRUE(status->contains("VmRSS")) << "read past the stated size of 0";
  EXPECT_EQ(FailureOf(ReadRegularFile("/proc/self/status", 16)), ErrorCode::TooLarge);
}

TEST_F(RegularFileTest, HostileFilesEndAtOnceUnread) {
  struct Case {
    HostileFile kind;
    ErrorCode failure;
  };
  const Case cases[] = {
      {HostileFile::SparseHuge, ErrorCode::TooLarge},
      {HostileFile::DevZero, ErrorCode::NotRegularFile},
      {HostileFile::DevUrandom, ErrorCode::NotRegularFile},
      {HostileFile::Fifo, ErrorCode::NotRegularFile},
      {HostileFile::Folder, ErrorCode::NotRegularFile},
  };
  for (const Case& c : cases) {
    const std::string path = PathOf("hostile");
    ASSERT_TRUE(testing::MakeHostileFile(c.kind, path)) << NameOf(c.kind);
    FifoWatchdog watchdog(path);
    const std::optional<ErrorCode> failure =
        FailureOf(ReadRegularFile(path, std::uint64_t{1} << 30));
    // A sparse file is a regular file: it opens, and only its size refuses it.
    EXPECT_EQ(OpenRegularFile(path).Ok(), c.kind == HostileFile::SparseHuge);
    EXPECT_EQ(ContentsOf(ReadRegularFileStart(path, 16)),
              c.kind == HostileFile::SparseHuge ? std::optional<QByteArray>(QByteArray(16, '\0'))
                                                : std::nullopt);
    EXPECT_FALSE(watchdog.Finish()) << NameOf(c.kind) << " blocked the reader";
    EXPECT_EQ(failure, c.failure) << NameOf(c.kind);
    if (c.kind == HostileFile::Folder) rmdir(path.c_str());
  }
  const Result<QByteArray> missing = ReadRegularFile(PathOf("missing"), 100);
  EXPECT_EQ(FailureOf(missing), ErrorCode::NotFound);
  EXPECT_EQ(missing.Ok() ? "" : missing.Reason(), "No such file or directory");
  EXPECT_EQ(FailureOf(ReadRegularFile("", 100)), ErrorCode::NotFound);
}

TEST_F(RegularFileTest, AtomicWritesReplaceTheFileOrSayWhyNot) {
  const std::string path = Write("kept", "old");
  ASSERT_TRUE(WriteFileAtomically(path, "new"));
  EXPECT_EQ(ContentsOf(ReadRegularFile(path, 100)), QByteArray("new"));
  const Status missingFolder = WriteFileAtomically(PathOf("no/such/folder/x"), "x");
  EXPECT_EQ(FailureOf(missingFolder), ErrorCode::NotFound);
  EXPECT_EQ(missingFolder.Ok() ? "" : missingFolder.Reason(), "No such file or directory");
}

TEST_F(RegularFileTest, FoldersAreMadeAndFilesRemovedOrTheSystemSaysWhyNot) {
  // Only the call that makes a folder succeeds; a second one is told it is there.
  ASSERT_TRUE(CreateNewFolder(PathOf("made")));
  const Status again = CreateNewFolder(PathOf("made"));
  EXPECT_EQ(FailureOf(again), ErrorCode::WriteFailed);
  EXPECT_EQ(again.Ok() ? "" : again.Reason(), "File exists");
  EXPECT_EQ(FailureOf(CreateNewFolder(PathOf("no/parent"))), ErrorCode::NotFound);
  EXPECT_EQ(FailureOf(CreateNewFolder("")), ErrorCode::NotFound);

  const std::string path = Write("gone", "x");
  ASSERT_TRUE(RemoveFile(path));
  EXPECT_FALSE(FileExists(path));
  const Status missing = RemoveFile(path);
  EXPECT_EQ(FailureOf(missing), ErrorCode::NotFound);
  EXPECT_EQ(missing.Ok() ? "" : missing.Reason(), "No such file or directory");
  // A folder is no file to remove, and stays.
  EXPECT_FALSE(RemoveFile(PathOf("made")).Ok());
  EXPECT_TRUE(FileExists(PathOf("made")));
}

TEST_F(RegularFileTest, AnOpenedFileBlocksAgainAndClosesOnExec) {
  const std::string path = Write("data", "abc");
  Result<RegularFile> file = OpenRegularFile(path);
  ASSERT_TRUE(file.Ok());
  EXPECT_EQ(file->Size(), 3u);
  const int fd = file->Descriptor();
  EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);

  // Moving hands the descriptor on; releasing leaves it to the caller.
  RegularFile moved = std::move(*file);
  EXPECT_EQ(moved.Descriptor(), fd);
  EXPECT_EQ(file->Descriptor(), -1);
  const int released = moved.Release();
  EXPECT_EQ(released, fd);
  EXPECT_EQ(moved.Descriptor(), -1);
  EXPECT_EQ(fcntl(released, F_GETFD) >= 0, true) << "still open after the release";
  close(released);
}

}  // namespace
}  // namespace lumenfold
