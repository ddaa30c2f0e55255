#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/pack_writer.h"

namespace lumenfold::testing {

// Bytes that deflate well but still fill many input chunks: letters from a
// small alphabet in a fixed pseudo-random order.
QByteArray CompressibleBytes(std::size_t size, std::uint32_t seed = 1);
// Bytes that deflate cannot shrink.
QByteArray NoiseBytes(std::size_t size, std::uint32_t seed = 2);

QByteArray BuildPackOrDie(const std::vector<PackInput>& members);

// Offsets inside a pack built by BuildPack.
std::uint32_t EndRecordAt(const QByteArray& pack);
std::uint32_t DirectoryHeaderAt(const QByteArray& pack, int index);

void Put16At(QByteArray& bytes, std::uint32_t at, std::uint16_t value);
void Put32At(QByteArray& bytes, std::uint32_t at, std::uint32_t value);
std::uint16_t Get16At(const QByteArray& bytes, std::uint32_t at);
std::uint32_t Get32At(const QByteArray& bytes, std::uint32_t at);

// Appends an archive comment and records its length in the end record.
void AddComment(QByteArray& pack, std::size_t length);

// A file in a temporary folder.
class TempFiles {
 public:
  std::string Write(const std::string& name, const QByteArray& bytes);
  std::string Folder() const;

 private:
  QTemporaryDir dir_;
};

}  // namespace lumenfold::testing
