#include "model/settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <map>
#include <set>

#include "base/files.h"
#include "base/paths.h"
#include "base/text_codec.h"
#include "model/art.h"

namespace lumenfold {

namespace {

// Applied when a text is written and again when it is read, so a longer value typed into the file
// by hand is cut as well.
constexpr std::size_t kMaxTextBytes = 259;

// The parsed file. The transparent comparison lets values be looked up by string_view without
// building a string, and the map's order makes Serialize write the names sorted.
struct StoredSettings {
  std::string className;
  std::map<std::string, std::string, std::less<>> values;
};

// Keeps a value on one line, since Parse splits the file at line breaks: a newline becomes \x0A.
// The backslash is doubled so that Unescape can tell a literal one from the start of an escape.
std::string Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because where char is signed the bytes of UTF-8 text above 0x7F would be negative
  // and pass the test for control characters.
  for (unsigned char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out;
}

// Reverses Escape. A backslash that starts no complete escape is kept as it stands, so "\x4" at
// the end of a value stays three characters.
std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      unsigned value = 0;
      const auto [end, error] =
          std::from_chars(text.data() + i + 2, text.data() + i + 4, value, 16);
      // Both digits must be consumed: for "4G" from_chars succeeds with 4 but stops after one
      // character, and the text is then taken literally.
      if (error == std::errc() && end == text.data() + i + 4) {
        out += char(value);
        // With the loop's own step this passes the four characters of the escape.
        i += 3;
      } else {
        out += text[i];
      }
    } else {
      out += text[i];
    }
  }
  return out;
}

// Unknown or damaged lines are skipped: a damaged file still yields what
// it can and never stops the program.
StoredSettings Parse(const QByteArray& bytes) {
  StoredSettings stored;
  std::string section;
  for (const QByteArray& rawLine : bytes.split('\n')) {
    std::string_view line(rawLine.constData(), std::size_t(rawLine.size()));
    // Lets a file with CRLF line ends parse like one with plain newlines; otherwise the '\r' would
    // become part of the value.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = std::string(line.substr(1, line.size() - 2));
      continue;
    }
    // The first '=' separates, so a value may itself contain more of them.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string name(line.substr(0, equals));
    std::string value = Unescape(line.substr(equals + 1));
    if (section == "Key" && name == "Class") {
      stored.className = std::move(value);
    } else if (section == "Values" && !name.empty()) {
      // When a name occurs twice, the later line wins.
      stored.values[name] = std::move(value);
    }
  }
  return stored;
}

// Writes only what Parse keeps, so comments and unknown sections of an earlier file do not survive
// a write. Names go out unescaped and must not contain '=' or a line break.
QByteArray Serialize(const StoredSettings& stored) {
  std::string text =
      "; Lumenfold settings\n[Key]\nClass=" + Escape(stored.className) + "\n[Values]\n";
  for (const auto& [name, value] : stored.values) text += name + "=" + Escape(value) + "\n";
  return QByteArray::fromStdString(text);
}

