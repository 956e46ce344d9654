// Stage 3: the city, seen from above. Streets with lane markings and crossings, paved
// sidewalks and plazas, low rooftops and taller towers casting their shadows, and the
// clutter of roofs: vents, tanks, pads and lights. The boss fight repeats two blocks.
#include <algorithm>
#include <cmath>

#include "tools/mapgen/autotile.h"
#include "tools/mapgen/paint_helpers.h"
#include "tools/mapgen/stages.h"
#include "tools/mapgen/tile_noise.h"

namespace mapgen {

namespace {

// Levels rise in this order. The value is the index into terrain.plain. transitions is indexed by
// the lower level of each neighbouring pair, so kTower has no entry there.
enum CityLevel { kRoad, kWalk, kRoof, kTower };

// Warm paving, red-brown tar roofs on the low blocks and blue steel on the towers, so the
// heights read apart from each other and from the grey streets.
constexpr Rgb kAsphalt{54, 58, 64};
constexpr Rgb kPaving{130, 124, 110};
constexpr Rgb kGravel{130, 98, 80};
constexpr Rgb kMetal{72, 102, 128};
constexpr Rgb kPaint{156, 152, 128};

// ---- Ground textures, each repeating every tile -------------------------------------

Rgb Asphalt(float x, float y) {
  // Per-pixel grain is weighted by 0.1 and the slower wear by 0.12. Both are centred by
  // subtracting 0.5, so the colour stays close to kAsphalt.
  const float grain = Hash(static_cast<int>(x), static_cast<int>(y), 701) - 0.5f;
  const float wear = (TileFbm(x, y, 4, 2, 702) - 0.5f) * 0.12f;
  return Shade(kAsphalt, 1.0f + grain * 0.1f + wear);
}

Rgb Paving(float x, float y) {
  const int ix = static_cast<int>(x);
  const int iy = static_cast<int>(y);
  // Joint lines on every 8th pixel row and column are darkened to 0.8. Each 8 by 8 slab takes one
  // hash from ix / 8, iy / 8, so tone changes square by square.
  const bool joint = ix % 8 == 0 || iy % 8 == 0;
  const float slab = (Hash(ix / 8, iy / 8, 711) - 0.5f) * 0.08f;
  const float grain = (Hash(ix, iy, 712) - 0.5f) * 0.05f;
  return Shade(kPaving, (joint ? 0.8f : 1.0f) + slab + grain);
}

Rgb Gravel(float x, float y) {
  const float grain = Hash(static_cast<int>(x), static_cast<int>(y), 721) - 0.5f;
  const float stain = (TileFbm(x, y, 4, 2, 722) - 0.5f) * 0.1f;
  return Shade(kGravel, 1.0f + grain * 0.16f + stain);
}

Rgb MetalRoof(float x, float y) {
  const int ix = static_cast<int>(x);
  const int iy = static_cast<int>(y);
  // A dark seam every 16 columns and a light rib where x % 4 is 2; every 32nd row is darkened by
  // 0.1 as a cross seam.
  const bool seam = ix % 16 == 0;
  const bool rib = ix % 4 == 2;
  const float grain = (Hash(ix, iy, 731) - 0.5f) * 0.04f;
  return Shade(kMetal, (seam ? 0.72f : rib ? 1.06f : 1.0f) + grain + (iy % 32 == 0 ? -0.1f : 0.0f));
}

// ---- Borders ---------------------------------------------------------------------------

Rgb Curb(float x, float y, const EdgeSample& edge) {
  const float d = edge.distance;
  // Below the edge (d < 0) the asphalt is 25% darker right at the curb, fading to nothing 3 pixels
  // out; d = -1.5 gives about 12%.
  if (d < 0.0f) return Shade(Asphalt(x, y), 1.0f - 0.25f * (1.0f - SmoothStep(0.0f, 3.0f, -d)));
  // On the paving side, a light kerb band covers the first 2 pixels and fades out by 3. It is
  // blended at most 80% over the paving.
  const float kerb = 1.0f - SmoothStep(2.0f, 3.0f, d);
  return Blend(Paving(x, y), Rgb{162, 158, 146}, kerb * 0.8f);
}

// A wall seen from above: a parapet on the roof side, the shadow on the ground below.
Rgb Wall(Rgb ground, Rgb roof, const EdgeSample& edge, float shadowLength, float parapet) {
  const float d = edge.distance;
  const float facing = FacingLight(edge);
  // Only sides facing away from the light get a shadow. facing -0.5 already gives 0.7, and -0.72
  // or less gives the full shadow.
  const float away = Clamp01(-facing * 1.4f);
  // The shadow is full over the first half of shadowLength below the wall and gone at
  // shadowLength: with 10, full up to 5 pixels and none from 10.
  const float shadow = (1.0f - SmoothStep(shadowLength * 0.5f, shadowLength, std::max(-d, 0.0f))) * away;
  const Rgb below = Shade(ground, 1.0f - 0.5f * shadow);
  const Rgb rim = Shade(roof, 1.1f + 0.3f * facing);
  // Darkens the roof just inside the parapet by up to 25%, fading out 3 pixels beyond it. The
  // weight facing + 0.7 removes this on sides facing away from the light.
  const float inner = (1.0f - SmoothStep(parapet + 0.5f, parapet + 3.0f, d)) * Clamp01(facing + 0.7f);
  // The first parapet pixels from the edge show the bright rim, switching to the shaded roof over
  // one pixel around d = parapet.
  const Rgb top = Blend(rim, Shade(roof, 1.0f - 0.25f * inner), SmoothStep(parapet - 0.5f, parapet + 0.5f, d));
  return Blend(below, top, UpperCoverage(edge, 0.5f));
}

// Low roofs: paving below, gravel above, a 10-pixel shadow and a 2-pixel parapet.
Rgb RoofEdge(float x, float y, const EdgeSample& edge) { return Wall(Paving(x, y), Gravel(x, y), edge, 10.0f, 2.0f); }

// Towers stand on the gravel roofs, so their longer shadow falls on gravel.
Rgb TowerEdge(float x, float y, const EdgeSample& edge) {
  return Wall(Gravel(x, y), MetalRoof(x, y), edge, 14.0f, 2.5f);
}

// ---- Road markings and street tiles -------------------------------------------------------

enum class RoadKind { Plain, Vertical, Horizontal, CrossVertical, CrossHorizontal };

Rgb Road(float x, float y, RoadKind kind) {
  const Rgb asphalt = Asphalt(x, y);
  // along runs with the street and across spans it, so one set of tests serves both directions.
  const float along = kind == RoadKind::Vertical || kind == RoadKind::CrossVertical ? y : x;
  const float across = kind == RoadKind::Vertical || kind == RoadKind::CrossVertical ? x : y;
  switch (kind) {
    case RoadKind::Vertical:
    case RoadKind::Horizontal: {
      // A centre line within 1 pixel of 16 across, dashed 16 pixels on and 16 off along the
      // street: along 10 is paint, along 28 is not.
      const bool dash = std::fabs(across - 16.0f) < 1.0f && std::fmod(along, 32.0f) > 8.0f && std::fmod(along, 32.0f) < 24.0f;
      return dash ? Blend(asphalt, kPaint, 0.7f) : asphalt;
    }
    case RoadKind::CrossVertical:
    case RoadKind::CrossHorizontal: {
      // Zebra stripes 4.5 pixels wide, one every 8 pixels across the street, kept to a band from 6
      // to 26 along it.
      const bool stripe = std::fmod(across, 8.0f) < 4.5f && std::fabs(along - 16.0f) < 10.0f;
      return stripe ? Blend(asphalt, kPaint, 0.6f) : asphalt;
    }
    default:
      return asphalt;
  }
}

Canvas RoadTile(RoadKind kind) {
  return PaintTiled(1, 1, [kind](float x, float y) { return Road(x, y, kind); });
}

void Car(Canvas& tile, float cx, float cy, bool vertical, Rgb paint) {
  // Half sizes, so a car is 10 by 18 pixels, its long side running along its street.
  const float hw = vertical ? 5.0f : 9.0f;
  const float hh = vertical ? 9.0f : 5.0f;
  const Mask body = RectMask(tile, cx - hw, cy - hh, cx + hw, cy + hh);
  // The body is raised by 2 pixels with a 1-pixel bevel; the windows are painted flat on top of
  // it.
  RaisedBlock(tile, body, 2.0f, 1, [&](int, int) { return paint; });
  const Rgb glass{40, 50, 60};
  if (vertical) {
    Fill(tile, RectMask(tile, cx - 3.5f, cy - 5.0f, cx + 3.5f, cy - 2.0f), glass);
    Fill(tile, RectMask(tile, cx - 3.5f, cy + 3.0f, cx + 3.5f, cy + 5.0f), glass);
  } else {
    Fill(tile, RectMask(tile, cx - 5.0f, cy - 3.5f, cx - 2.0f, cy + 3.5f), glass);
    Fill(tile, RectMask(tile, cx + 3.0f, cy - 3.5f, cx + 5.0f, cy + 3.5f), glass);
  }
}

struct StreetTiles {
  std::vector<int> vertical;
  std::vector<int> horizontal;
  int crossVertical = 0;
  int crossHorizontal = 0;
};

StreetTiles PaintStreets(TileSheet& sheet) {
  StreetTiles streets;
  streets.vertical.push_back(StoreTile(sheet, RoadTile(RoadKind::Vertical)));
  streets.horizontal.push_back(StoreTile(sheet, RoadTile(RoadKind::Horizontal)));
  // Entry 0 of each list is the bare marked road, and entries 1 to 4 each add one car in
  // alternating lanes. Horizontal cars take paints[(i + 1) % 4], so their colours are shifted by
  // one against the vertical set.
  const Rgb paints[4] = {{120, 40, 36}, {60, 76, 110}, {150, 146, 136}, {140, 116, 50}};
  for (int i = 0; i < 4; ++i) {
    Canvas vertical = RoadTile(RoadKind::Vertical);
    Car(vertical, i % 2 == 0 ? 8.0f : 24.0f, 15.0f, true, paints[i]);
    streets.vertical.push_back(StoreTile(sheet, vertical));
    Canvas horizontal = RoadTile(RoadKind::Horizontal);
    Car(horizontal, 15.0f, i % 2 == 0 ? 24.0f : 8.0f, false, paints[(i + 1) % 4]);
    streets.horizontal.push_back(StoreTile(sheet, horizontal));
  }
  streets.crossVertical = StoreTile(sheet, RoadTile(RoadKind::CrossVertical));
  streets.crossHorizontal = StoreTile(sheet, RoadTile(RoadKind::CrossHorizontal));
  return streets;
}

// ---- Plain tiles with details -------------------------------------------------------------

Canvas AsphaltWith(int kind) {
  Canvas tile = GroundTile(Asphalt);
  // Kind 0 is a disc of radius 5 with a darker ring between radius 4 and 5. Any other kind
  // scatters ten two-pixel diagonal marks, one on every second row from 6 to 24.
  if (kind == 0) {
    Fill(tile, EllipseMask(tile, 16, 16, 5, 5), Rgb{58, 58, 60});
    Mask rim = EllipseMask(tile, 16, 16, 5, 5);
    content::CutEllipse(rim, 16, 16, 4, 4);
    Fill(tile, rim, Rgb{34, 34, 36});
  } else {
    for (int i = 0; i < 10; ++i) {
      const int x = 6 + static_cast<int>(Hash(i, 1, 741) * 20.0f);
      const int y = 6 + i * 2;
      tile.At(x, y) = Shade(kAsphalt, 0.7f);
      tile.At(x + 1, y + 1) = Shade(kAsphalt, 0.7f);
    }
  }
  return tile;
}

void Tree(Canvas& tile, float cx, float cy, float radius) {
  Mask crown = CanvasMask(tile);
  // Six lobes at 60° steps around the centre form a ragged crown. Each lobe is 0.6 × radius across
  // and set 0.4 × radius out.
  for (int i = 0; i < 6; ++i) {
    const float angle = i * 1.047f + 0.4f;
    content::AddEllipse(crown, cx + std::cos(angle) * radius * 0.4f, cy + std::sin(angle) * radius * 0.4f,
                        radius * 0.6f, radius * 0.6f);
  }
  CastShadow(tile, crown, 3.0f, 3.0f, 0.45f, 1);
  Fill(tile, crown, [&](int x, int y) {
    // lit is +1 one radius up and left of the centre and -1 one radius down and right, clamped
    // beyond those points.
    const float lit = std::clamp(((cx - x) + (cy - y)) / (2.0f * radius), -1.0f, 1.0f);
    return Shade(Rgb{50, 80, 40}, 0.85f + 0.35f * lit + Hash(x, y, 751) * 0.12f);
  });
}

Canvas PavingWith(int kind) {
  Canvas tile = GroundTile(Paving);
  // Kind 0 is a tree in a dark soil square, kind 1 is two small raised blocks, and any other kind
  // is a pale disc with a glow.
  if (kind == 0) {
    Fill(tile, RectMask(tile, 8, 8, 24, 24), Rgb{62, 52, 42});
    Tree(tile, 16, 16, 10.0f);
  } else if (kind == 1) {
    RaisedBlock(tile, RectMask(tile, 6, 12, 26, 16), 2.0f, 1, [](int, int) { return Rgb{92, 74, 56}; });
    RaisedBlock(tile, RectMask(tile, 20, 20, 24, 24), 1.0f, 1, [](int, int) { return Rgb{70, 76, 70}; });
  } else {
    Fill(tile, EllipseMask(tile, 16, 16, 3, 3), Rgb{200, 196, 170});
    Glow(tile, 16.5f, 16.5f, 9.0f, Rgb{70, 66, 40});
  }
  return tile;
}

Canvas GravelWith(int kind) {
  Canvas tile = GroundTile(Gravel);
  if (kind == 0) {
    // An air-conditioning unit with its fan.
    RaisedBlock(tile, RectMask(tile, 7, 7, 25, 25), 3.0f, 2, [](int, int) { return Rgb{118, 120, 118}; });
    Fill(tile, EllipseMask(tile, 16, 16, 6, 6), Rgb{50, 52, 54});
    Fill(tile, RectMask(tile, 10, 15.5f, 22, 16.5f), Rgb{100, 100, 100});
    Fill(tile, RectMask(tile, 15.5f, 10, 16.5f, 22), Rgb{100, 100, 100});
  } else if (kind == 1) {
    Sphere(tile, 15, 15, 8.0f, Rgb{108, 100, 88});
  } else {
    RaisedBlock(tile, RectMask(tile, 9, 9, 16, 16), 1.0f, 1, [](int, int) { return Rgb{96, 94, 90}; });
    RaisedBlock(tile, RectMask(tile, 18, 16, 24, 24), 1.0f, 1, [](int, int) { return Rgb{96, 94, 90}; });
  }
  return tile;
}

Canvas MetalWith(int kind) {
  Canvas tile = GroundTile(MetalRoof);
  if (kind == 0) {
    Fill(tile, EllipseMask(tile, 16, 16, 10, 10), Rgb{40, 44, 50});
    for (int i = 0; i < 4; ++i) {
      // Four blades at right angles. Each is a triangle from the hub, spanning 0.6 radians and
      // reaching radius 9.
      const float angle = i * 1.5708f + 0.3f;
      Fill(tile, PolygonMask(tile, {{16, 16}, {16 + std::cos(angle) * 9, 16 + std::sin(angle) * 9},
                                    {16 + std::cos(angle + 0.6f) * 9, 16 + std::sin(angle + 0.6f) * 9}}),
           Rgb{92, 98, 104});
    }
  } else {
    const Mask mast = PolygonMask(tile, {{15, 15}, {30, 30}, {30, 28}, {17, 15}});
    // With zero offset and no blur, CastShadow darkens exactly the polygon. This gives a dark
    // streak from the grey base towards the bottom-right corner, with a red lamp and glow on the
    // base.
    CastShadow(tile, mast, 0.0f, 0.0f, 0.45f, 0);
    Fill(tile, RectMask(tile, 13, 13, 18, 18), Rgb{130, 130, 130});
    tile.At(15, 15) = Rgb{255, 90, 70};
    Glow(tile, 15.5f, 15.5f, 6.0f, Rgb{160, 40, 20});
  }
  return tile;
}

struct CitySet {
  TerrainTiles terrain;
  StreetTiles streets;
};

CitySet PaintCity(TileSheet& sheet) {
  CitySet city;
  TerrainTiles& terrain = city.terrain;
  // Each level's weight list has one entry per tile in its tile list, in the same order.
  terrain.plain.resize(4);
  terrain.plainWeights.resize(4);
  terrain.plain[kRoad] = {StoreTile(sheet, GroundTile(Asphalt)), StoreTile(sheet, AsphaltWith(0)),
                          StoreTile(sheet, AsphaltWith(1))};
  terrain.plainWeights[kRoad] = {6, 1, 1};
  terrain.plain[kWalk] = {StoreTile(sheet, GroundTile(Paving)), StoreTile(sheet, PavingWith(0)),
                          StoreTile(sheet, PavingWith(1)), StoreTile(sheet, PavingWith(2))};
  terrain.plainWeights[kWalk] = {6, 1.5f, 0.6f, 0.6f};
  terrain.plain[kRoof] = {StoreTile(sheet, GroundTile(Gravel)), StoreTile(sheet, GravelWith(0)),
                          StoreTile(sheet, GravelWith(1)), StoreTile(sheet, GravelWith(2))};
  terrain.plainWeights[kRoof] = {6, 1, 0.6f, 0.8f};
  terrain.plain[kTower] = {StoreTile(sheet, GroundTile(MetalRoof)), StoreTile(sheet, MetalWith(0)),
                           StoreTile(sheet, MetalWith(1))};
  terrain.plainWeights[kTower] = {6, 1, 1};
  // Three borders, one for each pair of neighbouring levels, indexed by the lower level. Curb's
  // asphalt branch shows that the lower level lies on the negative-distance side.
  terrain.transitions.resize(3);
  terrain.transitions[kRoad] = PaintTransitions(sheet, {EdgeShape::Square, 0.0f, 2, 761, 1, 1}, Curb);
  terrain.transitions[kWalk] = PaintTransitions(sheet, {EdgeShape::Square, 0.0f, 2, 762, 1, 1}, RoofEdge);
  terrain.transitions[kRoof] = PaintTransitions(sheet, {EdgeShape::Square, 0.0f, 2, 763, 1, 1}, TowerEdge);
  // Street tiles are stored after the terrain and outside TerrainTiles; here only MarkStreets uses
  // them.
  city.streets = PaintStreets(sheet);
  return city;
}

// ---- Structures -------------------------------------------------------------------------

Structure Fountain(TileSheet& sheet) {
  // Two by two tiles: a stone rim of radius 24, noisy water of radius 20, a centre pillar and a
  // faint glow over all of it.
  Canvas picture = PaintTiled(2, 2, Paving);
  RaisedBlock(picture, EllipseMask(picture, 32, 32, 24, 24), 2.0f, 2, [](int, int) { return Rgb{120, 118, 112}; });
  Fill(picture, EllipseMask(picture, 32, 32, 20, 20), [](int x, int y) {
    return Blend(Rgb{30, 60, 76}, Rgb{60, 100, 110}, TileNoise(x + 0.5f, y + 0.5f, 4, 771));
  });
  RaisedBlock(picture, EllipseMask(picture, 32, 32, 6, 6), 2.0f, 1, [](int, int) { return Rgb{130, 128, 120}; });
  Glow(picture, 32.0f, 32.0f, 14.0f, Rgb{30, 60, 70});
  return MakeStructure(sheet, picture);
}

Structure RoofPad(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 2, MetalRoof);
  RaisedBlock(picture, RectMask(picture, 6, 6, 58, 58), 2.0f, 2, [](int, int) { return Rgb{58, 60, 62}; });
  Mask ring = EllipseMask(picture, 32, 32, 20, 20);
  content::CutEllipse(ring, 32, 32, 17.5f, 17.5f);
  Fill(picture, ring, kPaint);
  // Two bars and a crossbar make an H inside the ring.
  Fill(picture, RectMask(picture, 24, 22, 28, 42), kPaint);
  Fill(picture, RectMask(picture, 36, 22, 40, 42), kPaint);
  Fill(picture, RectMask(picture, 28, 30, 36, 34), kPaint);
  // Green lights at the four corners (9, 9), (9, 55), (55, 9) and (55, 55).
  for (const float corner : {9.0f, 55.0f}) {
    Glow(picture, corner, 9.0f, 4.0f, Rgb{40, 120, 40});
    Glow(picture, corner, 55.0f, 4.0f, Rgb{40, 120, 40});
  }
  return MakeStructure(sheet, picture);
}

Structure Skylights(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 1, Gravel);
  for (int i = 0; i < 3; ++i) {
    // Three panes 14 pixels wide, starting at x = 6, 24 and 42, with 4 pixels between them.
    const float x = 6.0f + i * 18.0f;
    RaisedBlock(picture, RectMask(picture, x, 8, x + 14, 24), 2.0f, 1, [](int px, int py) {
      // (px + py) % 9 repeats every 9 pixels along the diagonal and reaches at most halfway to the
      // lighter colour.
      return Blend(Rgb{60, 80, 96}, Rgb{110, 130, 140}, ((px + py) % 9) / 9.0f * 0.5f);
    });
  }
  return MakeStructure(sheet, picture);
}

