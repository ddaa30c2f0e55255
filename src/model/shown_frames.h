#pragma once

#include <QSize>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/image.h"
#include "base/result.h"

namespace lumenfold {

// Frames once shown on the canvas are kept in the per-user cache, beside
// the thumbnail indexes, in the form the canvas draws: its size at device
// pixels, premultiplied. Stepping back to one then reads it instead of
// decoding the member again. Each entry records what it was made from; one
// made from another pack (the pack changed since), cut short, damaged or
// not such a file at all is passed over and made again.
inline constexpr std::string_view kShownFramesFolder = "SHOWN";
// The cache keeps the most recently shown frames within both bounds.
inline constexpr std::size_t kMaxShownFrames = 96;
inline constexpr std::uint64_t kMaxShownFrameBytes = std::uint64_t{160} << 20;

// What a shown frame is made from: the member of a print size's pack, at a
// size in device pixels, and the pack as it is now (its size and change time).
struct ShownFrameKey {
  std::string sizeFolder;
  std::string group;
  std::string member;
  QSize pixels;
  std::string packSource;
};

// The key of the member of install / size / group / "frame.pak" at pixels.
ShownFrameKey ShownFrameKeyOf(const std::string& installFolder, std::string_view sizeFolder,
                              std::string_view group, std::string_view member, QSize pixels);

// The record of a pack file that tells whether it changed: its size and
// modification time ("no pack" when there is none).
std::string PackSourceOf(const std::string& packPath);

// The folder of the cache inside the per-user cache folder.
std::string ShownFramesFolder(const std::string& cacheFolder);

// The kept frame of exactly this key: key.pixels, premultiplied ARGB32.
// NotFound when none is kept; Malformed when the file there is not one of
// this key (another pack, another size, cut short, damaged or foreign). Only
// as many bytes as such an entry holds are ever read.
[[nodiscard]] Result<Image> ReadShownFrame(const std::string& cacheFolder,
                                           const ShownFrameKey& key);

// Keeps the frame (of key.pixels; made premultiplied when it is not) under
// its key, replacing what was kept for it, then drops the least recently
// shown entries beyond the cache's bounds.
[[nodiscard]] Status KeepShownFrame(const std::string& cacheFolder, const ShownFrameKey& key,
                                    const Image& frame);

// Frames made for the canvas whose entries are not written yet: a frame
// step hands its new entry here, so that the canvas shows the frame first
// and the entry is written after the paint. At most this many wait; a
// further one writes the oldest at once.
inline constexpr std::size_t kMaxUnwrittenShownFrames = 4;
struct UnwrittenShownFrames {
  struct Entry {
    std::string cacheFolder;
    ShownFrameKey key;
    Image frame;
  };
  std::vector<Entry> entries;  // oldest first
};

// KeepShownFrame, later: the entry waits in unwritten (replacing one of the
// same key) until WriteShownFrames.
void KeepShownFrameLater(UnwrittenShownFrames& unwritten, const std::string& cacheFolder,
                         const ShownFrameKey& key, Image frame);
// Writes every waiting entry, oldest first. An entry that cannot be
// written is dropped: its frame is only made again when next shown.
void WriteShownFrames(UnwrittenShownFrames& unwritten);

// ReadShownFrame, with the entries still waiting to be written looked at
// first (null: none).
[[nodiscard]] Result<Image> ReadShownFrame(const std::string& cacheFolder, const ShownFrameKey& key,
                                           const UnwrittenShownFrames* unwritten);

}  // namespace lumenfold
