// Stage 1: the coast. Deep sea, reef shallows, beaches and grassland, with an island
// base (hangars, pads, tanks, a radar dome) and a rig out at sea; the boss waits over the
// open ocean, which repeats.
#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/mapgen/autotile.h"
#include "tools/mapgen/layout_helpers.h"
#include "tools/mapgen/paint_helpers.h"
#include "tools/mapgen/stages.h"
#include "tools/mapgen/tile_noise.h"

namespace mapgen {

namespace {

// Levels rise from open sea to concrete. The value indexes terrain.plain, and transitions uses the
// lower level of each neighbouring pair. LayAprons writes kApron directly into the field.
enum CoastLevel { kDeep, kShallow, kSand, kGrass, kApron };

constexpr Rgb kDeepDark{9, 28, 52};
constexpr Rgb kDeepLight{22, 56, 88};
constexpr Rgb kShallowDark{26, 78, 90};
constexpr Rgb kShallowLight{58, 124, 122};
constexpr Rgb kSandDry{148, 132, 94};
constexpr Rgb kSandWet{104, 94, 70};
constexpr Rgb kGrassDark{30, 54, 28};
constexpr Rgb kGrassLight{62, 92, 44};
constexpr Rgb kFoam{188, 206, 204};
constexpr Rgb kConcrete{104, 106, 100};

// ---- Ground textures, each repeating every tile -------------------------------------

// Wave crests: thin bright streaks across the swell.
float Crests(float x, float y, uint32_t seed) {
  // ridge peaks at 1 where the noise is 0.5 and falls off on both sides, so the 0.88 to 0.98 step
  // keeps only thin lines. A second noise then keeps those lines only in patches.
  const float ridge = 1.0f - std::fabs(TileNoise2(x, y, 2, 6, seed) * 2.0f - 1.0f);
  return SmoothStep(0.88f, 0.98f, ridge) * SmoothStep(0.5f, 0.75f, TileNoise(x, y, 4, seed + 1u));
}

Rgb DeepWater(float x, float y) {
  const Rgb body = Blend(kDeepDark, kDeepLight, 0.5f + (TileFbm(x, y, 2, 3, 11) - 0.5f) * 0.7f);
  // Crests are faint here, at 0.04; Swell adds stronger ones on top.
  return Add(body, Rgb{70, 100, 120}, Crests(x, y, 12) * 0.04f);
}

// The open sea with its own crests in the middle of the tile: many of these, picked at
// random, keep the swell from showing the tile grid.
Canvas Swell(uint32_t seed) {
  return PaintTiled(1, 1, [seed](float x, float y) {
    // Each variant reads the crest field at a place shifted by seed × (5, 3), as well as with its
    // own seed.
    const float crest = Crests(x + seed * 5.0f, y + seed * 3.0f, seed) * InteriorWindow(x, y, 7.0f);
    return Add(DeepWater(x, y), Rgb{70, 100, 120}, crest * 0.5f);
  });
}

Rgb ShallowWater(float x, float y) {
  const Rgb body = Blend(kShallowDark, kShallowLight, TileFbm(x, y, 2, 3, 21) * 0.8f);
  // The cell pattern is read through a warp of (noise - 0.5) × 10 pixels on each axis, so the
  // caustic lines wobble instead of following straight cell borders.
  const float warpX = x + (TileNoise(x, y, 2, 24) - 0.5f) * 10.0f;
  const float warpY = y + (TileNoise(x, y, 2, 25) - 0.5f) * 10.0f;
  const CellSample cells = TileCells(warpX, warpY, 4, 22);
  // The gap between the nearest and second-nearest cell distances is small only near a cell
  // border. A gap of 0.02 or less gives full caustic, and 0.14 or more gives none.
  const float caustic = 1.0f - SmoothStep(0.02f, 0.14f, cells.second - cells.nearest);
  // A slow noise fades the caustics out over parts of the tile.
  return Add(body, Rgb{60, 90, 80}, caustic * 0.22f * SmoothStep(0.3f, 0.8f, TileNoise(x, y, 2, 23)));
}

Rgb Sand(float x, float y) {
  const Rgb body = Blend(Shade(kSandDry, 0.88f), kSandDry, TileFbm(x, y, 2, 3, 31));
  const float grain = Hash(static_cast<int>(x), static_cast<int>(y), 32) - 0.5f;
  // Ripples repeat every 8 pixels along x + y / 4, their lines bent by noise. They change
  // brightness by 2.5% at most.
  const float ripple = std::sin((x + y * 0.25f + TileNoise(x, y, 2, 33) * 12.0f) * 6.2831853f / 8.0f);
  return Shade(body, 1.0f + grain * 0.08f + ripple * 0.025f);
}

Rgb Grass(float x, float y) {
  const Rgb body = Blend(kGrassDark, kGrassLight, TileFbm(x, y, 2, 4, 41));
  const float grain = Hash(static_cast<int>(x), static_cast<int>(y), 42) - 0.5f;
  // Tufts darken the grass by up to 18% where the fine noise is high.
  const float tufts = SmoothStep(0.62f, 0.8f, TileNoise(x, y, 8, 43));
  return Shade(body, 1.0f + grain * 0.14f - tufts * 0.18f);
}

// Poured concrete in slabs of half a tile, stained.
Rgb Apron(float x, float y) {
  const int ix = static_cast<int>(x);
  const int iy = static_cast<int>(y);
  const bool joint = ix % 16 == 0 || iy % 16 == 0;
  // Slabs are 16 pixels square, each with one hash for its tone; joints fall on every 16th pixel
  // row and column.
  const float slab = Hash(ix / 16, iy / 16, 35) * 0.06f;
  const float stain = SmoothStep(0.55f, 0.85f, TileFbm(x, y, 2, 3, 36)) * 0.16f;
  const float grain = Hash(ix, iy, 37) * 0.05f;
  // Joints sit at 0.84, against 0.97 plus the slab's tone; stains take off up to 0.16.
  return Shade(kConcrete, (joint ? 0.84f : 0.97f + slab) - stain + grain);
}

// ---- Borders ---------------------------------------------------------------------------

// The reef shelves off gradually over most of a tile, so the deep water's outline curves
// instead of stepping with the tiles.
Rgb ReefEdge(float x, float y, const EdgeSample& edge) {
  const Rgb deep = DeepWater(x, y);
  const Rgb shallow = ShallowWater(x, y);
  // The edge distance is jittered by (noise - 0.5) × 8, weighted by InteriorWindow, so the reef
  // outline wanders. The variant changes the noise seed.
  const float d = edge.distance + (TileNoise(x, y, 4, 205 + edge.variant) - 0.5f) * 8.0f * InteriorWindow(x, y, 6.0f);
  // drop is a darker band that starts at d = -10, peaks around -1 and is gone by 3. It darkens by
  // 10% at most, where the shelf falls away.
  const float drop = SmoothStep(-10.0f, -1.0f, d) * (1.0f - SmoothStep(-1.0f, 3.0f, d));
  // Deep water turns into shallow over a wide span, from d = -16 to 13.
  return Shade(Blend(deep, shallow, SmoothStep(-16.0f, 13.0f, d)), 1.0f - drop * 0.1f);
}

Rgb Beach(float x, float y, const EdgeSample& edge) {
  const float d = edge.distance;
  // Water lightens towards the shore, blending up to 45% towards bright shallows at the edge.
  const Rgb water = Blend(ShallowWater(x, y), Shade(kShallowLight, 1.1f), SmoothStep(-10.0f, 0.0f, d) * 0.45f);
  const float froth = TileNoise(x, y, 8, 51);
  // Surf is a foam band from about 4.5 to 0.2 pixels out in the water, its strength varied by
  // noise between 55% and full.
  const float surf = SmoothStep(-4.5f, -2.0f, d) * (1.0f - SmoothStep(-1.2f, -0.2f, d)) * (0.55f + 0.45f * froth);
  // A second, fainter line of foam further out, between about 9 and 5.5 pixels, shows only where a
  // coarser noise allows it.
  const float outer = SmoothStep(-9.0f, -7.5f, d) * (1.0f - SmoothStep(-7.0f, -5.5f, d)) *
                      SmoothStep(0.45f, 0.7f, TileNoise(x, y, 4, 52));
  const Rgb sea = Blend(water, kFoam, std::max(surf * 0.85f, outer * 0.45f));
  // Sand is wet at the waterline and dry 5 pixels inland.
  const Rgb land = Blend(kSandWet, Sand(x, y), SmoothStep(0.0f, 5.0f, d));
  return Blend(sea, land, UpperCoverage(edge, 0.6f));
}

Rgb GrassEdge(float x, float y, const EdgeSample& edge) {
  // The edge is roughened by two noises, each shifting it by up to 2.5 pixels either way, so the
  // grass line frays.
  const float ragged = edge.distance + (TileNoise(x, y, 8, 61) - 0.5f) * 5.0f + (TileNoise(x, y, 4, 62) - 0.5f) * 5.0f;
  const float shadow = (1.0f - SmoothStep(-3.5f, 0.0f, -ragged)) * std::max(0.0f, -FacingLight(edge));
  const Rgb sand = Shade(Sand(x, y), 1.0f - 0.25f * shadow * (ragged < 0.0f ? 1.0f : 0.0f));
  // Grass on sides facing the light gets a highlight of up to 18% over the first 3 pixels of the
  // edge.
  const float rim = (1.0f - SmoothStep(0.0f, 3.0f, ragged)) * std::max(0.0f, FacingLight(edge));
  const Rgb grass = Shade(Grass(x, y), 1.0f + 0.18f * rim);
  // Sand becomes grass over about 1.4 pixels around the ragged line.
  return Blend(sand, grass, SmoothStep(-0.7f, 0.7f, ragged));
}

Rgb ApronEdge(float x, float y, const EdgeSample& edge) {
  const float d = edge.distance;
  const float facing = FacingLight(edge);
  // On sides facing away from the light, the slab casts a shadow 3 pixels wide onto the grass, up
  // to 40% dark.
  const float shadow = (d < 0.0f ? 1.0f - SmoothStep(0.0f, 3.0f, -d) : 0.0f) * std::max(0.0f, -facing);
  const Rgb grass = Shade(Grass(x, y), 1.0f - 0.4f * shadow);
  // The slab's outer 1 to 2 pixels form a kerb, up to 22% brighter where it faces the light and
  // darker where it faces away.
  const float kerb = 1.0f - SmoothStep(1.0f, 2.0f, d);
  const Rgb slab = Shade(Apron(x, y), 1.0f + kerb * 0.22f * facing);
  return Blend(grass, slab, UpperCoverage(edge, 0.5f));
}

// ---- Plain tiles with details -------------------------------------------------------------

void Bush(Canvas& canvas, float cx, float cy, float radius, float seed) {
  Mask mask = CanvasMask(canvas);
  for (int i = 0; i < 5; ++i) {
    // Five lobes at 1.3-radian steps. seed turns the whole cluster and varies each lobe's radius
    // between 0.2 and 0.7 of radius.
    const float angle = seed * 3.0f + i * 1.3f;
    const float r = radius * (0.45f + 0.25f * std::sin(seed * 7.0f + i));
    content::AddEllipse(mask, cx + std::cos(angle) * radius * 0.45f, cy + std::sin(angle) * radius * 0.45f, r, r);
  }
  CastShadow(canvas, mask, 2.0f, 2.0f, 0.45f, 1);
  Fill(canvas, mask, [&](int x, int y) {
    const float lit = std::clamp(((cx - x) + (cy - y)) / (2.0f * radius), -1.0f, 1.0f);
    const float leaf = Hash(x, y, 71) * 0.2f;
    return Shade(Blend(Rgb{28, 56, 26}, Rgb{70, 104, 46}, 0.45f + 0.5f * lit), 0.9f + leaf);
  });
}

void Palm(Canvas& canvas, float cx, float cy, float size, float turn) {
  Mask leaves = CanvasMask(canvas);
  for (int i = 0; i < 7; ++i) {
    // Seven fronds spaced evenly around the crown, starting at the angle turn, with lengths
    // between 0.7 and 1 times size.
    const float angle = turn + i * 6.2831853f / 7.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    const float length = size * (0.85f + 0.15f * std::sin(i * 2.3f));
    // Each frond is a five-point shape: a narrow base 1.2 pixels to each side of the centre,
    // widening to 3.2 pixels at half length and closing to a point at the tip.
    content::AddPolygon(leaves, {{cx - s * 1.2f, cy + c * 1.2f},
                                 {cx + c * length * 0.5f - s * 3.2f, cy + s * length * 0.5f + c * 3.2f},
                                 {cx + c * length, cy + s * length},
                                 {cx + c * length * 0.5f + s * 3.2f, cy + s * length * 0.5f - c * 3.2f},
                                 {cx + s * 1.2f, cy - c * 1.2f}});
  }
  CastShadow(canvas, leaves, 4.0f, 4.0f, 0.5f, 1);
  Fill(canvas, leaves, [&](int x, int y) {
    // Fronds darken from the crown outwards; along reaches 1 at size pixels from the centre.
    const float along = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / size;
    return Blend(Rgb{84, 118, 50}, Rgb{36, 66, 30}, along);
  });
  Fill(canvas, EllipseMask(canvas, cx, cy, 2.2f, 2.2f), Rgb{92, 74, 46});
}

void Rock(Canvas& canvas, float cx, float cy, float rx, float ry, Rgb colour, bool wet) {
  // A wet rock sits on a patch of foam 2 pixels wider and 1.5 pixels taller than the rock.
  if (wet) Fill(canvas, EllipseMask(canvas, cx, cy, rx + 2.0f, ry + 1.5f), Shade(kFoam, 0.8f));
  Pebble(canvas, cx, cy, rx, ry, colour);
}

Canvas GrassWith(int kind) {
  Canvas tile = GroundTile(Grass);
  switch (kind) {
    case 0:
      Bush(tile, 12.0f, 13.0f, 8.0f, 0.3f);
      Bush(tile, 22.0f, 21.0f, 6.0f, 0.8f);
      break;
    case 1:
      Palm(tile, 16.0f, 15.0f, 12.0f, 0.4f);
      break;
    case 2:
      Rock(tile, 13.0f, 17.0f, 5.0f, 4.0f, Rgb{110, 106, 96}, false);
      Rock(tile, 20.0f, 12.0f, 3.0f, 2.5f, Rgb{100, 98, 90}, false);
      Bush(tile, 21.0f, 22.0f, 4.5f, 0.5f);
      break;
    case 3:
      // Fourteen two-pixel flowers, every third in the other colour, each with a darker second
      // pixel.
      for (int i = 0; i < 14; ++i) {
        const float x = 7.0f + Hash(i, 1, 81) * 18.0f;
        const float y = 7.0f + Hash(i, 2, 81) * 18.0f;
        const Rgb petal = i % 3 == 0 ? Rgb{170, 150, 70} : Rgb{150, 110, 130};
        tile.At(static_cast<int>(x), static_cast<int>(y)) = petal;
        tile.At(static_cast<int>(x) + 1, static_cast<int>(y)) = Shade(petal, 0.7f);
      }
      break;
    default:
      Palm(tile, 12.0f, 19.0f, 10.0f, 1.1f);
      Bush(tile, 23.0f, 10.0f, 5.0f, 0.2f);
      break;
  }
  return tile;
}

Canvas SandWith(int kind) {
  Canvas tile = GroundTile(Sand);
  if (kind == 0) {
    Rock(tile, 11.0f, 12.0f, 3.0f, 2.2f, Rgb{120, 112, 100}, false);
    Pebble(tile, 20.0f, 19.0f, 1.6f, 1.3f, Rgb{180, 170, 150});
    Pebble(tile, 16.0f, 23.0f, 1.2f, 1.0f, Rgb{170, 150, 140});
  } else {
    const Mask log = PolygonMask(tile, {{7, 20}, {24, 11}, {26, 14}, {9, 23}});
    // The log runs from bottom left to top right and casts a shadow 1.5 pixels down and to the
    // right.
    CastShadow(tile, log, 1.5f, 1.5f, 0.4f, 1);
    Fill(tile, log, [](int x, int y) { return Shade(Rgb{104, 86, 62}, 0.85f + Hash(x, y, 91) * 0.2f); });
  }
  return tile;
}

Canvas ApronWith(int kind) {
  Canvas tile = GroundTile(Apron);
  switch (kind) {
    case 0: {  // a parking box painted on the slab
      Mask box = RectMask(tile, 6, 6, 26, 26);
      // Cutting the inner square out of the outer one leaves a painted frame 2 pixels wide.
      CutRect(box, 8, 8, 24, 24);
      Fill(tile, box, Rgb{146, 128, 64});
      break;
    }
    case 1: {  // an oil stain
      const Mask stain = EllipseMask(tile, 15, 17, 8, 6);
      // Reads the pixel it replaces, so the stain darkens whatever the slab shows there to between
      // 70% and 85%.
      Fill(tile, stain, [&](int x, int y) { return Shade(tile.At(x, y), 0.7f + 0.15f * TileNoise(x + 0.5f, y + 0.5f, 8, 391)); });
      break;
    }
    case 2: {  // a utility vehicle
      RaisedBlock(tile, RectMask(tile, 10, 6, 22, 26), 2.0f, 1, [](int, int) { return Rgb{82, 88, 60}; });
      Fill(tile, RectMask(tile, 11, 9, 21, 13), Rgb{40, 48, 52});
      break;
    }
    default: {  // crates
      RaisedBlock(tile, RectMask(tile, 7, 7, 17, 17), 2.0f, 1, [](int, int) { return Rgb{110, 92, 60}; });
      RaisedBlock(tile, RectMask(tile, 15, 16, 25, 26), 2.0f, 1, [](int, int) { return Rgb{100, 84, 56}; });
      break;
    }
  }
  return tile;
}

Canvas ShallowWith(int kind) {
  Canvas tile = GroundTile(ShallowWater);
  if (kind == 0) {
    Rock(tile, 14.0f, 15.0f, 5.0f, 4.0f, Rgb{86, 88, 82}, true);
    Rock(tile, 21.0f, 21.0f, 2.5f, 2.0f, Rgb{80, 82, 78}, true);
  } else {
    for (int i = 0; i < 6; ++i) {
      // kind is also the hash seed, so kinds 1 and 2 scatter their six coral patches differently.
      const float x = 8.0f + Hash(i, 3, kind) * 16.0f;
      const float y = 8.0f + Hash(i, 4, kind) * 16.0f;
      const Mask coral = EllipseMask(tile, x, y, 2.0f + Hash(i, 5, kind) * 2.5f, 1.5f + Hash(i, 6, kind) * 2.0f);
      const Rgb colour = i % 2 == 0 ? Rgb{104, 70, 80} : Rgb{96, 96, 60};
      // Coral is laid at 65% over the water beneath it.
      Fill(tile, coral, [&](int px, int py) { return Blend(colour, tile.At(px, py), 0.35f); });
    }
  }
  return tile;
}

TerrainTiles PaintTerrain(TileSheet& sheet) {
  TerrainTiles terrain;
  terrain.plain.resize(5);
  terrain.plainWeights.resize(5);
  terrain.plain[kDeep] = {StoreTile(sheet, GroundTile(DeepWater))};
  // One bare deep tile with weight 2, plus sixteen swell tiles with weight 1 each, seeded 110,
  // 117, … up to 215.
  terrain.plainWeights[kDeep] = {2};
  for (uint32_t i = 0; i < 16; ++i) {
    terrain.plain[kDeep].push_back(StoreTile(sheet, Swell(110u + 7u * i)));
    terrain.plainWeights[kDeep].push_back(1);
  }
  terrain.plain[kShallow] = {StoreTile(sheet, GroundTile(ShallowWater)), StoreTile(sheet, PatchedTile(ShallowWater, 103)),
                             StoreTile(sheet, ShallowWith(0)), StoreTile(sheet, ShallowWith(1)),
                             StoreTile(sheet, ShallowWith(2))};
  terrain.plainWeights[kShallow] = {5, 3, 1, 1, 1};
  terrain.plain[kSand] = {StoreTile(sheet, GroundTile(Sand)), StoreTile(sheet, PatchedTile(Sand, 104)),
                          StoreTile(sheet, SandWith(0)), StoreTile(sheet, SandWith(1))};
  terrain.plainWeights[kSand] = {5, 3, 1, 0.6f};
  terrain.plain[kGrass] = {StoreTile(sheet, GroundTile(Grass)), StoreTile(sheet, PatchedTile(Grass, 105)),
                           StoreTile(sheet, GrassWith(0)), StoreTile(sheet, GrassWith(1)),
                           StoreTile(sheet, GrassWith(2)), StoreTile(sheet, GrassWith(3)),
                           StoreTile(sheet, GrassWith(4))};
  terrain.plainWeights[kGrass] = {5, 3, 1.4f, 1.2f, 0.8f, 0.8f, 1.0f};

  terrain.plain[kApron] = {StoreTile(sheet, GroundTile(Apron)), StoreTile(sheet, ApronWith(0)),
                           StoreTile(sheet, ApronWith(1)), StoreTile(sheet, ApronWith(2)),
                           StoreTile(sheet, ApronWith(3))};
  terrain.plainWeights[kApron] = {8, 1, 1, 0.7f, 0.7f};
  // Four borders, one for each neighbouring pair, indexed by the lower level: reef, beach, grass
  // line and concrete kerb.
  terrain.transitions.resize(4);
  terrain.transitions[kDeep] = PaintTransitions(sheet, {EdgeShape::Rounded, 14.0f, 2, 201, 6, 3}, ReefEdge);
  terrain.transitions[kShallow] = PaintTransitions(sheet, {EdgeShape::Rounded, 5.0f, 3, 202, 4, 2}, Beach);
  terrain.transitions[kSand] = PaintTransitions(sheet, {EdgeShape::Rounded, 6.0f, 2, 203, 4, 2}, GrassEdge);
  terrain.transitions[kGrass] = PaintTransitions(sheet, {EdgeShape::Square, 0.0f, 2, 204, 1, 1}, ApronEdge);
  return terrain;
}

// ---- Structures -------------------------------------------------------------------------

Rgb ConcreteAt(int x, int y) {
  // Concrete tone from a fine noise plus per-pixel grain, used as the top of raised concrete
  // pieces.
  return Shade(kConcrete, 0.92f + 0.12f * TileFbm(x + 0.5f, y + 0.5f, 4, 2, 301) + Hash(x, y, 302) * 0.06f);
}

Structure Helipad(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 2, Apron);
  // A raised round pad with a painted ring between radius 18.5 and 21, a cross of two 6-pixel
  // bars, and a red light with a glow near each corner.
  const Mask pad = EllipseMask(picture, 32, 32, 27, 27);
  RaisedBlock(picture, pad, 2.0f, 2, ConcreteAt);
  Mask ring = EllipseMask(picture, 32, 32, 21, 21);
  content::CutEllipse(ring, 32, 32, 18.5f, 18.5f);
  Fill(picture, ring, Rgb{150, 128, 62});
  Mask cross = RectMask(picture, 29, 20, 35, 44);
  content::AddRect(cross, 20, 29, 44, 35);
  Fill(picture, cross, Rgb{170, 170, 160});
  const float lights[4][2] = {{14, 14}, {50, 14}, {14, 50}, {50, 50}};
  for (const auto& light : lights) {
    picture.At(static_cast<int>(light[0]), static_cast<int>(light[1])) = Rgb{230, 90, 70};
    Glow(picture, light[0] + 0.5f, light[1] + 0.5f, 4.0f, Rgb{140, 40, 30});
  }
  return MakeStructure(sheet, picture);
}

Structure RadarDome(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 2, Apron);
  RaisedBlock(picture, RectMask(picture, 7, 7, 57, 57), 2.0f, 2, ConcreteAt);
  Sphere(picture, 31, 31, 19, Rgb{150, 154, 156});
  // Three small dark squares in a row near the bottom-left corner.
  for (int i = 0; i < 3; ++i) Fill(picture, RectMask(picture, 10 + i * 6, 51, 13 + i * 6, 54), Rgb{60, 64, 60});
  picture.At(50, 12) = Rgb{120, 220, 120};
  Glow(picture, 50.5f, 12.5f, 3.5f, Rgb{30, 90, 30});
  return MakeStructure(sheet, picture);
}

