#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/image.h"

namespace lumenfold {

// One member of one size's pack of a group: where a print size's frame
// comes from.
struct FrameSource {
  std::string installFolder;
  std::string sizeFolder;
  std::string group;
  std::string member;

  bool operator==(const FrameSource&) const = default;
};

// A print size's frame. A pick names the member it comes from; its pixels
// are decoded when they are first asked for, since only the current size
// is drawn. Should the picked member then not decode, the size keeps the
// frame it had before the pick, as if it had been decoded at once.
class SizeFrame {
 public:
  // Picks beyond this many in a row that have not been drawn forget the
  // oldest; it only matters when every newer one fails to decode.
  static constexpr std::size_t kMaxPendingPicks = 8;

  SizeFrame() = default;
  SizeFrame(Image pixels) : pixels_(std::move(pixels)) {}  // NOLINT: a decoded frame
  SizeFrame& operator=(Image pixels);

  // The member becomes this size's frame, decoded on first use.
  void Pick(FrameSource source);
  // The member becomes this size's frame, already decoded.
  void SetDecoded(Image pixels, FrameSource source);
  // The same frame without the pixels that can be decoded again from
  // their member: what a kept undo step holds, so that a step's history
  // does not keep every frame it passed by decoded. Pixels of no known
  // member stay.
  SizeFrame Undecoded() const;
  // The frame's pixels, decoded now when a pick is pending; null for none.
  const Image& Pixels() const;
  // Whether a frame is held or pending, without decoding it.
  bool HasFrame() const { return !pending_.empty() || !pixels_.isNull(); }
  bool IsDecoded() const { return pending_.empty(); }
  // The pixels held now, pending picks left undecoded.
  const Image& HeldPixels() const { return pixels_; }
  // The member the frame shows once decoded (the newest pick), or the one
  // its pixels came from; none for pixels of no member.
  std::optional<FrameSource> Member() const;
  // The same frame, decoded or not: the same pending picks over the same
  // member or the same pixels. Nothing is decoded to tell.
  bool SameAs(const SizeFrame& other) const;
  void Clear();

 private:
  // Newest first; the pixels are what the size held before them.
  mutable std::vector<FrameSource> pending_;
  mutable Image pixels_;
  mutable std::optional<FrameSource> decodedFrom_;  // the member pixels_ came from
};

}  // namespace lumenfold
