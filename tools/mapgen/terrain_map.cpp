/*
 * Turns a stage's terrain heights into a tile map. Corner levels are sampled and cleaned up in a
 * CornerField, and LayTerrain picks a plain or transition tile for each cell from its four
 * corners. Structures then go on free plain tiles, and RepeatLoop extends the rows by repeating
 * the loop. Corner row `rows` is stored as row loopStart, so every access through At wraps the
 * loop's top onto its start. LayTerrain fails unless neighbouring corners differ by one level at
 * most, which LimitSteps ensures after the field's other edits.
 */
#include "tools/mapgen/terrain_map.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tools/mapgen/tile_noise.h"

namespace mapgen {

namespace {

// Corner row `rows` is the loop's first corner row again. Example: with rows 40 and loopStart 24,
// row 40 reads row 24.
int CornerRow(const LoopShape& loop, int row) { return row == loop.rows ? loop.loopStart : row; }

// Corner rows next to `row`: the row above and the rows below (the loop's first row has
// two: the one below it and the loop's last).
int NeighbourRows(const LoopShape& loop, int row, int* rows) {
  // Lists the row, row + 1 and row - 1. At loopStart it also lists rows - 1, whose row + 1 wraps
  // onto loopStart, unless that row is already listed as row - 1.
  int count = 0;
  rows[count++] = row;
  rows[count++] = CornerRow(loop, row + 1);
  if (row > 0) rows[count++] = row - 1;
  if (row == loop.loopStart && loop.rows - 1 != row - 1) rows[count++] = loop.rows - 1;
  return count;
}

bool ChangeStep(CornerField& field, StepRule rule, int column, int row) {
  int rows[4];
  const int rowCount = NeighbourRows(field.loop, row, rows);
  int& level = field.At(column, row);
  const int before = level;
  // Pulls the corner to within one level of each neighbour in its 3x3 block. Example: under
  // RaiseLow, level 0 beside a 2 becomes 1; LowerHigh instead drops a corner to its lowest
  // neighbour plus one.
  for (int i = 0; i < rowCount; ++i) {
    for (int dc = -1; dc <= 1; ++dc) {
      const int c = column + dc;
      if (c < 0 || c >= kCornerColumns) continue;
      const int other = field.At(c, rows[i]);
      if (rule == StepRule::RaiseLow) {
        level = std::max(level, other - 1);
      } else {
        level = std::min(level, other + 1);
      }
    }
  }
  return level != before;
}

int PickWeighted(const std::vector<float>& weights, float pick) {
  // Walks the running sum until it passes pick times the total. Example: weights {3, 1, 1} and
  // pick 0.7 give 3.5, which is first passed at index 1.
  float total = 0.0f;
  for (float weight : weights) total += weight;
  float running = 0.0f;
  for (size_t i = 0; i < weights.size(); ++i) {
    running += weights[i];
    if (pick * total < running) return static_cast<int>(i);
  }
  return static_cast<int>(weights.size()) - 1;
}

int PlainTile(const TerrainTiles& terrain, int level, int column, int row, uint32_t seed) {
  const std::vector<int>& variants = terrain.plain[level];
  // Without a matching weight list every variant is equally likely; the modulo keeps the index in
  // range if the scaled hash reaches the size.
  if (terrain.plainWeights[level].size() != variants.size()) {
    return variants[static_cast<size_t>(Hash(column, row, seed) * variants.size()) % variants.size()];
  }
  return variants[PickWeighted(terrain.plainWeights[level], Hash(column, row, seed))];
}

[[noreturn]] void Fail(const char* message) {
  std::fprintf(stderr, "mapgen: %s\n", message);
  std::exit(1);
}

// True when the rows lie in the laid-out map and wholly before loopStart or wholly from it, so
// nothing straddles the start of the repeat.
bool InsideOneStretch(const LoopShape& loop, int firstRow, int lastRow) {
  if (firstRow < 0 || lastRow >= loop.rows) return false;
  return (lastRow < loop.loopStart) || (firstRow >= loop.loopStart);
}

}  // namespace

int CornerField::At(int column, int row) const {
  return levels[static_cast<size_t>(CornerRow(loop, row)) * kCornerColumns + column];
}

int& CornerField::At(int column, int row) {
  return levels[static_cast<size_t>(CornerRow(loop, row)) * kCornerColumns + column];
}

CornerField MakeCornerField(const LoopShape& loop, int level) {
  CornerField field;
  field.loop = loop;
  field.levels.assign(static_cast<size_t>(loop.rows) * kCornerColumns, level);
  return field;
}

void FillCorners(CornerField& field, int c0, int r0, int c1, int r1, int level) {
  for (int r = std::max(r0, 0); r <= std::min(r1, field.loop.rows - 1); ++r) {
    for (int c = std::max(c0, 0); c <= std::min(c1, kCornerColumns - 1); ++c) field.At(c, r) = level;
  }
}

void SampleHeights(CornerField& field, const HeightFunction& height, const std::vector<float>& thresholds,
                   int blendRows) {
  const LoopShape& loop = field.loop;
  for (int row = 0; row < loop.rows; ++row) {
    // Fade is zero up to row rows - blendRows and then rises, so the top rows take on the heights
    // one period lower, near the loop's start.
    const float fade = SmoothStep(static_cast<float>(loop.rows - blendRows), static_cast<float>(loop.rows),
                                  static_cast<float>(row));
    for (int column = 0; column < kCornerColumns; ++column) {
      float value = height(static_cast<float>(column), static_cast<float>(row));
      if (fade > 0.0f) {
        const float below = height(static_cast<float>(column), static_cast<float>(row - loop.Period()));
        value += (below - value) * fade;
      }
      // The level counts the thresholds reached. Example: thresholds {0.5, 0.62} and height 0.55
      // give level 1.
      int level = 0;
      for (float threshold : thresholds) level += value >= threshold ? 1 : 0;
      field.At(column, row) = level;
    }
  }
}

void LimitSteps(CornerField& field, StepRule rule) {
  // Alternates forward and backward sweeps until one changes nothing. A corner only moves one way
  // and never past a neighbour's level, so the sweeps end.
  for (bool changed = true; changed;) {
    changed = false;
    for (int row = 0; row < field.loop.rows; ++row) {
      for (int column = 0; column < kCornerColumns; ++column) changed |= ChangeStep(field, rule, column, row);
    }
    for (int row = field.loop.rows - 1; row >= 0; --row) {
      for (int column = kCornerColumns - 1; column >= 0; --column) changed |= ChangeStep(field, rule, column, row);
    }
  }
}

void RemoveSpecks(CornerField& field) {
  const LoopShape& loop = field.loop;
  for (int row = 0; row < loop.rows; ++row) {
    int rows[4];
    const int rowCount = NeighbourRows(loop, row, rows);
    for (int column = 0; column < kCornerColumns; ++column) {
      int higher = 0;
      int lower = 0;
      int neighbours = 0;
      int lowest = 1 << 20;
      int highest = -1;
      const int level = field.At(column, row);
      for (int i = 0; i < rowCount; ++i) {
        for (int dc = -1; dc <= 1; ++dc) {
          const int c = column + dc;
          if (c < 0 || c >= kCornerColumns || (dc == 0 && rows[i] == row)) continue;
          const int other = field.At(c, rows[i]);
          ++neighbours;
          higher += other > level ? 1 : 0;
          lower += other < level ? 1 : 0;
          lowest = std::min(lowest, other);
          highest = std::max(highest, other);
        }
      }
      // A corner above all its neighbours drops to the highest of them; one below all of them
      // rises to the lowest. Example: a 2 among 1s becomes 1. Changes are made in place, so later
      // corners see them.
      if (lower == neighbours) field.At(column, row) = highest;
      if (higher == neighbours) field.At(column, row) = lowest;
    }
  }
}

void AddPlain(TerrainTiles& terrain, int level, const std::vector<int>& tiles, float weight) {
  const size_t size = static_cast<size_t>(level) + 1;
  if (terrain.plain.size() < size) terrain.plain.resize(size);
  if (terrain.plainWeights.size() < size) terrain.plainWeights.resize(size);
  for (int tile : tiles) {
    terrain.plain[level].push_back(tile);
    terrain.plainWeights[level].push_back(weight);
  }
}

TileMap LayTerrain(const CornerField& field, const TerrainTiles& terrain, uint32_t seed) {
  const LoopShape& loop = field.loop;
  TileMap map;
  map.loop = loop;
  map.tiles.assign(static_cast<size_t>(loop.rows) * kMapColumns, 0);
  map.plainLevel.assign(map.tiles.size(), -1);
  for (int row = 0; row < loop.rows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      // Corners in bit order: upper left, upper right, lower left, lower right. Row + 1 is above,
      // since map rows grow upward.
      const int corners[4] = {field.At(column, row + 1), field.At(column + 1, row + 1), field.At(column, row),
                              field.At(column + 1, row)};
      const int lowest = *std::min_element(corners, corners + 4);
      const int highest = *std::max_element(corners, corners + 4);
      if (highest - lowest > 1) Fail("a tile spans more than two terrain levels");
      int mask = 0;
      // Each bit marks a corner one level above the lowest. Example: corners {1, 1, 0, 0} give
      // mask 3 and a tile from transitions[0][3].
      for (int corner = 0; corner < 4; ++corner) mask |= corners[corner] > lowest ? (1 << corner) : 0;
      if (mask == 0) {
        map.Tile(column, row) = PlainTile(terrain, lowest, column, row, seed);
        // Only plain tiles get a level; transition tiles keep -1, so no structure stands on a
        // border.
        map.Plain(column, row) = lowest;
      } else {
        const std::vector<int>& variants = terrain.transitions[lowest][mask];
        // Seed + 1 keeps the variant choice apart from the plain tiles' choice at the same cell.
        map.Tile(column, row) = variants[static_cast<size_t>(Hash(column, row, seed + 1u) * variants.size()) %
                                         variants.size()];
      }
    }
  }
  return map;
}

