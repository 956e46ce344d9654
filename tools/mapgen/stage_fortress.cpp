// Stage 5: inside the fortress. Steel decks, raised armoured bulkheads, and shafts that
// drop into the machinery far below; corridors, hangars, pit halls crossed by bridges,
// machine rooms and reactor chambers follow each other up the long stage, and every screen
// or two a set piece stands out of them: a hangar bay, a gun battery, a bridge over a shaft
// or a trench. The boss fight repeats a deck between two shafts.
#include <algorithm>
#include <cmath>

#include "tools/mapgen/autotile.h"
#include "tools/mapgen/paint_helpers.h"
#include "tools/mapgen/stages.h"
#include "tools/mapgen/tile_noise.h"

namespace mapgen {

namespace {

enum FortressLevel { kPit, kDeck, kBulkhead };

constexpr Rgb kAbyss{12, 16, 28};
constexpr Rgb kSteel{104, 100, 94};
constexpr Rgb kArmour{134, 128, 118};
constexpr Rgb kHazard{190, 150, 44};

// ---- Ground textures, each repeating every tile -------------------------------------

Rgb Abyss(float x, float y) {
  const float haze = TileFbm(x, y, 2, 3, 1201);
  Rgb colour = Blend(kAbyss, Rgb{24, 28, 40}, haze * 0.8f);
  // Girders and lights of the machinery far below.
  const int ix = static_cast<int>(x);
  const int iy = static_cast<int>(y);
  if ((ix + 4) % 16 == 0 || (iy + 10) % 32 == 0) colour = Shade(colour, 1.35f);
  const CellSample lamps = TileCells(x, y, 2, 1202);
  const float lamp = 1.0f - SmoothStep(0.03f, 0.09f, lamps.nearest);
  const Rgb light = lamps.id < 0.5f ? Rgb{90, 60, 20} : Rgb{20, 70, 80};
  return Add(colour, light, lamp * (lamps.id < 0.8f ? 1.0f : 0.0f));
}

// A deck plate. Seed 0 is one plain plate a tile wide with a faint seam at its border,
// which every variant shares; the variants lay out their middle as smaller plates, tread,
// sunken plates or a light strip, so the floor does not read as squared paper.
Rgb DeckOf(float x, float y, uint32_t seed) {
  const int ix = static_cast<int>(x);
  const int iy = static_cast<int>(y);
  const float scuff = (TileFbm(x, y, 4, 2, 1212 + seed * 7u) - 0.5f) * 0.12f;
  const float grain = (Hash(ix, iy, 1213) - 0.5f) * 0.05f;
  float light = 1.0f + scuff + grain + (Hash(static_cast<int>(seed), 0, 1211) - 0.5f) * 0.1f;
  const bool edge = ix % 32 == 0 || iy % 32 == 0;
  const bool bevel = ix % 32 == 1 || iy % 32 == 1;
  if (seed == 0 || edge || bevel) return Shade(kSteel, edge ? 0.78f : (bevel ? light + 0.08f : light));
  Rgb colour = kSteel;
  constexpr int kKinds[12] = {0, 1, 2, 0, 1, 2, 0, 1, 3, 4, 5, 3};  // plain plate layouts most often
  switch (kKinds[seed % 12]) {
    case 0: {  // four small plates with rivets
      const int px = ix % 16, py = iy % 16;
      if (px == 0 || py == 0) light = 0.74f;
      if ((px == 3 || px == 13) && (py == 3 || py == 13)) light += 0.25f;
      break;
    }
    case 1: {  // two long plates
      if (ix == 16) light = 0.74f;
      if (ix == 17) light += 0.08f;
      break;
    }
    case 2:  // diamond tread
      light += ((ix + iy) % 4 == 0 || (ix - iy + 64) % 4 == 0) ? 0.12f : -0.03f;
      break;
    case 3: {  // a sunken inspection plate: a dark seam lit on its far side, bolts in its corners
      const bool inside = ix >= 6 && ix < 26 && iy >= 6 && iy < 26;
      const bool seamNear = (ix == 6 || iy == 6) && inside;
      const bool seamFar = (ix == 25 || iy == 25) && inside;
      if (seamNear) light = 0.7f;
      if (seamFar) light += 0.12f;
      if ((ix == 8 || ix == 23) && (iy == 8 || iy == 23)) light += 0.2f;
      break;
    }
    case 4: {  // a warm light strip set across the plate (across, and dim, so it never looks like a shot)
      const float across = std::fabs(y - 16.0f);
      const bool inStrip = ix >= 6 && ix < 26;
      if (inStrip && across < 1.0f) return Rgb{150, 150, 132};
      if (inStrip) light += 0.2f * (1.0f - SmoothStep(1.0f, 5.0f, across));
      break;
    }
    default: {  // vent slots
      if (iy >= 8 && iy < 24 && ix >= 7 && ix < 25 && iy % 4 < 2) light = 0.45f;
      break;
    }
  }
  return Shade(colour, light);
}
Rgb Deck(float x, float y) { return DeckOf(x, y, 0); }

// The roof of a bulkhead: heavy bare armour; variants carry louvres, lamps and weld seams,
// never flat patches of paint, which read as squares left over from a draft.
Rgb ArmourOf(float x, float y, uint32_t seed) {
  const int ix = static_cast<int>(x);
  const int iy = static_cast<int>(y);
  const bool seam = ix % 32 == 0 || iy % 32 == 16;
  const bool bolt = (ix % 32 == 4 || ix % 32 == 28) && (iy % 32 == 20 || iy % 32 == 12);
  const float grain = (Hash(ix, iy, 1221) - 0.5f) * 0.05f;
  const float wear = (TileFbm(x, y, 2, 3, 1222 + seed * 5u) - 0.5f) * 0.12f;
  float light = 0.0f;
  if (seed > 0) {
    switch ((seed / 4) % 3) {
      case 0:  // louvres across the roof
        if (iy >= 5 && iy < 13 && ix >= 6 && ix < 26) light = iy % 2 == 0 ? -0.3f : 0.1f;
        break;
      case 1:  // a weld seam wandering over the plate
        if (std::fabs(y - 24.0f - 3.0f * std::sin(x * 0.4f + seed)) < 0.8f && ix > 3 && ix < 29) light = 0.18f;
        break;
      default:  // a light strip
        if (ix >= 6 && ix < 26 && iy >= 23 && iy < 25) return Rgb{188, 178, 140};
        break;
    }
  }
  return Shade(kArmour, (seam ? 0.7f : 1.0f) + (bolt ? 0.3f : 0.0f) + grain + wear + light);
}
Rgb Armour(float x, float y) { return ArmourOf(x, y, 0); }

// ---- Borders ---------------------------------------------------------------------------

Rgb Hazard(float x, float y) {
  return std::fmod(x + y + 64.0f, 8.0f) < 4.0f ? kHazard : Rgb{30, 30, 28};
}

// The deck's edge over a shaft: a striped lip; inside the shaft its wall shows where it
// faces the light, the deck's shadow where it does not.
Rgb ShaftEdge(float x, float y, const EdgeSample& edge) {
  const float d = edge.distance;
  const float facing = FacingLight(edge);
  const float wall = d < 0.0f ? (1.0f - SmoothStep(5.0f, 7.0f, -d)) : 0.0f;
  const Rgb shaftWall = Shade(Rgb{54, 56, 62}, 0.5f + 0.7f * Clamp01(facing) - 0.3f * SmoothStep(0.0f, 7.0f, -d));
  const Rgb pit = Blend(Shade(Abyss(x, y), 1.0f - 0.5f * Clamp01(-facing) * wall), shaftWall, wall * Clamp01(facing * 1.5f));
  Rgb deck = Deck(x, y);
  if (d > 1.5f && d < 5.0f) deck = Blend(deck, Hazard(x, y), 0.7f);
  if (d < 1.5f) deck = Shade(deck, 1.15f + 0.2f * facing);
  return Blend(pit, deck, UpperCoverage(edge, 0.5f));
}

Rgb BulkheadEdge(float x, float y, const EdgeSample& edge) {
  const float d = edge.distance;
  const float facing = FacingLight(edge);
  const float away = Clamp01(-facing * 1.4f);
  const float shadow = (1.0f - SmoothStep(6.0f, 12.0f, std::max(-d, 0.0f))) * away;
  const Rgb below = Shade(Deck(x, y), 1.0f - 0.55f * shadow);
  const float bevel = 1.0f - SmoothStep(3.0f, 4.0f, d);
  const Rgb top = Shade(Armour(x, y), 1.0f + bevel * 0.35f * facing);
  return Blend(below, top, UpperCoverage(edge, 0.5f));
}

// ---- Plain tiles with details -------------------------------------------------------------

Canvas DeckWith(int kind) {
  Canvas tile = GroundTile(Deck);
  switch (kind) {
    case 0: {  // a floor grille
      Fill(tile, RectMask(tile, 6, 6, 26, 26), Rgb{22, 24, 28});
      for (int y = 8; y < 25; y += 3) Fill(tile, RectMask(tile, 7, y, 25, y + 1), Rgb{74, 78, 84});
      break;
    }
    case 1: {  // a round hatch
      RaisedBlock(tile, EllipseMask(tile, 16, 16, 10, 10), 1.0f, 2, [](int, int) { return Rgb{76, 80, 88}; });
      Fill(tile, RectMask(tile, 8, 15, 24, 17), Rgb{40, 42, 48});
      break;
    }
    case 2: {  // a light strip set into the floor
      Fill(tile, RectMask(tile, 4, 14, 28, 18), Rgb{30, 34, 40});
      Fill(tile, RectMask(tile, 6, 15, 26, 17), Rgb{176, 164, 124});
      Glow(tile, 16.0f, 16.0f, 14.0f, Rgb{50, 40, 20});
      break;
    }
    case 3: {  // direction arrows
      for (int i = 0; i < 2; ++i) {
        const float y = 8.0f + i * 10.0f;
        Fill(tile, PolygonMask(tile, {{16, y}, {24, y + 7}, {20, y + 7}, {16, y + 3.5f}, {12, y + 7}, {8, y + 7}}),
             Shade(kHazard, 0.85f));
      }
      break;
    }
    default: {  // cables
      for (int i = 0; i < 3; ++i) {
        const Mask cable = RectMask(tile, 0, 10.0f + i * 5.0f, 32, 13.0f + i * 5.0f);
        Fill(tile, cable, [i](int x, int) { return Shade(Rgb{40, 44, 40}, 0.9f + 0.3f * ((x + i * 3) % 7 == 0)); });
      }
      break;
    }
  }
  return tile;
}

Canvas ArmourWith(int kind) {
  Canvas tile = GroundTile(Armour);
  if (kind == 0) {
    for (int i = 0; i < 3; ++i) {
      const float x = 8.0f + i * 8.0f;
      tile.At(static_cast<int>(x), 8) = i == 1 ? Rgb{255, 90, 60} : Rgb{90, 220, 120};
      Glow(tile, x + 0.5f, 8.5f, 4.0f, i == 1 ? Rgb{120, 30, 20} : Rgb{30, 100, 40});
    }
  } else {
    RaisedBlock(tile, RectMask(tile, 6, 10, 26, 26), 2.0f, 1, [](int x, int) {
      return x % 4 < 2 ? Rgb{58, 62, 72} : Rgb{96, 100, 110};
    });
  }
  return tile;
}

Canvas AbyssWith() {
  Canvas tile = GroundTile(Abyss);
  Glow(tile, 16.0f, 16.0f, 14.0f, Rgb{70, 30, 10});
  Fill(tile, EllipseMask(tile, 16, 16, 3, 3), Rgb{200, 120, 40});
  return tile;
}

TerrainTiles PaintTerrain(TileSheet& sheet) {
  TerrainTiles terrain;
  AddPlain(terrain, kPit, {StoreTile(sheet, GroundTile(Abyss)), StoreTile(sheet, PatchedTile(Abyss, 1231))}, 3);
  AddPlain(terrain, kPit, {StoreTile(sheet, AbyssWith())}, 0.5f);
  AddPlain(terrain, kDeck, {StoreTile(sheet, GroundTile(Deck))}, 4);
  AddPlain(terrain, kDeck, StoreSeededTiles(sheet, DeckOf, 1, 24, 1.0f), 0.5f);
  for (int kind = 0; kind < 5; ++kind) AddPlain(terrain, kDeck, {StoreTile(sheet, DeckWith(kind))}, 0.4f);
  AddPlain(terrain, kBulkhead, {StoreTile(sheet, GroundTile(Armour))}, 3);
  AddPlain(terrain, kBulkhead, StoreSeededTiles(sheet, ArmourOf, 1, 12, 1.0f), 0.6f);
  AddPlain(terrain, kBulkhead, {StoreTile(sheet, ArmourWith(0)), StoreTile(sheet, ArmourWith(1))}, 1);
  terrain.transitions.resize(2);
  terrain.transitions[kPit] = PaintTransitions(sheet, {EdgeShape::Square, 0.0f, 2, 1241, 1, 1}, ShaftEdge);
  terrain.transitions[kDeck] = PaintTransitions(sheet, {EdgeShape::Square, 0.0f, 2, 1242, 1, 1}, BulkheadEdge);
  return terrain;
}

// ---- Structures -------------------------------------------------------------------------

Structure Reactor(TileSheet& sheet) {
  Canvas picture = PaintTiled(3, 3, Deck);
  RaisedBlock(picture, EllipseMask(picture, 48, 48, 40, 40), 4.0f, 3, Armour);
  Fill(picture, EllipseMask(picture, 48, 48, 30, 30), Rgb{20, 24, 30});
  Mask ring = EllipseMask(picture, 48, 48, 24, 24);
  content::CutEllipse(ring, 48, 48, 19, 19);
  Fill(picture, ring, [](int x, int y) {
    const float angle = std::atan2(y - 48.0f, x - 48.0f);
    return Shade(Rgb{70, 170, 190}, 0.7f + 0.3f * std::sin(angle * 8.0f));
  });
  Glow(picture, 48.0f, 48.0f, 30.0f, Rgb{20, 80, 100});
  Sphere(picture, 48, 48, 9.0f, Rgb{150, 230, 240}, 0.0f);
  for (int i = 0; i < 4; ++i) {
    const float angle = i * 1.5708f + 0.785f;
    const float x = 48.0f + std::cos(angle) * 35.0f;
    const float y = 48.0f + std::sin(angle) * 35.0f;
    RaisedBlock(picture, RectMask(picture, x - 5, y - 5, x + 5, y + 5), 2.0f, 1, [](int, int) { return Rgb{96, 100, 110}; });
  }
  return MakeStructure(sheet, picture);
}

Structure Lift(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 2, Deck);
  const Mask border = RectMask(picture, 4, 4, 60, 60);
  Fill(picture, border, [](int x, int y) { return Hazard(x + 0.5f, y + 0.5f); });
  const Mask plate = RectMask(picture, 9, 9, 55, 55);
  Fill(picture, plate, [](int x, int y) {
    return Shade(Rgb{60, 62, 66}, ((x / 4 + y / 4) % 2 == 0) ? 1.05f : 0.92f);
  });
  Fill(picture, RectMask(picture, 9, 31, 55, 33), Rgb{28, 30, 34});
  return MakeStructure(sheet, picture);
}

Structure Fan(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 2, Deck);
  RaisedBlock(picture, RectMask(picture, 5, 5, 59, 59), 2.0f, 2, Armour);
  Fill(picture, EllipseMask(picture, 32, 32, 23, 23), Rgb{16, 18, 22});
  Glow(picture, 32.0f, 32.0f, 22.0f, Rgb{60, 24, 8});
  for (int i = 0; i < 6; ++i) {
    const float angle = i * 1.0472f;
    Fill(picture, PolygonMask(picture, {{32, 32}, {32 + std::cos(angle) * 21, 32 + std::sin(angle) * 21},
                                        {32 + std::cos(angle + 0.45f) * 21, 32 + std::sin(angle + 0.45f) * 21}}),
         Rgb{74, 78, 86});
  }
  Sphere(picture, 32, 32, 5.0f, Rgb{100, 104, 112}, 0.0f);
  return MakeStructure(sheet, picture);
}

