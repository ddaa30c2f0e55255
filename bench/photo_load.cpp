// Loads one photo as the program does and prints what came out, the time
// the load took in the process and the process's peak memory:
//   photo_load PHOTO [--canvas WIDTHxHEIGHT[@SCALE]]
// prints "WIDTHxHEIGHT reduction N decoder D load MS ms peak MB MB".
// Without --canvas the photo decodes whole, at the size it is placed by;
// with it, as the create screen opens a photo for a canvas of those sides
// at that device scale: only as large as the canvas draws it at zoom 1.
#include <sys/resource.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/photo_file.h"
#include "model/composition.h"
#include "model/photo_loading.h"

namespace {

const char* DecoderName(lumenfold::PhotoDecoder decoder) {
  switch (decoder) {
    case lumenfold::PhotoDecoder::None:
      return "none";
    case lumenfold::PhotoDecoder::Jpeg:
      return "jpeg";
    case lumenfold::PhotoDecoder::Heif:
      return "heif";
    case lumenfold::PhotoDecoder::Png:
      return "png";
    case lumenfold::PhotoDecoder::Bitmap:
      return "bitmap";
    case lumenfold::PhotoDecoder::ImageReader:
      return "image-reader";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  lumenfold::Composition canvas;
  const bool forCanvas = argc == 4 && std::strcmp(argv[2], "--canvas") == 0 &&
                         std::sscanf(argv[3], "%dx%d@%lf", &canvas.canvasWidth,
                                     &canvas.canvasHeight, &canvas.canvasDeviceScale) >= 2;
  if (argc != 2 && !forCanvas) {
    std::fprintf(stderr, "usage: photo_load PHOTO [--canvas WIDTHxHEIGHT[@SCALE]]\n");
    return 2;
  }
  QElapsedTimer timer;
  timer.start();
  lumenfold::Result<lumenfold::LoadedPhoto> loaded = lumenfold::LoadedPhoto{};
  if (forCanvas) {
    lumenfold::Result<lumenfold::CanvasPhoto> held = lumenfold::ReadCanvasPhoto(
        argv[1], lumenfold::PhotoTurn::Upright, lumenfold::NewPhotoSizeRule(canvas));
    if (held) {
      loaded->image = std::move(held->image);
      loaded->reduction = held->source->placedSize.width() / std::max(1, loaded->image.width());
    } else {
      loaded = held.Failure();
    }
  } else {
    loaded = lumenfold::ReadPhotoFile(argv[1]);
  }
  const lumenfold::LoadedPhoto photo = loaded ? *loaded : lumenfold::LoadedPhoto{};
  if (!loaded) std::printf("refused: %s\n", loaded.Reason().c_str());
  const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%dx%d reduction %d decoder %s load %.1f ms peak %.1f MB\n", photo.image.width(),
              photo.image.height(), photo.reduction,
              forCanvas ? "canvas" : DecoderName(photo.decoder), milliseconds,
              double(usage.ru_maxrss) / 1024.0);
  return photo.image.isNull() ? 1 : 0;
}
