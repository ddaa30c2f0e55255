/*
 * Saves a composition as a JPEG file. The path comes from the save dialog or, when that yields
 * none, from the first free numbered name in the install folder, and the renderer is then given
 * that path. Only a name from the dialog goes through the extension step, since the numbered names
 * already carry theirs.
 */
#include "model/jpeg_export.h"

#include <QFileInfo>

#include "base/paths.h"
#include "base/text_codec.h"
#include "model/composition.h"
#include "model/render_composition.h"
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

}  // namespace

SaveFileRequest JpegSaveRequest() {
  SaveFileRequest request;
  request.filters = {{"JPG files", "*.jpg"}};
  request.defaultExtension = "jpg";
  return request;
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
                           SystemServices& services, RenderProfile profile) {
  const std::optional<std::string> chosen = services.AskSaveFile(JpegSaveRequest());
  const std::string path = chosen && !chosen->empty() ? WithDefaultExtension(*chosen, "jpg")
                                                      : FirstFreeFrameName(settings.installFolder);
  RenderComposition(composition, settings, profile, path);
}

}  // namespace lumenfold
