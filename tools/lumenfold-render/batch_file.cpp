#include "batch_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "base/text_codec.h"

namespace lumenfold {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

// Why a path named by a line cannot be used as it stands; empty when it can.
std::string PathProblem(const std::string& path, std::string_view what) {
  if (path.empty()) return "no " + std::string(what);
  if (path.find('\0') != std::string::npos) {
    return "the " + std::string(what) + " holds a NUL byte";
  }
  if (PathFromQString(PathToQString(path)) != path) {
    return "the " + std::string(what) + " is not text in the system's encoding";
  }
  return {};
}

BatchLine ParseLine(std::size_t number, std::string_view text) {
  BatchLine line;
  line.number = number;
  const std::size_t tab = text.find('\t');
  if (tab == std::string_view::npos) {
    line.problem = "no tab between the project and the output";
    return line;
  }
  if (text.find('\t', tab + 1) != std::string_view::npos) {
    line.problem = "more than one tab";
    return line;
  }
  line.project = std::string(text.substr(0, tab));
  line.output = std::string(text.substr(tab + 1));
  line.problem = PathProblem(line.project, "project");
  if (line.problem.empty()) line.problem = PathProblem(line.output, "output");
  return line;
}

}  // namespace

Result<BatchFile> BatchFile::Open(const std::string& path) {
  Result<RegularFile> file = OpenRegularFile(path);
  if (!file) return file.Failure();
  return BatchFile(std::move(*file));
}

Result<bool> BatchFile::ReadMore() {
  // The part already handed out goes first, so the buffer stays one line
  // and one chunk long at most.
  buffer_.erase(buffer_.begin(), buffer_.begin() + std::ptrdiff_t(start_));
  start_ = 0;
  const std::size_t held = buffer_.size();
  buffer_.resize(held + kReadChunk);
  ssize_t count = 0;
  do {
    count = ::read(file_.Descriptor(), buffer_.data() + held, kReadChunk);
  } while (count < 0 && errno == EINTR);
  if (count < 0) {
    const int error = errno;
    buffer_.resize(held);
    return Fail(ErrorCode::ReadFailed, std::strerror(error));
  }
  buffer_.resize(held + std::size_t(count));
  return count > 0;
}

Result<std::optional<BatchLine>> BatchFile::Next() {
  bool overlong = false;  // the current line has gone past the limit
  for (;;) {
    const auto unread = buffer_.begin() + std::ptrdiff_t(start_);
    const auto newline = std::find(unread, buffer_.end(), '\n');
    if (newline == buffer_.end() && !ended_ && !overlong &&
        std::size_t(buffer_.end() - unread) <= kMaxBatchLineBytes) {
      const Result<bool> more = ReadMore();
      if (!more) return more.Failure();
      ended_ = !*more;
      continue;
    }
    if (newline == buffer_.end() && !ended_) {
      // Too long already: what is held of it goes, the rest is passed over.
      overlong = true;
      start_ = buffer_.size();
      const Result<bool> more = ReadMore();
      if (!more) return more.Failure();
      ended_ = !*more;
      continue;
    }
    if (unread == buffer_.end() && ended_ && !overlong) return std::optional<BatchLine>();
    std::string_view text(buffer_.data() + start_, std::size_t(newline - unread));
    start_ = std::size_t(newline - buffer_.begin()) + (newline == buffer_.end() ? 0 : 1);
    ++lineNumber_;
    if (overlong || text.size() > kMaxBatchLineBytes) {
      BatchLine line;
      line.number = lineNumber_;
      line.problem = "longer than " + std::to_string(kMaxBatchLineBytes) + " bytes";
      return std::optional<BatchLine>(std::move(line));
    }
    if (text.ends_with('\r')) text.remove_suffix(1);
    if (text.empty()) continue;
    return std::optional<BatchLine>(ParseLine(lineNumber_, text));
  }
}

}  // namespace lumenfold
