#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace lumenfold {

// One program run: the program first, then its arguments, each one whole
// (never a shell command line).
using CommandLine = std::vector<QString>;

struct WallpaperCommand {
  CommandLine arguments;
  // A helper step whose failure still leaves the picture set: a key that
  // older desktops lack, a cache that is cleared first.
  bool mayFail = false;
};

// What the commands are chosen from: the session's environment and the
// programs installed.
struct DesktopSession {
  QString currentDesktop;  // XDG_CURRENT_DESKTOP, names split by ':', e.g. "ubuntu:GNOME"
  QString sessionType;     // XDG_SESSION_TYPE: "x11", "wayland", "tty" or empty
  QString display;         // DISPLAY: set where an X server is reachable
  QString waylandDisplay;  // WAYLAND_DISPLAY
  // Whether a program can be found on PATH.
  std::function<bool(const QString& program)> isInstalled;
  // The xfconf properties holding each XFCE monitor's picture (those ending
  // in "/last-image"); asked on XFCE only.
  std::function<std::vector<QString>()> xfceLastImageProperties;
};

// The commands that make the picture file the desktop's wallpaper, run in
// order. Empty when no way is known for the session.
std::vector<WallpaperCommand> WallpaperCommands(const DesktopSession& session,
                                                const QString& picturePath);

}  // namespace lumenfold
