// The menu state of one screen: a stack of pages, each with its own cursor, so that
// returning to a page restores where its cursor was.
#pragma once

#include <cstdint>

constexpr int kMenuDepth = 4;

struct MenuStack {
  int32_t level;  // 1 for the bottom page
  int32_t page[kMenuDepth + 1];       // by level, 1-based
  int32_t cursor[kMenuDepth + 1];     // 1-based
  int32_t itemCount[kMenuDepth + 1];
};

// Level 1 showing `page` with the cursor on its first item.
void ResetMenu(MenuStack& menu, int32_t page, int32_t itemCount);

// A deeper page with its cursor on its first item. Its item count is set at once, so a
// cursor move in the same input step wraps correctly. No deeper than kMenuDepth.
void PushMenuPage(MenuStack& menu, int32_t page, int32_t itemCount);

// Back to the page below, with its cursor as it was; the bottom page stays.
void PopMenuPage(MenuStack& menu);

int32_t CurrentPage(const MenuStack& menu);
int32_t CurrentCursor(const MenuStack& menu);
void SetCurrentItemCount(MenuStack& menu, int32_t itemCount);

// New presses of Down and Up move the cursor, wrapping at both ends.
void MoveMenuCursor(MenuStack& menu);

// The menu cursor sprite at (x, y).
void DrawMenuCursor(int x, int y);
