/*
 * Builds the system sheet at the size its cuts need. Each piece painter then draws into its own
 * cell, found from the shared cut table.
 */
#include "facts/image_table.h"
#include "tools/screengen/sheet_cells.h"
#include "tools/screengen/sheets.h"
#include "tools/screengen/system_pieces.h"

namespace screens {

content::Canvas MakeSystemSheet() {
  const Rect bounds = SheetBounds(image_table::kSystem);
  content::Canvas sheet = content::MakeCanvas(bounds.width, bounds.height);
  PaintGauges(sheet);
  PaintHudLettering(sheet);
  PaintLifeIcon(sheet);
  PaintMenuCursor(sheet);
  PaintTextWindow(sheet);
  return sheet;
}

}  // namespace screens