Structure Bunker(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 1, Apron);
  const Rgb olive{84, 90, 64};
  RaisedBlock(picture, RectMask(picture, 5, 6, 59, 26), 3.0f, 2, [&](int x, int y) {
    return Shade(olive, 0.95f + Hash(x, y, 311) * 0.08f);
  });
  // A dark slit near the lower edge, and two darker squares on top.
  Fill(picture, RectMask(picture, 10, 21, 54, 23), Rgb{26, 28, 22});
  Fill(picture, RectMask(picture, 14, 10, 20, 15), Shade(olive, 0.7f));
  Fill(picture, RectMask(picture, 44, 10, 50, 15), Shade(olive, 0.7f));
  return MakeStructure(sheet, picture);
}

Structure FuelTanks(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 2, Apron);
  RaisedBlock(picture, RectMask(picture, 4, 4, 60, 60), 1.0f, 1, ConcreteAt);
  // Pipes cross between the four tanks.
  Fill(picture, RectMask(picture, 8, 31, 56, 33), Rgb{70, 72, 70});
  Fill(picture, RectMask(picture, 31, 8, 33, 56), Rgb{70, 72, 70});
  const float centres[4][2] = {{19, 19}, {45, 19}, {19, 45}, {45, 45}};
  for (const auto& centre : centres) {
    Sphere(picture, centre[0], centre[1], 10.5f, Rgb{150, 150, 136});
    Fill(picture, EllipseMask(picture, centre[0], centre[1], 3.0f, 3.0f), Rgb{96, 96, 88});
  }
  return MakeStructure(sheet, picture);
}

