// Starts and saves creations in a process of its own, so that a test can
// run two of them against one install folder and one settings file.
//
//   project_counter_child INSTALL SETTINGS COUNT
//
// Prints each project number it was handed, one a line.

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "base/image.h"
#include "model/creation_start.h"
#include "model/project_store.h"
#include "support/scripted_services.h"
#include "ui/program.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  lumenfold::testing::ScriptedServices services;
  lumenfold::Program program(services, lumenfold::SettingsStore(argv[2]), argv[1]);
  lumenfold::KeepAllInFolder(program.settings, argv[1]);
  program.settings.jpegQuality = 75;
  const int count = std::atoi(argv[3]);
  for (int i = 0; i < count; ++i) {
    lumenfold::BeginFrameFirstCreation(program.Creation());
    lumenfold::Composition& composition = program.composition;
    composition.photo = lumenfold::MakeBlankImage(30, 20, lumenfold::PixelFormat::Rgb24);
    composition.photo.fill(Qt::yellow);
    lumenfold::SaveProject(program.Creation(), program.art);
    std::printf("%d\n", int(composition.projectNumber));
  }
  return 0;
}
