#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/image.h"
#include "base/log_font.h"
#include "base/parallel.h"
#include "base/result.h"
#include "formats/pack_archive.h"
#include "formats/pack_image.h"
#include "model/composition.h"
#include "model/settings.h"

namespace lumenfold {

struct CreationContext;
class Surface;
struct UnwrittenShownFrames;

// The library's tree: install / size / group / "frame.pak", with the
// group's tag picture and its thumbnail index in the 6X4 tree only.
inline constexpr std::string_view kMasterSizeFolder = "6X4";
inline constexpr std::string_view kFramePackName = "frame.pak";
inline constexpr std::string_view kGroupTagName = "tag.bmp";
inline constexpr std::string_view kTagIndexFolder = "TAGS";
// The index's record of the pack it was built from; cached thumbnails end
// in "lf0", so no frame can take this name.
inline constexpr std::string_view kTagIndexSourceName = "built-from.txt";
inline constexpr std::string_view kBusyCursorName = "wait3d.ani";

inline constexpr std::size_t kMaxFrameGroups = 100;
inline constexpr std::size_t kMaxFrames = 1000;
inline constexpr std::size_t kMaxLibraryName = 255;  // longer names are skipped
inline constexpr int kThumbWidth = 192;
inline constexpr int kThumbHeight = 128;
// Full frames are up to 3000x2400 (about 60 MB decoded and copied); more
// threads than this would only raise the peak memory.
inline constexpr int kMaxDecodeThreads = 8;

// Its English words (translated where drawn).
inline constexpr std::string_view kIndexNoticeText = QT_TRANSLATE_NOOP(
    "Frames", "Please wait while we create our rapid response frame index for this group.");

// The group list (filled once at start-up) and the open group's frames.
// The open group's name, its frame count and the current frame live in the
// Composition; frameNames always holds exactly frameCount names.
// The frame an output decoded last, with the member and the pack file it
// came from: the next project of a batch that names the same member of the
// same, unchanged pack takes these pixels instead of decoding them again.
struct OutputFrameMemo {
  FrameSource source;
  std::string packStamp;  // the pack file's identity, size and time when decoded
  Image pixels;
};

struct FrameLibrary {
  std::vector<std::string> groupNames;  // in directory listing order, not sorted
  std::int32_t groupCount = -1;         // -1 until the scan has run
  std::vector<Image> groupTags;         // one per group, 192x128; null when it has none

  std::vector<std::string> frameNames;  // members of the open group's pack, sorted
  std::vector<Image> frameThumbs;       // one per frame, 192x128; null when it has none

  std::optional<OutputFrameMemo> lastOutputFrame;  // kept by a run of many outputs
  // Whether an output's decoded frame is kept in lastOutputFrame for the
  // next; without it nothing reads the frame after its output is drawn.
  bool keepsOutputFrame = false;

  int decodeThreads = 0;  // threads for frame decoding; 0: every usable core
  // What one index build may inflate, over all its threads.
  std::uint64_t inflateBudget = kPackOpeningInflateBudget;
};

// Decodes a size frame for an output: from library.lastOutputFrame when
// that holds the very member of an unchanged pack, else from its pack,
// and then kept there for the next output when the library keeps one.
void DecodeOutputFrame(FrameLibrary& library, SizeFrame& frame);

// A size frame whose rows a decode on a thread of its own still fills
// from the top: how many are final, and the decode, waited for when this
// is destroyed. No rows when the frame came whole (or there is none).
struct ArrivingFrame {
  std::unique_ptr<RowArrival> rows;
  std::future<void> decode;
};

// DecodeOutputFrame for an output drawn while its frame decodes: it
// returns once the frame's pixels are in frame, their rows still arriving
// when the frame's member is a PNG the direct decoder takes (its RGBA rows
// premultiplied when its stored size is premultipliedSize: drawn at about
// its size); any other member, a damaged one included, decodes whole here
// with DecodeOutputFrame's verdict, and so does every frame of a library
// that keeps its output frame for the next output. The frame's pixels are
// written while the decode lasts: nothing may change them meanwhile.
ArrivingFrame StartOutputFrame(FrameLibrary& library, SizeFrame& frame, QSize premultipliedSize);

// A group's tag lettered in a UI language: "tag_de.png" beside "tag.bmp";
// none for English or a language the program has no words for.
std::optional<std::string> GroupTagNameFor(std::string_view language);

// Lists install / sizeFolder in listing order (dot-names skipped, plain
// files listed too, at most 100) and makes each group's tag into a 192x128
// thumbnail: its tag in the UI language where it has a readable one, else
// its "tag.bmp"; a group without a readable tag keeps its place.
void ScanFrameGroups(FrameLibrary& library, const std::string& installFolder,
                     std::string_view sizeFolder, std::string_view language = "");

// A group's first opening: decodes every frame of its 6X4 pack into a
// thumbnail and saves each into the index folder. LoadTagIndex makes it and
// hands it to a runner, which may Run() it on another thread; the frame
// library's frame lists belong to the build until Run() returns.
class TagIndexBuild {
 public:
  TagIndexBuild(FrameLibrary& library, std::string installFolder, std::string group,
                std::string tagsFolder);

