// The select scene: choosing the sub weapon and the ship's style before a game.
#pragma once

#include <cstdint>

enum SelectPage : int32_t { SelectSubWeapon = 1, SelectStyle };

// Runs the select screen's frame loop; returns once Scene names the next scene, or when
// the loop may not go on.
void SelectScene();

// The line at the foot of the screen for the choice under the cursor (1 or 2) of a page:
// what that sub weapon or style does.
const char* SelectChoiceHelp(int32_t page, int32_t cursor);
