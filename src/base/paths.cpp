/*
 * Builds paths from a folder and names, and vets names, treating both slashes as separators on
 * every platform.
 */
#include "base/paths.h"

namespace lumenfold {

namespace {
bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}
}  // namespace

std::string JoinPath(std::string_view folder, std::initializer_list<std::string_view> parts) {
  std::string path(folder);
  for (std::string_view part : parts) {
    while (!part.empty() && IsSeparator(part.front())) part.remove_prefix(1);
    while (!part.empty() && IsSeparator(part.back())) part.remove_suffix(1);
    if (part.empty()) continue;
    // An empty folder gets no separator, so the path stays relative.
    if (!path.empty() && !IsSeparator(path.back())) path.push_back('/');
    path.append(part);
  }
  return path;
}

bool IsSafeName(std::string_view name) {
  // The leading-dot test also turns away "." and "..".
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    if (IsSeparator(c) || c == '\0') return false;
  }
  return true;
}

}  // namespace lumenfold
