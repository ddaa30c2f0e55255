#pragma once

#include <optional>
#include <string_view>

#include <QByteArray>
#include <QSize>

#include "base/image.h"
#include "base/png_direct.h"
#include "formats/pack_archive.h"

namespace lumenfold {

// The member, looked up among the open archives, decoded from its bytes in
// memory and copied one column narrower (width - 1, the full height) in the
// loaded pixel format. A member whose data ends before its stated size is
// decoded from the bytes read, the rest of its size zero. None when the
// member is missing, does not open, or what was read does not decode. The
// caller opens the archives before and closes them after.
std::optional<Image> ExtractPackImage(PackReader& reader, std::string_view memberName);

// The same, reading and decoding into buffers kept from the last call (the
// result shares the pixel buffer: drop it before the next call, or the
// buffer is made anew).
struct PackImageBuffers {
  QByteArray bytes;
  PngLentBuffers decoding;
};
std::optional<Image> ExtractPackImage(PackReader& reader, std::string_view memberName,
                                      PackImageBuffers& buffers);

// ExtractPackImage for a drawing that follows the rows while they decode,
// for the PNG members the direct decoder takes (see DecodePngArriving):
// arrival's started gets the narrowed picture before any of its rows is
// final, and its rows are stored premultiplied when it asks and the
// picture's stored size is premultipliedSize. None, and nothing told, for
// any other member: ExtractPackImage is then the one to ask.
std::optional<Image> ExtractPackImageArriving(PackReader& reader, std::string_view memberName,
                                              PngArrival arrival, QSize premultipliedSize);

// The same, with the picture also shrunk to shrunkSize (ShrinkImage), made
// while it decodes. None when either is not made.
struct ShrunkPackImage {
  Image image;
  Image shrunk;
};
std::optional<ShrunkPackImage> ExtractShrunkPackImage(PackReader& reader,
                                                      std::string_view memberName,
                                                      QSize shrunkSize);

}  // namespace lumenfold
