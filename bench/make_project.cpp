// Lays out what the export benches run the real lumenfold-render on: a
// saved project over PHOTO in a frame at SIZE (10X8 or 6X4), the photo
// turned 17 degrees on a coloured matte, with three texts. FRAME is either
// GROUP/MEMBER, a frame the install folder's library already holds in each
// size, or a picture, which goes into all four size packs of a group
// "Bench" (scaled to each size's shape, the 10X8 one as it is).
//
//   bench_project INSTALL PHOTO FRAME SIZE PROJECT.bwk
#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "base/image.h"
#include "base/paths.h"
#include "formats/pack_writer.h"
#include "formats/project_file.h"
#include "model/composition.h"

namespace lumenfold {
namespace {

TextObject Text(const char* text, int left, int top, int height, ColorRef color) {
  TextObject object;
  object.state = kTextStateInUse;
  object.left = left;
  object.top = top;
  object.right = left + 300;
  object.bottom = top + height + 10;
  object.font.height = height;
  object.font.weight = kFontWeightBold;
  std::strncpy(object.font.faceName, "Liberation Sans", sizeof object.font.faceName - 1);
  object.SetText(text);
  object.color = color;
  return object;
}

// The frame in a size's shape: 300 pixels per inch of its print.
QByteArray FrameFor(const Image& frame, const PrintSizeInfo& size) {
  const bool wide = size.landscape;
  const bool large = size.size == PrintSize::Size8X10 || size.size == PrintSize::Size10X8;
  const int longSide = large ? 3000 : 1800;
  const int shortSide = large ? 2400 : 1200;
  const Image scaled = frame.scaled(wide ? longSide : shortSide, wide ? shortSide : longSide,
                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  scaled.save(&buffer, "PNG");
  return bytes;
}

int Run(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s INSTALL PHOTO FRAME SIZE PROJECT.bwk\n", argv[0]);
    return 2;
  }
  const std::string install = argv[1];
  const std::string_view sizeName = argv[4];
  if (sizeName != "10X8" && sizeName != "6X4") {
    std::fprintf(stderr, "SIZE is 10X8 or 6X4\n");
    return 2;
  }
  const std::string frameArgument = argv[3];
  std::string group = "Bench";
  std::string member = "frame.png";
  const std::size_t slash = frameArgument.find('/');
  const bool inLibrary =
      slash != std::string::npos && !QFileInfo(QString::fromStdString(frameArgument)).isFile();
  if (inLibrary) {
    group = frameArgument.substr(0, slash);
    member = frameArgument.substr(slash + 1);
  }
  const Image frame = inLibrary ? Image() : LoadImageFile(frameArgument);
  if (!inLibrary && frame.isNull()) {
    std::fprintf(stderr, "cannot read the frame %s\n", argv[3]);
    return 1;
  }
  for (const PrintSizeInfo& size : kPrintSizes) {
    if (inLibrary) break;
    const std::string folder = JoinPath(install, {size.label, "Bench"});
    (void)MakeFolder(JoinPath(install, {size.label}));
    (void)MakeFolder(folder);
    if (!WritePack(JoinPath(folder, {"frame.pak"}), {{"frame.png", FrameFor(frame, size)}})) {
      std::fprintf(stderr, "cannot write the %s pack\n", std::string(size.label).c_str());
      return 1;
    }
  }

  ProjectFile project;
  ProjectHeader& header = project.header;
  header.frameName = member;
  header.frameGroup = group;
  header.photoPath = argv[2];
  header.printSize = std::int32_t(sizeName == "10X8" ? PrintSize::Size10X8 : PrintSize::Size6X4);
  header.photoY = 20;
  header.angle = 17;
  header.matteRed = 40;
  header.matteGreen = 60;
  header.matteBlue = 90;
  project.texts[0] = Text("Summer 2026", 60, 40, 30, MakeColorRef(255, 255, 255));
  project.texts[1] = Text("Lumenfold", 60, 280, 24, MakeColorRef(250, 220, 60));
  project.texts[2] = Text("with love", 300, 300, 18, MakeColorRef(20, 20, 20));
  if (!WriteFileAtomically(argv[5], EncodeProjectFile(project))) {
    std::fprintf(stderr, "cannot write %s\n", argv[5]);
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace lumenfold

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  return lumenfold::Run(argc, argv);
}
