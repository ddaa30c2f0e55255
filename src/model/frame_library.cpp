#include "model/frame_library.h"

#include <sys/stat.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <new>
#include <system_error>

#include "base/files.h"
#include "base/image_shrink.h"
#include "base/parallel.h"
#include "base/paths.h"
#include "base/text_codec.h"
#include "formats/pack_archive.h"
#include "formats/pack_image.h"
#include "model/art.h"
#include "model/composition_ops.h"
#include "model/creation_context.h"
#include "model/shown_frames.h"
#include "model/ui_language.h"

namespace lumenfold {

namespace {

// install / size / group as the pack reader wants it: folder under the
// install folder. None when the group name could steer the path.
std::optional<std::string> GroupFolder(std::string_view sizeFolder, std::string_view group) {
  if (!IsSafeName(group)) return std::nullopt;
  return JoinPath(sizeFolder, {group});
}

Image TagThumbnail(const std::string& path) {
  const Image tag = LoadImageFile(path);
  if (tag.isNull()) return {};
  return MakeThumbnail(tag, kThumbWidth, kThumbHeight);
}

void ReadTagIndex(FrameLibrary& library, const std::string& tagsFolder) {
  const std::size_t count = library.frameNames.size();
  ItemCounter items(count);
  RunOnThreads(ThreadsFor(count, library.decodeThreads, UsableCores()), [&](int) {
    std::size_t i = 0;
    while (items.Next(i)) {
      const std::optional<std::string> name = TagFileName(library.frameNames[i]);
      if (name) library.frameThumbs[i] = LoadImageFile(JoinPath(tagsFolder, {*name}));
    }
  });
}

}  // namespace

TagIndexBuild::TagIndexBuild(FrameLibrary& library, std::string installFolder, std::string group,
                             std::string tagsFolder)
    : library_(library),
      installFolder_(std::move(installFolder)),
      group_(std::move(group)),
      tagsFolder_(std::move(tagsFolder)),
      frameCount_(library.frameNames.size()) {}

// Each thread reads the pack through its own reader, so the archive slots
// are never shared.
void TagIndexBuild::Run() {
  const std::optional<std::string> packFolder = GroupFolder(kMasterSizeFolder, group_);
  if (!packFolder) return;
  const std::vector<std::string>& names = library_.frameNames;

  // Two members may map to one cached name (Oak.png, Oak.jpg); the later
  // one in the list writes it, whatever thread finishes first.
  std::vector<std::optional<std::string>> tagNames(frameCount_);
  std::map<std::string, std::size_t> lastWriter;
  for (std::size_t i = 0; i < frameCount_; ++i) {
    tagNames[i] = TagFileName(names[i]);
    if (tagNames[i]) lastWriter[*tagNames[i]] = i;
  }
  std::vector<char> writesFile(frameCount_, 0);
  for (const auto& [name, writer] : lastWriter) writesFile[writer] = 1;

  // One budget for the whole build, whichever thread inflates: a pack that
  // claims more than its members could hold ends the build there.
  const auto budget = std::make_shared<PackInflateBudget>(library_.inflateBudget);
  // Every core the process may run on: these are 6X4 frames, small enough
  // for one each at a time.
  const auto makeThumbnail = [&](PackReader& reader, PackImageBuffers& buffers, std::size_t i) {
    Image thumb;
    if (const std::optional<Image> frame = ExtractPackImage(reader, names[i], buffers)) {
      if (!frame->isNull()) thumb = ShrinkImage(*frame, kThumbWidth, kThumbHeight, 1);
    }
    if (thumb.isNull()) return;
    // A failed save only means the next opening shows this cell empty.
    if (writesFile[i]) {
      static_cast<void>(SaveFastPng(thumb, JoinPath(tagsFolder_, {*tagNames[i]})));
    }
    library_.frameThumbs[i] = std::move(thumb);
  };
  ItemCounter items(frameCount_);
  RunOnThreads(ThreadsFor(frameCount_, library_.decodeThreads, UsableCores()), [&](int) {
    PackReader reader;
    reader.budget = budget;
    OpenPackArchive(reader, installFolder_, *packFolder, kFramePackName);
    // One frame's bytes and pixels at a time, in buffers the thread keeps.
    PackImageBuffers buffers;
    std::size_t i = 0;
    while (!Stopped() && items.Next(i)) {
      makeThumbnail(reader, buffers, i);
      framesDone_.fetch_add(1, std::memory_order_relaxed);
    }
    CloseAllPackArchives(reader);
  });
  // Frames measured against their pictures give their share back once
  // made, so a frame refused while the other threads held the budget gets
  // all of it now, one at a time.
  const std::uint64_t refusedInParallel = budget->Refusals();
  if (refusedInParallel > 0 && !Stopped()) {
    PackReader reader;
    reader.budget = budget;
    OpenPackArchive(reader, installFolder_, *packFolder, kFramePackName);
    PackImageBuffers buffers;
    for (std::size_t i = 0; i < frameCount_ && !Stopped(); ++i) {
      if (library_.frameThumbs[i].isNull()) makeThumbnail(reader, buffers, i);
    }
    CloseAllPackArchives(reader);
  }
  budgetShort_ = budget->Refusals() > refusedInParallel || (refusedInParallel > 0 && Stopped());
}

std::optional<std::string> GroupTagNameFor(std::string_view language) {
  // Only the languages we have words for: the name becomes a path.
  if (std::find(kUiLanguages.begin(), kUiLanguages.end(), language) == kUiLanguages.end()) {
    return std::nullopt;
  }
  return "tag_" + std::string(language) + ".png";
}

void ScanFrameGroups(FrameLibrary& library, const std::string& installFolder,
                     std::string_view sizeFolder, std::string_view language) {
  const std::optional<std::string> languageTag = GroupTagNameFor(language);
  library.groupNames.clear();
  library.groupTags.clear();

  // The listing's own order is kept: the directory iterator hands entries
  // out as the file system returns them.
  std::error_code error;
  std::filesystem::directory_iterator entries(JoinPath(installFolder, {sizeFolder}), error);
  const std::filesystem::directory_iterator end;
  while (!error && entries != end && library.groupNames.size() < kMaxFrameGroups) {
    const std::string name = entries->path().filename().string();
    if (!name.empty() && name.front() != '.' && name.size() <= kMaxLibraryName) {
      library.groupNames.push_back(name);
    }
    entries.increment(error);
  }
  library.groupCount = std::int32_t(library.groupNames.size());
  library.groupTags.resize(library.groupNames.size());

  ItemCounter items(library.groupNames.size());
  RunOnThreads(ThreadsFor(library.groupNames.size(), library.decodeThreads, UsableCores()),
               [&](int) {
                 std::size_t i = 0;
                 while (items.Next(i)) {
                   const std::string& group = library.groupNames[i];
                   if (!IsSafeName(group)) continue;
                   if (languageTag) {
                     library.groupTags[i] =
                         TagThumbnail(JoinPath(installFolder, {sizeFolder, group, *languageTag}));
                   }
                   if (library.groupTags[i].isNull()) {
                     library.groupTags[i] =
                         TagThumbnail(JoinPath(installFolder, {sizeFolder, group, kGroupTagName}));
                   }
                 }
               });
}

void OpenFrameGroup(const CreationContext& creation, std::string_view sizeFolder,
                    std::string_view group, const TagIndexRunner& runBuild) {
  ListFrameGroup(creation, sizeFolder, group);
  LoadTagIndex(creation, group, runBuild);
}

void ListFrameGroup(const CreationContext& creation, std::string_view sizeFolder,
                    std::string_view group) {
  creation.composition.frameGroup = std::string(group);
  // Nothing else may be open: a group without its own pack lists no frames
  // rather than another pack's members.
  CloseAllPackArchives(creation.packs);
  if (const std::optional<std::string> folder = GroupFolder(sizeFolder, group)) {
    OpenPackArchive(creation.packs, creation.settings.installFolder, *folder, kFramePackName);
  }
  BuildFrameList(creation.frames, creation.composition, creation.packs);
  creation.frames.frameThumbs.assign(creation.frames.frameNames.size(), Image());
  CloseAllPackArchives(creation.packs);
}

void BuildFrameList(FrameLibrary& library, Composition& composition, const PackReader& reader) {
  library.frameNames.clear();
  for (const PackEntry& entry : NewestPackMembers(reader)) {
    if (library.frameNames.size() >= kMaxFrames) break;
    if (entry.name.size() > kMaxLibraryName) continue;
    library.frameNames.push_back(entry.name);
  }
  std::stable_sort(library.frameNames.begin(), library.frameNames.end(),
                   [](const std::string& a, const std::string& b) { return PackNameLess(a, b); });
  composition.frameCount = std::int32_t(library.frameNames.size());
}

namespace {

// An index folder made by this call is built; one that records another
// source than the pack has now is built again; one without a record (kept
// from before records were written) is read as it stands.
bool IndexNeedsBuilding(const std::string& tagsFolder, const std::string& source) {
  // A folder that could not be made (it was there already, mostly) is
  // judged by the record it holds.
  if (CreateNewFolder(tagsFolder)) return true;
  constexpr std::uint64_t kRecordLimit = 4096;  // one short line
  const Result<QByteArray> recorded =
      ReadRegularFile(JoinPath(tagsFolder, {kTagIndexSourceName}), kRecordLimit);
  return recorded && recorded->toStdString() != source;
}

}  // namespace

void LoadTagIndex(const CreationContext& creation, std::string_view group,
                  const TagIndexRunner& runBuild) {
  FrameLibrary& library = creation.frames;
  const std::string& installFolder = creation.settings.installFolder;
  library.frameThumbs.resize(library.frameNames.size());
  creation.services.BeginBusyCursor(ArtPath(installFolder, kBusyCursorName));
  // The index always lives in the 6X4 tree, whichever size opened the group.
  if (IsSafeName(group)) {
    const std::string tagsFolder =
        JoinPath(creation.settings.cacheFolder, {kMasterSizeFolder, group, kTagIndexFolder});
    const std::string source =
        PackSourceOf(JoinPath(installFolder, {kMasterSizeFolder, group, kFramePackName}));
    if (IndexNeedsBuilding(tagsFolder, source)) {
      // Until the build is through, the record names no pack: a build cut
      // short (the program ended meanwhile) is made again next time.
      const std::string record = JoinPath(tagsFolder, {kTagIndexSourceName});
      // An index whose record cannot be written is built again next time,
      // which costs time only.
      static_cast<void>(WriteFileAtomically(record, QByteArray("unfinished\n")));
      TagIndexBuild build(library, installFolder, std::string(group), tagsFolder);
      if (runBuild) {
        runBuild(build);
      } else {
        build.Run();
      }
      if (build.Complete()) {
        static_cast<void>(WriteFileAtomically(record, QByteArray::fromStdString(source)));
      }
    } else {
      ReadTagIndex(library, tagsFolder);
    }
  }
  creation.services.EndBusyCursor();
}

std::optional<std::string> TagFileName(std::string_view member) {
  if (member.size() < 3) return std::nullopt;
  std::string name(member.substr(0, member.size() - 3));
  name += "lf0";
  // A member from a zipped folder ("frames/Gilt.png") caches under one
  // flat name in the index folder.
  std::replace(name.begin(), name.end(), '/', '_');
  std::replace(name.begin(), name.end(), '\\', '_');
  if (!IsSafeName(name)) return std::nullopt;
  return name;
}

std::string FrameLabel(std::string_view member) {
  if (member.size() < 4) return {};
  return std::string(member.substr(0, member.size() - 4));
}

Result<Image> ExtractSizeFrame(PackReader& reader, const std::string& installFolder,
                               std::string_view sizeFolder, std::string_view group,
                               std::string_view member) {
  CloseAllPackArchives(reader);
  const std::optional<std::string> folder = GroupFolder(sizeFolder, group);
  if (!folder) {
    return Fail(
        ErrorCode::Refused,
        QCoreApplication::translate("Frames", "The frame group %1 is not a plain folder name")
            .arg(QString::fromUtf8(group.data(), qsizetype(group.size())))
            .toStdString());
  }
  OpenPackArchive(reader, installFolder, *folder, kFramePackName);
  std::optional<Image> frame = ExtractPackImage(reader, member);
  CloseAllPackArchives(reader);
  if (!frame || frame->isNull()) {
    return Fail(ErrorCode::NotFound,
                QCoreApplication::translate(
                    "Frames", "The frame %1 is not in the pack of %2, or does not decode")
                    .arg(QString::fromUtf8(member.data(), qsizetype(member.size())),
                         QString::fromStdString(*folder))
                    .toStdString());
  }
  return std::move(*frame);
}

Result<Image> LoadSizeFrame(const FrameLibrary& library, PackReader& reader,
                            const std::string& installFolder, Composition& composition,
                            std::string_view sizeFolder) {
  const std::vector<std::string>& names = library.frameNames;
  if (composition.frameIndex < 0 || std::size_t(composition.frameIndex) >= names.size()) {
    return Fail(
        ErrorCode::NotFound,
        QCoreApplication::translate("Frames", "No frame of the list is chosen").toStdString());
  }
  composition.frameName = names[std::size_t(composition.frameIndex)];
  return ExtractSizeFrame(reader, installFolder, sizeFolder, composition.frameGroup,
                          composition.frameName);
}

Result<Image> LoadNamedSizeFrame(PackReader& reader, const std::string& installFolder,
                                 Composition& composition, std::string_view sizeFolder,
                                 std::string_view group, std::string_view member) {
  composition.frameName = std::string(member);
  return ExtractSizeFrame(reader, installFolder, sizeFolder, group, member);
}

std::optional<ShrunkPackImage> ExtractFittedSizeFrame(PackReader& reader,
                                                      const std::string& installFolder,
                                                      std::string_view sizeFolder,
                                                      std::string_view group,
                                                      std::string_view member, QSize canvasSize) {
  CloseAllPackArchives(reader);
  const std::optional<std::string> folder = GroupFolder(sizeFolder, group);
  if (!folder) return std::nullopt;
  OpenPackArchive(reader, installFolder, *folder, kFramePackName);
  std::optional<ShrunkPackImage> frame = ExtractShrunkPackImage(reader, member, canvasSize);
  CloseAllPackArchives(reader);
  return frame;
}

namespace {

// The pack file a frame member comes from, told apart from any other file
// that may have taken its place: device, inode, size and change time.
std::optional<std::string> PackStamp(const FrameSource& source) {
  const std::optional<std::string> folder = GroupFolder(source.sizeFolder, source.group);
  if (!folder) return std::nullopt;
  struct stat status {};
  const std::string path = JoinPath(source.installFolder, {*folder, kFramePackName});
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino) + ":" +
         std::to_string(status.st_size) + ":" + std::to_string(status.st_mtim.tv_sec) + "." +
         std::to_string(status.st_mtim.tv_nsec) + ":" + std::to_string(status.st_ctim.tv_sec) +
         "." + std::to_string(status.st_ctim.tv_nsec);
}

}  // namespace