  void Run();
  // From any thread: Run() returns once the frames in hand are done.
  void Stop() { stopped_.store(true, std::memory_order_relaxed); }

  // From any thread, while Run() goes on: frames decoded or skipped so far.
  std::size_t FramesDone() const { return framesDone_.load(std::memory_order_relaxed); }
  std::size_t FrameCount() const { return frameCount_; }
  // After Run(): every frame was looked at (not stopped early), and none
  // was left out because the build's inflate budget was short at the time:
  // an incomplete build is made again at the next opening.
  bool Complete() const { return FramesDone() == frameCount_ && !Stopped() && !budgetShort_; }

 private:
  bool Stopped() const { return stopped_.load(std::memory_order_relaxed); }

  FrameLibrary& library_;
  std::string installFolder_;
  std::string group_;
  std::string tagsFolder_;
  std::size_t frameCount_;
  std::atomic<std::size_t> framesDone_{0};
  std::atomic<bool> stopped_{false};
  bool budgetShort_ = false;  // set by Run() once its threads are done
};

// Runs a build to its end or until stopped. Without one, LoadTagIndex runs
// the build on the calling thread.
using TagIndexRunner = std::function<void(TagIndexBuild& build)>;

// Makes the group the open one: its frame list from install / size / group
// / "frame.pak" (empty without that pack) and its thumbnails from the tag
// index, built on the first opening through runBuild.
void OpenFrameGroup(const CreationContext& creation, std::string_view sizeFolder,
                    std::string_view group, const TagIndexRunner& runBuild = {});

// OpenFrameGroup without the thumbnails (all left null): for a tool that
// never shows the browser.
void ListFrameGroup(const CreationContext& creation, std::string_view sizeFolder,
                    std::string_view group);

// The frame list from the newest open pack: at most 1000 names, sorted
// ignoring the case of ASCII letters; empty when no pack is open.
void BuildFrameList(FrameLibrary& library, Composition& composition, const PackReader& reader);

// Fills frameThumbs behind the busy cursor: creates install / "6X4" / group
// / "TAGS" and builds the index into it when this call made the folder (or
// the pack changed since, or a build was cut short), else reads the cached
// thumbnails from it.
void LoadTagIndex(const CreationContext& creation, std::string_view group,
                  const TagIndexRunner& runBuild = {});

// The cached thumbnail's file name: the member with its last three
// characters replaced by "lf0" and its folder separators by '_'; none when
// it would still be hidden or empty.
std::optional<std::string> TagFileName(std::string_view member);

// A frame's name as the browser shows it: without its last four characters.
std::string FrameLabel(std::string_view member);

// One member of one size's pack of a group, through the given reader (all
// its archives are closed before and after). Refused when the group name
// could steer a path; NotFound when the pack or member is missing or the
// member does not decode.
[[nodiscard]] Result<Image> ExtractSizeFrame(PackReader& reader, const std::string& installFolder,
                                             std::string_view sizeFolder, std::string_view group,
                                             std::string_view member);

// The current frame (entry frameIndex of the frame list, also made
// frameName) from the size's pack of frameGroup; NotFound when frameIndex is
// no entry of the list, else as ExtractSizeFrame.
[[nodiscard]] Result<Image> LoadSizeFrame(const FrameLibrary& library, PackReader& reader,
                                          const std::string& installFolder,
                                          Composition& composition, std::string_view sizeFolder);

// The named member from the size's pack of the group; frameName = member.
[[nodiscard]] Result<Image> LoadNamedSizeFrame(PackReader& reader, const std::string& installFolder,
                                               Composition& composition,
                                               std::string_view sizeFolder, std::string_view group,
                                               std::string_view member);

// ExtractSizeFrame with the frame also fitted to the canvas client size,
// made while it decodes.
std::optional<ShrunkPackImage> ExtractFittedSizeFrame(PackReader& reader,
                                                      const std::string& installFolder,
                                                      std::string_view sizeFolder,
                                                      std::string_view group,
                                                      std::string_view member, QSize canvasSize);

// Whether the size's pack of the group lists the member, read from the
// pack's directory without decoding anything.
bool SizePackHolds(PackReader& reader, const std::string& installFolder,
                   std::string_view sizeFolder, std::string_view group, std::string_view member);

// The member becomes the frame of all four sizes. The current print size
// gets its display frame at canvasSize times the canvas's device scale:
// the one kept in the shown-frame cache (settings.cacheFolder) when there
// is one of the pack as it is now, the size's frame then decoded when first
// asked for; otherwise the size decodes the member at once, and its display
// frame, made while it decodes, is kept in the cache. With an empty
// canvasSize it too decodes when first drawn, as the other sizes always
// do. A size whose pack lacks the member, or where it does not decode,
// keeps the frame it had. Returns whether any size took the member.
// The member of a size decoded and fitted on a worker ahead of the step
// that will show it (while the step's button is held). The worker reads
// the pack through a reader of its own and touches nothing else; the
// result is taken, or waited for, on the thread that started it.
struct FrameDecodedAhead {
  FrameSource source;
  QSize pixels;  // the display frame's device pixels it is fitted to
  std::future<std::optional<ShrunkPackImage>> frame;
};

// With keepLater, a new display frame's entry waits there to be written
// after the canvas has shown it, and the entries waiting there count as
// kept. With ahead, a frame decoded ahead of this very member and size is
// taken (waited for when not yet done) instead of decoding it here; ahead
// is empty afterwards either way.
bool PickFrameInAllSizes(const Settings& settings, std::string_view group, std::string_view member,
                         Composition& composition, QSize canvasSize,
                         UnwrittenShownFrames* keepLater = nullptr,
                         std::optional<FrameDecodedAhead>* ahead = nullptr);

// Picks the current frame in all four sizes (PickFrameInAllSizes) at the
// composition's canvas size. Returns whether the canvas must repaint.
bool ReloadSizeFrames(const FrameLibrary& library, const Settings& settings,
                      Composition& composition, UnwrittenShownFrames* keepLater = nullptr,
                      std::optional<FrameDecodedAhead>* ahead = nullptr);

// The next (+1) or previous (-1) frame of the group, wrapping around, then
// ReloadSizeFrames. With no frames nothing changes. Returns whether the
// canvas must repaint.
bool StepFrame(const FrameLibrary& library, const Settings& settings, Composition& composition,
               int direction, UnwrittenShownFrames* keepLater = nullptr,
               std::optional<FrameDecodedAhead>* ahead = nullptr);

// Starts decoding, on a worker, the frame a step in direction would show at
// the current print size and canvas size, unless the shown-frame cache (or
// unwritten) holds it or no frame would be shown; ahead then stays empty.
// A decode already under way for that frame is kept; one for another is
// waited for and dropped first.
void DecodeStepFrameAhead(const FrameLibrary& library, const Settings& settings,
                          const Composition& composition, int direction,
                          const UnwrittenShownFrames* unwritten,
                          std::optional<FrameDecodedAhead>& ahead);

// The index notice in the message font, centred in its rectangle; with a
// build under way, its progress ("12 of 1000") in the label font below.
inline constexpr QRect kIndexNoticeRect{100, 70, 700, 32};
inline constexpr QRect kIndexProgressRect{100, 98, 700, 18};
struct IndexProgress {
  std::size_t framesDone = 0;
  std::size_t frameCount = 0;
};
void DrawIndexNotice(Surface& surface, const LogFontA& messageFont);
void DrawIndexProgress(Surface& surface, const LogFontA& labelFont, IndexProgress progress);
QString IndexProgressText(IndexProgress progress);

}  // namespace lumenfold
