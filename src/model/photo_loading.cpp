#include "model/photo_loading.h"
#include <QCoreApplication>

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
  const auto label = [](const char* words) {
    return QCoreApplication::translate("Photo", words).toStdString();
  };
  request.filters = {
      {label(QT_TRANSLATE_NOOP("Photo", "All")), "*.*"},
      {"JPEG", "*jpg"},
      {label(QT_TRANSLATE_NOOP("Photo", "Bitmap")), "*.bmp"},
      {"Tiff", "*.tif"},
      {"PNG", "*.png"},
      // What phones save by default.
      {"HEIC", "*.heic *.heif"},
      {"AVIF", "*.avif"},
  };
  if (photoFolder.firstUse) {
    const SettingsSnapshot stored(store, kPhotoPathSetting);
    if (stored.Opened() && stored.Existed())
      photoFolder.folder = stored.ReadText(kPhotoPathSetting).ValueOr(photoFolder.folder);
    const std::string folder = photoFolder.folder.empty() ? PicturesFolder() : photoFolder.folder;
    request.initialName = JoinPath(folder, {"*.*"});
    photoFolder.firstUse = false;
  }
  return request;
}

}  // namespace

std::optional<Image> ChoosePhoto(SystemServices& services, const SettingsStore& store,
                                 PhotoFolder& photoFolder, Composition& composition,
                                 const PhotoDecodeRunner& runDecode) {
  const std::optional<std::string> chosen =
      services.AskOpenFile(PhotoDialogRequest(store, photoFolder));
  if (!chosen) return std::nullopt;
  Result<Image> image = DecodePhotoFile(*chosen, runDecode);
  if (!image) {
    ReportUnreadablePhoto(services, *chosen, image.Reason());
    return std::nullopt;
  }
  composition.photoPath = *chosen;
  return std::move(*image);
}

bool LoadPhoto(SystemServices& services, const SettingsStore& store, PhotoFolder& photoFolder,
               Composition& composition, CanvasState& canvas, const PhotoDecodeRunner& runDecode) {
  std::optional<Image> image = ChoosePhoto(services, store, photoFolder, composition, runDecode);
  if (!image) return false;
  InstallPhoto(composition, canvas, composition.photoPath, std::move(*image));
  return true;
}

Result<Image> DecodePhotoFile(const std::string& path) {
  if (path.empty()) {
    return Fail(ErrorCode::NotFound,
                QCoreApplication::translate("Photo", "no file was named").toStdString());
  }
  if (path.size() > kMaxPhotoPathBytes) {
    return Fail(ErrorCode::Refused,
                QCoreApplication::translate("Photo",
                                            "its path is %1 bytes long, and Lumenfold can keep a "
                                            "photo's path of at most %2 bytes")
                    .arg(path.size())
                    .arg(kMaxPhotoPathBytes)
                    .toStdString());
  }
  Result<LoadedPhoto> photo = ReadPhotoFile(path);
  if (!photo) return photo.Failure();
  return std::move(photo->image);
}

Result<Image> DecodePhotoFile(const std::string& path, const PhotoDecodeRunner& runDecode) {
  if (!runDecode) return DecodePhotoFile(path);
  Result<Image> image =
      Fail(ErrorCode::ReadFailed,
           QCoreApplication::translate("Photo", "its decoding did not run").toStdString());
  runDecode([&] { image = DecodePhotoFile(path); });
  return image;
}

void ReportUnreadablePhoto(SystemServices& services, const std::string& path,
                           const std::string& reason) {
  services.ShowMessage(QStringLiteral("Lumenfold"),
                       QCoreApplication::translate("Photo", "The file %1 could not be opened: %2.")
                           .arg(PathToQString(path), QString::fromStdString(reason)));
}

void InstallPhoto(Composition& composition, CanvasState& canvas, std::string path, Image photo) {
  composition.photoPath = std::move(path);
  composition.photo = std::move(photo);
  composition.photoPlacedSize = QSize();
  composition.photoUpright = true;  // every photo loads upright now
  ResetPhotoPlacement(composition, canvas);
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
