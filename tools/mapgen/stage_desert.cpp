// Stage 4: the desert. Rippled dunes, flats of baked and cracked earth, raised plateaus
// of red rock with shadowed cliffs, and the ruins of an old city on the flats: columns,
// broken walls, a stepped pyramid, obelisks, a sunken courtyard; a wreck in the sand.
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

// The three ground levels in rising order. PaintTerrain uses their values as indexes into
// terrain.transitions, so slot kDune holds the dune-to-flat border and slot kFlat holds the
// flat-to-rock cliff.
enum DesertLevel { kDune, kFlat, kRock };

// Warm, sunny colours: golden sand, pale baked clay, red rock with deep shadowed cliffs.
constexpr Rgb kSandDark{174, 128, 76};
constexpr Rgb kSandLight{196, 154, 96};
constexpr Rgb kClay{176, 150, 112};
constexpr Rgb kRockRed{158, 90, 60};
// kStone is shared by the paving, the sandstone of every ruin, the fallen drum and the obelisk's
// cap, so changing it recolours all of them together.
constexpr Rgb kStone{180, 164, 132};

// ---- Ground textures, each repeating every tile -------------------------------------

// Seed 0 is what every tile shows along its border; other seeds repaint the middle.
Rgb DuneOf(float x, float y, uint32_t seed) {
  // The fbm value is centred by subtracting 0.5 and scaled by 0.8, so the sand mix swings around
  // 0.55. Multiplying the seed by 19 gives each variant its own noise seed: seed 1 uses 1020, seed
  // 2 uses 1039.
  const Rgb body = Blend(kSandDark, kSandLight, 0.55f + (TileFbm(x, y, 2, 3, 1001 + seed * 19u) - 0.5f) * 0.8f);
  // Moving x by kTile adds two full turns to the linear part of the phase, and moving y by kTile
  // adds three. The ripples therefore meet themselves at every tile edge, while the noise term
  // bends them by up to 5 radians.
  const float phase = (x * 2.0f + y * 3.0f) / kTile * 6.2831853f + TileNoise(x, y, 2, 1002 + seed * 19u) * 5.0f;
  const float ripple = std::sin(phase);
  // The grain is hashed from the whole-pixel position with the fixed seed 1003, so every dune
  // variant shares the same speckle.
  const float grain = Hash(static_cast<int>(x), static_cast<int>(y), 1003) - 0.5f;
  return Shade(body, 1.0f + ripple * 0.05f + grain * 0.06f);
}
// The seed-0 texture is the one every tile shows at its border, so plain tiles, transitions and
// dune pictures all sample it and match at their seams.
Rgb Dune(float x, float y) { return DuneOf(x, y, 0); }

Rgb FlatOf(float x, float y, uint32_t seed) {
  const Rgb body = Shade(kClay, 0.92f + 0.14f * TileFbm(x, y, 4, 2, 1011 + seed * 29u));
  // The warp seeds 1014 and 1015 ignore the variant seed, so every flat variant bends its plates
  // the same way and only the cells and cracks differ.
  const float warpX = x + (TileNoise(x, y, 2, 1014) - 0.5f) * 12.0f;
  const float warpY = y + (TileNoise(x, y, 2, 1015) - 0.5f) * 12.0f;
  const CellSample plates = TileCells(warpX, warpY, 4, 1012 + seed * 29u);
  // The difference second − nearest is small near a plate boundary. A gap under 0.03 gives a full
  // crack and a gap over 0.08 gives none. The noise factor keeps cracks away where the noise is
  // below 0.3 and lets them reach full strength above 0.55.
  const float crack = (1.0f - SmoothStep(0.03f, 0.08f, plates.second - plates.nearest)) *
                      SmoothStep(0.3f, 0.55f, TileNoise(x, y, 2, 1016 + seed * 29u)) * 0.8f;
  const float grain = Hash(static_cast<int>(x), static_cast<int>(y), 1013) - 0.5f;
  // A full crack (0.8) darkens the pixel by 0.24. plates.id tints each plate by up to ±0.025, so
  // neighbouring plates read apart.
  return Shade(body, 1.0f - crack * 0.3f + grain * 0.07f + (plates.id - 0.5f) * 0.05f);
}
Rgb Flat(float x, float y) { return FlatOf(x, y, 0); }

// Strata: faint along the tile's border, where they must repeat; each variant's middle
// runs its own bands at its own slant and spacing.
float Strata(float x, float y, uint32_t seed) {
  // For seed 0 the bands run nearly level, two cycles per tile height, so they repeat at the top
  // and bottom edges. The 0.4 amplitude keeps them faint.
  if (seed == 0) return 0.4f * std::sin((y + TileNoise(x, y, 2, 1021) * 10.0f) / kTile * 6.2831853f * 2.0f);
  const float slant = (Hash(static_cast<int>(seed), 1, 1028) - 0.5f) * 0.9f;
  // The slant lies within ±0.45. The spacing runs from 5 to 12 pixels; for example, a hash of 0.5
  // gives 8.5-pixel bands.
  const float spacing = 5.0f + Hash(static_cast<int>(seed), 2, 1028) * 7.0f;
  return std::sin((y + x * slant + TileNoise(x, y, 2, 1021 + seed) * 12.0f) / spacing * 6.2831853f);
}

