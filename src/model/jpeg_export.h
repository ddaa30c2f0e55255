#pragma once

#include <string>
#include <string_view>

#include "base/system_services.h"
#include "model/render_profile.h"

namespace lumenfold {

struct Composition;
struct Settings;

// The save dialog of the two JPEG buttons: "JPG files" (*.jpg), default
// extension jpg, no title, no initial name.
SaveFileRequest JpegSaveRequest();

// The typed name with ".<extension>" added when its file name has none.
std::string WithDefaultExtension(const std::string& path, std::string_view extension);

// The first "FRAME_<n>.jpg" in the folder, n = 0, 1, 2 ..., that names no
// file yet (an existing file is never overwritten, even one that cannot be
// read).
std::string FirstFreeFrameName(const std::string& folder);

// The save-as-JPG (StandardJpeg) and high-resolution (HighResJpeg)
// buttons: the chosen name, or without one the first free numbered name in
// the install folder, receives the render.
void SaveCompositionAsJpeg(const Composition& composition, const Settings& settings,
                           SystemServices& services, RenderProfile profile);

}  // namespace lumenfold
