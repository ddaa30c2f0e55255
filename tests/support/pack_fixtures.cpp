#include "support/pack_fixtures.h"

#include <gtest/gtest.h>

#include <QFile>

#include "base/text_codec.h"

namespace lumenfold::testing {

namespace {
// xorshift32: fixed, cheap and without the short low-bit cycles of an LCG.
std::uint32_t Next(std::uint32_t& state) {
  // Zero would map to itself for ever, so it is replaced by a fixed non-zero state.
  if (state == 0) state = 0x9e3779b9u;
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}
}  // namespace

QByteArray CompressibleBytes(std::size_t size, std::uint32_t seed) {
  QByteArray bytes(static_cast<qsizetype>(size), '\0');
  // Four equally likely letters carry about 2 bits per byte, so deflate can shrink them to roughly
  // a quarter.
  for (char& c : bytes) c = "abcd"[Next(seed) % 4];
  return bytes;
}

QByteArray NoiseBytes(std::size_t size, std::uint32_t seed) {
  QByteArray bytes(static_cast<qsizetype>(size), '\0');
  for (char& c : bytes) c = static_cast<char>(Next(seed) & 0xff);
  return bytes;
}

QByteArray BuildPackOrDie(const std::vector<PackInput>& members) {
  const Result<QByteArray> pack = BuildPack(members);
  EXPECT_TRUE(pack.Ok()) << pack.Reason();
  return pack ? *pack : QByteArray();
}

std::uint16_t Get16At(const QByteArray& bytes, std::uint32_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t Get32At(const QByteArray& bytes, std::uint32_t at) {
  return Get16At(bytes, at) | (static_cast<std::uint32_t>(Get16At(bytes, at + 2)) << 16);
}

void Put16At(QByteArray& bytes, std::uint32_t at, std::uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xff);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

void Put32At(QByteArray& bytes, std::uint32_t at, std::uint32_t value) {
  Put16At(bytes, at, static_cast<std::uint16_t>(value & 0xffff));
  Put16At(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

std::uint32_t EndRecordAt(const QByteArray& pack) {
  // Searched from the back, because member data may contain the same four bytes.
  return static_cast<std::uint32_t>(pack.lastIndexOf(QByteArray("PK\5\6", 4)));
}

std::uint32_t DirectoryHeaderAt(const QByteArray& pack, int index) {
  std::uint32_t at = Get32At(pack, EndRecordAt(pack) + 16);
  for (int i = 0; i < index; ++i) {
    // A directory header is 46 bytes plus its name, extra field and comment, whose lengths stand
    // at 28, 30 and 32.
    at += 46 + Get16At(pack, at + 28) + Get16At(pack, at + 30) + Get16At(pack, at + 32);
  }
  return at;
}

void AddComment(QByteArray& pack, std::size_t length) {
  // The end record must be the pack's last 22 bytes, so that the appended text directly follows
  // its length field, which holds at most 65535.
  Put16At(pack, EndRecordAt(pack) + 20, static_cast<std::uint16_t>(length));
  pack.append(QByteArray(static_cast<qsizetype>(length), 'c'));
}

std::string TempFiles::Write(const std::string& name, const QByteArray& bytes) {
  const std::string path = Folder() + name;
  QFile file(PathToQString(path));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  EXPECT_EQ(file.write(bytes), bytes.size());
  return path;
}

std::string TempFiles::Folder() const {
  return PathFromQString(dir_.path()) + "/";
}

}  // namespace lumenfold::testing
