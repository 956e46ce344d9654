// Drawing the generated pieces the way the game does, for the preview mock-ups.
#pragma once

#include <string>

#include "tools/screengen/mockups.h"
#include "tools/screengen/paint.h"

namespace screens {

constexpr int kMenuGlyphRaise = 4;  // menu glyphs sit this far above the y they are given

// Image n with its top-left at (x, y), green transparent, like the game's sprites.
void DrawImage(Canvas& target, const SheetSet& sheets, int imageNumber, int x, int y);
// The image stretched over a rectangle, nearest neighbour.
void DrawImageStretched(Canvas& target, const SheetSet& sheets, int imageNumber, int x0, int y0, int x1, int y1);
// Capitals and digits of the menu font, 13 pixels apart; other characters leave a gap.
void DrawMenuText(Canvas& target, const SheetSet& sheets, int x, int y, const std::string& text);

Canvas Crop(const Canvas& picture, Rect area);
bool WriteZoomed(const Canvas& picture, int scale, const std::string& path);

}  // namespace screens
