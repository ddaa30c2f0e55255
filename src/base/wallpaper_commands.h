#pragma once

#include <QString>
#include <functional>
#include <optional>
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
  // SWAYSOCK and HYPRLAND_INSTANCE_SIGNATURE: these compositors are known
  // by them where XDG_CURRENT_DESKTOP is not set (Debian's sway sets none).
  QString swaySocket;
  QString hyprlandSignature;
  // Whether a program can be found on PATH.
  std::function<bool(const QString& program)> isInstalled;
  // The xfconf properties holding each XFCE monitor's picture (those ending
  // in "/last-image"); asked on XFCE only.
  std::function<std::vector<QString>()> xfceLastImageProperties;
};

// The commands that make the picture file the desktop's wallpaper, run in
// order. Empty when no way is known for the session. The picture is made
// for the screen, so the tools that take a placement show it centred, as
// it is; the desktops with settings of their own keep the user's placement.
std::vector<WallpaperCommand> WallpaperCommands(const DesktopSession& session,
                                                const QString& picturePath);

// Where a wallpaper lasts only for the session (sway, Hyprland, feh,
// xwallpaper): the file of the desktop's own configuration and the line in
// it that sets the picture at every start.
struct SessionKeep {
  QString file;
  QString line;
};
std::optional<SessionKeep> SessionOnlyKeep(const DesktopSession& session,
                                           const QString& picturePath);

}  // namespace lumenfold
