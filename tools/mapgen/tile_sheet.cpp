/*
 * Fills background tile sheets. A Painter is sampled at pixel centres into pictures made of whole
 * 32-pixel tiles, and each tile is copied onto the next free cell of a TileSheet, whose used
 * counter hands out numbers from 1. TileCell turns a number into the cell's pixel position. The
 * variant builders mix a second painting in under InteriorWindow, so that tile borders stay
 * identical to the plain ground.
 */
#include "tools/mapgen/tile_sheet.h"

#include <cstdio>
#include <cstdlib>

#include "facts/image_table.h"
#include "tools/mapgen/tile_noise.h"

namespace mapgen {

namespace {

int NewTile(TileSheet& sheet) {
  // Tile numbers run 1..kTileCount; asking for one more ends the program with status 1.
  if (sheet.used >= image_table::kTileCount) {
    std::fprintf(stderr, "mapgen: a background sheet ran out of its %d tiles\n", image_table::kTileCount);
    std::exit(1);
  }
  return ++sheet.used;
}

void CopyTile(TileSheet& sheet, int tile, const content::Canvas& source, int sourceX, int sourceY) {
  int x = 0;
  int y = 0;
  TileCell(tile, &x, &y);
  for (int dy = 0; dy < kTile; ++dy) {
    for (int dx = 0; dx < kTile; ++dx) {
      sheet.canvas.At(x + dx, y + dy) = content::SafeColour(source.At(sourceX + dx, sourceY + dy));
    }
  }
}

}  // namespace

TileSheet MakeTileSheet() {
  using namespace image_table;
  return TileSheet{content::MakeCanvas(2 * kTilesPerHalfRow * kTileSize, kTileRows * kTileSize), 0};
}

void TileCell(int tile, int* x, int* y) {
  using namespace image_table;
  // Tiles fill the left half row by row, then the right half. With 12 cells a row and 180 per
  // half, tile 181 gives index 180, half 1 and inHalf 0, so x = 12 * kTileSize and y = 0.
  const int perHalf = kTilesPerHalfRow * kTileRows;
  const int index = tile - 1;
  const int half = index / perHalf;
  const int inHalf = index % perHalf;
  *x = (half * kTilesPerHalfRow + inHalf % kTilesPerHalfRow) * kTileSize;
  *y = (inHalf / kTilesPerHalfRow) * kTileSize;
}

content::Canvas PaintTiled(int widthTiles, int heightTiles, const Painter& painter) {
  content::Canvas picture = content::MakeCanvas(widthTiles * kTile, heightTiles * kTile);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // x % kTile restarts for every tile, so each tile of the picture shows the same painting;
      // the +0.5 samples pixel centres.
      picture.At(x, y) = content::SafeColour(painter((x % kTile) + 0.5f, (y % kTile) + 0.5f));
    }
  }
  return picture;
}

content::Canvas GroundTile(const Painter& ground) { return PaintTiled(1, 1, ground); }

content::Canvas PatchedTile(const Painter& ground, uint32_t seed, float strength) {
  return PaintTiled(1, 1, [&](float x, float y) {
    // Reads another part of the same texture by swapping x and y, shifting by 7 and warping by up
    // to 12 px of noise.
    const content::Rgb other = ground(y + TileNoise(x, y, 2, seed) * 12.0f, x + 7.0f);
    // InteriorWindow is 0 on the border, so the edge pixels keep the plain ground colour and the
    // tile still joins its neighbours.
    return content::Mix(ground(x, y), other, InteriorWindow(x, y, 9.0f) * strength);
  });
}

content::Canvas SeededTile(const SeededPainter& ground, uint32_t seed, float margin) {
  return PaintTiled(1, 1, [&](float x, float y) {
    const content::Rgb border = ground(x, y, 0);
    // Seed 0 returns the border painting unmixed.
    if (seed == 0) return border;
    return content::Mix(border, ground(x, y, seed), InteriorWindow(x, y, margin));
  });
}

std::vector<int> StoreSeededTiles(TileSheet& sheet, const SeededPainter& ground, uint32_t first, int count,
                                  float margin) {
  std::vector<int> tiles;
  for (int i = 0; i < count; ++i) tiles.push_back(StoreTile(sheet, SeededTile(ground, first + i, margin)));
  return tiles;
}

std::vector<int> StoreTiles(TileSheet& sheet, const content::Canvas& picture) {
  std::vector<int> tiles;
  // Integer division drops any partial tile at the right or bottom of the picture.
  for (int row = 0; row < picture.height / kTile; ++row) {
    for (int column = 0; column < picture.width / kTile; ++column) {
      const int tile = NewTile(sheet);
      CopyTile(sheet, tile, picture, column * kTile, row * kTile);
      tiles.push_back(tile);
    }
  }
  return tiles;
}

int StoreTile(TileSheet& sheet, const content::Canvas& tile) { return StoreTiles(sheet, tile).front(); }

int PaintTile(TileSheet& sheet, const Painter& painter) { return StoreTile(sheet, PaintTiled(1, 1, painter)); }

void FillUnusedTiles(TileSheet& sheet, const content::Canvas& filler) {
  // Starts after the last tile handed out and copies only the top-left kTile square of filler;
  // used is left unchanged.
  for (int tile = sheet.used + 1; tile <= image_table::kTileCount; ++tile) CopyTile(sheet, tile, filler, 0, 0);
}

}  // namespace mapgen
