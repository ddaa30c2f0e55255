// Writes the seed inputs of the fuzz targets: small packs made by the pack
// writer, small BMP files of every header kind the reader takes, and
// project files as saves write them.
//   fuzz_seeds FOLDER  ->  FOLDER/pack_archive/*, FOLDER/dib_file/*,
//                          FOLDER/project_file/*, FOLDER/exif_orientation/*,
//                          FOLDER/wave_sound/*, FOLDER/animated_cursor/*,
//                          FOLDER/png_direct/*, FOLDER/project_extras/*
// (the HEIF inputs are committed beside their target: the encoder that
// makes them keeps memory the leak checker reports)

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <cstdio>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/image.h"
#include "base/paths.h"
#include "formats/pack_writer.h"
#include "formats/project_extras.h"
#include "formats/project_file.h"
#include "support/hostile_packs.h"

namespace lumenfold {
namespace {

// Repeats after 97 numbers, so it deflates well; the last piece is cut to give exactly size bytes.
QByteArray Text(int size) {
  QByteArray bytes;
  for (int i = 0; bytes.size() < size; ++i) bytes += "frame " + QByteArray::number(i % 97) + " ";
  return bytes.left(size);
}

// A xorshift generator: the fixed non-zero start gives the same bytes on every run, and a zero
// state would stay zero for ever. Deflate gains nothing on such bytes, in contrast to those of
// Text.
QByteArray Noise(int size) {
  QByteArray bytes(size, '\0');
  std::uint32_t state = 12345;
  for (char& c : bytes) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    c = static_cast<char>(state);
  }
  return bytes;
}

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, format).write(image);
  return bytes;
}

void Put16(QByteArray& b, std::uint32_t v) {
  b.append(static_cast<char>(v & 0xff));
  b.append(static_cast<char>((v >> 8) & 0xff));
}
// Low half first, and Put16 writes its low byte first, so the value ends up little-endian.
void Put32(QByteArray& b, std::uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}

// An 8-bit BMP with a 12-byte core header and a 3-byte colour table.
QByteArray CoreBmp() {
  // Header size 12, width 4, height 2, one plane, 8 bits per pixel; this header holds 16-bit
  // dimensions, hence Put16.
  QByteArray core;
  Put32(core, 12);
  Put16(core, 4);
  Put16(core, 2);
  Put16(core, 1);
  Put16(core, 8);
  for (int i = 0; i < 256; ++i) core += QByteArray(3, static_cast<char>(i));
  // Two rows of 4 bytes; a BMP row must be a multiple of 4 long, so these need no padding.
  const QByteArray pixels = Noise(8);
  QByteArray file("BM");
  // With 780 bytes of header and colour table, the file size is 14 + 780 + 8 = 802 and the pixels
  // start at 794.
  Put32(file, static_cast<std::uint32_t>(14 + core.size() + pixels.size()));
  Put32(file, 0);
  Put32(file, static_cast<std::uint32_t>(14 + core.size()));
  return file + core + pixels;
}

bool Write(const std::string& folder, const std::string& name, const QByteArray& bytes) {
  if (!WriteFileAtomically(JoinPath(folder, {name}), bytes)) {
    std::fprintf(stderr, "fuzz_seeds: cannot write %s/%s\n", folder.c_str(), name.c_str());
    return false;
  }
  return true;
}

// A creation with a photo, a frame, a matte and texts in some slots.
ProjectFile EditedProject() {
  ProjectFile file;
  ProjectHeader& header = file.header;
  header.printSize = std::int32_t(PrintSize::Size10X8);
  header.photoPath = "/home/someone/Pictures/beach.jpg";
  header.photoX = -120;
  header.photoY = 45;
  header.zoom = 1.75f;
  header.angle = 12.5f;
  header.flipX = 1;
  header.matteRed = 0x99;
  header.matteGreen = 0x66;
  header.matteBlue = 0x33;
  header.frameGroup = "Holidays";
  header.frameName = "Valentine.png";
  header.frameIndex = 3;
  // The first slot, one in between and the last one, with unused slots separating them.
  for (std::size_t i : {0, 4, 24}) {
    TextObject& text = file.texts[i];
    text.state = kTextStateInUse;
    text.left = 10 * int(i);
    text.top = 20;
    text.right = 300;
    text.bottom = 80;
    text.font.height = -24;
    text.font.weight = 700;
    std::snprintf(text.font.faceName, sizeof text.font.faceName, "Liberation Serif");
    text.SetText("Happy days " + std::to_string(i));
    text.color = 0x000000ff;
  }
  return file;
}