Rgb RockOf(float x, float y, uint32_t seed) {
  const float strata = Strata(x, y, seed);
  // The fbm picks a point between a darker and a lighter red (shades 0.85 and 1.1).
  const Rgb body = Blend(Shade(kRockRed, 0.85f), Shade(kRockRed, 1.1f), TileFbm(x, y, 2, 4, 1022 + seed * 31u));
  const float warpX = x + (TileNoise(x, y, 2, 1025) - 0.5f) * 14.0f;
  const float warpY = y + (TileNoise(x, y, 2, 1026) - 0.5f) * 14.0f;
  const CellSample blocks = TileCells(warpX, warpY, 3, 1023 + seed * 31u);
  // The crevices use a narrower gap window than the flat's cracks (0.02–0.08) and a stricter noise
  // window (0.35–0.6).
  const float crevice = (1.0f - SmoothStep(0.02f, 0.08f, blocks.second - blocks.nearest)) *
                        SmoothStep(0.35f, 0.6f, TileNoise(x, y, 2, 1027 + seed * 31u));
  const float grain = Hash(static_cast<int>(x), static_cast<int>(y), 1024) - 0.5f;
  // The strata change brightness by up to ±0.07 (±0.028 for seed 0). A full crevice takes away
  // 0.3.
  return Shade(body, 1.0f + strata * 0.07f - crevice * 0.3f + grain * 0.08f);
}
Rgb Rock(float x, float y) { return RockOf(x, y, 0); }

Rgb Paving(int x, int y) {
  // The joints fall on every tenth column and every eighth row, so each slab is 10 by 8 pixels.
  // Hashing x/10, y/8 gives each slab one tint of up to ±0.06, and a per-pixel hash adds ±0.03
  // more.
  const bool joint = x % 10 == 0 || (y % 8 == 0);
  return Shade(kStone, (joint ? 0.78f : 1.0f) + (Hash(x / 10, y / 8, 1031) - 0.5f) * 0.12f +
                           (Hash(x, y, 1032) - 0.5f) * 0.06f);
}

// ---- Borders ---------------------------------------------------------------------------

Rgb DriftEdge(float x, float y, const EdgeSample& edge) {
  // Sand blown thinly over the clay: a wide, uneven fringe rather than a hard line.
  const float drift = edge.distance + (TileNoise(x, y, 4, 1041 + edge.variant) - 0.5f) * 8.0f +
                      (TileNoise(x, y, 2, 1043 + edge.variant) - 0.5f) * 8.0f * InteriorWindow(x, y, 8.0f);
  // A drift of −7 or below gives a SmoothStep of 0 and 7 or above gives 1. The change between dune
  // and flat therefore spreads over a 14-pixel band, pushed back and forth by the noise layers.
  return Blend(Dune(x, y), Flat(x, y), SmoothStep(-7.0f, 7.0f, drift));
}

Rgb Cliff(float x, float y, const EdgeSample& edge) {
  const float d = edge.distance;
  // The value `away` is 0 for edges facing the light and reaches 1 once facing is at or below
  // about −0.77. It widens the cliff face and casts the shadow only on the averted sides.
  const float facing = FacingLight(edge);
  const float away = Clamp01(-facing * 1.3f);
  // The wall shows only where d < 0. With away 0 it ends between 1.5 and 2.5 pixels out; with away
  // 1 it ends between 5.5 and 6.5 pixels, so shaded cliffs look taller.
  const float face = d < 0.0f ? (1.0f - SmoothStep(1.5f + 4.0f * away, 2.5f + 4.0f * away, -d)) : 0.0f;
  // The shadow is full for up to 6 pixels beyond the wall and gone by 12. It darkens the flat
  // below by up to 55%.
  const float shadow = d < 0.0f ? (1.0f - SmoothStep(6.0f, 12.0f, -d)) * away : 0.0f;
  const Rgb ground = Shade(Flat(x, y), 1.0f - 0.55f * shadow);
  const float strata = std::sin((x + y) * 1.3f + TileNoise(x, y, 4, 1042) * 4.0f);
  // With facing 0.7, the clamp reaches 1 and the face shade is 1.05 ± 0.08 from strata. With
  // facing −0.3 the face falls to 0.5 ± 0.08.
  const Rgb cliffFace = Shade(kRockRed, 0.5f + 0.08f * strata + 0.55f * Clamp01(facing + 0.3f));
  const Rgb below = Blend(ground, cliffFace, face);
  const float rim = 1.0f - SmoothStep(0.0f, 3.0f, d);
  // Within 3 pixels of the rim the plateau top is brightened by 0.3 × facing, so averted rims
  // darken instead of brighten.
  const Rgb top = Shade(Rock(x, y), 1.0f + rim * 0.3f * facing);
  return Blend(below, top, UpperCoverage(edge, 0.6f));
}

// ---- Plain tiles with details -------------------------------------------------------------

