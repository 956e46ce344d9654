// Stage 2: the forest. A river winds up through woods and meadows, with muddy banks,
// lakes, and outposts in the clearings; over the boss it meanders on in a repeating bend.
#include <algorithm>
#include <cmath>

#include "tools/mapgen/autotile.h"
#include "tools/mapgen/keyed_edges.h"
#include "tools/mapgen/layout_helpers.h"
#include "tools/mapgen/paint_helpers.h"
#include "tools/mapgen/stages.h"
#include "tools/mapgen/tile_noise.h"

namespace mapgen {

namespace {

enum ForestLevel { kRiver, kBank, kMeadow, kWood };

// Bright greens with real depth: sunlit crown tops against deep shade in the gaps.
constexpr Rgb kRiverDark{20, 62, 80};
constexpr Rgb kRiverLight{46, 112, 122};
constexpr Rgb kMud{126, 100, 66};
constexpr Rgb kReedDark{62, 104, 42};
constexpr Rgb kReedLight{112, 148, 62};
constexpr Rgb kMeadowDark{74, 114, 44};
constexpr Rgb kMeadowLight{128, 158, 70};
constexpr Rgb kLeafDark{20, 56, 30};
constexpr Rgb kLeafLight{110, 162, 64};

// ---- Ground textures, each repeating every tile; seed 0 is what tile borders show -------

Rgb RiverOf(float x, float y, uint32_t seed) {
  // Noise around 0.5 is scaled by 0.7 about a midpoint of 0.45, so noise 0 lands 0.1 of the way
  // from dark to light water and noise 1 lands 0.8. Each variant's seed steps its noise channels
  // by 17, so no two seeds share a channel.
  const Rgb body = Blend(kRiverDark, kRiverLight, 0.45f + (TileFbm(x, y, 4, 2, 511 + seed * 17u) - 0.5f) * 0.7f);
  const float streak = TileNoise2(x, y, 8, 1, 512 + seed * 17u);
  // Glints appear only where both the streak noise and a coarser noise are high. For example,
  // streak 0.9 and noise 0.8 give a glint of 1, which adds 35% of a pale teal.
  const float glint = SmoothStep(0.72f, 0.9f, streak) * SmoothStep(0.4f, 0.8f, TileNoise(x, y, 4, 513 + seed * 17u));
  return Add(body, Rgb{70, 110, 110}, glint * 0.35f);
}
// The seed-0 texture in the two-argument form that GroundTile takes.
Rgb River(float x, float y) { return RiverOf(x, y, 0); }

Rgb Mud(float x, float y) {
  const Rgb body = Shade(kMud, 0.85f + 0.25f * TileFbm(x, y, 2, 3, 521));
  // Both coordinates are pushed by up to ±5 pixels by separate noise channels before the cell
  // lookup, so the stones come out irregular rather than cell-shaped.
  const float warpX = x + (TileNoise(x, y, 2, 524) - 0.5f) * 10.0f;
  const float warpY = y + (TileNoise(x, y, 2, 525) - 0.5f) * 10.0f;
  const CellSample stones = TileCells(warpX, warpY, 6, 522);
  // A stone sits near a cell point, fading out between nearest distances 0.2 and 0.35, and only in
  // cells whose id is above about 0.6.
  const float stone = (1.0f - SmoothStep(0.2f, 0.35f, stones.nearest)) * SmoothStep(0.6f, 0.8f, stones.id);
  // Per-pixel grain, hashed on whole coordinates, shifts brightness by at most ±6%.
  const float grain = Hash(static_cast<int>(x), static_cast<int>(y), 523) - 0.5f;
  return Shade(Blend(body, Rgb{150, 140, 118}, stone * 0.45f), 1.0f + grain * 0.12f);
}

// The bank: tall reeds and lush grass, darker and streakier than the meadow.
Rgb ReedsOf(float x, float y, uint32_t seed) {
  const Rgb body = Blend(kReedDark, kReedLight, TileFbm(x, y, 2, 3, 527 + seed * 13u));
  const float blades = TileNoise2(x, y, 8, 5, 528 + seed * 13u);  // tall reeds, tufted rather than combed
  const float grain = Hash(static_cast<int>(x), static_cast<int>(y), 529) - 0.5f;
  // Reed tips need high blade noise and high coarse noise together. Their tint is added to the
  // shaded body, not blended into it.
  const float tips = SmoothStep(0.7f, 0.85f, blades) * SmoothStep(0.4f, 0.7f, TileNoise(x, y, 4, 530 + seed));
  // Blade noise swings brightness from 0.85 to 1.15. For example, blades 0.5 with zero grain shade
  // the body at exactly 1.0.
  return Add(Shade(body, 0.85f + blades * 0.3f + grain * 0.12f), Rgb{70, 60, 20}, tips * 0.35f);
}
Rgb Reeds(float x, float y) { return ReedsOf(x, y, 0); }

// Grass grows in tufts: each clump a little dome lit on its top left, with darker ground
// between the clumps. Nothing in it runs one way, so the meadow has no grain of streaks.
float Tufts(float x, float y, uint32_t seed) {
  const CellSample clumps = TileCells(x, y, 6, seed);
  // The dome is 1 at a clump's point and falls to 0 by nearest distance 0.75.
  const float dome = 1.0f - SmoothStep(0.15f, 0.75f, clumps.nearest);
  // Pixels up and to the left of their clump point get a positive offset, so the top left is lit.
  // The 0.12 factor saturates once the offsets sum to about 8.3 pixels.
  const float lit = std::clamp(((clumps.pointX - x) + (clumps.pointY - y)) * 0.12f, -1.0f, 1.0f);
  // Each dome is scaled between 0.75 on its shaded side and 1.0 on its lit side.
  return dome * (0.75f + 0.25f * lit);
}

Rgb MeadowOf(float x, float y, uint32_t seed) {
  const Rgb body = Blend(kMeadowDark, kMeadowLight, TileFbm(x, y, 2, 4, 531 + seed * 11u));
  // Dry patches blend at most 30% toward straw.
  const float dry = SmoothStep(0.55f, 0.8f, TileNoise(x, y, 2, 532 + seed * 11u)) * 0.3f;
  const float grain = Hash(static_cast<int>(x), static_cast<int>(y), 533) - 0.5f;
  const float tufts = Tufts(x, y, 534 + seed * 11u);
  // Brightness runs from 0.78 in the ground between clumps to 1.10 on a fully lit tuft top, plus
  // or minus 6% grain.
  return Shade(Blend(body, Rgb{136, 136, 76}, dry), 0.78f + tufts * 0.32f + grain * 0.12f);
}
Rgb Meadow(float x, float y) { return MeadowOf(x, y, 0); }

// Tree crowns packed together: two sizes of crowns, each a lit dome, dark gaps between.
struct Crown {
  float height;  // 0 in a gap, up to 1 at a crown's top
  float light;   // -1 shaded side .. 1 lit side
  float id;      // which tree
  float gap;     // 1 deep in a gap between crowns
};

Crown CrownAt(float x, float y, uint32_t seed) {
  const CellSample large = TileCells(x, y, 3, 541 + seed * 23u);
  const CellSample small = TileCells(x, y, 5, 542 + seed * 23u);
  const float largeHeight = 1.0f - large.nearest * 1.25f;
  const float smallHeight = 0.85f - small.nearest * 1.5f;
  // Whichever layer stands higher wins. For example, a large-cell distance of 0.4 gives 0.5, while
  // a small-cell distance of 0.2 gives 0.55, so the small crown shows. Small crowns peak lower
  // (0.85) and fall faster, so they fill the gaps between large ones.
  const bool useLarge = largeHeight >= smallHeight;
  const CellSample& cell = useLarge ? large : small;
  // The radius only normalises the offset used for side lighting below.
  const float radius = useLarge ? 10.0f : 6.0f;
  const float dx = (x - cell.pointX) / radius;
  const float dy = (y - cell.pointY) / radius;
  const float height = Clamp01(useLarge ? largeHeight : smallHeight);
  // A pixel 5 left and 5 up of a large crown's point has dx+dy = -1, which gives light 0.7. Small
  // crowns add 0.37 to their id so their tints differ from large crowns with the same cell id. The
  // gap term is 1 where the nearest and second-nearest distances are equal (a cell boundary) and 0
  // once they differ by 0.18.
  return Crown{height, std::clamp(-(dx + dy) * 0.7f, -1.0f, 1.0f), cell.id + (useLarge ? 0.0f : 0.37f),
               1.0f - SmoothStep(0.0f, 0.18f, cell.second - cell.nearest)};
}

// Each crown a clump of leaves: a sunlit top left, a shaded bottom right, a deep gap around.
Rgb WoodOf(float x, float y, uint32_t seed) {
  const Crown crown = CrownAt(x, y, seed);
  // Multiplying by 7.3 and keeping the fraction spreads nearby ids across tints. For example, id
  // 0.1 gives 0.73.
  const float tint = std::fmod(crown.id * 7.3f, 1.0f);
  Rgb leaf = Blend(kLeafDark, kLeafLight, 0.3f + 0.5f * tint);
  if (tint > 0.9f) leaf = Blend(leaf, Rgb{168, 150, 60}, 0.45f);  // a yellowing tree here and there
  if (tint < 0.12f) leaf = Blend(leaf, Rgb{40, 112, 88}, 0.5f);   // and a blue-green one
  const float clumps = TileNoise(x, y, 4, 544 + seed) - 0.5f;     // leaf clusters on each crown
  const float grain = Hash(static_cast<int>(x), static_cast<int>(y), 543) * 0.14f;
  const float lift = SmoothStep(0.0f, 0.45f, crown.height);
  // Every term except the base and the grain is scaled by lift, so gaps at height 0 stay flat. A
  // fully lit crown top with zero noise and grain reaches 0.6 + 0.45 + 0.2 = 1.25.
  const float light = 0.6f + 0.45f * crown.light * lift + 0.2f * lift + clumps * 0.25f * lift + grain;
  // Cell boundaries are darkened by up to half.
  return Shade(leaf, light * (1.0f - 0.5f * crown.gap));
}
Rgb Wood(float x, float y) { return WoodOf(x, y, 0); }

// A transition variant keeps the plain border (seed 0) at the tile's sides and paints its
// middle from its own seed, so no two variants share their ragged course.
template <typename PaintAt>
Rgb Varied(float x, float y, const EdgeSample& edge, PaintAt paint) {
  // Seed 0 paints the shared border. Variant 0 returns it unchanged, so the second paint is only
  // done for other variants.
  const Rgb border = paint(x, y, edge, 0u);
  if (edge.variant == 0) return border;
  // The variant's own texture is mixed in through InteriorWindow with width 7, so the tile's sides
  // keep the seed-0 border.
  return Blend(border, paint(x, y, edge, 40u + edge.variant), InteriorWindow(x, y, 7.0f));
}

// ---- Borders ---------------------------------------------------------------------------

// Water, a thin strip of wet mud at the waterline, then the reeds.
Rgb RiverBank(float x, float y, const EdgeSample& edge) {
  return Varied(x, y, edge, [](float px, float py, const EdgeSample& e, uint32_t seed) {
    // The distance is jittered by ±2. Negative values are the water side, since the final blend
    // turns to land as d rises above 0.
    const float d = e.distance + (TileNoise(px, py, 4, 555 + seed) - 0.5f) * 4.0f;
    // Water muddies by up to 35% as d rises from -6 to the waterline.
    const Rgb water = Blend(RiverOf(px, py, seed), Shade(kMud, 0.75f), SmoothStep(-6.0f, 0.0f, d) * 0.35f);
    // A foam band peaks just off the shore. At d = -1 both factors are 1; by d = 0 or d = -2.5 it
    // is gone.
    const float line = SmoothStep(-2.5f, -1.0f, d) * (1.0f - SmoothStep(-0.8f, 0.0f, d));
    const Rgb sea = Blend(water, Rgb{170, 190, 180}, line * 0.45f * TileNoise(px, py, 8, 551));
    // Mud covers the land up to d = 2 and fades out somewhere between d = 5 and d = 8, depending
    // on noise.
    const float strip = 1.0f - SmoothStep(2.0f, 5.0f + 3.0f * TileNoise(px, py, 4, 556 + seed), d);
    // Mud is darkest (0.8) right at the waterline and reaches full brightness 3 units inland.
    const Rgb land = Blend(ReedsOf(px, py, seed), Shade(Mud(px, py), 0.8f + 0.2f * SmoothStep(0.0f, 3.0f, d)), strip);
    // The sharp crossfade over ±0.7 is laid on the jittered distance, so the shoreline wanders.
    return Blend(sea, land, SmoothStep(-0.7f, 0.7f, d));
  });
}

Rgb MeadowEdge(float x, float y, const EdgeSample& edge) {
  return Varied(x, y, edge, [](float px, float py, const EdgeSample& e, uint32_t seed) {
    // Two noise scales, ±3 and ±2.5, roughen the reed–meadow boundary.
    const float ragged = e.distance + (TileNoise(px, py, 8, 561 + seed) - 0.5f) * 6.0f +
                         (TileNoise(px, py, 4, 562 + seed) - 0.5f) * 5.0f;
    // A wide crossfade over 12 units keeps this border soft, unlike the sharp river shore.
    return Blend(ReedsOf(px, py, seed), MeadowOf(px, py, seed), SmoothStep(-6.0f, 6.0f, ragged));
  });
}

Rgb WoodEdge(float x, float y, const EdgeSample& edge) {
  return Varied(x, y, edge, [](float px, float py, const EdgeSample& e, uint32_t seed) {
    const Crown crown = CrownAt(px, py, seed);
    // Tall crowns push the wood's edge outward and gaps pull it back. For example, height 1 adds
    // 4.95 and height 0 subtracts 4.05, so the edge follows individual trees.
    const float ragged = e.distance + (crown.height - 0.45f) * 9.0f + (TileNoise(px, py, 2, 563 + seed) - 0.5f) * 8.0f;
    // `away` is positive only where FacingLight is negative.
    const float away = std::max(0.0f, -FacingLight(e));
    // The shadow falls only on the meadow side (ragged < 0) and fades over 7 units. It keeps 35%
    // strength even on lit sides and reaches full strength where the edge faces fully away.
    const float shadow = ragged < 0.0f ? (1.0f - SmoothStep(0.0f, 7.0f, -ragged)) * (0.35f + 0.65f * away) : 0.0f;
    const Rgb grass = Shade(MeadowOf(px, py, seed), 1.0f - 0.5f * shadow);
    return Blend(grass, WoodOf(px, py, seed), SmoothStep(-0.8f, 0.8f, ragged));
  });
}

// ---- Plain tiles with details -------------------------------------------------------------

void Boulder(Canvas& tile, float cx, float cy, float rx, float ry) { Pebble(tile, cx, cy, rx, ry, Rgb{104, 102, 94}); }

void Conifer(Canvas& tile, float cx, float cy, float size) {
  Mask crown = CanvasMask(tile);
  std::vector<content::Point> star;
  // Sixteen vertices alternate between full and 0.6 radius, giving an eight-pointed star.
  for (int i = 0; i < 16; ++i) {
    const float angle = i * 6.2831853f / 16.0f;
    const float r = size * (i % 2 == 0 ? 1.0f : 0.6f);
    star.push_back({cx + std::cos(angle) * r, cy + std::sin(angle) * r});
  }
  content::AddPolygon(crown, star);
  // The shadow is cast before the fill, so the crown paints over its shadow where the two overlap.
  CastShadow(tile, crown, 4.0f, 4.0f, 0.5f, 1);
  Fill(tile, crown, [&](int x, int y) {
    // Lighting is normalised by the crown's diameter, so the top-left tip is brightest whatever
    // the size.
    const float lit = std::clamp(((cx - x) + (cy - y)) / (2.0f * size), -1.0f, 1.0f);
    return Shade(Rgb{34, 82, 46}, 0.85f + 0.35f * lit + Hash(x, y, 571) * 0.1f);
  });
}

void Flowers(Canvas& tile, uint32_t seed, Rgb colour, int count) {
  for (int i = 0; i < count; ++i) {
    // For Hash values in [0, 1), flowers land on 6..25 and their shaded pixel at +1 on 7..26, all
    // inside the tile. Flowers that hash to the same spot overwrite each other.
    const int x = 6 + static_cast<int>(Hash(i, 1, seed) * 20.0f);
    const int y = 6 + static_cast<int>(Hash(i, 2, seed) * 20.0f);
    tile.At(x, y) = colour;
    tile.At(x + 1, y + 1) = Shade(colour, 0.6f);
  }
}

Canvas RiverWith(int kind) {
  Canvas tile = GroundTile(River);
  if (kind == 0) {
    Mask ripple = EllipseMask(tile, 16, 18, 8, 6);
    // The cut is one pixel higher than the ellipse, so the ripple ring is thicker along its
    // bottom.
    content::CutEllipse(ripple, 16, 17, 7, 5);
    Fill(tile, ripple, Rgb{90, 110, 104});
    Boulder(tile, 16, 16, 5.0f, 4.0f);
  } else if (kind == 1) {
    for (int i = 0; i < 4; ++i) {
      const float x = 9.0f + Hash(i, 7, 581) * 14.0f;
      const float y = 9.0f + Hash(i, 8, 581) * 14.0f;
      Mask pad = EllipseMask(tile, x, y, 3.2f, 3.0f);
      // The triangle removes a wedge running from each pad's centre to its right edge.
      content::CutPolygon(pad, {{x, y}, {x + 4, y - 1}, {x + 4, y + 1}});
      Fill(tile, pad, Rgb{56, 84, 44});
    }
  } else {
    const Mask log = PolygonMask(tile, {{6, 12}, {25, 19}, {24, 22}, {5, 15}});
    // Shadow first, then the log over it, as with the conifer.
    CastShadow(tile, log, 1.0f, 1.5f, 0.4f, 1);
    Fill(tile, log, [](int x, int y) { return Shade(Rgb{84, 66, 46}, 0.85f + Hash(x, y, 582) * 0.2f); });
  }
  return tile;
}

Canvas MeadowWith(int kind) {
  Canvas tile = GroundTile(Meadow);
  switch (kind) {
    case 0:
      Flowers(tile, 591, Rgb{176, 170, 120}, 12);
      break;
    case 1:
      Flowers(tile, 592, Rgb{150, 110, 140}, 10);
      Flowers(tile, 593, Rgb{170, 150, 70}, 6);
      break;
    case 2:
      Boulder(tile, 13, 14, 5.0f, 4.0f);
      Boulder(tile, 20, 20, 3.0f, 2.5f);
      break;
    case 3:
      Conifer(tile, 15, 15, 10.0f);
      break;
    default: {
      const Mask dirt = EllipseMask(tile, 16, 16, 9, 7);
      // Sampling at pixel centres, the patch is 70% mud and 30% of the grass already on the tile.
      Fill(tile, dirt, [&](int x, int y) { return Blend(Mud(x + 0.5f, y + 0.5f), tile.At(x, y), 0.3f); });
      break;
    }
  }
  return tile;
}

Canvas WoodWith(int kind) {
  Canvas tile = GroundTile(Wood);
  if (kind == 0) {
    Conifer(tile, 16, 16, 11.0f);
  } else {
    // A dead tree: bare grey branches over a gap in the leaves.
    Fill(tile, EllipseMask(tile, 16, 16, 8, 8), [](int x, int y) { return Shade(kLeafDark, 0.6f + Hash(x, y, 601) * 0.2f); });
    for (int i = 0; i < 6; ++i) {
      const float angle = i * 1.05f + 0.3f;
      const float c = std::cos(angle), s = std::sin(angle);
      // Each branch is a thin triangle: a two-pixel base across the centre, perpendicular to the
      // branch, and a tip 9 pixels out. Angles step 1.05 radians, so the six branches cover nearly
      // a full turn.
      Fill(tile, PolygonMask(tile, {{16 - s, 16 + c}, {16 + c * 9, 16 + s * 9}, {16 + s, 16 - c}}), Rgb{108, 100, 88});
    }
  }
  return tile;
}

TerrainTiles PaintTerrain(TileSheet& sheet) {
  TerrainTiles terrain;
  AddPlain(terrain, kRiver, {StoreTile(sheet, GroundTile(River))}, 3);
  AddPlain(terrain, kRiver, StoreSeededTiles(sheet, RiverOf, 1, 6), 1);
  AddPlain(terrain, kRiver, {StoreTile(sheet, RiverWith(0))}, 0.25f);
  AddPlain(terrain, kRiver, {StoreTile(sheet, RiverWith(1))}, 0.5f);
  AddPlain(terrain, kRiver, {StoreTile(sheet, RiverWith(2))}, 0.3f);
  AddPlain(terrain, kBank, {StoreTile(sheet, GroundTile(Reeds))}, 2);
  AddPlain(terrain, kBank, StoreSeededTiles(sheet, ReedsOf, 1, 4), 1);
  AddPlain(terrain, kMeadow, {StoreTile(sheet, GroundTile(Meadow))}, 2);
  AddPlain(terrain, kMeadow, StoreSeededTiles(sheet, MeadowOf, 1, 8), 1);
  // Kinds 0 to 4. Kind 4 falls to MeadowWith's default case, the dirt patch.
  for (int kind = 0; kind < 5; ++kind) AddPlain(terrain, kMeadow, {StoreTile(sheet, MeadowWith(kind))}, 0.8f);
  AddPlain(terrain, kWood, {StoreTile(sheet, GroundTile(Wood))}, 2);
  AddPlain(terrain, kWood, StoreSeededTiles(sheet, WoodOf, 1, 16, 5.0f), 1);
  AddPlain(terrain, kWood, {StoreTile(sheet, WoodWith(0))}, 1);
  AddPlain(terrain, kWood, {StoreTile(sheet, WoodWith(1))}, 0.3f);

  // One transition set per border between neighbouring levels: river/bank, bank/meadow and
  // meadow/wood, indexed by the lower level. kWood, the top level, has none.
  terrain.transitions.resize(3);
  // Placeholders: the river's banks are keyed tiles, laid over these once the map is known.
  terrain.transitions[kRiver] = PaintTransitions(sheet, {EdgeShape::Rounded, 12.0f, 2, 621, 1, 1}, RiverBank);
  terrain.transitions[kBank] = PaintTransitions(sheet, {EdgeShape::Rounded, 6.0f, 3, 622, 4, 2}, MeadowEdge);
  terrain.transitions[kMeadow] = PaintTransitions(sheet, {EdgeShape::Rounded, 12.0f, 2, 623, 6, 3}, WoodEdge);
  return terrain;
}

// ---- Structures -------------------------------------------------------------------------

Rgb Planks(int x, int y) { return Shade(Rgb{104, 80, 56}, (y % 4 == 0 ? 0.75f : 0.95f) + Hash(x / 5, y / 4, 631) * 0.12f); }

Structure Cabin(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 1, Meadow);
  const Mask roof = RectMask(picture, 8, 5, 56, 25);
  CastShadow(picture, roof, 4.0f, 4.0f, 0.5f, 1);
  Fill(picture, roof, [](int x, int y) {
    // The roof splits at y = 15 into a lit upper slope and a shaded lower one. The ridge line
    // drawn below sits on that split.
    const bool north = y < 15;
    // Shingle joints shift 2 pixels every 3 rows, so the courses stagger.
    const float shingle = ((x + (y / 3) * 2) % 6 == 0) ? 0.8f : 1.0f;
    return Shade(Rgb{92, 60, 48}, (north ? 1.15f : 0.75f) * shingle);
  });
  Fill(picture, RectMask(picture, 8, 14.5f, 56, 15.5f), Rgb{60, 40, 34});
  Fill(picture, RectMask(picture, 44, 7, 48, 11), Rgb{70, 70, 68});
  Glow(picture, 30.0f, 28.0f, 5.0f, Rgb{120, 90, 40});
  return MakeStructure(sheet, picture);
}

Structure Watchtower(TileSheet& sheet) {
  Canvas picture = PaintTiled(1, 1, Meadow);
  const Mask legs = PolygonMask(picture, {{10, 10}, {28, 28}, {30, 26}, {12, 8}});
  CastShadow(picture, legs, 0.0f, 0.0f, 0.4f, 1);
  const Mask deck = RectMask(picture, 7, 7, 21, 21);
  // The deck's shadow is thrown 9 pixels down and right, while the legs' shadow has no offset.
  CastShadow(picture, deck, 9.0f, 9.0f, 0.5f, 1);
  RaisedBlock(picture, deck, 0.0f, 2, Planks);
  Fill(picture, RectMask(picture, 10, 10, 18, 18), Rgb{70, 60, 48});
  return MakeStructure(sheet, picture);
}

Structure Tents(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 2, Meadow);
  const Mask ground = EllipseMask(picture, 32, 32, 26, 24);
  // The x and y wrap at 32 because Mud repeats every tile, so it tiles seamlessly across the
  // 64-pixel picture.
  Fill(picture, ground, [&](int x, int y) { return Blend(Mud(x % 32 + 0.5f, y % 32 + 0.5f), picture.At(x, y), 0.4f); });
  const float tents[3][2] = {{20, 20}, {44, 24}, {28, 44}};
  for (const auto& tent : tents) {
    const float x = tent[0], y = tent[1];
    const Mask cloth = RectMask(picture, x - 8, y - 6, x + 8, y + 6);
    CastShadow(picture, cloth, 3.0f, 3.0f, 0.5f, 1);
    // The upper half of each tent is lit and the lower half shaded, split at the tent's centre
    // where the ridge line is drawn.
    Fill(picture, cloth, [&](int, int py) { return Shade(Rgb{90, 96, 64}, py < y ? 1.15f : 0.75f); });
    Fill(picture, RectMask(picture, x - 8, y - 0.5f, x + 8, y + 0.5f), Rgb{60, 62, 44});
  }
  Fill(picture, EllipseMask(picture, 40, 40, 3, 3), Rgb{40, 34, 30});
  Glow(picture, 40.0f, 40.0f, 6.0f, Rgb{160, 90, 30});
  return MakeStructure(sheet, picture);
}

