// lumenfold-pack: lists, extracts and creates the pack files that hold
// interface art and frame art, draws group tags and installs frame packs,
// for people who make or inspect them.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "base/text_codec.h"
#include "base/version.h"
#include "formats/pack_archive.h"
#include "formats/pack_writer.h"
#include "model/settings.h"
#include "pack_tool.h"

namespace lumenfold::pack_tool {

// Large enough that the reader inflates straight into it, small enough to
// stay in the cache.
constexpr std::uint32_t kExtractChunk = 256 * 1024;

constexpr const char* kUsage =
    "usage: lumenfold-pack list [-v] PACK\n"
    "       lumenfold-pack extract PACK MEMBER [OUT]\n"
    "       lumenfold-pack create PACK FILE...\n"
    "       lumenfold-pack tag \"GROUP NAME\" OUT.bmp [--image PICTURE]\n"
    "       lumenfold-pack install FOLDER [--into INSTALLDIR]\n"
    "       lumenfold-pack --help | --version\n";

constexpr const char* kHelp =
    "\n"
    "Lists, extracts and creates Lumenfold's pack files, draws group tags and\n"
    "installs frame packs.\n"
    "\n"
    "  list [-v] PACK          the members of PACK; -v adds method, sizes and hash\n"
    "  extract PACK MEMBER [OUT]\n"
    "                          a member's bytes into OUT, or to standard output\n"
    "  create PACK FILE...     a new pack holding the FILEs under their names\n"
    "  tag NAME OUT.bmp [--image PICTURE]\n"
    "                          a group tag lettered with NAME, over PICTURE\n"
    "  install FOLDER [--into INSTALLDIR]\n"
    "                          the frame groups of FOLDER into the install folder\n"
    "  --help                  show this help and exit\n"
    "  --version               show the version and exit\n"
    "\n"
    "Status 0 when done, 1 when the work failed, 2 for a wrong command line.\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "lumenfold-pack: %s\n", message.c_str());
  return 1;
}

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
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

std::string FileProblem(const std::string& path, bool noLinks) {
  struct stat info {};
  const int result = noLinks ? lstat(path.c_str(), &info) : stat(path.c_str(), &info);
  if (result != 0) return errno == ENOENT ? "no such file" : "cannot be read";
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  return {};
}

