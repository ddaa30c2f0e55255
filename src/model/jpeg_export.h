#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "base/system_services.h"
#include "model/render_profile.h"

namespace lumenfold {

struct Composition;
struct Settings;

// The folder the JPEG buttons' dialog opens in: the one last saved to in
// this run, else the user's Pictures folder, else the home folder; never
// the program's working folder.
std::string JpegDialogFolder(const std::string& lastSavedFolder);

// The name the dialog suggests: the photo's base name and "-framed.jpg"
// ("beach.jpg" gives "beach-framed.jpg"), "creation-framed.jpg" without one.
std::string SuggestedJpegName(const Composition& composition);

// The save dialog of the two JPEG buttons: "JPG files" (*.jpg), default
// extension jpg, no title, the suggested name in the dialog's folder.
SaveFileRequest JpegSaveRequest(const Composition& composition, const std::string& lastSavedFolder);

// What a note says of a file written: "Saved beach-framed.jpg in Pictures".
QString SavedFileNote(const std::string& path);

// The typed name with ".<extension>" added when its file name has none.
std::string WithDefaultExtension(const std::string& path, std::string_view extension);

// The first "FRAME_<n>.jpg" in the folder, n = 0, 1, 2 ..., that names no
// file yet (an existing file is never overwritten, even one that cannot be
// read).
std::string FirstFreeFrameName(const std::string& folder);

// The save-as-JPG (StandardJpeg) and high-resolution (HighResJpeg)
// buttons: the chosen name, or without one the first free numbered name in
// the install folder, receives the render. A note then says where the file
// went; a file that could not be written gets a message naming the folder
// and the system's reason. lastSavedFolder becomes the folder of a chosen
// name that was written.
void SaveCompositionAsJpeg(const Composition& composition, const Settings& settings,
                           SystemServices& services, RenderProfile profile,
                           std::string& lastSavedFolder);

}  // namespace lumenfold
