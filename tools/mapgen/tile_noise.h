// Noise that repeats every 32 pixels in x and y. Anything painted from it joins itself
// seamlessly, so a tile painted with it fits next to any other tile painted with it.
#pragma once

#include <cstdint>

namespace mapgen {

inline constexpr int kTile = 32;

// Gradient noise in 0..1 with `cells` lattice cells across one tile; x, y in pixels.
float TileNoise(float x, float y, int cells, uint32_t seed);

// The same with different cell counts across and down, for streaky patterns.
float TileNoise2(float x, float y, int cellsX, int cellsY, uint32_t seed);

// Several octaves of TileNoise, each twice as fine, normalised to 0..1.
float TileFbm(float x, float y, int cells, int octaves, uint32_t seed);

// Cellular noise with `cells` cells across one tile: the distances (in cell units) to the
// nearest and second-nearest feature point, and a 0..1 id of the nearest one's cell.
struct CellSample {
  float nearest;
  float second;
  float id;
  float pointX;  // the nearest feature point, in pixels (may lie outside 0..32)
  float pointY;
};
CellSample TileCells(float x, float y, int cells, uint32_t seed);

// 0 on the border of a tile, rising to 1 in its middle: what tile variants may change
// without breaking the joins with their neighbours.
float InteriorWindow(float x, float y, float margin = 6.0f);

float SmoothStep(float edge0, float edge1, float value);
float Clamp01(float value);

// Smooth noise over the map, not periodic: several octaves of value noise, 0..1.
float WorldFbm(float x, float y, int octaves, uint32_t seed);

// Hash of integer coordinates and a seed, 0..1 (the same hash everywhere in the generator).
float Hash(int x, int y, uint32_t seed);

}  // namespace mapgen
