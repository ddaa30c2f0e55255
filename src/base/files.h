#pragma once

#include <QByteArray>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace lumenfold {

// Replaces the file in one step (a temporary file in the same folder, then a
// rename), so that a crash or a full disk leaves the previous file whole.
// When it fails, the reason says why, as the system put it.
[[nodiscard]] Status WriteFileAtomically(const std::string& path, const QByteArray& bytes);

// Whether name is one of the temporary files WriteFileAtomically makes on
// its way to finalName ("frame_00007.jpg.zLNiID" for "frame_00007.jpg"):
// the final name, a dot and six letters. A write killed before its rename
// leaves such a file behind; finalName tells what it was meant to become.
bool IsAtomicWriteLeftover(std::string_view name, std::string* finalName = nullptr);

// A write through a symbolic link replaces the file it points at, wherever
// that is. This turns a link at path into a regular file of its own that
// holds a copy of what the link pointed at (nothing when it pointed at no
// regular file), replaced in one step so that a crash leaves either the link
// or the copy. A path that is not a link is left alone.
Status ReplaceLinkWithFile(const std::string& path);

// Removes the regular files directly in folder whose names isLeftover
// accepts and that nobody has written to for at least minimumAge (a running
// copy of the program may be writing a fresh one). Links, folders and every
// other name stay. Returns how many were removed.
int RemoveLeftoverFiles(const std::string& folder,
                        const std::function<bool(std::string_view)>& isLeftover,
                        std::chrono::seconds minimumAge);

// A regular file open for reading; the descriptor is closed with the object
// unless it has been released.
class RegularFile {
 public:
  RegularFile(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  int Descriptor() const { return descriptor_; }
  // The size when it was opened.
  std::uint64_t Size() const { return size_; }
  // Hands the descriptor over to the caller, who closes it.
  int Release();

 private:
  int descriptor_ = -1;
  std::uint64_t size_ = 0;
};

// Opens a path for reading only when it is a regular file. The open does not
// block (a FIFO without a writer would stall a plain open), and anything but
// a regular file is refused, so no device or pipe can hang or flood a reader.
// Fails with NotFound (missing, or an empty path), NoPermission,
// NotRegularFile (a folder, FIFO, device or socket) or ReadFailed.
[[nodiscard]] Result<RegularFile> OpenRegularFile(const std::string& path);

// The whole of a regular file of at most maxBytes bytes. A larger file is
// refused before anything is read; one that grows past the limit while it
// is read is refused too (TooLarge); otherwise it fails as OpenRegularFile
// does, or with ReadFailed.
[[nodiscard]] Result<QByteArray> ReadRegularFile(const std::string& path, std::uint64_t maxBytes);

// The first bytes of a regular file: at most maxBytes, fewer when the file
// is shorter (enough to tell a file's format).
[[nodiscard]] Result<QByteArray> ReadRegularFileStart(const std::string& path,
                                                      std::size_t maxBytes);

bool FileExists(const std::string& path);
// Creates the folder and any missing folder above it. A failure names the
// level the system refused and its reason ("Permission denied").
Status MakeFolder(const std::string& path);
// Creates exactly this folder (not its parents). It fails when the folder
// was there already (WriteFailed, "File exists") or cannot be made, so a
// success means this call made it.
[[nodiscard]] Status CreateNewFolder(const std::string& path);
// Removes one file (or link). A failure says why, as the system put it:
// NotFound when nothing is there.
[[nodiscard]] Status RemoveFile(const std::string& path);

}  // namespace lumenfold
