// lumenfold-pack install: the groups of a frame pack folder into the install
// folder, every pack checked before anything is copied.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "base/files.h"
#include "base/image.h"
#include "base/parallel.h"
#include "base/paths.h"
#include "base/text_codec.h"
#include "formats/pack_archive.h"
#include "formats/pack_image.h"
#include "model/composition.h"
#include "model/frame_library.h"
#include "pack_tool.h"

namespace lumenfold::pack_tool {

namespace {

// A tag picture file larger than this is no tag.
constexpr off_t kTagFileLimit = 64 * 1024 * 1024;
constexpr std::size_t kCopyChunk = 1024 * 1024;

std::string_view SizeFolder(std::size_t size) {
  return kPrintSizes[size].label;
}
constexpr std::size_t kMasterSize = SizeIndex(PrintSize::Size6X4);

// Everything found wrong, each a line of its own, reported together so
// that a frame maker can mend a pack in one go.
class Problems {
 public:
  void Add(const std::string& line) { lines_.push_back(Printable(line)); }
  bool Any() const { return !lines_.empty(); }
  int Report() const {
    for (const std::string& line : lines_) Fail(line);
    return Fail("nothing was installed");
  }

 private:
  std::vector<std::string> lines_;
};

enum class Kind { Missing, Folder, File, Other };

Kind KindOf(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return Kind::Missing;
  if (S_ISDIR(info.st_mode)) return Kind::Folder;
  if (S_ISREG(info.st_mode)) return Kind::File;
  return Kind::Other;
}

// Why a folder given on the command line cannot be used; empty when it can.
std::string FolderProblem(const std::string& path) {
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0) return "no such folder";
  if (!S_ISDIR(info.st_mode)) return "not a folder";
  return {};
}

// The names in a folder that the frame library would list: all but
// dot-names.
std::vector<std::string> ListedNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  for (const std::filesystem::directory_iterator end; !error && entries != end;
       entries.increment(error)) {
    std::string name = entries->path().filename().string();
    if (!name.empty() && name.front() != '.') names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Member names as the frame library matches them: without regard to the
// case of ASCII letters.
std::string FoldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return folded;
}

struct PackCheck {
  std::string group;
  std::size_t size = 0;
  std::string problem;                         // empty: the pack is whole
  std::map<std::string, std::string> members;  // folded name -> name
};

// Opens the pack and decodes every member, as the frame browser would.
void CheckPack(const std::string& path, PackCheck& check) {
  PackReader reader;
  const PackOpenResult opened = OpenPackArchiveFile(reader, path);
  if (opened != PackOpenResult::Opened) {
    check.problem = std::string(DescribePackOpenResult(opened));
    return;
  }
  std::vector<std::string> names;
  for (const PackEntry& entry : NewestPackMembers(reader)) names.push_back(entry.name);
  if (names.empty()) check.problem = "holds no frames";
  for (const std::string& name : names) {
    const std::optional<Image> frame = ExtractPackImage(reader, name);
    if (!frame || frame->isNull()) {
      check.problem = "member " + name + " is damaged or not a picture";
      break;
    }
    check.members.emplace(FoldedName(name), name);
  }
  CloseAllPackArchives(reader);
}

// Copies a regular file (not following a link) into a new file: 0, or
// the error number of what failed.
int CopyRegularFile(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat info {};
  if (fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(in);
    return EINVAL;
  }
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (out < 0) {
    const int error = errno;
    close(in);
    return error;
  }
  std::vector<char> chunk(kCopyChunk);
  int error = 0;
  while (error == 0) {
    const ssize_t got = read(in, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    for (ssize_t done = 0; error == 0 && done < got;) {
      const ssize_t put = write(out, chunk.data() + done, std::size_t(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        error = put < 0 ? errno : EIO;
      } else {
        done += put;
      }
    }
  }
  close(in);
  // Delayed write errors (a full disk over the network) show at the close.
  if (close(out) != 0 && error == 0) error = errno;
  return error;
}

// Moves a folder to a name that must not exist yet.
bool MoveToNewName(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace rename: rename would quietly
  // replace an empty folder of that name, so look first.
  return KindOf(to) == Kind::Missing && rename(from.c_str(), to.c_str()) == 0;
}

struct InstallPlan {
  std::string source;
  std::string install;
  std::vector<std::string> groups;
};

// Copies each group's size folders in under a hidden name, then renames
// them into place; on any failure everything this run made is removed.
bool CopyGroups(const InstallPlan& plan, std::string& error) {
  mode_t mask = umask(0);
  umask(mask);
  std::vector<std::string> made;
  auto undo = [&](const std::string& why) {
    for (const std::string& path : made) QDir(PathToQString(path)).removeRecursively();
    error = why;
    return false;
  };
  for (const std::string& group : plan.groups) {
    for (std::size_t size = 0; size < kPrintSizes.size(); ++size) {
      const std::string sizeFolder = JoinPath(plan.install, {SizeFolder(size)});
      if (!MakeFolder(sizeFolder)) return undo("cannot make " + sizeFolder);
      std::string temporary = JoinPath(sizeFolder, {".lumenfold-install-XXXXXX"});
      if (mkdtemp(temporary.data()) == nullptr) return undo("cannot write into " + sizeFolder);
      made.push_back(temporary);
      chmod(temporary.c_str(), 0777 & ~mask);
      std::vector<std::string_view> files = {kFramePackName};
      const std::string from = JoinPath(plan.source, {SizeFolder(size), group});
      if (size == kMasterSize && KindOf(JoinPath(from, {kGroupTagName})) == Kind::File) {
        files.push_back(kGroupTagName);
      }
      for (std::string_view file : files) {
        const int failed = CopyRegularFile(JoinPath(from, {file}), JoinPath(temporary, {file}));
        if (failed != 0) {
          return undo("cannot copy " + JoinPath(from, {file}) + " into " + sizeFolder + ": " +
                      std::strerror(failed));
        }
      }
      const std::string target = JoinPath(sizeFolder, {group});
      if (!MoveToNewName(temporary, target)) {
        return undo("cannot move " + group + " into place in " + sizeFolder);
      }
      made.back() = target;
    }
  }
  return true;
}

}  // namespace

int Install(const std::vector<std::string>& args, const std::string& toolFolder) {
  std::vector<std::string> positional;
  std::string install = toolFolder;
  bool intoGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--into") {
      if (intoGiven || i + 1 >= args.size()) return Usage();
      intoGiven = true;
      install = args[++i];
    } else {
      positional.push_back(args[i]);
    }
  }
  if (positional.size() != 1) return Usage();
  const std::string& source = positional[0];
  if (std::string problem = FolderProblem(source); !problem.empty()) {
    return Fail(Printable(source) + ": " + problem);
  }
  if (std::string problem = FolderProblem(install); !problem.empty()) {
    return Fail(Printable(install) + ": " + problem + " to install into");
  }

