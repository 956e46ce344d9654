// Contact sheets for looking at generated pictures: every cell outlined and numbered.
#pragma once

#include <string>
#include <vector>

#include "tools/common/canvas.h"

namespace content {

struct PreviewCell {
  int number;
  int x;
  int y;
  int width;
  int height;
};

// Draws a number with a tiny 3x5 digit font; scale multiplies each font pixel.
void DrawTinyNumber(Canvas& canvas, int x, int y, int number, Rgb colour, int scale = 1);

// The sheet scaled by `scale` on a dark checker ground (so green shows as transparent),
// each cell outlined in magenta with its number in its top-left corner.
bool WriteContactSheet(const Canvas& sheet, const std::vector<PreviewCell>& cells, const std::string& path,
                       int scale = 2);

// The cells that the game cuts from the sheet with this file name (e.g. "VTN_Shot01.bmp"),
// tiles included for the background sheets.
std::vector<PreviewCell> CellsOfSheet(const std::string& fileName);

}  // namespace content