void DecodeOutputFrame(FrameLibrary& library, SizeFrame& frame) {
  const std::optional<FrameSource> member = frame.Member();
  const std::optional<std::string> stamp =
      member ? PackStamp(*member) : std::optional<std::string>();
  if (stamp && !frame.IsDecoded() && library.lastOutputFrame &&
      library.lastOutputFrame->source == *member && library.lastOutputFrame->packStamp == *stamp) {
    frame.SetDecoded(library.lastOutputFrame->pixels, *member);
    return;
  }
  // Another member: the kept one goes before this one decodes, so that a
  // run holds one decoded frame where nothing else holds the last.
  library.lastOutputFrame.reset();
  const Image& pixels = frame.Pixels();
  if (library.keepsOutputFrame && stamp && !pixels.isNull() && frame.Member() == member) {
    library.lastOutputFrame = OutputFrameMemo{*member, *stamp, pixels};
  }
}

ArrivingFrame StartOutputFrame(FrameLibrary& library, SizeFrame& frame, QSize premultipliedSize) {
  const std::optional<FrameSource> member = frame.Member();
  // A frame kept for the next output is read by that output's drawing
  // too: it decodes whole first.
  if (library.keepsOutputFrame || frame.IsDecoded() || !member) {
    DecodeOutputFrame(library, frame);
    return {};
  }
  library.lastOutputFrame.reset();
  // The decode says once whether its rows begin (with the image they go
  // into) or the member is not one it takes.
  ArrivingFrame arriving{std::make_unique<RowArrival>(), {}};
  std::promise<std::optional<Image>> begun;
  std::future<std::optional<Image>> begins = begun.get_future();
  try {
    arriving.decode =
        std::async(std::launch::async, [source = *member, premultipliedSize, &rows = *arriving.rows,
                                        begun = std::move(begun)]() mutable {
          bool told = false;
          PngArrival arrival;
          arrival.premultiplied = true;
          arrival.started = [&](const Image& image) {
            told = true;
            begun.set_value(image);
          };
          arrival.arrived = [&](int arrived) { rows.Arrived(arrived); };
          try {
            PackReader reader;
            if (const std::optional<std::string> folder =
                    GroupFolder(source.sizeFolder, source.group)) {
              OpenPackArchive(reader, source.installFolder, *folder, kFramePackName);
              static_cast<void>(
                  ExtractPackImageArriving(reader, source.member, arrival, premultipliedSize));
            }
            CloseAllPackArchives(reader);
          } catch (const std::bad_alloc&) {
            // Begun, the rows stop here; not begun, the frame decodes whole.
          }
          // Whatever happened, no band waits for rows that do not come.
          rows.Finished();
          if (!told) begun.set_value(std::nullopt);
        });
  } catch (const std::system_error&) {
    // No thread to be had: the frame decodes whole, here.
  }
  std::optional<Image> pixels = arriving.decode.valid() ? begins.get() : std::nullopt;
  if (!pixels) {
    if (arriving.decode.valid()) arriving.decode.get();
    DecodeOutputFrame(library, frame);
    return {};
  }
  frame.SetDecoded(std::move(*pixels), *member);
  return arriving;
}

