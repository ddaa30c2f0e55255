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

// The photo of a file given by path (a drop, the command line): none for a
// path too long to keep or a file that does not decode.
std::optional<Image> DecodePhotoFile(const std::string& path);

// The decoded photo replaces the old one with a fresh placement, as
// LoadPhoto does; photoPath becomes path.
void InstallPhoto(Composition& composition, CanvasState& canvas, std::string path, Image photo);

// DecodePhotoFile, then InstallPhoto. Nothing changes when the file does
// not decode. Returns whether a photo was installed.
bool InstallPhotoFile(Composition& composition, CanvasState& canvas, const std::string& path);

// Whether a file is worth offering as a photo before decoding it: a
// regular file whose first bytes an image reader knows, or one named as
// a photo format the readers may only know by decoding.
bool LooksLikePhotoFile(const std::string& path);

}  // namespace lumenfold
