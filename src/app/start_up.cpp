#include "app/start_up.h"

#include <QSessionManager>

#include "app/stop_signals.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "base/paths.h"
#include "base/text_codec.h"
#include "base/version.h"
#include "model/art.h"
#include "model/command_line.h"
#include "model/creation_recovery.h"
#include "model/desktop_export.h"
#include "model/photo_loading.h"
#include "model/project_store.h"
#include "model/settings.h"
#include "model/ui_language.h"
#include "ui/back_window.h"
#include "ui/program.h"
#include "ui/program_translations.h"
#include "ui/qt_system_services.h"
#include "ui/screen_widget.h"
#include "ui/window_set.h"

namespace lumenfold {

namespace {

QStringList RawArguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

// Help and version are answered on standard output and end the run; a
// wrong command line gets the usage on standard error and status 2.
// Anything else runs the program.
std::optional<int> AnswerWithoutWindow(const Result<CommandLine>& line) {
  if (!line) {
    std::fprintf(stderr, "lumenfold: %s\n%s", line.Reason().c_str(), kProgramUsage);
    return 2;
  }
  switch (line->request) {
    case CommandLine::Request::Help:
      std::fputs(kProgramHelp, stdout);
      return 0;
    case CommandLine::Request::Version:
      std::fputs(VersionLine("lumenfold").c_str(), stdout);
      return 0;
    case CommandLine::Request::Run:
      break;
  }
  return std::nullopt;
}

// Qt ends a program whose display it cannot reach (no display server, one
// too busy to take the connection, a platform plugin that does not load)
// with an abort and a core dump. While the application object is made,
// that end is a plain error instead: Qt's words, then the program's own
// line on standard error, and status 1.
void EndPlainlyWithoutADisplay(QtMsgType type, const QMessageLogContext& context,
                               const QString& message) {
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  if (type != QtFatalMsg) return;
  const QByteArray display = qgetenv("DISPLAY");
  std::fprintf(stderr, "lumenfold: cannot open a window on the display \"%s\"\n",
               display.constData());
  std::fflush(stderr);
  std::_Exit(1);
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/%1x%1/apps/lumenfold.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace

int RunProgram(int argc, char** argv) {
  // Help and version need no display: answered before Qt connects to one.
  // Qt's own options (-platform, -style) are only known once it has taken
  // them out, so a line that does not parse yet is judged after that.
  if (const Result<CommandLine> early = ParseCommandLine(RawArguments(argc, argv));
      early && early->request != CommandLine::Request::Run) {
    return *AnswerWithoutWindow(early);
  }
  qInstallMessageHandler(EndPlainlyWithoutADisplay);
  QApplication app(argc, argv);
  // Once the display is there, Qt reports as it always does.
  qInstallMessageHandler(nullptr);
  QApplication::setApplicationName(QStringLiteral("Lumenfold"));
  QApplication::setApplicationVersion(QString::fromLatin1(kVersionNumber));
  // The window's icon (_NET_WM_ICON on X11); Wayland desktops find it
  // through the desktop entry this names.
  QGuiApplication::setDesktopFileName(QStringLiteral("lumenfold"));
  QApplication::setWindowIcon(ProgramIcon());
  const Result<CommandLine> line = ParseCommandLine(QApplication::arguments());
  if (const std::optional<int> status = AnswerWithoutWindow(line)) return *status;

  QtSystemServices services;
  Program program(services, SettingsStore(DefaultSettingsFile()),
                  PathFromQString(QApplication::applicationDirPath()) + "/");
  LoadDisplaySettings(program.settingsStore, program.settings);
  LoadFolderSettings(program.settingsStore, program.programFolder, program.settings);
  RemoveInterruptedSaves(program.settings.dataFolder);
  program.uiLanguage = SystemUiLanguage();
  // Before any window: screens take their words as they are made.
  ProgramTranslations translations;
  if (const Status installed =
          translations.Install(program.uiLanguage, program.settings.installFolder);
      !installed) {
    std::fprintf(stderr, "lumenfold: some words stay English: %s\n", installed.Reason().c_str());
  }
  program.wallpaperFile = DefaultWallpaperFile();
  program.recovery.SetFile(DefaultRecoveryFile());
  program.startPhoto = line->photo;
  program.labelFont = MakeLabelFont();
  program.messageFont = MakeMessageFont();

  Shell shell{program, &services, {}};
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize desktop = screen != nullptr ? screen->size() : kStageSize;
  CreateWindowSet(shell, desktop);
  services.SetDialogParent(shell.windows.back.get());

  // Every way the program is told to end keeps an open creation: the
  // window's close (BackWindow), a stop signal, and the session's end,
  // which asks for the save first and may quit without a close.
  const StopSignals stopSignals([&shell] { ExitProgram(shell); });
  QObject::connect(&app, &QGuiApplication::commitDataRequest, [&shell](QSessionManager&) {
    KeepOrDiscardRecovery(shell.program, SaveOpenCreation(shell));
  });
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [&shell] { EndTheRun(shell); });

  if (program.settings.fullScreen) {
    shell.windows.back->showFullScreen();
  } else {
    shell.windows.back->show();
  }
  // The keyboard belongs to the program from the start, also where no
  // window manager hands it over.
  shell.windows.back->activateWindow();
  // The splash is always a loose file (no pack is open yet), in the UI
  // language where there is one.
  program.splashImage = LoadSplash(program.settings.installFolder, program.uiLanguage);
  program.composition.printSize = PrintSize::Size6X4;

  return QApplication::exec();
}

}  // namespace lumenfold
