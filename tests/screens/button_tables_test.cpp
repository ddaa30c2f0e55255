#include <gtest/gtest.h>

#include "ui/canvas_widget.h"
#include "ui/main_menu_buttons.h"
#include "ui/navigation.h"
#include "ui/options_buttons.h"

namespace lumenfold {
namespace {

template <std::size_t N>
int HitsAt(const std::array<Button, N>& buttons, int x, int y) {
  int hits = 0;
  for (const Button& button : buttons) hits += button.hit.Contains(x, y) ? 1 : 0;
  return hits;
}

// No point of a screen runs two actions, whatever the table order.
TEST(ButtonTablesTest, HitRectanglesNeverOverlap) {
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      ASSERT_LE(HitsAt(kOptionsButtons, x, y), 1) << x << "," << y;
      const int menuHits = HitsAt(kMainMenuButtons, x, y) + (kCurrentProjectHit.Contains(x, y));
      ASSERT_LE(menuHits, 1) << x << "," << y;
    }
  }
}

TEST(ButtonTablesTest, EveryActionAppearsOnceInTableOrder) {
  for (std::size_t i = 0; i < kOptionsButtons.size(); ++i)
    EXPECT_EQ(kOptionsButtons[i].action, int(i));
  for (std::size_t i = 0; i < kMainMenuButtons.size(); ++i) {
    EXPECT_EQ(kMainMenuButtons[i].action, int(i));
  }
}

}  // namespace
}  // namespace lumenfold
