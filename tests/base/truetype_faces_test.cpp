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

}  // namespace
}  // namespace lumenfold
