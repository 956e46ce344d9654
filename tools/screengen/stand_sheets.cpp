// The portrait sheets: 101 to 104 side by side on the first, 105 alone on the second.
#include "facts/image_table.h"
#include "tools/screengen/portraits.h"
#include "tools/screengen/sheet_cells.h"
#include "tools/screengen/sheets.h"

namespace screens {

namespace {

using PortraitPainter = Portrait (*)();

// The image number picks the cell through CellOf, and the function paints what goes there.
struct PortraitCell {
  int imageNumber;
  PortraitPainter paint;
};

// CellOf looks up by image number alone, so these numbers must belong to cuts of kStand1 for their
// positions to fit the canvas BlankSheet sizes.
constexpr PortraitCell kFirstSheet[] = {
    {101, PaintPilotPortrait},
    {102, PaintMagicianPortrait},
    {103, PaintPiratePortrait},
    {104, PaintCultLeaderPortrait},
};

// The portrait is painted afresh on each call and pasted with its top-left corner at the cell's
// top-left corner.
void PlacePortrait(content::Canvas& sheet, const PortraitCell& cell) {
  const Rect at = CellOf(cell.imageNumber);
  const Portrait portrait = cell.paint();
  content::Paste(sheet, portrait.canvas, at.x, at.y, false);
}

// The canvas is sized from the cut table, so it is just large enough for every cut the game takes
// from this sheet.
content::Canvas BlankSheet(int sheetNumber) {
  const Rect bounds = SheetBounds(sheetNumber);
  return content::MakeCanvas(bounds.width, bounds.height);
}

}  // namespace

content::Canvas MakeStandSheet1() {
  content::Canvas sheet = BlankSheet(image_table::kStand1);
  for (const PortraitCell& cell : kFirstSheet) PlacePortrait(sheet, cell);
  return sheet;
}

content::Canvas MakeStandSheet2() {
  content::Canvas sheet = BlankSheet(image_table::kStand2);
  // Sheet 2 holds a single portrait, so it needs no table.
  PlacePortrait(sheet, PortraitCell{105, PaintMercenaryPortrait});
  return sheet;
}

}  // namespace screens