namespace {

bool OpenOrReport(PackReader& reader, const std::string& path, int& status) {
  const PackOpenResult result = OpenPackArchiveFile(reader, path);
  if (result == PackOpenResult::Opened) return true;
  std::string reason(DescribePackOpenResult(result));
  if (result == PackOpenResult::Unreadable && !FileProblem(path).empty())
    reason = FileProblem(path);
  status = Fail(path + ": " + reason);
  return false;
}

bool WriteAll(int fd, const char* at, std::size_t left) {
  while (left > 0) {
    const ssize_t done = write(fd, at, left);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    at += done;
    left -= static_cast<std::size_t>(done);
  }
  return true;
}

bool WriteAllToStdout(const QByteArray& bytes) {
  return WriteAll(STDOUT_FILENO, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Where an extracted member goes: a file replaced only once the member has
// come out whole, or standard output, cut back to where it stood when that
// is a regular file and the member turns out damaged.
class MemberSink {
 public:
  explicit MemberSink(const std::string* path) {
    if (path != nullptr) {
      file_ = std::make_unique<QSaveFile>(PathToQString(*path));
      ok_ = file_->open(QIODevice::WriteOnly);
      return;
    }
    struct stat info {};
    if (fstat(STDOUT_FILENO, &info) == 0 && S_ISREG(info.st_mode)) {
      // Appending (>>) writes at the end whatever the offset says.
      const int flags = fcntl(STDOUT_FILENO, F_GETFL);
      stdoutStart_ = (flags >= 0 && (flags & O_APPEND) != 0) ? info.st_size
                                                             : lseek(STDOUT_FILENO, 0, SEEK_CUR);
    }
  }
  bool Ok() const { return ok_; }
  bool Write(const char* data, std::size_t size) {
    if (file_) return file_->write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
    return WriteAll(STDOUT_FILENO, data, size);
  }
  bool Finish() { return file_ ? file_->commit() : true; }
  void Abandon() {
    if (file_) {
      file_->cancelWriting();
    } else if (stdoutStart_ >= 0 && ftruncate(STDOUT_FILENO, stdoutStart_) == 0) {
      lseek(STDOUT_FILENO, stdoutStart_, SEEK_SET);
    }
  }

 private:
  std::unique_ptr<QSaveFile> file_;
  off_t stdoutStart_ = -1;
  bool ok_ = true;
};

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
  if (verbose) {
    char heading[96];
    std::snprintf(heading, sizeof heading, "%-8s %10s %10s %4s  %s\n", "method", "compressed",
                  "original", "hash", "name");
    out += heading;
  }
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
  PackMemberResult why = PackMemberResult::Readable;
  const std::uint32_t size = OpenPackMember(reader, member, slot, &why);
  if (slot == 0) {
    if (why == PackMemberResult::NotFound) {
      return Fail(packPath + ": no member named " + Printable(member));
    }
    return Fail(packPath + ": member " + Printable(member) + " " +
                std::string(DescribePackMemberResult(why)));
  }
  // Streamed through a buffer that stays in the cache, rather than held
  // whole: a member of many megabytes would spend a third of the time on
  // the kernel clearing fresh pages for it.
  const std::string where = args.size() == 3 ? args[2] : std::string("standard output");
  MemberSink sink(args.size() == 3 ? &args[2] : nullptr);
  if (!sink.Ok()) return Fail("cannot write " + where);
  std::vector<char> chunk(kExtractChunk);
  for (std::uint32_t done = 0; done < size;) {
    const std::uint32_t want = std::min<std::uint32_t>(kExtractChunk, size - done);
    const std::uint64_t before = PackMemberDelivered(reader, slot);
    ReadPackMember(reader, chunk.data(), want, slot);
    const auto got = static_cast<std::uint32_t>(PackMemberDelivered(reader, slot) - before);
    if (got != want) {
      sink.Abandon();
      return Fail(packPath + ": member " + Printable(member) + " is damaged (its data ends after " +
                  std::to_string(done + got) + " of " + std::to_string(size) + " bytes)");
    }
    if (!sink.Write(chunk.data(), got)) {
      sink.Abandon();
      return Fail("cannot write " + where);
    }
    done += got;
  }
  ClosePackMember(reader, slot);
  if (!sink.Finish()) return Fail("cannot write " + where);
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
    Result<QByteArray> bytes = ReadRegularFile(path, kPackMemberLimit);
    if (!bytes && bytes.ErrorKind() == ErrorCode::TooLarge) {
      return Fail(path + ": larger than 256 MiB, which packs do not hold");
    }
    if (!bytes) return Fail(path + ": cannot be read");
    members.push_back({name, std::move(*bytes)});
  }
  if (const Status written = WritePack(args[0], members); !written) {
    return Fail(args[0] + ": " + written.Reason());
  }
  return 0;
}

// Qt's own diagnostics (a damaged picture, a missing runtime folder) are
// not this tool's to report: its standard error carries its own lines only.
void DropToolkitMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

int Run(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (command == "--version") {
    std::fputs(VersionLine("lumenfold-pack").c_str(), stdout);
    return 0;
  }
  if (command == "list") return List(args);
  if (command == "extract") return Extract(args);
  if (command == "create") return Create(args);
  qInstallMessageHandler(DropToolkitMessages);
  if (command == "tag") {
    // Lettering needs fonts, hence a GUI application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return Tag(args);
  }
  if (command == "install") {
    // The install folder defaults to the content installed with the tool,
    // as the program's does.
    QCoreApplication app(argc, argv);
    return Install(
        args, DefaultInstallFolder(PathFromQString(QCoreApplication::applicationDirPath()) + "/"));
  }
  return Usage();
}

}  // namespace
}  // namespace lumenfold::pack_tool

int main(int argc, char** argv) {
  // A closed pipe is reported as a failed write, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  return lumenfold::pack_tool::Run(argc, argv);
}
