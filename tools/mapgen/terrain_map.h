// A stage's layout: terrain levels on the tile corners, the tiles that follow from them,
// structures of several tiles set down on plain ground, and the repeat of the loop.
//
// Only the rows up to the loop's end are laid out; the stretch from the loop's start to
// its end repeats above that for the rest of the map, and the corner row at the loop's
// end is the loop's first corner row again, so the repeat joins without a seam.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/mapgen/autotile.h"

namespace mapgen {

inline constexpr int kMapColumns = 12;
inline constexpr int kCornerColumns = kMapColumns + 1;

struct LoopShape {
  int rows = 0;       // tile rows with content of their own: everything below the loop's end
  int loopStart = 0;  // first tile row of the repeating stretch
  int Period() const { return rows - loopStart; }
};

// A level per tile corner: columns 0..12, corner rows 0..rows (row `rows` is row loopStart).
struct CornerField {
  LoopShape loop;
  std::vector<int> levels;
  int At(int column, int row) const;
  int& At(int column, int row);
};

CornerField MakeCornerField(const LoopShape& loop, int level);

// Sets the corners of a rectangle (columns c0..c1, rows r0..r1, both inclusive; columns
// clipped to the map) to a level.
void FillCorners(CornerField& field, int c0, int r0, int c1, int r1, int level);

// Height of the terrain at a corner (column, row); levels come from thresholds on it.
using HeightFunction = std::function<float(float column, float row)>;

// Levels from heights: level = how many thresholds the height reaches. Over the last
// `blendRows` corner rows of the loop the heights fade into those one period lower, so
// the loop's end continues its start.
void SampleHeights(CornerField& field, const HeightFunction& height, const std::vector<float>& thresholds,
                   int blendRows);

// Neighbouring corners may differ by one level at most (a tile then shows two terrains
// at most): either the lower corners are raised or the higher ones lowered until so.
enum class StepRule { RaiseLow, LowerHigh };
void LimitSteps(CornerField& field, StepRule rule);

// Corners of one level that stand alone between lower ones (a one-corner island) or
// lower ones alone between higher ones, flattened to their surroundings.
void RemoveSpecks(CornerField& field);

// The tiles of one stage set, by terrain level.
struct TerrainTiles {
  std::vector<std::vector<int>> plain;          // [level]: variants of the plain tile
  std::vector<std::vector<float>> plainWeights;  // [level]: how often each variant appears
  std::vector<TransitionTiles> transitions;      // [lower level]: tiles up to level + 1
};

struct TileMap {
  LoopShape loop;
  std::vector<int> tiles;       // rows x 12, row 0 at the bottom
  std::vector<int> plainLevel;  // level of a plain, free tile; -1 for borders and taken tiles
  int& Tile(int column, int row) { return tiles[static_cast<size_t>(row) * kMapColumns + column]; }
  int Tile(int column, int row) const { return tiles[static_cast<size_t>(row) * kMapColumns + column]; }
  int& Plain(int column, int row) { return plainLevel[static_cast<size_t>(row) * kMapColumns + column]; }
  int Plain(int column, int row) const { return plainLevel[static_cast<size_t>(row) * kMapColumns + column]; }
};

// Adds variants of a level's plain tile, each drawn `weight` as often as a weight of 1.
void AddPlain(TerrainTiles& terrain, int level, const std::vector<int>& tiles, float weight);

TileMap LayTerrain(const CornerField& field, const TerrainTiles& terrain, uint32_t seed);

// A picture of several tiles that stands on plain ground of one level.
struct Structure {
  int width = 1;
  int height = 1;
  std::vector<int> tiles;  // row by row from the top
};

// Stores a picture of whole tiles on the sheet as a structure.
Structure MakeStructure(TileSheet& sheet, const content::Canvas& picture);

struct Placement {
  int level = 0;        // the plain ground it needs under it
  float chance = 0.1f;  // per free spot, tried bottom to top
  int margin = 0;       // free plain tiles of that level required around it
  int firstRow = 0;     // rows where it may stand
  int lastRow = 1 << 30;
};

// Whether the structure fits with its bottom-left tile at (column, row): on free plain
// ground of the level, wholly below the loop or wholly inside it.
bool Fits(const TileMap& map, const Structure& structure, int column, int row, int level, int margin);
void PutStructure(TileMap& map, const Structure& structure, int column, int row);
int PlaceStructures(TileMap& map, const Structure& structure, const Placement& placement, uint32_t seed);

// The same for a mix: at each chosen spot one of the structures, picked at random, or the
// next one that fits.
int PlaceMixed(TileMap& map, const std::vector<Structure>& structures, const Placement& placement, uint32_t seed);

// The full map of `totalRows` rows: the laid-out rows, then the loop repeated.
std::vector<int> RepeatLoop(const TileMap& map, int totalRows);

}  // namespace mapgen
