#include "tools/mapgen/autotile.h"

#include <algorithm>
#include <cmath>

#include "tools/mapgen/tile_noise.h"

namespace mapgen {

namespace {

constexpr float kCornerX[4] = {0.0f, kTile, 0.0f, kTile};
constexpr float kCornerY[4] = {0.0f, 0.0f, kTile, kTile};

// 1 at a corner, 0 a tile away, flat at both ends: the corners' weights then blend
// smoothly into the neighbouring tiles.
float CornerWeight(float offset) {
  const float t = std::min(std::fabs(offset) / kTile, 1.0f);
  return 1.0f - t * t * (3.0f - 2.0f * t);
}

// How far the border strays, about -1..1. Near the tile's sides every variant strays
// alike (so they all join); inside, each variant takes its own course.
float Wander(float x, float y, const EdgeStyle& style, int variant) {
  const float inside = InteriorWindow(x, y, 10.0f);
  const float shared = TileNoise(x, y, style.wobbleCells, style.seed) - 0.5f;
  const float own = TileNoise(x, y, style.wobbleCells + 1, style.seed + 31u * (variant + 1)) - 0.5f;
  return 2.0f * (shared * (1.0f - 0.6f * inside) + own * 1.2f * inside);
}

// Rounded borders: the level set of the smoothly blended corner values, pushed about by noise.
float RoundedField(int mask, float x, float y, const EdgeStyle& style, int variant) {
  float upper = 0.0f;
  for (int corner = 0; corner < 4; ++corner) {
    if (mask & (1 << corner)) upper += CornerWeight(x - kCornerX[corner]) * CornerWeight(y - kCornerY[corner]);
  }
  const float amplitude = std::min(style.wobble * 1.5f / kTile, 0.45f);
  return upper - 0.5f + amplitude * Wander(x, y, style, variant);
}

float DistanceToSquare(float x, float y, float cx, float cy) {
  const float dx = std::max(std::fabs(x - cx) - kTile / 2.0f, 0.0f);
  const float dy = std::max(std::fabs(y - cy) - kTile / 2.0f, 0.0f);
  return std::hypot(dx, dy);
}

// Square borders: every corner owns the square quarter of the tile around it; the signed
// distance to the union of the upper corners' squares, exact up to half a tile.
float SquareField(int mask, float x, float y, const EdgeStyle& style, int variant) {
  float toUpper = kTile;
  float toLower = kTile;
  for (int corner = 0; corner < 4; ++corner) {
    const float distance = DistanceToSquare(x, y, kCornerX[corner], kCornerY[corner]);
    if (mask & (1 << corner)) {
      toUpper = std::min(toUpper, distance);
    } else {
      toLower = std::min(toLower, distance);
    }
  }
  const float signedDistance = toUpper > 0.0f ? -toUpper : toLower;
  return signedDistance + style.wobble * Wander(x, y, style, variant);
}

float Field(int mask, float x, float y, const EdgeStyle& style, int variant) {
  return style.shape == EdgeShape::Rounded ? RoundedField(mask, x, y, style, variant)
                                           : SquareField(mask, x, y, style, variant);
}

}  // namespace

bool IsStraightMask(int mask) {
  return mask == (kTopLeft | kTopRight) || mask == (kBottomLeft | kBottomRight) ||
         mask == (kTopLeft | kBottomLeft) || mask == (kTopRight | kBottomRight);
}

EdgeSample SampleEdge(int mask, float x, float y, const EdgeStyle& style, int variant) {
  constexpr float kStep = 0.5f;
  const float value = Field(mask, x, y, style, variant);
  const float gradX = (Field(mask, x + kStep, y, style, variant) - Field(mask, x - kStep, y, style, variant)) / (2 * kStep);
  const float gradY = (Field(mask, x, y + kStep, style, variant) - Field(mask, x, y - kStep, style, variant)) / (2 * kStep);
  const float length = std::hypot(gradX, gradY);
  if (length < 1e-5f) return EdgeSample{value > 0.0f ? 1.0f * kTile : -1.0f * kTile, 0.0f, 0.0f, variant};
  const float distance = std::clamp(value / length, -1.0f * kTile, 1.0f * kTile);
  return EdgeSample{distance, gradX / length, gradY / length, variant};
}

TransitionTiles PaintTransitions(TileSheet& sheet, const EdgeStyle& style, const EdgePainter& painter) {
  TransitionTiles tiles;
  for (int mask = 1; mask < kAllCorners; ++mask) {
    const int variants = IsStraightMask(mask) ? style.straightVariants : style.cornerVariants;
    for (int variant = 0; variant < variants; ++variant) {
      tiles[mask].push_back(PaintTile(sheet, [&](float x, float y) {
        return painter(x, y, SampleEdge(mask, x, y, style, variant));
      }));
    }
  }
  return tiles;
}

float UpperCoverage(const EdgeSample& edge, float softness) { return SmoothStep(-softness, softness, edge.distance); }

float FacingLight(const EdgeSample& edge) { return (edge.inwardX + edge.inwardY) * 0.70710678f; }

}  // namespace mapgen