Structure Pipes(TileSheet& sheet) {
  Canvas picture = PaintTiled(3, 1, Deck);
  for (int i = 0; i < 3; ++i) {
    const float y0 = 6.0f + i * 7.0f;
    const Mask pipe = RectMask(picture, 0, y0, 96, y0 + 5);
    CastShadow(picture, pipe, 0.0f, 2.0f, 0.45f, 1);
    const Rgb colour = i == 1 ? Rgb{110, 80, 50} : Rgb{92, 96, 100};
    Fill(picture, pipe, [&](int x, int y) {
      const float across = (y - y0) / 5.0f;
      const float ring = (x % 24 < 2) ? 0.75f : 1.0f;
      return Shade(colour, (1.25f - 0.7f * across) * ring);
    });
  }
  return MakeStructure(sheet, picture);
}

Structure Cargo(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 1, Deck);
  const Rgb colours[3] = {{96, 70, 50}, {70, 80, 64}, {90, 90, 96}};
  for (int i = 0; i < 3; ++i) {
    const float x = 4.0f + i * 19.0f;
    RaisedBlock(picture, RectMask(picture, x, 5, x + 16, 26), 3.0f, 2, [&, i](int px, int) {
      return Shade(colours[i], px % 4 == 0 ? 0.85f : 1.0f);
    });
  }
  return MakeStructure(sheet, picture);
}

