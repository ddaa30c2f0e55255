/*
 * Builds the program's long-lived objects on the stack, fills the program state from stored
 * settings and the command line, creates the windows and then hands control to Qt's event loop
 * until it exits. The application object comes first because fonts, screens and widgets depend on
 * it. Locals are destroyed in reverse order, so the shell goes before the program, the services
 * and the application.
 */
#include "app/start_up.h"

#include <QApplication>
#include <QScreen>

#include "base/paths.h"
#include "base/text_codec.h"
#include "base/version.h"
#include "model/art.h"
#include "model/desktop_export.h"
#include "model/photo_loading.h"
#include "model/settings.h"
#include "ui/back_window.h"
#include "ui/program.h"
#include "ui/qt_system_services.h"
#include "ui/screen_widget.h"
#include "ui/window_set.h"

namespace lumenfold {

int RunProgram(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lumenfold"));
  QApplication::setApplicationVersion(QString::fromLatin1(kVersionNumber));

  QtSystemServices services;
  Program program(services, SettingsStore(DefaultSettingsFile()),
                  PathFromQString(QApplication::applicationDirPath()) + "/");
  LoadDisplaySettings(program.settingsStore, program.settings);
  LoadFolderSettings(program.settingsStore, program.programFolder, program.settings);
  program.wallpaperFile = DefaultWallpaperFile();
  // Qt has already removed the options it handles itself from this list.
  program.startPhoto = PhotoFromArguments(QApplication::arguments());
  program.labelFont = MakeLabelFont();
  program.messageFont = MakeMessageFont();

  Shell shell{program, &services, {}};
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen the windows are laid out for the stage size.
  const QSize desktop = screen != nullptr ? screen->size() : kStageSize;
  CreateWindowSet(shell, desktop);
  services.SetDialogParent(shell.windows.back.get());

  if (program.settings.fullScreen) {
    shell.windows.back->showFullScreen();
  } else {
    shell.windows.back->show();
  }
  // The splash is always the loose file: no pack is open yet.
  program.splashImage = LoadImageFile(ArtPath(program.settings.installFolder, "SplashScreen.jpg"));
  program.composition.printSize = PrintSize::Size6X4;

  return QApplication::exec();
}

}  // namespace lumenfold