Structure SolarPanels(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 1, Gravel);
  for (int i = 0; i < 4; ++i) {
    // Four panels 11 pixels wide at x = 5, 19, 33 and 47, with grid lines every 4 pixels across
    // and every 5 down.
    const float x = 5.0f + i * 14.0f;
    RaisedBlock(picture, RectMask(picture, x, 6, x + 11, 26), 2.0f, 1, [](int px, int py) {
      return (px % 4 == 0 || py % 5 == 0) ? Rgb{60, 66, 80} : Rgb{34, 42, 66};
    });
  }
  return MakeStructure(sheet, picture);
}

Structure RoofGarden(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 2, Gravel);
  Fill(picture, RectMask(picture, 6, 6, 58, 58), [](int x, int y) {
    return Shade(Rgb{52, 72, 40}, 0.85f + Hash(x, y, 781) * 0.2f);
  });
  // A path across rows 29 to 35 splits the bed in two.
  Fill(picture, RectMask(picture, 6, 29, 58, 35), Rgb{112, 104, 90});
  Tree(picture, 18, 17, 9.0f);
  Tree(picture, 46, 47, 9.0f);
  Tree(picture, 46, 16, 7.0f);
  return MakeStructure(sheet, picture);
}

Structure Kiosk(TileSheet& sheet) {
  Canvas picture = PaintTiled(1, 1, Paving);
  RaisedBlock(picture, RectMask(picture, 7, 9, 25, 23), 3.0f, 2, [](int x, int) {
    // Stripes 3 pixels wide, alternating along x.
    return x % 6 < 3 ? Rgb{120, 54, 48} : Rgb{150, 140, 120};
  });
  return MakeStructure(sheet, picture);
}