Structure Hangar(TileSheet& sheet) {
  Canvas picture = PaintTiled(3, 2, Apron);
  const Mask roof = RectMask(picture, 8, 6, 88, 46);
  CastShadow(picture, roof, 5.0f, 5.0f, 0.5f, 1);
  Fill(picture, roof, [](int x, int y) {
    const float across = (y - 6.0f) / 40.0f;            // curved roof: lit near the top
    const float rib = (x % 6 == 0) ? 0.82f : 1.0f;
    return Shade(Rgb{112, 118, 112}, (1.15f - 0.55f * across) * rib);
  });
  // A dark strip along the roof's lower edge, and below it on the apron, dashes every 16 pixels.
  Fill(picture, RectMask(picture, 26, 44, 70, 47), Rgb{30, 32, 30});
  for (int x = 12; x < 88; x += 16) Fill(picture, RectMask(picture, x, 52, x + 8, 54), Rgb{150, 128, 62});
  return MakeStructure(sheet, picture);
}

Structure SeaRig(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 2, DeepWater);
  const float legs[4][2] = {{12, 12}, {52, 12}, {12, 52}, {52, 52}};
  for (const auto& leg : legs) {
    // Foam trails sit 5 pixels down and to the right of each leg. They are drawn before the deck,
    // which covers their inner part.
    Fill(picture, EllipseMask(picture, leg[0] + 5, leg[1] + 5, 6, 3), Shade(kFoam, 0.55f));
  }
  const Mask deck = RectMask(picture, 8, 8, 56, 56);
  // Height 6 casts the deck's shadow 6 pixels down and to the right over the water; the deck is
  // chequered in 8-pixel plates.
  RaisedBlock(picture, deck, 6.0f, 2, [](int x, int y) {
    const bool plate = (x / 8 + y / 8) % 2 == 0;
    return Shade(Rgb{96, 92, 84}, plate ? 1.0f : 0.92f);
  });
  Mask pad = EllipseMask(picture, 36, 36, 14, 14);
  content::CutEllipse(pad, 36, 36, 12, 12);
  Fill(picture, pad, Rgb{160, 136, 64});
  RaisedBlock(picture, RectMask(picture, 12, 12, 26, 24), 3.0f, 1, [](int, int) { return Rgb{128, 78, 52}; });
  Glow(picture, 52.0f, 12.0f, 5.0f, Rgb{150, 50, 30});
  return MakeStructure(sheet, picture);
}