Structure HeatSink(TileSheet& sheet) {
  Canvas picture = PaintTiled(2, 1, Armour);
  for (int i = 0; i < 9; ++i) {
    const float x = 6.0f + i * 6.0f;
    RaisedBlock(picture, RectMask(picture, x, 6, x + 3, 26), 2.0f, 1, [](int, int) { return Rgb{104, 108, 118}; });
  }
  Glow(picture, 32.0f, 16.0f, 18.0f, Rgb{50, 20, 8});
  return MakeStructure(sheet, picture);
}

// ---- Set pieces: one every screen or two, so the long deck has places to remember ------

// A hangar bay sunk into the deck: blast doors drawn back, a fighter parked on its pad,
// landing lights down both sides.
Structure HangarBay(TileSheet& sheet) {
  Canvas picture = PaintTiled(6, 4, Deck);
  const Mask bay = RectMask(picture, 8, 10, 184, 120);
  CastShadow(picture, RectMask(picture, 4, 6, 188, 124), 3.0f, 3.0f, 0.4f, 2);
  Fill(picture, bay, [](int x, int y) {
    const bool joint = x % 24 == 0 || y % 24 == 0;
    return Shade(Rgb{62, 64, 68}, (joint ? 0.8f : 1.0f) + (Hash(x / 3, y / 3, 1501) - 0.5f) * 0.06f);
  });
  // The bay's walls: lit on the far side from the light, in shadow on the near one.
  Fill(picture, RectMask(picture, 8, 10, 184, 16), Rgb{34, 36, 40});
  Fill(picture, RectMask(picture, 8, 10, 13, 120), Rgb{40, 42, 46});
  Fill(picture, RectMask(picture, 180, 10, 184, 120), Rgb{104, 104, 100});
  Fill(picture, RectMask(picture, 8, 116, 184, 120), Rgb{110, 108, 102});
  // The blast doors, drawn back to the sides.
  for (float x0 : {14.0f, 150.0f}) {
    RaisedBlock(picture, RectMask(picture, x0, 18, x0 + 28, 30), 2.0f, 2, [](int x, int y) { return Hazard(x + 0.5f, y + 0.5f); });
  }
  // The landing circle and its guide line.
  Mask circle = EllipseMask(picture, 96, 70, 34, 34);
  content::CutEllipse(circle, 96, 70, 31, 31);
  Fill(picture, circle, Shade(kHazard, 0.8f));
  Fill(picture, RectMask(picture, 94, 104, 98, 116), Shade(kHazard, 0.8f));
  // A fighter on the pad, nose up the screen.
  const Mask hull = PolygonMask(picture, {{96, 40}, {103, 58}, {126, 82}, {124, 90}, {102, 84}, {100, 96},
                                          {92, 96}, {90, 84}, {68, 90}, {66, 82}, {89, 58}});
  RaisedBlock(picture, hull, 4.0f, 2, [](int x, int y) {
    return Shade(Rgb{132, 138, 146}, 0.95f + 0.1f * Hash(x / 4, y / 6, 1502));
  }, 0.5f);
  Fill(picture, EllipseMask(picture, 96, 60, 3.5f, 7.0f), Rgb{40, 70, 96});
  Fill(picture, RectMask(picture, 93, 94, 99, 98), Rgb{60, 40, 30});
  for (int i = 0; i < 6; ++i) {
    const float y = 24.0f + i * 17.0f;
    for (float x : {20.0f, 172.0f}) {
      picture.At(static_cast<int>(x), static_cast<int>(y)) = Rgb{230, 190, 110};
      Glow(picture, x + 0.5f, y + 0.5f, 4.0f, Rgb{90, 60, 20});
    }
  }
  return MakeStructure(sheet, picture);
}

