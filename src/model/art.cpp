#include "model/art.h"

#include <QDir>

#include "base/files.h"
#include "base/parallel.h"

#include "base/paths.h"
#include "base/text_codec.h"
#include "formats/pack_archive.h"
#include "formats/pack_image.h"
#include "model/creation_context.h"
#include "model/project_names.h"

namespace lumenfold {

std::string ArtPath(std::string_view installFolder, std::string_view name) {
  const std::string exact = JoinPath(installFolder, {kArtFolder, name});
  if (FileExists(exact)) return exact;
  // Loose files match whatever their letter case, as pack members do; of
  // several, the first by name.
  const std::string folder = JoinPath(installFolder, {kArtFolder});
  const QStringList entries = QDir(PathToQString(folder)).entryList(QDir::Files, QDir::Name);
  for (const QString& entry : entries) {
    const std::string entryName = PathFromQString(entry);
    if (PackNamesEqual(entryName, name)) return JoinPath(folder, {entryName});
  }
  return exact;
}

Image LoadArt(PackReader& packs, std::string_view installFolder, std::string_view name) {
  if (std::optional<Image> member = ExtractPackImage(packs, name)) return *member;
  return LoadImageFile(ArtPath(installFolder, name));
}

void LoadAllArt(const CreationContext& creation, ArtSet& art) {
  const std::string& installFolder = creation.settings.installFolder;
  std::int32_t& number = creation.composition.projectNumber;
  ReadSettingInt(creation.settingsStore, kCurrentProjectSetting, number);
  art.menuThumbnail =
      LoadImageFile(JoinPath(ProjectFolderOf(installFolder), {ProjectPictureName(number)}));
  // The splash waits on this: the pictures decode side by side, each
  // thread reading the pack through a reader of its own.
  ItemCounter items(kArtCount);
  RunOnThreads(ThreadsFor(kArtCount, 0, UsableCores()), [&](int) {
    PackReader reader;
    OpenPackArchive(reader, installFolder, kArtFolder, kArtPackName);
    std::size_t i = 0;
    while (items.Next(i)) art.images[i] = LoadArt(reader, installFolder, kArtNames[i]);
    CloseAllPackArchives(reader);
  });
}

void LoadDoubleArt(PackReader& packs, std::string_view installFolder, ArtSet& art) {
  CloseAllPackArchives(packs);
  OpenPackArchive(packs, std::string(installFolder), kArtFolder, kDoubleArtPackName);
  if (packs.archives.empty()) return;
  for (std::size_t i = 0; i < kArtCount; ++i) {
    art.doubleImages[i] = Image();
    const std::optional<Image>& single = art.images[i];
    if (!single || single->isNull()) continue;
    std::optional<Image> twice = ExtractPackImage(packs, kArtNames[i]);
    // A picture of any other size would not cover the same rectangle.
    if (!twice || twice->size() != single->size() * 2) continue;
    twice->setDevicePixelRatio(2.0);
    art.doubleImages[i] = std::move(*twice);
  }
  CloseAllPackArchives(packs);
}

}  // namespace lumenfold