void Shrub(Canvas& tile, float cx, float cy, float size) {
  Mask twigs = CanvasMask(tile);
  // Nine twigs 0.7 radians apart cover 6.3 radians, which is slightly more than a full turn around
  // the centre. Each twig is a thin triangle 0.15 radians wide.
  for (int i = 0; i < 9; ++i) {
    const float angle = i * 0.7f + 0.2f;
    // The hash seed is fixed, so every shrub gets the same set of twig lengths, between 0.6 and
    // 1.0 times its size.
    const float length = size * (0.6f + 0.4f * Hash(i, 1, 1051));
    content::AddPolygon(twigs, {{cx, cy}, {cx + std::cos(angle) * length, cy + std::sin(angle) * length},
                                {cx + std::cos(angle + 0.15f) * length * 0.9f, cy + std::sin(angle + 0.15f) * length * 0.9f}});
  }
  // The shadow is cast before the fill so that the twigs are painted over their own shadow.
  CastShadow(tile, twigs, 2.0f, 2.0f, 0.35f, 0);
  Fill(tile, twigs, Rgb{92, 82, 58});
}

void AlienPlant(Canvas& tile, float cx, float cy) {
  for (int i = 0; i < 5; ++i) {
    // A step of 1.2566 radians is a fifth of a turn, so the five lobes sit evenly on a ring of
    // radius 5. The centre sphere comes last and covers their inner edges.
    const float angle = i * 1.2566f + 0.5f;
    const float x = cx + std::cos(angle) * 5.0f;
    const float y = cy + std::sin(angle) * 5.0f;
    Sphere(tile, x, y, 3.0f, Rgb{84, 104, 80}, 0.35f);
  }
  Sphere(tile, cx, cy, 3.5f, Rgb{120, 90, 110}, 0.3f);
}

Canvas DuneWith(int kind) {
  Canvas tile = GroundTile(Dune);
  // Kind 0 is a shrub. Any other kind is a grey plate with a dark slot across it, tinted in
  // 2×2-pixel blocks.
  if (kind == 0) {
    Shrub(tile, 15, 16, 8.0f);
  } else {
    const Mask plate = PolygonMask(tile, {{8, 18}, {18, 12}, {24, 16}, {20, 22}, {10, 23}});
    CastShadow(tile, plate, 1.5f, 1.5f, 0.4f, 0);
    Fill(tile, plate, [](int x, int y) { return Shade(Rgb{98, 96, 92}, 0.9f + Hash(x / 2, y / 2, 1061) * 0.25f); });
    Fill(tile, RectMask(tile, 12, 16, 20, 17), Rgb{60, 58, 56});
  }
  return tile;
}

Canvas FlatWith(int kind) {
  Canvas tile = GroundTile(Flat);
  if (kind == 0) {
    Pebble(tile, 12, 13, 3.0f, 2.4f, Rgb{120, 108, 90});
    Pebble(tile, 20, 19, 2.2f, 1.8f, Rgb{130, 116, 96});
    Pebble(tile, 17, 9, 1.5f, 1.2f, Rgb{110, 100, 84});
  } else if (kind == 1) {
    AlienPlant(tile, 16, 16);
  } else {
    // A fallen drum of a column.
    const Mask drum = PolygonMask(tile, {{7, 17}, {21, 9}, {25, 15}, {11, 23}});
    CastShadow(tile, drum, 2.0f, 2.0f, 0.45f, 1);
    // The term (x + 2y) % 12 makes diagonal bands 12 pixels apart, shading from 1.1 down to about
    // 0.83. The brighter ellipse painted afterwards is the drum's end face.
    Fill(tile, drum, [](int x, int y) { return Shade(kStone, 0.8f + 0.3f * (1.0f - ((x + 2 * y) % 12) / 12.0f)); });
    Fill(tile, EllipseMask(tile, 23, 12, 3.5f, 3.5f), Shade(kStone, 1.15f));
  }
  return tile;
}

Canvas RockWith(int kind) {
  Canvas tile = GroundTile(Rock);
  if (kind == 0) {
    Pebble(tile, 15, 15, 6.0f, 5.0f, Shade(kRockRed, 1.05f));
  } else if (kind == 1) {
    Fill(tile, PolygonMask(tile, {{6, 10}, {16, 15}, {26, 13}, {27, 15}, {16, 18}, {6, 12}}), Shade(kRockRed, 0.5f));
  } else if (kind == 2) {
    // A pinnacle weathered out of the plateau, its shadow thrown down to the right.
    const Mask spire = PolygonMask(tile, {{10, 20}, {13, 9}, {19, 7}, {23, 14}, {21, 22}, {14, 24}});
    // Unlike the flat plate of kind 1, the pinnacle is raised 5 pixels, so it gets its own sides
    // and shadow.
    RaisedBlock(tile, spire, 5.0f, 3, [](int x, int y) { return Shade(kRockRed, 1.12f + Hash(x / 2, y / 2, 1062) * 0.12f); });
  } else {
    // A cluster of boulders.
    Pebble(tile, 11, 12, 4.5f, 4.0f, Shade(kRockRed, 1.1f));
    // The three boulders are drawn from largest to smallest, so later, smaller ones overlap
    // earlier ones where they touch.
    Pebble(tile, 20, 17, 3.5f, 3.0f, Shade(kRockRed, 1.0f));
    Pebble(tile, 14, 22, 2.5f, 2.0f, Shade(kRockRed, 1.15f));
  }
  return tile;
}