Structure CrashedPod(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 2, Meadow);
  const Mask scorch = EllipseMask(picture, 30, 34, 24, 18);
  Fill(picture, scorch, [&](int x, int y) {
    // The scorch darkens whatever ground is already there to between 45% and 80% of its
    // brightness.
    const float burn = 0.45f + 0.35f * TileNoise(x + 0.5f, y + 0.5f, 4, 641);
    return Shade(picture.At(x, y), burn);
  });
  const Mask hull = PolygonMask(picture, {{14, 38}, {20, 24}, {40, 18}, {50, 24}, {46, 38}, {26, 46}});
  RaisedBlock(picture, hull, 4.0f, 2, [](int x, int y) {
    return Shade(Rgb{116, 118, 120}, 0.9f + 0.1f * Hash(x / 4, y / 4, 642));
  });
  Fill(picture, EllipseMask(picture, 34, 28, 6, 4), Rgb{40, 60, 80});
  for (int i = 0; i < 5; ++i) {
    // Five scraps of hull scatter over 8..56 of the 64-pixel picture.
    const float x = 8.0f + Hash(i, 1, 643) * 48.0f;
    const float y = 8.0f + Hash(i, 2, 643) * 48.0f;
    Fill(picture, RectMask(picture, x, y, x + 3, y + 2), Rgb{96, 98, 100});
  }
  return MakeStructure(sheet, picture);
}

