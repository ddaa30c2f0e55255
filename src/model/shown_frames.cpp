#include "model/shown_frames.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/byte_order.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/text_codec.h"

namespace lumenfold {

namespace {

// An entry: the mark, the sides, the lengths of the two texts, the texts,
// padding to a multiple of 16, then the pixel rows, 4 bytes a pixel in
// memory order, without gaps.
constexpr char kMark[8] = {'L', 'F', 'S', 'H', 'O', 'W', 'N', '1'};
constexpr std::size_t kFixedBytes = 24;
constexpr std::size_t kPixelAlignment = 16;
// The texts of an entry are a few names and a line: far less than this.
constexpr std::size_t kMaxTextBytes = 4096;
constexpr std::string_view kFramePack = "frame.pak";
constexpr std::string_view kEntryEnding = ".lf1";

// The key without the pack's record: what names the entry's file.
std::string IdentityOf(const ShownFrameKey& key) {
  std::string identity = key.sizeFolder;
  for (const std::string* part : {&key.group, &key.member}) {
    identity += '\0';
    identity += *part;
  }
  identity += '\0';
  identity += std::to_string(key.pixels.width()) + "x" + std::to_string(key.pixels.height());
  return identity;
}

// FNV-1a: a file name from the identity. Two keys sharing a name only
// replace each other's entry, since the entry records its whole identity.
std::string EntryName(const std::string& identity) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const unsigned char c : identity) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) name[std::size_t(i)] = kDigits[hash & 0xf];
  return name + std::string(kEntryEnding);
}

std::size_t PixelOffset(std::size_t textBytes) {
  return (kFixedBytes + textBytes + kPixelAlignment - 1) / kPixelAlignment * kPixelAlignment;
}

std::uint64_t PixelBytes(QSize pixels) {
  return std::uint64_t(pixels.width()) * std::uint64_t(pixels.height()) * 4;
}

bool UsableKey(const ShownFrameKey& key, const std::string& identity) {
  return !key.pixels.isEmpty() && identity.size() + key.packSource.size() <= kMaxTextBytes &&
         PixelBytes(key.pixels) <= kMaxShownFrameBytes;
}

// Drops the least recently shown files of the folder until both bounds
// hold, never the one just kept. Every file there counts, a write cut short
// by the program's end too.
void TrimShownFrames(const std::string& folder, const std::string& kept) {
  struct Entry {
    std::filesystem::path path;
    std::filesystem::file_time_type shown;
    std::uint64_t bytes;
  };
  std::vector<Entry> entries;
  std::uint64_t total = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code entryError;
    if (!it->is_regular_file(entryError)) continue;
    const std::uint64_t bytes = it->file_size(entryError);
    const std::filesystem::file_time_type shown = it->last_write_time(entryError);
    if (entryError) continue;
    total += bytes;
    entries.push_back({it->path(), shown, bytes});
  }
  if (entries.size() <= kMaxShownFrames && total <= kMaxShownFrameBytes) return;
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.shown < b.shown; });
  std::size_t count = entries.size();
  for (const Entry& entry : entries) {
    if (count <= kMaxShownFrames && total <= kMaxShownFrameBytes) break;
    if (entry.path.filename() == kept) continue;
    std::error_code removeError;
    if (std::filesystem::remove(entry.path, removeError)) {
      --count;
      total -= entry.bytes;
    }
  }
}

}  // namespace

std::string PackSourceOf(const std::string& packPath) {
  const QFileInfo pack(PathToQString(packPath));
  if (!pack.isFile()) return "no pack\n";
  return std::to_string(pack.size()) + " bytes, changed " +
         std::to_string(pack.lastModified().toMSecsSinceEpoch()) + "\n";
}

ShownFrameKey ShownFrameKeyOf(const std::string& installFolder, std::string_view sizeFolder,
                              std::string_view group, std::string_view member, QSize pixels) {
  return {std::string(sizeFolder), std::string(group), std::string(member), pixels,
          PackSourceOf(JoinPath(installFolder, {sizeFolder, group, kFramePack}))};
}

std::string ShownFramesFolder(const std::string& cacheFolder) {
  return JoinPath(cacheFolder, {kShownFramesFolder});
}

Result<Image> ReadShownFrame(const std::string& cacheFolder, const ShownFrameKey& key) {
  const std::string identity = IdentityOf(key);
  if (!UsableKey(key, identity)) return Fail(ErrorCode::NotFound, "no frame is kept at this size");
  const std::size_t textBytes = identity.size() + key.packSource.size();
  const std::size_t offset = PixelOffset(textBytes);
  const std::uint64_t expected = offset + PixelBytes(key.pixels);
  const std::string path = JoinPath(ShownFramesFolder(cacheFolder), {EntryName(identity)});
  Result<QByteArray> read = ReadRegularFile(path, expected);
  if (!read) {
    if (read.ErrorKind() == ErrorCode::NotFound) return read.Failure();
    return Fail(ErrorCode::Malformed, "the kept frame cannot be read: " + read.Reason());
  }
  const QByteArray& bytes = *read;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  if (std::uint64_t(bytes.size()) != expected || std::memcmp(data, kMark, sizeof kMark) != 0 ||
      ReadLe32(data + 8) != std::uint32_t(key.pixels.width()) ||
      ReadLe32(data + 12) != std::uint32_t(key.pixels.height()) ||
      ReadLe32(data + 16) != identity.size() || ReadLe32(data + 20) != key.packSource.size()) {
    return Fail(ErrorCode::Malformed, "the kept frame is not one of this frame at this size");
  }
  const char* texts = bytes.constData() + kFixedBytes;
  if (std::string_view(texts, identity.size()) != identity ||
      std::string_view(texts + identity.size(), key.packSource.size()) != key.packSource) {
    return Fail(ErrorCode::Malformed, "the kept frame was made from another pack or frame");
  }
  Image frame(key.pixels, QImage::Format_ARGB32_Premultiplied);
  if (frame.isNull()) return Fail(ErrorCode::TooLarge, "no memory for the kept frame");
  const std::size_t rowBytes = std::size_t(key.pixels.width()) * 4;
  for (int y = 0; y < frame.height(); ++y) {
    std::memcpy(frame.scanLine(y), data + offset + std::size_t(y) * rowBytes, rowBytes);
  }
  // The newest shown: trimming drops the entries shown longest ago.
  std::error_code ignored;
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ignored);
  return frame;
}

