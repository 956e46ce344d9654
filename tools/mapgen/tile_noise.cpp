/*
 * Noise that repeats every kTile pixels, for painting tiles that join seamlessly. Lattice and cell
 * coordinates are wrapped by the cell count before hashing, so the gradient noise, its octave sum
 * and the cellular noise all repeat exactly across a tile. WorldFbm adds smooth value noise that
 * does not repeat. InteriorWindow gives a 0..1 mask that is 0 at the tile edge.
 */
#include "tools/mapgen/tile_noise.h"

#include <algorithm>
#include <cmath>

#include "tools/common/canvas.h"

namespace mapgen {

namespace {

// A modulo that stays in 0..period-1 for negative values too: Wrap(-1, 4) takes -1 % 4 = -1 and
// returns 3.
int Wrap(int value, int period) {
  const int m = value % period;
  return m < 0 ? m + period : m;
}

// The fade 6t^5 - 15t^4 + 10t^3 goes from 0 at t=0 to 1 at t=1, with zero slope and curvature at
// both ends, so neighbouring cells join without creases.
float Quintic(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of the lattice point's gradient with the offset to the sample point.
float GradientDot(int ix, int iy, int cellsX, int cellsY, uint32_t seed, float dx, float dy) {
  // The hash uses the wrapped lattice index, so ix = cellsX gets the same gradient as ix = 0, and
  // that is what makes the noise repeat.
  const float angle = Hash(Wrap(ix, cellsX), Wrap(iy, cellsY), seed) * 6.2831853f;
  return std::cos(angle) * dx + std::sin(angle) * dy;
}

}  // namespace

float Hash(int x, int y, uint32_t seed) { return content::Hash01(x, y, seed); }

float SmoothStep(float edge0, float edge1, float value) {
  // t is the clamped position of value between the edges; SmoothStep(0, 6, 3) gives t = 0.5 and
  // returns 0.5.
  const float t = Clamp01((value - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float TileNoise(float x, float y, int cells, uint32_t seed) { return TileNoise2(x, y, cells, cells, seed); }

float TileNoise2(float x, float y, int cellsX, int cellsY, uint32_t seed) {
  // One tile spans cellsX cells. With cellsX = 4 and x = 20, gx = 2.5, so ix = 2 and fx = 0.5.
  const float gx = x * cellsX / kTile;
  const float gy = y * cellsY / kTile;
  const int ix = static_cast<int>(std::floor(gx));
  const int iy = static_cast<int>(std::floor(gy));
  const float fx = gx - ix;
  const float fy = gy - iy;
  const float n00 = GradientDot(ix, iy, cellsX, cellsY, seed, fx, fy);
  const float n10 = GradientDot(ix + 1, iy, cellsX, cellsY, seed, fx - 1.0f, fy);
  const float n01 = GradientDot(ix, iy + 1, cellsX, cellsY, seed, fx, fy - 1.0f);
  const float n11 = GradientDot(ix + 1, iy + 1, cellsX, cellsY, seed, fx - 1.0f, fy - 1.0f);
  const float sx = Quintic(fx);
  const float sy = Quintic(fy);
  const float top = n00 + (n10 - n00) * sx;
  const float bottom = n01 + (n11 - n01) * sx;
  // The blended corner values sit around zero; scaling by 0.75 about 0.5 and clamping maps them
  // into 0..1.
  return Clamp01(0.5f + 0.75f * (top + (bottom - top) * sy));
}

float TileFbm(float x, float y, int cells, int octaves, uint32_t seed) {
  float sum = 0.0f;
  float weight = 1.0f;
  float total = 0.0f;
  for (int octave = 0; octave < octaves; ++octave) {
    // Octave n uses cells << n (twice as fine each time) and the seed plus 101*n, so the octaves
    // differ, at half the previous weight.
    sum += (TileNoise(x, y, cells << octave, seed + 101u * octave) - 0.5f) * weight;
    total += weight;
    weight *= 0.5f;
  }
  // sum/total is a weighted mean about 0, and 1.6 stretches the contrast before clamping. This
  // expects octaves >= 1, so that total is nonzero.
  return Clamp01(0.5f + sum / total * 1.6f);
}

CellSample TileCells(float x, float y, int cells, uint32_t seed) {
  const float cellSize = static_cast<float>(kTile) / cells;
  const float gx = x / cellSize;
  const float gy = y / cellSize;
  const int ix = static_cast<int>(std::floor(gx));
  const int iy = static_cast<int>(std::floor(gy));
  // 1e9 starts both distances above anything the 3x3 search can find.
  CellSample sample{1e9f, 1e9f, 0.0f, 0.0f, 0.0f};
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int cx = Wrap(ix + dx, cells);
      const int cy = Wrap(iy + dy, cells);
      // Feature points are jittered to 0.15..0.85 of their cell. The position is hashed from the
      // wrapped cell but kept unwrapped, so the points repeat across tiles while distances stay
      // local.
      const float px = ix + dx + 0.15f + 0.7f * Hash(cx, cy, seed);
      const float py = iy + dy + 0.15f + 0.7f * Hash(cx, cy, seed + 7u);
      const float distance = std::hypot(px - gx, py - gy);
      // A new nearest point pushes the old nearest down to second; otherwise the point may still
      // beat second.
      if (distance < sample.nearest) {
        sample.second = sample.nearest;
        sample.nearest = distance;
        sample.id = Hash(cx, cy, seed + 13u);
        sample.pointX = px * cellSize;
        sample.pointY = py * cellSize;
      } else if (distance < sample.second) {
        sample.second = distance;
      }
    }
  }
  return sample;
}

float WorldFbm(float x, float y, int octaves, uint32_t seed) {
  float sum = 0.0f;
  float weight = 1.0f;
  float total = 0.0f;
  float scale = 1.0f;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += content::ValueNoise(x * scale, y * scale, seed + 977u * octave) * weight;
    total += weight;
    weight *= 0.5f;
    scale *= 2.0f;
  }
  return sum / total;
}

float InteriorWindow(float x, float y, float margin) {
  // This is the distance to the closest tile edge. At the centre (16,16) it is 16, so with margin
  // 6 the window reaches 1 from 6 px inward.
  const float toBorder = std::min(std::min(x, kTile - x), std::min(y, kTile - y));
  return SmoothStep(0.0f, margin, toBorder);
}

}  // namespace mapgen
