/*
 * Blends four values between keyed rows, eased by SmoothStep.
 */
#include "tools/mapgen/layout_helpers.h"

#include <cstddef>

#include "tools/mapgen/tile_noise.h"

namespace mapgen {

// Keys must be non-empty and sorted by rising row; the first key at or past `row` and the key
// before it bound the blend.
std::array<float, 4> ValuesAt(const std::vector<Key>& keys, float row) {
  if (row <= keys.front().row) return keys.front().values;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (row > keys[i].row) continue;
    const float t = SmoothStep(keys[i - 1].row, keys[i].row, row);
    std::array<float, 4> values{};
    for (std::size_t v = 0; v < values.size(); ++v) {
      values[v] = keys[i - 1].values[v] + (keys[i].values[v] - keys[i - 1].values[v]) * t;
    }
    return values;
  }
  return keys.back().values;
}

}  // namespace mapgen
