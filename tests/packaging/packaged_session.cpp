// Starts Lumenfold over the content of an installed tree as the program
// starts, and makes a creation as a person does: the photo button, a photo
// chosen in the dialog, Back. Prints where the project was saved.
//
//   packaged_session PROGRAM_FOLDER PHOTO
//
// Status 0 with the project's path on standard output; 1 when a step did
// not come about, with the step on standard error.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <cstdio>

#include "base/paths.h"
#include "base/text_codec.h"
#include "model/art.h"
#include "model/project_names.h"
#include "model/settings.h"
#include "support/scripted_services.h"
#include "ui/back_window.h"
#include "ui/create_screen_buttons.h"
#include "ui/main_menu_buttons.h"
#include "ui/program.h"
#include "ui/screen_widget.h"
#include "ui/window_set.h"

namespace lumenfold {
namespace {

int Fail(const char* step) {
  std::fprintf(stderr, "packaged_session: %s\n", step);
  return 1;
}

QPoint Middle(const HitRect& hit) {
  return {(hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2};
}

int Run(const std::string& programFolder, const std::string& photo) {
  testing::ScriptedServices services;
  Program program(services, SettingsStore(DefaultSettingsFile()), programFolder);
  LoadDisplaySettings(program.settingsStore, program.settings);
  LoadFolderSettings(program.settingsStore, program.programFolder, program.settings);
  program.labelFont = MakeLabelFont();
  program.messageFont = MakeMessageFont();
  program.splashImage = LoadImageFile(ArtPath(program.settings.installFolder, "SplashScreen.jpg"));
  if (program.splashImage.isNull()) return Fail("no splash picture in the installed content");

  Shell shell{program, nullptr, {}};
  CreateWindowSet(shell, {1024, 768});
  shell.windows.back->show();
  if (!QTest::qWaitForWindowExposed(shell.windows.back.get())) return Fail("no window");
  while (program.splashPending) QCoreApplication::processEvents();
  const std::optional<Image>& photoButton = program.art[Art::FramePhoto];
  if (!photoButton || photoButton->isNull()) return Fail("the main menu's art did not load");

  services.openFileAnswers.push_back(photo);
  QTest::mouseClick(shell.windows.mainMenu, Qt::LeftButton, {}, Middle(kMainMenuButtons[1].hit));
  if (shell.windows.current != ScreenId::Create || program.composition.photo.isNull()) {
    return Fail("the photo button did not start a creation with the photo");
  }
  QTest::mouseClick(shell.windows.create, Qt::LeftButton, {},
                    Middle(kCreateButtons[kCreateBack].hit));
  if (shell.windows.current != ScreenId::MainMenu) return Fail("Back did not return");
  const std::string project = JoinPath(ProjectFolderOf(program.settings.dataFolder),
                                       {ProjectFileName(program.composition.projectNumber)});
  if (!QFileInfo::exists(PathToQString(project))) return Fail("no project was saved");
  std::printf("%s\n", project.c_str());
  return 0;
}

}  // namespace
}  // namespace lumenfold

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return lumenfold::Run(argv[1], argv[2]);
}