Structure Wreck(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 1, ShallowWater);
  const Mask hull = PolygonMask(picture, {{6, 18}, {14, 9}, {50, 7}, {58, 12}, {54, 22}, {16, 25}});
  Fill(picture, hull, [&](int x, int y) {
    const Rgb rust = Blend(Rgb{92, 60, 42}, Rgb{60, 52, 46}, Hash(x / 3, y / 3, 321));
    // The hull lets 30% of the water beneath show through.
    return Blend(rust, picture.At(x, y), 0.3f);
  });
  Fill(picture, RectMask(picture, 24, 12, 36, 19), Rgb{40, 40, 38});
  // The hole uses the water colour at one fixed point, darkened.
  Fill(picture, EllipseMask(picture, 45, 15, 4, 3), Shade(ShallowWater(13, 15), 0.8f));
  return MakeStructure(sheet, picture);
}

// ---- Layout --------------------------------------------------------------------------------

// Per stretch of the stage: land reaching in from the left and right (columns), and how
// much of the open water rises into islands and reefs.
const std::vector<Key> kCoastKeys = {
    {0, {7.5f, -4, 0.05f, 0}},   {30, {6.5f, -4, 0.1f, 0}},   {46, {2.0f, -3, 0.25f, 0}},
    {62, {-3, -3, 0.42f, 0}},    {104, {-3, -2, 0.42f, 0}},   {122, {-3, 5.5f, 0.2f, 0}},
    {164, {-4, 6.5f, 0.12f, 0}}, {180, {-4, 1.0f, 0.25f, 0}}, {196, {-4, -4, 0.3f, 0}},
    {236, {-3, -4, 0.32f, 0}},   {254, {-4, -4, 0.2f, 0}},    {266, {-4, -4, 0.24f, 0}},
};

