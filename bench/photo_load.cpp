// Loads one photo as the program does and prints what came out, the time
// the load took in the process and the process's peak memory:
//   photo_load PHOTO
// prints "WIDTHxHEIGHT reduction N decoder D load MS ms peak MB MB".
#include <sys/resource.h>

#include <QElapsedTimer>
#include <cstdio>

#include "base/photo_file.h"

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
    case lumenfold::PhotoDecoder::ImageReader:
      return "image-reader";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: photo_load PHOTO\n");
    return 2;
  }
  QElapsedTimer timer;
  timer.start();
  const lumenfold::Result<lumenfold::LoadedPhoto> loaded = lumenfold::ReadPhotoFile(argv[1]);
  const lumenfold::LoadedPhoto photo = loaded ? *loaded : lumenfold::LoadedPhoto{};
  if (!loaded) std::printf("refused: %s\n", loaded.Reason().c_str());
  const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%dx%d reduction %d decoder %s load %.1f ms peak %.1f MB\n", photo.image.width(),
              photo.image.height(), photo.reduction, DecoderName(photo.decoder), milliseconds,
              double(usage.ru_maxrss) / 1024.0);
  return photo.image.isNull() ? 1 : 0;
}
