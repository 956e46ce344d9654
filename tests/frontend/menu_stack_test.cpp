// The menu stack: pages, cursors that survive a deeper page, wrap-around.
#include "frontend/menu_stack.h"
#include "services/input.h"
#include "test_support.h"

namespace {

void Press(int32_t ActionFlags::*key, MenuStack& menu) {
  Input = InputState{};
  Input.held.*key = 1;
  MoveMenuCursor(menu);
  Input.held.*key = 0;
  MoveMenuCursor(menu);  // released: the latch clears
}

TEST(MenuStackTest, CursorsWrapAndComeBackWithTheirPage) {
  MenuStack menu;
  ResetMenu(menu, 7, 3);
  for (int i = 0; i < 3; ++i) Press(&ActionFlags::down, menu);
  EXPECT_EQ(CurrentCursor(menu), 1);  // three downs over three items: back to the first
  Press(&ActionFlags::up, menu);
  EXPECT_EQ(CurrentCursor(menu), 3);
  Press(&ActionFlags::up, menu);
  EXPECT_EQ(CurrentCursor(menu), 2);

  PushMenuPage(menu, 8, 2);
  EXPECT_EQ(CurrentPage(menu), 8);
  EXPECT_EQ(CurrentCursor(menu), 1);
  Press(&ActionFlags::up, menu);  // the new page's count is known at once
  EXPECT_EQ(CurrentCursor(menu), 2);
  PopMenuPage(menu);
  EXPECT_EQ(CurrentPage(menu), 7);
  EXPECT_EQ(CurrentCursor(menu), 2);
  PopMenuPage(menu);  // the bottom page stays
  EXPECT_EQ(menu.level, 1);
  EXPECT_EQ(CurrentPage(menu), 7);
}

TEST(MenuStackTest, AHeldKeyMovesOnceAndTheStackStopsAtFourLevels) {
  MenuStack menu;
  ResetMenu(menu, 1, 4);
  Input = InputState{};
  Input.held.down = 1;
  for (int frame = 0; frame < 10; ++frame) MoveMenuCursor(menu);
  EXPECT_EQ(CurrentCursor(menu), 2);
  Input = InputState{};
  for (int page = 2; page <= 6; ++page) PushMenuPage(menu, page, 2);
  EXPECT_EQ(menu.level, kMenuDepth);
  EXPECT_EQ(CurrentPage(menu), 4);
}

}  // namespace
