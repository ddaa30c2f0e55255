/*
 * Checks the saved project format from both sides: what the encoder puts at each byte offset, and
 * what the decoder accepts, refuses and hands back. A typical test builds a Composition, turns it
 * into a ProjectFile with ProjectFileOf and encodes it, then either reads the bytes at literal
 * offsets or decodes them and applies the result to a second Composition. The offsets are plain
 * numbers, so a change of layout shows up here even when encoder and decoder change together. A
 * file is 29012 bytes: an 812-byte header and 25 text slots of 1128 bytes each.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "formats/project_file.h"
#include "model/project_names.h"
#include "model/project_store.h"

namespace lumenfold {
namespace {

// Assembles the value from its four bytes, lowest first, whatever the byte order of the machine.
// Each byte goes through uint8_t because a plain char such as 0xEF may be negative, and its sign
// bits would spill into the higher bytes.
std::int32_t Int32At(const QByteArray& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= std::uint32_t(std::uint8_t(bytes[qsizetype(offset + i)])) << (8 * i);
  }
  return std::int32_t(value);
}

float FloatAt(const QByteArray& bytes, std::size_t offset) {
  return std::bit_cast<float>(std::uint32_t(Int32At(bytes, offset)));
}

// Stops at the first zero byte, so a field filled to its whole width would run on into the next
// one; the callers read only fields that the encoder has terminated.
std::string StringAt(const QByteArray& bytes, std::size_t offset) {
  return std::string(bytes.constData() + offset);
}

// A heap copy of exactly the file's length: unlike a QByteArray it has no
// terminator behind it, so a read past the end trips the sanitizer build.
std::optional<ProjectFile> DecodeExact(const QByteArray& bytes) {
  const std::vector<char> exact(bytes.begin(), bytes.end());
  return DecodeProjectFile(QByteArrayView(exact.data(), qsizetype(exact.size())));
}

void PutInt32(QByteArray& bytes, std::size_t offset, std::int32_t value) {
  for (std::size_t i = 0; i < 4; ++i) {
    bytes[qsizetype(offset + i)] = char(std::uint32_t(value) >> (8 * i));
  }
}

// Gives neighbouring fields different values, so that swapped fields can't pass: a negative and a
// positive position, one flip set and the other clear. Only slot 1 is used, which leaves slot 0
// empty in front of it and makes textCount 2, one past the highest slot in use.
Composition SampleComposition() {
  Composition c;
  c.frameName = "oak_corner.png";
  c.photoPath = "/home/ann/Pictures/beach.jpg";
  c.printSize = PrintSize::Size10X8;
  c.photoX = -17;
  c.photoY = 42;
  c.zoom = 1.07;
  c.frameIndex = 3;
  c.matteColor = MakeColorRef(0, 0, 255);
  c.frameGroup = "Wood";
  c.flipX = true;
  c.flipY = false;
  c.angle = -12.5f;
  TextObject& t = c.texts[1];
  t.state = kTextStateInUse;
  t.left = 10;
  t.top = 20;
  t.right = 110;
  t.bottom = 44;
  t.font.height = 24;
  t.font.weight = kFontWeightBold;
  t.font.italic = 1;
  t.font.outPrecision = 4;
  std::strcpy(t.font.faceName, "DejaVu Sans");
  t.SetText("Summer 2026");
  t.color = MakeColorRef(0x12, 0x34, 0x56);
  c.textCount = 2;
  return c;
}

TEST(ProjectFileTest, HeaderFieldsSitAtTheirOffsets) {
  const QByteArray bytes = EncodeProjectFile(ProjectFileOf(SampleComposition()));
  ASSERT_EQ(bytes.size(), 29012);
  EXPECT_EQ(StringAt(bytes, 0), "oak_corner.png");
  EXPECT_EQ(StringAt(bytes, 255), "/home/ann/Pictures/beach.jpg");
  EXPECT_EQ(Int32At(bytes, 512), 4);
  EXPECT_EQ(Int32At(bytes, 516), -17);
  EXPECT_EQ(Int32At(bytes, 520), 42);
  // 1.07 has no exact binary form, so the stored value is compared with the float literal and not
  // with the double.
  EXPECT_EQ(FloatAt(bytes, 524), 1.07f);
  EXPECT_EQ(Int32At(bytes, 528), 3);
  // Pure blue: red 0, green 0, blue 255.
  EXPECT_EQ(Int32At(bytes, 532), 0);
  EXPECT_EQ(Int32At(bytes, 536), 0);
  EXPECT_EQ(Int32At(bytes, 540), 255);
  EXPECT_EQ(StringAt(bytes, 544), "Wood");
  EXPECT_EQ(Int32At(bytes, 800), 1);
  EXPECT_EQ(Int32At(bytes, 804), 0);
  EXPECT_EQ(FloatAt(bytes, 808), -12.5f);
  // Little-endian, byte by byte.
  EXPECT_EQ(std::uint8_t(bytes[516]), 0xEF);
  EXPECT_EQ(std::uint8_t(bytes[519]), 0xFF);
  EXPECT_EQ(std::uint8_t(bytes[540]), 0xFF);
  EXPECT_EQ(std::uint8_t(bytes[541]), 0x00);
}

TEST(ProjectFileTest, SlotRecordHoldsTheFontDescriptionAt36) {
  const QByteArray bytes = EncodeProjectFile(ProjectFileOf(SampleComposition()));
  // Slot 1 starts at 812 + 1128 = 1940, which puts its font at 1976, its text at 2036 and its
  // colour at 3060.
  const std::size_t slot = 812 + 1128 * 1;
  EXPECT_EQ(Int32At(bytes, slot + 0), 2);
  EXPECT_EQ(Int32At(bytes, slot + 8), 10);
  EXPECT_EQ(Int32At(bytes, slot + 12), 20);
  EXPECT_EQ(Int32At(bytes, slot + 16), 110);
  EXPECT_EQ(Int32At(bytes, slot + 20), 44);
  EXPECT_EQ(Int32At(bytes, slot + 32), 0);
  // The 60 font bytes, hand-built.
  QByteArray font(60, '\0');
  font[0] = 24;           // height
  font[16] = char(0xBC);  // weight 700 = 0x2BC
  font[17] = 0x02;
  font[20] = 1;  // italic
  font[24] = 4;  // output precision
  std::memcpy(font.data() + 28, "DejaVu Sans", 11);
  // Comparing all 60 bytes also proves that the font fields left unset, and the rest of the face
  // name, are written as zeros.
  EXPECT_EQ(bytes.mid(qsizetype(slot + 36), 60), font);
  EXPECT_EQ(StringAt(bytes, slot + 96), "Summer 2026");
  EXPECT_EQ(std::uint8_t(bytes[qsizetype(slot + 1120)]), 0x12);
  EXPECT_EQ(std::uint8_t(bytes[qsizetype(slot + 1121)]), 0x34);
  EXPECT_EQ(std::uint8_t(bytes[qsizetype(slot + 1122)]), 0x56);
  EXPECT_EQ(std::uint8_t(bytes[qsizetype(slot + 1123)]), 0x00);
  // Slot 0 is empty and all zero; slot 2 starts right after slot 1.
  EXPECT_EQ(bytes.mid(812, 1128), QByteArray(1128, '\0'));
  EXPECT_EQ(bytes.mid(qsizetype(slot + 1128), 1128), QByteArray(1128, '\0'));
}

TEST(ProjectFileTest, ACreationWithoutTextsStillHasAllSlots) {
  Composition c;
  c.photoPath = "/tmp/p.jpg";
  const QByteArray bytes = EncodeProjectFile(ProjectFileOf(c));
  // No text is set, yet 812 + 25 * 1128 = 29012 bytes are written; the size doesn't depend on the
  // content.
  EXPECT_EQ(bytes.size(), 29012);
  EXPECT_EQ(StringAt(bytes, 0), "");
  EXPECT_EQ(StringAt(bytes, 544), "");
}

// Emptying a slot here changes its state and first character alone. The encoder must not clear the
// rest, so box, font and colour keep their old values in the file.
TEST(ProjectFileTest, EmptiedSlotsAreWrittenAsTheyStand) {
  Composition c = SampleComposition();
  c.texts[1].state = kTextStateEmpty;
  c.texts[1].text[0] = '\0';
  const QByteArray bytes = EncodeProjectFile(ProjectFileOf(c));
  const std::size_t slot = 812 + 1128;
  EXPECT_EQ(Int32At(bytes, slot), 0);
  EXPECT_EQ(Int32At(bytes, slot + 16), 110);  // the old box stays
  EXPECT_EQ(Int32At(bytes, slot + 36), 24);
  EXPECT_EQ(std::uint8_t(bytes[qsizetype(slot + 1120)]), 0x12);
}

TEST(ProjectFileTest, SaveThenLoadGivesTheSameComposition) {
  const Composition saved = SampleComposition();
  const std::optional<ProjectFile> file =
      DecodeProjectFile(EncodeProjectFile(ProjectFileOf(saved)));
  ASSERT_TRUE(file);
  Composition loaded;
  // Set to values that the file doesn't carry, to show that ApplyProjectFile leaves the current
  // text and the selection alone.
  loaded.currentText = 7;
  loaded.textSelected = true;
  ApplyProjectFile(*file, loaded);
  EXPECT_EQ(loaded.frameName, saved.frameName);
  EXPECT_EQ(loaded.photoPath, saved.photoPath);
  EXPECT_EQ(loaded.printSize, saved.printSize);
  EXPECT_EQ(loaded.photoX, saved.photoX);
  EXPECT_EQ(loaded.photoY, saved.photoY);
  // Single precision on the way through: the nearest float, not 1.07.
  EXPECT_EQ(loaded.zoom, double(1.07f));
  EXPECT_NE(loaded.zoom, 1.07);
  EXPECT_EQ(loaded.frameIndex, saved.frameIndex);
  EXPECT_EQ(loaded.matteColor, saved.matteColor);
  EXPECT_EQ(loaded.frameGroup, saved.frameGroup);
  EXPECT_EQ(loaded.flipX, saved.flipX);
  EXPECT_EQ(loaded.flipY, saved.flipY);
  EXPECT_EQ(loaded.angle, saved.angle);
  EXPECT_EQ(loaded.textCount, 2);
  EXPECT_EQ(loaded.currentText, 7);
  EXPECT_TRUE(loaded.textSelected);
  for (std::size_t i = 0; i < kTextSlots; ++i) {
    EXPECT_EQ(std::memcmp(&loaded.texts[i], &saved.texts[i], sizeof(TextObject)), 0) << i;
  }
  // Encoding what was read gives the same bytes again.
  EXPECT_EQ(EncodeProjectFile(*file), EncodeProjectFile(ProjectFileOf(saved)));
}

TEST(ProjectFileTest, TextCountIsOnePastTheHighestSlotInUse) {
  struct Case {
    std::vector<std::size_t> inUse;
    std::int32_t textCount;
  };
  // Gaps count: slots 3 and 9 give 10. The composition's own textCount is never set here, so the
  // loaded count must come from the slot states. With no slot in use, the state 1 put in slot 20
  // would give 21 if it counted.
  const std::vector<Case> cases = {{{}, 0}, {{0}, 1}, {{0, 1, 4}, 5}, {{24}, 25}, {{3, 9}, 10}};
  for (const Case& c : cases) {
    Composition composition;
    for (std::size_t slot : c.inUse) composition.texts[slot].state = kTextStateInUse;
    // A stale slot with another state is not a text object.
    composition.texts[20].state = 1;
    const auto file = DecodeProjectFile(EncodeProjectFile(ProjectFileOf(composition)));
    ASSERT_TRUE(file);
    Composition loaded;
    ApplyProjectFile(*file, loaded);
    EXPECT_EQ(loaded.textCount, c.textCount) << c.textCount;
  }
}

TEST(ProjectFileTest, MatteComesBackFromTheLowBytes) {
  QByteArray bytes = EncodeProjectFile(ProjectFileOf(Composition()));
  PutInt32(bytes, 532, 0x1FF);  // only the low byte counts
  PutInt32(bytes, 536, 0x10);
  PutInt32(bytes, 540, -1);
  PutInt32(bytes, 800, 7);  // any non-zero flag is set
  const auto file = DecodeProjectFile(bytes);
  ASSERT_TRUE(file);
  Composition loaded;
  ApplyProjectFile(*file, loaded);
  EXPECT_EQ(loaded.matteColor, MakeColorRef(0xFF, 0x10, 0xFF));
  EXPECT_TRUE(loaded.flipX);
  EXPECT_FALSE(loaded.flipY);
}

TEST(ProjectFileTest, FilesOfAnyOtherSizeOrPrintSizeAreRefused) {
  const QByteArray good = EncodeProjectFile(ProjectFileOf(SampleComposition()));
  ASSERT_TRUE(DecodeProjectFile(good));
  // Sizes around the real one.
  for (qsizetype size : {0, 1, 811, 812, 29011, 29013, 40000}) {
    // 811 is one byte short of the header, 812 is a header without slots, and 29011 and 29013 miss
    // the right size by one. For the larger sizes left() returns the whole file, which is then
    // padded.
    QByteArray bytes = good.left(size);
    if (size > good.size()) bytes.append(QByteArray(size - good.size(), 'x'));
    EXPECT_FALSE(DecodeExact(bytes)) << size;
  }
  for (std::int32_t code : {0, 2, 3, 5, 32, -16, 17}) {
    QByteArray bytes = good;
    PutInt32(bytes, 512, code);
    EXPECT_FALSE(DecodeProjectFile(bytes)) << code;
  }
  for (std::int32_t code : {1, 4, 8, 16}) {
    QByteArray bytes = good;
    PutInt32(bytes, 512, code);
    EXPECT_TRUE(DecodeProjectFile(bytes)) << code;
  }
  // Numbers the program never stores.
  for (std::size_t at : {524u, 808u}) {
    // A quiet NaN and the two infinities, put first into the zoom and then into the angle.
    for (std::uint32_t pattern : {0x7FC00000u, 0x7F800000u, 0xFF800000u}) {
      QByteArray bytes = good;
      PutInt32(bytes, at, std::int32_t(pattern));
      EXPECT_FALSE(DecodeProjectFile(bytes)) << at << " " << pattern;
    }
  }
}

TEST(ProjectFileTest, StringsStopAtTheirFieldsWithoutATerminator) {
  // Every byte that is not a number is 'A': no string field holds a
  // terminator anywhere.
  QByteArray bytes(29012, 'A');
  // The fill pattern 0x41414141 is not a valid print size, so the file would be refused without
  // this.
  PutInt32(bytes, 512, 16);
  PutInt32(bytes, 524, std::bit_cast<std::int32_t>(1.0f));
  PutInt32(bytes, 808, 0);
  for (std::size_t i = 0; i < kTextSlots; ++i) PutInt32(bytes, 812 + 1128 * i, 2);
  const auto file = DecodeExact(bytes);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->header.frameName, std::string(255, 'A'));
  EXPECT_EQ(file->header.photoPath, std::string(257, 'A'));
  EXPECT_EQ(file->header.frameGroup, std::string(256, 'A'));
  for (const TextObject& text : file->texts) {
    // Text and face name live in character arrays that need a terminator, so the decoder keeps 511
    // and 31 characters, while the header strings above may use their full fields. The text field
    // in the file, offsets 96 to 1120 of a slot, is wider than what is kept.
    EXPECT_EQ(text.Text(), std::string(511, 'A'));
    EXPECT_EQ(text.text[511], '\0');
    EXPECT_EQ(strnlen(text.font.faceName, sizeof text.font.faceName), 31u);
  }
  Composition loaded;
  ApplyProjectFile(*file, loaded);
  EXPECT_EQ(loaded.textCount, 25);
}

TEST(ProjectFileTest, LongTextsAreCutAt511Characters) {
  Composition c;
  std::memset(c.texts[0].text, 'z', 900);  // longer than any editor would write
  c.texts[0].state = kTextStateInUse;
  const auto file = DecodeProjectFile(EncodeProjectFile(ProjectFileOf(c)));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->texts[0].Text().size(), 511u);
}

TEST(ProjectFileTest, OverlongStringsAreCutToKeepTheirTerminators) {
  Composition c;
  c.frameName = std::string(300, 'n');
  c.photoPath = std::string(300, 'p');
  c.frameGroup = std::string(300, 'g');
  const QByteArray bytes = EncodeProjectFile(ProjectFileOf(c));
  ASSERT_EQ(bytes.size(), 29012);
  // The encoder keeps one byte of each field for the terminator: 254 of 255, 256 of 257 and 255 of
  // 256. The decoder is more lenient and takes full fields.
  EXPECT_EQ(StringAt(bytes, 0), std::string(254, 'n'));
  EXPECT_EQ(StringAt(bytes, 255), std::string(256, 'p'));
  EXPECT_EQ(StringAt(bytes, 544), std::string(255, 'g'));
  // The print size directly follows the photo path, so an overlong path that spilled over would
  // change it.
  EXPECT_EQ(Int32At(bytes, 512), 16);
}

TEST(ProjectFileTest, NamesCarryAtLeastFiveDigits) {
  EXPECT_EQ(ProjectFileName(7), "frame_00007.bwk");
  EXPECT_EQ(ProjectPictureName(7), "frame_00007.jpg");
  EXPECT_EQ(ProjectFileName(12), "frame_00012.bwk");
  EXPECT_EQ(ProjectFileName(123456), "frame_123456.bwk");
  EXPECT_EQ(ProjectPictureName(0), "frame_00000.jpg");
}

}  // namespace
}  // namespace lumenfold
