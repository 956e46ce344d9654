// The keyboard page beside the joypad's key setting: which key does what.
#pragma once

#include <cstdint>

#include "frontend/menu_stack.h"

// Runs on the title's menu at its TitleKeyboard level and pops that level before it
// returns. Confirm on an action waits for the next key pressed and gives it to the action;
// EXIT keeps the keys (saved with the configuration), back on EXIT drops them.
void RunKeyboardSettingScreen(MenuStack& menu);

// Gives `key` to `item` (0..3); an action that had that key gets the item's old key.
void AssignActionKey(int32_t (&keys)[4], int item, int32_t key);
