#include "model/project_names.h"

#include <QDir>
#include <algorithm>
#include <charconv>
#include <cstdio>

#include "base/paths.h"
#include "base/text_codec.h"
#include "model/settings.h"

namespace lumenfold {

namespace {

std::string NumberedName(std::int32_t number, const char* extension) {
  char name[40];
  // Five digits is the least, not a cut: 123456 gives frame_123456.jpg, well within the buffer.
  std::snprintf(name, sizeof name, "frame_%.5d.%s", int(number), extension);
  return name;
}

}  // namespace

std::string ProjectFolderOf(std::string_view dataFolder) {
  return JoinPath(dataFolder, {kProjectFolderName});
}

std::string ProjectFileName(std::int32_t number) {
  return NumberedName(number, "bwk");
}
std::string ProjectPictureName(std::int32_t number) {
  return NumberedName(number, "jpg");
}
std::string ProjectExtrasName(std::int32_t number) {
  return NumberedName(number, "json");
}

bool ProjectNumberFromName(std::string_view fileName, std::int32_t& number) {
  constexpr std::string_view kPrefix = "frame_";
  if (!fileName.starts_with(kPrefix)) return false;
  std::size_t end = kPrefix.size();
  while (end < fileName.size() && fileName[end] >= '0' && fileName[end] <= '9') ++end;
  const std::string_view digits = fileName.substr(kPrefix.size(), end - kPrefix.size());
  std::int32_t value = 0;
  const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || last != digits.data() + digits.size()) return false;
  number = value;
  return true;
}

std::int32_t NumberInProjectName(std::string_view fileName) {
  std::int32_t number = 0;
  if (!ProjectNumberFromName(fileName, number)) return 0;
  return number;
}

std::set<std::int32_t> ProjectNumbersInUse(std::string_view dataFolder) {
  std::set<std::int32_t> numbers;
  const QDir folder(PathToQString(ProjectFolderOf(dataFolder)));
  for (const QString& entry : folder.entryList(QDir::Files)) {
    std::int32_t number = 0;
    if (ProjectNumberFromName(PathFromQString(entry), number)) numbers.insert(number);
  }
  return numbers;
}

void TakeNextProjectNumber(const SettingsStore& store, const Settings& settings,
                           std::int32_t& projectNumber) {
  projectNumber =
      AdvanceProjectCounter(store, [&](std::optional<std::int32_t> counter, std::int32_t current) {
        // Read under the counter's lock, so that a project another copy has just
        // saved counts as in use.
        const std::set<std::int32_t> inUse = ProjectNumbersInUse(settings.dataFolder);
        std::int32_t next = 0;
        if (counter) {
          next = *counter;
        } else {
          // No number stored: one past every number in use.
          std::int32_t highest = current;
          if (!inUse.empty()) highest = std::max(highest, *inUse.rbegin());
          next = highest == INT32_MAX ? highest : highest + 1;
        }
        // A saved project's number is never handed out again, so that a new
        // creation cannot overwrite it.
        while (next >= 0 && next < INT32_MAX && inUse.contains(next)) ++next;
        // A counter that cannot advance any further (or never could) takes the
        // lowest number that names no file.
        if (next < 0 || next == INT32_MAX) {
          next = 0;
          for (const std::int32_t used : inUse) {
            if (used != next) break;
            ++next;
          }
        }
        return next;
      });
}

}  // namespace lumenfold