Structure MakeStructure(TileSheet& sheet, const content::Canvas& picture) {
  return Structure{picture.width / kTile, picture.height / kTile, StoreTiles(sheet, picture)};
}

bool Fits(const TileMap& map, const Structure& structure, int column, int row, int level, int margin) {
  if (column < 0 || column + structure.width > kMapColumns) return false;
  if (!InsideOneStretch(map.loop, row, row + structure.height - 1)) return false;
  for (int r = row - margin; r < row + structure.height + margin; ++r) {
    for (int c = column - margin; c < column + structure.width + margin; ++c) {
      if (c < 0 || c >= kMapColumns) continue;
      const bool inside = c >= column && c < column + structure.width && r >= row && r < row + structure.height;
      // Margin tiles outside the map's rows, or on the far side of the loop start, are not
      // checked.
      if (!inside && !InsideOneStretch(map.loop, std::min(r, row), std::max(r, row))) continue;
      if (map.Plain(c, r) != level) return false;
    }
  }
  return true;
}

void PutStructure(TileMap& map, const Structure& structure, int column, int row) {
  for (int dy = 0; dy < structure.height; ++dy) {
    for (int dx = 0; dx < structure.width; ++dx) {
      // The structure's rows run from its top; map rows grow upwards.
      const int r = row + structure.height - 1 - dy;
      map.Tile(column + dx, r) = structure.tiles[static_cast<size_t>(dy) * structure.width + dx];
      map.Plain(column + dx, r) = -1;
    }
  }
}

