#include "tools/mapgen/keyed_edges.h"

#include <algorithm>
#include <cmath>

#include "tools/mapgen/tile_noise.h"

namespace mapgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kCornerX[4] = {0.0f, kTile, 0.0f, kTile};
constexpr float kCornerY[4] = {0.0f, 0.0f, kTile, kTile};
constexpr float kSideReach = kTile;  // a side's bend fades out across the whole tile, so the
                                    // border runs from one side's crossing to the other's

float CornerWeight(float offset) {
  const float t = std::min(std::fabs(offset) / kTile, 1.0f);
  return 1.0f - t * t * (3.0f - 2.0f * t);
}

// Corners on each side of a tile, as corner-mask bits.
constexpr int kSideCorners[4][2] = {{kTopLeft, kTopRight}, {kTopRight, kBottomRight}, {kBottomLeft, kBottomRight},
                                    {kTopLeft, kBottomLeft}};

bool Crossed(int mask, int side) {
  return ((mask & kSideCorners[side][0]) != 0) != ((mask & kSideCorners[side][1]) != 0);
}

bool IsSaddle(int mask) { return mask == (kTopRight | kBottomLeft) || mask == (kTopLeft | kBottomRight); }

// How key `key` of `keys` bends the border along a side, t in pixels along it: nothing at
// the side's ends (the corners every neighbour shares), and from a few pixels in a steady
// push towards one corner or the other, so the keys spread the crossing over the side.
// A side the border does not cross (key -1) stays as it is.
float SideBend(int key, int keys, float t, uint32_t seed) {
  if (key < 0) return 0.0f;
  const float window = SmoothStep(0.0f, 4.0f, t) * SmoothStep(0.0f, 4.0f, kTile - t);
  const float push = keys == 1 ? 0.0f : -0.9f + 1.8f * static_cast<float>(key) / static_cast<float>(keys - 1);
  const float ripple = 0.12f * std::sin(2.0f * kPi * t / kTile * 2.0f + Hash(key, keys, seed) * 6.2831853f);
  return window * std::clamp(push + ripple, -1.0f, 1.0f);
}

// Distance of (x, y) to each side, and the position along it.
void SidePlace(int side, float x, float y, float* distance, float* along) {
  switch (side) {
    case kSideTop: *distance = y; *along = x; break;
    case kSideRight: *distance = kTile - x; *along = y; break;
    case kSideBottom: *distance = kTile - y; *along = x; break;
    default: *distance = x; *along = y; break;
  }
}

float KeyedField(int mask, const std::array<int, 4>& keys, uint32_t tileSeed, float x, float y,
                 const KeyedStyle& style) {
  float upper = 0.0f;
  for (int corner = 0; corner < 4; ++corner) {
    if (mask & (1 << corner)) upper += CornerWeight(x - kCornerX[corner]) * CornerWeight(y - kCornerY[corner]);
  }
  float bend = 0.0f;
  for (int side = 0; side < 4; ++side) {
    float distance = 0.0f;
    float along = 0.0f;
    SidePlace(side, x, y, &distance, &along);
    bend += (1.0f - SmoothStep(0.0f, kSideReach, distance)) * SideBend(keys[side], style.keys, along, style.seed + side % 2);
  }
  const float coarse = TileNoise(x, y, 2, tileSeed) - 0.5f;
  const float fine = TileNoise(x, y, 4, tileSeed + 7u) - 0.5f;
  const float own = (coarse * 1.4f + fine * 0.6f) * InteriorWindow(x, y, 12.0f);
  return upper - 0.5f + style.bend * bend + style.ownWander * own;
}

int KeyCode(const std::array<int, 4>& keys, int base) {
  int code = 0;
  for (int side = 3; side >= 0; --side) code = code * base + keys[side];
  return code;
}

struct TileCorners {
  int lowest;
  int mask;
};

TileCorners CornersOf(const CornerField& field, int column, int row) {
  const int corners[4] = {field.At(column, row + 1), field.At(column + 1, row + 1), field.At(column, row),
                          field.At(column + 1, row)};
  const int lowest = *std::min_element(corners, corners + 4);
  int mask = 0;
  for (int corner = 0; corner < 4; ++corner) mask |= corners[corner] > lowest ? (1 << corner) : 0;
  return {lowest, mask};
}

bool SaddleAt(const CornerField& field, int lowerLevel, int column, int row) {
  if (column < 0 || column >= kMapColumns || row < 0 || row >= field.loop.rows) return false;
  const TileCorners corners = CornersOf(field, column, row);
  return corners.lowest == lowerLevel && IsSaddle(corners.mask);
}

