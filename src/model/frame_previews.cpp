#include "model/frame_previews.h"

#include <algorithm>
#include <cmath>

#include "base/image_shrink.h"
#include "model/composition_drawing.h"
#include "model/frame_library.h"
#include "model/photo_placement.h"

namespace lumenfold {

PreviewPhoto PreviewPhotoOf(const Composition& composition) {
  PreviewPhoto photo;
  photo.photoKey = composition.photo.isNull() ? 0 : composition.photo.cacheKey();
  photo.angle = composition.angle;
  photo.matteColor = composition.matteColor;
  return photo;
}

Image PreviewPhotoCopy(const Image& photo) {
  if (photo.isNull()) return {};
  // Covering a 384x256 opening turned by any angle needs no more than its
  // diagonal along each side.
  const double needed = 2.0 * std::hypot(kThumbWidth, kThumbHeight);
  const double scale = needed / std::min(photo.width(), photo.height());
  if (scale >= 1.0) return photo;
  return ShrinkImage(photo, std::max(1, int(std::ceil(photo.width() * scale))),
                     std::max(1, int(std::ceil(photo.height() * scale))), 1);
}

Image ComposeFramePreview(const Image& thumbnail, const PreviewPhoto& photo) {
  if (thumbnail.isNull() || photo.photo.isNull()) return {};
  // A creation of the thumbnail's size holding this frame and photo, its
  // photo placed by the fill.
  Composition small;
  small.canvasWidth = thumbnail.width();
  small.canvasHeight = thumbnail.height();
  small.photo = photo.photo;
  small.angle = photo.angle;
  small.matteColor = photo.matteColor;
  small.displayFrame = thumbnail;
  if (!FitPhotoToOpening(small, OpeningFit::Cover)) return {};
  Image preview(thumbnail.size(), QImage::Format_ARGB32_Premultiplied);
  preview.fill(Qt::transparent);
  {
    Surface surface(&preview);
    LayerSources sources;
    sources.frame = &thumbnail;
    sources.frameRect = preview.rect();
    sources.matteRect = preview.rect();
    DrawCompositionLayers(surface, small, LayerScale{}, sources);
  }
  return preview;
}

const Image* ReadyPreview(const FramePreviews& previews, std::size_t i, const Image& thumbnail,
                          const PreviewPhoto& photo) {
  if (!(previews.shows == photo) || i >= previews.pictures.size()) return nullptr;
  if (previews.pictures[i].isNull() || previews.thumbKeys[i] != thumbnail.cacheKey()) {
    return nullptr;
  }
  return &previews.pictures[i];
}

void KeepPreview(FramePreviews& previews, std::size_t i, std::int64_t thumbKey,
                 const PreviewPhoto& photo, Image picture) {
  if (!(previews.shows == photo)) {
    previews.pictures.clear();
    previews.thumbKeys.clear();
    previews.shows = photo;
    previews.shows.photo = Image();  // the worker keeps the photo; this is the key
  }
  if (i >= previews.pictures.size()) {
    previews.pictures.resize(i + 1);
    previews.thumbKeys.resize(i + 1, 0);
  }
  previews.pictures[i] = std::move(picture);
  previews.thumbKeys[i] = thumbKey;
}

FramePreviewComposer::FramePreviewComposer(std::function<void(Page)> pageDone)
    : pageDone_(std::move(pageDone)), worker_([this](std::stop_token stop) { Serve(stop); }) {}

FramePreviewComposer::~FramePreviewComposer() {
  worker_.request_stop();
  wake_.notify_all();
}

std::uint64_t FramePreviewComposer::Compose(Work work, const Image& photo,
                                            const PreviewPhoto& shows) {
  std::lock_guard lock(mutex_);
  const std::uint64_t job = latest_.load() + 1;
  pending_.emplace(job, std::move(work), photo, shows);
  latest_.store(job);
  wake_.notify_all();
  return job;
}

void FramePreviewComposer::Serve(std::stop_token stop) {
  Image shrunk;  // of the photo with shrunkKey
  std::int64_t shrunkKey = 0;
  while (true) {
    std::tuple<std::uint64_t, Work, Image, PreviewPhoto> task;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [&] { return pending_.has_value(); })) return;
      task = std::move(*pending_);
      pending_.reset();
    }
    auto& [job, work, photo, shows] = task;
    if (shrunkKey != shows.photoKey) {
      shrunk = PreviewPhotoCopy(photo);
      shrunkKey = shows.photoKey;
    }
    photo = Image();  // the whole photo is not held longer than needed
    PreviewPhoto source = shows;
    source.photo = shrunk;
    Page page;
    page.job = job;
    page.photo = shows;
    bool overtaken = false;
    for (const auto& [frame, thumbnail] : work) {
      // A newer page, or the end: this one is not wanted any more.
      if (stop.stop_requested() || latest_.load() != job) {
        overtaken = true;
        break;
      }
      Image picture = ComposeFramePreview(thumbnail, source);
      page.frames.push_back(frame);
      page.pictures.push_back(picture.isNull() ? thumbnail : std::move(picture));
      page.thumbKeys.push_back(thumbnail.cacheKey());
    }
    if (!overtaken) pageDone_(std::move(page));
  }
}

}  // namespace lumenfold
