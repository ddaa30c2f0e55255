#pragma once

#include <string>
#include <vector>

#include <QByteArray>

namespace lumenfold::content {

struct GenerateOptions {
  int threads = 0;       // 0: one per processor
  bool artOnly = false;  // only the art folder (for quick looks at the screens)
  // When set, receives the path under outDir of every file written, so
  // that an install can take exactly the content and nothing else.
  std::vector<std::string>* written = nullptr;
};

// Writes the whole installation content under outDir: "GameArt" with the
// art pack and the loose files, and the four frame library size folders.
// False, with the reason in error, when something could not be written.
bool GenerateContent(const std::string& outDir, const GenerateOptions& options, std::string* error);

// What an earlier run listed (previousList: one path under outDir a line)
// and this one did not write goes: a renamed or dropped group. The index
// the program built for a dropped pack goes with it, then the folders left
// empty; nothing else in outDir is touched, and no listed path may leave it.
void RemoveStaleContent(const std::string& outDir, const QByteArray& previousList,
                        const std::vector<std::string>& written);

// Every screen's background with its buttons drawn at their places, once
// at rest and once with every second art, as PNG files in outDir.
bool WriteScreenPreviews(const std::string& outDir, std::string* error);

// One frame of the library at a print size ("6X4", ...) over a sample
// photo, at full print resolution, as a PNG: for a close look.
bool WriteFramePicture(const std::string& group, const std::string& frame, const std::string& size,
                       const std::string& outFile, std::string* error);

}  // namespace lumenfold::content
