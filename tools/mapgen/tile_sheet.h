// A background sheet being filled: 360 tile cells of 32x32 pixels, handed out in order.
// Tile t (1..360) sits in the left half (t <= 180) or the right half, 12 cells a row.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/common/canvas.h"

namespace mapgen {

struct TileSheet {
  content::Canvas canvas;
  int used = 0;  // tiles handed out so far; the next one is used + 1
};

TileSheet MakeTileSheet();

// Top-left pixel of tile t's cell on the sheet.
void TileCell(int tile, int* x, int* y);

// A colour for each point of a tile, x and y in pixels from its top-left corner.
using Painter = std::function<content::Rgb(float x, float y)>;

// A picture of w x h tiles with the painter repeated in every tile (sampled at pixel centres).
content::Canvas PaintTiled(int widthTiles, int heightTiles, const Painter& painter);

// One tile of a ground texture.
content::Canvas GroundTile(const Painter& ground);

// The ground with its middle repainted from another part of the same texture: a variant
// that still joins every neighbour, since its border is untouched.
content::Canvas PatchedTile(const Painter& ground, uint32_t seed, float strength = 0.8f);

// A ground texture painted from a seed. Seed 0 paints what every tile shows along its
// border; other seeds repaint the middle, so their tiles all differ and still join.
using SeededPainter = std::function<content::Rgb(float x, float y, uint32_t seed)>;
content::Canvas SeededTile(const SeededPainter& ground, uint32_t seed, float margin = 6.0f);

// `count` such variants with the seeds first, first + 1, ...
std::vector<int> StoreSeededTiles(TileSheet& sheet, const SeededPainter& ground, uint32_t first, int count,
                                  float margin = 6.0f);

// Copies a picture made of whole tiles onto new cells; returns their numbers row by row
// from the top of the picture.
std::vector<int> StoreTiles(TileSheet& sheet, const content::Canvas& picture);
int StoreTile(TileSheet& sheet, const content::Canvas& tile);
int PaintTile(TileSheet& sheet, const Painter& painter);

// Fills the cells nobody asked for with a copy of `filler`, so the sheet has no holes.
void FillUnusedTiles(TileSheet& sheet, const content::Canvas& filler);

}  // namespace mapgen
