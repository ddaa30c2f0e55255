#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace lumenfold {

// Joins a folder and the fixed names under it with single '/' separators.
// The folder is kept as given (it may come from the user); each fixed part
// loses any leading or trailing '/' or '\', so "//GameArt//" and "\MyFrames\"
// both come out as one folder level.
std::string JoinPath(std::string_view folder, std::initializer_list<std::string_view> parts);

// Whether a name read from a pack or a project file may form part of a
// path: no separators, no ".." component and no leading dot.
bool IsSafeName(std::string_view name);

}  // namespace lumenfold