TerrainTiles PaintTerrain(TileSheet& sheet) {
  TerrainTiles terrain;
  // The weights are given per AddPlain call. The seamless base tile of each level has weight 2,
  // the set of seeded variants has weight 1, and the tiles with details have weights below 1.
  AddPlain(terrain, kDune, {StoreTile(sheet, GroundTile(Dune))}, 2);
  AddPlain(terrain, kDune, StoreSeededTiles(sheet, DuneOf, 1, 8), 1);
  AddPlain(terrain, kDune, {StoreTile(sheet, DuneWith(0))}, 0.6f);
  AddPlain(terrain, kDune, {StoreTile(sheet, DuneWith(1))}, 0.25f);
  AddPlain(terrain, kFlat, {StoreTile(sheet, GroundTile(Flat))}, 2);
  AddPlain(terrain, kFlat, StoreSeededTiles(sheet, FlatOf, 1, 8), 1);
  for (int kind = 0; kind < 3; ++kind) AddPlain(terrain, kFlat, {StoreTile(sheet, FlatWith(kind))}, 0.6f);
  AddPlain(terrain, kRock, {StoreTile(sheet, GroundTile(Rock))}, 2);
  AddPlain(terrain, kRock, StoreSeededTiles(sheet, RockOf, 1, 8), 1);
  AddPlain(terrain, kRock, {StoreTile(sheet, RockWith(0))}, 0.7f);
  AddPlain(terrain, kRock, {StoreTile(sheet, RockWith(1))}, 0.7f);
  // The pinnacle and the boulder cluster share one entry and one weight.
  AddPlain(terrain, kRock, {StoreTile(sheet, RockWith(2)), StoreTile(sheet, RockWith(3))}, 0.6f);
  // Only two slots are needed: dunes border flats and flats border rock. Rock, the highest level,
  // has no outgoing border of its own.
  terrain.transitions.resize(2);
  terrain.transitions[kDune] = PaintTransitions(sheet, {EdgeShape::Rounded, 12.0f, 2, 1081, 5, 2}, DriftEdge);
  // Placeholders: the plateaus' rims are keyed tiles, laid over these once the map is known.
  terrain.transitions[kFlat] = PaintTransitions(sheet, {EdgeShape::Rounded, 7.0f, 2, 1082, 1, 1}, Cliff);
  // The returned tile set depends on the order of the levels in DesertLevel, because the
  // transitions are indexed by those values.
  return terrain;
}

// Dunes of several tiles: each shape gives, for every point, how far it lies across the
// nearest crest (negative on the long windward slope that faces the light, positive on the
// steep slip face below it) and how strongly the dune stands there (0 where it has blown
// flat). The picture fades into plain sand at its border, so it stands on any dune ground.
enum class DuneShape {
  Crescent,    // a barchan, horns up or down the screen
  Seif,        // a long sinuous ridge running slantwise
  Star,        // arms radiating from a peak
  Transverse,  // parallel wavy crests, like a field of frozen waves
};

struct DuneSample {
  float across;  // pixels from the crest, negative on the windward side
  float strength;
};

