#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "content.h"

// lumenfold-content OUTDIR            the whole installation content
// lumenfold-content --preview OUTDIR  pictures of every screen with its buttons
int main(int argc, char** argv) {
  // Drawing only: no window is ever shown.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const bool preview = argc == 3 && std::strcmp(argv[1], "--preview") == 0;
  if (argc != 2 && !preview) {
    std::fprintf(stderr, "usage: lumenfold-content [--preview] OUTDIR\n");
    return 2;
  }
  const std::string outDir = argv[argc - 1];
  std::string error;
  const bool done = preview ? lumenfold::content::WriteScreenPreviews(outDir, &error)
                            : lumenfold::content::GenerateContent(outDir, {}, &error);
  if (!done) {
    std::fprintf(stderr, "lumenfold-content: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
