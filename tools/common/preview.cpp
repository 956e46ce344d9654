/*
 * Draws contact sheets of picture sheets and works out which cells each sheet holds. CellsOfSheet
 * turns a file name into PreviewCell rectangles: either the fixed tile grid of a background sheet
 * or the runs of cells in image_table's cut table. WriteContactSheet then magnifies the sheet,
 * shows keyed green as a checker, and outlines and numbers each cell using the clipping helpers
 * below.
 */
#include "tools/common/preview.h"

#include <string>

#include "facts/image_table.h"

namespace content {

namespace {

// Rows of 3 bits, top to bottom, for the digits 0..9.
constexpr uint8_t kTinyDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

void FillBlock(Canvas& canvas, int x, int y, int size, Rgb colour) {
  for (int dy = 0; dy < size; ++dy) {
    for (int dx = 0; dx < size; ++dx) {
      // Each pixel is clipped on its own, so a block may hang over any edge of the canvas.
      if (canvas.Inside(x + dx, y + dy)) canvas.At(x + dx, y + dy) = colour;
    }
  }
}

void OutlineRect(Canvas& canvas, int x, int y, int w, int h, Rgb colour) {
  for (int i = 0; i < w; ++i) {
    if (canvas.Inside(x + i, y)) canvas.At(x + i, y) = colour;
    if (canvas.Inside(x + i, y + h - 1)) canvas.At(x + i, y + h - 1) = colour;
  }
  for (int i = 0; i < h; ++i) {
    if (canvas.Inside(x, y + i)) canvas.At(x, y + i) = colour;
    if (canvas.Inside(x + w - 1, y + i)) canvas.At(x + w - 1, y + i) = colour;
  }
}

std::string FileNameOf(const char* path) {
  const std::string text(path);
  const size_t slash = text.find_last_of('/');
  return slash == std::string::npos ? text : text.substr(slash + 1);
}

int SheetNumberOf(const std::string& fileName) {
  for (const auto& sheet : image_table::kSheets) {
    if (FileNameOf(sheet.path) == fileName) return sheet.number;
  }
  // An unknown name gives 0, which then matches only cuts listed with sheet 0.
  return 0;
}

// rfind from position 0 is a prefix test: the name must start with this text.
bool IsBackgroundSheet(const std::string& fileName) { return fileName.rfind("VTN_BackGround", 0) == 0; }

void AddTiles(std::vector<PreviewCell>& cells) {
  using namespace image_table;
  int number = kFirstTile;
  for (int half = 0; half < 2; ++half) {
    for (int row = 0; row < kTileRows; ++row) {
      for (int column = 0; column < kTilesPerHalfRow; ++column) {
        // Numbers run through the whole left half before the right one; column 1 of the right half
        // lands at x = (kTilesPerHalfRow + 1) * kTileSize.
        cells.push_back({number++, (half * kTilesPerHalfRow + column) * kTileSize, row * kTileSize, kTileSize,
                         kTileSize});
      }
    }
  }
}

}  // namespace

void DrawTinyNumber(Canvas& canvas, int x, int y, int number, Rgb colour, int scale) {
  const std::string digits = std::to_string(number);
  for (size_t i = 0; i < digits.size(); ++i) {
    const int digit = digits[i] - '0';
    if (digit < 0 || digit > 9) continue;
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 3; ++column) {
        if (kTinyDigits[digit][row] & (4 >> column)) {
          // Each digit advances 4 font pixels (3 wide plus a gap) times scale, and bit 4 is the
          // leftmost column; a minus sign is skipped but keeps its slot.
          FillBlock(canvas, x + (static_cast<int>(i) * 4 + column) * scale, y + row * scale, scale, colour);
        }
      }
    }
  }
}

bool WriteContactSheet(const Canvas& sheet, const std::vector<PreviewCell>& cells, const std::string& path,
                       int scale) {
  Canvas preview = MakeCanvas(sheet.width * scale, sheet.height * scale);
  for (int y = 0; y < preview.height; ++y) {
    for (int x = 0; x < preview.width; ++x) {
      // Each preview pixel reads the sheet pixel it magnifies; the checker squares are 8 preview
      // pixels wide at any scale.
      const Rgb pixel = sheet.At(x / scale, y / scale);
      const bool light = ((x / 8) + (y / 8)) % 2 == 0;
      preview.At(x, y) = pixel == kKeyGreen ? (light ? Rgb{60, 60, 70} : Rgb{40, 40, 48}) : pixel;
    }
  }
  const Rgb magenta{255, 0, 255};
  for (const PreviewCell& cell : cells) {
    OutlineRect(preview, cell.x * scale, cell.y * scale, cell.width * scale, cell.height * scale, magenta);
    // The dot and the label sit 1 and 2 unscaled pixels inside the outline, so they stay small at
    // any scale.
    FillBlock(preview, cell.x * scale + 1, cell.y * scale + 1, 1, magenta);
    DrawTinyNumber(preview, cell.x * scale + 2, cell.y * scale + 2, cell.number, Rgb{255, 255, 0}, 1);
  }
  return WritePng(preview, path);
}

std::vector<PreviewCell> CellsOfSheet(const std::string& fileName) {
  std::vector<PreviewCell> cells;
  if (IsBackgroundSheet(fileName)) {
    AddTiles(cells);
    return cells;
  }
  const int sheet = SheetNumberOf(fileName);
  for (const auto& cut : image_table::kCuts) {
    if (cut.sheet != sheet) continue;
    for (int number = cut.first; number <= cut.last; ++number) {
      // A cut is a row of equal cells side by side: first 10, last 12, x 0, width 16 gives cells
      // 10, 11 and 12 at x 0, 16 and 32.
      cells.push_back({number, cut.x + (number - cut.first) * cut.width, cut.y, cut.width, cut.height});
    }
  }
  return cells;
}

}  // namespace content
