/*
 * Saves the composition as a numbered project, a picture plus a data file, and loads such a
 * project back. The data file holds names, a path and flags rather than the frame and photo
 * images, so a load first applies the decoded data and then reads the frames and the photo again
 * from their own files. SaveProject and LoadProject work in the project folder under the install
 * folder, while LoadProjectFile takes a full path.
 */
#include "projects/project_store.h"

#include <QFile>
#include <QFileInfo>

#include "composition/composition_ops.h"
#include "frames/frame_library.h"
#include "output/render_composition.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text_codec.h"
#include "projects/project_browser.h"
#include "projects/project_file.h"
#include "shell/program.h"
#include "shell/settings.h"

namespace lumenfold {

namespace {

// The order in which a load reloads the frame; the display frame is remade
// when the current print size comes round.
constexpr std::array<PrintSize, 4> kLoadOrder = {PrintSize::Size10X8, PrintSize::Size8X10,
                                                 PrintSize::Size6X4, PrintSize::Size4X6};

// Exactly one project file's worth of bytes, or nothing. The size is checked
// before anything is read, so a huge or special file costs nothing.
std::optional<QByteArray> ReadProjectBytes(const std::string& path) {
  const QString name = PathToQString(path);
  const QFileInfo info(name);
  // Folders and devices are turned away here, before open() could touch them.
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
  // Names that could reach outside the library give no frame at all.
  const bool namesUsable = IsSafeName(composition.frameGroup) && IsSafeName(composition.frameName);
  // Copies, because the calls below are handed the whole program, which owns the originals.
  const std::string group = composition.frameGroup;
  const std::string member = composition.frameName;
  for (PrintSize size : kLoadOrder) {
    const PrintSizeInfo& info = InfoOf(size);
    Image& entry = composition.sizeFrames[SizeIndex(size)];
    // Emptied first, so a size whose frame is not loaded ends up with a null image and not with
    // the previous project's frame.
    entry = Image();
    if (namesUsable) {
      entry = LoadNamedSizeFrame(program, info.label, group, member).value_or(Image());
    }
    if (size == composition.printSize) {
      // The print size is applied before the fit, because the fit reads the canvas width and
      // height from the composition. The other three rounds of the loop fill their entries and
      // leave the display frame alone.
      ApplyPrintSize(composition, std::int32_t(size));
      composition.displayFrame = Image();
      composition.displayFrame =
          FitFrameToCanvas(entry, QSize(composition.canvasWidth, composition.canvasHeight));
    }
  }
  // With unusable names every entry is null by now, so this test also keeps such a group name away
  // from OpenFrameGroup.
  if (!composition.sizeFrames[SizeIndex(PrintSize::Size4X6)].isNull()) {
    OpenFrameGroup(program, InfoOf(PrintSize::Size4X6).label, group);
  }
}

// The photo comes fresh from its own file, so the saved mirroring has to be done again; with both
// flags set the picture ends up turned by 180 degrees. An empty path or a photo that does not load
// leaves a null image, and the flags keep their values.
void ReloadProjectPhoto(Composition& composition) {
  composition.photo = Image();
  if (!composition.photoPath.empty()) composition.photo = LoadImageFile(composition.photoPath);
  // The flags say what had been done to the pixels before the save.
  if (composition.photo.isNull()) return;
  if (composition.flipX) MirrorImage(composition.photo, Mirror::LeftRight);
  if (composition.flipY) MirrorImage(composition.photo, Mirror::TopBottom);
}

}  // namespace

// A composition without a photo is not saved at all. The picture and the data file both take their
// names from projectNumber, so saving again under the same number writes to the same two names.
void SaveProject(Program& program) {
  Composition& composition = program.composition;
  if (composition.photo.isNull()) return;
  const std::string folder = ProjectFolderOf(program.settings.installFolder);
  const std::string pictureName = ProjectPictureName(composition.projectNumber);
  const std::string fileName = ProjectFileName(composition.projectNumber);
  MakeFolder(folder);

  // The old thumbnail is dropped before its file is written again, then read back from the disk,
  // so the main menu shows the picture as it was saved.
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

// The number comes from the file's name, not its contents, and is set before the file is read. A
// load that ends as Unreadable or Refused has therefore already changed projectNumber and
// frameCounter, while the rest of the composition is still as it was.
ProjectLoad LoadProjectFile(Program& program, const std::string& path) {
  Composition& composition = program.composition;
  const std::int32_t number = NumberInProjectName(BaseName(path));
  composition.projectNumber = number;
  program.settings.frameCounter = number;

  const std::optional<QByteArray> bytes = ReadProjectBytes(path);
  if (!bytes) return ProjectLoad::Unreadable;
  const std::optional<ProjectFile> file = DecodeProjectFile(*bytes);
  if (!file) return ProjectLoad::Refused;

  // Must come before both reloads, which take the frame names, print size, photo path and mirror
  // flags out of the composition.
  ApplyProjectFile(*file, composition);
  ReloadProjectFrames(program);
  ReloadProjectPhoto(composition);
  return ProjectLoad::Loaded;
}

// Takes a bare file name inside the project folder. Callers that need to tell an unreadable file
// from a refused one must use LoadProjectFile, as both give false here.
bool LoadProject(Program& program, std::string_view fileName) {
  const std::string path = JoinPath(ProjectFolderOf(program.settings.installFolder), {fileName});
  return LoadProjectFile(program, path) == ProjectLoad::Loaded;
}

}  // namespace lumenfold