  // The shape: four size folders, each holding a folder for every group.
  Problems problems;
  std::map<std::string, std::set<std::size_t>> groupSizes;
  std::set<std::size_t> sizesPresent;
  for (std::size_t size = 0; size < kPrintSizes.size(); ++size) {
    const std::string folder = JoinPath(source, {SizeFolder(size)});
    const Kind kind = KindOf(folder);
    if (kind != Kind::Folder) {
      problems.Add(kind == Kind::Missing
                       ? source + " has no " + std::string(SizeFolder(size)) + " folder"
                       : folder + ": not a folder");
      continue;
    }
    sizesPresent.insert(size);
    for (const std::string& name : ListedNames(folder)) {
      const std::string where = std::string(SizeFolder(size)) + "/" + name;
      if (!IsSafeName(name) || name.size() > kMaxLibraryName) {
        problems.Add(where +
                     ": not a usable group name (a group name holds no slash or backslash, " +
                     "at most " + std::to_string(kMaxLibraryName) + " bytes)");
      } else if (KindOf(JoinPath(folder, {name})) != Kind::Folder) {
        problems.Add(where + ": not a folder, and a group is a folder");
      } else {
        groupSizes[name].insert(size);
      }
    }
  }
  for (const auto& [group, sizes] : groupSizes) {
    for (std::size_t size : sizesPresent) {
      if (sizes.count(size) == 0) {
        problems.Add("group " + group + " has no " + std::string(SizeFolder(size)) + " folder");
      }
    }
  }
  if (problems.Any()) return problems.Report();
  if (groupSizes.empty()) return Fail(Printable(source) + ": holds no frame groups");

