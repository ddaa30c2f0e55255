#include "model/size_frame.h"

#include "formats/pack_archive.h"
#include "model/frame_library.h"

namespace lumenfold {

SizeFrame& SizeFrame::operator=(Image pixels) {
  pending_.clear();
  pixels_ = std::move(pixels);
  return *this;
}

void SizeFrame::Pick(FrameSource source) {
  pending_.insert(pending_.begin(), std::move(source));
  if (pending_.size() > kMaxPendingPicks) pending_.resize(kMaxPendingPicks);
}

const Image& SizeFrame::Pixels() const {
  if (pending_.empty()) return pixels_;
  PackReader reader;
  for (const FrameSource& source : pending_) {
    std::optional<Image> frame = ExtractSizeFrame(reader, source.installFolder, source.sizeFolder,
                                                  source.group, source.member);
    if (frame) {
      pixels_ = std::move(*frame);
      break;
    }
  }
  pending_.clear();
  return pixels_;
}

bool SizeFrame::SameAs(const SizeFrame& other) const {
  const bool samePixels = pixels_.cacheKey() == other.pixels_.cacheKey() ||
                          (pixels_.isNull() && other.pixels_.isNull());
  return samePixels && pending_ == other.pending_;
}

void SizeFrame::Clear() {
  pending_.clear();
  pixels_ = Image();
}

}  // namespace lumenfold
