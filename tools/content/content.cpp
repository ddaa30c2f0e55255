#include "content.h"

#include <sched.h>

#include <QDir>
#include <QPainter>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "base/files.h"
#include "base/paths.h"
#include "formats/art_sources.h"
#include "formats/pack_writer.h"
#include "frame_designs.h"
#include "group_tags.h"
#include "interface_art.h"
#include "loose_files.h"
#include "model/art.h"
#include "model/composition.h"
#include "model/frame_library.h"
#include "model/screen_words.h"
#include "model/ui_language.h"
#include "png_encoder.h"
#include "style.h"
#include "wording.h"

namespace lumenfold::content {

namespace {

constexpr int kFramePixelsPerInch = 300;
constexpr int kSplashJpegQuality = 92;
// The interface art goes into its PNGs unpacked and is deflated once, hard,
// by the art pack: that gives deflated pack members and small files.
constexpr PngOptions kArtPng{0, PngFilter::Up, 0};
constexpr int kArtPackLevel = 6;
// A language's words layers are clear but for the words: unfiltered rows
// deflated hard in the PNG itself (a third smaller than the art's way),
// stored in the pack as they are.
constexpr PngOptions kWordsLayerPng{12, PngFilter::None, 0};
constexpr int kWordsPackLevel = 0;
// Frames are big: each row gets the filter that suits it (wood grain runs
// along the top rails but down the sides), and the frame packs store the
// PNGs as they are.
constexpr PngOptions kFramePng{6, PngFilter::Adaptive, kFramePixelsPerInch};
constexpr int kFramePackLevel = 0;
// A group's tag in another language is a PNG deflated hard: a third of the
// stock tag's bitmap, so that every language's tags fit the content's room.
constexpr PngOptions kLanguageTagPng{12, PngFilter::Adaptive, 0};

bool Fail(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what;
  return false;
}

// The print's pixel size: the label is width "X" height in inches.
QSize FrameSizeOf(const PrintSizeInfo& info) {
  const std::string_view label = info.label;
  const std::size_t x = label.find('X');
  const int width = std::stoi(std::string(label.substr(0, x)));
  const int height = std::stoi(std::string(label.substr(x + 1)));
  return {width * kFramePixelsPerInch, height * kFramePixelsPerInch};
}

// The program shows a packed picture one column narrower than stored, so
// each piece of art is stored with its last column once more: on screen it
// then has exactly its designed size.
Image WithSpareColumn(const Image& image) {
  Image wide(image.width() + 1, image.height(), image.format());
  wide.fill(Qt::transparent);
  QPainter painter(&wide);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, image);
  painter.drawImage(QPoint(image.width(), 0), image,
                    QRect(image.width() - 1, 0, 1, image.height()));
  return wide;
}

void Record(std::vector<std::string>* written, std::initializer_list<std::string_view> parts) {
  if (written != nullptr) written->push_back(JoinPath("", parts));
}

// The art pack at each scale: the 1x pack the screens are drawn from, and
// beside it the same pictures at twice the size for HiDPI and full-screen.
struct ArtScale {
  int scale;
  const char* pack;
};
constexpr ArtScale kArtScales[] = {
    {1, "lf_00.lf8"},
    {2, "lf_00@2x.lf8"},
};

// The art and the splash at one scale in one language, and the words that
// did not fit.
struct LetteredArt {
  std::vector<ArtPicture> pictures;
  Image splash;
  std::vector<QString> misfits;
};

LetteredArt DrawArt(int scale, const QTranslator* language) {
  Wording lettering(language);
  LetteredArt art{MakeInterfaceArt(scale, lettering), DrawSplash(scale, lettering), {}};
  art.misfits = LinesThatDoNotFit(lettering.Lines(), scale);
  return art;
}

// The splash as the JPEG file the program reads; the bytes written, for
// the record of the 2x pack that names it.
Result<QByteArray> WriteSplash(const Image& splash, const std::string& artFolder,
                               const std::string& name) {
  const std::string path = JoinPath(artFolder, {name});
  if (const Status saved = SaveImage(splash, path, FindEncoder("image/jpeg"), kSplashJpegQuality);
      !saved) {
    return ::lumenfold::Fail(ErrorCode::WriteFailed,
                             "cannot write " + name + ": " + saved.Reason());
  }
  return ReadRegularFile(path, kPictureFileLimit);
}

std::string Misfits(const std::string& language, const std::vector<QString>& misfits) {
  std::string list;
  std::set<QString> said;  // a pressed look has the same words as its button
  for (const QString& misfit : misfits) {
    if (said.insert(misfit).second) list += "\n  " + misfit.toStdString();
  }
  return "words do not fit in " + (language.empty() ? std::string("English") : language) + ":" +
         list;
}

// A pixel as the PNG stores it: straight, not premultiplied.
QRgb StoredPixel(QRgb pixel, bool premultiplied) {
  const int alpha = qAlpha(pixel);
  if (alpha == 0) return 0;
  return premultiplied && alpha != 255 ? qUnpremultiply(pixel) : pixel;
}

// A picture lettered in a language as the layer over the same picture in
// the stock words: transparent wherever the two store the same pixel. None
// when they are the same, or (a fault of the art, refused) when the
// language's picture is clear where the stock one is not.
Result<std::optional<Image>> WordsLayerOf(const ArtPicture& stock, const Image& lettered) {
  auto straight = [](const Image& image) {
    const bool direct = image.format() == QImage::Format_ARGB32_Premultiplied ||
                        image.format() == QImage::Format_ARGB32;
    return direct ? image : image.convertToFormat(QImage::Format_ARGB32);
  };
  const Image from = straight(stock.image);
  const Image to = straight(lettered);
  if (from.size() != to.size()) {
    return ::lumenfold::Fail(ErrorCode::Malformed,
                             stock.name + " is drawn at another size in the language");
  }
  const bool fromPremultiplied = from.format() == QImage::Format_ARGB32_Premultiplied;
  const bool toPremultiplied = to.format() == QImage::Format_ARGB32_Premultiplied;
  Image layer(to.size(), QImage::Format_ARGB32);
  layer.fill(Qt::transparent);
  bool any = false;
  for (int y = 0; y < to.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(from.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(to.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(layer.scanLine(y));
    for (int x = 0; x < to.width(); ++x) {
      const QRgb was = StoredPixel(a[x], fromPremultiplied);
      const QRgb is = StoredPixel(b[x], toPremultiplied);
      if (was == is) continue;
      if (qAlpha(is) == 0) {
        return ::lumenfold::Fail(
            ErrorCode::Malformed,
            stock.name + " is clear in the language where its stock picture is not");
      }
      out[x] = is;
      any = true;
    }
  }
  if (!any) return std::optional<Image>();
  return std::optional<Image>(layer);
}

// A group's tag lettered in a language, written beside its stock tag.
struct LanguageTag {
  std::string language;
  Image picture;
};
using GroupTagsInLanguages = std::vector<std::vector<LanguageTag>>;

// One language's art packs: a words layer for each picture whose words
// differ from the stock picture's, at 1x and at 2x, with each pack's record
// (written last: the 2x record also names the language's 1x splash); and
// the language's splash at both scales.
struct LanguagePacks {
  std::vector<PackInput> members[2];
  std::vector<ArtSource> records[2];
  Image splashes[2];
  std::string error;
};

LanguagePacks MakeLanguagePacks(const std::string& language,
                                const std::vector<ArtPicture> (&stock)[2],
                                const std::vector<PackInput>& stockSingles) {
  LanguagePacks packs;
  const Result<std::unique_ptr<QTranslator>> words = LoadScreenWords(language);
  if (!words) {
    packs.error = words.Reason();
    return packs;
  }
  std::vector<ArtSource>& madeOver = packs.records[0];
  std::vector<ArtSource>& layersFrom = packs.records[1];
  std::set<std::string> lettered;
  for (int s = 0; s < 2; ++s) {
    const int scale = kArtScales[s].scale;
    LetteredArt art = DrawArt(scale, words->get());
    if (!art.misfits.empty()) {
      packs.error = Misfits(language, art.misfits);
      return packs;
    }
    packs.splashes[s] = std::move(art.splash);
    for (std::size_t i = 0; i < art.pictures.size(); ++i) {
      const ArtPicture& picture = stock[s][i];
      if (picture.name != art.pictures[i].name) {
        packs.error = "the art in " + language + " is not drawn in the order of the stock art";
        return packs;
      }
      if (s == 1 && lettered.count(picture.name) == 0) continue;
      Result<std::optional<Image>> layer = WordsLayerOf(picture, art.pictures[i].image);
      if (!layer) {
        packs.error = layer.Reason();
        return packs;
      }
      if (!layer->has_value()) {
        if (s == 1) packs.error = picture.name + " has words of its own at 1x but not at 2x";
        if (s == 1) return packs;
        continue;
      }
      packs.members[s].push_back(
          {picture.name, EncodePng(WithSpareColumn(**layer), kWordsLayerPng)});
      if (s == 0) {
        lettered.insert(picture.name);
        madeOver.push_back({picture.name, Crc32Of(stockSingles[i].bytes)});
        layersFrom.push_back({picture.name, Crc32Of(packs.members[0].back().bytes)});
      }
    }
  }
  return packs;
}

bool WriteArt(const std::string& artFolder, std::vector<std::string>* written, std::string* error) {
  // The 2x pack records the 1x files its pictures were drawn from, so that
  // the program takes a 2x picture only over that very 1x picture.
  std::vector<ArtSource> singleSources;
  std::vector<ArtPicture> stock[2];
  std::vector<PackInput> stockSingles;
  for (const ArtScale& at : kArtScales) {
    LetteredArt art = DrawArt(at.scale, nullptr);
    if (!art.misfits.empty()) return Fail(error, Misfits("", art.misfits));
    std::vector<PackInput> members;
    for (const ArtPicture& picture : art.pictures) {
      members.push_back({picture.name, EncodePng(WithSpareColumn(picture.image), kArtPng)});
      if (at.scale == 1) singleSources.push_back({picture.name, Crc32Of(members.back().bytes)});
    }
    if (at.scale == 1) stockSingles = members;
    if (at.scale > 1) {
      members.push_back({std::string(kArtSourcesMember), WriteArtSources(singleSources)});
    }
    stock[at.scale - 1] = std::move(art.pictures);
    if (const Status packWritten =
            WritePack(JoinPath(artFolder, {at.pack}), members, kArtPackLevel);
        !packWritten) {
      return Fail(
          error, std::string("cannot write the art pack ") + at.pack + ": " + packWritten.Reason());
    }
    const std::string splashName = SplashName("", at.scale);
    const Result<QByteArray> splash = WriteSplash(art.splash, artFolder, splashName);
    if (!splash) return Fail(error, splash.Reason());
    Record(written, {"GameArt", at.pack});
    Record(written, {"GameArt", splashName});
    if (at.scale == 1) singleSources.push_back({splashName, Crc32Of(*splash)});
  }
  // Each language is lettered on a thread started for it alone, one after
  // the other (see GenerateContent).
  std::vector<LanguagePacks> languages(kUiLanguages.size());
  for (std::size_t l = 0; l < kUiLanguages.size(); ++l) {
    std::jthread([&, l] {
      languages[l] = MakeLanguagePacks(std::string(kUiLanguages[l]), stock, stockSingles);
    }).join();
  }
  std::string failures;
  for (const LanguagePacks& language : languages) {
    if (!language.error.empty()) failures += (failures.empty() ? "" : "\n") + language.error;
  }
  if (!failures.empty()) return Fail(error, failures);
  for (std::size_t l = 0; l < kUiLanguages.size(); ++l) {
    LanguagePacks& language = languages[l];
    for (const ArtScale& at : kArtScales) {
      const std::string splashName = SplashName(kUiLanguages[l], at.scale);
      const Result<QByteArray> splash =
          WriteSplash(language.splashes[at.scale - 1], artFolder, splashName);
      if (!splash) return Fail(error, splash.Reason());
      Record(written, {"GameArt", splashName});
      // As the stock 2x pack names the stock splash, the language's 2x pack
      // names the language's 1x splash its 2x splash was drawn with.
      if (at.scale == 1) language.records[1].push_back({splashName, Crc32Of(*splash)});
    }
    for (const ArtScale& at : kArtScales) {
      std::vector<PackInput>& members = language.members[at.scale - 1];
      members.push_back(
          {std::string(kArtSourcesMember), WriteArtSources(language.records[at.scale - 1])});
      const std::string pack = LanguageArtPackName(kUiLanguages[l], at.scale);
      if (const Status packWritten =
              WritePack(JoinPath(artFolder, {pack}), members, kWordsPackLevel);
          !packWritten) {
        return Fail(error, "cannot write the art pack " + pack + ": " + packWritten.Reason());
      }
      Record(written, {"GameArt", pack});
    }
  }
  if (!WriteFileAtomically(JoinPath(artFolder, {"click.wav"}), MakeClickWave()) ||
      !WriteFileAtomically(JoinPath(artFolder, {"wait3d.ani"}), MakeBusyCursor())) {
    return Fail(error, "cannot write the click sound or the busy cursor");
  }
  for (const char* name : {"click.wav", "wait3d.ani"}) Record(written, {"GameArt", name});
  return true;
}

// The processors this process may run on (a machine's count ignores a
// narrower affinity, and extra threads would only hold pictures in memory).
int UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1, int(std::thread::hardware_concurrency()));
}

struct FrameJob {
  std::size_t group;
  std::size_t frame;
  std::size_t size;
};

}  // namespace

