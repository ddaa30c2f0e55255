#pragma once

#include <string>
#include <string_view>

namespace lumenfold {

struct Program;

// Saves the creation under its projectNumber: the picture first, then the
// project file, each replaced in one step so that a crash or a full disk
// in between leaves whole files behind; then "CurrentFrame" and
// "ZNCurrentProject". A creation without a photo is not saved at all.
void SaveProject(Program& program);

enum class ProjectLoad {
  Loaded,
  Unreadable,  // missing, not a plain file, or not readable
  Refused,     // read, but not a project file this program wrote
};

// Opens the project named fileName in the project folder: projectNumber and
// frameCounter become the number in the name (also when the load fails),
// the saved fields come back, the frame is reloaded in all four sizes, its
// group reopened, and the photo read again with its flips reapplied.
bool LoadProject(Program& program, std::string_view fileName);

// LoadProject for a project file anywhere; the number comes from the file's
// own name. The frames still come from the install folder.
ProjectLoad LoadProjectFile(Program& program, const std::string& path);

}  // namespace lumenfold
