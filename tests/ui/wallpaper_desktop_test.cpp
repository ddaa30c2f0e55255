#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "base/files.h"
#include "base/text_codec.h"
#include "model/desktop_export.h"
#include "model/wallpaper_export.h"
#include "support/file_contents.h"
#include "support/output_fixtures.h"
#include "support/temp_install.h"
#include "ui/qt_system_services.h"

namespace lumenfold {
namespace {

using testing::CompositionAt;
using testing::ReadWholeFile;
using testing::TempInstall;

// A desktop made of fake programs: a PATH folder of small scripts that
// append their name and arguments to a log, and the session's environment
// variables, all put back afterwards.
class FakeDesktop {
 public:
  // Saves before it changes anything, so objects may nest: an inner one puts back what the outer
  // one had set. PATH holds just the fake folder, which keeps the machine's own gsettings or feh
  // from being found through it.
  FakeDesktop() {
    for (const char* name : kVariables) saved_.emplace_back(name, qgetenv(name));
    QDir().mkpath(Bin());
    qputenv("PATH", Bin().toLocal8Bit());
    for (const char* name : kVariables) {
      if (std::string_view(name) != "PATH") qunsetenv(name);
    }
  }
  ~FakeDesktop() {
    for (const auto& [name, value] : saved_) {
      // A variable that was unset reads as a null array, one set to nothing as an empty array;
      // telling them apart restores either state exactly.
      if (value.isNull()) {
        qunsetenv(name);
      } else {
        qputenv(name, value);
      }
    }
  }

  static void Set(const char* name, const char* value) { qputenv(name, value); }

  // A program that logs its call, then runs the shell lines given (by
  // default it succeeds).
  void Install(const char* program, const char* then = "exit 0") const {
    const QString path = Bin() + u'/' + QString::fromLatin1(program);
    const QString script = QStringLiteral(
                               "#!/bin/sh\n"
                               "{ printf '%s' \"${0##*/}\"; for a in \"$@\"; do printf ' [%s]' "
                               "\"$a\"; done; printf '\\n'; } >> '%1'\n%2\n")
                               .arg(LogPath(), QString::fromLatin1(then));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  void Remove(const char* program) const {
    QFile::remove(Bin() + u'/' + QString::fromLatin1(program));
  }

  // One line per call: the program, then each argument in [].
  std::vector<QString> TakeLog() const {
    // The log is deleted once read, so the next TakeLog returns just the calls made since. No log
    // file means that no fake program ran, and gives an empty list.
    const std::optional<QByteArray> bytes = ReadWholeFile(PathFromQString(LogPath()));
    QFile::remove(LogPath());
    std::vector<QString> lines;
    if (!bytes) return lines;
    for (const QString& line : QString::fromUtf8(*bytes).split(u'\n', Qt::SkipEmptyParts)) {
      lines.push_back(line);
    }
    return lines;
  }

 private:
  static constexpr const char* kVariables[] = {
      "PATH",     "XDG_CURRENT_DESKTOP",        "XDG_SESSION_TYPE", "DISPLAY", "WAYLAND_DISPLAY",
      "SWAYSOCK", "HYPRLAND_INSTANCE_SIGNATURE"};
  QString Bin() const { return dir_.path() + QStringLiteral("/bin"); }
  QString LogPath() const { return dir_.path() + QStringLiteral("/calls.log"); }

  QTemporaryDir dir_;
  std::vector<std::pair<const char*, QByteArray>> saved_;
};

// The wallpaper button of a program whose desktop is the Qt services' own,
// running the fake programs; every other service stays scripted, so the
// message boxes are recorded.
class WallpaperDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder name with a blank and a quote stays inside one argument.
    install_.program.wallpaperFile = install_.PathOf("my data/it's/Lumenfold/FrameWallpaper.bmp");
    install_.program.composition = CompositionAt(PrintSize::Size6X4);
    install_.services.wallpaperDesktop = [this](const std::string& path) {
      return desktopServices_.SetWallpaper(path);
    };
  }
  // The pictures the desktop is handed, beside the bitmap.
  std::string FixedPicture() const { return ScreenWallpaperFile(install_.program.wallpaperFile); }
  QString Fixed() const { return PathToQString(FixedPicture()); }
  QString Second() const { return PathToQString(SecondWallpaperFile(FixedPicture())); }
  static QString Uri(const QString& path) {
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
  }
  void SetWallpaper() {
    SetAsWallpaper(install_.program.composition, install_.program.settings,
                   install_.program.services, install_.program.wallpaperFile);
  }
  const std::vector<std::pair<QString, QString>>& Messages() const {
    return install_.services.messages;
  }