bool GenerateContent(const std::string& outDir, const GenerateOptions& options,
                     std::string* error) {
  const std::string artFolder = JoinPath(outDir, {"GameArt"});
  if (!MakeFolder(artFolder)) return Fail(error, "cannot make " + artFolder);
  if (options.artOnly) return WriteArt(artFolder, options.written, error);

  const std::vector<FrameGroup> groups = FrameLibraryDesigns();
  std::vector<FrameJob> jobs;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (std::size_t f = 0; f < groups[g].frames.size(); ++f) {
      for (std::size_t s = 0; s < kPrintSizes.size(); ++s) jobs.push_back({g, f, s});
    }
  }
  // The biggest pictures first, so that no thread is left with one at the end.
  std::stable_sort(jobs.begin(), jobs.end(), [](const FrameJob& a, const FrameJob& b) {
    const QSize sa = FrameSizeOf(kPrintSizes[a.size]);
    const QSize sb = FrameSizeOf(kPrintSizes[b.size]);
    return sa.width() * sa.height() > sb.width() * sb.height();
  });
  std::vector<QByteArray> encoded(jobs.size());
  const int threads = options.threads > 0 ? options.threads : UsableProcessors();

  // The frames run on Qt's own thread pool: Qt splits large image
  // operations into pieces for that pool, and a thread of the pool does its
  // pieces itself rather than queue them behind the other threads' work.
  QThreadPool& pool = *QThreadPool::globalInstance();
  const int poolSize = pool.maxThreadCount();
  pool.setMaxThreadCount(threads);
  std::atomic<std::size_t> next{0};
  auto frameWorker = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      const FrameJob& job = jobs[i];
      const Image frame =
          DrawFrame(groups[job.group].frames[job.frame], FrameSizeOf(kPrintSizes[job.size]));
      encoded[i] = EncodePng(frame, kFramePng);
    }
  };
  for (int t = 0; t < threads; ++t) pool.start(frameWorker);
  // Qt draws a glyph the first time a thread draws it at a size a little
  // differently from later times, and the faces' outlines are shared by
  // every thread that letters: whatever holds lettering (the tags, then the
  // art) is drawn on a thread started for it alone, one after another, while
  // the frames (which hold none) go on. The same bytes on every run,
  // whatever ran before in this process and on how many threads.
  Wording stockWords;
  std::vector<Image> tags(groups.size());
  GroupTagsInLanguages tagsInLanguages(groups.size());
  std::string tagError;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    std::jthread([&, g] { tags[g] = DrawGroupTag(groups[g], int(g), stockWords); }).join();
  }
  for (std::size_t l = 0; l < kUiLanguages.size() && tagError.empty(); ++l) {
    const Result<std::unique_ptr<QTranslator>> words =
        LoadScreenWords(std::string(kUiLanguages[l]));
    if (!words) {
      tagError = words.Reason();
      break;
    }
    Wording lettering(words->get());
    for (std::size_t g = 0; g < groups.size(); ++g) {
      Image tag;
      std::jthread([&, g] { tag = DrawGroupTag(groups[g], int(g), lettering); }).join();
      // A name the language writes as English does leaves the stock tag
      // shown. The browser shows every tag as this thumbnail, so a
      // language's tag is kept at that size: a quarter of the stock tag's
      // bytes, the same pixels on screen.
      if (tag != tags[g]) {
        tagsInLanguages[g].push_back(
            {std::string(kUiLanguages[l]), MakeThumbnail(tag, kThumbWidth, kThumbHeight)});
      }
    }
    const std::vector<QString> misfits = LinesThatDoNotFit(lettering.Lines(), 1);
    if (!misfits.empty()) tagError = Misfits(std::string(kUiLanguages[l]), misfits);
  }
  if (const std::vector<QString> misfits = LinesThatDoNotFit(stockWords.Lines(), 1);
      !misfits.empty() && tagError.empty()) {
    tagError = Misfits("", misfits);
  }
  bool artDone = false;
  std::string artError;
  if (tagError.empty()) {
    std::jthread([&] { artDone = WriteArt(artFolder, options.written, &artError); }).join();
  }
  pool.waitForDone();
  pool.setMaxThreadCount(poolSize);
  if (!tagError.empty()) return Fail(error, "group tags: " + tagError);
  if (!artDone) return Fail(error, artError);

  for (std::size_t s = 0; s < kPrintSizes.size(); ++s) {
    for (std::size_t g = 0; g < groups.size(); ++g) {
      const std::string folder = JoinPath(outDir, {kPrintSizes[s].label, groups[g].name});
      if (!MakeFolder(folder)) return Fail(error, "cannot make " + folder);
      std::vector<PackInput> members;
      for (std::size_t f = 0; f < groups[g].frames.size(); ++f) {
        const auto at = std::find_if(jobs.begin(), jobs.end(), [&](const FrameJob& j) {
          return j.group == g && j.frame == f && j.size == s;
        });
        members.push_back(
            {groups[g].frames[f].name + ".png", encoded[std::size_t(at - jobs.begin())]});
      }
      if (const Status written =
              WritePack(JoinPath(folder, {"frame.pak"}), members, kFramePackLevel);
          !written) {
        return Fail(error, "cannot write " + folder + "/frame.pak: " + written.Reason());
      }
      Record(options.written, {kPrintSizes[s].label, groups[g].name, "frame.pak"});
      if (kPrintSizes[s].size == PrintSize::Size6X4) {
        if (!WriteFileAtomically(JoinPath(folder, {"tag.bmp"}), EncodeBmp(tags[g]))) {
          return Fail(error, "cannot write " + folder + "/tag.bmp");
        }
        Record(options.written, {kPrintSizes[s].label, groups[g].name, "tag.bmp"});
        for (const LanguageTag& tag : tagsInLanguages[g]) {
          const std::string name = *GroupTagNameFor(tag.language);
          if (!WriteFileAtomically(JoinPath(folder, {name}),
                                   EncodePng(tag.picture, kLanguageTagPng))) {
            return Fail(error, "cannot write " + folder + "/" + name);
          }
          Record(options.written, {kPrintSizes[s].label, groups[g].name, name});
        }
        // The program's thumbnail cache of this group shows the old frames.
        QDir(QString::fromStdString(JoinPath(folder, {"TAGS"}))).removeRecursively();
      }
    }
  }
  return true;
}