// ---- Layout --------------------------------------------------------------------------------

// Cross streets (their lower corner row) and, between each pair, the columns of the
// avenues (their left corner column). Each street and avenue is two corners wide. The
// blocks below the loop's first street and at the loop's end share their avenues, so
// that street looks the same from either side of the jump.
constexpr int kStreets[] = {4, 17, 30, 43, 56, 70, 84};
// One list per band: one band below each street plus one above the last street, eight in all. Each
// list gives that band's avenue columns.
const std::vector<int> kAvenues[] = {{5}, {5}, {8}, {3}, {3, 9}, {5}, {8}, {5}};

// Lots along a block: buildings separated by alleys, some with a tower on top.
void BuildBlock(CornerField& field, int c0, int r0, int c1, int r1, uint32_t seed) {
  // When the hash at the block's first corner is below 0.12, the block stays walkway as a plaza.
  if (Hash(c0, r0, seed) < 0.12f) return;  // a plaza
  // Buildings leave one corner column clear as sidewalk next to an avenue, but reach all the way
  // to the map's outer edges.
  const int left = c0 == 0 ? 0 : c0 + 1;
  const int right = c1 == kCornerColumns - 1 ? c1 : c1 - 1;
  // A block whose usable span is a single corner column or less gets no buildings.
  if (right - left < 1) return;
  int row = r0 + 1;
  while (row <= r1 - 2) {
    // Each building is 2 to 6 corner rows tall, cut short so that the row below r1 stays walkway:
    // with r1 = 16 and row = 13, the height is at most 2.
    const int height = std::min(2 + static_cast<int>(Hash(c0, row, seed + 1u) * 5.0f), r1 - 1 - row);
    if (height < 1) break;
    const int top = row + height;
    // A block 6 or more corners wide splits into two buildings when the hash is below 0.6. The
    // middle column between them stays walkway as an alley.
    const bool split = right - left >= 6 && Hash(c0, row, seed + 2u) < 0.6f;
    const int middle = left + (right - left) / 2;
    const int spans[2][2] = {{left, split ? middle - 1 : right}, {middle + 1, right}};
    for (int part = 0; part < (split ? 2 : 1); ++part) {
      const int a = spans[part][0];
      const int b = spans[part][1];
      FillCorners(field, a, row, b, top, kRoof);
      // A tower needs a building spanning at least 4 corner columns (3 at the map's edge, where no
      // inset is taken) and at least 3 rows. The tower is inset one corner on every side within
      // the building.
      const bool wide = b - a >= 3 + (a == 0 || b == kCornerColumns - 1 ? -1 : 0);
      if (wide && top - row >= 3 && Hash(a, row, seed + 3u) < 0.55f) {
        FillCorners(field, a == 0 ? 0 : a + 1, row + 1, b == kCornerColumns - 1 ? b : b - 1, top - 1, kTower);
      }
    }
    // The next building starts two rows past top.
    row = top + 2;
  }
}

