// A message in a small window of its own, for a player who started the game from a menu
// and has no terminal to read its error output in.
#pragma once

// Shows `text` with an error sign and waits until the player closes the box. False when no
// box can be shown (no display); nothing else happens then.
bool ShowErrorMessageBox(const char* title, const char* text);
