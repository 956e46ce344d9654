// Borders whose course along each tile side is chosen per side of the map, not per tile.
//
// Plain corner-mask transitions cross every tile side at the same spot, so a long border
// reads as a staircase of tile steps. Here every map side the border crosses carries a
// key, and each key bends the border along that side its own way; a tile is painted for
// every combination of keys on the sides it is crossed on. Two neighbours read the key of
// the side they share, so they still join, while the border wanders off the tile grid.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "tools/mapgen/autotile.h"
#include "tools/mapgen/terrain_map.h"

namespace mapgen {

// Sides of a tile, in the order of their keys.
enum TileSide { kSideTop, kSideRight, kSideBottom, kSideLeft };

struct KeyedStyle {
  int keys = 3;              // ways of bending the border along one side
  float bend = 0.46f;        // how far a key moves the border, in units of the corner field (under 0.5)
  float ownWander = 0.3f;    // how far each tile's middle wanders on its own course
  uint32_t seed = 1;
};

// Paints one point of a transition tile from its field: negative on the lower terrain's
// side, positive on the upper's. Along a side the border does not cross the field is
// exactly -0.5 (both corners lower) or 0.5 (both upper), so a painter that is wholly lower
// below -0.4 and wholly upper above 0.4 joins the plain tiles, with 0.1 to spare for fine
// detail that every tile shares.
using FieldPainter = std::function<content::Rgb(float x, float y, float field)>;

struct KeyedTransitions {
  KeyedStyle style;
  // (mask, key code) -> tile; the key code packs the side keys, key 0 on sides not crossed.
  std::map<std::pair<int, int>, int> tiles;
};

KeyedTransitions PaintKeyedTransitions(TileSheet& sheet, const KeyedStyle& style, const FieldPainter& painter);

// The same for painters of the autotile kind, which want the distance to the border and
// its direction (cliffs, shorelines).
KeyedTransitions PaintKeyedEdges(TileSheet& sheet, const KeyedStyle& style, const EdgePainter& painter);

// Replaces every transition tile of the map between `lowerLevel` and the level above it by
// its keyed version, keys drawn from the map side's position and the seed.
void ApplyKeyedTransitions(TileMap& map, const CornerField& field, int lowerLevel, const KeyedTransitions& transitions,
                           uint32_t seed);

}  // namespace mapgen