// A trench cut across the deck, with conduits along its floor and hazard lips.
Structure Trench(TileSheet& sheet) {
  Canvas picture = PaintTiled(8, 2, Deck);
  const Mask lips = RectMask(picture, 4, 12, 252, 52);
  Fill(picture, lips, [](int x, int y) { return Hazard(x + 0.5f, y + 0.5f); });
  const Mask cut = RectMask(picture, 8, 16, 248, 48);
  Fill(picture, cut, [](int x, int y) {
    const float depth = Clamp01((y - 16.0f) / 32.0f);
    return Shade(Rgb{44, 46, 52}, 0.6f + 0.3f * depth + (x % 16 == 0 ? -0.15f : 0.0f));
  });
  // The near wall in the deck's shadow, the far wall lit.
  Fill(picture, RectMask(picture, 8, 16, 248, 22), Rgb{22, 24, 28});
  Fill(picture, RectMask(picture, 8, 44, 248, 48), Rgb{92, 94, 96});
  for (int i = 0; i < 3; ++i) {
    const float y0 = 25.0f + i * 6.0f;
    const Rgb colour = i == 1 ? Rgb{120, 84, 52} : Rgb{84, 92, 100};
    Fill(picture, RectMask(picture, 8, y0, 248, y0 + 4), [&](int x, int y) {
      return Shade(colour, (1.2f - 0.6f * (y - y0) / 4.0f) * (x % 40 < 3 ? 0.7f : 1.0f));
    });
  }
  for (float x : {60.0f, 128.0f, 196.0f}) Glow(picture, x, 32.0f, 10.0f, Rgb{70, 30, 10});
  return MakeStructure(sheet, picture);
}

