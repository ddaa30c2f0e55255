// Saves one project in a process of its own with the size of every file it
// writes limited, so that a test can watch a save cut off half-way.
//
//   project_save_child INSTALL SETTINGS LIMIT kill|full PHOTOX FRAMECOUNTER
//
// "kill": a write past LIMIT bytes kills the process there and then.
// "full": such a write fails instead, as on a full disk, and the save goes on.

#include <sys/resource.h>

#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/image.h"
#include "model/project_store.h"
#include "support/scripted_services.h"
#include "ui/program.h"

int main(int argc, char** argv) {
  if (argc != 7) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  lumenfold::testing::ScriptedServices services;
  lumenfold::Program program(services, lumenfold::SettingsStore(argv[2]), argv[1]);
  lumenfold::KeepAllInFolder(program.settings, argv[1]);
  program.settings.jpegQuality = 75;
  program.settings.frameCounter = std::atoi(argv[6]);
  lumenfold::Composition& composition = program.composition;
  composition.photo = lumenfold::MakeBlankImage(300, 200, lumenfold::PixelFormat::Rgb24);
  composition.photo.fill(Qt::yellow);
  composition.photoPath = "/photos/child.jpg";
  composition.photoX = std::atoi(argv[5]);
  composition.projectNumber = 7;

  if (std::strcmp(argv[4], "full") == 0) std::signal(SIGXFSZ, SIG_IGN);
  const rlim_t limit = rlim_t(std::strtoull(argv[3], nullptr, 10));
  const rlimit fileSize = {limit, limit};
  if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) return 3;

  lumenfold::SaveProject(program.Creation(), program.art);
  // What the user was told, for the test to read.
  for (const auto& [title, text] : services.messages) {
    std::printf("%s|%s\n", title.toUtf8().constData(), text.simplified().toUtf8().constData());
  }
  return 0;
}
