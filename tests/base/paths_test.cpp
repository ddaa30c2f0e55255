#include <gtest/gtest.h>

#include "base/paths.h"
#include "ui/qt_system_services.h"

namespace lumenfold {
namespace {

TEST(PathsTest, FixedPartsJoinWithSingleSeparators) {
  struct Case {
    std::string folder;
    std::vector<std::string_view> parts;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"/opt/lf/", {"//GameArt//", "click.wav"}, "/opt/lf/GameArt/click.wav"},
      {"/opt/lf", {"\\MyFrames\\", "frame_00007.jpg"}, "/opt/lf/MyFrames/frame_00007.jpg"},
      {"/opt/lf/", {"6X4", "Wood", "frame.pak"}, "/opt/lf/6X4/Wood/frame.pak"},
      {"", {"GameArt", "x.png"}, "GameArt/x.png"},
      {"/weird  name//", {"a"}, "/weird  name//a"},  // the user's folder is kept as given
  };
  for (const Case& c : cases) {
    std::string joined = c.folder;
    for (std::string_view part : c.parts) joined = JoinPath(joined, {part});
    EXPECT_EQ(joined, c.expected) << c.folder;
  }
}

TEST(PathsTest, NamesThatCouldSteerAPathAreNotSafe) {
  for (const char* name : {"Wood", "Oak Frame.png", "a..b"}) EXPECT_TRUE(IsSafeName(name)) << name;
  for (const char* name : {"", ".", "..", ".hidden", "../x", "a/b", "a\\b", "/etc"}) {
    EXPECT_FALSE(IsSafeName(name)) << name;
  }
}

TEST(WallpaperTest, EachDesktopGetsItsOwnArgumentVectors) {
  const QString path = QStringLiteral("/home/me/.local/share/Lumenfold/FrameWallpaper.bmp");
  const QString uri = QStringLiteral("file:///home/me/.local/share/Lumenfold/FrameWallpaper.bmp");
  auto gnome = WallpaperCommands(QStringLiteral("ubuntu:GNOME"), path, {});
  ASSERT_EQ(gnome.size(), 2u);
  EXPECT_EQ(gnome[0], (std::vector<QString>{"gsettings", "set", "org.gnome.desktop.background",
                                            "picture-uri", uri}));
  EXPECT_EQ(gnome[1][3], QStringLiteral("picture-uri-dark"));
  EXPECT_EQ(WallpaperCommands(QStringLiteral("MATE"), path, {})[0].back(), path);
  EXPECT_EQ(WallpaperCommands(QStringLiteral("X-Cinnamon"), path, {})[0][2],
            QStringLiteral("org.cinnamon.desktop.background"));
  const auto xfce = WallpaperCommands(QStringLiteral("XFCE"), path,
                                      {QStringLiteral("/backdrop/screen0/monitor0/last-image"),
                                       QStringLiteral("/backdrop/screen0/monitor1/last-image")});
  EXPECT_EQ(xfce.size(), 2u);
  const auto kde = WallpaperCommands(QStringLiteral("KDE"), path, {});
  ASSERT_EQ(kde.size(), 2u);
  EXPECT_EQ(kde.back(), (std::vector<QString>{"plasma-apply-wallpaperimage", path}));
  EXPECT_EQ(WallpaperCommands(QStringLiteral("LXQt"), path, {})[0][0],
            QStringLiteral("pcmanfm-qt"));
  EXPECT_TRUE(WallpaperCommands(QStringLiteral("Unheard-of"), path, {}).empty());
  // A path with spaces or quotes stays one argument.
  const QString odd = QStringLiteral("/tmp/a b'c/FrameWallpaper.bmp");
  EXPECT_EQ(WallpaperCommands(QStringLiteral("MATE"), odd, {})[0].back(), odd);
}

}  // namespace
}  // namespace lumenfold