// A gun battery: an armoured platform with a twin-barrelled turret and ammunition hatches.
Structure GunBattery(TileSheet& sheet) {
  Canvas picture = PaintTiled(4, 4, Deck);
  const Mask platform = PolygonMask(picture, {{24, 8}, {104, 8}, {120, 24}, {120, 104}, {104, 120}, {24, 120},
                                              {8, 104}, {8, 24}});
  RaisedBlock(picture, platform, 5.0f, 3, Armour);
  for (float x : {22.0f, 98.0f}) {
    for (float y : {22.0f, 98.0f}) {
      Fill(picture, RectMask(picture, x - 4, y - 4, x + 4, y + 4), Rgb{58, 60, 64});
      Fill(picture, RectMask(picture, x - 3, y - 0.5f, x + 3, y + 0.5f), Rgb{30, 30, 32});
    }
  }
  Mask ring = EllipseMask(picture, 64, 64, 34, 34);
  content::CutEllipse(ring, 64, 64, 30, 30);
  Fill(picture, ring, [](int x, int y) { return Hazard(x + 0.5f, y + 0.5f); });
  // Barrels first, then the turret's dome over their breeches.
  for (float dx : {-7.0f, 7.0f}) {
    const Mask barrel = RectMask(picture, 64 + dx - 3, 10, 64 + dx + 3, 60);
    CastShadow(picture, barrel, 3.0f, 3.0f, 0.45f, 1);
    Fill(picture, barrel, [dx](int x, int) { return Shade(Rgb{96, 100, 108}, 1.2f - 0.12f * std::fabs(x - 64 - dx)); });
    Fill(picture, RectMask(picture, 64 + dx - 3.5f, 10, 64 + dx + 3.5f, 14), Rgb{60, 62, 68});
  }
  Sphere(picture, 64, 66, 22.0f, Rgb{118, 120, 126}, 0.5f);
  Fill(picture, RectMask(picture, 56, 72, 72, 76), Rgb{46, 48, 54});
  picture.At(64, 58) = Rgb{255, 96, 60};
  Glow(picture, 64.5f, 58.5f, 5.0f, Rgb{140, 40, 20});
  return MakeStructure(sheet, picture);
}