bool SizePackHolds(PackReader& reader, const std::string& installFolder,
                   std::string_view sizeFolder, std::string_view group, std::string_view member) {
  CloseAllPackArchives(reader);
  const std::optional<std::string> folder = GroupFolder(sizeFolder, group);
  if (!folder) return false;
  OpenPackArchive(reader, installFolder, *folder, kFramePackName);
  int slot = 0;
  OpenPackMember(reader, member, slot);
  if (slot != 0) ClosePackMember(reader, slot);
  CloseAllPackArchives(reader);
  return slot != 0;
}

namespace {

// The member's frame decoded ahead, when that is the one asked for; one
// decoded ahead for another is waited for and dropped.
std::optional<std::optional<ShrunkPackImage>> TakeDecodedAhead(
    std::optional<FrameDecodedAhead>* ahead, const FrameSource& source, QSize pixels) {
  if (ahead == nullptr || !*ahead) return std::nullopt;
  FrameDecodedAhead taken = std::move(**ahead);
  ahead->reset();
  if (taken.source != source || taken.pixels != pixels) return std::nullopt;
  return taken.frame.get();
}

// The frame index a step in direction goes to, wrapping around.
std::int32_t SteppedIndex(const Composition& composition, int direction) {
  std::int32_t index = composition.frameIndex + (direction > 0 ? 1 : -1);
  if (index >= composition.frameCount) index = 0;
  if (index < 0) index = composition.frameCount - 1;
  return index;
}

}  // namespace