DuneSample SampleDune(DuneShape shape, float x, float y, float width, float height, uint32_t seed) {
  // The values u and v map the picture onto −1..1 from edge to edge, so the strength falloffs
  // below work in the same way for any picture size.
  const float u = x / width * 2.0f - 1.0f;
  const float v = y / height * 2.0f - 1.0f;
  // The jitter is centred fbm scaled by 8. It wobbles every crest by a few pixels, and the Star
  // shape uses half of it.
  const float jitter = (WorldFbm(x * 0.06f, y * 0.06f + 3.0f, 2, seed) - 0.5f) * 8.0f;
  switch (shape) {
    case DuneShape::Crescent: {
      const float bend = (0.2f + 0.25f * Hash(0, 1, seed)) * height;
      const float tilt = (Hash(0, 2, seed) - 0.5f) * 0.5f * height;
      const float flip = Hash(0, 3, seed) < 0.5f ? 1.0f : -1.0f;
      // For example, with height 64 and a hash of 0.5, bend is 20.8. With flip +1 the crest lies
      // at 22.4 in the middle and 43.2 at u = ±1, so the horns point down the screen. With flip −1
      // the crest starts lower, at 0.6 × height, and the horns bend up.
      const float crest = height * (flip > 0.0f ? 0.35f : 0.6f) + flip * bend * u * u + tilt * u + jitter;
      // The strength is 1 while |u| ≤ 0.55 and falls to 0 at the left and right edges of the
      // picture.
      return {y - crest, SmoothStep(0.0f, 0.45f, 1.0f - std::fabs(u))};
    }
    case DuneShape::Seif: {
      // The slope is at most ±0.6 × height/width pixels per pixel, so the ridge runs across the
      // picture with a rise of up to 1.2 × height. The seed also shifts the phase of the wave.
      const float slope = (Hash(0, 4, seed) - 0.5f) * 1.2f * height / width;
      const float wave = std::sin(u * (2.0f + 2.0f * Hash(0, 5, seed)) + seed) * height * 0.18f;
      const float crest = height * 0.5f + slope * (x - width * 0.5f) + wave + jitter;
      return {y - crest, SmoothStep(0.0f, 0.3f, 1.0f - std::fabs(u))};
    }
    case DuneShape::Star: {
      const float dx = x - width * 0.5f;
      const float dy = y - height * 0.5f;
      // The arm count is 3, 4 or 5. Each arm is spread evenly around the peak, then turned by up
      // to ±0.3 radians.
      const int arms = 3 + static_cast<int>(Hash(0, 6, seed) * 3.0f);
      const float turn = Hash(0, 7, seed) * 6.2831853f;
      float nearest = 1e9f;
      float across = 0.0f;
      for (int arm = 0; arm < arms; ++arm) {
        const float angle = turn + arm * 6.2831853f / arms + (Hash(arm, 8, seed) - 0.5f) * 0.6f;
        const float along = dx * std::cos(angle) + dy * std::sin(angle);
        // An arm counts only on its own half-plane, so the opposite ray is not treated as a ridge.
        // If every arm points away from a point, across stays 0.
        if (along < 0.0f) continue;
        // The value `side` is the signed perpendicular distance to the arm's line, plus a 2-pixel
        // sinuous wobble along its length.
        const float side = -dx * std::sin(angle) + dy * std::cos(angle) + std::sin(along * 0.15f) * 2.0f;
        if (std::fabs(side) < nearest) {
          nearest = std::fabs(side);
          // The side of the arm that faces the top left is the lit one.
          across = side * ((std::cos(angle) - std::sin(angle)) > 0.0f ? 1.0f : -1.0f);
        }
      }
      // The reach is 0 at the peak and 1 on the ellipse inscribed in the picture. This makes the
      // strength 1 inside half that radius and 0 at the ellipse.
      const float reach = std::hypot(dx / (width * 0.5f), dy / (height * 0.5f));
      return {across + jitter * 0.5f, SmoothStep(0.0f, 0.5f, 1.0f - reach)};
    }
    default: {
      // The hash gives either two or three crests over the height; for example, height 96 gives a
      // spacing of 48 or 32.
      const float spacing = height / (2.0f + std::floor(Hash(0, 9, seed) * 2.0f));
      const float wave = std::sin(u * 3.0f + Hash(0, 10, seed) * 6.0f) * spacing * 0.3f + jitter;
      // Adding ten spacings keeps the fmod argument positive for any wave smaller than that, so
      // the phase stays in 0..spacing.
      const float phase = std::fmod(y - wave + spacing * 10.0f, spacing);
      // The crest falls 70% of the way into each band, so 70% of the band is windward slope and
      // 30% is slip face. With a spacing of 32, the crest is at a phase of 22.4.
      return {phase - spacing * 0.7f, SmoothStep(0.0f, 0.35f, 1.0f - std::fabs(u)) * SmoothStep(0.0f, 0.3f, 1.0f - std::fabs(v))};
    }
  }
}

Structure DuneField(TileSheet& sheet, DuneShape shape, int widthTiles, int heightTiles, uint32_t seed) {
  Canvas picture = PaintTiled(widthTiles, heightTiles, Dune);
  const float width = widthTiles * static_cast<float>(kTile);
  const float height = heightTiles * static_cast<float>(kTile);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const DuneSample dune = SampleDune(shape, x + 0.5f, y + 0.5f, width, height, seed);
      // The value toBorder is the pixel's distance to the nearest picture edge. The SmoothStep
      // removes all shading within 2 pixels of the border, so the picture meets plain dune tiles
      // with no seam.
      const float toBorder = std::min(std::min(x + 0.5f, width - x - 0.5f), std::min(y + 0.5f, height - y - 0.5f));
      const float strength = dune.strength * SmoothStep(2.0f, 12.0f, toBorder);
      // The slip face is 6 to 12 pixels wide and varies in strips 8 pixels wide.
      const float slip = 6.0f + 6.0f * Hash(x / 8, 4, seed);
      const float dy = dune.across;
      float light = 0.0f;
      if (dy < 0.0f) {
        // The windward side brightens gradually from 0.4 × height away up to +0.18 at the crest.
        light = 0.18f * SmoothStep(-height * 0.4f, 0.0f, dy);
      } else {
        // At the crest itself (dy = 0), light is −0.42 − 0.1 = −0.52. A full-strength dune
        // therefore jumps from 1.18 to 0.48 brightness across its crest.
        light = -0.42f * (1.0f - SmoothStep(0.0f, slip, dy)) - 0.1f * (1.0f - SmoothStep(slip, slip + 12.0f, dy));
      }
      picture.At(x, y) = Shade(picture.At(x, y), 1.0f + light * strength);
    }
  }
  return MakeStructure(sheet, picture);
}

// ---- Ruins ------------------------------------------------------------------------------

Rgb Sandstone(int x, int y) { return Shade(kStone, 0.92f + Hash(x / 3, y / 3, 1091) * 0.14f); }

void Column(Canvas& picture, float cx, float cy, float radius, float height) {
  const Mask top = EllipseMask(picture, cx, cy, radius, radius);
  // The body mask is a band slanted toward the lower right, capped by a circle offset by `height`.
  // It is cast as a shadow with no extra offset, so `height` alone sets how far the shadow
  // reaches.
  Mask body = PolygonMask(picture, {{cx - radius * 0.7f, cy + radius * 0.7f}, {cx + radius * 0.7f, cy - radius * 0.7f},
                                    {cx + radius * 0.7f + height, cy - radius * 0.7f + height},
                                    {cx - radius * 0.7f + height, cy + radius * 0.7f + height}});
  content::AddEllipse(body, cx + height, cy + height, radius, radius);
  CastShadow(picture, body, 0.0f, 0.0f, 0.45f, 1);
  // The top disc is drawn after the shadow and raised by 0, so it shows as the column's cap
  // sitting over its own shadow.
  RaisedBlock(picture, top, 0.0f, 2, [](int x, int y) { return Shade(Sandstone(x, y), 1.05f); });
}

