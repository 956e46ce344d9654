// Shaping a stage along its length: values given at a few rows, eased in between.
#pragma once

#include <array>
#include <vector>

namespace mapgen {

struct Key {
  float row;
  std::array<float, 4> values;
};

// The values at `row`, eased between the keys around it (held beyond the first and last).
std::array<float, 4> ValuesAt(const std::vector<Key>& keys, float row);

}  // namespace mapgen