bool PickFrameInAllSizes(const Settings& settings, std::string_view group, std::string_view member,
                         Composition& composition, QSize canvasSize,
                         UnwrittenShownFrames* keepLater, std::optional<FrameDecodedAhead>* ahead) {
  const std::string& installFolder = settings.installFolder;
  bool changed = false;
  PackReader reader;
  for (std::size_t i = 0; i < kPrintSizes.size(); ++i) {
    const std::string_view sizeFolder = kPrintSizes[i].label;
    FrameSource source{installFolder, std::string(sizeFolder), std::string(group),
                       std::string(member)};
    if (kPrintSizes[i].size == composition.printSize && !canvasSize.isEmpty()) {
      const double scale = composition.canvasDeviceScale > 0 ? composition.canvasDeviceScale : 1;
      const ShownFrameKey key = ShownFrameKeyOf(installFolder, sizeFolder, group, member,
                                                DisplayFramePixels(canvasSize, scale));
      const bool cached = !settings.cacheFolder.empty() && IsSafeName(group);
      if (cached) {
        // Anything but a kept frame of this very pack is made again below.
        if (Result<Image> kept = ReadShownFrame(settings.cacheFolder, key, keepLater)) {
          kept->setDevicePixelRatio(scale);
          composition.displayFrame = std::move(*kept);
          composition.sizeFrames[i].Pick(std::move(source));
          changed = true;
          continue;
        }
      }
      std::optional<std::optional<ShrunkPackImage>> decodedAhead =
          TakeDecodedAhead(ahead, source, key.pixels);
      std::optional<ShrunkPackImage> frame =
          decodedAhead ? std::move(*decodedAhead)
                       : ExtractFittedSizeFrame(reader, installFolder, sizeFolder, group, member,
                                                key.pixels);
      if (!frame) continue;  // this size keeps the frame it had
      Image shown = AsDisplayFrame(frame->shrunk, scale);
      if (cached && keepLater != nullptr) {
        KeepShownFrameLater(*keepLater, settings.cacheFolder, key, shown);
      } else if (cached) {
        // A frame that is not kept is only decoded again at the next step.
        static_cast<void>(KeepShownFrame(settings.cacheFolder, key, shown));
      }
      composition.displayFrame = std::move(shown);
      composition.sizeFrames[i].SetDecoded(std::move(frame->image), std::move(source));
      changed = true;
    } else if (SizePackHolds(reader, installFolder, sizeFolder, group, member)) {
      composition.sizeFrames[i].Pick(std::move(source));
      changed = true;
    }
  }
  if (ahead != nullptr) ahead->reset();
  return changed;
}