Structure Columns(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 1, Flat);
  Column(picture, 11, 14, 5.0f, 8.0f);
  Column(picture, 33, 12, 5.0f, 6.0f);
  const Mask drum = PolygonMask(picture, {{44, 22}, {58, 16}, {61, 21}, {47, 27}});
  CastShadow(picture, drum, 2.0f, 2.0f, 0.45f, 1);
  Fill(picture, drum, Sandstone);
  return MakeStructure(sheet, picture);
}

Structure BrokenWall(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 2, Flat);
  // Two rectangles form an L shape. A polygon notch breaks the top arm, and a cut rectangle leaves
  // a gap in the upright arm.
  Mask wall = RectMask(picture, 6, 8, 50, 16);
  content::AddRect(wall, 6, 8, 14, 56);
  content::CutPolygon(wall, {{30, 6}, {38, 6}, {34, 18}, {28, 18}});
  CutRect(wall, 4, 40, 16, 46);
  RaisedBlock(picture, wall, 5.0f, 2, [](int x, int y) {
    // The mortar joints fall every 8 columns and every 4 rows.
    const bool joint = (x % 8 == 0) || (y % 4 == 0);
    return Shade(Sandstone(x, y), joint ? 0.85f : 1.0f);
  });
  for (int i = 0; i < 6; ++i) {
    // The rubble is placed by a fixed hash seed, so the six stones always land at the same spots
    // within x 20–56, y 24–56.
    const float x = 20.0f + Hash(i, 1, 1101) * 36.0f;
    const float y = 24.0f + Hash(i, 2, 1101) * 32.0f;
    Pebble(picture, x, y, 2.5f, 2.0f, kStone);
  }
  return MakeStructure(sheet, picture);
}

Structure Pyramid(TileSheet& sheet) {
  Canvas picture = PaintTiled(3, 3, Flat);
  // The footprint shadow is cast first, offset by 10 pixels, so that every step is drawn over it.
  CastShadow(picture, RectMask(picture, 8, 8, 88, 88), 10.0f, 10.0f, 0.45f, 2);
  for (int step = 0; step < 5; ++step) {
    // Each tier is inset by a further 8 pixels and drawn over the one below it: the first is 8..88
    // and the fifth is 40..56. The shade rises from 0.88 to 1.08 toward the top.
    const float inset = 8.0f + step * 8.0f;
    RaisedBlock(picture, RectMask(picture, inset, inset, 96 - inset, 96 - inset), 0.0f, 3, [step](int x, int y) {
      return Shade(Sandstone(x, y), 0.88f + step * 0.05f);
    });
  }
  Fill(picture, RectMask(picture, 44, 44, 52, 52), Shade(kStone, 0.45f));
  // The strip of alternating light and dark 2-pixel rows runs from the top tier down to the base.
  Fill(picture, RectMask(picture, 44, 56, 52, 88), [](int x, int y) { return Shade(Sandstone(x, y), (y % 4 < 2) ? 1.15f : 0.85f); });
  return MakeStructure(sheet, picture);
}

Structure Obelisk(TileSheet& sheet) {
  Canvas picture = PaintTiled(1, 2, Flat);
  // The shadow polygon stretches from the base toward the lower right, out to the bottom of the
  // 1×2 picture.
  const Mask shadow = PolygonMask(picture, {{11, 11}, {21, 11}, {31, 40}, {31, 60}, {26, 60}});
  CastShadow(picture, shadow, 0.0f, 0.0f, 0.45f, 1);
  RaisedBlock(picture, RectMask(picture, 9, 9, 23, 23), 0.0f, 2, Sandstone);
  // Four triangles meet at (16, 16) to form a pointed cap. The top and left faces are lit (1.2 and
  // 1.05), while the bottom and right faces are darker (0.7 and 0.8), matching light from the top
  // left.
  Fill(picture, PolygonMask(picture, {{12, 12}, {20, 12}, {16, 16}}), Shade(kStone, 1.2f));
  Fill(picture, PolygonMask(picture, {{12, 20}, {20, 20}, {16, 16}}), Shade(kStone, 0.7f));
  Fill(picture, PolygonMask(picture, {{12, 12}, {12, 20}, {16, 16}}), Shade(kStone, 1.05f));
  Fill(picture, PolygonMask(picture, {{20, 12}, {20, 20}, {16, 16}}), Shade(kStone, 0.8f));
  return MakeStructure(sheet, picture);
}