// A girder bridge over a shaft into the machinery below.
Structure ShaftBridge(TileSheet& sheet) {
  Canvas picture = PaintTiled(6, 3, Deck);
  const Mask shaft = RectMask(picture, 6, 8, 186, 88);
  Fill(picture, RectMask(picture, 3, 5, 189, 91), [](int x, int y) { return Hazard(x + 0.5f, y + 0.5f); });
  Fill(picture, shaft, [](int x, int y) { return Abyss(x % 32 + 0.5f, y % 32 + 0.5f); });
  Fill(picture, RectMask(picture, 6, 8, 186, 16), Rgb{20, 22, 28});
  Fill(picture, RectMask(picture, 6, 8, 12, 88), Rgb{26, 28, 34});
  Fill(picture, RectMask(picture, 180, 8, 186, 88), Rgb{70, 72, 78});
  // The bridge runs up the screen across the shaft; its shadow falls into the depth.
  const Mask bridge = RectMask(picture, 80, 0, 112, 96);
  CastShadow(picture, bridge, 10.0f, 6.0f, 0.6f, 2);
  Fill(picture, bridge, [](int x, int y) {
    const bool rail = x < 83 || x >= 109;
    const bool slat = y % 6 == 0;
    return Shade(rail ? Rgb{150, 140, 110} : Rgb{96, 98, 100}, slat ? 0.8f : 1.0f);
  });
  for (int y = 12; y < 88; y += 16) {
    Fill(picture, PolygonMask(picture, {{80, static_cast<float>(y)}, {70, y + 8.0f}, {72, y + 9.0f}, {82, y + 1.0f}}), Rgb{66, 68, 74});
    Fill(picture, PolygonMask(picture, {{112, static_cast<float>(y)}, {122, y + 8.0f}, {120, y + 9.0f}, {110, y + 1.0f}}), Rgb{66, 68, 74});
  }
  for (float x : {40.0f, 150.0f}) {
    Fill(picture, EllipseMask(picture, x, 60, 3, 3), Rgb{200, 120, 40});
    Glow(picture, x, 60.0f, 10.0f, Rgb{70, 30, 10});
  }
  return MakeStructure(sheet, picture);
}

// Set pieces every kSetPieceRows rows (one screen is 14), from the first screen on; the
// loop is one such stretch long, so the boss fight passes one of them each round.
constexpr int kSetPieceRows = 28;
constexpr int kFirstSetPieceRow = 6;

enum SetPiece { kHangarBay, kGunBattery, kShaftBridge, kTrench, kSetPieceKinds };
constexpr int kSetPieceSize[kSetPieceKinds][2] = {{6, 4}, {4, 4}, {6, 3}, {8, 2}};  // tiles across, down

struct SetPieceSlot {
  SetPiece kind;
  int column;
  int row;
};