// Holds an exclusive lock on a file beside the store for one
// read-modify-write, so that two running copies never interleave theirs.
// Where no lock file can be made (a read-only folder) the access goes on
// unlocked: nothing can be written there either.
class SettingsLock {
 public:
  explicit SettingsLock(const SettingsStore& store) {
    const QString folder = QFileInfo(PathToQString(store.FilePath())).absolutePath();
    // The folder has to exist first, since O_CREAT makes the file but not the folders above it.
    QDir().mkpath(folder);
    const std::string lockPath = store.FilePath() + ".lock";
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    // A signal can interrupt the wait for the other copy, which is then started again. Any other
    // failure ends the loop and the access goes on without the lock.
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~SettingsLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  // A copy would close the same descriptor a second time.
  SettingsLock(const SettingsLock&) = delete;
  SettingsLock& operator=(const SettingsLock&) = delete;

 private:
  int fd_ = -1;
};

// The store's bytes, or nothing when it cannot be read or is larger than
// any real settings file: a file of megabytes must not slow every access.
Result<QByteArray> ReadStoreBytes(const SettingsStore& store) {
  return ReadRegularFile(store.FilePath(), std::uint64_t{kMaxSettingsFileBytes});
}

// One access: opens (creating when missing) and parses the store.
std::optional<StoredSettings> OpenStore(const SettingsStore& store, std::string_view className,
                                        bool& existed) {
  existed = FileExists(store.FilePath());
  if (existed) {
    const Result<QByteArray> bytes = ReadStoreBytes(store);
    if (!bytes) return std::nullopt;
    return Parse(*bytes);
  }
  StoredSettings created;
  created.className = std::string(className);
  const QString folder = QFileInfo(PathToQString(store.FilePath())).absolutePath();
  if (!QDir().mkpath(folder) || !WriteFileAtomically(store.FilePath(), Serialize(created)).Ok()) {
    return std::nullopt;
  }
  return created;
}

// The caller holds the store's lock.
void WriteValues(const SettingsStore& store, std::string_view className,
                 const std::vector<std::pair<std::string_view, std::string>>& values) {
  bool existed = false;
  std::optional<StoredSettings> stored = OpenStore(store, className, existed);
  if (!stored) return;
  for (const auto& [name, value] : values) stored->values[std::string(name)] = value;
  // Settings are kept as best they can be: a store that cannot be written
  // leaves the program running on the values it holds.
  static_cast<void>(WriteFileAtomically(store.FilePath(), Serialize(*stored)));
}

// Takes no lock itself, so that it can be the last step of a longer sequence under one lock.
void WriteValue(const SettingsStore& store, std::string_view name, std::string_view className,
                std::string value) {
  WriteValues(store, className, {{name, std::move(value)}});
}

// The whole text must be the number: "12a", " 5", "+5" and an empty text fail, as does a number
// beyond 32 bits. After a failure value may still have changed, as "12a" leaves 12 in it.
bool ParseInt32(std::string_view text, std::int32_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool HoldsContent(const std::string& folder) {
  return !folder.empty() && QFileInfo(PathToQString(JoinPath(folder, {kArtFolder}))).isDir();
}

bool SameFolder(const std::string& a, const std::string& b) {
  const QString canonical = QFileInfo(PathToQString(a)).canonicalFilePath();
  return !canonical.isEmpty() && canonical == QFileInfo(PathToQString(b)).canonicalFilePath();
}

// Where an install under a prefix keeps the content for its programs, as
// the build configured it (../share/lumenfold beside bin).
std::string SharedContentFolder(const std::string& programFolder) {
  const QString path = PathToQString(JoinPath(programFolder, {LUMENFOLD_CONTENT_FROM_PROGRAMS}));
  return PathFromQString(QDir::cleanPath(path)) + "/";
}

}  // namespace

std::string DefaultSettingsFile() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return JoinPath(PathFromQString(config), {"Lumenfold", "Lumenfold.conf"});
}

SettingsSnapshot::SettingsSnapshot(const SettingsStore& store, std::string_view className)
    : filePath_(store.FilePath()) {
  std::optional<StoredSettings> stored = OpenStore(store, className, existed_);
  opened_ = stored.has_value();
  if (stored) values_ = std::move(stored->values);
}

Error<> SettingsSnapshot::Missing(std::string_view name) const {
  if (!opened_) {
    return Fail(ErrorCode::ReadFailed,
                "The settings file " + filePath_ + " could not be read or made");
  }
  return Fail(ErrorCode::NotFound, "No setting " + std::string(name) + " is stored");
}

Result<std::int32_t> SettingsSnapshot::ReadInt(std::string_view name) const {
  const auto found = values_.find(name);
  if (found == values_.end()) return Missing(name);
  std::int32_t value = 0;
  if (!ParseInt32(found->second, value)) {
    return Fail(ErrorCode::Malformed,
                "The setting " + std::string(name) + " is not a 32-bit number");
  }
  return value;
}

Result<std::string> SettingsSnapshot::ReadText(std::string_view name) const {
  const auto found = values_.find(name);
  if (found == values_.end()) return Missing(name);
  const std::string& text = found->second;
  return text.substr(0, std::min(text.find('\0'), kMaxTextBytes));
}

Result<bool> OpenSettingsKey(const SettingsStore& store, std::string_view className) {
  const SettingsSnapshot snapshot(store, className);
  if (!snapshot.Opened()) {
    return Fail(ErrorCode::ReadFailed,
                "The settings file " + store.FilePath() + " could not be read or made");
  }
  return snapshot.Existed();
}

std::string SettingsKeyClass(const SettingsStore& store) {
  const Result<QByteArray> bytes = ReadStoreBytes(store);
  return bytes ? Parse(*bytes).className : std::string();
}

Result<std::int32_t> ReadSettingInt(const SettingsStore& store, std::string_view name,
                                    std::string_view className) {
  return SettingsSnapshot(store, className).ReadInt(name);
}

void WriteSettingInt(const SettingsStore& store, std::string_view name, std::string_view className,
                     std::int32_t value) {
  const SettingsLock lock(store);
  WriteValue(store, name, className, std::to_string(value));
}

Result<std::string> ReadSettingText(const SettingsStore& store, std::string_view name,
                                    std::string_view className) {
  return SettingsSnapshot(store, className).ReadText(name);
}

