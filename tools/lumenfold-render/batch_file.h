#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/result.h"

namespace lumenfold {

// A line longer than this names no paths a system takes (two of at most
// 4096 bytes and the tab); it is reported, not read into memory.
inline constexpr std::size_t kMaxBatchLineBytes = 16 * 1024;

// One line of a batch file: the project and the output it names, or why it
// names none.
struct BatchLine {
  std::size_t number = 0;  // 1 for the first line of the file
  std::string project;
  std::string output;
  std::string problem;  // empty when the line names both
};

// A batch file read line by line, so that its size does not matter: one
// PROJECT<TAB>OUTPUT pair a line, LF or CR LF at the ends, empty lines
// passed over. The paths are taken as the bytes they are, as the command
// line takes them, but only when they are text in the system's encoding:
// a name that would come out of it changed is refused, so that nothing is
// read or written under another name.
class BatchFile {
 public:
  // Fails as OpenRegularFile does: a missing file, a folder, a pipe.
  [[nodiscard]] static Result<BatchFile> Open(const std::string& path);

  // The next line that is not empty; none at the end of the file, a failure
  // when the file cannot be read on.
  [[nodiscard]] Result<std::optional<BatchLine>> Next();

 private:
  explicit BatchFile(RegularFile file) : file_(std::move(file)) {}
  // Fills buffer_ from the file; false at its end.
  [[nodiscard]] Result<bool> ReadMore();

  RegularFile file_;
  std::vector<char> buffer_;
  std::size_t start_ = 0;  // where the unread part of buffer_ begins
  std::size_t lineNumber_ = 0;
  bool ended_ = false;
};

}  // namespace lumenfold