Structure Courtyard(TileSheet& sheet) {
  Canvas picture = PaintTiled(3, 3, Flat);
  const Mask floor = RectMask(picture, 8, 8, 88, 88);
  Fill(picture, floor, [](int x, int y) {
    const float sand = SmoothStep(0.55f, 0.75f, TileNoise(x + 0.5f, y + 0.5f, 2, 1111));
    // The flat texture is sampled at x % 32 and y % 32. Paving gives way to sand where the noise
    // rises from 0.55 to 0.75.
    return Blend(Paving(x, y), Flat(x % 32 + 0.5f, y % 32 + 0.5f), sand);
  });
  Mask walls = RectMask(picture, 6, 6, 90, 12);
  content::AddRect(walls, 6, 6, 12, 90);
  content::AddRect(walls, 84, 6, 90, 60);
  // The bottom wall is built in two pieces with a gap from x 40 to 58. The cut rectangle opens a
  // second gap in the top wall.
  content::AddRect(walls, 6, 84, 40, 90);
  content::AddRect(walls, 58, 84, 90, 90);
  CutRect(walls, 40, 4, 56, 14);
  RaisedBlock(picture, walls, 4.0f, 2, Sandstone);
  // The central block is raised 3 pixels and covers 40..56, so the glow at (48, 48) sits on its
  // middle.
  RaisedBlock(picture, RectMask(picture, 40, 40, 56, 56), 3.0f, 2, [](int x, int y) { return Shade(Sandstone(x, y), 1.1f); });
  Column(picture, 26, 26, 4.0f, 6.0f);
  Column(picture, 70, 26, 4.0f, 6.0f);
  Column(picture, 26, 70, 4.0f, 6.0f);
  Glow(picture, 48.0f, 48.0f, 5.0f, Rgb{60, 90, 110});
  return MakeStructure(sheet, picture);
}

Structure Wreck(TileSheet& sheet) {
  Canvas picture = PaintTiled(3, 2, Dune);
  const Mask furrow = PolygonMask(picture, {{2, 50}, {40, 34}, {48, 40}, {8, 60}});
  // The lambda reads the picture it is painting, so the furrow darkens the sand already there by
  // 25%. It must come before the hull, which lies over it.
  Fill(picture, furrow, [&](int x, int y) { return Shade(picture.At(x, y), 0.75f); });
  const Mask hull = PolygonMask(picture, {{30, 30}, {62, 10}, {86, 14}, {90, 26}, {60, 46}, {36, 44}});
  RaisedBlock(picture, hull, 5.0f, 2, [](int x, int y) {
    // Every pixel where (x + y) % 9 == 0 is darker, which draws diagonal panel seams across the
    // hull.
    const bool panel = (x + y) % 9 == 0;
    return Shade(Rgb{96, 100, 104}, panel ? 0.8f : 0.95f + Hash(x / 4, y / 4, 1121) * 0.1f);
  });
  const Mask wing = PolygonMask(picture, {{52, 40}, {64, 58}, {72, 56}, {66, 38}});
  RaisedBlock(picture, wing, 3.0f, 1, [](int, int) { return Rgb{84, 88, 90}; });
  // Both ellipses are filled last, so they sit on top of the raised hull and the wing.
  Fill(picture, EllipseMask(picture, 74, 20, 6, 4), Rgb{36, 46, 58});
  Fill(picture, EllipseMask(picture, 46, 36, 5, 4), Rgb{30, 26, 22});
  return MakeStructure(sheet, picture);
}

Structure Crater(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 2, Dune);
  const Mask rim = EllipseMask(picture, 32, 32, 26, 24);
  Fill(picture, rim, [&](int x, int y) {
    const float dx = (x + 0.5f - 32.0f) / 26.0f;
    const float dy = (y + 0.5f - 32.0f) / 24.0f;
    // The value r is 0 at the centre of the bowl and 1 on the rim ellipse.
    const float r = std::sqrt(dx * dx + dy * dy);
    const float inner = SmoothStep(0.55f, 0.75f, r);
    const float lit = (dx + dy) * 0.5f;  // the far wall of the bowl faces the light
    // Inside r = 0.55, the floor is 0.7 ± 0.35 × lit. For example, at dx = dy = 0.35, lit is 0.35
    // and the shade is about 0.82.
    const float bowl = 0.7f + 0.35f * lit * (1.0f - inner);
    // On the outer ring (from r 0.55 to 1), the lower right is darkened and the upper left is
    // lightened by 0.4 × lit. Together with the +0.12 of `inner`, this makes the rim read as
    // raised.
    const float ridge = inner * (1.0f - SmoothStep(0.85f, 1.0f, r)) * (-lit * 0.4f);
    return Shade(picture.At(x, y), bowl + ridge + 0.12f * inner);
  });
  Pebble(picture, 20, 40, 2.5f, 2.0f, kRockRed);
  Pebble(picture, 44, 22, 2.0f, 1.6f, kRockRed);
  return MakeStructure(sheet, picture);
}

Structure Ribs(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 2, Dune);
  Mask bones = RectMask(picture, 10, 29, 54, 33);
  for (int i = 0; i < 6; ++i) {
    const float x = 14.0f + i * 7.0f;
    // The ribs get shorter away from the middle: i = 2 and 3 reach 14.75 pixels, while i = 0 and 5
    // reach 9.75. Each rib slants 3 pixels to the right as it leaves the spine.
    const float reach = 16.0f - std::fabs(i - 2.5f) * 2.5f;
    content::AddPolygon(bones, {{x, 31}, {x + 2, 31}, {x + 5, 31 - reach}, {x + 3, 31 - reach}});
    content::AddPolygon(bones, {{x, 31}, {x + 2, 31}, {x + 5, 31 + reach}, {x + 3, 31 + reach}});
  }
  // The ellipse rounds off the left end of the spine.
  content::AddEllipse(bones, 8, 31, 5, 4);
  RaisedBlock(picture, bones, 2.0f, 1, [](int x, int y) { return Shade(Rgb{170, 160, 136}, 0.9f + Hash(x, y, 1141) * 0.1f); });
  return MakeStructure(sheet, picture);
}

