// The fixed-pitch bitmap font of the menus, overlays, ranking and HUD: upper-case
// letters and digits cut from the font sheet, 13 pixels per character.
#pragma once

#include <cstdint>

constexpr int kBitmapTextAdvance = 13;  // pen step per character; glyph cells are 16 wide

// Draws `text` with its first cell at x; every glyph's top edge is 4 pixels above y.
// Spaces and characters without a glyph leave an empty cell. Uses the current blend mode.
void DrawBitmapText(int x, int y, const char* text);
// Draws `value` in plain decimal the same way; a minus sign leaves an empty cell.
void DrawBitmapNumber(int x, int y, int32_t value);

// The width the text takes: 13 pixels a character, spaces and characters without a glyph
// included.
int BitmapTextWidth(const char* text);
// Draws `text` centred on the 640-pixel screen, or from x 0 when it is wider.
void DrawBitmapTextCentred(int y, const char* text);
