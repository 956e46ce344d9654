// Where the screen pieces go: cell rectangles and sheet sizes read from the game's own
// cut table, so the generator paints exactly what the game cuts.
#pragma once

#include <string>

namespace screens {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
};

// The cell of one image number (the game's sprite numbering).
Rect CellOf(int imageNumber);

// The smallest sheet that holds every cell cut from it.
Rect SheetBounds(int sheetNumber);

// The sheet's file name without its archive folder, e.g. "VTN_System01.bmp".
std::string SheetFileName(int sheetNumber);

}  // namespace screens
