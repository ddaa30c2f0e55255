#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"

namespace lumenfold {

// The persistent settings in memory, filled once at start-up.
struct Settings {
  bool fullScreen = false;
  std::int32_t jpegQuality = 0;
  std::int32_t growStep = 0;
  std::int32_t rotStep = 0;
  std::string installFolder;  // ends with '/': the art, the frame library, the help
  // Where the program writes, each ending with '/': the install folder
  // itself where the user may write there, else the user's own folders.
  std::string dataFolder;   // MyFrames, Clip.bmp, exports named for lack of a name
  std::string cacheFolder;  // the thumbnail indexes of the frame groups
  std::int32_t frameCounter = 0;
};

// Every value lives in one small INI file that is opened anew for every
// read and write and replaced atomically on every write. The first access
// that creates it stores its class string in it.
class SettingsStore {
 public:
  explicit SettingsStore(std::string filePath) : filePath_(std::move(filePath)) {}
  const std::string& FilePath() const { return filePath_; }

 private:
  std::string filePath_;
};

// One stored value: its name, the class string an access that creates the
// store gives it, and what the program takes when it holds none.
struct SettingKey {
  std::string_view name;
  std::string_view className;
  std::int32_t defaultValue = 0;
};

// Every value the program stores.
inline constexpr SettingKey kFullScreenSetting{"FullScreen", "FullScreen"};
inline constexpr SettingKey kJpegQualitySetting{"CompValue", "CompValue"};
inline constexpr SettingKey kGrowStepSetting{"GrowStep", "GrowStep"};
inline constexpr SettingKey kRotStepSetting{"RotStep", "RotStep"};
inline constexpr SettingKey kInstallPathSetting{"InstallPath", "InstallPath"};
inline constexpr SettingKey kCurrentFrameSetting{"CurrentFrame", "FrameCount"};
inline constexpr SettingKey kFrameCountSetting{"FrameCount", "FrameCount"};
inline constexpr SettingKey kCurrentProjectSetting{"ZNCurrentProject", "ZNCurrentProject"};
inline constexpr SettingKey kNextProjectSetting{"ZNNextProject", "ZNNextProject"};
inline constexpr SettingKey kPhotoPathSetting{"PhotoPath", "PhotoPath"};
// Printer calibration: offsets in screen pixels, sizes in percent.
inline constexpr SettingKey kPaperAdjustSetting{"PA", "PA", 0};
inline constexpr SettingKey kHorzOffsetSetting{"HORZ_OFF", "HORZ_OFF", 0};
inline constexpr SettingKey kVertOffsetSetting{"VERT_OFF", "VERT_OFF", 0};
inline constexpr SettingKey kHorzPercentSetting{"HORZ_PCT", "HORZ_PCT", 100};
inline constexpr SettingKey kVertPercentSetting{"VERT_PCT", "VERT_PCT", 100};

// $XDG_CONFIG_HOME/Lumenfold/Lumenfold.conf (by default under ~/.config).
std::string DefaultSettingsFile();

// Opens the store for one access, creating it with the class string when it
// does not exist. The value tells whether it was there before this access.
[[nodiscard]] Result<bool> OpenSettingsKey(const SettingsStore& store, std::string_view className);
// The class string the store was created with ("" when it has none).
std::string SettingsKeyClass(const SettingsStore& store);

// A stored integer, or why there is none: ReadFailed for a store that
// cannot be read or made, NotFound for no such value, Malformed for one that
// is not a 32-bit number.
[[nodiscard]] Result<std::int32_t> ReadSettingInt(const SettingsStore& store, std::string_view name,
                                                  std::string_view className);
void WriteSettingInt(const SettingsStore& store, std::string_view name, std::string_view className,
                     std::int32_t value);
// Text values hold at most 259 bytes; fails as ReadSettingInt does.
[[nodiscard]] Result<std::string> ReadSettingText(const SettingsStore& store, std::string_view name,
                                                  std::string_view className);
void WriteSettingText(const SettingsStore& store, std::string_view name, std::string_view className,
                      std::string_view text);

// The same accesses by key.
[[nodiscard]] inline Result<bool> OpenSettingsKey(const SettingsStore& store, SettingKey key) {
  return OpenSettingsKey(store, key.className);
}
[[nodiscard]] inline Result<std::int32_t> ReadSettingInt(const SettingsStore& store,
                                                         SettingKey key) {
  return ReadSettingInt(store, key.name, key.className);
}
inline void WriteSettingInt(const SettingsStore& store, SettingKey key, std::int32_t value) {
  WriteSettingInt(store, key.name, key.className, value);
}
[[nodiscard]] inline Result<std::string> ReadSettingText(const SettingsStore& store,
                                                         SettingKey key) {
  return ReadSettingText(store, key.name, key.className);
}
inline void WriteSettingText(const SettingsStore& store, SettingKey key, std::string_view text) {
  WriteSettingText(store, key.name, key.className, text);
}

// One reading of the store for an operation that takes several values: the
// file is opened (created with className when missing) and parsed once, and
// every value comes from that parse. A store that cannot be read (or is
// larger than kMaxSettingsFileBytes) yields no values.
class SettingsSnapshot {
 public:
  SettingsSnapshot(const SettingsStore& store, std::string_view className);
  SettingsSnapshot(const SettingsStore& store, SettingKey key)
      : SettingsSnapshot(store, key.className) {}

