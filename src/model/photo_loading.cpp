#include "model/photo_loading.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>

#include "base/files.h"
#include "base/paths.h"
#include "base/photo_file.h"
#include "base/system_services.h"
#include "base/text_codec.h"
#include "model/canvas_state.h"
#include "model/composition_ops.h"
#include "model/settings.h"

namespace lumenfold {

namespace {

// Where the dialog opens when no folder is stored: the user's pictures
// folder, or the home folder when there is none.
std::string PicturesFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (!pictures.isEmpty() && QDir(pictures).exists()) return PathFromQString(pictures);
  return PathFromQString(QDir::homePath());
}

OpenFileRequest PhotoDialogRequest(const SettingsStore& store, PhotoFolder& photoFolder) {
  OpenFileRequest request;
  request.filters = {
      {"All", "*.*"},
      {"JPEG", "*jpg"},
      {"Bitmap", "*.bmp"},
      {"Tiff", "*.tif"},
      {"PNG", "*.png"},
      // What phones save by default.
      {"HEIC", "*.heic *.heif"},
      {"AVIF", "*.avif"},
  };
  if (photoFolder.firstUse) {
    const SettingsSnapshot stored(store, kPhotoPathSetting);
    if (stored.Opened() && stored.Existed()) stored.ReadText(kPhotoPathSetting, photoFolder.folder);
    const std::string folder = photoFolder.folder.empty() ? PicturesFolder() : photoFolder.folder;
    request.initialName = JoinPath(folder, {"*.*"});
    photoFolder.firstUse = false;
  }
  return request;
}

}  // namespace

std::optional<Image> ChoosePhoto(SystemServices& services, const SettingsStore& store,
                                 PhotoFolder& photoFolder, Composition& composition) {
  const std::optional<std::string> chosen =
      services.AskOpenFile(PhotoDialogRequest(store, photoFolder));
  if (!chosen) return std::nullopt;
  std::optional<Image> image = DecodePhotoFile(*chosen);
  if (image) composition.photoPath = *chosen;
  return image;
}

bool LoadPhoto(SystemServices& services, const SettingsStore& store, PhotoFolder& photoFolder,
               Composition& composition, CanvasState& canvas) {
  std::optional<Image> image = ChoosePhoto(services, store, photoFolder, composition);
  if (!image) return false;
  InstallPhoto(composition, canvas, composition.photoPath, std::move(*image));
  return true;
}

std::optional<Image> DecodePhotoFile(const std::string& path) {
  if (path.empty() || path.size() > kMaxPhotoPathBytes) return std::nullopt;
  Image image = LoadPhotoFile(path);
  if (image.isNull()) return std::nullopt;
  return image;
}

void InstallPhoto(Composition& composition, CanvasState& canvas, std::string path, Image photo) {
  composition.photoPath = std::move(path);
  composition.photo = std::move(photo);
  composition.photoUpright = true;  // every photo loads upright now
  ResetPhotoPlacement(composition, canvas);
}

bool InstallPhotoFile(Composition& composition, CanvasState& canvas, const std::string& path) {
  std::optional<Image> image = DecodePhotoFile(path);
  if (!image) return false;
  InstallPhoto(composition, canvas, path, std::move(*image));
  return true;
}

bool LooksLikePhotoFile(const std::string& path) {
  if (path.empty() || path.size() > kMaxPhotoPathBytes) return false;
  // Only a regular file is opened; its first bytes tell the format.
  constexpr std::size_t kFormatBytes = 64 * 1024;
  Result<QByteArray> start = ReadRegularFileStart(path, kFormatBytes);
  if (!start) return false;
  // Phone formats whose readers need the whole file.
  static const QStringList kNamedOnly = {"heic", "heif", "hif", "avif"};
  if (kNamedOnly.contains(QFileInfo(PathToQString(path)).suffix().toLower())) return true;
  QBuffer buffer(&*start);
  if (!buffer.open(QIODevice::ReadOnly)) return false;
  return !QImageReader::imageFormat(&buffer).isEmpty();
}

}  // namespace lumenfold
