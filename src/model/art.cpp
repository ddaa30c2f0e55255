#include "model/art.h"

#include "base/paths.h"
#include "formats/pack_archive.h"
#include "formats/pack_image.h"
#include "formats/project_file.h"
#include "ui/program.h"

namespace lumenfold {

Image LoadArt(Program& program, std::string_view name) {
  if (std::optional<Image> member = ExtractPackImage(program.packs, name)) return *member;
  return LoadImageFile(ArtPath(program, name));
}

void LoadAllArt(Program& program) {
  OpenPackArchive(program.packs, program.settings.installFolder, kArtFolder, kArtPackName);
  std::size_t i = 0;
  for (; i <= std::size_t(kLastArtBeforeThumbnail); ++i) {
    program.art.images[i] = LoadArt(program, kArtNames[i]);
  }
  std::int32_t& number = program.composition.projectNumber;
  ReadSettingInt(program.settingsStore, "ZNCurrentProject", "ZNCurrentProject", number);
  program.art.menuThumbnail = LoadImageFile(
      JoinPath(program.settings.installFolder, {"MyFrames", ProjectPictureName(number)}));
  for (; i < kArtCount; ++i) program.art.images[i] = LoadArt(program, kArtNames[i]);
  CloseAllPackArchives(program.packs);
}

}  // namespace lumenfold
