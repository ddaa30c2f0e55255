#pragma once

#include <cstdint>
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

}  // namespace lumenfold
