#pragma once

#include <QByteArrayView>
#include <QSize>
#include <cstdint>

#include "base/image.h"
#include "base/result.h"

namespace lumenfold {

// HEIF containers (HEIC from phones, AVIF) that the HEIF library reads.
bool IsHeifFile(QByteArrayView bytes);

struct HeifImage {
  Image image;  // upright: the file's rotation and mirroring applied
  QSize storedSize;
};

// The primary image of a HEIF file; refused when it cannot be decoded or
// holds more than maxPixels pixels, as its container says, as a picture
// its HEVC parameter sets code (read before decoding: the coded stream may
// disagree with the container) or as its decoded picture turns out.
Result<HeifImage> DecodeHeif(QByteArrayView bytes, std::int64_t maxPixels);

// The HEIF library is not linked but opened by this name at the first HEIF
// photo; without it no file is HEIF and none decodes.
extern const char kHeifLibraryName[];

// Whether the shared library by this name opens and holds every function
// the decoder calls (it is closed again).
bool HeifLibraryUsable(const char* soname);

}  // namespace lumenfold