// The kinds take turns; each stands to one side or the other, so the lane the player flies
// keeps changing.
std::vector<SetPieceSlot> SetPieceSlots(const LoopShape& loop) {
  std::vector<SetPieceSlot> slots;
  for (int i = 0;; ++i) {
    const int row = kFirstSetPieceRow + i * kSetPieceRows;
    const SetPiece kind = static_cast<SetPiece>(i % kSetPieceKinds);
    const int width = kSetPieceSize[kind][0];
    const int height = kSetPieceSize[kind][1];
    if (row + height > loop.rows) break;
    if (row < loop.loopStart && row + height > loop.loopStart) continue;  // never across the loop's start
    const int spare = kMapColumns - width;
    const int column = ((i / kSetPieceKinds) % 2 == 0) == (kind % 2 == 0) ? 0 : spare;
    slots.push_back({kind, kind == kTrench ? spare / 2 : column, row});
  }
  return slots;
}

// Clears plain deck under and around every set piece, whatever the room there.
void ClearSetPieceGround(CornerField& field) {
  for (const SetPieceSlot& slot : SetPieceSlots(field.loop)) {
    const int width = kSetPieceSize[slot.kind][0];
    const int height = kSetPieceSize[slot.kind][1];
    FillCorners(field, slot.column - 1, slot.row - 1, slot.column + width + 1, slot.row + height + 1, kDeck);
  }
}

// ---- Layout --------------------------------------------------------------------------------

enum class Room { Hangar, Corridor, PitHall, Machines, Reactor, LoopDeck };

struct RoomSpan {
  int firstRow;
  Room room;
};

// The rooms from the entrance up to the loop's end (rows are corner rows).
const RoomSpan kRooms[] = {
    {0, Room::Hangar},     {30, Room::Corridor}, {80, Room::PitHall},  {130, Room::Machines},
    {170, Room::Corridor}, {230, Room::Hangar},  {290, Room::PitHall}, {350, Room::Machines},
    {400, Room::Reactor},  {460, Room::Corridor}, {520, Room::PitHall}, {580, Room::Machines},
    {640, Room::Hangar},   {700, Room::Reactor}, {760, Room::Corridor}, {812, Room::LoopDeck},
};

void LayHangar(CornerField& field, int r0, int r1, uint32_t seed) {
  FillCorners(field, 0, r0, 0, r1, kBulkhead);
  FillCorners(field, 12, r0, 12, r1, kBulkhead);
  for (int row = r0 + 3; row + 3 < r1; row += 7) {
    for (int column : {3, 8}) {
      if (Hash(column, row, seed) < 0.7f) FillCorners(field, column, row, column + 1, row + 1, kBulkhead);
    }
  }
}

void LayCorridor(CornerField& field, int r0, int r1, uint32_t seed) {
  int width = 4;
  for (int row = r0; row <= r1; ++row) {
    if ((row - r0) % 10 == 0) width = 3 + static_cast<int>(Hash(row, 1, seed) * 3.0f);
    FillCorners(field, 0, row, 6 - width, row, kBulkhead);
    FillCorners(field, 6 + width, row, 12, row, kBulkhead);
  }
  // Alcoves with shafts in them.
  for (int row = r0 + 4; row + 4 < r1; row += 12) {
    const bool left = Hash(row, 2, seed) < 0.5f;
    const int column = left ? 1 : 9;
    FillCorners(field, column - 1, row, column + 3, row + 4, kDeck);
    FillCorners(field, column, row + 1, column + 2, row + 3, kPit);
  }
}

void LayPitHall(CornerField& field, int r0, int r1, uint32_t seed) {
  FillCorners(field, 1, r0 + 2, 11, r1 - 2, kPit);
  // Bridges: one along the hall, crossings every so often.
  const int spine = 4 + static_cast<int>(Hash(r0, 3, seed) * 4.0f);
  FillCorners(field, spine, r0, spine + 1, r1, kDeck);
  for (int row = r0 + 6; row + 4 < r1; row += 9) FillCorners(field, 1, row, 11, row + 1, kDeck);
  // Platforms with machinery between the bridges.
  for (int row = r0 + 9; row + 4 < r1; row += 18) {
    const int column = spine > 6 ? 2 : 8;
    FillCorners(field, column, row - 1, column + 2, row + 1, kDeck);
  }
}

void LayMachines(CornerField& field, int r0, int r1, uint32_t seed) {
  for (int row = r0 + 2; row + 4 < r1; row += 7) {
    for (int column = 1; column + 3 < kCornerColumns; column += 4) {
      if (Hash(column, row, seed) < 0.75f) {
        const int height = 2 + static_cast<int>(Hash(column, row, seed + 1u) * 3.0f);
        FillCorners(field, column, row, column + 1, row + height, kBulkhead);
      }
    }
  }
}

