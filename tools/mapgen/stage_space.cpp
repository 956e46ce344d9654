// Stage 6: deep space. Black void scattered with far and near stars, veils of nebula
// thickening into glowing clouds with soft, wandering borders, one ringed planet, drifting
// rocks and the wreck of a station. The final fight races on through a stretch of four
// screens that repeats.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "tools/mapgen/autotile.h"
#include "tools/mapgen/keyed_edges.h"
#include "tools/mapgen/paint_helpers.h"
#include "tools/mapgen/stages.h"
#include "tools/mapgen/tile_noise.h"

namespace mapgen {

namespace {

enum SpaceLevel { kVoid, kVeil, kCloud };

constexpr Rgb kBlack{5, 6, 16};
constexpr Rgb kVeilDark{20, 22, 56};
constexpr Rgb kVeilLight{52, 40, 100};
constexpr Rgb kCloudDark{50, 38, 98};
constexpr Rgb kCloudLight{104, 62, 126};

// ---- Ground textures, each repeating every tile -------------------------------------

Rgb Void(float x, float y) {
  const float dust = TileFbm(x, y, 2, 3, 1501);
  return Blend(kBlack, Rgb{12, 12, 26}, dust * 0.7f);
}

// Seed 0 is what every tile shows along its border; other seeds repaint the middle.
Rgb VeilOf(float x, float y, uint32_t seed) {
  const float wisps = 0.5f + (TileFbm(x, y, 4, 3, 1511 + seed * 13u) - 0.5f) * 0.8f;
  const float streak = TileNoise2(x, y, 4, 8, 1512 + seed * 13u);
  const Rgb tint = Blend(kVeilLight, Rgb{30, 64, 110}, TileNoise(x, y, 2, 1513 + seed * 13u));  // blue drifts
  const float puff = seed == 0 ? 1.0f : 0.75f + 0.5f * TileNoise(x, y, 1, 1514 + seed * 13u);
  return Shade(Blend(kVeilDark, tint, Clamp01(wisps * 0.8f + streak * 0.25f - 0.1f)), puff);
}
Rgb Veil(float x, float y) { return VeilOf(x, y, 0); }

// The cloud's heart: filaments glowing rose and gold where the gas is thickest.
Rgb CloudOf(float x, float y, uint32_t seed) {
  const float body = 0.5f + (TileFbm(x, y, 4, 3, 1521 + seed * 17u) - 0.5f) * 0.7f;
  const float glow = SmoothStep(0.6f, 0.9f, TileFbm(x, y, 4, 2, 1522 + seed * 17u));
  const float ridge = 1.0f - std::fabs(TileNoise(x, y, 2, 1523 + seed * 17u) * 2.0f - 1.0f);
  // Filaments only in the variants' middles: one in every tile would repeat as a pattern.
  const float filament = seed == 0 ? 0.0f : SmoothStep(0.85f, 0.97f, ridge) * 0.4f;
  // Each variant's middle is a brighter puff or a thinner hole, so the cloud is mottled
  // at the scale of a tile and its outline does not read as a row of blocks.
  const float puff = seed == 0 ? 1.0f : 0.7f + 0.6f * TileNoise(x, y, 1, 1524 + seed * 17u);
  return Add(Shade(Blend(kCloudDark, kCloudLight, body), puff), Rgb{70, 40, 30}, glow * 0.45f + filament);
}
Rgb Cloud(float x, float y) { return CloudOf(x, y, 0); }

// A star: a bright point with a faint cross for the brightest.
void Star(Canvas& tile, int x, int y, float brightness, Rgb tint) {
  const Rgb core = Shade(tint, brightness);
  tile.At(x, y) = Add(tile.At(x, y), core, 1.0f);
  if (brightness > 0.75f) {
    const Rgb ray = Shade(tint, brightness * 0.35f);
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
      tile.At(x + dx, y + dy) = Add(tile.At(x + dx, y + dy), ray, 1.0f);
    }
  }
}

Rgb StarTint(float pick) {
  if (pick < 0.5f) return Rgb{200, 204, 220};
  if (pick < 0.75f) return Rgb{170, 190, 240};
  if (pick < 0.9f) return Rgb{240, 220, 170};
  return Rgb{240, 170, 150};
}

// Stars keep clear of the tile's border, so the variants join the plain void anywhere.
Canvas Starfield(const Painter& ground, uint32_t seed, int count) {
  Canvas tile = GroundTile(ground);
  for (int i = 0; i < count; ++i) {
    const int x = 2 + static_cast<int>(Hash(i, 1, seed) * 27.0f);
    const int y = 2 + static_cast<int>(Hash(i, 2, seed) * 27.0f);
    const float brightness = 0.25f + 0.75f * std::pow(Hash(i, 3, seed), 3.0f);
    Star(tile, x, y, brightness, StarTint(Hash(i, 4, seed)));
  }
  return tile;
}

// ---- Borders ---------------------------------------------------------------------------

// Gas thins out over most of a tile; the fine wisps are the same in every tile, so they
// join, and they keep the border from reading as a smooth curve.
float Wisps(float x, float y, uint32_t seed) { return (TileFbm(x, y, 4, 2, seed) - 0.5f) * 0.16f; }

Rgb VeilEdge(float x, float y, float field) {
  const float thin = SmoothStep(-0.4f, 0.4f, field + Wisps(x, y, 1531));
  return Blend(Void(x, y), Veil(x, y), std::pow(thin, 1.5f));
}

Rgb CloudEdge(float x, float y, float field) {
  return Blend(Veil(x, y), Cloud(x, y), SmoothStep(-0.4f, 0.4f, field + Wisps(x, y, 1541)));
}

// A near star: larger and brighter than the far field, with a soft halo and long rays;
// few of them, so they read as a second layer in front of the dust.
Canvas NearStar(const Painter& ground, uint32_t seed) {
  Canvas tile = GroundTile(ground);
  const float x = 10.0f + Hash(0, 1, seed) * 12.0f;
  const float y = 10.0f + Hash(0, 2, seed) * 12.0f;
  const Rgb tint = StarTint(Hash(0, 3, seed));
  Glow(tile, x, y, 7.0f, Shade(tint, 0.35f), 2.2f);
  for (int i = -5; i <= 5; ++i) {
    const float fade = 0.5f * (1.0f - std::fabs(static_cast<float>(i)) / 6.0f);
    const int px = static_cast<int>(x) + i;
    const int py = static_cast<int>(y) + i;
    tile.At(px, static_cast<int>(y)) = Add(tile.At(px, static_cast<int>(y)), tint, fade * 0.6f);
    tile.At(static_cast<int>(x), py) = Add(tile.At(static_cast<int>(x), py), tint, fade * 0.6f);
  }
  Star(tile, static_cast<int>(x), static_cast<int>(y), 1.0f, tint);
  return tile;
}

struct SpaceTerrain {
  TerrainTiles terrain;
  KeyedTransitions toVeil;
  KeyedTransitions toCloud;
};

SpaceTerrain PaintTerrain(TileSheet& sheet) {
  SpaceTerrain space;
  TerrainTiles& terrain = space.terrain;
  terrain.plain.resize(3);
  terrain.plainWeights.resize(3);
  // The far stars: small, dim and common.
  terrain.plain[kVoid] = {StoreTile(sheet, GroundTile(Void))};
  terrain.plainWeights[kVoid] = {3};
  for (uint32_t i = 0; i < 10; ++i) {
    terrain.plain[kVoid].push_back(StoreTile(sheet, Starfield(Void, 1550u + i, 2 + static_cast<int>(i % 4))));
    terrain.plainWeights[kVoid].push_back(1);
  }
  // The near stars: big, bright and sparse.
  for (uint32_t i = 0; i < 4; ++i) AddPlain(terrain, kVoid, {StoreTile(sheet, NearStar(Void, 1556u + i))}, 0.12f);
  terrain.plain[kVeil] = {StoreTile(sheet, GroundTile(Veil)), StoreTile(sheet, PatchedTile(Veil, 1561))};
  terrain.plainWeights[kVeil] = {2, 2};
  AddPlain(terrain, kVeil, StoreSeededTiles(sheet, VeilOf, 1, 8, 12.0f), 1.5f);
  for (uint32_t i = 0; i < 3; ++i) {
    terrain.plain[kVeil].push_back(StoreTile(sheet, Starfield(Veil, 1570u + i, 2 + static_cast<int>(i))));
    terrain.plainWeights[kVeil].push_back(1);
  }
  AddPlain(terrain, kVeil, {StoreTile(sheet, NearStar(Veil, 1575u))}, 0.15f);
  terrain.plain[kCloud] = {StoreTile(sheet, GroundTile(Cloud)), StoreTile(sheet, PatchedTile(Cloud, 1581)),
                           StoreTile(sheet, Starfield(Cloud, 1583u, 6))};
  terrain.plainWeights[kCloud] = {3, 2, 1};
  AddPlain(terrain, kCloud, StoreSeededTiles(sheet, CloudOf, 1, 8, 12.0f), 1.5f);
  // Placeholders for the laying of the terrain; every one is then replaced by a keyed tile.
  terrain.transitions.resize(2);
  for (TransitionTiles& level : terrain.transitions) {
    for (int mask = 1; mask < kAllCorners; ++mask) level[mask] = {terrain.plain[kVoid][0]};
  }
  space.toVeil = PaintKeyedTransitions(sheet, {4, 0.46f, 0.45f, 1591}, VeilEdge);
  space.toCloud = PaintKeyedTransitions(sheet, {2, 0.4f, 0.45f, 1592}, CloudEdge);
  return space;
}

// ---- Structures -------------------------------------------------------------------------

// A planet lit from the top left: banded surface, dark limb, thin atmosphere.
void Planet(Canvas& picture, float cx, float cy, float radius, Rgb light, Rgb dark, uint32_t seed) {
  Glow(picture, cx, cy, radius * 1.15f, Shade(light, 0.25f), 1.5f);
  const Mask disc = EllipseMask(picture, cx, cy, radius, radius);
  Fill(picture, disc, [&](int x, int y) {
    const float dx = (x + 0.5f - cx) / radius;
    const float dy = (y + 0.5f - cy) / radius;
    const float dz = std::sqrt(std::max(0.0f, 1.0f - dx * dx - dy * dy));
    const float lit = Clamp01((-dx - dy + 1.1f * dz) / 1.8f);
    const float band = std::sin((dy * 5.0f + content::ValueNoise(dx * 3.0f, dy * 9.0f, seed) * 1.5f) * 3.1416f);
    const Rgb surface = Blend(dark, light, 0.5f + 0.3f * band);
    return Shade(surface, 0.12f + 0.95f * lit);
  });
}

// The one planet of the stage, ringed: the back of the ring, the globe, the front of the ring.
Structure RingedPlanet(TileSheet& sheet) {
  Canvas picture = PaintTiled(4, 4, Void);
  constexpr float kCentre = 64.0f;
  const auto ring = [&](bool front) {
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const float dx = x + 0.5f - kCentre;
        const float dy = y + 0.5f - kCentre;
        const float u = (dx * 0.8f + dy * 0.6f);
        const float v = (-dx * 0.6f + dy * 0.8f) * 3.0f;
        const float r = std::hypot(u, v);
        if (r < 40.0f || r > 60.0f || (v < 0.0f) != front) continue;
        const float bands = 0.55f + 0.45f * std::sin(r * 1.1f);
        const float gap = r > 50.0f && r < 52.0f ? 0.3f : 1.0f;
        const float edge = SmoothStep(40.0f, 42.0f, r) * (1.0f - SmoothStep(58.0f, 60.0f, r));
        picture.At(x, y) = Blend(picture.At(x, y), Rgb{156, 136, 104}, 0.6f * bands * gap * edge);
      }
    }
  };
  ring(false);
  Planet(picture, kCentre, kCentre, 30, Rgb{164, 128, 92}, Rgb{86, 66, 54}, 1611);
  ring(true);
  return MakeStructure(sheet, picture);
}

