#include "base/heif_decoder.h"

#include <gtest/gtest.h>

namespace lumenfold {
namespace {

// The decoder opens the HEIF library itself; a library that is missing or
// lacks a function must be turned down, not half used.
TEST(HeifLibraryTest, OpensOnlyALibraryWithEveryFunction) {
  const struct {
    const char* what;
    const char* soname;
    bool usable;
  } kCases[] = {
      {"the library the build names", kHeifLibraryName, true},
      {"a name no library has", "liblumenfold-no-such-heif.so.1", false},
      {"a library without the HEIF functions", "libz.so.1", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(HeifLibraryUsable(c.soname), c.usable) << c.what;
  }
}

}  // namespace
}  // namespace lumenfold
