/*
 * Turns a glyph or a whole word into a coverage mask from GlyphMask and paints it in two passes: a
 * fill whose colour comes from a three-stop vertical ramp plus a bevel read from neighbouring
 * coverage, then a one-pixel outline. PaintGlyph uses one cell-sized mask; PaintWord first merges
 * all its glyphs into one wider mask, so the fill and outline treat the word as a single shape.
 */
#include "tools/screengen/lettering.h"

#include "tools/screengen/paint.h"

namespace screens {

namespace {

Rgb LetterColour(const Mask& mask, int x, int y, const GlyphBox& box, const LetterStyle& style) {
  // t runs from 0 on the box's top row to 1 on its bottom row; for the HUD digits (top 7, height
  // 19) rows 17 and 18 give t of about 0.56 and 0.61, so they get the darker horizon.
  const float t = static_cast<float>(y - box.top) / static_cast<float>(box.height - 1);
  Rgb colour = Ramp3(style.top, style.middle, style.bottom, t);
  // A faint chrome horizon just under the middle of the letter.
  if (t > 0.5f && t < 0.62f) colour = content::Scale(colour, 0.9f);
  const bool litRim = !Covered(mask, x - 1, y) || !Covered(mask, x, y - 1);
  const bool shadowRim = !Covered(mask, x + 1, y) || !Covered(mask, x, y + 1);
  if (shadowRim && !litRim) return content::Scale(colour, 0.7f);
  if (litRim && !shadowRim) return content::Mix(colour, Rgb{255, 255, 255}, 0.35f);
  return colour;
}

void PaintLetterMask(Canvas& canvas, int originX, int originY, const Mask& mask, const GlyphBox& box,
                     const LetterStyle& style) {
  content::PaintMask(canvas, originX, originY, mask,
                     [&](int x, int y) { return LetterColour(mask, x, y, box, style); });
  content::OutlineMask(canvas, originX, originY, mask, style.outline, 1);
}

}  // namespace

LetterStyle MenuLetterStyle() {
  return LetterStyle{Rgb{255, 255, 255}, Rgb{196, 236, 255}, Rgb{40, 168, 238}, Rgb{6, 14, 38}};
}

void PaintGlyph(Canvas& canvas, int cellX, int cellY, int cellWidth, int cellHeight, char c, const GlyphBox& box,
                const LetterStyle& style) {
  const Mask mask = GlyphMask(c, cellWidth, cellHeight, box);
  PaintLetterMask(canvas, cellX, cellY, mask, box, style);
}

int PaintWord(Canvas& canvas, int x, int y, const std::string& text, const GlyphBox& box, int advance,
              const LetterStyle& style) {
  const int width = static_cast<int>(text.size()) * advance + box.width + box.left + 2;
  const int height = box.top + box.height + 2;
  Mask word = content::MakeMask(width, height);
  for (size_t i = 0; i < text.size(); ++i) {
    GlyphBox placed = box;
    placed.left += static_cast<int>(i) * advance;
    content::AddMask(word, GlyphMask(text[i], width, height, placed));
  }
  PaintLetterMask(canvas, x, y, word, box, style);
  // Equals (n - 1) * advance + box.width, the span from the first glyph's left edge to the last
  // one's right edge; for "SLASH" with advance 9 and width 7 that is 43.
  return static_cast<int>(text.size()) * advance - (advance - box.width);
}

}  // namespace screens
