/*
 * Paints two finishing passes onto a boss cell: a rim light on the first ring of pixels inside the
 * outline, and a dithered halo on the key around the silhouette. Both tell painted pixels from
 * ground only by comparing against the key colour.
 */
#include "tools/spritegen/boss_light.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace spritegen {

namespace {

// Pixels off the canvas count as unpainted, so a painted pixel on the cell's border counts as
// touching the key.
bool Painted(const Canvas& cell, int x, int y) { return cell.Inside(x, y) && !(cell.At(x, y) == content::kKeyGreen); }

bool TouchesKey(const Canvas& cell, int x, int y) {
  return !Painted(cell, x - 1, y) || !Painted(cell, x + 1, y) || !Painted(cell, x, y - 1) || !Painted(cell, x, y + 1);
}

// An ordered 4x4 dither: a level of 0.5 paints every other pixel like a chessboard and
// lower levels paint a subset of those, so no two dots ever share an edge.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Worked example at level 0.25: pixel (0,0) gives 0.5/16 = 0.03 and is on, while pixel (1,0) gives
// 8.5/16 = 0.53 and is off.
bool DitherOn(int x, int y, float level) { return (kBayer[y % 4][x % 4] + 0.5f) / 16.0f < level; }

}  // namespace

void PaintRimLight(Canvas& cell, Rgb tint) {
  std::vector<bool> outline(cell.pixels.size(), false);
  for (int y = 0; y < cell.height; ++y) {
    // The outline is found before any pixel is lit and kept in a row-major flag array indexed y *
    // width + x.
    for (int x = 0; x < cell.width; ++x) outline[static_cast<size_t>(y) * cell.width + x] = Painted(cell, x, y) && TouchesKey(cell, x, y);
  }
  const auto isOutline = [&](int x, int y) {
    return cell.Inside(x, y) && outline[static_cast<size_t>(y) * cell.width + x];
  };
  const float cx = cell.width * 0.5f;
  const float cy = cell.height * 0.5f;
  for (int y = 0; y < cell.height; ++y) {
    for (int x = 0; x < cell.width; ++x) {
      if (!Painted(cell, x, y) || isOutline(x, y)) continue;
      // Only painted pixels with an outline pixel as a direct neighbour are lit, so the outline
      // itself keeps its drawn colour.
      if (!isOutline(x - 1, y) && !isOutline(x + 1, y) && !isOutline(x, y - 1) && !isOutline(x, y + 1)) continue;
      const float dx = x + 0.5f - cx;
      const float dy = y + 0.5f - cy;
      const float length = std::max(1.0f, std::hypot(dx, dy));
      // The light direction is up and left. A pixel at dx = -6, dy = -8 gets facing 1 and a mix of
      // 0.95, while pixels on the lower right get 0 and a mix of 0.8.
      const float facing = std::max(0.0f, (-0.6f * dx - 0.8f * dy) / length);
      Rgb& pixel = cell.At(x, y);
      pixel = content::SafeColour(content::Mix(pixel, tint, 0.8f + 0.15f * facing));
    }
  }
}

void PaintDitheredHalo(Canvas& cell, Rgb colour, float reach) {
  const int window = static_cast<int>(std::ceil(reach)) + 2;
  // Distances are measured on this copy, so dots already painted never count as silhouette for
  // later pixels.
  const Canvas before = cell;
  for (int y = 1; y < cell.height - 1; ++y) {
    for (int x = 1; x < cell.width - 1; ++x) {
      if (Painted(before, x, y)) continue;
      float nearest = 1e6f;
      for (int dy = -window; dy <= window; ++dy) {
        for (int dx = -window; dx <= window; ++dx) {
          if (Painted(before, x + dx, y + dy)) nearest = std::min(nearest, std::hypot(static_cast<float>(dx), static_cast<float>(dy)));
        }
      }
      // Below 1.5 excludes both direct neighbours at distance 1 and diagonals at 1.41, which
      // leaves a one-pixel gap of key.
      if (nearest < 1.5f || nearest > reach) continue;
      // Worked example with reach 6: t runs from 0 at distance 1.5 to 1 at distance 6, so distance
      // 3 gives t = 0.33 and a dither level of 0.33.
      const float t = (nearest - 1.5f) / std::max(0.5f, reach - 1.5f);
      if (!DitherOn(x, y, 0.5f * (1.0f - t))) continue;
      cell.At(x, y) = content::SafeColour(content::Mix(colour, content::Scale(colour, 0.5f), t));
    }
  }
}

}  // namespace spritegen
