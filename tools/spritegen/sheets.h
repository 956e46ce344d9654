// The sprite sheets this generator writes and how each is assembled from its cells.
#pragma once

#include <string>
#include <vector>

#include "tools/common/canvas.h"

namespace spritegen {

struct SheetOutput {
  std::string fileName;  // e.g. "VTN_Shot01.bmp"
  content::Canvas picture;
};

// Sheet numbers of app/image_table.h that hold sprites (ship, shots, effects, enemies).
std::vector<int> SpriteSheetNumbers();

std::string SheetFileName(int sheetNumber);

// Paints every cell cut from the sheet at its cut position; the sheet is exactly as large
// as the bounding box of its cells, green wherever nothing is drawn.
content::Canvas BuildSheet(int sheetNumber);

}  // namespace spritegen
