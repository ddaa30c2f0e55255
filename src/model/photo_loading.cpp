#include "model/photo_loading.h"

#include "base/paths.h"
#include "model/composition_ops.h"
#include "ui/program.h"

namespace lumenfold {

namespace {

constexpr std::string_view kPhotoPathSetting = "PhotoPath";

OpenFileRequest PhotoDialogRequest(Program& program) {
  OpenFileRequest request;
  request.filters = {
      {"All", "*.*"}, {"JPEG", "*jpg"}, {"Bitmap", "*.bmp"}, {"Tiff", "*.tif"}, {"PNG", "*.png"},
  };
  if (program.photoFirstUse) {
    bool existed = false;
    if (OpenSettingsKey(program.settingsStore, kPhotoPathSetting, existed) && existed) {
      ReadSettingText(program.settingsStore, kPhotoPathSetting, kPhotoPathSetting,
                      program.photoFolder);
    }
    request.initialName =
        program.photoFolder.empty() ? std::string("*.*") : JoinPath(program.photoFolder, {"*.*"});
    program.photoFirstUse = false;
  }
  return request;
}

}  // namespace

std::optional<Image> ChoosePhoto(Program& program) {
  const std::optional<std::string> chosen =
      program.services.AskOpenFile(PhotoDialogRequest(program));
  if (!chosen || chosen->empty() || chosen->size() > kMaxPhotoPathBytes) return std::nullopt;
  Image image = LoadImageFile(*chosen);
  if (image.isNull()) return std::nullopt;
  program.composition.photoPath = *chosen;
  return image;
}

bool LoadPhoto(Program& program) {
  std::optional<Image> image = ChoosePhoto(program);
  if (!image) return false;
  program.composition.photo = std::move(*image);
  ResetPhotoPlacement(program.composition, program.canvas);
  return true;
}

}  // namespace lumenfold
