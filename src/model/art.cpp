#include "model/art.h"

#include <QDir>
#include <algorithm>

#include "base/files.h"
#include "base/parallel.h"

#include "base/paths.h"
#include "base/text_codec.h"
#include "formats/art_sources.h"
#include "formats/pack_archive.h"
#include "formats/pack_image.h"
#include "model/creation_context.h"
#include "model/project_names.h"
#include "model/ui_language.h"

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

std::string LanguageArtPackName(std::string_view language, int scale) {
  // Only the languages the program has words for: the name becomes a path.
  if (std::find(kUiLanguages.begin(), kUiLanguages.end(), language) == kUiLanguages.end()) {
    return {};
  }
  return "lf_00_" + std::string(language) + (scale == 2 ? "@2x" : "") + ".lf8";
}

Image LayeredOver(const Image& picture, const Image& layer) {
  if (picture.isNull() || layer.size() != picture.size()) return picture;
  // The layer's alpha says where it has pixels; its pixels are taken in the
  // picture's own format, so that the rest of the picture keeps its bytes.
  const bool deep = picture.depth() == 32;
  Image out = deep ? picture.copy() : picture.convertToFormat(QImage::Format_ARGB32);
  const Image where = layer.convertToFormat(QImage::Format_ARGB32);
  const Image pixels = layer.convertToFormat(out.format());
  for (int y = 0; y < out.height(); ++y) {
    const auto* mask = reinterpret_cast<const QRgb*>(where.constScanLine(y));
    const auto* from = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      if (qAlpha(mask[x]) != 0) to[x] = from[x];
    }
  }
  return out;
}

namespace {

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

// A language's words layer of one picture: the pack member and the CRC of
// its bytes.
struct WordsLayer {
  Image image;
  std::uint32_t crc = 0;
};

std::optional<WordsLayer> ExtractWordsLayer(PackReader& languagePack, std::string_view name) {
  PackImageBuffers buffers;
  std::optional<Image> layer = ExtractPackImage(languagePack, name, buffers);
  if (!layer) return std::nullopt;
  return WordsLayer{std::move(*layer), Crc32Of(buffers.bytes)};
}

}  // namespace

Image LoadArt(PackReader& packs, std::string_view installFolder, std::string_view name) {
  return LoadArtWithSource(packs, installFolder, name).image;
}

void LoadAllArt(const CreationContext& creation, std::string_view language, ArtSet& art) {
  const std::string& installFolder = creation.settings.installFolder;
  std::int32_t& number = creation.composition.projectNumber;
  number = ReadSettingInt(creation.settingsStore, kCurrentProjectSetting).ValueOr(number);
  art.menuThumbnail = LoadImageFile(
      JoinPath(ProjectFolderOf(creation.settings.dataFolder), {ProjectPictureName(number)}));
  // The splash waits on this: the pictures decode side by side, each
  // thread reading the pack through a reader of its own.
  art.language = std::string(language);
  const std::string languagePackName = LanguageArtPackName(language, 1);
  std::vector<ArtSource> madeOver;
  if (!languagePackName.empty()) {
    PackReader languagePack;
    OpenPackArchive(languagePack, installFolder, kArtFolder, languagePackName);
    madeOver = RecordedSources(languagePack);
    CloseAllPackArchives(languagePack);
  }
  ItemCounter items(kArtCount);
  RunOnThreads(ThreadsFor(kArtCount, 0, UsableCores()), [&](int) {
    PackReader reader;
    OpenPackArchive(reader, installFolder, kArtFolder, kArtPackName);
    PackReader languagePack;
    if (!madeOver.empty()) {
      OpenPackArchive(languagePack, installFolder, kArtFolder, languagePackName);
    }
    std::size_t i = 0;
    while (items.Next(i)) {
      LoadedArt loaded = LoadArtWithSource(reader, installFolder, kArtNames[i]);
      art.wordsCrcs[i] = std::nullopt;
      if (DrawnFrom(madeOver, kArtNames[i], loaded.crc)) {
        if (std::optional<WordsLayer> words = ExtractWordsLayer(languagePack, kArtNames[i])) {
          loaded.image = LayeredOver(loaded.image, words->image);
          art.wordsCrcs[i] = words->crc;
        }
      }
      art.images[i] = std::move(loaded.image);
      art.sourceCrcs[i] = loaded.crc;
    }
    CloseAllPackArchives(reader);
    CloseAllPackArchives(languagePack);
  });
}

