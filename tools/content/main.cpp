#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/files.h"
#include "content.h"

// lumenfold-content OUTDIR [--list FILE]  the whole installation content; FILE
//                                         receives the paths written, one a
//                                         line; what the list held before and
//                                         this run did not write is removed
// lumenfold-content --preview OUTDIR      pictures of every screen with its buttons
// lumenfold-content --frame GROUP FRAME SIZE OUT.png
//                                         one frame at full print resolution
int main(int argc, char** argv) {
  // Drawing only: no window is ever shown.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc == 6 && std::strcmp(argv[1], "--frame") == 0) {
    std::string error;
    if (!lumenfold::content::WriteFramePicture(argv[2], argv[3], argv[4], argv[5], &error)) {
      std::fprintf(stderr, "lumenfold-content: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  const bool preview = argc == 3 && std::strcmp(argv[1], "--preview") == 0;
  const bool listed = argc == 4 && std::strcmp(argv[2], "--list") == 0;
  if (argc != 2 && !preview && !listed) {
    std::fprintf(stderr,
                 "usage: lumenfold-content OUTDIR [--list FILE] | --preview OUTDIR\n"
                 "       lumenfold-content --frame GROUP FRAME SIZE OUT.png\n");
    return 2;
  }
  const std::string outDir = argv[preview ? 2 : 1];
  std::string error;
  std::vector<std::string> written;
  lumenfold::content::GenerateOptions options;
  if (listed) options.written = &written;
  const bool done = preview ? lumenfold::content::WriteScreenPreviews(outDir, &error)
                            : lumenfold::content::GenerateContent(outDir, options, &error);
  if (!done) {
    std::fprintf(stderr, "lumenfold-content: %s\n", error.c_str());
    return 1;
  }
  if (listed) {
    // A list from an earlier run names what it wrote, so that its leftovers go.
    constexpr std::uint64_t kListLimit = 1 << 20;
    // Without a readable list there is nothing known to remove.
    if (const lumenfold::Result<QByteArray> previous =
            lumenfold::ReadRegularFile(argv[3], kListLimit)) {
      lumenfold::content::RemoveStaleContent(outDir, *previous, written);
    }
    QByteArray list;
    for (const std::string& path : written) list += QByteArray::fromStdString(path) + '\n';
    if (!lumenfold::WriteFileAtomically(argv[3], list)) {
      std::fprintf(stderr, "lumenfold-content: cannot write %s\n", argv[3]);
      return 1;
    }
  }
  return 0;
}
