#include "model/photo_loading.h"

#include "base/paths.h"
#include "base/system_services.h"
#include "model/canvas_state.h"
#include "model/composition_ops.h"
#include "model/settings.h"

namespace lumenfold {

namespace {

OpenFileRequest PhotoDialogRequest(const SettingsStore& store, PhotoFolder& photoFolder) {
  OpenFileRequest request;
  request.filters = {
      {"All", "*.*"}, {"JPEG", "*jpg"}, {"Bitmap", "*.bmp"}, {"Tiff", "*.tif"}, {"PNG", "*.png"},
  };
  if (photoFolder.firstUse) {
    bool existed = false;
    if (OpenSettingsKey(store, kPhotoPathSetting, existed) && existed) {
      ReadSettingText(store, kPhotoPathSetting, photoFolder.folder);
    }
    request.initialName =
        photoFolder.folder.empty() ? std::string("*.*") : JoinPath(photoFolder.folder, {"*.*"});
    photoFolder.firstUse = false;
  }
  return request;
}

}  // namespace

std::optional<Image> ChoosePhoto(SystemServices& services, const SettingsStore& store,
                                 PhotoFolder& photoFolder, Composition& composition) {
  const std::optional<std::string> chosen =
      services.AskOpenFile(PhotoDialogRequest(store, photoFolder));
  if (!chosen || chosen->empty() || chosen->size() > kMaxPhotoPathBytes) return std::nullopt;
  Image image = LoadImageFile(*chosen);
  if (image.isNull()) return std::nullopt;
  composition.photoPath = *chosen;
  return image;
}

bool LoadPhoto(SystemServices& services, const SettingsStore& store, PhotoFolder& photoFolder,
               Composition& composition, CanvasState& canvas) {
  std::optional<Image> image = ChoosePhoto(services, store, photoFolder, composition);
  if (!image) return false;
  composition.photo = std::move(*image);
  ResetPhotoPlacement(composition, canvas);
  return true;
}

}  // namespace lumenfold
