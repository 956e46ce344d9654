/*
 * Renders a stage map as one picture. Each row's tiles are copied from the tile sheet with row 0
 * at the bottom. The loop's start and end rows get dashed lines, and every 14th row gets a small
 * index. The picture may be box-shrunk before it is written as a PNG.
 */
#include "tools/mapgen/map_preview.h"

#include "tools/common/preview.h"
#include "tools/mapgen/tile_noise.h"
#include "tools/mapgen/tile_sheet.h"

namespace mapgen {

namespace {

void DrawTile(content::Canvas& picture, const content::Canvas& sheet, int tile, int x, int y) {
  int sx = 0;
  int sy = 0;
  // TileCell gives the tile's top-left pixel in the sheet; the copy expects the whole kTile square
  // to lie on both canvases.
  TileCell(tile, &sx, &sy);
  for (int dy = 0; dy < kTile; ++dy) {
    for (int dx = 0; dx < kTile; ++dx) picture.At(x + dx, y + dy) = sheet.At(sx + dx, sy + dy);
  }
}

// A dashed line over the bottom edge of map row `row`.
void MarkRow(content::Canvas& picture, int rows, int row, content::Rgb colour) {
  // Row 0 is drawn at the bottom, so row r's lowest line is (rows - r) * kTile - 1; with rows 10,
  // a mark at row 10 gives -1 and is skipped.
  const int y = (rows - row) * kTile - 1;
  if (y < 0 || y >= picture.height) return;
  for (int x = 0; x < picture.width; ++x) {
    if ((x / 6) % 2 == 0) {
      picture.At(x, y) = colour;
      if (y > 0) picture.At(x, y - 1) = colour;
    }
  }
}

content::Canvas Shrink(const content::Canvas& picture, int shrink) {
  // Integer division drops any edge pixels that do not fill a whole shrink block.
  content::Canvas small = content::MakeCanvas(picture.width / shrink, picture.height / shrink);
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      int r = 0, g = 0, b = 0;
      for (int dy = 0; dy < shrink; ++dy) {
        for (int dx = 0; dx < shrink; ++dx) {
          const content::Rgb p = picture.At(x * shrink + dx, y * shrink + dy);
          r += p.r;
          g += p.g;
          b += p.b;
        }
      }
      const int n = shrink * shrink;
      small.At(x, y) = content::Rgb{static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n)};
    }
  }
  return small;
}

}  // namespace

bool WriteMapPreview(const content::Canvas& sheet, const std::vector<int>& tiles, const LoopShape& loop, int rows,
                     int shrink, const std::string& path) {
  content::Canvas picture = content::MakeCanvas(kMapColumns * kTile, rows * kTile);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      const int tile = tiles[static_cast<size_t>(row) * kMapColumns + column];
      DrawTile(picture, sheet, tile, column * kTile, (rows - 1 - row) * kTile);
    }
  }
  MarkRow(picture, rows, loop.loopStart, content::Rgb{255, 255, 0});
  MarkRow(picture, rows, loop.rows, content::Rgb{255, 0, 255});
  // Labels count in steps of 14 rows, so row 28 is labelled 2, drawn near the bottom of that row.
  for (int row = 0; row < rows; row += 14) {
    content::DrawTinyNumber(picture, 2, (rows - row) * kTile - 8, row / 14, content::Rgb{255, 255, 255}, 1);
  }
  return content::WritePng(shrink > 1 ? Shrink(picture, shrink) : picture, path);
}

}  // namespace mapgen