CornerField LayCity(const LoopShape& loop) {
  // The whole field starts as walkway. Streets, then avenues and buildings, are written over it.
  CornerField field = MakeCornerField(loop, kWalk);
  for (int street : kStreets) FillCorners(field, 0, street, kCornerColumns - 1, street + 1, kRoad);
  const int bands = static_cast<int>(std::size(kAvenues));
  for (int band = 0; band < bands; ++band) {
    // A band runs from two rows past the previous street, since streets are two rows wide, to the
    // row just below the next street. The first band starts at row 0 and the last ends at the
    // loop's last row; band 4 covers rows 45 to 55.
    const int r0 = band == 0 ? 0 : kStreets[band - 1] + 2;
    const int r1 = band == bands - 1 ? loop.rows - 1 : kStreets[band] - 1;
    int c0 = 0;
    for (int avenue : kAvenues[band]) {
      FillCorners(field, avenue, r0, avenue + 1, r1, kRoad);
      // Each band uses its own seeds: 800 + band for blocks left of an avenue, and 900 + band for
      // the block that reaches the right edge.
      BuildBlock(field, c0, r0, avenue - 1, r1, 800u + band);
      c0 = avenue + 2;
    }
    BuildBlock(field, c0, r0, kCornerColumns - 1, r1, 900u + band);
  }
  return field;
}

