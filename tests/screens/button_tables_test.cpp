#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

#include "ui/create_screen_buttons.h"
#include "ui/frame_browser_buttons.h"
#include "ui/main_menu_buttons.h"
#include "ui/options_buttons.h"
#include "ui/project_browser_buttons.h"
#include "ui/text_editor_buttons.h"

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

struct ScreenTable {
  const char* screen;
  std::span<const Button> buttons;
  int width;  // the window the table belongs to
  int height;
};

const ScreenTable kScreenTables[] = {
    {"main menu", kMainMenuButtons, 800, 600},
    {"create", kCreateButtons, 800, 600},
    {"frame browser", kFrameBrowserButtons, 800, 600},
    {"project browser", kProjectBrowserButtons, 800, 600},
    {"options", kOptionsButtons, 800, 600},
    {"text pop-up", kTextEditorButtons, 432, 514},
};

// Whether some pixel hits both under the strict rule (edges never hit).
bool Overlap(const HitRect& a, const HitRect& b) {
  return std::max(a.left, b.left) + 1 < std::min(a.right, b.right) &&
         std::max(a.top, b.top) + 1 < std::min(a.bottom, b.bottom);
}

// Every screen's buttons lie inside its window, and no two of them share
// a point that could run two actions.
TEST(ButtonTablesTest, EveryTableFitsItsWindowWithoutOverlaps) {
  for (const ScreenTable& table : kScreenTables) {
    for (std::size_t i = 0; i < table.buttons.size(); ++i) {
      const HitRect& hit = table.buttons[i].hit;
      EXPECT_TRUE(0 <= hit.left && hit.left < hit.right && hit.right <= table.width &&
                  0 <= hit.top && hit.top < hit.bottom && hit.bottom <= table.height)
          << table.screen << " button " << i;
      for (std::size_t j = i + 1; j < table.buttons.size(); ++j) {
        EXPECT_FALSE(Overlap(hit, table.buttons[j].hit))
            << table.screen << " buttons " << i << " and " << j;
      }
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
