#include <gtest/gtest.h>

#include <QStringList>

#include "base/wallpaper_commands.h"

namespace lumenfold {
namespace {

const QString kPath = QStringLiteral("/home/me/.local/share/Lumenfold/FrameWallpaper.bmp");
const QString kUri = QStringLiteral("file:///home/me/.local/share/Lumenfold/FrameWallpaper.bmp");

struct Session {
  const char* desktop = "";
  const char* type = "";
  const char* display = "";
  const char* wayland = "";
  const char* installed = "";  // the programs on PATH, split by blanks
  const char* swaySocket = "";
  const char* hyprlandSignature = "";
};

DesktopSession Make(const Session& s, std::vector<QString> xfceProperties = {}) {
  DesktopSession session;
  session.currentDesktop = QString::fromLatin1(s.desktop);
  session.sessionType = QString::fromLatin1(s.type);
  session.display = QString::fromLatin1(s.display);
  session.waylandDisplay = QString::fromLatin1(s.wayland);
  session.swaySocket = QString::fromLatin1(s.swaySocket);
  session.hyprlandSignature = QString::fromLatin1(s.hyprlandSignature);
  const QStringList installed = QString::fromLatin1(s.installed).split(u' ', Qt::SkipEmptyParts);
  session.isInstalled = [installed](const QString& program) { return installed.contains(program); };
  session.xfceLastImageProperties = [xfceProperties] { return xfceProperties; };
  return session;
}

// Each command as one line: "!" before a step that may fail, arguments in [].
std::vector<QString> Lines(const std::vector<WallpaperCommand>& commands) {
  std::vector<QString> lines;
  for (const WallpaperCommand& command : commands) {
    QString line = command.mayFail ? QStringLiteral("!") : QString();
    // The brackets make argument borders visible: a path wrongly split at a blank would show as
    // two pairs.
    for (const QString& argument : command.arguments) line += u'[' + argument + u']';
    lines.push_back(line);
  }
  return lines;
}

std::vector<QString> LinesFor(const Session& session, const QString& path = kPath) {
  return Lines(WallpaperCommands(Make(session), path));
}

TEST(WallpaperCommandsTest, EachDesktopGetsItsOwnArgumentVectors) {
  const QString gnome = QStringLiteral("[gsettings][set][org.gnome.desktop.background]");
  const std::vector<QString> gnomeLines = {gnome + "[picture-uri][" + kUri + "]",
                                           "!" + gnome + "[picture-uri-dark][" + kUri + "]"};
  const std::vector<QString> cinnamon = {
      "[gsettings][set][org.cinnamon.desktop.background][picture-uri][" + kUri + "]"};
  struct Case {
    const char* desktop;
    std::vector<QString> lines;
  };
  const Case cases[] = {
      {"ubuntu:GNOME", gnomeLines},
      {"GNOME-Flashback:GNOME", gnomeLines},
      {"Unity", gnomeLines},
      {"Budgie:GNOME", gnomeLines},
      {"Pantheon", gnomeLines},
      {"X-Cinnamon", cinnamon},
      {"Cinnamon", cinnamon},
      {"MATE", {"[gsettings][set][org.mate.background][picture-filename][" + kPath + "]"}},
      {"LXQt", {"[pcmanfm-qt][--set-wallpaper][" + kPath + "]"}},
      {"LXDE", {"[pcmanfm][--set-wallpaper][" + kPath + "]"}},
      {"sway", {"[swaymsg][output][*][bg][\"" + kPath + "\"][center]"}},
      {"Hyprland",
       {"![hyprctl][hyprpaper][unload][all]", "[hyprctl][hyprpaper][preload][" + kPath + "]",
        "[hyprctl][hyprpaper][wallpaper][," + kPath + "]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desktop);
    // The session type and what is installed do not change a named desktop.
    EXPECT_EQ(LinesFor({c.desktop, "wayland", ":0", "wayland-0", "feh"}), c.lines);
    EXPECT_EQ(LinesFor({c.desktop, "x11", ":0", "", "feh"}), c.lines);
  }

  const std::vector<QString> kde = LinesFor({"KDE", "wayland"});
  ASSERT_EQ(kde.size(), 2u);
  EXPECT_TRUE(kde[0].startsWith(QStringLiteral("![dbus-send][--session]"))) << kde[0].toStdString();
  EXPECT_TRUE(kde[0].contains(QStringLiteral("writeConfig('Image', '')")));
  EXPECT_EQ(kde[1], "[plasma-apply-wallpaperimage][" + kPath + "]");
}

// One command comes out per listed property, in the order listed, and the monitor's name is passed
// on as it stands, whether "monitor0" or "monitorHDMI-1".
TEST(WallpaperCommandsTest, XfceSetsTheLastImageOfEveryMonitor) {
  const QString monitor0 = QStringLiteral("/backdrop/screen0/monitor0/workspace0/last-image");
  const QString monitor1 = QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace0/last-image");
  const auto lines = Lines(WallpaperCommands(Make({"XFCE"}, {monitor0, monitor1}), kPath));
  const QString prefix = QStringLiteral("[xfconf-query][-c][xfce4-desktop][-p]");
  EXPECT_EQ(lines, (std::vector<QString>{prefix + "[" + monitor0 + "][-s][" + kPath + "]",
                                         prefix + "[" + monitor1 + "][-s][" + kPath + "]"}));
  // Without a monitor listed there is nothing to set.
  EXPECT_TRUE(WallpaperCommands(Make({"XFCE"}), kPath).empty());
}

TEST(WallpaperCommandsTest, X11WindowManagersTakeTheRootWindowToolThatIsInstalled) {
  const std::vector<QString> feh = {"[feh][--bg-center][" + kPath + "]"};
  const std::vector<QString> xwallpaper = {"[xwallpaper][--center][" + kPath + "]"};
  struct Case {
    Session session;
    std::vector<QString> lines;
  };
  const Case cases[] = {
      {{"i3", "x11", ":0", "", "feh xwallpaper"}, feh},
      {{"i3", "x11", ":0", "", "xwallpaper"}, xwallpaper},
      {{"i3", "x11", ":0", ""}, {}},
      {{"bspwm", "x11", ":1", "", "feh"}, feh},
      // Started with startx: a console session that runs an X server.
      {{"", "tty", ":0", "", "feh"}, feh},
      {{"", "", ":0", "", "xwallpaper"}, xwallpaper},
      // The X server of a Wayland compositor shows no root window.
      {{"river", "wayland", ":0", "wayland-1", "feh"}, {}},
      {{"", "tty", ":0", "wayland-1", "feh"}, {}},
      // No display at all.
      {{"", "tty", "", "", "feh"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.session.desktop) + "/" + c.session.type + "/" + c.session.display +
                 "/" + c.session.wayland);
    EXPECT_EQ(LinesFor(c.session), c.lines);
  }
}

// The second session is default constructed, so it lacks even the lookups that Make() fills in;
// the answer must still be an empty list.
TEST(WallpaperCommandsTest, UnknownDesktopsHaveNoWay) {
  EXPECT_TRUE(WallpaperCommands(Make({"Unheard-of", "wayland", "", "wayland-0"}), kPath).empty());
  EXPECT_TRUE(WallpaperCommands(DesktopSession{}, kPath).empty());
}

TEST(WallpaperCommandsTest, PathsWithBlanksAndQuotesStayOneArgument) {
  const QString odd = QStringLiteral("/tmp/a b'c \"d\" \\e;f,g/FrameWallpaper.bmp");
  EXPECT_EQ(LinesFor({"MATE"}, odd).front(),
            "[gsettings][set][org.mate.background][picture-filename][" + odd + "]");
  EXPECT_EQ(LinesFor({"", "x11", ":0", "", "feh"}, odd).front(), "[feh][--bg-center][" + odd + "]");
  // The file URI carries the path percent-encoded.
  const QString uri = WallpaperCommands(Make({"GNOME"}), odd).front().arguments.back();
  EXPECT_EQ(uri, QStringLiteral("file:///tmp/a%20b'c%20%22d%22%20%5Ce;f,g/FrameWallpaper.bmp"));
  // sway splits its command at blanks, ',' and ';' outside quotes: the path
  // is quoted, its own quotes and backslashes escaped.
  EXPECT_EQ(WallpaperCommands(Make({"sway"}), odd).front().arguments[4],
            QStringLiteral("\"/tmp/a b'c \\\"d\\\" \\\\e;f,g/FrameWallpaper.bmp\""));
}

TEST(WallpaperCommandsTest, SwayAndHyprlandAreKnownByTheirSocketsWithoutADesktopName) {
  const std::vector<QString> sway = LinesFor({"SWAY", "wayland"});
  const std::vector<QString> hyprland = LinesFor({"Hyprland", "wayland"});
  EXPECT_EQ(LinesFor({"", "wayland", "", "wayland-1", "", "/run/user/1000/sway-ipc.sock"}), sway);
  EXPECT_EQ(LinesFor({"", "wayland", "", "wayland-1", "", "", "v0_1712"}), hyprland);
  // A named desktop decides, whatever else is in the environment.
  EXPECT_NE(LinesFor({"GNOME", "wayland", "", "wayland-1", "", "/run/sway.sock"}), sway);
  EXPECT_TRUE(LinesFor({"", "wayland", "", "wayland-1"}).empty());
}

TEST(WallpaperCommandsTest, SetsThatLastOnlyForTheSessionNameTheLineThatKeepsThem) {
  struct Case {
    Session session;
    const char* file;  // empty: the desktop keeps the picture itself
    QString line;
  };
  const Case cases[] = {
      {{"", "wayland", "", "wayland-1", "", "/run/sway.sock"},
       "~/.config/sway/config",
       "output * bg \"" + kPath + "\" center"},
      {{"Hyprland", "wayland"},
       "~/.config/hypr/hyprpaper.conf",
       "preload = " + kPath + "\nwallpaper = ," + kPath},
      {{"i3", "x11", ":0", "", "feh"}, "~/.xsessionrc", "~/.fehbg &"},
      {{"i3", "x11", ":0", "", "xwallpaper"},
       "~/.xsessionrc",
       "xwallpaper --center '" + kPath + "'"},
      {{"GNOME", "wayland"}, "", ""},
      {{"KDE", "x11", ":0"}, "", ""},
      {{"", "tty"}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.session.desktop) + "/" + c.session.installed);
    const std::optional<SessionKeep> keep = SessionOnlyKeep(Make(c.session), kPath);
    if (std::string_view(c.file).empty()) {
      EXPECT_FALSE(keep);
      continue;
    }
    ASSERT_TRUE(keep);
    EXPECT_TRUE(keep->file.startsWith(QString::fromLatin1(c.file))) << keep->file.toStdString();
    EXPECT_EQ(keep->line, c.line);
  }
  // A quote in the path stays quoted for the shell.
  const std::optional<SessionKeep> quoted =
      SessionOnlyKeep(Make({"i3", "x11", ":0", "", "xwallpaper"}), QStringLiteral("/a/it's.png"));
  ASSERT_TRUE(quoted);
  EXPECT_EQ(quoted->line, QStringLiteral("xwallpaper --center '/a/it'\\''s.png'"));
}

}  // namespace
}  // namespace lumenfold
