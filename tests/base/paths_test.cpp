/*
 * Checks that path parts are joined to a folder with one separator between them, and which names
 * may stand as a single path part.
 */
#include <gtest/gtest.h>

#include "base/paths.h"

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
    // Each result becomes the folder of the next join. An empty folder must add no separator, or
    // "GameArt/x.png" would start at the root.
    for (std::string_view part : c.parts) joined = JoinPath(joined, {part});
    EXPECT_EQ(joined, c.expected) << c.folder;
  }
}

TEST(PathsTest, NamesThatCouldSteerAPathAreNotSafe) {
  // Dots within a name are accepted; a leading dot, a slash of either kind and an empty name are
  // not.
  for (const char* name : {"Wood", "Oak Frame.png", "a..b"}) EXPECT_TRUE(IsSafeName(name)) << name;
  for (const char* name : {"", ".", "..", ".hidden", "../x", "a/b", "a\\b", "/etc"}) {
    EXPECT_FALSE(IsSafeName(name)) << name;
  }
}

}  // namespace
}  // namespace lumenfold
