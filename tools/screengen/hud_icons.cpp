// The life icon (a small ship, drawn 12 pixels apart in a row) and the menu cursor.
#include "tools/screengen/paint.h"
#include "tools/screengen/sheet_cells.h"
#include "tools/screengen/system_pieces.h"
#include "tools/screengen/ui_palette.h"

namespace screens {

namespace {

using namespace palette;

constexpr int kLifeIconImage = 25;
constexpr int kCursorImage = 27;

// The ship keeps to columns 0 to 11 so that the next icon, 12 pixels on, never covers it.
void PaintLifeShip(Canvas& sheet, Rect cell) {
  Mask wings = content::MakeMask(cell.width, cell.height);
  content::AddPolygon(wings, {{6, 11}, {11, 17}, {11, 22}, {7.5f, 20.5f}, {4.5f, 20.5f}, {1, 22}, {1, 17}});
  Mask hull = content::MakeMask(cell.width, cell.height);
  content::AddPolygon(hull, {{6, 6.5f}, {7.6f, 11}, {7.6f, 21}, {6.8f, 23}, {5.2f, 23}, {4.4f, 21}, {4.4f, 11}});
  Mask ship = wings;
  content::AddMask(ship, hull);

  content::PaintMask(sheet, cell.x, cell.y, wings, [&](int x, int y) {
    return content::Scale(Rgb{160, 176, 200}, content::Shade3(wings, x, y));
  });
  content::PaintMask(sheet, cell.x, cell.y, hull, [&](int x, int) {
    return x < 6 ? Rgb{250, 252, 255} : Rgb{196, 206, 222};
  });
  // Cockpit and wing-tip stripes.
  FillRect(sheet, Rect{cell.x + 5, cell.y + 11, 2, 3}, kCyan);
  FillRect(sheet, Rect{cell.x + 5, cell.y + 11, 1, 1}, kCyanPale);
  FillRect(sheet, Rect{cell.x + 1, cell.y + 20, 1, 2}, kOrange);
  FillRect(sheet, Rect{cell.x + 10, cell.y + 20, 1, 2}, kOrange);
  content::OutlineMask(sheet, cell.x, cell.y, ship, kOutline, 1);
  // Engine flame under the hull.
  FillRect(sheet, Rect{cell.x + 5, cell.y + 24, 2, 1}, kOrangeLight);
  FillRect(sheet, Rect{cell.x + 5, cell.y + 25, 2, 1}, kOrange);
}

// A right-pointing arrowhead in orange with a notched tail and a bright top facet, led
// by a small chevron.
void PaintCursorArrow(Canvas& sheet, Rect cell) {
  Mask arrow = content::MakeMask(cell.width, cell.height);
  content::AddPolygon(arrow, {{9, 6}, {28, 16}, {9, 26}, {14, 16}});
  Mask chevron = content::MakeMask(cell.width, cell.height);
  content::AddPolygon(chevron, {{1, 10}, {5, 10}, {10, 16}, {5, 22}, {1, 22}, {6, 16}});
  content::PaintMask(sheet, cell.x, cell.y, chevron,
                     [&](int, int y) { return content::Mix(kOrangeLight, kOrangeDeep, (y - 10) / 12.0f); });
  content::OutlineMask(sheet, cell.x, cell.y, chevron, kOutline, 1);
  content::PaintMask(sheet, cell.x, cell.y, arrow, [&](int x, int y) {
    const bool upperFacet = y < 16 || (y == 16 && x < 22);
    Rgb colour = upperFacet ? content::Mix(kOrangeLight, kOrange, (y - 6) / 10.0f)
                            : content::Mix(kOrange, kOrangeDeep, (y - 16) / 10.0f);
    return content::Scale(colour, content::Shade3(arrow, x, y) > 1.1f ? 1.15f : 1.0f);
  });
  content::OutlineMask(sheet, cell.x, cell.y, arrow, kOutline, 1);
}

}  // namespace

void PaintLifeIcon(Canvas& sheet) { PaintLifeShip(sheet, CellOf(kLifeIconImage)); }

void PaintMenuCursor(Canvas& sheet) { PaintCursorArrow(sheet, CellOf(kCursorImage)); }

}  // namespace screens
