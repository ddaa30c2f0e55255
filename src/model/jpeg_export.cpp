#include "model/jpeg_export.h"
#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "base/paths.h"
#include "base/text_codec.h"
#include "model/composition.h"
#include "model/output_photo.h"
#include "model/settings.h"

namespace lumenfold {

namespace {

// Whether anything at all is there under the name: a file, a folder or a
// link, dangling or not.
bool NameTaken(const std::string& path) {
  // exists() follows links and is false for a dangling one, so the link itself is asked about too.
  const QFileInfo info(PathToQString(path));
  return info.exists() || info.isSymLink();
}

std::string FolderOf(const std::string& path) {
  return PathFromQString(QFileInfo(PathToQString(path)).absolutePath());
}

// As a failed project save: the folder and the system's own words.
void ReportFailedExport(SystemServices& services, RenderProfile profile, const std::string& path,
                        const std::string& reason) {
  QString text = QCoreApplication::translate("Export", "The picture could not be saved in %1.")
                     .arg(PathToQString(FolderOf(path)));
  text += QStringLiteral("\n\n") +
          (reason.empty() ? QCoreApplication::translate("Export", "It could not be drawn.")
                          : QString::fromStdString(reason));
  services.ShowMessage(profile == RenderProfile::HighResJpeg
                           ? QCoreApplication::translate("Export", "Save Hi-Res JPG")
                           : QCoreApplication::translate("Export", "Save JPG"),
                       text);
}

}  // namespace

std::string JpegDialogFolder(const std::string& lastSavedFolder) {
  if (!lastSavedFolder.empty() && QFileInfo(PathToQString(lastSavedFolder)).isDir()) {
    return lastSavedFolder;
  }
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return PathFromQString(pictures);
  return PathFromQString(QDir::homePath());
}

std::string SuggestedJpegName(const Composition& composition) {
  const QString base = QFileInfo(PathToQString(composition.photoPath)).completeBaseName();
  return (base.isEmpty() ? std::string("creation") : PathFromQString(base)) + "-framed.jpg";
}

SaveFileRequest JpegSaveRequest(const Composition& composition,
                                const std::string& lastSavedFolder) {
  SaveFileRequest request;
  request.filters = {{QCoreApplication::translate("Export", "JPG files").toStdString(), "*.jpg"}};
  request.defaultExtension = "jpg";
  request.initialName =
      JoinPath(JpegDialogFolder(lastSavedFolder), {SuggestedJpegName(composition)});
  return request;
}

QString SavedFileNote(const std::string& path) {
  const QFileInfo file(PathToQString(path));
  const QFileInfo folder(file.absolutePath());
  const QString folderName = folder.fileName().isEmpty() ? folder.filePath() : folder.fileName();
  return QCoreApplication::translate("Export", "Saved %1 in %2").arg(file.fileName(), folderName);
}

std::string WithDefaultExtension(const std::string& path, std::string_view extension) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  if (nameStart >= path.size()) return path;  // a folder, not a file name
  // The search starts at the file name, so dots in folders don't count: "/x.y/pic" gains the
  // extension, "/x/pic.old" stays.
  if (path.find('.', nameStart) != std::string::npos) return path;
  return path + "." + std::string(extension);
}

std::string FirstFreeFrameName(const std::string& folder) {
  for (std::int64_t n = 0;; ++n) {
    const std::string path = JoinPath(folder, {"FRAME_" + std::to_string(n) + ".jpg"});
    if (!NameTaken(path)) return path;
  }
}

void SaveCompositionAsJpeg(const Composition& composition, const Settings& settings,
                           SystemServices& services, RenderProfile profile,
                           std::string& lastSavedFolder) {
  const std::optional<std::string> chosen =
      services.AskSaveFile(JpegSaveRequest(composition, lastSavedFolder));
  const bool named = chosen && !chosen->empty();
  const std::string path =
      named ? WithDefaultExtension(*chosen, "jpg") : FirstFreeFrameName(settings.dataFolder);
  if (const Status written = RenderCompositionOwnDecode(composition, settings, profile, path);
      !written) {
    ReportFailedExport(services, profile, path, written.Reason());
    return;
  }
  if (named) lastSavedFolder = FolderOf(path);
  services.ShowNote(SavedFileNote(path));
}

}  // namespace lumenfold