// A side next to a saddle keeps key 0: the saddles are painted in their plain version only.
bool NextToSaddle(const CornerField& field, int lowerLevel, int column, int row, int side) {
  const LoopShape& loop = field.loop;
  switch (side) {
    case kSideTop: return SaddleAt(field, lowerLevel, column, row + 1 == loop.rows ? loop.loopStart : row + 1);
    case kSideRight: return SaddleAt(field, lowerLevel, column + 1, row);
    case kSideLeft: return SaddleAt(field, lowerLevel, column - 1, row);
    default:
      return SaddleAt(field, lowerLevel, column, row - 1) ||
             (row == loop.loopStart && SaddleAt(field, lowerLevel, column, loop.rows - 1));
  }
}

}  // namespace

namespace {

using TilePainter = std::function<content::Rgb(float x, float y, int mask, const std::array<int, 4>& bends,
                                               uint32_t tileSeed)>;

KeyedTransitions PaintAll(TileSheet& sheet, const KeyedStyle& style, const TilePainter& painter) {
  KeyedTransitions transitions;
  transitions.style = style;
  for (int mask = 1; mask < kAllCorners; ++mask) {
    int combinations = 1;
    for (int side = 0; side < 4; ++side) combinations *= (Crossed(mask, side) && !IsSaddle(mask)) ? style.keys : 1;
    for (int combination = 0; combination < combinations; ++combination) {
      std::array<int, 4> keys{};  // the code's keys: 0 on sides not crossed
      std::array<int, 4> bends{};  // the painted keys: -1 on sides not crossed
      int rest = combination;
      for (int side = 0; side < 4; ++side) {
        bends[side] = Crossed(mask, side) ? 0 : -1;
        if (!Crossed(mask, side) || IsSaddle(mask)) continue;
        keys[side] = rest % style.keys;
        bends[side] = keys[side];
        rest /= style.keys;
      }
      const uint32_t tileSeed = style.seed * 131u + static_cast<uint32_t>(mask * 97 + combination);
      const int tile = PaintTile(sheet, [&](float x, float y) { return painter(x, y, mask, bends, tileSeed); });
      transitions.tiles[{mask, KeyCode(keys, style.keys)}] = tile;
    }
  }
  return transitions;
}

}  // namespace

KeyedTransitions PaintKeyedTransitions(TileSheet& sheet, const KeyedStyle& style, const FieldPainter& painter) {
  return PaintAll(sheet, style, [&](float x, float y, int mask, const std::array<int, 4>& bends, uint32_t tileSeed) {
    return painter(x, y, KeyedField(mask, bends, tileSeed, x, y, style));
  });
}

// Every derivative of the field vanishes across a tile's sides, so the distance and the
// direction taken from its slope agree between neighbours as well.
KeyedTransitions PaintKeyedEdges(TileSheet& sheet, const KeyedStyle& style, const EdgePainter& painter) {
  return PaintAll(sheet, style, [&](float x, float y, int mask, const std::array<int, 4>& bends, uint32_t tileSeed) {
    constexpr float kStep = 0.5f;
    const auto field = [&](float px, float py) { return KeyedField(mask, bends, tileSeed, px, py, style); };
    const float value = field(x, y);
    const float gradX = (field(x + kStep, y) - field(x - kStep, y)) / (2 * kStep);
    const float gradY = (field(x, y + kStep) - field(x, y - kStep)) / (2 * kStep);
    const float length = std::hypot(gradX, gradY);
    if (length < 1e-5f) return painter(x, y, EdgeSample{value > 0.0f ? 1.0f * kTile : -1.0f * kTile, 0.0f, 0.0f, 0});
    const float distance = std::clamp(value / length, -1.0f * kTile, 1.0f * kTile);
    return painter(x, y, EdgeSample{distance, gradX / length, gradY / length, static_cast<int>(tileSeed % 7u)});
  });
}

void ApplyKeyedTransitions(TileMap& map, const CornerField& field, int lowerLevel, const KeyedTransitions& transitions,
                           uint32_t seed) {
  const LoopShape& loop = field.loop;
  const int base = transitions.style.keys;
  for (int row = 0; row < loop.rows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      const TileCorners corners = CornersOf(field, column, row);
      if (corners.lowest != lowerLevel || corners.mask == 0) continue;
      std::array<int, 4> keys{};
      if (!IsSaddle(corners.mask)) {
        const int topRow = row + 1 == loop.rows ? loop.loopStart : row + 1;
        const float draws[4] = {Hash(column, topRow, seed), Hash(column + 1, row, seed + 1u), Hash(column, row, seed),
                                Hash(column, row, seed + 1u)};
        for (int side = 0; side < 4; ++side) {
          if (!Crossed(corners.mask, side) || NextToSaddle(field, lowerLevel, column, row, side)) continue;
          keys[side] = std::min(static_cast<int>(draws[side] * base), base - 1);
        }
      }
      const auto found = transitions.tiles.find({corners.mask, KeyCode(keys, base)});
      if (found != transitions.tiles.end()) map.Tile(column, row) = found->second;
    }
  }
}

}  // namespace mapgen