bool WriteScreenPreviews(const std::string& outDir, std::string* error) {
  if (!MakeFolder(outDir)) return Fail(error, "cannot make " + outDir);
  for (const ArtScale& at : kArtScales) {
    std::map<std::string, Image> art;
    Wording lettering;
    for (ArtPicture& piece : MakeInterfaceArt(at.scale, lettering)) art[piece.name] = piece.image;
    for (const ScreenButtons& screen : AllScreenButtons()) {
      for (const bool lit : {false, true}) {
        Image shot =
            art[std::string(ArtName(screen.background))].convertToFormat(QImage::Format_RGB32);
        QPainter p(&shot);
        for (const Button& button : screen.buttons) {
          p.drawImage(button.drawnAt * at.scale,
                      art[std::string(ArtName(lit ? button.second : button.normal))]);
        }
        p.end();
        const std::string name =
            std::string(screen.name) + (lit ? "_lit" : "") + (at.scale > 1 ? "@2x" : "") + ".png";
        if (!WriteFileAtomically(JoinPath(outDir, {name}),
                                 EncodePng(shot, {6, PngFilter::Up, 0}))) {
          return Fail(error, "cannot write " + name);
        }
      }
    }
  }
  // A sheet per frame group: each frame over a sample photo, landscape and
  // portrait, the way the composition shows it.
  for (const FrameGroup& group : FrameLibraryDesigns()) {
    Wording words;
    const QSize cell(270, 180);
    const int columns = 4;
    const int count = int(group.frames.size()) * 2;
    Image sheet(QSize(columns * (cell.width() + 10) + 10,
                      ((count + columns) / columns) * (cell.height() + 10) + 10),
                QImage::Format_RGB32);
    sheet.fill(QColor(0x80, 0x80, 0x80));
    QPainter p(&sheet);
    for (int i = 0; i < count; ++i) {
      const bool portrait = i % 2 == 1;
      const QSize size = portrait ? QSize(cell.height() * 2 / 3, cell.height()) : cell;
      const QPoint at(10 + (i % columns) * (cell.width() + 10),
                      10 + (i / columns) * (cell.height() + 10));
      DrawSamplePhoto(p, QRectF(at, size), i);
      p.drawImage(at, DrawFrame(group.frames[std::size_t(i / 2)], size));
    }
    p.drawImage(QPoint(10 + (count % columns) * (cell.width() + 10),
                       10 + (count / columns) * (cell.height() + 10)),
                DrawGroupTag(group, 0, words)
                    .scaled(192, 128, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    p.end();
    // The tag as the browser shows it.
    const Image tag = DrawGroupTag(group, 0, words)
                          .scaled(kTagSize / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const std::string tagName = "tag_" + group.name + ".png";
    if (!WriteFileAtomically(JoinPath(outDir, {tagName}), EncodePng(tag, {6, PngFilter::Up, 0}))) {
      return Fail(error, "cannot write " + tagName);
    }
    const std::string name = "frames_" + group.name + ".png";
    if (!WriteFileAtomically(JoinPath(outDir, {name}), EncodePng(sheet, {6, PngFilter::Up, 0}))) {
      return Fail(error, "cannot write " + name);
    }
  }
  return true;
}

bool WriteFramePicture(const std::string& group, const std::string& frame, const std::string& size,
                       const std::string& outFile, std::string* error) {
  const auto info = std::find_if(kPrintSizes.begin(), kPrintSizes.end(),
                                 [&](const PrintSizeInfo& i) { return i.label == size; });
  if (info == kPrintSizes.end()) return Fail(error, "no print size " + size);
  for (const FrameGroup& g : FrameLibraryDesigns()) {
    if (g.name != group) continue;
    for (const FrameDesign& design : g.frames) {
      if (design.name != frame) continue;
      const QSize pixels = FrameSizeOf(*info);
      Image picture(pixels, QImage::Format_RGB32);
      QPainter p(&picture);
      DrawSamplePhoto(p, QRectF(QPointF(0, 0), QSizeF(pixels)), 0);
      p.drawImage(0, 0, DrawFrame(design, pixels));
      p.end();
      if (!WriteFileAtomically(outFile, EncodePng(picture, {6, PngFilter::Adaptive, 300}))) {
        return Fail(error, "cannot write " + outFile);
      }
      return true;
    }
  }
  return Fail(error, "no frame " + group + "/" + frame);
}

void RemoveStaleContent(const std::string& outDir, const QByteArray& previousList,
                        const std::vector<std::string>& written) {
  namespace fs = std::filesystem;
  const fs::path root(outDir);
  const std::set<std::string> kept(written.begin(), written.end());
  std::error_code error;
  for (const QByteArray& line : previousList.split('\n')) {
    const std::string name = line.toStdString();
    const fs::path relative(name);
    if (name.empty() || kept.count(name) != 0 || relative.is_absolute() ||
        std::find(relative.begin(), relative.end(), "..") != relative.end()) {
      continue;
    }
    const fs::path stale = root / relative;
    if (!fs::is_regular_file(fs::symlink_status(stale, error))) continue;
    fs::remove(stale, error);
    if (relative.filename() == "frame.pak") fs::remove_all(stale.parent_path() / "TAGS", error);
    for (fs::path folder = stale.parent_path(); folder != root && fs::is_empty(folder, error);
         folder = folder.parent_path()) {
      fs::remove(folder, error);
    }
  }
}

}  // namespace lumenfold::content
