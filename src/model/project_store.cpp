#include "model/project_store.h"
#include <QCoreApplication>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <future>
#include <system_error>

#include "base/files.h"
#include "base/paths.h"
#include "base/photo_file.h"
#include "base/text_codec.h"
#include "formats/project_extras.h"
#include "formats/project_file.h"
#include "model/art.h"
#include "model/composition_ops.h"
#include "model/creation_context.h"
#include "model/frame_library.h"
#include "model/output_photo.h"
#include "model/project_browser.h"
#include "model/project_names.h"
#include "model/render_composition.h"
#include "model/settings.h"

namespace lumenfold {

namespace {

// The project file at path, or why it is not one this program can open:
// NotFound, NotRegularFile, NoPermission and ReadFailed when its bytes could
// not be read, TooLarge and Malformed when they are not a project. The size
// is checked before anything is read, so a huge or special file costs
// nothing.
Result<ProjectFile> ReadProject(const std::string& path) {
  const Result<QByteArray> bytes = ReadRegularFile(path, kProjectFileSize);
  if (!bytes) {
    if (bytes.ErrorKind() == ErrorCode::TooLarge) {
      return Fail(ErrorCode::TooLarge,
                  QCoreApplication::translate("Projects", "It is far larger than any project file")
                      .toStdString());
    }
    return bytes.Failure();
  }
  std::optional<ProjectFile> file = DecodeProjectFile(*bytes);
  if (!file) {
    return Fail(ErrorCode::Malformed,
                QCoreApplication::translate("Projects", "It is not a project file Lumenfold saved")
                    .toStdString());
  }
  return std::move(*file);
}

std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The frames reloaded for the decoding; for one output of a size, the
// print size's frame may still be arriving.
ArrivingFrame ReloadProjectFrames(const CreationContext& creation, const TagIndexRunner& runBuild,
                                  ProjectFrameDecoding decoding,
                                  std::optional<QSize> oneOutput = std::nullopt) {
  Composition& composition = creation.composition;
  for (SizeFrame& frame : composition.sizeFrames) frame.Clear();
  composition.displayFrame = Image();
  // A group name that could reach outside the library gives no frame at
  // all. The frame name is only looked up inside the group's packs, so a
  // member of a zipped folder ("frames/Gilt.png") comes back too.
  if (!IsSafeName(composition.frameGroup)) return {};
  // The current print size decodes its frame now (beside the photo), the
  // others when drawn. Rendering needs no canvas copy of it.
  const bool forCanvas = decoding == ProjectFrameDecoding::ForCanvas;
  PickFrameInAllSizes(
      creation.settings, composition.frameGroup, composition.frameName, composition,
      forCanvas ? QSize(composition.canvasWidth, composition.canvasHeight) : QSize());
  SizeFrame& printed = composition.sizeFrames[SizeIndex(composition.printSize)];
  ArrivingFrame arriving;
  if (oneOutput) {
    arriving = StartOutputFrame(creation.frames, printed, *oneOutput);
  } else if (!forCanvas) {
    DecodeOutputFrame(creation.frames, printed);
  }
  if (composition.sizeFrames[SizeIndex(PrintSize::Size4X6)].HasFrame()) {
    const std::string group = composition.frameGroup;  // opening the group rewrites the field
    if (forCanvas) {
      OpenFrameGroup(creation, InfoOf(PrintSize::Size4X6).label, group, runBuild);
    } else {
      ListFrameGroup(creation, InfoOf(PrintSize::Size4X6).label, group);
    }
  }
  return arriving;
}

// Edits are never lost without a word: the user hears that the save failed
// and why, while the creation stays open to be saved elsewhere or again.
void ReportFailedSave(SystemServices& services, const std::string& folder,
                      const std::string& reason) {
  QString text = QCoreApplication::translate("Projects", "The project could not be saved in %1.")
                     .arg(PathToQString(folder));
  if (!reason.empty()) text += QStringLiteral("\n\n") + QString::fromStdString(reason);
  services.ShowMessage(QCoreApplication::translate("Projects", "Save Project"), text);
}

// The extras file beside a project file: none when there is no such file
// (a project of an older writer has none); a failure, with the reason,
// when one is there that cannot be read or is not one this program wrote.
Result<std::optional<ProjectExtras>> ReadProjectExtras(const std::string& extrasPath) {
  const Result<QByteArray> bytes = ReadRegularFile(extrasPath, kProjectExtrasLimit);
  if (!bytes && bytes.ErrorKind() == ErrorCode::NotFound) return std::optional<ProjectExtras>();
  if (!bytes) return bytes.Failure();
  Result<ProjectExtras> extras = DecodeProjectExtras(*bytes);
  if (!extras) return extras.Failure();
  return std::optional<ProjectExtras>(std::move(extras).Value());
}

std::string ExtrasPathBeside(const std::string& projectPath) {
  const std::size_t slash = projectPath.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : projectPath.substr(0, slash);
  return JoinPath(folder, {ProjectExtrasName(NumberInProjectName(BaseName(projectPath)))});
}

// The extras of the project at path, none when there are none or they are
// damaged: a damaged file costs only what it adds (the project opens from
// its own file, as an older writer's would), and the loss goes into losses.
std::optional<ProjectExtras> ExtrasBeside(const std::string& path, ProjectLosses& losses) {
  const std::string extrasPath = ExtrasPathBeside(path);
  Result<std::optional<ProjectExtras>> extras = ReadProjectExtras(extrasPath);
  if (extras) return std::move(extras).Value();
  losses.extrasPath = extrasPath;
  losses.extras = extras.Reason();
  return std::nullopt;
}

// The photo at the size the canvas places it, or, with a drawn-size rule,
// only as large as one output draws it; its flips reapplied. The reason it
// did not load, or empty when it did or there is none.
std::string ReloadProjectPhoto(Composition& composition, const PhotoDrawnSize& drawn) {
  composition.photo = Image();
  composition.photoPlacedSize = QSize();
  composition.photoSource.reset();
  if (composition.photoPath.empty()) return {};
  const PhotoTurn turn = composition.photoUpright ? PhotoTurn::Upright : PhotoTurn::AsStored;
  Result<LoadedPhoto> photo = drawn ? ReadPhotoFileForOutput(composition.photoPath, turn, drawn)
                                    : ReadPhotoFile(composition.photoPath, turn);
  // A photo that no longer loads leaves the creation without one.
  if (!photo) return photo.Reason();
  composition.photo = std::move(photo->image);
  if (drawn) composition.photoPlacedSize = photo->placedSize;
  // The flags say what had been done to the pixels before the save.
  MirrorAsFlipped(composition.photo, composition);
  return {};
}

// The photo for the canvas: only as large as the canvas draws it, with its
// source kept for a closer zoom and the outputs; its flips reapplied.
std::string ReloadCanvasPhoto(Composition& composition, const PhotoDrawnSize& drawn) {
  composition.photo = Image();
  composition.photoPlacedSize = QSize();
  composition.photoSource.reset();
  if (composition.photoPath.empty()) return {};
  const PhotoTurn turn = composition.photoUpright ? PhotoTurn::Upright : PhotoTurn::AsStored;
  Result<CanvasPhoto> photo = ReadCanvasPhoto(composition.photoPath, turn, drawn);
  if (!photo) return photo.Reason();
  composition.photo = std::move(photo->image);
  composition.photoPlacedSize = photo->source->placedSize;
  composition.photoSource = std::move(photo->source);
  MirrorAsFlipped(composition.photo, composition);
  return {};
}

// ReloadProjectPhoto for one output whose drawing follows the photo's rows:
// the photo is in the composition once begun is told whether its rows are
// still arriving (its image filling as rows says), or known to be missing.
// A flipped photo is mirrored whole first. Why it did not load goes into
// failure before begun is told (a photo that fails after its first rows
// arrived is drawn from what it gave).
void ReloadArrivingPhoto(Composition& composition, RenderProfile profile,
                         const PhotoDrawnSize& drawn, RowArrival& rows, std::promise<bool>& begun,
                         std::string& failure) {
  bool told = false;
  const auto tell = [&](bool arriving) {
    if (told) return;
    told = true;
    begun.set_value(arriving);
  };
  composition.photo = Image();
  composition.photoPlacedSize = QSize();
  if (!composition.photoPath.empty() && !composition.flipX && !composition.flipY) {
    const PhotoTurn turn = composition.photoUpright ? PhotoTurn::Upright : PhotoTurn::AsStored;
    const PhotoRows handOn{
        [&](const LoadedPhoto& photo, bool whole) {
          composition.photo = photo.image;
          composition.photoPlacedSize = photo.placedSize;
          tell(!whole);
        },
        [&](int arrived) { rows.Arrived(arrived); },
        // Only what the output reads of the photo just handed on.
        [&](const LoadedPhoto&) { return OutputPhotoArea(composition, profile); }};
    // A photo that does not load leaves the creation without one.
    const Result<LoadedPhoto> read =
        ReadPhotoFileForOutput(composition.photoPath, turn, drawn, handOn);
    // Only before begun is told: the caller still waits, and failure is its.
    if (!read && !told) failure = read.Reason();
  } else {
    failure = ReloadProjectPhoto(composition, drawn);
  }
  rows.Finished();
  tell(false);
}

}  // namespace

void SaveProject(const CreationContext& creation, ArtSet& art) {
  // A failure has been told to the user, and the creation stays open.
  static_cast<void>(TrySaveProject(creation, art));
}

Status SaveProjectCopy(const CreationContext& creation, ArtSet& art) {
  Composition& composition = creation.composition;
  if (composition.photo.isNull()) {
    return Fail(ErrorCode::Refused,
                QCoreApplication::translate("Projects", "A creation without a photo is not saved.")
                    .toStdString());
  }
  const std::int32_t original = composition.projectNumber;
  TakeNextProjectNumber(creation.settingsStore, creation.settings, composition.projectNumber);
  Status saved = TrySaveProject(creation, art);
  // A copy that could not be written leaves the original the one edited.
  if (!saved) composition.projectNumber = original;
  return saved;
}

Status TrySaveProject(const CreationContext& creation, ArtSet& art) {
  Composition& composition = creation.composition;
  if (composition.photo.isNull()) return {};
  const std::string folder = ProjectFolderOf(creation.settings.dataFolder);
  const std::string pictureName = ProjectPictureName(composition.projectNumber);
  const std::string fileName = ProjectFileName(composition.projectNumber);
  if (Status made = MakeFolder(folder); !made) {
    ReportFailedSave(creation.services, folder, made.Reason());
    return made;
  }

  // The atomic writer follows links: a project file or picture that is a
  // link to a file elsewhere first becomes a file of its own, so that the
  // save never writes over what it pointed at.
  const std::string picturePath = JoinPath(folder, {pictureName});
  const std::string projectPath = JoinPath(folder, {fileName});
  const std::string extrasPath = JoinPath(folder, {ProjectExtrasName(composition.projectNumber)});
  for (const std::string& path : {picturePath, projectPath, extrasPath}) {
    if (Status detached = ReplaceLinkWithFile(path); !detached) {
      ReportFailedSave(creation.services, folder, detached.Reason());
      return detached;
    }
  }

  art.menuThumbnail = Image();
  const Status pictureWritten = RenderCompositionOwnDecode(
      composition, creation.settings, RenderProfile::StandardJpeg, picturePath);
  art.menuThumbnail = LoadImageFile(picturePath);

  Status projectWritten =
      WriteFileAtomically(projectPath, EncodeProjectFile(ProjectFileOf(composition)));
  // Written after the project file, so that an extras file never speaks for
  // a project file older than itself.
  if (projectWritten) {
    projectWritten =
        WriteFileAtomically(extrasPath, EncodeProjectExtras(ProjectExtrasOf(composition)));
  }
  if (!pictureWritten || !projectWritten) {
    ReportFailedSave(creation.services, folder,
                     pictureWritten ? projectWritten.Reason() : pictureWritten.Reason());
  }
  // The current project names a project file that is there to open.
  if (!projectWritten) return projectWritten;

  WriteSettingInts(creation.settingsStore, {{kCurrentFrameSetting, creation.settings.frameCounter},
                                            {kCurrentProjectSetting, composition.projectNumber}});
  return pictureWritten;
}

void RemoveInterruptedSaves(const std::string& dataFolder) {
  // A copy of the program running beside this one may be saving just now:
  // its temporary files are fresh.
  constexpr std::chrono::seconds kUntouchedFor{120};
  const auto isInterruptedSave = [](std::string_view name) {
    std::string finalName;
    std::int32_t number = 0;
    return IsAtomicWriteLeftover(name, &finalName) && ProjectNumberFromName(finalName, number) &&
           (finalName == ProjectFileName(number) || finalName == ProjectPictureName(number) ||
            finalName == ProjectExtrasName(number));
  };
  RemoveLeftoverFiles(ProjectFolderOf(dataFolder), isInterruptedSave, kUntouchedFor);
}

namespace {

// Why the photo did not load, or empty.
std::string OpenProjectFor(const CreationContext& creation, const ProjectFile& file,
                           const std::optional<ProjectExtras>& extras,
                           const TagIndexRunner& runBuild, ProjectFrameDecoding decoding,
                           const PhotoDecodeRunner& awaitPhoto) {
  Composition& composition = creation.composition;
  ApplyProjectFile(file, composition);
  ApplyProjectExtras(extras, composition);
  ApplyPrintSize(composition, std::int32_t(composition.printSize));
  // The photo decodes on a thread of its own while the frame does: the two
  // touch different fields of the composition.
  // The canvas holds the photo only as large as it draws it; a print or a
  // render from the whole placed photo.
  const bool forCanvas = decoding == ProjectFrameDecoding::ForCanvas;
  const PhotoDrawnSize canvasDrawn = CanvasPhotoSizeRule(composition);
  const auto reload = [&composition, forCanvas, canvasDrawn] {
    return forCanvas ? ReloadCanvasPhoto(composition, canvasDrawn)
                     : ReloadProjectPhoto(composition, {});
  };
  std::future<std::string> photo;
  try {
    photo = std::async(std::launch::async, reload);
  } catch (const std::system_error&) {
    // No thread to be had: the photo loads after the frame.
  }
  ReloadProjectFrames(creation, runBuild, decoding);
  // An index from the file means an entry of the list the group gave, or
  // none (-1): anything else would overflow or lag on the next step.
  composition.frameIndex =
      std::clamp(composition.frameIndex, -1, std::max(composition.frameCount, 0) - 1);
  std::string failure;
  const auto finishPhoto = [&] { failure = photo.valid() ? photo.get() : reload(); };
  if (awaitPhoto) {
    awaitPhoto(finishPhoto);
  } else {
    finishPhoto();
  }
  return failure;
}

// The project file at path, its number taken from the name (also when it
// does not load).
Result<ProjectFile> ReadNumberedProject(const CreationContext& creation, const std::string& path) {
  const std::int32_t number = NumberInProjectName(BaseName(path));
  creation.composition.projectNumber = number;
  creation.settings.frameCounter = number;
  return ReadProject(path);
}

Result<ProjectLosses> LoadProjectAt(const CreationContext& creation, const std::string& path,
                                    const TagIndexRunner& runBuild, ProjectFrameDecoding decoding,
                                    const PhotoDecodeRunner& awaitPhoto) {
  const Result<ProjectFile> file = ReadNumberedProject(creation, path);
  if (!file) return file.Failure();
  ProjectLosses losses;
  const std::optional<ProjectExtras> extras = ExtrasBeside(path, losses);
  losses.photo = OpenProjectFor(creation, *file, extras, runBuild, decoding, awaitPhoto);
  return losses;
}

ProjectLoad LoadOutcome(const Status& loaded) {
  if (loaded) return ProjectLoad::Loaded;
  switch (loaded.ErrorKind()) {
    case ErrorCode::TooLarge:
    case ErrorCode::Malformed:
      return ProjectLoad::Refused;
    default:
      return ProjectLoad::Unreadable;
  }
}

}  // namespace

Result<ProjectLosses, ProjectLoad> LoadProjectFile(const CreationContext& creation,
                                                   const std::string& path,
                                                   const TagIndexRunner& runBuild,
                                                   ProjectFrameDecoding decoding,
                                                   const PhotoDecodeRunner& awaitPhoto) {
  Result<ProjectLosses> loaded = LoadProjectAt(creation, path, runBuild, decoding, awaitPhoto);
  if (loaded) return std::move(loaded).Value();
  return Error<ProjectLoad>{LoadOutcome(loaded.Failure()), loaded.Reason()};
}

OutputLoad LoadProjectForOutput(const CreationContext& creation, const std::string& path,
                                RenderProfile profile) {
  OutputLoad loaded;
  const Result<ProjectFile> file = ReadNumberedProject(creation, path);
  if (!file) {
    loaded.load = LoadOutcome(file.Failure());
    return loaded;
  }
  loaded.load = ProjectLoad::Loaded;
  Composition& composition = creation.composition;
  ApplyProjectFile(*file, composition);
  ApplyProjectExtras(ExtrasBeside(path, loaded.losses), composition);
  ApplyPrintSize(composition, std::int32_t(composition.printSize));
  // The photo decodes on a thread of its own while the frame does: the two
  // touch different fields of the composition, and once the photo is in it
  // the decode only fills its pixels.
  auto rows = std::make_unique<RowArrival>();
  std::promise<bool> begun;
  std::future<bool> photoBegun = begun.get_future();
  const PhotoDrawnSize drawn = OutputPhotoSizeRule(composition, profile);
  try {
    loaded.photoDecode = std::async(
        std::launch::async, [&composition, profile, drawn, &arrival = *rows,
                             &failure = loaded.losses.photo, begun = std::move(begun)]() mutable {
          // The decode is the export's longest path: nothing else shares its core.
          const CoreOfItsOwn core;
          ReloadArrivingPhoto(composition, profile, drawn, arrival, begun, failure);
        });
  } catch (const std::system_error&) {
    // No thread to be had: the photo loads whole after the frame.
  }
  const RenderSize output = RenderSizeOf(profile, composition.printSize, composition.canvasWidth,
                                         composition.canvasHeight);
  loaded.frame = ReloadProjectFrames(creation, {}, ProjectFrameDecoding::ForRendering,
                                     QSize(output.width, output.height));
  loaded.frameSpent = !creation.frames.keepsOutputFrame;
  composition.frameIndex =
      std::clamp(composition.frameIndex, -1, std::max(composition.frameCount, 0) - 1);
  if (!loaded.photoDecode.valid()) {
    loaded.losses.photo = ReloadProjectPhoto(composition, drawn);
    return loaded;
  }
  loaded.photoArriving = photoBegun.get();
  loaded.photoRows = std::move(rows);  // the decode may still tell it of rows
  return loaded;
}

ProjectLosses OpenProjectFile(const CreationContext& creation, const ProjectFile& file,
                              const std::optional<ProjectExtras>& extras,
                              const TagIndexRunner& runBuild, ProjectFrameDecoding decoding,
                              const PhotoDecodeRunner& awaitPhoto) {
  ProjectLosses losses;
  losses.photo = OpenProjectFor(creation, file, extras, runBuild, decoding, awaitPhoto);
  return losses;
}

void ReportProjectLosses(SystemServices& services, const Composition& composition,
                         const ProjectLosses& losses) {
  QStringList parts;
  if (!losses.photo.empty()) {
    parts << QCoreApplication::translate(
                 "Projects", "The photo %1 could not be opened: %2. The project opens without it.")
                 .arg(PathToQString(composition.photoPath), QString::fromStdString(losses.photo));
  }
  if (!losses.extras.empty()) {
    parts << QCoreApplication::translate(
                 "Projects",
                 "The file %1 beside the project could not be read: %2. The project opens from "
                 "its own file alone: its texts as that file stores them, and its photo as "
                 "stored, without the turn its camera recorded.")
                 .arg(PathToQString(losses.extrasPath), QString::fromStdString(losses.extras));
  }
  if (parts.isEmpty()) return;
  services.ShowMessage(QStringLiteral("Lumenfold"), parts.join(QStringLiteral("\n\n")));
}

Result<ProjectLosses> LoadProject(const CreationContext& creation, std::string_view fileName,
                                  const TagIndexRunner& runBuild,
                                  const PhotoDecodeRunner& awaitPhoto) {
  const std::string path = JoinPath(ProjectFolderOf(creation.settings.dataFolder), {fileName});
  return LoadProjectAt(creation, path, runBuild, ProjectFrameDecoding::ForCanvas, awaitPhoto);
}

ProjectFile ProjectFileOf(const Composition& composition) {
  ProjectFile file;
  ProjectHeader& header = file.header;
  header.frameName = composition.frameName;
  header.photoPath = composition.photoPath;
  header.printSize = std::int32_t(composition.printSize);
  header.photoX = composition.photoX;
  header.photoY = composition.photoY;
  header.zoom = float(composition.zoom);
  header.frameIndex = composition.frameIndex;
  header.matteRed = RedOf(composition.matteColor);
  header.matteGreen = GreenOf(composition.matteColor);
  header.matteBlue = BlueOf(composition.matteColor);
  header.frameGroup = composition.frameGroup;
  header.flipX = composition.flipX ? 1 : 0;
  header.flipY = composition.flipY ? 1 : 0;
  header.angle = composition.angle;
  file.texts = composition.texts;
  return file;
}

ProjectExtras ProjectExtrasOf(const Composition& composition) {
  ProjectExtras extras;
  extras.photoUpright = composition.photoUpright;
  extras.exactTexts = composition.exactTexts;
  return extras;
}

void ApplyProjectExtras(const std::optional<ProjectExtras>& extras, Composition& composition) {
  // Without a record, the photo was placed before photos were turned.
  composition.photoUpright = extras && extras->photoUpright;
  for (std::size_t slot = 0; slot < kTextSlots; ++slot) {
    composition.exactTexts[slot].clear();
    if (!extras || extras->exactTexts[slot].empty()) continue;
    const std::string& words = extras->exactTexts[slot];
    const TextObject& text = composition.texts[slot];
    // The words speak for the slot only while its text is still their
    // Latin-1 form: a reader of the project file alone may have changed it.
    if (text.state != kTextStateInUse ||
        BestFitLatin1(QString::fromStdString(words)) != text.Text()) {
      continue;
    }
    composition.exactTexts[slot] = words;
  }
}

std::int32_t CountHandedOutTexts(const std::array<TextObject, kTextSlots>& texts) {
  for (std::size_t i = kTextSlots; i > 0; --i) {
    if (texts[i - 1].state == kTextStateInUse) return std::int32_t(i);
  }
  return 0;
}

void ApplyProjectFile(const ProjectFile& file, Composition& composition) {
  const ProjectHeader& header = file.header;
  composition.frameName = header.frameName;
  composition.photoPath = header.photoPath;
  composition.printSize = PrintSize(header.printSize);
  composition.photoX = header.photoX;
  composition.photoY = header.photoY;
  composition.zoom = double(header.zoom);
  composition.frameIndex = header.frameIndex;
  composition.frameGroup = header.frameGroup;
  composition.flipX = header.flipX != 0;
  composition.flipY = header.flipY != 0;
  composition.angle = header.angle;
  composition.texts = file.texts;
  composition.matteColor = MakeColorRef(header.matteRed, header.matteGreen, header.matteBlue);
  composition.textCount = CountHandedOutTexts(file.texts);
}

}  // namespace lumenfold
