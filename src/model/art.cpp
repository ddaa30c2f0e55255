#include "model/art.h"

#include <QDir>

#include "base/files.h"
#include "base/parallel.h"

#include "base/paths.h"
#include "base/text_codec.h"
#include "formats/art_sources.h"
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

namespace {

inline constexpr std::string_view kSplashName = "SplashScreen.jpg";
inline constexpr std::string_view kDoubleSplashName = "SplashScreen@2x.jpg";

struct LoadedArt {
  Image image;
  std::optional<std::uint32_t> crc;
};

LoadedArt LoadArtWithSource(PackReader& packs, std::string_view installFolder,
                            std::string_view name) {
  PackImageBuffers buffers;
  if (std::optional<Image> member = ExtractPackImage(packs, name, buffers)) {
    return {*member, Crc32Of(buffers.bytes)};
  }
  const Result<QByteArray> bytes = ReadRegularFile(ArtPath(installFolder, name), kPictureFileLimit);
  if (!bytes) return {};
  return {LoadImageFileBytes(*bytes), Crc32Of(*bytes)};
}

// The open 2x pack's record of its 1x pictures; none when it has no
// readable one (then no 2x picture is taken).
std::vector<ArtSource> RecordedSources(PackReader& packs) {
  int slot = 0;
  const std::uint32_t size = OpenPackMember(packs, kArtSourcesMember, slot);
  if (slot == 0) return {};
  std::vector<ArtSource> sources;
  if (size <= kArtSourcesLimit) {
    QByteArray bytes(qsizetype(size), '\0');
    ReadPackMember(packs, bytes.data(), size, slot);
    if (PackMemberDelivered(packs, slot) == size) {
      if (Result<std::vector<ArtSource>> read = ReadArtSources(bytes)) sources = std::move(*read);
    }
  }
  ClosePackMember(packs, slot);
  return sources;
}

bool DrawnFrom(const std::vector<ArtSource>& sources, std::string_view name,
               std::optional<std::uint32_t> crc) {
  return crc && RecordedCrc(sources, name) == crc;
}

Image SmoothlyDoubled(const Image& single) {
  Image twice = MakeThumbnail(single, single.width() * 2, single.height() * 2);
  twice.setDevicePixelRatio(2.0);
  return twice;
}

// The 2x picture when it is exactly twice the 1x size (any other would not
// cover the same rectangle), else the 1x picture scaled up smoothly.
Image DoubleOf(const Image& single, std::optional<Image> twice) {
  if (!twice || twice->size() != single.size() * 2) return SmoothlyDoubled(single);
  twice->setDevicePixelRatio(2.0);
  return std::move(*twice);
}

}  // namespace

Image LoadArt(PackReader& packs, std::string_view installFolder, std::string_view name) {
  return LoadArtWithSource(packs, installFolder, name).image;
}

void LoadAllArt(const CreationContext& creation, ArtSet& art) {
  const std::string& installFolder = creation.settings.installFolder;
  std::int32_t& number = creation.composition.projectNumber;
  number = ReadSettingInt(creation.settingsStore, kCurrentProjectSetting).ValueOr(number);
  art.menuThumbnail = LoadImageFile(
      JoinPath(ProjectFolderOf(creation.settings.dataFolder), {ProjectPictureName(number)}));
  // The splash waits on this: the pictures decode side by side, each
  // thread reading the pack through a reader of its own.
  ItemCounter items(kArtCount);
  RunOnThreads(ThreadsFor(kArtCount, 0, UsableCores()), [&](int) {
    PackReader reader;
    OpenPackArchive(reader, installFolder, kArtFolder, kArtPackName);
    std::size_t i = 0;
    while (items.Next(i)) {
      LoadedArt loaded = LoadArtWithSource(reader, installFolder, kArtNames[i]);
      art.images[i] = std::move(loaded.image);
      art.sourceCrcs[i] = loaded.crc;
    }
    CloseAllPackArchives(reader);
  });
}

void LoadDoubleArt(PackReader& packs, std::string_view installFolder, ArtSet& art) {
  CloseAllPackArchives(packs);
  OpenPackArchive(packs, std::string(installFolder), kArtFolder, kDoubleArtPackName);
  const std::vector<ArtSource> sources = RecordedSources(packs);
  for (std::size_t i = 0; i < kArtCount; ++i) {
    art.doubleImages[i] = Image();
    const std::optional<Image>& single = art.images[i];
    if (!single || single->isNull()) continue;
    std::optional<Image> twice;
    if (DrawnFrom(sources, kArtNames[i], art.sourceCrcs[i])) {
      twice = ExtractPackImage(packs, kArtNames[i]);
    }
    art.doubleImages[i] = DoubleOf(*single, std::move(twice));
  }
  CloseAllPackArchives(packs);
}

Image LoadDoubleSplash(std::string_view installFolder, const Image& splash) {
  if (splash.isNull()) return {};
  const Result<QByteArray> bytes =
      ReadRegularFile(ArtPath(installFolder, kSplashName), kPictureFileLimit);
  PackReader packs;
  OpenPackArchive(packs, std::string(installFolder), kArtFolder, kDoubleArtPackName);
  const std::vector<ArtSource> sources = RecordedSources(packs);
  CloseAllPackArchives(packs);
  std::optional<Image> twice;
  if (bytes && DrawnFrom(sources, kSplashName, Crc32Of(*bytes))) {
    twice = LoadImageFile(ArtPath(installFolder, kDoubleSplashName));
  }
  return DoubleOf(splash, std::move(twice));
}

}  // namespace lumenfold