bool ReloadSizeFrames(const FrameLibrary& library, const Settings& settings,
                      Composition& composition, UnwrittenShownFrames* keepLater,
                      std::optional<FrameDecodedAhead>* ahead) {
  const std::vector<std::string>& names = library.frameNames;
  if (composition.frameIndex < 0 || std::size_t(composition.frameIndex) >= names.size()) {
    return false;
  }
  composition.frameName = names[std::size_t(composition.frameIndex)];
  return PickFrameInAllSizes(settings, composition.frameGroup, composition.frameName, composition,
                             QSize(composition.canvasWidth, composition.canvasHeight), keepLater,
                             ahead);
}

bool StepFrame(const FrameLibrary& library, const Settings& settings, Composition& composition,
               int direction, UnwrittenShownFrames* keepLater,
               std::optional<FrameDecodedAhead>* ahead) {
  if (composition.frameCount <= 0 || direction == 0) {
    if (ahead != nullptr) ahead->reset();
    return false;
  }
  composition.frameIndex = SteppedIndex(composition, direction);
  return ReloadSizeFrames(library, settings, composition, keepLater, ahead);
}

void DecodeStepFrameAhead(const FrameLibrary& library, const Settings& settings,
                          const Composition& composition, int direction,
                          const UnwrittenShownFrames* unwritten,
                          std::optional<FrameDecodedAhead>& ahead) {
  const QSize canvasSize(composition.canvasWidth, composition.canvasHeight);
  if (composition.frameCount <= 0 || direction == 0 || canvasSize.isEmpty() ||
      settings.cacheFolder.empty() || !IsSafeName(composition.frameGroup)) {
    ahead.reset();  // one under way is waited for
    return;
  }
  const std::int32_t index = SteppedIndex(composition, direction);
  if (index < 0 || std::size_t(index) >= library.frameNames.size()) {
    ahead.reset();
    return;
  }
  const std::string_view sizeFolder = InfoOf(composition.printSize).label;
  FrameSource source{settings.installFolder, std::string(sizeFolder), composition.frameGroup,
                     library.frameNames[std::size_t(index)]};
  const double scale = composition.canvasDeviceScale > 0 ? composition.canvasDeviceScale : 1;
  const QSize pixels = DisplayFramePixels(canvasSize, scale);
  // The same frame already under way (decoded ahead after the last step)
  // is kept.
  if (ahead && ahead->source == source && ahead->pixels == pixels) return;
  ahead.reset();
  const ShownFrameKey key =
      ShownFrameKeyOf(source.installFolder, sizeFolder, source.group, source.member, pixels);
  if (ReadShownFrame(settings.cacheFolder, key, unwritten)) return;  // the step reads it
  // The worker has its own copies of all it reads.
  std::future<std::optional<ShrunkPackImage>> frame =
      std::async(std::launch::async, [source, pixels] {
        PackReader reader;
        return ExtractFittedSizeFrame(reader, source.installFolder, source.sizeFolder, source.group,
                                      source.member, pixels);
      });
  ahead = FrameDecodedAhead{std::move(source), pixels, std::move(frame)};
}

void DrawIndexNotice(Surface& surface, const LogFontA& messageFont) {
  surface.SetAntiAlias(true);
  StringFormat format;
  format.centred = true;
  surface.DrawText(QCoreApplication::translate("Frames", kIndexNoticeText.data()),
                   MakeFont(messageFont), QRectF(kIndexNoticeRect), format, ColorRef(0));
}

QString IndexProgressText(IndexProgress progress) {
  return QCoreApplication::translate("Frames", "%1 of %2")
      .arg(progress.framesDone)
      .arg(progress.frameCount);
}

void DrawIndexProgress(Surface& surface, const LogFontA& labelFont, IndexProgress progress) {
  surface.SetAntiAlias(true);
  StringFormat format;
  format.centred = true;
  surface.DrawText(IndexProgressText(progress), MakeFont(labelFont), QRectF(kIndexProgressRect),
                   format, ColorRef(0));
}

}  // namespace lumenfold
