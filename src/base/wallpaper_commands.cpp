#include "base/wallpaper_commands.h"

#include <QStringList>
#include <QUrl>

namespace lumenfold {

namespace {

QString Text(const char* text) {
  return QString::fromLatin1(text);
}

WallpaperCommand Run(std::initializer_list<QString> arguments, bool mayFail = false) {
  return {CommandLine(arguments), mayFail};
}

// swaymsg joins its arguments into one sway command, which sway splits at
// blanks, ',' and ';' outside double quotes: the path goes in quotes.
QString SwayQuoted(QString path) {
  path.replace(u'\\', Text("\\\\"));
  path.replace(u'"', Text("\\\""));
  return u'"' + path + u'"';
}

// A session drawn by an X server and no Wayland compositor: the root
// window is the desktop, unless a desktop named in XDG_CURRENT_DESKTOP
// draws its own.
bool IsX11Session(const DesktopSession& session) {
  const QString type = session.sessionType.toLower();
  if (type == Text("x11")) return true;
  return type != Text("wayland") && session.waylandDisplay.isEmpty() && !session.display.isEmpty();
}

// How the session's wallpaper is set.
enum class Way {
  None,
  Gnome,
  Cinnamon,
  Mate,
  Xfce,
  Lxqt,
  Lxde,
  Kde,
  Sway,
  Hyprland,
  Feh,
  Xwallpaper
};

Way ChooseWay(const DesktopSession& session) {
  const QStringList names = session.currentDesktop.toUpper().split(u':', Qt::SkipEmptyParts);
  auto is = [&names](const char* name) { return names.contains(Text(name)); };
  if (is("GNOME") || is("UNITY") || is("BUDGIE") || is("PANTHEON") || is("UBUNTU")) {
    return Way::Gnome;
  }
  if (is("X-CINNAMON") || is("CINNAMON")) return Way::Cinnamon;
  if (is("MATE")) return Way::Mate;
  if (is("XFCE")) return Way::Xfce;
  if (is("LXQT")) return Way::Lxqt;
  if (is("LXDE")) return Way::Lxde;
  if (is("KDE")) return Way::Kde;
  if (is("SWAY")) return Way::Sway;
  if (is("HYPRLAND")) return Way::Hyprland;
  if (names.isEmpty()) {
    if (!session.swaySocket.isEmpty()) return Way::Sway;
    if (!session.hyprlandSignature.isEmpty()) return Way::Hyprland;
  }
  if (IsX11Session(session) && session.isInstalled) {
    if (session.isInstalled(Text("feh"))) return Way::Feh;
    if (session.isInstalled(Text("xwallpaper"))) return Way::Xwallpaper;
  }
  return Way::None;
}

}  // namespace

std::vector<WallpaperCommand> WallpaperCommands(const DesktopSession& session,
                                                const QString& picturePath) {
  const QString& path = picturePath;
  const QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
  const QString gsettings = Text("gsettings");
  const QString set = Text("set");

  switch (ChooseWay(session)) {
    case Way::Gnome: {
      const QString schema = Text("org.gnome.desktop.background");
      // The dark-style picture came with GNOME 42; older desktops lack the key.
      return {Run({gsettings, set, schema, Text("picture-uri"), uri}),
              Run({gsettings, set, schema, Text("picture-uri-dark"), uri}, true)};
    }
    case Way::Cinnamon:
      return {
          Run({gsettings, set, Text("org.cinnamon.desktop.background"), Text("picture-uri"), uri})};
    case Way::Mate:
      return {Run({gsettings, set, Text("org.mate.background"), Text("picture-filename"), path})};
    case Way::Xfce: {
      std::vector<WallpaperCommand> commands;
      if (!session.xfceLastImageProperties) return commands;
      for (const QString& property : session.xfceLastImageProperties()) {
        commands.push_back(Run({Text("xfconf-query"), Text("-c"), Text("xfce4-desktop"), Text("-p"),
                                property, Text("-s"), path}));
      }
      return commands;
    }
    case Way::Lxqt:
      return {Run({Text("pcmanfm-qt"), Text("--set-wallpaper"), path})};
    case Way::Lxde:
      return {Run({Text("pcmanfm"), Text("--set-wallpaper"), path})};
    case Way::Kde: {
      // Plasma keeps showing its cached picture when the same file name is
      // set again, so the picture is first cleared, then set.
      const QString script = Text(
          "var all = desktops(); for (var i = 0; i < all.length; i++) { var d = all[i]; "
          "d.wallpaperPlugin = 'org.kde.image'; "
          "d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General']; "
          "d.writeConfig('Image', ''); }");
      return {Run({Text("dbus-send"), Text("--session"), Text("--dest=org.kde.plasmashell"),
                   Text("--type=method_call"), Text("/PlasmaShell"),
                   Text("org.kde.PlasmaShell.evaluateScript"), Text("string:") + script},
                  true),
              Run({Text("plasma-apply-wallpaperimage"), path})};
    }
    case Way::Sway:
      return {Run({Text("swaymsg"), Text("output"), Text("*"), Text("bg"), SwayQuoted(path),
                   Text("center")})};
    case Way::Hyprland: {
      // hyprpaper keeps every preloaded picture by its path: pictures no
      // monitor shows are dropped first, so a file written again is read
      // again.
      const QString hyprctl = Text("hyprctl");
      const QString hyprpaper = Text("hyprpaper");
      return {Run({hyprctl, hyprpaper, Text("unload"), Text("all")}, true),
              Run({hyprctl, hyprpaper, Text("preload"), path}),
              Run({hyprctl, hyprpaper, Text("wallpaper"), u',' + path})};
    }
    case Way::Feh:
      return {Run({Text("feh"), Text("--bg-center"), path})};
    case Way::Xwallpaper:
      return {Run({Text("xwallpaper"), Text("--center"), path})};
    case Way::None:
      break;
  }
  return {};
}

std::optional<SessionKeep> SessionOnlyKeep(const DesktopSession& session,
                                           const QString& picturePath) {
  switch (ChooseWay(session)) {
    case Way::Sway:
      return SessionKeep{Text("~/.config/sway/config"),
                         Text("output * bg ") + SwayQuoted(picturePath) + Text(" center")};
    case Way::Hyprland:
      return SessionKeep{Text("~/.config/hypr/hyprpaper.conf"),
                         Text("preload = ") + picturePath + Text("\nwallpaper = ,") + picturePath};
    case Way::Feh:
      // feh writes the command it ran into ~/.fehbg.
      return SessionKeep{Text("~/.xsessionrc (or your window manager's start-up file)"),
                         Text("~/.fehbg &")};
    case Way::Xwallpaper:
      return SessionKeep{Text("~/.xsessionrc (or your window manager's start-up file)"),
                         Text("xwallpaper --center '") +
                             QString(picturePath).replace(Text("'"), Text("'\\''")) + Text("'")};
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace lumenfold