Structure Antenna(TileSheet& sheet) {
  Canvas picture = PaintTiled(1, 1, Meadow);
  const Mask mast = PolygonMask(picture, {{14, 14}, {31, 31}, {31, 29}, {16, 14}});
  CastShadow(picture, mast, 0.0f, 0.0f, 0.45f, 0);
  RaisedBlock(picture, RectMask(picture, 10, 10, 20, 20), 2.0f, 1, [](int, int) { return Rgb{112, 112, 106}; });
  picture.At(15, 15) = Rgb{240, 80, 60};
  Glow(picture, 15.5f, 15.5f, 5.0f, Rgb{150, 40, 20});
  return MakeStructure(sheet, picture);
}

Structure Crates(TileSheet& sheet) {
  Canvas picture = PaintTiled(1, 1, Meadow);
  // Each box is {left, top, size}.
  const float boxes[3][3] = {{7, 8, 9}, {17, 10, 8}, {11, 18, 8}};
  for (const auto& box : boxes) {
    RaisedBlock(picture, RectMask(picture, box[0], box[1], box[0] + box[2], box[1] + box[2]), 2.0f, 1,
                [](int x, int y) { return Shade(Rgb{96, 90, 60}, (x + y) % 5 == 0 ? 0.85f : 1.0f); });
  }
  return MakeStructure(sheet, picture);
}

