#include "base/heif_coded_size.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/byte_order.h"

namespace lumenfold {

namespace {

constexpr unsigned kSequenceParameterSetType = 33;

// A reason in the user's language; the photo's words are all of one context.
std::string Words(const char* words) {
  return QCoreApplication::translate("Photo", words).toStdString();
}

Error<> CutShort() {
  return Fail(ErrorCode::Truncated,
              Words(QT_TRANSLATE_NOOP("Photo", "its HEVC sequence parameter set is cut short")));
}

Error<> Damaged(const char* reason) {
  return Fail(ErrorCode::Malformed, Words(reason));
}

// The bits of a NAL unit's payload, read from the first bit after its
// header, with the emulation-prevention bytes (a 3 after two zero bytes)
// taken out as the decoder takes them out.
class PayloadBits {
 public:
  explicit PayloadBits(std::span<const std::uint8_t> nalUnit) {
    constexpr std::size_t kHeaderBytes = 2;
    int zeros = 0;
    for (std::size_t i = kHeaderBytes; i < nalUnit.size(); ++i) {
      const std::uint8_t byte = nalUnit[i];
      if (zeros >= 2 && byte == 3) {
        zeros = 0;
        continue;
      }
      zeros = byte == 0 ? zeros + 1 : 0;
      bytes_.push_back(byte);
    }
  }

  // The next count bits (at most 32), first bit highest; none past the end.
  std::optional<std::uint32_t> Bits(int count) {
    if (std::uint64_t(count) > bytes_.size() * 8 - position_) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i, ++position_) {
      value = value << 1 | ((bytes_[position_ / 8] >> (7 - position_ % 8)) & 1u);
    }
    return value;
  }

  bool Skip(std::uint64_t count) {
    if (count > bytes_.size() * 8 - position_) return false;
    position_ += count;
    return true;
  }