  // The files, and room for the groups in the install folder.
  InstallPlan plan{source, install, {}};
  for (const auto& [group, sizes] : groupSizes) plan.groups.push_back(group);
  for (const std::string& group : plan.groups) {
    for (std::size_t size = 0; size < kPrintSizes.size(); ++size) {
      const std::string where = std::string(SizeFolder(size)) + "/" + group + "/";
      const std::string pack = JoinPath(source, {SizeFolder(size), group, kFramePackName});
      if (std::string problem = FileProblem(pack, true); !problem.empty()) {
        problems.Add(where + std::string(kFramePackName) + ": " + problem);
      }
    }
    const std::string tag = JoinPath(source, {SizeFolder(kMasterSize), group, kGroupTagName});
    const std::string tagWhere =
        std::string(SizeFolder(kMasterSize)) + "/" + group + "/" + std::string(kGroupTagName);
    struct stat info {};
    if (lstat(tag.c_str(), &info) == 0) {
      if (!S_ISREG(info.st_mode)) {
        problems.Add(tagWhere + ": not a regular file");
      } else if (info.st_size > kTagFileLimit || LoadImageFile(tag).isNull()) {
        problems.Add(tagWhere + ": not a picture that can be read");
      }
    }
    for (std::size_t size = 0; size < kPrintSizes.size(); ++size) {
      if (KindOf(JoinPath(install, {SizeFolder(size), group})) != Kind::Missing) {
        problems.Add("a group named " + group + " is already installed in " +
                     JoinPath(install, {SizeFolder(size)}));
        break;
      }
    }
  }
  for (std::size_t size = 0; size < kPrintSizes.size(); ++size) {
    const std::size_t after =
        ListedNames(JoinPath(install, {SizeFolder(size)})).size() + plan.groups.size();
    if (after > kMaxFrameGroups) {
      problems.Add(JoinPath(install, {SizeFolder(size)}) + " would hold " + std::to_string(after) +
                   " groups; the frame browser shows at most " + std::to_string(kMaxFrameGroups));
    }
  }
  if (problems.Any()) return problems.Report();

  // Every pack whole and decodable, the four sizes of a group holding the
  // same frames. Packs are checked side by side, each with its own reader.
  std::vector<PackCheck> checks;
  for (const std::string& group : plan.groups) {
    for (std::size_t size = 0; size < kPrintSizes.size(); ++size) {
      PackCheck check;
      check.group = group;
      check.size = size;
      checks.push_back(std::move(check));
    }
  }
  std::atomic<std::size_t> next{0};
  RunOnThreads(ThreadsFor(checks.size(), 0, kMaxDecodeThreads), [&](int) {
    for (std::size_t i = next++; i < checks.size(); i = next++) {
      PackCheck& check = checks[i];
      CheckPack(JoinPath(source, {SizeFolder(check.size), check.group, kFramePackName}), check);
    }
  });
  for (const PackCheck& check : checks) {
    if (!check.problem.empty()) {
      problems.Add(std::string(SizeFolder(check.size)) + "/" + check.group + "/" +
                   std::string(kFramePackName) + ": " + check.problem);
    }
  }
  if (!problems.Any()) {
    for (std::size_t at = 0; at < checks.size(); at += kPrintSizes.size()) {
      const PackCheck& master = checks[at + kMasterSize];
      for (std::size_t size = 0; size < kPrintSizes.size(); ++size) {
        const PackCheck& other = checks[at + size];
        const std::string label(SizeFolder(size));
        const std::string masterLabel(SizeFolder(kMasterSize));
        for (const auto& [folded, name] : master.members) {
          if (other.members.count(folded) == 0) {
            problems.Add("group " + master.group + ": the " + label + " pack lacks " + name +
                         ", which the " + masterLabel + " pack holds");
          }
        }
        for (const auto& [folded, name] : other.members) {
          if (master.members.count(folded) == 0) {
            problems.Add("group " + master.group + ": the " + label + " pack holds " + name +
                         ", which the " + masterLabel + " pack lacks");
          }
        }
      }
    }
  }
  if (problems.Any()) return problems.Report();

  std::string error;
  if (!CopyGroups(plan, error)) {
    Fail(Printable(error));
    return Fail("nothing was installed");
  }
  // A thumbnail index left under a group's name describes other frames.
  for (const std::string& group : plan.groups) {
    QDir(PathToQString(JoinPath(install, {SizeFolder(kMasterSize), group, kTagIndexFolder})))
        .removeRecursively();
  }
  std::string names;
  for (const std::string& group : plan.groups) names += (names.empty() ? "" : ", ") + group;
  std::printf("installed %s into %s\n", Printable(names).c_str(), Printable(install).c_str());
  return 0;
}

}  // namespace lumenfold::pack_tool
