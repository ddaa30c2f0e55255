#pragma once

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "base/parallel.h"
#include "base/result.h"
#include "formats/project_extras.h"
#include "model/composition.h"
#include "model/frame_library.h"
#include "model/photo_loading.h"
#include "model/render_composition.h"
#include "model/render_profile.h"

namespace lumenfold {

struct ArtSet;
class SystemServices;
struct CreationContext;

// Saves the creation under its projectNumber: the picture first, then the
// project file, each replaced in one step so that a crash or a full disk
// in between leaves whole files behind; then "CurrentFrame" and
// "ZNCurrentProject". A creation without a photo is not saved at all.
void SaveProject(const CreationContext& creation, ArtSet& art);
// SaveProject that also says whether both files were written (a creation
// without a photo counts as saved: there is nothing to keep).
Status TrySaveProject(const CreationContext& creation, ArtSet& art);

// Save a copy: the creation takes the next project number and is saved
// under it, so the project it was opened from stays as it is. When the copy
// cannot be written (a message has said why), the creation keeps its own
// number.
Status SaveProjectCopy(const CreationContext& creation, ArtSet& art);

enum class ProjectLoad {
  Loaded,
  Unreadable,  // missing, not a plain file, or not readable
  Refused,     // read, but not a project file this program wrote
};

// What a project that opened could not bring back with it, each as a
// reason that can stand in a message; empty where nothing was lost.
struct ProjectLosses {
  std::string photo;       // why the photo's file (photoPath) did not load
  std::string extrasPath;  // the extras file beside the project that was not read
  std::string extras;      // why it was not: its texts and placement record are lost
};

// Opens the project named fileName in the project folder: projectNumber and
// frameCounter become the number in the name (also when the load fails),
// the saved fields come back, the frame is reloaded in all four sizes, its
// group reopened (an index it needs built through runBuild), and the photo
// read again with its flips reapplied: it decodes on a thread of its own
// while the frame loads, and the wait for it that is left runs through
// awaitPhoto when given. A failure says why the file is not
// a project this program can open; NotFound when there is none. An opened
// project says what it came back without: a photo that does not load, an
// extras file that is damaged.
Result<ProjectLosses> LoadProject(const CreationContext& creation, std::string_view fileName,
                                  const TagIndexRunner& runBuild = {},
                                  const PhotoDecodeRunner& awaitPhoto = {});

// How a loaded project's current frame is decoded: with the canvas copy
// the screens show, or alone for a tool that only renders or prints (which
// also lists the group's frames without their thumbnail index).
enum class ProjectFrameDecoding { ForCanvas, ForRendering };

// LoadProject for a project file anywhere; the number comes from the file's
// own name. The frames still come from the install folder.
Result<ProjectLosses, ProjectLoad> LoadProjectFile(
    const CreationContext& creation, const std::string& path, const TagIndexRunner& runBuild = {},
    ProjectFrameDecoding decoding = ProjectFrameDecoding::ForCanvas,
    const PhotoDecodeRunner& awaitPhoto = {});

// A project loaded for one output. Its photo may still be decoding on a
// thread of its own, its rows arriving from the top; the decode is waited
// for when the load is destroyed, which must come before the composition's.
struct OutputLoad {
  ProjectLoad load = ProjectLoad::Unreadable;
  // What it came back without; the photo's reason is there once the
  // photo's size is known.
  ProjectLosses losses;
  bool photoArriving = false;
  std::unique_ptr<RowArrival> photoRows;
  std::future<void> photoDecode;
  // The frame of the print size, its rows arriving while it decodes.
  ArrivingFrame frame;
  // Nothing reads the frame after this output (no later output keeps it).
  bool frameSpent = false;

  // For RenderComposition: the photo's rows while they are still arriving.
  RowArrival* ArrivingPhotoRows() const { return photoArriving ? photoRows.get() : nullptr; }
  // The photo's and the frame's rows while they are still arriving.
  ArrivingLayers Arriving() const { return {ArrivingPhotoRows(), frame.rows.get(), frameSpent}; }
};

// LoadProjectFile for one output of the profile: the frame decoded for
// rendering, and the photo only as large as that output draws it (placed
// as the canvas places it). It returns once the frame is decoded and the
// photo's size known: a JPEG drawn at about its decoded size goes on
// decoding while the output is drawn from its rows, and so does the frame
// (StartOutputFrame). For the tools that render, once per project.
OutputLoad LoadProjectForOutput(const CreationContext& creation, const std::string& path,
                                RenderProfile profile);

// The loading half of LoadProjectFile, for a project already decoded: the
// saved fields with what its extras add, the frames and their group, the
// photo from its file, and why the photo did not load when it did not.
ProjectLosses OpenProjectFile(const CreationContext& creation, const ProjectFile& file,
                              const std::optional<ProjectExtras>& extras,
                              const TagIndexRunner& runBuild = {},
                              ProjectFrameDecoding decoding = ProjectFrameDecoding::ForCanvas,
                              const PhotoDecodeRunner& awaitPhoto = {});

// Tells the user, in one message, what an opened project came back
// without and why: nothing is shown when nothing was lost.
void ReportProjectLosses(SystemServices& services, const Composition& composition,
                         const ProjectLosses& losses);

// Removes what killed saves left in the project folder: the temporary
// files of a project file or its picture ("frame_00007.bwk.zLNiID") that
// have not been written to for a while. Nothing else is touched.
void RemoveInterruptedSaves(const std::string& dataFolder);

// What a save stores of the composition; empty slots go as they stand.
ProjectFile ProjectFileOf(const Composition& composition);
// What the project file cannot hold, and taking it back: exact words only
// for slots whose text is still their Latin-1 form; none at all (an older
// project) means the photo loads as stored, without its recorded turn.
ProjectExtras ProjectExtrasOf(const Composition& composition);
void ApplyProjectExtras(const std::optional<ProjectExtras>& extras, Composition& composition);

// Copies a file's saved fields into the composition, rebuilds matteColor
// from the three bytes and sets textCount to one past the highest slot in
// use. Images, currentText and textSelected are left alone.
void ApplyProjectFile(const ProjectFile& file, Composition& composition);

// One past the highest slot whose state is in use; 0 when none is.
std::int32_t CountHandedOutTexts(const std::array<TextObject, kTextSlots>& texts);

}  // namespace lumenfold
