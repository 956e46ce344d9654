// The game's letterforms as stroke skeletons: square-cut, chamfered capitals and digits
// drawn with a fixed pen. The same skeletons make the menu font, the HUD digits and the
// small HUD labels, so all the lettering shares one face.
#pragma once

#include "tools/common/canvas.h"

namespace screens {

// Where a glyph's body sits in its mask and how heavy the pen is. The skeleton grid is
// 8 units wide and 17 high between stroke centres; it is stretched to fit the body.
struct GlyphBox {
  int left = 0;
  int top = 0;
  int width = 11;
  int height = 20;
  int stroke = 3;
};

// True for the characters that have a skeleton: A-Z, 0-9, '-' and 'o', a zero without
// the slash for the HUD's digit rows.
bool HasGlyph(char c);

// The glyph's coverage in a mask of the given size (empty for a character without one).
content::Mask GlyphMask(char c, int maskWidth, int maskHeight, const GlyphBox& box);

}  // namespace screens
