#pragma once

#include <optional>
#include <string>

#include "base/image.h"
#include "base/result.h"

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

// Runs a photo's decoding to its end. The program runs it on another
// thread under the busy cursor, its windows repainting meanwhile (a large
// photo or a HEIC takes far longer than a frame); without one it runs in
// place.
using PhotoDecodeRunner = std::function<void(const std::function<void()>& decode)>;

// The open-file dialog for a photo and the decoding of the chosen file. On
// success photoPath is the chosen path; the photo itself is not touched.
// A cancel gives none; so does a file that does not decode or a path too
// long to keep, after a message that names the file and the reason.
std::optional<Image> ChoosePhoto(SystemServices& services, const SettingsStore& store,
                                 PhotoFolder& photoFolder, Composition& composition,
                                 const PhotoDecodeRunner& runDecode = {});

// ChoosePhoto, then the chosen photo replaces the old one with a fresh
// placement. Returns whether a photo was installed.
bool LoadPhoto(SystemServices& services, const SettingsStore& store, PhotoFolder& photoFolder,
               Composition& composition, CanvasState& canvas,
               const PhotoDecodeRunner& runDecode = {});

// The photo of a file given by path (a drop, the command line), or why
// there is none: a path too long to keep, or a file that does not decode.
// Nothing else is touched, so it may run on any thread.
Result<Image> DecodePhotoFile(const std::string& path);
// The same through the runner.
Result<Image> DecodePhotoFile(const std::string& path, const PhotoDecodeRunner& runDecode);

// "The file ... could not be opened: <reason>." to the user.
void ReportUnreadablePhoto(SystemServices& services, const std::string& path,
                           const std::string& reason);

// The decoded photo replaces the old one with a fresh placement, as
// LoadPhoto does; photoPath becomes path.
void InstallPhoto(Composition& composition, CanvasState& canvas, std::string path, Image photo);

// Whether a file is worth offering as a photo before decoding it: a
// regular file whose first bytes an image reader knows, or one named as
// a photo format the readers may only know by decoding.
bool LooksLikePhotoFile(const std::string& path);

}  // namespace lumenfold
