#pragma once

#include <optional>
#include <string>

#include "base/image.h"

namespace lumenfold {

struct CanvasState;
struct Composition;
class SettingsStore;
class SystemServices;

// The photo dialog's folder, from "PhotoPath", offered only by the first
// photo dialog of a run.
struct PhotoFolder {
  std::string folder;
  bool firstUse = true;
};

// Paths the composition can hold: below 256 bytes.
constexpr std::size_t kMaxPhotoPathBytes = 255;

// The open-file dialog for a photo and the decoding of the chosen file. On
// success photoPath is the chosen path; the photo itself is not touched.
// A cancel, a file that does not decode, or a path too long to keep gives none.
std::optional<Image> ChoosePhoto(SystemServices& services, const SettingsStore& store,
                                 PhotoFolder& photoFolder, Composition& composition);

// ChoosePhoto, then the chosen photo replaces the old one with a fresh
// placement. Returns whether a photo was installed.
bool LoadPhoto(SystemServices& services, const SettingsStore& store, PhotoFolder& photoFolder,
               Composition& composition, CanvasState& canvas);

}  // namespace lumenfold
