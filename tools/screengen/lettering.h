// Painting the stroke letterforms: a vertical colour ramp, a one-pixel bevel and a dark
// outline, the look shared by the menu font, the HUD digits and the HUD labels.
#pragma once

#include <string>

#include "tools/common/canvas.h"
#include "tools/screengen/glyph_strokes.h"

namespace screens {

struct LetterStyle {
  content::Rgb top;
  content::Rgb middle;
  content::Rgb bottom;
  content::Rgb outline;
};

// The menu font's look: white over ice-blue, deepening to cyan at the foot.
LetterStyle MenuLetterStyle();

// Paints the glyph of c into the canvas with the cell's top-left at (cellX, cellY).
void PaintGlyph(content::Canvas& canvas, int cellX, int cellY, int cellWidth, int cellHeight, char c,
                const GlyphBox& box, const LetterStyle& style);

// A line of glyphs on one shared mask, so the outline runs around the whole word;
// advance is the pen step in pixels. Returns the width used.
int PaintWord(content::Canvas& canvas, int x, int y, const std::string& text, const GlyphBox& box, int advance,
              const LetterStyle& style);

}  // namespace screens