float CoastHeight(float column, float row) {
  const auto keys = ValuesAt(kCoastKeys, row);
  const float wobble = (WorldFbm(column * 0.15f, row * 0.12f, 3, 401) - 0.5f) * 7.0f;
  // Height is 0.5 at keys[0] + wobble columns in from the left edge and falls by 0.11 per column
  // beyond that. With keys[0] = 7.5 and no wobble, column 5 gives 0.775 and column 12 gives 0.005.
  const float left = 0.5f + (keys[0] + wobble - column) * 0.11f;
  // The right coast mirrors the left, measured from column 12.
  const float right = 0.5f + (keys[1] + wobble - (12.0f - column)) * 0.11f;
  // Little fine detail: at the scale of a tile it would only show as the tiles' steps.
  const float islands = keys[2] + (WorldFbm(column * 0.3f, row * 0.3f, 2, 402) - 0.5f) * 1.1f;
  const float detail = (WorldFbm(column * 0.7f, row * 0.7f, 2, 403) - 0.5f) * 0.08f;
  // The highest of the three sources sets the height, so land from any one of them stays land.
  return std::max({left, right, islands}) + detail;
}

// Concrete aprons for the bases: rectangles laid where the land is wide enough.
void LayAprons(CornerField& field, int firstRow, int lastRow, uint32_t seed) {
  for (int row = firstRow; row + 4 <= lastRow; ++row) {
    for (int column = 0; column < kCornerColumns - 3; ++column) {
      // Corners whose hash is 0.25 or less try to start an apron.
      if (Hash(column, row, seed) > 0.25f) continue;
      // Width is 3 to 5 corners and height 3 to 6.
      const int width = 3 + static_cast<int>(Hash(column, row, seed + 1u) * 3.0f);
      const int height = 3 + static_cast<int>(Hash(column, row, seed + 2u) * 4.0f);
      // A rectangle that would reach the last column or run past lastRow is dropped.
      if (column + width >= kCornerColumns || row + height > lastRow) continue;
      bool onLand = true;
      // The rectangle and a one-corner ring around it must all be grass or apron. Ring corners
      // beyond the side columns are skipped, so aprons can reach the map edge. An earlier apron
      // counts as land, so aprons can overlap.
      for (int r = row - 1; r <= row + height && onLand; ++r) {
        for (int c = column - 1; c <= column + width && onLand; ++c) {
          if (c >= 0 && c < kCornerColumns) onLand = field.At(c, r) >= kGrass;
        }
      }
      if (!onLand) continue;
      for (int r = row; r < row + height; ++r) {
        for (int c = column; c < column + width; ++c) field.At(c, r) = kApron;
      }
    }
  }
}

}  // namespace

