// Starting the kit headless on a built game folder, as the game itself starts it: its data
// archives, the off-screen picture and every sprite loaded.
#pragma once

// Enters the game folder and starts the kit there; false (with a line on stderr naming the
// tool) when the folder cannot be used or the kit cannot start.
bool StartGameKitIn(const char* gameFolder, const char* toolName);