int PlaceStructures(TileMap& map, const Structure& structure, const Placement& placement, uint32_t seed) {
  return PlaceMixed(map, {structure}, placement, seed);
}

int PlaceMixed(TileMap& map, const std::vector<Structure>& structures, const Placement& placement, uint32_t seed) {
  int placed = 0;
  const int count = static_cast<int>(structures.size());
  const int lastRow = std::min(placement.lastRow, map.loop.rows - 1);
  for (int row = std::max(placement.firstRow, 0); row <= lastRow; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      // A spot is tried when its hash falls below the chance; spots go bottom to top, left to
      // right.
      if (Hash(column, row, seed) >= placement.chance) continue;
      // Seed + 1 picks the first structure to try. The others follow in cyclic order until one
      // fits, and at most one is placed per spot.
      const int first = static_cast<int>(Hash(column, row, seed + 1u) * count) % count;
      for (int i = 0; i < count; ++i) {
        const Structure& structure = structures[(first + i) % count];
        if (row + structure.height - 1 > lastRow) continue;
        if (!Fits(map, structure, column, row, placement.level, placement.margin)) continue;
        PutStructure(map, structure, column, row);
        ++placed;
        break;
      }
    }
  }
  return placed;
}

std::vector<int> RepeatLoop(const TileMap& map, int totalRows) {
  std::vector<int> tiles(static_cast<size_t>(totalRows) * kMapColumns, 0);
  for (int row = 0; row < totalRows; ++row) {
    // Rows above the laid-out ones copy the row one period lower, which is already filled.
    // Example: rows 40 and loopStart 24: row 40 copies row 24, and row 56 copies row 40.
    const int source = row < map.loop.rows ? row : row - map.loop.Period();
    for (int column = 0; column < kMapColumns; ++column) {
      tiles[static_cast<size_t>(row) * kMapColumns + column] =
          row < map.loop.rows ? map.Tile(column, row) : tiles[static_cast<size_t>(source) * kMapColumns + column];
    }
  }
  return tiles;
}

}  // namespace mapgen
