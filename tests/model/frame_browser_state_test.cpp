/*
 * Checks the paging, the back button and the hit areas of the frame browser, using plain state
 * values and no window. The state holds the view, the first item shown and whether the browser was
 * entered from the create screen, and the functions tested change it in place or read from it. A
 * page shows six cells, so paging moves in sixes and is held inside the list.
 */
#include "model/frame_browser_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/frame_browser_buttons.h"

namespace lumenfold {
namespace {

TEST(FrameBrowserPagingTest, NextPageEndsWithTheLastItem) {
  struct Case {
    int items;
    std::vector<int> starts;  // after each next-page press from 0
  };
  // The next start is the old one plus 6, held to items - 6 and not below 0. With 14 items that
  // gives 6, then 8 instead of 12, then 8 again; with 10 items it is 4 at once, and with 4 items
  // it stays 0.
  const std::vector<Case> cases = {
      {14, {6, 8, 8}}, {4, {0, 0}}, {10, {4, 4}}, {12, {6, 6}}, {6, {0}}, {0, {0}}, {7, {1, 1}},
  };
  for (const Case& c : cases) {
    FrameBrowserState state;
    for (int expected : c.starts) {
      NextFrameBrowserPage(state, c.items);
      EXPECT_EQ(state.pageStart, expected) << c.items << " items";
    }
  }
}

TEST(FrameBrowserPagingTest, PreviousPageStopsAtTheFirstItem) {
  FrameBrowserState state;
  state.pageStart = 8;
  std::vector<int> starts;
  for (int i = 0; i < 3; ++i) {
    PreviousFrameBrowserPage(state);
    starts.push_back(state.pageStart);
  }
  // From 8 one page back is 2; the next would be -4 and is held at 0.
  EXPECT_EQ(starts, (std::vector<int>{2, 0, 0}));
}

TEST(FrameBrowserPagingTest, CellsPastTheListShowNoItem) {
  FrameBrowserState state;
  state.pageStart = 6;
  // The item is the page start plus the cell, so cell 0 on a page starting at 6 is item 6, and
  // cell 2 would be item 8 of a list that ends at 7.
  EXPECT_EQ(FrameBrowserCellItem(state, 8, 0), 6u);
  EXPECT_EQ(FrameBrowserCellItem(state, 8, 1), 7u);
  EXPECT_FALSE(FrameBrowserCellItem(state, 8, 2));
  EXPECT_FALSE(FrameBrowserCellItem(state, 8, 6));
  EXPECT_FALSE(FrameBrowserCellItem(state, 8, -1));
  // A negative start must give no item, not an index before the list.
  state.pageStart = -3;
  EXPECT_FALSE(FrameBrowserCellItem(state, 8, 0));
}

TEST(FrameBrowserBackTest, FollowsTheViewAndWhereTheBrowserWasEntered) {
  struct Case {
    BrowserView view;
    bool returnToCreate;
    FrameBrowserExit exit;
    BrowserView viewAfter;
    bool returnAfter;
  };
  // Back from the frame view stays in the browser and keeps the return flag. Back from the group
  // view leaves, to the create screen if the flag is set, and clears it.
  const std::vector<Case> cases = {
      {BrowserView::FrameView, false, FrameBrowserExit::StayInBrowser, BrowserView::GroupView,
       false},
      {BrowserView::FrameView, true, FrameBrowserExit::StayInBrowser, BrowserView::GroupView, true},
      {BrowserView::GroupView, true, FrameBrowserExit::ToCreateScreen, BrowserView::GroupView,
       false},
      {BrowserView::GroupView, false, FrameBrowserExit::ToMainMenu, BrowserView::GroupView, false},
  };
  for (const Case& c : cases) {
    FrameBrowserState state{c.view, 12, c.returnToCreate};
    EXPECT_EQ(FrameBrowserBack(state), c.exit);
    EXPECT_EQ(state.browserView, c.viewAfter);
    EXPECT_EQ(state.returnToCreate, c.returnAfter);
    // Going from frames to groups starts at the first page; leaving the browser keeps the page.
    EXPECT_EQ(state.pageStart, c.view == BrowserView::FrameView ? 0 : 12);
  }
}

TEST(FrameBrowserEntryTest, EachEntrySetsWhatItOwns) {
  FrameBrowserState state{BrowserView::FrameView, 12, true};
  // Entering from the create screen keeps view and page, returning to the groups keeps the page,
  // and a reset clears the lot.
  EnterFrameBrowserFromCreate(state);
  EXPECT_EQ(state.browserView, BrowserView::FrameView);
  EXPECT_EQ(state.pageStart, 12);
  ReturnFrameBrowserToGroups(state);
  EXPECT_EQ(state.browserView, BrowserView::GroupView);
  EXPECT_FALSE(state.returnToCreate);
  EXPECT_EQ(state.pageStart, 12);
  state.returnToCreate = true;
  ResetFrameBrowserState(state);
  EXPECT_EQ(state.browserView, BrowserView::GroupView);
  EXPECT_EQ(state.pageStart, 0);
  EXPECT_FALSE(state.returnToCreate);
}

TEST(FrameBrowserLayoutTest, CellsAndButtonsUseTheStrictHitRule) {
  // The two third-column cells sit at different x positions.
  EXPECT_EQ(kFrameBrowserCells[2].pictureAt, QPoint(572, 125));
  EXPECT_EQ(kFrameBrowserCells[5].pictureAt, QPoint(573, 305));
  // The edge itself does not count as a hit: x = 33 is outside and 34 inside, and on the button
  // 744 is inside and 745 outside.
  EXPECT_FALSE(kFrameBrowserCells[0].hit.Contains(33, 200));
  EXPECT_TRUE(kFrameBrowserCells[0].hit.Contains(34, 200));
  EXPECT_FALSE(kFrameBrowserButtons[0].hit.Contains(745, 560));
  EXPECT_TRUE(kFrameBrowserButtons[0].hit.Contains(744, 560));
}

}  // namespace
}  // namespace lumenfold
