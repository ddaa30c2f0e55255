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

// How a decode hands its rows to readers that use them while it goes on.
struct PngArrival {
  // Told once, before any row is final, with the image the rows go into:
  // by then the file has been checked and inflated whole, so every row is
  // sure to come. A file turned down never tells it.
  std::function<void(const Image&)> started;
  // Rows 0 .. rows - 1 are final; told every few rows and at the end.
  std::function<void(int rows)> arrived;
  // RGBA rows stored premultiplied (ARGB32_Premultiplied), with the same
  // rounding as the image's own conversion, for a reader that draws the
  // image at its size: the drawing then blends it without converting it.
  bool premultiplied = false;
};

// DecodePngDirect for a reader of the rows as they come: the same verdict
// and pixels (premultiplied when asked).
Result<Image> DecodePngDirectArriving(const QByteArray& bytes, const PngArrival& arrival);

}  // namespace lumenfold