void Asteroid(Canvas& picture, float cx, float cy, float radius, uint32_t seed) {
  std::vector<content::Point> outline;
  for (int i = 0; i < 11; ++i) {
    const float angle = i * 6.2831853f / 11.0f;
    const float r = radius * (0.7f + 0.3f * Hash(i, 1, seed));
    outline.push_back({cx + std::cos(angle) * r, cy + std::sin(angle) * r});
  }
  const Mask rock = PolygonMask(picture, outline);
  Fill(picture, rock, [&](int x, int y) {
    const float lit = std::clamp(((cx - x) + (cy - y)) / (1.6f * radius), -1.0f, 1.0f);
    return Shade(Rgb{92, 84, 80}, 0.55f + 0.45f * lit + Hash(x / 2, y / 2, seed) * 0.12f);
  });
}

// A cluster of drifting rocks, laid out by the seed.
Structure Asteroids(TileSheet& sheet, uint32_t seed) {
  Canvas picture = PaintTiled(2, 2, Void);
  const int count = 3 + static_cast<int>(Hash(0, 0, seed) * 3.0f);
  for (int i = 0; i < count; ++i) {
    const float radius = i == 0 ? 9.0f + Hash(i, 3, seed) * 6.0f : 3.0f + Hash(i, 3, seed) * 5.0f;
    const float x = radius + 2.0f + Hash(i, 1, seed) * (60.0f - 2.0f * radius);
    const float y = radius + 2.0f + Hash(i, 2, seed) * (60.0f - 2.0f * radius);
    Asteroid(picture, x, y, radius, seed + 10u * i);
  }
  return MakeStructure(sheet, picture);
}