  // Declared first, so it is built before the services and destroyed after them: they live
  // entirely within the faked environment.
  FakeDesktop desktop_;
  QtSystemServices desktopServices_;
  TempInstall install_;
};

TEST_F(WallpaperDesktopTest, ARepeatSetOnGnomeGivesTheDesktopTheOtherName) {
  FakeDesktop::Set("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
  FakeDesktop::Set("XDG_SESSION_TYPE", "wayland");
  // A desktop older than the dark-style key refuses it; the picture is set.
  desktop_.Install("gsettings", "[ \"$4\" = picture-uri-dark ] && exit 1; exit 0");
  const QString key = QStringLiteral("gsettings [set] [org.gnome.desktop.background] ");
  // The names alternate, so each set hands over a URI unlike the one before, and the third returns
  // to the first name.
  for (const QString& path : {Fixed(), Second(), Fixed()}) {
    SetWallpaper();
    EXPECT_EQ(desktop_.TakeLog(),
              (std::vector<QString>{key + "[picture-uri] [" + Uri(path) + "]",
                                    key + "[picture-uri-dark] [" + Uri(path) + "]"}));
    EXPECT_TRUE(FileExists(PathFromQString(path)));
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(WallpaperDesktopTest, EachSessionRunsItsCommandsWithTheFileAsOneArgument) {
  struct Case {
    const char* desktop;
    const char* sessionType;
    const char* display;
    std::vector<const char*> installed;
    std::vector<QString> calls;  // with FILE for the picture's path
    const char* keptIn;          // for a set that lasts only for the session
    const char* swaySocket = "";
  };
  const Case cases[] = {
      {"MATE",
       "x11",
       ":0",
       {"gsettings"},
       {"gsettings [set] [org.mate.background] [picture-filename] [FILE]"},
       nullptr},
      {"sway",
       "wayland",
       "",
       {"swaymsg"},
       {"swaymsg [output] [*] [bg] [\"FILE\"] [center]"},
       "~/.config/sway/config"},
      // Debian's sway names no desktop; its socket tells.
      {"",
       "",
       "",
       {"swaymsg", "feh"},
       {"swaymsg [output] [*] [bg] [\"FILE\"] [center]"},
       "~/.config/sway/config",
       "/run/user/1000/sway-ipc.1000.sock"},
      {"Hyprland",
       "wayland",
       "",
       {"hyprctl"},
       {"hyprctl [hyprpaper] [unload] [all]", "hyprctl [hyprpaper] [preload] [FILE]",
        "hyprctl [hyprpaper] [wallpaper] [,FILE]"},
       "~/.config/hypr/hyprpaper.conf"},
      {"i3", "x11", ":0", {"feh", "xwallpaper"}, {"feh [--bg-center] [FILE]"}, "~/.xsessionrc"},
      {"", "tty", ":0", {"xwallpaper"}, {"xwallpaper [--center] [FILE]"}, "~/.xsessionrc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desktop);
    FakeDesktop fake;
    FakeDesktop::Set("XDG_CURRENT_DESKTOP", c.desktop);
    FakeDesktop::Set("XDG_SESSION_TYPE", c.sessionType);
    FakeDesktop::Set("DISPLAY", c.display);
    FakeDesktop::Set("SWAYSOCK", c.swaySocket);
    for (const char* program : c.installed) fake.Install(program);
    const std::string file = NextWallpaperFile(FixedPicture());
    install_.services.messages.clear();
    SetWallpaper();
    std::vector<QString> expected;
    for (const QString& call : c.calls) {
      expected.push_back(QString(call).replace(QStringLiteral("FILE"), PathToQString(file)));
    }
    EXPECT_EQ(fake.TakeLog(), expected);
    if (c.keptIn == nullptr) {
      EXPECT_TRUE(Messages().empty());
      continue;
    }
    // Set for the session only: the message names the line that keeps it.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].second.contains(QStringLiteral("until you log out")));
    EXPECT_TRUE(Messages()[0].second.contains(QString::fromLatin1(c.keptIn)))
        << Messages()[0].second.toStdString();
  }
}

TEST_F(WallpaperDesktopTest, NoKnownWayAFailedOrAMissingCommandIsReported) {
  struct Case {
    const char* desktop;
    const char* sessionType;
    const char* install;  // the one fake program, or none
    const char* then;
    const char* why;
  };
  // A session with no usable tool is told it cannot be set from here, as i3 without feh or
  // xwallpaper; a known desktop whose command fails or is not installed is told that it did not
  // take the picture. For KDE, a dbus-send that exits 0 still has to end in that second message.
  const Case cases[] = {
      // A Wayland compositor nobody knows: feh would only reach its X server.
      {"river", "wayland", "feh", "exit 0", "cannot be set from here"},
      {"i3", "x11", nullptr, "", "cannot be set from here"},
      {"sway", "wayland", "swaymsg", "exit 1", "did not take the new wallpaper"},
      {"X-Cinnamon", "x11", nullptr, "", "did not take the new wallpaper"},
      {"KDE", "wayland", "dbus-send", "exit 0", "did not take the new wallpaper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desktop);
    FakeDesktop fake;
    FakeDesktop::Set("XDG_CURRENT_DESKTOP", c.desktop);
    FakeDesktop::Set("XDG_SESSION_TYPE", c.sessionType);
    FakeDesktop::Set("DISPLAY", ":0");
    if (c.install != nullptr) fake.Install(c.install, c.then);
    // install_ outlives the rounds, so messages would pile up and the count of one below would
    // fail from the second case on.
    install_.services.messages.clear();
    SetWallpaper();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, QStringLiteral("Set as Wallpaper"));
    const QString& text = Messages()[0].second;
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.why))) << text.toStdString();
    // The message has to name the fixed file in every round, and the picture has to be on disk
    // there although the desktop was not changed.
    EXPECT_TRUE(text.contains(Fixed())) << text.toStdString();
    EXPECT_TRUE(FileExists(install_.program.wallpaperFile));
  }
}

}  // namespace
}  // namespace lumenfold
