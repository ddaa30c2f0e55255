#include "model/photo_loading.h"
#include <QCoreApplication>

#include <sys/stat.h>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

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

std::optional<PhotoFileStamp> StampOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  const auto nanoseconds = [](const timespec& time) {
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
  };
  return PhotoFileStamp{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino),
                        std::uint64_t(status.st_size), nanoseconds(status.st_mtim),
                        nanoseconds(status.st_ctim)};
}

Error<> FileChanged() {
  return Fail(ErrorCode::NotFound,
              QCoreApplication::translate("Photo", "it has changed or gone since it was opened")
                  .toStdString());
}

// The sides a photo placed by `placed` takes on a canvas at a zoom, in
// device pixels.
QSize CanvasDrawnSides(QSize placed, int canvasWidth, int canvasHeight, double zoom,
                       double deviceScale) {
  const QSize fitted = FitPhoto(placed, canvasWidth, canvasHeight, zoom);
  constexpr double kLargest = 1 << 30;
  const auto side = [&](int fittedSide) {
    return int(std::min(std::ceil(std::abs(double(fittedSide)) * deviceScale), kLargest));
  };
  return {side(fitted.width()), side(fitted.height())};
}

}  // namespace

Result<LoadedPhoto> DecodeSourceAgain(const PhotoSource& source, const PhotoDrawnSize& drawn,
                                      const PhotoRows* rows) {
  QByteArray bytes = source.bytes;
  if (bytes.isEmpty()) {
    // Too long to keep: the file itself, while it is the one that was read.
    if (StampOf(source.path) != source.stamp) return FileChanged();
    Result<QByteArray> read = ReadPhotoFileBytes(source.path);
    if (!read) return read.Failure();
    if (StampOf(source.path) != source.stamp) return FileChanged();
    bytes = std::move(*read);
  }
  if (rows != nullptr) return DecodePhotoForOutput(bytes, source.turn, drawn, *rows);
  return DecodePhotoForOutput(bytes, source.turn, drawn);
}

PhotoDrawnSize CanvasPhotoSizeRule(const Composition& composition, double zoomFactor) {
  const int canvasWidth = composition.canvasWidth;
  const int canvasHeight = composition.canvasHeight;
  const double zoom = composition.zoom * zoomFactor;
  const double deviceScale = std::max(1.0, composition.canvasDeviceScale);
  return [=](QSize placed) {
    return CanvasDrawnSides(placed, canvasWidth, canvasHeight, zoom, deviceScale);
  };
}

PhotoDrawnSize NewPhotoSizeRule(const Composition& composition) {
  Composition fresh;
  fresh.canvasWidth = composition.canvasWidth;
  fresh.canvasHeight = composition.canvasHeight;
  fresh.canvasDeviceScale = composition.canvasDeviceScale;
  return CanvasPhotoSizeRule(fresh);
}

Result<CanvasPhoto> ReadCanvasPhoto(const std::string& path, PhotoTurn turn,
                                    const PhotoDrawnSize& drawn) {
  // Stamped before it is read: a change while it is read leaves a stamp
  // that no longer matches, and the file is then not read again.
  const std::optional<PhotoFileStamp> stamp = StampOf(path);
  Result<QByteArray> bytes = ReadPhotoFileBytes(path);
  if (!bytes) return bytes.Failure();
  Result<LoadedPhoto> photo =
      drawn ? DecodePhotoForOutput(*bytes, turn, drawn) : DecodePhoto(*bytes, turn);
  if (!photo) return photo.Failure();
  auto source = std::make_shared<PhotoSource>();
  source->path = path;
  source->turn = turn;
  source->placedSize = photo->placedSize;
  if (bytes->size() <= kKeptPhotoFileBytes) source->bytes = std::move(*bytes);
  source->stamp = stamp.value_or(PhotoFileStamp{});
  return CanvasPhoto{std::move(photo->image), std::move(source)};
}

std::optional<CanvasPhoto> ChoosePhoto(SystemServices& services, const SettingsStore& store,
                                       PhotoFolder& photoFolder, Composition& composition,
                                       const PhotoDecodeRunner& runDecode) {
  const std::optional<std::string> chosen =
      services.AskOpenFile(PhotoDialogRequest(store, photoFolder));
  if (!chosen) return std::nullopt;
  Result<CanvasPhoto> image = DecodePhotoFile(*chosen, NewPhotoSizeRule(composition), runDecode);
  if (!image) {
    ReportUnreadablePhoto(services, *chosen, image.Reason());
    return std::nullopt;
  }
  composition.photoPath = *chosen;
  return std::move(*image);
}

bool LoadPhoto(SystemServices& services, const SettingsStore& store, PhotoFolder& photoFolder,
               Composition& composition, CanvasState& canvas, const PhotoDecodeRunner& runDecode) {
  std::optional<CanvasPhoto> image =
      ChoosePhoto(services, store, photoFolder, composition, runDecode);
  if (!image) return false;
  InstallPhoto(composition, canvas, composition.photoPath, std::move(*image));
  return true;
}

Result<CanvasPhoto> DecodePhotoFile(const std::string& path, const PhotoDrawnSize& drawn) {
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
  return ReadCanvasPhoto(path, PhotoTurn::Upright, drawn);
}

Result<CanvasPhoto> DecodePhotoFile(const std::string& path, const PhotoDrawnSize& drawn,
                                    const PhotoDecodeRunner& runDecode) {
  if (!runDecode) return DecodePhotoFile(path, drawn);
  Result<CanvasPhoto> image =
      Fail(ErrorCode::ReadFailed,
           QCoreApplication::translate("Photo", "its decoding did not run").toStdString());
  runDecode([&] { image = DecodePhotoFile(path, drawn); });
  return image;
}

void ReportUnreadablePhoto(SystemServices& services, const std::string& path,
                           const std::string& reason) {
  services.ShowMessage(QStringLiteral("Lumenfold"),
                       QCoreApplication::translate("Photo", "The file %1 could not be opened: %2.")
                           .arg(PathToQString(path), QString::fromStdString(reason)));
}

void InstallPhoto(Composition& composition, CanvasState& canvas, std::string path,
                  CanvasPhoto photo) {
  composition.photoPath = std::move(path);
  composition.photo = std::move(photo.image);
  composition.photoPlacedSize = photo.source ? photo.source->placedSize : QSize();
  composition.photoSource = std::move(photo.source);
  composition.photoUpright = true;  // every photo loads upright now
  ResetPhotoPlacement(composition, canvas);
}

void InstallPhoto(Composition& composition, CanvasState& canvas, std::string path, Image photo) {
  InstallPhoto(composition, canvas, std::move(path), CanvasPhoto{std::move(photo), nullptr});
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