// ---- Layout --------------------------------------------------------------------------------

constexpr float kPi = 3.14159265f;

// Where the river runs: a free meander, then a bend that repeats with the loop.
float RiverCentre(float row, const LoopShape& loop) {
  // Two sines keep the free course within ±4.5 columns of column 6.
  const float free = 6.0f + 3.2f * std::sin(row / 19.0f + 0.5f) + 1.3f * std::sin(row / 7.7f + 1.7f);
  // The bend's phase is 0 at loopStart and one full sine spans loop.Period(), so each loop pass
  // gets the same course.
  const float bend = 6.0f + 3.0f * std::sin(2.0f * kPi * (row - loop.loopStart) / loop.Period());
  // Over the 20 rows before loopStart the course slides from the free meander to the bend. For
  // example, 10 rows before it, settle is 0.5 and the centre lies halfway between the two. From
  // loopStart on it is purely the bend.
  const float settle = SmoothStep(loop.loopStart - 20.0f, static_cast<float>(loop.loopStart), row);
  return free + (bend - free) * settle;
}

// Per stretch: the river's half-width, and how thickly the woods grow.
const std::vector<Key> kForestKeys = {
    {0, {1.3f, 0.5f, 0, 0}},   {30, {1.5f, 0.6f, 0, 0}},  {60, {1.1f, 0.42f, 0, 0}}, {90, {1.7f, 0.62f, 0, 0}},
    {120, {1.4f, 0.66f, 0, 0}}, {150, {1.5f, 0.48f, 0, 0}}, {168, {1.4f, 0.55f, 0, 0}},
};

