// lumenfold-pack: lists, extracts and creates the pack files that hold
// interface art and frame art, for people who make or inspect them.

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "pack/pack_archive.h"
#include "pack/pack_writer.h"
#include "platform/files.h"

namespace lumenfold {
namespace {

constexpr const char* kUsage =
    "usage: lumenfold-pack list [-v] PACK\n"
    "       lumenfold-pack extract PACK MEMBER [OUT]\n"
    "       lumenfold-pack create PACK FILE...\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "lumenfold-pack: %s\n", message.c_str());
  return 1;
}

int Usage() {
  std::fputs(kUsage, stderr);
  return 1;
}

// Member names are bytes from the file: control characters are shown
// escaped so that a listing cannot drive the terminal.
std::string Printable(std::string_view name) {
  std::string out;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Why a path given on the command line cannot be read, as plainly as stat
// can tell; empty for a regular file.
std::string FileProblem(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return errno == ENOENT ? "no such file" : "cannot be read";
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  return {};
}

bool OpenOrReport(PackReader& reader, const std::string& path, int& status) {
  const PackOpenResult result = OpenPackArchiveFile(reader, path);
  if (result == PackOpenResult::Opened) return true;
  std::string reason(DescribePackOpenResult(result));
  if (result == PackOpenResult::Unreadable && !FileProblem(path).empty())
    reason = FileProblem(path);
  status = Fail(path + ": " + reason);
  return false;
}

// Room for a whole member. Members are held whole so that a damaged one
// writes nothing; large ones go on huge pages where the system has them,
// which spares thousands of page faults on a member of many megabytes.
class MemberBuffer {
 public:
  explicit MemberBuffer(std::size_t size) : size_(size) {
    if (size_ == 0) return;
    void* p = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return;
    madvise(p, size_, MADV_HUGEPAGE);
    data_ = static_cast<char*>(p);
  }
  MemberBuffer(const MemberBuffer&) = delete;
  MemberBuffer& operator=(const MemberBuffer&) = delete;
  ~MemberBuffer() {
    if (data_ != nullptr) munmap(data_, size_);
  }
  bool Ok() const { return size_ == 0 || data_ != nullptr; }
  char* Data() { return data_; }
  // A view of the bytes, valid while the buffer lives.
  QByteArray Bytes() const { return QByteArray::fromRawData(data_, static_cast<qsizetype>(size_)); }

 private:
  std::size_t size_;
  char* data_ = nullptr;
};

bool WriteAllToStdout(const QByteArray& bytes) {
  const char* at = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t done = write(STDOUT_FILENO, at, static_cast<std::size_t>(left));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    at += done;
    left -= done;
  }
  return true;
}

int List(const std::vector<std::string>& args) {
  bool verbose = false;
  std::vector<std::string> rest;
  for (const std::string& arg : args) {
    if (arg == "-v") {
      verbose = true;
    } else {
      rest.push_back(arg);
    }
  }
  if (rest.size() != 1) return Usage();
  PackReader reader;
  int status = 0;
  if (!OpenOrReport(reader, rest[0], status)) return status;
  std::string out;
  for (const PackEntry& entry : NewestPackMembers(reader)) {
    if (verbose) {
      char columns[96];
      const std::string method = entry.method == 8 ? "deflated" : "stored";
      std::snprintf(columns, sizeof columns, "%-8s %10u %10u %4d  ", method.c_str(),
                    entry.compressedSize, entry.uncompressedSize, entry.hash);
      out += columns;
    }
    out += Printable(entry.name);
    out += '\n';
  }
  if (!WriteAllToStdout(QByteArray::fromStdString(out))) return Fail("cannot write the listing");
  return 0;
}

int Extract(const std::vector<std::string>& args) {
  if (args.size() != 2 && args.size() != 3) return Usage();
  const std::string& packPath = args[0];
  const std::string& member = args[1];
  PackReader reader;
  int status = 0;
  if (!OpenOrReport(reader, packPath, status)) return status;

  int slot = 0;
  const std::uint32_t size = OpenPackMember(reader, member, slot);
  if (slot == 0) {
    for (const auto& archive : reader.archives) {
      for (const PackEntry& entry : archive->entries) {
        if (!PackNamesEqual(entry.name, member)) continue;
        if (entry.uncompressedSize > kPackMemberLimit) {
          return Fail(packPath + ": member " + Printable(member) + " is larger than 256 MiB");
        }
        return Fail(packPath + ": member " + Printable(member) + " runs past the end of the pack");
      }
    }
    return Fail(packPath + ": no member named " + Printable(member));
  }
  MemberBuffer buffer(size);
  if (!buffer.Ok()) return Fail(packPath + ": no memory for member " + Printable(member));
  ReadPackMember(reader, buffer.Data(), size, slot);
  const QByteArray bytes = buffer.Bytes();
  const bool whole = PackMemberDelivered(reader, slot) == size;
  ClosePackMember(reader, slot);
  if (!whole) return Fail(packPath + ": member " + Printable(member) + " is damaged");

  if (args.size() == 3) {
    // Written whole or not at all.
    if (!WriteFileAtomically(args[2], bytes)) return Fail("cannot write " + args[2]);
    return 0;
  }
  if (!WriteAllToStdout(bytes)) return Fail("cannot write to standard output");
  return 0;
}

int Create(const std::vector<std::string>& args) {
  if (args.size() < 2) return Usage();
  std::vector<PackInput> members;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& path = args[i];
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.empty()) return Fail(path + ": not a file");
    if (name.size() > kPackNameMax) {
      return Fail(path + ": name longer than " + std::to_string(kPackNameMax) + " bytes");
    }
    for (const PackInput& other : members) {
      if (PackNamesEqual(other.name, name)) {
        return Fail(path + ": a member named " + Printable(other.name) + " is already given");
      }
    }
    if (const std::string problem = FileProblem(path); !problem.empty()) {
      return Fail(path + ": " + problem);
    }
    auto bytes = ReadWholeFile(path);
    if (!bytes) return Fail(path + ": cannot be read");
    if (static_cast<std::uint64_t>(bytes->size()) > kPackMemberLimit) {
      return Fail(path + ": larger than 256 MiB, which packs do not hold");
    }
    members.push_back({name, std::move(*bytes)});
  }
  std::string error;
  if (!WritePack(args[0], members, &error)) return Fail(args[0] + ": " + error);
  return 0;
}

int Run(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "list") return List(args);
  if (command == "extract") return Extract(args);
  if (command == "create") return Create(args);
  return Usage();
}

}  // namespace
}  // namespace lumenfold

int main(int argc, char** argv) {
  // A closed pipe is reported as a failed write, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  return lumenfold::Run(argc, argv);
}
