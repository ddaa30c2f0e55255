// The wallpaper of the Qt services: the running desktop's own commands.

#include <QByteArray>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStandardPaths>

#include "base/text_codec.h"
#include "base/wallpaper_commands.h"
#include "ui/qt_system_services.h"

namespace lumenfold {

namespace {

// Runs a desktop command without a shell and waits briefly for it: whether
// it started and exited with status 0 in that time.
bool RunCommand(const CommandLine& command) {
  if (command.empty()) return false;
  QProcess process;
  process.setProgram(command.front());
  process.setArguments(QStringList(command.begin() + 1, command.end()));
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start();
  if (!process.waitForStarted(2000)) return false;
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(1000);
    return false;
  }
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

std::vector<QString> XfceLastImageProperties() {
  QProcess process;
  process.start(QStringLiteral("xfconf-query"),
                {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-l")});
  if (!process.waitForStarted(2000) || !process.waitForFinished(5000)) return {};
  std::vector<QString> properties;
  for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
    const QString property = QString::fromUtf8(line).trimmed();
    if (property.endsWith(QStringLiteral("/last-image"))) properties.push_back(property);
  }
  return properties;
}

// The session as this process's environment and PATH show it.
DesktopSession CurrentDesktopSession() {
  const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  DesktopSession session;
  session.currentDesktop = environment.value(QStringLiteral("XDG_CURRENT_DESKTOP"));
  session.sessionType = environment.value(QStringLiteral("XDG_SESSION_TYPE"));
  session.display = environment.value(QStringLiteral("DISPLAY"));
  session.waylandDisplay = environment.value(QStringLiteral("WAYLAND_DISPLAY"));
  session.swaySocket = environment.value(QStringLiteral("SWAYSOCK"));
  session.hyprlandSignature = environment.value(QStringLiteral("HYPRLAND_INSTANCE_SIGNATURE"));
  session.isInstalled = [](const QString& program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
  };
  session.xfceLastImageProperties = XfceLastImageProperties;
  return session;
}

// Runs the commands in order until one that may not fail does.
WallpaperOutcome RunWallpaperCommands(const std::vector<WallpaperCommand>& commands) {
  if (commands.empty()) return WallpaperOutcome::NoWayKnown;
  for (const WallpaperCommand& command : commands) {
    if (!RunCommand(command.arguments) && !command.mayFail) return WallpaperOutcome::CommandFailed;
  }
  return WallpaperOutcome::Set;
}

}  // namespace

WallpaperSet QtSystemServices::SetWallpaper(const std::string& picturePath) {
  const DesktopSession session = CurrentDesktopSession();
  const QString path = PathToQString(picturePath);
  const WallpaperOutcome outcome = RunWallpaperCommands(WallpaperCommands(session, path));
  if (outcome != WallpaperOutcome::Set) return outcome;
  if (const std::optional<SessionKeep> keep = SessionOnlyKeep(session, path)) {
    return {outcome, keep->file, keep->line};
  }
  return outcome;
}

QSize QtSystemServices::PrimaryScreenPixels() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  return (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize();
}

}  // namespace lumenfold
