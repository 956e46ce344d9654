// The key-setting screen: which joypad button does what.
#pragma once

#include "frontend/menu_stack.h"

// Runs on the title's menu at its TitleKeySetting level and pops that level before it
// returns. Holding a pad button assigns it to the item under the cursor.
void RunKeySettingScreen(MenuStack& menu);

// Gives `button` to `item` (0..3) of the four numbers; an item that had that button gets
// the item's old number, so no two actions share a button.
void AssignPadButton(int32_t (&buttons)[4], int item, int32_t button);

// The highest assignable button (5..20) held in the pad state, or 0 for none.
int32_t HighestHeldPadButton(uint32_t padState);
