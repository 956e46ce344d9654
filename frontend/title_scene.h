// The title scene: the title pages, the configuration and key pages, until a game starts
// or the player leaves.
#pragma once

#include <cstdint>

// Runs the title's frame loop; returns once Scene names the next scene, or when the loop
// may not go on.
void TitleScene();

// The line at the foot of the configuration page for the row under the cursor (1 the first,
// DIFFICULT): what the row does, and for a row with a value, what its value does now.
const char* ConfigRowHelp(int32_t row);