void LoadDoubleArt(PackReader& packs, std::string_view installFolder, ArtSet& art) {
  CloseAllPackArchives(packs);
  OpenPackArchive(packs, std::string(installFolder), kArtFolder, kDoubleArtPackName);
  const std::vector<ArtSource> sources = RecordedSources(packs);
  PackReader languagePack;
  const std::string languagePackName = LanguageArtPackName(art.language, 2);
  if (!languagePackName.empty()) {
    OpenPackArchive(languagePack, std::string(installFolder), kArtFolder, languagePackName);
  }
  const std::vector<ArtSource> layersFrom = RecordedSources(languagePack);
  for (std::size_t i = 0; i < kArtCount; ++i) {
    art.doubleImages[i] = Image();
    const std::optional<Image>& single = art.images[i];
    if (!single || single->isNull()) continue;
    std::optional<Image> twice;
    if (DrawnFrom(sources, kArtNames[i], art.sourceCrcs[i])) {
      twice = ExtractPackImage(packs, kArtNames[i]);
    }
    // Lettered at 1x: the 2x picture must be lettered alike, or it is the
    // lettered 1x picture scaled up.
    if (twice && art.wordsCrcs[i]) {
      std::optional<Image> words;
      if (DrawnFrom(layersFrom, kArtNames[i], art.wordsCrcs[i])) {
        words = ExtractPackImage(languagePack, kArtNames[i]);
      }
      if (words && words->size() == twice->size()) {
        twice = LayeredOver(*twice, *words);
      } else {
        twice = std::nullopt;
      }
    }
    art.doubleImages[i] = DoubleOf(*single, std::move(twice));
  }
  CloseAllPackArchives(languagePack);
  CloseAllPackArchives(packs);
}

namespace {

// The splash file LoadSplash takes: its language ("" for English), its
// bytes and its picture.
struct ChosenSplash {
  std::string language;
  QByteArray bytes;
  Image image;
};

ChosenSplash ChooseSplash(std::string_view installFolder, std::string_view language) {
  std::vector<std::string_view> languages = {""};
  if (!SplashName(language, 1).empty()) languages.insert(languages.begin(), language);
  for (const std::string_view candidate : languages) {
    Result<QByteArray> bytes =
        ReadRegularFile(ArtPath(installFolder, SplashName(candidate, 1)), kPictureFileLimit);
    if (!bytes) continue;
    Image image = LoadImageFileBytes(*bytes);
    if (image.isNull()) continue;
    return {std::string(candidate), std::move(*bytes), std::move(image)};
  }
  return {};
}

}  // namespace

std::string SplashName(std::string_view language, int scale) {
  const std::string twice = scale == 2 ? "@2x" : "";
  if (language.empty()) return "SplashScreen" + twice + ".jpg";
  // A language's pack name is checked the same way: only the program's.
  if (LanguageArtPackName(language, 1).empty()) return {};
  return "SplashScreen_" + std::string(language) + twice + ".jpg";
}

Image LoadSplash(std::string_view installFolder, std::string_view language) {
  return ChooseSplash(installFolder, language).image;
}

Image LoadDoubleSplash(std::string_view installFolder, std::string_view language,
                       const Image& splash) {
  if (splash.isNull()) return {};
  const ChosenSplash chosen = ChooseSplash(installFolder, language);
  const std::string recordPack = chosen.language.empty() ? std::string(kDoubleArtPackName)
                                                         : LanguageArtPackName(chosen.language, 2);
  PackReader packs;
  OpenPackArchive(packs, std::string(installFolder), kArtFolder, recordPack);
  const std::vector<ArtSource> sources = RecordedSources(packs);
  CloseAllPackArchives(packs);
  std::optional<Image> twice;
  if (!chosen.image.isNull() &&
      DrawnFrom(sources, SplashName(chosen.language, 1), Crc32Of(chosen.bytes))) {
    twice = LoadImageFile(ArtPath(installFolder, SplashName(chosen.language, 2)));
  }
  return DoubleOf(splash, std::move(twice));
}

}  // namespace lumenfold
