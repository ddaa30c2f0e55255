// One high-resolution export as the program does it, from files to a JPEG
// on disk: the photo and the frame decoded side by side, then the 10X8
// composition (photo turned 17 degrees, three text objects) rendered with
// the high-resolution profile at quality 100.
//
//   render_export PHOTO FRAME OUT.jpg
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <future>
#include <string>

#include "base/image.h"
#include "model/composition.h"
#include "model/render_composition.h"

namespace {

lumenfold::TextObject Text(const char* text, int left, int top, int height,
                           lumenfold::ColorRef color) {
  lumenfold::TextObject object;
  object.state = lumenfold::kTextStateInUse;
  object.left = left;
  object.top = top;
  object.right = left + 300;
  object.bottom = top + height + 10;
  object.font.height = height;
  object.font.weight = lumenfold::kFontWeightBold;
  std::strncpy(object.font.faceName, "Liberation Sans", sizeof object.font.faceName - 1);
  object.SetText(text);
  object.color = color;
  return object;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PHOTO FRAME OUT.jpg\n", argv[0]);
    return 2;
  }
  QGuiApplication app(argc, argv);
  using namespace lumenfold;

  std::future<Image> photo = std::async(std::launch::async, LoadImageFile, std::string(argv[1]));
  Image frame = LoadImageFile(argv[2]);

  Composition composition;
  composition.printSize = PrintSize::Size10X8;
  composition.canvasWidth = 500;
  composition.canvasHeight = 400;
  composition.landscape = true;
  composition.matteColor = MakeColorRef(40, 60, 90);
  composition.photoX = 0;
  composition.photoY = 20;
  composition.angle = 17;
  composition.texts[0] = Text("Summer 2026", 60, 40, 30, MakeColorRef(255, 255, 255));
  composition.texts[1] = Text("Lumenfold", 60, 300, 24, MakeColorRef(250, 220, 60));
  composition.texts[2] = Text("with love", 300, 340, 18, MakeColorRef(20, 20, 20));
  composition.sizeFrames[SizeIndex(PrintSize::Size10X8)] = std::move(frame);
  composition.photo = photo.get();
  if (composition.photo.isNull() ||
      composition.sizeFrames[SizeIndex(PrintSize::Size10X8)].Pixels().isNull()) {
    std::fprintf(stderr, "cannot read the photo or the frame\n");
    return 1;
  }

  Settings settings;
  settings.jpegQuality = 100;
  return RenderComposition(composition, settings, RenderProfile::HighResJpeg, argv[3]) ? 0 : 1;
}
