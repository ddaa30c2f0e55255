#include "model/project_names.h"

#include <cstdio>

#include "base/paths.h"

namespace lumenfold {

namespace {

std::string NumberedName(std::int32_t number, const char* extension) {
  char name[40];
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

}  // namespace lumenfold
