#include "model/size_frame.h"

#include "formats/pack_archive.h"
#include "model/frame_library.h"

namespace lumenfold {

SizeFrame& SizeFrame::operator=(Image pixels) {
  pending_.clear();
  pixels_ = std::move(pixels);
  decodedFrom_.reset();
  return *this;
}

void SizeFrame::SetDecoded(Image pixels, FrameSource source) {
  pending_.clear();
  pixels_ = std::move(pixels);
  decodedFrom_ = std::move(source);
}

SizeFrame SizeFrame::Undecoded() const {
  if (!decodedFrom_) return *this;
  SizeFrame undecoded;
  // Not cut to kMaxPendingPicks: the member itself must stay reachable.
  undecoded.pending_ = pending_;
  // Goes last, as the oldest entry, so it is tried only after the pending picks fail.
  undecoded.pending_.push_back(*decodedFrom_);
  return undecoded;
}

std::optional<FrameSource> SizeFrame::Member() const {
  if (!pending_.empty()) return pending_.front();
  return decodedFrom_;
}

void SizeFrame::Pick(FrameSource source) {
  pending_.insert(pending_.begin(), std::move(source));
  // Cuts from the back, where the oldest picks are.
  if (pending_.size() > kMaxPendingPicks) pending_.resize(kMaxPendingPicks);
}

const Image& SizeFrame::Pixels() const {
  if (pending_.empty()) return pixels_;
  PackReader reader;
  for (const FrameSource& source : pending_) {
    // A pick that does not load gives way to the one before it, as ever.
    Result<Image> frame = ExtractSizeFrame(reader, source.installFolder, source.sizeFolder,
                                           source.group, source.member);
    if (frame) {
      pixels_ = std::move(*frame);
      decodedFrom_ = source;
      break;
    }
  }
  pending_.clear();
  return pixels_;
}

namespace {

// What a frame shows, newest first: its pending picks, then the member its
// pixels came from, or else the pixels themselves (by identity).
struct FrameChain {
  std::vector<FrameSource> members;
  std::optional<qint64> pixels;
  bool operator==(const FrameChain&) const = default;
};

}  // namespace

bool SizeFrame::SameAs(const SizeFrame& other) const {
  const auto chainOf = [](const SizeFrame& frame) {
    FrameChain chain{frame.pending_, std::nullopt};
    if (frame.decodedFrom_) {
      chain.members.push_back(*frame.decodedFrom_);
    } else if (!frame.pixels_.isNull()) {
      // Copies sharing their pixel data have equal keys, so no pixels are compared.
      chain.pixels = frame.pixels_.cacheKey();
    }
    return chain;
  };
  return chainOf(*this) == chainOf(other);
}

void SizeFrame::Clear() {
  pending_.clear();
  pixels_ = Image();
  decodedFrom_.reset();
}

}  // namespace lumenfold