void WriteSettingInts(const SettingsStore& store,
                      const std::vector<std::pair<SettingKey, std::int32_t>>& values) {
  // Also guards the call of front() below, which needs at least one value.
  if (values.empty()) return;
  std::vector<std::pair<std::string_view, std::string>> texts;
  for (const auto& [key, value] : values) texts.emplace_back(key.name, std::to_string(value));
  const SettingsLock lock(store);
  WriteValues(store, values.front().first.className, texts);
}

void WriteSettingText(const SettingsStore& store, std::string_view name, std::string_view className,
                      std::string_view text) {
  const SettingsLock lock(store);
  WriteValue(store, name, className, std::string(text.substr(0, kMaxTextBytes)));
}

void LoadDisplaySettings(const SettingsStore& store, Settings& settings) {
  const SettingsSnapshot stored(store, kFullScreenSetting);
  // A value that is not stored (or not a number) keeps what is there.
  settings.fullScreen =
      stored.ReadInt(kFullScreenSetting).ValueOr(settings.fullScreen ? 1 : 0) != 0;
  // Without a stored quality, exports are made at the best one; a stored
  // value is used as it is (clamped from below as ever).
  settings.jpegQuality = stored.ReadInt(kJpegQualitySetting).ValueOr(kDefaultJpegQuality);
  if (settings.jpegQuality < 30) settings.jpegQuality = 30;
  settings.growStep = stored.ReadInt(kGrowStepSetting).ValueOr(settings.growStep);
  if (settings.growStep < 1) settings.growStep = 3;
  settings.rotStep = stored.ReadInt(kRotStepSetting).ValueOr(settings.rotStep);
  if (settings.rotStep < 1) settings.rotStep = 3;
}

void LoadFolderSettings(const SettingsStore& store, const std::string& programFolder,
                        Settings& settings) {
  const SettingsSnapshot stored(store, kInstallPathSetting);
  std::string installFolder;
  if (stored.Opened() && stored.Existed()) {
    installFolder = stored.ReadText(kInstallPathSetting).ValueOr("");
  }
  // A store without "InstallPath" (the usual first start) means the
  // program's content folder, like a store created just now; so does a
  // stored folder that no longer holds the content (moved or removed).
  settings.installFolder =
      HoldsContent(installFolder) ? installFolder : DefaultInstallFolder(programFolder);
  if (!settings.installFolder.empty() && settings.installFolder.back() != '/') {
    settings.installFolder.push_back('/');
  }
  PlaceWrittenFolders(settings, programFolder);
  settings.frameCounter = stored.ReadInt(kCurrentFrameSetting).ValueOr(settings.frameCounter);
}

void KeepAllInFolder(Settings& settings, const std::string& folder) {
  settings.installFolder = folder;
  settings.dataFolder = folder;
  settings.cacheFolder = folder;
}

std::string DefaultInstallFolder(const std::string& programFolder) {
  if (HoldsContent(programFolder)) return programFolder;
  const std::string shared = SharedContentFolder(programFolder);
  return HoldsContent(shared) ? shared : programFolder;
}

void PlaceWrittenFolders(Settings& settings, const std::string& programFolder) {
  const std::string& install = settings.installFolder;
  // A prefix's shared data belongs to its package, even for a user (root)
  // who could write there.
  const bool shared = SameFolder(install, SharedContentFolder(programFolder));
  if (!shared && access(install.c_str(), W_OK) == 0) {
    KeepAllInFolder(settings, install);
    return;
  }
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  settings.dataFolder = JoinPath(PathFromQString(data), {"Lumenfold"}) + "/";
  settings.cacheFolder = JoinPath(PathFromQString(cache), {"lumenfold"}) + "/";
}

std::string PhotoFolderOf(std::string_view chosenPath) {
  // Only '/' separates folders: a backslash is an ordinary character of a name.
  const std::size_t lastSeparator = chosenPath.find_last_of('/');
  if (lastSeparator == std::string_view::npos) return {};
  if (lastSeparator == 0) return "/";
  return std::string(chosenPath.substr(0, lastSeparator));
}

std::int32_t AdvanceProjectCounter(const SettingsStore& store, const ProjectCounterChoice& choose) {
  // Two running copies may take numbers at the same moment: the counter is
  // read and written back under the store's lock.
  const SettingsLock lock(store);
  const SettingsSnapshot stored(store, kNextProjectSetting);
  std::optional<std::int32_t> counter;
  if (const Result<std::int32_t> next = stored.ReadInt(kNextProjectSetting)) counter = *next;
  const std::int32_t current = stored.ReadInt(kCurrentProjectSetting).ValueOr(-1);
  const std::int32_t taken = choose(counter, current);
  WriteValue(store, kNextProjectSetting.name, kNextProjectSetting.className,
             std::to_string(taken == INT32_MAX ? taken : taken + 1));
  return taken;
}

}  // namespace lumenfold