  bool Opened() const { return opened_; }
  bool Existed() const { return existed_; }  // before this reading
  // As ReadSettingInt and ReadSettingText, from the one parse.
  [[nodiscard]] Result<std::int32_t> ReadInt(std::string_view name) const;
  [[nodiscard]] Result<std::string> ReadText(std::string_view name) const;
  [[nodiscard]] Result<std::int32_t> ReadInt(SettingKey key) const { return ReadInt(key.name); }
  [[nodiscard]] Result<std::string> ReadText(SettingKey key) const { return ReadText(key.name); }

 private:
  // Why there is no value of that name.
  Error<> Missing(std::string_view name) const;

  std::string filePath_;
  bool opened_ = false;
  bool existed_ = false;
  std::map<std::string, std::string, std::less<>> values_;
};

// Far more than any real settings file holds; a larger one is treated as
// unreadable (defaults, and no write replaces it).
inline constexpr std::int64_t kMaxSettingsFileBytes = 1 << 20;

// Several integer values written in one read-modify-write.
// A store created by it gets the first key's class string.
void WriteSettingInts(const SettingsStore& store,
                      const std::vector<std::pair<SettingKey, std::int32_t>>& values);

// The JPEG quality when none is stored.
inline constexpr std::int32_t kDefaultJpegQuality = 100;

// Start-up, before the display and imaging start: full-screen flag, JPEG
// quality (kDefaultJpegQuality when none is stored), grow and rotation
// steps, with their lower clamps.
void LoadDisplaySettings(const SettingsStore& store, Settings& settings);
// Start-up, after them: the install folder, the folders written into and
// the frame counter. programFolder is the folder of the executable, ending
// with '/'.
void LoadFolderSettings(const SettingsStore& store, const std::string& programFolder,
                        Settings& settings);

// The content of a program in programFolder: beside it (the build's stage,
// a per-user install), or in the data folder an install under a prefix
// puts it in (/usr/share/lumenfold for /usr/bin); the program's own folder
// when neither holds it. Ends with '/'.
std::string DefaultInstallFolder(const std::string& programFolder);

// The folders written into for the install folder in settings: the install
// folder itself when the user may write there and it is not a prefix's
// shared data folder; else $XDG_DATA_HOME/Lumenfold for projects and
// $XDG_CACHE_HOME/lumenfold for thumbnail indexes.
void PlaceWrittenFolders(Settings& settings, const std::string& programFolder);

// One folder (ending with '/') for the content and for everything written,
// as in an install folder the user may write to.
void KeepAllInFolder(Settings& settings, const std::string& folder);

// The stored project counter ("ZNNextProject"), read and advanced under the
// store's lock, so that two running copies never hand out one number twice.
// choose gets the stored counter (none when there is none) and the stored
// current project (-1 when there is none) and gives the number handed out;
// the one after it is stored.
using ProjectCounterChoice =
    std::function<std::int32_t(std::optional<std::int32_t> counter, std::int32_t current)>;
std::int32_t AdvanceProjectCounter(const SettingsStore& store, const ProjectCounterChoice& choose);

// The folder stored for a chosen photo path: the directory without its
// trailing '/', except the root folder, which keeps it.
std::string PhotoFolderOf(std::string_view chosenPath);

}  // namespace lumenfold