// The frame name and photo path full to the ends of their fields, without
// terminators.
QByteArray UnterminatedProject() {
  // The encoder shortens strings that fill their fields and ends them with a zero byte, so an
  // unterminated file can't come from it directly. Two bytes are patched afterwards; the group
  // name keeps its terminator.
  ProjectFile file = EditedProject();
  file.header.frameName = std::string(kFrameNameField, 'f');
  file.header.photoPath = std::string(kPhotoPathField, 'p');
  file.header.frameGroup = std::string(kFrameGroupField, 'g');
  QByteArray bytes = EncodeProjectFile(file);
  // The encoder keeps a terminator: the last byte of the two fields is set here.
  bytes[kFrameNameField - 1] = 'f';
  // The path field follows the name field directly, so its last byte lies at the sum of both
  // widths less one.
  bytes[kFrameNameField + kPhotoPathField - 1] = 'p';
  return bytes;
}

QByteArray Chunk(const char* id, const QByteArray& body) {
  QByteArray chunk(id, 4);
  Put32(chunk, std::uint32_t(body.size()));
  chunk += body;
  if (body.size() % 2 == 1) chunk += '\0';
  return chunk;
}

QByteArray Riff(const char* form, const QByteArray& chunks) {
  QByteArray file("RIFF");
  Put32(file, std::uint32_t(chunks.size() + 4));
  return file + QByteArray(form, 4) + chunks;
}

// 16-bit mono PCM at 22050 Hz.
QByteArray ClickWave() {
  QByteArray format;
  Put16(format, 1);
  Put16(format, 1);
  Put32(format, 22050);
  Put32(format, 44100);
  Put16(format, 2);
  Put16(format, 16);
  return Riff("WAVE", Chunk("fmt ", format) + Chunk("data", Noise(400)));
}

QByteArray TwoFrameCursor(const QByteArray& icon) {
  QByteArray header;
  for (const std::uint32_t field : {36, 2, 2, 0, 0, 0, 0, 6, 1}) Put32(header, field);
  return Riff("ACON", Chunk("anih", header) +
                          Chunk("LIST", "fram" + Chunk("icon", icon) + Chunk("icon", icon)));
}