float ForestHeight(float column, float row, const LoopShape& loop) {
  // Rows past loopStart all read the values at loopStart, so the loop's width and wood density
  // stay constant.
  const auto keys = ValuesAt(kForestKeys, std::min(row, static_cast<float>(loop.loopStart)));
  const float wander = (WorldFbm(column * 0.3f, row * 0.3f, 2, 651) - 0.5f) * 1.2f;
  // Negative inside the river. For example, half-width 1.3, column 8 and centre 6 with no wander
  // give 0.7.
  const float fromRiver = std::fabs(column - RiverCentre(row, loop)) - keys[0] + wander;
  const bool lake = WorldFbm(column * 0.22f, row * 0.2f, 3, 652) > 0.7f;
  // Returns -1, below every threshold passed to SampleHeights, for river and lakes.
  if (fromRiver < 0.0f || lake) return -1.0f;
  // A clearing lowers the woods term by up to 0.5.
  const float clearing = SmoothStep(0.58f, 0.68f, WorldFbm(column * 0.25f, row * 0.2f, 2, 654));
  const float woods = WorldFbm(column * 0.2f, row * 0.16f, 3, 653) - 0.5f + keys[1] - clearing * 0.5f;
  // Ground alone stays between 0.32 and 0.38, inside the 0.3 to 0.55 band of SampleHeights'
  // thresholds.
  const float ground = 0.32f + std::min(fromRiver, 1.2f) * 0.05f;
  // The woods term is weighted from 0 at distance 0.6 to 1 at 2.2, so land beside the river stays
  // near the ground value. For example, fromRiver 0.7 gives about 0.355 + 0.01 × woods.
  return ground + SmoothStep(0.6f, 2.2f, fromRiver) * woods;
}

}  // namespace

