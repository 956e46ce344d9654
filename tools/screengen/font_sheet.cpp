// The menu font: capitals and digits in 16 x 32 cells, drawn 13 pixels apart by the game.
// Each glyph keeps within 13 columns (outline included), so neighbours touch at most.
#include "facts/image_table.h"
#include "tools/screengen/lettering.h"
#include "tools/screengen/sheet_cells.h"
#include "tools/screengen/sheets.h"

namespace screens {

namespace {

constexpr int kFirstLetterImage = 201;
constexpr int kFirstDigitImage = 230;

// Body 11 x 20 with a 3-pixel pen, rows 6 to 25: the outline keeps to columns 1 to 13.
constexpr GlyphBox kMenuGlyph{2, 6, 11, 20, 3};

void PaintFontGlyph(content::Canvas& sheet, int imageNumber, char c) {
  const Rect cell = CellOf(imageNumber);
  PaintGlyph(sheet, cell.x, cell.y, cell.width, cell.height, c, kMenuGlyph, MenuLetterStyle());
}

}  // namespace

content::Canvas MakeFontSheet() {
  const Rect bounds = SheetBounds(image_table::kStrings);
  content::Canvas sheet = content::MakeCanvas(bounds.width, bounds.height);
  for (char c = 'A'; c <= 'Z'; ++c) PaintFontGlyph(sheet, kFirstLetterImage + (c - 'A'), c);
  for (char c = '0'; c <= '9'; ++c) PaintFontGlyph(sheet, kFirstDigitImage + (c - '0'), c);
  return sheet;
}

}  // namespace screens
