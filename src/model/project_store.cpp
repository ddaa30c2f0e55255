#include "model/project_store.h"

#include <QFile>
#include <QFileInfo>

#include "base/files.h"
#include "base/paths.h"
#include "base/text_codec.h"
#include "formats/project_file.h"
#include "model/composition_ops.h"
#include "model/frame_library.h"
#include "model/project_browser.h"
#include "model/render_composition.h"
#include "model/settings.h"
#include "ui/program.h"

namespace lumenfold {

namespace {

// Exactly one project file's worth of bytes, or nothing. The size is checked
// before anything is read, so a huge or special file costs nothing.
std::optional<QByteArray> ReadProjectBytes(const std::string& path) {
  const QString name = PathToQString(path);
  const QFileInfo info(name);
  if (!info.isFile()) return std::nullopt;
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // One byte more than a project holds tells a longer file apart.
  QByteArray bytes = file.read(qint64(kProjectFileSize) + 1);
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void ReloadProjectFrames(Program& program) {
  Composition& composition = program.composition;
  ApplyPrintSize(composition, std::int32_t(composition.printSize));
  composition.sizeFrames.fill(Image());
  composition.displayFrame = Image();
  // Names that could reach outside the library give no frame at all.
  if (!IsSafeName(composition.frameGroup) || !IsSafeName(composition.frameName)) return;
  // The four sizes decode at once, each on its own thread; the display
  // frame comes made for the current print size.
  FrameInAllSizes loaded = LoadFrameInAllSizes(
      program.settings.installFolder, composition.frameGroup, composition.frameName,
      program.frames.decodeThreads, composition.printSize,
      QSize(composition.canvasWidth, composition.canvasHeight));
  for (std::size_t i = 0; i < loaded.frames.size(); ++i) {
    composition.sizeFrames[i] = loaded.frames[i].value_or(Image());
  }
  composition.displayFrame = std::move(loaded.displayFrame);
  if (!composition.sizeFrames[SizeIndex(PrintSize::Size4X6)].isNull()) {
    const std::string group = composition.frameGroup;  // opening the group rewrites the field
    OpenFrameGroup(program, InfoOf(PrintSize::Size4X6).label, group);
  }
}

void ReloadProjectPhoto(Composition& composition) {
  composition.photo = Image();
  if (!composition.photoPath.empty()) composition.photo = LoadImageFile(composition.photoPath);
  // The flags say what had been done to the pixels before the save.
  if (composition.photo.isNull()) return;
  if (composition.flipX) MirrorImage(composition.photo, Mirror::LeftRight);
  if (composition.flipY) MirrorImage(composition.photo, Mirror::TopBottom);
}

}  // namespace

void SaveProject(Program& program) {
  Composition& composition = program.composition;
  if (composition.photo.isNull()) return;
  const std::string folder = ProjectFolderOf(program.settings.installFolder);
  const std::string pictureName = ProjectPictureName(composition.projectNumber);
  const std::string fileName = ProjectFileName(composition.projectNumber);
  MakeFolder(folder);

  program.art.menuThumbnail = Image();
  const std::string picturePath = JoinPath(folder, {pictureName});
  RenderComposition(composition, program.settings, RenderProfile::StandardJpeg, picturePath);
  program.art.menuThumbnail = LoadImageFile(picturePath);

  WriteFileAtomically(JoinPath(folder, {fileName}), EncodeProjectFile(ProjectFileOf(composition)));

  WriteSettingInt(program.settingsStore, "CurrentFrame", "FrameCount",
                  program.settings.frameCounter);
  WriteSettingInt(program.settingsStore, "ZNCurrentProject", "ZNCurrentProject",
                  composition.projectNumber);
}

ProjectLoad LoadProjectFile(Program& program, const std::string& path) {
  Composition& composition = program.composition;
  const std::int32_t number = NumberInProjectName(BaseName(path));
  composition.projectNumber = number;
  program.settings.frameCounter = number;

  const std::optional<QByteArray> bytes = ReadProjectBytes(path);
  if (!bytes) return ProjectLoad::Unreadable;
  const std::optional<ProjectFile> file = DecodeProjectFile(*bytes);
  if (!file) return ProjectLoad::Refused;

  ApplyProjectFile(*file, composition);
  ReloadProjectFrames(program);
  ReloadProjectPhoto(composition);
  return ProjectLoad::Loaded;
}

bool LoadProject(Program& program, std::string_view fileName) {
  const std::string path = JoinPath(ProjectFolderOf(program.settings.installFolder), {fileName});
  return LoadProjectFile(program, path) == ProjectLoad::Loaded;
}

}  // namespace lumenfold
