#include <gtest/gtest.h>

#include <algorithm>

#include "base/system_services.h"

namespace lumenfold {
namespace {

TEST(TrueTypeFacesTest, TheDesktopsSansFaceIsOneOfTheListedFaces) {
  const std::vector<std::string> faces = ListTrueTypeFaces();
  if (faces.empty()) GTEST_SKIP() << "no TrueType font that covers Latin-1 is installed";
  const Result<std::string> sans = MatchSansFace();
  ASSERT_TRUE(sans) << sans.Reason();
  EXPECT_NE(std::find(faces.begin(), faces.end(), *sans), faces.end()) << *sans;
}

// The faces asked for by characters are those of the list whose fonts hold
// them: none asked, the whole list; a script the installed faces share, a
// part of it; letters few faces have, fewer still.
TEST(TrueTypeFacesTest, TheFacesCoveringCharactersAreThoseOfTheListThatHoldThem) {
  const std::vector<std::string> faces = ListTrueTypeFaces();
  if (faces.empty()) GTEST_SKIP() << "no TrueType font that covers Latin-1 is installed";
  EXPECT_EQ(ListTrueTypeFacesCovering(U""), faces);
  const std::vector<std::string> cyrillic = ListTrueTypeFacesCovering(U"Привет");
  const std::vector<std::string> cjk = ListTrueTypeFacesCovering(U"東京");
  const std::vector<std::string> none = ListTrueTypeFacesCovering(U"\U0010FFFD");
  EXPECT_TRUE(none.empty());
  for (const std::vector<std::string>* part : {&cyrillic, &cjk}) {
    EXPECT_TRUE(std::includes(faces.begin(), faces.end(), part->begin(), part->end()));
  }
  // The set-up installs DejaVu Sans, which holds Cyrillic and no CJK.
  const auto has = [](const std::vector<std::string>& list, const char* face) {
    return std::find(list.begin(), list.end(), face) != list.end();
  };
  if (!has(faces, "DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans is not installed";
  EXPECT_TRUE(has(cyrillic, "DejaVu Sans"));
  EXPECT_FALSE(has(cjk, "DejaVu Sans"));
  EXPECT_LT(cjk.size(), faces.size());
}

}  // namespace
}  // namespace lumenfold
