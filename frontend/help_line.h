// The line at the foot of a menu page that says what the item under the cursor does.
#pragma once

// The most characters a help line may have: 44 cells of 13 pixels fit the select screen's
// strip of glass (592 pixels) and leave the page's edges clear.
constexpr int kHelpLineMostCharacters = 44;

// Draws `text` centred on the screen in the bitmap font, a little dimmer than the page's
// own rows so it does not read as one of them.
void DrawHelpLine(int y, const char* text);
