#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <optional>
#include <vector>

#include "base/image.h"
#include "base/result.h"

namespace lumenfold {

// Whether a PNG's chunks are laid out as libpng's whole-file reading (the
// image reader's) insists before it looks inside any: the signature, then
// chunks whose types are ASCII letters, each whole within the bytes, up to
// and including the end chunk. Bytes that fail are refused by that reading
// whatever they hold; asking here first spares libpng allocating (and
// clearing) a buffer as large as a damaged chunk claims.
bool PngChunksAreWhole(QByteArrayView bytes);

// Memory one thread lends decode after decode, so that frame after frame
// decodes without the system handing out fresh pages each time: pixels of
// the right size and format, held nowhere else, become the result's (and
// are left null); the stream buffer stages the inflated rows.
struct PngLentBuffers {
  Image pixels;
  std::vector<unsigned char> stream;
};

// The frames' own kind of PNG decoded without libpng: 8-bit RGB or RGBA,
// not interlaced, every chunk whole with a good checksum, no transparent
// colour, the pixel stream inflated in one piece from memory and unfiltered
// here. The image and the progress reports are DecodePngRows's (RGBA as
// ARGB32, RGB as RGB32). Nothing for anything else, damaged or merely
// unusual, with the reason (mostly ErrorCode::Unsupported, "left to libpng"):
// DecodePngRows is then the one to ask, so a file this path turns down gets
// exactly the verdict it had before. With lent buffers the rows are
// staged in and decoded into them; a file turned down leaves them lent.
Result<Image> DecodePngDirect(const QByteArray& bytes,
                              const std::function<void(const Image&, int rows)>& rowsDone,
                              PngLentBuffers* lent = nullptr);

}  // namespace lumenfold