int LevelAt(const CornerField& field, int column, int row) {
  const LoopShape& loop = field.loop;
  // Columns off the field read the nearest edge column, and rows below 0 read row 0.
  column = std::clamp(column, 0, kCornerColumns - 1);
  if (row < 0) row = 0;
  // Rows beyond loop.rows are read one loop period lower, so they see the repeating stretch again.
  // Row loop.rows itself is read as it stands.
  if (row > loop.rows) row -= loop.Period();
  return field.At(column, row);
}

// Plain street tiles get their markings: lane dashes along a street, zebra crossings
// next to a junction.
void MarkStreets(TileMap& map, const CornerField& field, const StreetTiles& streets) {
  // Corner tests read the field; plainRoad reads the tiles already laid in the map.
  const auto isRoad = [&](int c, int r) { return LevelAt(field, c, r) == kRoad; };
  const auto alongVertical = [&](int c, int r) {
    // A tile runs vertically when the corner columns just outside its pair, c - 1 and c + 2, are
    // not road on either of its two corner rows. alongHorizontal is the same test turned sideways.
    return !isRoad(c - 1, r) && !isRoad(c - 1, r + 1) && !isRoad(c + 2, r) && !isRoad(c + 2, r + 1);
  };
  const auto alongHorizontal = [&](int c, int r) {
    return !isRoad(c, r - 1) && !isRoad(c + 1, r - 1) && !isRoad(c, r + 2) && !isRoad(c + 1, r + 2);
  };
  const auto plainRoad = [&](int c, int r) {
    // Rows above the last are read one period lower, as in LevelAt. Outside columns and negative
    // rows count as not plain road.
    if (r >= map.loop.rows) r -= map.loop.Period();
    return r >= 0 && c >= 0 && c < kMapColumns && map.Plain(c, r) == kRoad;
  };
  // Markings go into a copy, so every neighbour test in the loop still sees the unmarked map.
  std::vector<int> marked = map.tiles;
  for (int row = 0; row < map.loop.rows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      if (!plainRoad(column, row)) continue;
      const bool vertical = alongVertical(column, row);
      const bool horizontal = alongHorizontal(column, row);
      int& tile = marked[static_cast<size_t>(row) * kMapColumns + column];
      const float pick = Hash(column, row, 811);
      const auto withCar = [pick](const std::vector<int>& tiles) {
        // Picks below 0.75 keep the bare street, and the rest are spread over the car tiles. With
        // five tiles, pick 0.9 gives 0.15 × 4 × 4 = 2.4, truncated to 2, so tiles[3]. The modulo
        // keeps a pick near 1 in range. The list needs at least two tiles.
        return pick < 0.75f ? tiles[0] : tiles[1 + static_cast<size_t>((pick - 0.75f) * 4.0f * (tiles.size() - 1)) % (tiles.size() - 1)];
      };
      // Tiles that run both ways or neither, such as the middle of a junction, keep the tile
      // LayTerrain gave them.
      if (vertical && !horizontal) {
        // A street tile next to a plain road tile that does not run the same way borders a
        // junction and gets the crossing.
        const bool junction = (plainRoad(column, row + 1) && !alongVertical(column, row + 1)) ||
                              (plainRoad(column, row - 1) && !alongVertical(column, row - 1));
        tile = junction ? streets.crossVertical : withCar(streets.vertical);
      } else if (horizontal && !vertical) {
        const bool junction = (plainRoad(column + 1, row) && !alongHorizontal(column + 1, row)) ||
                              (plainRoad(column - 1, row) && !alongHorizontal(column - 1, row));
        tile = junction ? streets.crossHorizontal : withCar(streets.horizontal);
      }
    }
  }
  for (size_t i = 0; i < marked.size(); ++i) {
    // Only changed tiles are written back, and their plainLevel is set to -1, a value outside
    // CityLevel.
    if (marked[i] != map.tiles[i]) {
      map.tiles[i] = marked[i];
      map.plainLevel[i] = -1;
    }
  }
}

}  // namespace