// ---- Layout --------------------------------------------------------------------------------

// Per stretch: how high the ground rises (more flats and plateaus), and how much of the
// flats the old city covers.
const std::vector<Key> kDesertKeys = {
    {0, {-0.05f, 0, 0, 0}},   {20, {0.05f, 0, 0, 0}},  {34, {0.12f, 1, 0, 0}},  {62, {0.1f, 1, 0, 0}},
    {76, {0.0f, 0, 0, 0}},    {96, {0.14f, 0, 0, 0}},  {108, {0.08f, 1, 0, 0}}, {132, {0.06f, 1, 0, 0}},
    {140, {0.02f, 0, 0, 0}},
};

float DesertHeight(float column, float row) {
  const auto keys = ValuesAt(kDesertKeys, row);
  // The value keys[0] raises the ground and keys[1] adds 0.1. The cap at 0.6 keeps this term below
  // the 0.75 threshold passed to SampleHeights, so rock can come only from the mesa term.
  const float ground = std::min(WorldFbm(column * 0.16f, row * 0.13f, 3, 1131) + keys[0] + keys[1] * 0.1f, 0.6f);
  // The mesa term switches on as the second fbm, plus half the rise, crosses 0.6 to 0.68. This
  // gives plateaus steep edges.
  const float mesa = SmoothStep(0.6f, 0.68f, WorldFbm(column * 0.13f, row * 0.11f, 3, 1132) + keys[0] * 0.5f);
  // Where keys[1] is 1 the result is at least 0.6, the first threshold, so the city stretches stay
  // off the dunes. A full mesa adds 0.4, taking ground at 0.6 to 1.0.
  return std::max(ground, 0.6f * keys[1]) + mesa * 0.4f;
}

}  // namespace

StageArt BuildDesertStage() {
  TileSheet sheet = MakeTileSheet();
  // The terrain must be painted before LayTerrain, because it fills the tile sheet and records
  // which tiles belong to each level.
  const TerrainTiles terrain = PaintTerrain(sheet);

  const LoopShape loop = LoopOfStage(4);
  CornerField field = MakeCornerField(loop, kDune);
  // After sampling, small islands are removed and steps are limited before any tiles are laid.
  // This keeps each border a single-level step that the transition sets can draw.
  SampleHeights(field, DesertHeight, {0.6f, 0.75f}, 10);
  RemoveSpecks(field);
  LimitSteps(field, StepRule::LowerHigh);
  TileMap map = LayTerrain(field, terrain, 4);
  // The plateaus' rims wander off the tile grid and each tile's stretch of cliff is eaten
  // away its own way, so no mesa reads as a block.
  ApplyKeyedTransitions(map, field, kFlat, PaintKeyedEdges(sheet, {3, 0.44f, 0.25f, 1083}, Cliff), 47);

  // Landmarks stay out of the repeating stretch, where they would give the loop away;
  // the loop keeps the dunes and a few stones.
  const int lastBeforeLoop = loop.loopStart - 1;
  // The largest landmarks are placed first. Each call uses its own placement seed (41 to 46), so
  // the layout can be reproduced.
  PlaceMixed(map, {Pyramid(sheet), Courtyard(sheet)}, {kFlat, 0.03f, 1, 0, lastBeforeLoop}, 41);
  PlaceMixed(map, {BrokenWall(sheet), Columns(sheet), Obelisk(sheet)}, {kFlat, 0.07f, 0}, 42);
  PlaceMixed(map, {Ribs(sheet)}, {kDune, 0.02f, 0, 0, lastBeforeLoop}, 45);
  PlaceMixed(map, {Wreck(sheet)}, {kDune, 0.02f, 1, 0, lastBeforeLoop}, 43);
  PlaceMixed(map, {Crater(sheet)}, {kDune, 0.03f, 0, 0, lastBeforeLoop}, 44);
  using enum DuneShape;
  // Nine dune pictures of different shapes and sizes are offered together on dune ground. Each
  // DuneField seed gives a different picture, even where the shape repeats.
  PlaceMixed(map, {DuneField(sheet, Crescent, 4, 2, 1151), DuneField(sheet, Seif, 5, 2, 1152), DuneField(sheet, Star, 3, 3, 1153),
                   DuneField(sheet, Crescent, 3, 1, 1154), DuneField(sheet, Transverse, 4, 3, 1155), DuneField(sheet, Seif, 3, 2, 1156),
                   DuneField(sheet, Star, 2, 2, 1157), DuneField(sheet, Transverse, 3, 2, 1158), DuneField(sheet, Crescent, 2, 1, 1159)},
             {kDune, 0.3f, 0}, 46);

  // Sheet slots that are still empty are filled with plain dune ground.
  FillUnusedTiles(sheet, GroundTile(Dune));
  return StageArt{sheet.canvas, RepeatLoop(map, 1400)};
}

}  // namespace mapgen