StageArt BuildForestStage() {
  TileSheet sheet = MakeTileSheet();
  const TerrainTiles terrain = PaintTerrain(sheet);

  const LoopShape loop = LoopOfStage(2);
  CornerField field = MakeCornerField(loop, kMeadow);
  // Heights are sampled first; RemoveSpecks and LimitSteps then tidy the field before any tile is
  // laid.
  SampleHeights(field, [&](float column, float row) { return ForestHeight(column, row, loop); },
                {0.0f, 0.3f, 0.55f}, 10);
  RemoveSpecks(field);
  LimitSteps(field, StepRule::LowerHigh);
  TileMap map = LayTerrain(field, terrain, 2);
  // Bays and bends cut as curves and slants: the banks wander off the tile grid.
  ApplyKeyedTransitions(map, field, kRiver, PaintKeyedEdges(sheet, {3, 0.44f, 0.35f, 624}, RiverBank), 25);

  const std::vector<Structure> outposts = {Cabin(sheet), Tents(sheet), Watchtower(sheet), Crates(sheet),
                                           Antenna(sheet)};
  // Landmarks stay out of the repeating stretch, where they would give the loop away.
  PlaceMixed(map, outposts, {kMeadow, 0.15f, 0, 0, loop.loopStart - 1}, 21);
  // The crashed pod is rarer (0.05) and starts only from row 30.
  PlaceStructures(map, CrashedPod(sheet), {kMeadow, 0.05f, 1, 30, loop.loopStart - 1}, 22);

  // This runs only after every tile and structure has been stored in the sheet.
  FillUnusedTiles(sheet, GroundTile(Wood));
  return StageArt{sheet.canvas, RepeatLoop(map, 1400)};
}

}  // namespace mapgen