StageArt BuildCityStage() {
  TileSheet sheet = MakeTileSheet();
  // PaintCity stores every terrain and street tile first; LayTerrain and MarkStreets then pick
  // from those tile numbers.
  const CitySet city = PaintCity(sheet);
  const LoopShape loop = LoopOfStage(3);
  CornerField field = LayCity(loop);
  // Height steps are limited on the corner field before LayTerrain chooses tiles from it.
  LimitSteps(field, StepRule::LowerHigh);
  TileMap map = LayTerrain(field, city.terrain, 3);
  // Markings come after LayTerrain, because they replace the plain road tiles it laid, and before
  // any structure is placed.
  MarkStreets(map, field, city.streets);

  PlaceMixed(map, {RoofPad(sheet)}, {kTower, 0.25f, 0}, 31);
  PlaceMixed(map, {Skylights(sheet), SolarPanels(sheet), RoofGarden(sheet)}, {kRoof, 0.3f, 0}, 32);
  PlaceMixed(map, {Fountain(sheet)}, {kWalk, 0.1f, 1}, 33);
  PlaceMixed(map, {Kiosk(sheet)}, {kWalk, 0.05f, 0}, 34);

  FillUnusedTiles(sheet, GroundTile(Paving));
  return StageArt{sheet.canvas, RepeatLoop(map, 1400)};
}

}  // namespace mapgen