Status KeepShownFrame(const std::string& cacheFolder, const ShownFrameKey& key,
                      const Image& frame) {
  const std::string identity = IdentityOf(key);
  if (!UsableKey(key, identity) || frame.size() != key.pixels) {
    return Fail(ErrorCode::Unsupported, "the frame is not of the size it is kept at");
  }
  const Image premultiplied = frame.format() == QImage::Format_ARGB32_Premultiplied
                                  ? frame
                                  : frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (premultiplied.isNull()) return Fail(ErrorCode::TooLarge, "no memory for the kept frame");

  // The head of the entry; the rows follow it straight from the image.
  const std::size_t textBytes = identity.size() + key.packSource.size();
  QByteArray head(qsizetype(PixelOffset(textBytes)), '\0');
  auto* data = reinterpret_cast<unsigned char*>(head.data());
  std::memcpy(data, kMark, sizeof kMark);
  WriteLe32(data + 8, std::uint32_t(key.pixels.width()));
  WriteLe32(data + 12, std::uint32_t(key.pixels.height()));
  WriteLe32(data + 16, std::uint32_t(identity.size()));
  WriteLe32(data + 20, std::uint32_t(key.packSource.size()));
  std::memcpy(data + kFixedBytes, identity.data(), identity.size());
  std::memcpy(data + kFixedBytes + identity.size(), key.packSource.data(), key.packSource.size());
  const qsizetype rowBytes = qsizetype(key.pixels.width()) * 4;

  const std::string folder = ShownFramesFolder(cacheFolder);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error)
    return Fail(ErrorCode::WriteFailed, "the cache folder cannot be made: " + error.message());
  // Written beside its name and renamed over it, so that a reader never
  // finds half an entry under the name. The cache is worth no flush to disk:
  // an entry lost in a crash is made again.
  const std::string name = EntryName(identity);
  QTemporaryFile file(PathToQString(JoinPath(folder, {name})) + QStringLiteral(".XXXXXX"));
  file.setAutoRemove(false);
  if (!file.open()) return Fail(ErrorCode::WriteFailed, file.errorString().toStdString());
  bool written = file.write(head) == head.size();
  if (premultiplied.bytesPerLine() == rowBytes) {
    const qsizetype all = rowBytes * premultiplied.height();
    written =
        written && file.write(reinterpret_cast<const char*>(premultiplied.constBits()), all) == all;
  } else {
    for (int y = 0; written && y < premultiplied.height(); ++y) {
      written = file.write(reinterpret_cast<const char*>(premultiplied.constScanLine(y)),
                           rowBytes) == rowBytes;
    }
  }
  file.close();
  const std::string temporary = PathFromQString(file.fileName());
  if (!written) {
    std::filesystem::remove(temporary, error);
    return Fail(ErrorCode::WriteFailed, "the kept frame could not be written");
  }
  std::filesystem::rename(temporary, JoinPath(folder, {name}), error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return Fail(ErrorCode::WriteFailed, "the kept frame could not be named: " + error.message());
  }
  TrimShownFrames(folder, name);
  return {};
}

namespace {

bool SameKey(const ShownFrameKey& a, const ShownFrameKey& b) {
  return a.sizeFolder == b.sizeFolder && a.group == b.group && a.member == b.member &&
         a.pixels == b.pixels && a.packSource == b.packSource;
}

void WriteEntry(const UnwrittenShownFrames::Entry& entry) {
  // A frame not kept is only decoded again when it is next shown.
  static_cast<void>(KeepShownFrame(entry.cacheFolder, entry.key, entry.frame));
}

}  // namespace

void KeepShownFrameLater(UnwrittenShownFrames& unwritten, const std::string& cacheFolder,
                         const ShownFrameKey& key, Image frame) {
  std::vector<UnwrittenShownFrames::Entry>& entries = unwritten.entries;
  std::erase_if(entries, [&](const UnwrittenShownFrames::Entry& entry) {
    return entry.cacheFolder == cacheFolder && SameKey(entry.key, key);
  });
  if (entries.size() >= kMaxUnwrittenShownFrames) {
    WriteEntry(entries.front());
    entries.erase(entries.begin());
  }
  entries.push_back({cacheFolder, key, std::move(frame)});
}

void WriteShownFrames(UnwrittenShownFrames& unwritten) {
  // Taken out first: the list is empty again whatever a write does.
  const std::vector<UnwrittenShownFrames::Entry> entries = std::move(unwritten.entries);
  unwritten.entries.clear();
  for (const UnwrittenShownFrames::Entry& entry : entries) WriteEntry(entry);
}

Result<Image> ReadShownFrame(const std::string& cacheFolder, const ShownFrameKey& key,
                             const UnwrittenShownFrames* unwritten) {
  if (unwritten != nullptr) {
    for (const UnwrittenShownFrames::Entry& entry : unwritten->entries) {
      if (entry.cacheFolder == cacheFolder && SameKey(entry.key, key)) return entry.frame;
    }
  }
  return ReadShownFrame(cacheFolder, key);
}

}  // namespace lumenfold