Structure Station(TileSheet& sheet) {
  Canvas picture = PaintTiled(3, 2, Void);
  const auto hull = [](int x, int y) {
    return Shade(Rgb{84, 88, 96}, (x % 8 == 0 || y % 6 == 0) ? 0.75f : 0.95f + Hash(x / 4, y / 4, 1641) * 0.1f);
  };
  RaisedBlock(picture, RectMask(picture, 10, 26, 86, 36), 0.0f, 2, hull);
  RaisedBlock(picture, EllipseMask(picture, 48, 31, 14, 14), 0.0f, 2, hull);
  Mask panels = RectMask(picture, 14, 6, 30, 24);
  content::AddRect(panels, 14, 38, 30, 58);
  content::AddRect(panels, 66, 6, 82, 24);
  CutRect(panels, 66, 14, 74, 24);  // broken off
  Fill(picture, panels, [](int x, int y) { return (x % 4 == 0 || y % 4 == 0) ? Rgb{50, 56, 70} : Rgb{30, 40, 74}; });
  Fill(picture, EllipseMask(picture, 48, 31, 5, 5), Rgb{30, 34, 40});
  Glow(picture, 86.0f, 31.0f, 6.0f, Rgb{140, 40, 30});
  Glow(picture, 10.0f, 31.0f, 5.0f, Rgb{30, 120, 60});
  for (int i = 0; i < 6; ++i) {
    const float x = 56.0f + Hash(i, 1, 1642) * 36.0f;
    const float y = 40.0f + Hash(i, 2, 1642) * 20.0f;
    Fill(picture, RectMask(picture, x, y, x + 2, y + 2), Rgb{96, 100, 106});
  }
  return MakeStructure(sheet, picture);
}