int Run(const std::string& root) {
  const std::string packs = JoinPath(root, {"pack_archive"});
  const std::string dibs = JoinPath(root, {"dib_file"});
  const std::string projects = JoinPath(root, {"project_file"});
  const std::string exif = JoinPath(root, {"exif_orientation"});
  const std::string waves = JoinPath(root, {"wave_sound"});
  const std::string cursors = JoinPath(root, {"animated_cursor"});
  const std::string pngs = JoinPath(root, {"png_direct"});
  const std::string extras = JoinPath(root, {"project_extras"});
  for (const std::string& folder : {packs, dibs, projects, exif, waves, cursors, pngs, extras}) {
    if (!MakeFolder(folder)) return 1;
  }

  const std::vector<std::pair<std::string, std::vector<PackInput>>> packSeeds = {
      {"stored_and_deflated.pak", {{"noise.bin", Noise(300)}, {"Back.png", Text(2000)}}},
      {"one_deflated.pak", {{"frame_01.png", Text(20000)}}},
      {"empty_member.pak", {{"empty", {}}, {"a", QByteArray("a")}}},
      {"long_name.pak", {{std::string(129, 'n'), Text(100)}}},
      {"many.pak",
       {{"a", Text(10)},
        {"b", Text(20)},
        {"c", Noise(30)},
        {"abc", Text(40)},
        {"ABC", Text(50)},
        {"tag.png", Text(60)}}},
  };
  bool ok = true;
  for (const auto& [name, members] : packSeeds) {
    const Result<QByteArray> pack = BuildPack(members);
    if (!pack) {
      std::fprintf(stderr, "fuzz_seeds: %s\n", pack.Reason().c_str());
      return 1;
    }
    ok &= Write(packs, name, *pack);
    if (name == "stored_and_deflated.pak") {
      // The same with an archive comment.
      QByteArray commented = *pack;
      const qsizetype end = commented.lastIndexOf("PK\5\6");
      commented[end + 20] = 40;
      ok &= Write(packs, "comment.pak", commented + QByteArray(40, 'c'));
    }
  }

  // The hostile packs of the tests, small.
  ok &= Write(packs, "shared_stream.pak", testing::SharedStreamBomb(4, 5000));
  ok &= Write(packs, "overlap.pak", testing::OverlapBomb(4, 5000));
  ok &= Write(packs, "ratio.pak", testing::RatioBomb(3, 1 << 20));
  ok &= Write(packs, "overstated.pak", testing::OverstatedMember("m.png", Text(3000), 6000));

  QImage rgb(7, 5, QImage::Format_RGB888);
  QImage argb(6, 4, QImage::Format_ARGB32);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      rgb.setPixel(x, y, qRgb(x * 30, y * 50, 99));
      if (x < 6 && y < 4) argb.setPixel(x, y, qRgba(x * 40, y * 60, 7, 128));
    }
  }
  ok &= Write(dibs, "rgb24.bmp", EncodeBmp(rgb));
  ok &= Write(dibs, "argb32.bmp", EncodeBmp(argb));
  ok &= Write(dibs, "headerless.bmp", EncodeBmp(rgb).mid(14));
  ok &= Write(dibs, "pal8.bmp", Encoded(rgb.convertToFormat(QImage::Format_Indexed8), "bmp"));
  ok &= Write(dibs, "pal1.bmp", Encoded(rgb.convertToFormat(QImage::Format_Mono), "bmp"));
  ok &= Write(dibs, "core8.bmp", CoreBmp());

  ok &= Write(projects, "default.bwk", EncodeProjectFile(ProjectFile()));
  ok &= Write(projects, "edited.bwk", EncodeProjectFile(EditedProject()));
  ok &= Write(projects, "unterminated.bwk", UnterminatedProject());

  // A whole JPEG as the image writer makes it; the committed inputs beside
  // the target hold the Exif cases.
  ok &= Write(exif, "plain.jpg", Encoded(rgb, "jpg"));

  // The click sound's kind of wave, and a cursor of two frames that Qt's
  // icon writer made; more cases are committed beside the targets.
  ok &= Write(waves, "click.wav", ClickWave());
  ok &= Write(cursors, "two_icons.ani", TwoFrameCursor(Encoded(rgb, "ico")));

  // Frames' PNGs as the image writer makes them.
  ok &= Write(pngs, "rgb.png", Encoded(rgb.convertToFormat(QImage::Format_RGB32), "png"));
  ok &= Write(pngs, "argb.png", Encoded(argb, "png"));

  // A project's extras with every field; the committed inputs hold the rest.
  ProjectExtras words;
  words.photoUpright = true;
  words.exactTexts[0] = "\xc5\x81\xc3\xb3\x64\xc5\xba";
  words.exactTexts[24] = "\xe6\x9d\xb1\xe4\xba\xac\r\n\xf0\x9f\x8e\x89";
  ok &= Write(extras, "words.json", EncodeProjectExtras(words));

  return ok ? 0 : 1;
}

}  // namespace
}  // namespace lumenfold

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: fuzz_seeds FOLDER\n", stderr);
    return 1;
  }
  return lumenfold::Run(argv[1]);
}
