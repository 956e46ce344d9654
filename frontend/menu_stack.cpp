/*
 * The page, cursor and item count are kept by level; level starts at 1, so index 0 is never used.
 * Reset, push and pop change only the level and the new level's entries. The other functions act
 * on the current level alone. Screens set the item count each frame before MoveMenuCursor.
 */
#include "frontend/menu_stack.h"

#include "services/images.h"
#include "services/input.h"

namespace {

constexpr int kCursorImage = 27;

}  // namespace

void ResetMenu(MenuStack& menu, int32_t page, int32_t itemCount) {
  // Value-initialising the stack zeroes every level.
  menu = MenuStack{};
  menu.level = 1;
  menu.page[1] = page;
  menu.cursor[1] = 1;
  menu.itemCount[1] = itemCount;
}

void PushMenuPage(MenuStack& menu, int32_t page, int32_t itemCount) {
  // A push at depth 4 is ignored, and the current page stays.
  if (menu.level >= kMenuDepth) return;
  menu.level += 1;
  menu.page[menu.level] = page;
  menu.cursor[menu.level] = 1;
  menu.itemCount[menu.level] = itemCount;
}

void PopMenuPage(MenuStack& menu) {
  // The lower level's cursor entry was never overwritten, so popping restores it.
  if (menu.level > 1) menu.level -= 1;
}

int32_t CurrentPage(const MenuStack& menu) { return menu.page[menu.level]; }

int32_t CurrentCursor(const MenuStack& menu) { return menu.cursor[menu.level]; }

void SetCurrentItemCount(MenuStack& menu, int32_t itemCount) { menu.itemCount[menu.level] = itemCount; }

void MoveMenuCursor(MenuStack& menu) {
  int32_t& cursor = menu.cursor[menu.level];
  const int32_t count = menu.itemCount[menu.level];
  if (count < 1) return;
  // With 3 items, Down on item 3 gives 1; Up on item 1 gives 3. Both presses are checked in one
  // call.
  if (TakeNewPress(Input.held.down, Input.latch.down)) cursor = cursor >= count ? 1 : cursor + 1;
  if (TakeNewPress(Input.held.up, Input.latch.up)) cursor = cursor <= 1 ? count : cursor - 1;
}

void DrawMenuCursor(int x, int y) { DrawSprite(kCursorImage, static_cast<float>(x), static_cast<float>(y)); }
