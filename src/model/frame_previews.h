#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "base/image.h"
#include "model/composition.h"

namespace lumenfold {

// What a frame preview shows the frame around: the photo as the creation
// holds it (its pixels, flips applied, and its turn) and the matte.
struct PreviewPhoto {
  Image photo;                // shrunk for previews (PreviewPhotoCopy)
  std::int64_t photoKey = 0;  // the creation's photo it was made from (its cache key)
  float angle = 0;
  ColorRef matteColor = 0;

  bool operator==(const PreviewPhoto& other) const {
    return photoKey == other.photoKey && angle == other.angle && matteColor == other.matteColor;
  }
};

// The creation's photo, turn and matte for previews; the photo itself
// left out (PreviewPhotoCopy makes it, off the user-interface thread).
PreviewPhoto PreviewPhotoOf(const Composition& composition);

// The photo scaled down (never up) so that it still covers a thumbnail at
// twice its size: the most a preview's opening can need.
Image PreviewPhotoCopy(const Image& photo);

// One frame's thumbnail around the photo: the photo fitted to cover the
// thumbnail's opening (its pixels that are not fully opaque) as the create
// screen's fill does, on the matte, with the thumbnail over it. Null for a
// null thumbnail or photo.
Image ComposeFramePreview(const Image& thumbnail, const PreviewPhoto& photo);

// The open group's frames around the photo, kept beside the thumbnail
// index (never in its place): entry i was composed from frameThumbs[i] as
// it was then (thumbKeys[i]) and the photo of `shows`.
struct FramePreviews {
  PreviewPhoto shows;
  std::vector<Image> pictures;
  std::vector<std::int64_t> thumbKeys;
};

// The preview of frame i for this thumbnail and photo; none (draw the
// plain thumbnail) until one made from exactly these is kept.
const Image* ReadyPreview(const FramePreviews& previews, std::size_t i, const Image& thumbnail,
                          const PreviewPhoto& photo);

// Keeps a preview; previews of another photo go first.
void KeepPreview(FramePreviews& previews, std::size_t i, std::int64_t thumbKey,
                 const PreviewPhoto& photo, Image picture);

// Composes pages of previews on a thread of its own, one page at a time.
// A page asked for replaces any page still waiting, and the one under way
// stops after its current frame: asking never waits for the worker.
class FramePreviewComposer {
 public:
  using Work = std::vector<std::pair<std::size_t, Image>>;  // frame, its thumbnail
  struct Page {
    std::uint64_t job = 0;
    PreviewPhoto photo;  // without its pixels
    std::vector<std::size_t> frames;
    std::vector<Image> pictures;  // a thumbnail that does not compose stands for itself
    std::vector<std::int64_t> thumbKeys;
  };
  // Called on the worker with each page done.
  explicit FramePreviewComposer(std::function<void(Page)> pageDone);
  ~FramePreviewComposer();
  FramePreviewComposer(const FramePreviewComposer&) = delete;
  FramePreviewComposer& operator=(const FramePreviewComposer&) = delete;

  // The photo is the creation's whole photo; the worker shrinks it once
  // for as long as pages of it are asked for. Returns the job's number.
  std::uint64_t Compose(Work work, const Image& photo, const PreviewPhoto& shows);

 private:
  void Serve(std::stop_token stop);

  std::function<void(Page)> pageDone_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::optional<std::tuple<std::uint64_t, Work, Image, PreviewPhoto>> pending_;
  std::atomic<std::uint64_t> latest_{0};
  std::jthread worker_;  // last: stopped and joined first
};

}  // namespace lumenfold
