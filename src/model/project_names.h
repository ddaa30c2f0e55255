#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace lumenfold {

// The folder under the data folder (Settings::dataFolder) that holds every
// project file and its picture.
inline constexpr std::string_view kProjectFolderName = "MyFrames";
std::string ProjectFolderOf(std::string_view dataFolder);

// "frame_00007.bwk" and "frame_00007.jpg": at least five digits.
std::string ProjectFileName(std::int32_t number);
std::string ProjectPictureName(std::int32_t number);
// "frame_00007.json": what the project file cannot hold (texts in any
// script, the photo placed upright), kept and removed with it.
std::string ProjectExtrasName(std::int32_t number);

// The number in a project file or picture name ("frame_00012.bwk" is 12).
bool ProjectNumberFromName(std::string_view fileName, std::int32_t& number);
// The same, 0 when the name holds none.
std::int32_t NumberInProjectName(std::string_view fileName);

// The numbers of every project file and picture in the data folder's
// project folder (negative numbers never name a file).
std::set<std::int32_t> ProjectNumbersInUse(std::string_view dataFolder);

struct Settings;
class SettingsStore;

// Hands out the next project number and stores the one after it. Without a
// stored "ZNNextProject" the number is one more than the highest in use; a
// number that names a saved project is never handed out again.
void TakeNextProjectNumber(const SettingsStore& store, const Settings& settings,
                           std::int32_t& projectNumber);

}  // namespace lumenfold
