#pragma once

#include <QByteArray>
#include <optional>
#include <string>

namespace lumenfold {

// Replaces the file in one step (a temporary file in the same folder, then a
// rename), so that a crash or a full disk leaves the previous file whole.
// When it fails, reason (if given) says why, as the system put it.
bool WriteFileAtomically(const std::string& path, const QByteArray& bytes,
                         std::string* reason = nullptr);

// The whole file, or nothing when it cannot be read.
std::optional<QByteArray> ReadWholeFile(const std::string& path);

bool FileExists(const std::string& path);
bool MakeFolder(const std::string& path);
// Creates exactly this folder (not its parents); false when it was there
// already or cannot be made, so a true result means this call made it.
bool CreateNewFolder(const std::string& path);
bool RemoveFile(const std::string& path);

}  // namespace lumenfold