void LayReactor(CornerField& field, int r0, int r1) {
  const int middle = (r0 + r1) / 2;
  FillCorners(field, 1, r0 + 4, 11, r1 - 4, kPit);
  FillCorners(field, 3, middle - 4, 9, middle + 4, kDeck);
  FillCorners(field, 5, r0, 7, r1, kDeck);
  FillCorners(field, 0, r0, 0, r1, kBulkhead);
  FillCorners(field, 12, r0, 12, r1, kBulkhead);
}

// The boss fight: a wide deck between two shafts, plain enough to repeat.
void LayLoopDeck(CornerField& field, int r0, int r1) {
  FillCorners(field, 0, r0, 1, r1, kPit);
  FillCorners(field, 11, r0, 12, r1, kPit);
  for (int row = r0 + 3; row <= r1; row += 14) {
    FillCorners(field, 0, row, 1, row + 1, kDeck);
    FillCorners(field, 11, row + 7, 12, row + 8, kDeck);
  }
}

CornerField LayFortress(const LoopShape& loop) {
  CornerField field = MakeCornerField(loop, kDeck);
  const int rooms = static_cast<int>(std::size(kRooms));
  for (int i = 0; i < rooms; ++i) {
    const int r0 = kRooms[i].firstRow;
    const int r1 = (i + 1 < rooms ? kRooms[i + 1].firstRow : loop.rows) - 1;
    const uint32_t seed = 1300u + i;
    switch (kRooms[i].room) {
      case Room::Hangar: LayHangar(field, r0, r1, seed); break;
      case Room::Corridor: LayCorridor(field, r0, r1, seed); break;
      case Room::PitHall: LayPitHall(field, r0, r1, seed); break;
      case Room::Machines: LayMachines(field, r0, r1, seed); break;
      case Room::Reactor: LayReactor(field, r0, r1); break;
      case Room::LoopDeck: LayLoopDeck(field, r0, r1); break;
    }
  }
  ClearSetPieceGround(field);
  return field;
}

}  // namespace

StageArt BuildFortressStage() {
  TileSheet sheet = MakeTileSheet();
  const TerrainTiles terrain = PaintTerrain(sheet);
  const LoopShape loop = LoopOfStage(5);
  CornerField field = LayFortress(loop);
  LimitSteps(field, StepRule::LowerHigh);
  TileMap map = LayTerrain(field, terrain, 5);

  const Structure setPieces[kSetPieceKinds] = {HangarBay(sheet), GunBattery(sheet), ShaftBridge(sheet), Trench(sheet)};
  for (const SetPieceSlot& slot : SetPieceSlots(loop)) {
    const Structure& piece = setPieces[slot.kind];
    if (Fits(map, piece, slot.column, slot.row, kDeck, 0)) PutStructure(map, piece, slot.column, slot.row);
  }

  const Structure reactor = Reactor(sheet);
  const std::vector<Structure> hangarKit = {Lift(sheet), Fan(sheet), Cargo(sheet)};
  const Structure pipes = Pipes(sheet);
  const Structure heatSink = HeatSink(sheet);
  const int rooms = static_cast<int>(std::size(kRooms));
  for (int i = 0; i < rooms; ++i) {
    const int r0 = kRooms[i].firstRow;
    const int r1 = (i + 1 < rooms ? kRooms[i + 1].firstRow : loop.rows) - 1;
    const uint32_t seed = 1400u + 10u * i;
    switch (kRooms[i].room) {
      case Room::Reactor: {
        // One reactor in the middle of the central platform.
        const int row = (r0 + r1) / 2 - 1;
        if (Fits(map, reactor, 4, row, kDeck, 0)) PutStructure(map, reactor, 4, row);
        break;
      }
      case Room::Hangar: PlaceMixed(map, hangarKit, {kDeck, 0.1f, 1, r0, r1}, seed); break;
      case Room::Corridor: PlaceStructures(map, pipes, {kDeck, 0.06f, 0, r0, r1}, seed); break;
      case Room::Machines:
        PlaceStructures(map, heatSink, {kBulkhead, 0.3f, 0, r0, r1}, seed);
        PlaceMixed(map, {hangarKit[2], pipes}, {kDeck, 0.08f, 0, r0, r1}, seed + 1u);
        break;
      case Room::LoopDeck: PlaceMixed(map, {hangarKit[0], hangarKit[1]}, {kDeck, 0.05f, 1, r0, r1}, seed); break;
      case Room::PitHall: break;
    }
  }

  FillUnusedTiles(sheet, GroundTile(Deck));
  return StageArt{sheet.canvas, RepeatLoop(map, 1400)};
}

}  // namespace mapgen