// ---- Layout --------------------------------------------------------------------------------

float SpaceHeight(float column, float row) {
  // Broad, smooth shapes: fine detail in the heights would only come out as tile steps.
  const float clouds = WorldFbm(column * 0.14f, row * 0.09f, 2, 1651);
  const float drift = WorldFbm(column * 0.3f, row * 0.2f, 1, 1652) - 0.5f;
  return clouds + drift * 0.12f;
}

// Sets the structure down once, at the lowest row from `firstRow` where it fits on open
// void, trying the columns in the order given.
void PlaceFirstFit(TileMap& map, const Structure& structure, int firstRow, int lastRow,
                   std::initializer_list<int> columns) {
  for (int row = firstRow; row + structure.height - 1 <= lastRow; ++row) {
    for (int column : columns) {
      if (!Fits(map, structure, column, row, kVoid, 0)) continue;
      PutStructure(map, structure, column, row);
      return;
    }
  }
}

}  // namespace

StageArt BuildSpaceStage() {
  TileSheet sheet = MakeTileSheet();
  const SpaceTerrain space = PaintTerrain(sheet);
  const LoopShape loop = LoopOfStage(6);
  CornerField field = MakeCornerField(loop, kVoid);
  SampleHeights(field, SpaceHeight, {0.5f, 0.62f}, 14);
  RemoveSpecks(field);
  LimitSteps(field, StepRule::RaiseLow);
  TileMap map = LayTerrain(field, space.terrain, 6);
  ApplyKeyedTransitions(map, field, kVoid, space.toVeil, 65);
  ApplyKeyedTransitions(map, field, kVeil, space.toCloud, 66);

  // Landmarks only before the loop, each once: one that came back would give the repeat
  // away. A single planet low down, the wrecked station higher up.
  const int lastBeforeLoop = loop.loopStart - 1;
  PlaceFirstFit(map, RingedPlanet(sheet), 1, lastBeforeLoop, {7, 8, 6, 1, 0, 2, 5, 4, 3});
  PlaceFirstFit(map, Station(sheet), 8, lastBeforeLoop, {1, 0, 2, 7, 8, 6, 3, 5, 4});
  PlaceMixed(map, {Asteroids(sheet, 1631), Asteroids(sheet, 1632), Asteroids(sheet, 1633)}, {kVoid, 0.04f, 0}, 64);

  FillUnusedTiles(sheet, GroundTile(Void));
  return StageArt{sheet.canvas, RepeatLoop(map, 1400)};
}

}  // namespace mapgen