  // An unsigned exp-Golomb number: n zero bits, a one, then n bits; none
  // past the end. More than 31 zeros is no number of the format, given as
  // kNotANumber, above every value one can hold.
  static constexpr std::uint64_t kNotANumber = ~std::uint64_t(0);
  std::optional<std::uint64_t> Golomb() {
    constexpr int kMostZeros = 31;
    int zeros = 0;
    for (;;) {
      const std::optional<std::uint32_t> bit = Bits(1);
      if (!bit) return std::nullopt;
      if (*bit == 1) break;
      if (++zeros > kMostZeros) return kNotANumber;
    }
    const std::optional<std::uint32_t> rest = Bits(zeros);
    if (!rest) return std::nullopt;
    return (std::uint64_t(1) << zeros) - 1 + *rest;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint64_t position_ = 0;
};

// profile_tier_level: the general profile and level (96 bits), a pair of
// flags per lower sub-layer padded to eight pairs, then what each flag
// says is present: a profile of 88 bits, a level of 8.
bool SkipProfileTierLevel(PayloadBits& bits, std::uint32_t subLayersBelow) {
  constexpr int kGeneralBits = 96;
  constexpr int kSubLayerProfileBits = 88;
  constexpr int kSubLayerLevelBits = 8;
  constexpr std::uint32_t kFlagPairs = 8;
  if (!bits.Skip(kGeneralBits)) return false;
  std::array<std::uint32_t, kFlagPairs> present{};
  for (std::uint32_t i = 0; i < subLayersBelow; ++i) {
    const std::optional<std::uint32_t> flags = bits.Bits(2);
    if (!flags) return false;
    present[i] = *flags;
  }
  if (subLayersBelow > 0 && !bits.Skip(2 * std::uint64_t(kFlagPairs - subLayersBelow))) {
    return false;
  }
  for (std::uint32_t i = 0; i < subLayersBelow; ++i) {
    if ((present[i] & 2u) != 0 && !bits.Skip(kSubLayerProfileBits)) return false;
    if ((present[i] & 1u) != 0 && !bits.Skip(kSubLayerLevelBits)) return false;
  }
  return true;
}

}  // namespace

Result<CodedPictureSize> HevcCodedPictureSize(std::span<const std::uint8_t> nalUnit) {
  if (nalUnit.size() < 2) return CutShort();
  if (((nalUnit[0] >> 1) & 0x3Fu) != kSequenceParameterSetType) {
    return Damaged(QT_TRANSLATE_NOOP("Photo", "its HEVC data holds no sequence parameter set"));
  }
  PayloadBits bits(nalUnit);
  // sps_video_parameter_set_id (4 bits), sps_max_sub_layers_minus1 (3),
  // sps_temporal_id_nesting_flag (1).
  const std::optional<std::uint32_t> start = bits.Bits(8);
  if (!start) return CutShort();
  constexpr std::uint32_t kMostSubLayersBelow = 6;
  const std::uint32_t subLayersBelow = (*start >> 1) & 7u;
  if (subLayersBelow > kMostSubLayersBelow)
    return Damaged(QT_TRANSLATE_NOOP(
        "Photo", "its HEVC sequence parameter set states more than 7 sub-layers"));
  if (!SkipProfileTierLevel(bits, subLayersBelow)) return CutShort();

  // sps_seq_parameter_set_id, chroma_format_idc (with separate_colour_plane_flag
  // for 4:4:4), then pic_width_in_luma_samples and pic_height_in_luma_samples.
  constexpr std::uint64_t kMostSetId = 15;
  const std::optional<std::uint64_t> id = bits.Golomb();
  if (!id) return CutShort();
  if (*id > kMostSetId)
    return Damaged(QT_TRANSLATE_NOOP(
        "Photo", "its HEVC sequence parameter set states no parameter set number"));
  constexpr std::uint64_t kChroma444 = 3;
  const std::optional<std::uint64_t> chroma = bits.Golomb();
  if (!chroma) return CutShort();
  if (*chroma > kChroma444)
    return Damaged(
        QT_TRANSLATE_NOOP("Photo", "its HEVC sequence parameter set states no chroma format"));
  if (*chroma == kChroma444 && !bits.Skip(1)) return CutShort();
  const std::optional<std::uint64_t> width = bits.Golomb();
  if (!width) return CutShort();
  const std::optional<std::uint64_t> height = bits.Golomb();
  if (!height) return CutShort();
  const auto isSide = [](std::uint64_t side) { return side > 0 && side <= UINT32_MAX; };
  if (!isSide(*width) || !isSide(*height))
    return Damaged(
        QT_TRANSLATE_NOOP("Photo", "its HEVC sequence parameter set states no picture size"));
  return CodedPictureSize{std::uint32_t(*width), std::uint32_t(*height)};
}

namespace {

// A box of the file: its content from `start` to `end`.
struct Box {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
};

Error<> BoxesDoNotFit() {
  return Damaged(QT_TRANSLATE_NOOP("Photo", "its HEIF boxes do not fit in the file"));
}

// The first box of this type among the boxes that fill [from, end): its
// content; an empty box (start == end == 0) when there is none. A box is
// its size (32 bits, 1 for a 64-bit size after the type, 0 for up to
// `end`), its type, its content.
Result<Box> FindBox(const ByteSource& file, std::uint64_t from, std::uint64_t end,
                    const char (&type)[5]) {
  constexpr std::uint64_t kHeaderBytes = 8;
  constexpr std::uint64_t kLongHeaderBytes = 16;
  std::uint64_t at = from;
  while (at < end) {
    unsigned char header[kLongHeaderBytes];
    if (end - at < kHeaderBytes || !file.ReadAt(at, header, kHeaderBytes)) return BoxesDoNotFit();
    std::uint64_t size = ReadBe32(header);
    std::uint64_t headerBytes = kHeaderBytes;
    if (size == 1) {
      if (end - at < kLongHeaderBytes || !file.ReadAt(at + 8, header + 8, 8)) {
        return BoxesDoNotFit();
      }
      size = std::uint64_t(ReadBe32(header + 8)) << 32 | ReadBe32(header + 12);
      headerBytes = kLongHeaderBytes;
    } else if (size == 0) {
      size = end - at;
    }
    if (size < headerBytes || size > end - at) return BoxesDoNotFit();
    if (std::equal(type, type + 4, header + 4)) return Box{at + headerBytes, at + size};
    at += size;
  }
  return Box{};
}

// The content of a box with a version and flags (four bytes) before it.
Result<Box> FindFullBox(const ByteSource& file, std::uint64_t from, std::uint64_t end,
                        const char (&type)[5]) {
  Result<Box> box = FindBox(file, from, end, type);
  if (!box || box->end == 0) return box;
  constexpr std::uint64_t kVersionAndFlags = 4;
  if (box->end - box->start < kVersionAndFlags) return BoxesDoNotFit();
  box->start += kVersionAndFlags;
  return box;
}

// The largest picture the sequence parameter sets of one HEVC
// configuration record code: its fixed fields (22 bytes), the number of
// arrays, then per array a type byte, the number of NAL units and each
// unit after its 16-bit length.
Result<CodedPictureSize> LargestCodedPictureOf(const ByteSource& file, Box record) {
  constexpr std::uint64_t kArraysCountAt = 22;
  const auto cutShort = [] {
    return Fail(ErrorCode::Truncated,
                Words(QT_TRANSLATE_NOOP("Photo", "its HEVC configuration is cut short")));
  };
  const auto readAt = [&](std::uint64_t at, void* out, std::size_t count) {
    return at <= record.end && count <= record.end - at && file.ReadAt(at, out, count);
  };
  unsigned char arrays = 0;
  if (!readAt(record.start + kArraysCountAt, &arrays, 1)) return cutShort();
  std::uint64_t at = record.start + kArraysCountAt + 1;
  CodedPictureSize largest;
  std::vector<std::uint8_t> unit;
  for (unsigned array = 0; array < arrays; ++array) {
    unsigned char arrayHeader[3];
    if (!readAt(at, arrayHeader, sizeof arrayHeader)) return cutShort();
    at += sizeof arrayHeader;
    const unsigned units = ReadBe16(arrayHeader + 1);
    for (unsigned i = 0; i < units; ++i) {
      unsigned char length[2];
      if (!readAt(at, length, sizeof length)) return cutShort();
      at += sizeof length;
      unit.resize(ReadBe16(length));
      if (!readAt(at, unit.data(), unit.size())) return cutShort();
      at += unit.size();
      // The decoder takes every unit by its own header, whatever the
      // array it came in says.
      if (unit.empty() || ((unit[0] >> 1) & 0x3Fu) != kSequenceParameterSetType) continue;
      const Result<CodedPictureSize> coded = HevcCodedPictureSize(unit);
      if (!coded) return coded;
      if (coded->Pixels() > largest.Pixels()) largest = *coded;
    }
  }
  return largest;
}

}  // namespace

Result<CodedPictureSize> LargestHeifCodedPicture(const ByteSource& file) {
  const Result<Box> meta = FindFullBox(file, 0, file.Size(), "meta");
  if (!meta) return meta.Failure();
  if (meta->end == 0) return CodedPictureSize{};
  const Result<Box> properties = FindBox(file, meta->start, meta->end, "iprp");
  if (!properties) return properties.Failure();
  if (properties->end == 0) return CodedPictureSize{};
  const Result<Box> container = FindBox(file, properties->start, properties->end, "ipco");
  if (!container) return container.Failure();
  CodedPictureSize largest;
  for (std::uint64_t from = container->start; from < container->end;) {
    const Result<Box> record = FindBox(file, from, container->end, "hvcC");
    if (!record) return record.Failure();
    if (record->end == 0) break;
    const Result<CodedPictureSize> coded = LargestCodedPictureOf(file, *record);
    if (!coded) return coded;
    if (coded->Pixels() > largest.Pixels()) largest = *coded;
    from = record->end;
  }
  return largest;
}

}  // namespace lumenfold
