// Transition tiles between two terrains, chosen marching-squares style: each tile corner
// is either the lower or the upper terrain, and the border runs between them. The border
// of a tile is fixed by its two corners on each side alone, so any two tiles whose shared
// corners agree join without a seam.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/mapgen/tile_sheet.h"

namespace mapgen {

// Bits of a corner mask, set where a corner is the upper terrain.
inline constexpr int kTopLeft = 1;
inline constexpr int kTopRight = 2;
inline constexpr int kBottomLeft = 4;
inline constexpr int kBottomRight = 8;
inline constexpr int kAllCorners = 15;

enum class EdgeShape {
  Rounded,  // soft, natural borders: coasts, forest edges, clouds
  Square,   // right-angled borders: streets, walls, paving
};

struct EdgeStyle {
  EdgeShape shape = EdgeShape::Rounded;
  float wobble = 0.0f;  // pixels the border wanders off its plain course
  int wobbleCells = 2;  // coarseness of the wandering: noise cells across a tile
  uint32_t seed = 1;
  int straightVariants = 1;  // versions of each straight border, against repetition
  int cornerVariants = 1;
};

// Where a point of a transition tile lies against the border.
struct EdgeSample {
  float distance;  // pixels to the border, positive inside the upper terrain
  float inwardX;   // unit vector across the border, pointing into the upper terrain
  float inwardY;
  int variant;  // which version of the tile is painted: 0 is the plain one
};

EdgeSample SampleEdge(int mask, float x, float y, const EdgeStyle& style, int variant);

using EdgePainter = std::function<content::Rgb(float x, float y, const EdgeSample& edge)>;

// Tiles by corner mask (1..14), each with one or more variants; masks 0 and 15 stay empty.
using TransitionTiles = std::array<std::vector<int>, 16>;

TransitionTiles PaintTransitions(TileSheet& sheet, const EdgeStyle& style, const EdgePainter& painter);

// 0 in the lower terrain, 1 in the upper, with a soft step `softness` pixels wide.
float UpperCoverage(const EdgeSample& edge, float softness = 0.75f);

// +1 where the upper terrain's border faces the light (from the top left), -1 where it
// faces away: raised borders are lit on +1 and cast their shadow on -1.
float FacingLight(const EdgeSample& edge);

bool IsStraightMask(int mask);

}  // namespace mapgen