StageArt BuildCoastStage() {
  TileSheet sheet = MakeTileSheet();
  const TerrainTiles terrain = PaintTerrain(sheet);

  const LoopShape loop = LoopOfStage(1);
  CornerField field = MakeCornerField(loop, kDeep);
  SampleHeights(field, CoastHeight, {0.36f, 0.5f, 0.555f}, 10);
  // Specks are removed before the aprons are laid, so the aprons' land test reads the cleaned
  // field.
  RemoveSpecks(field);
  // Rows 6 to 46 and 124 to 180 hold the two bases.
  LayAprons(field, 6, 46, 21);
  LayAprons(field, 124, 180, 22);
  // LimitSteps runs after the aprons, so it also sees their borders.
  LimitSteps(field, StepRule::RaiseLow);
  TileMap map = LayTerrain(field, terrain, 1);

  // Each structure is painted into the sheet once here, and the placements below reuse it.
  const Structure hangar = Hangar(sheet);
  const Structure helipad = Helipad(sheet);
  const Structure radar = RadarDome(sheet);
  const Structure tanks = FuelTanks(sheet);
  const Structure bunker = Bunker(sheet);
  const Structure rig = SeaRig(sheet);
  const Structure wreck = Wreck(sheet);
  // Two bases: one on the shore at the start, a bigger one on the eastern coast.
  PlaceMixed(map, {hangar, radar, helipad, tanks, bunker}, {kApron, 0.5f, 0}, 11);
  // Landmarks stay out of the repeating stretch, where they would give the loop away.
  const int lastBeforeLoop = map.loop.loopStart - 1;
  PlaceStructures(map, rig, {kDeep, 0.04f, 1, 20, lastBeforeLoop}, 16);
  PlaceStructures(map, wreck, {kShallow, 0.1f, 0, 0, lastBeforeLoop}, 17);

  FillUnusedTiles(sheet, GroundTile(DeepWater));
  return StageArt{sheet.canvas, RepeatLoop(map, 1400)};
}

}  // namespace mapgen
