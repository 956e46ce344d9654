// Stage 5: inside the fortress. Steel decks, raised armoured bulkheads, and shafts that
// drop into the machinery far below; corridors, hangars, pit halls crossed by bridges,
// machine rooms and reactor chambers follow each other up the long stage. The boss
// fight repeats a deck between two shafts.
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
// Paint on the plates and bulkhead roofs: signal colours that mark out sections.
constexpr Rgb kPaints[4] = {{60, 130, 140}, {170, 96, 50}, {70, 96, 160}, {150, 60, 60}};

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
// painted panels or a light strip, so the floor does not read as squared paper.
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
    case 3: {  // a painted panel
      const Rgb paint = kPaints[(seed / 12 + seed) % 4];
      if (ix >= 5 && ix < 27 && iy >= 5 && iy < 27) colour = Blend(kSteel, paint, 0.35f + 0.2f * scuff);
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

// The roof of a bulkhead: heavy armour; variants carry painted stripes, lamps and vents.
Rgb ArmourOf(float x, float y, uint32_t seed) {
  const int ix = static_cast<int>(x);
  const int iy = static_cast<int>(y);
  const bool seam = ix % 32 == 0 || iy % 32 == 16;
  const bool bolt = (ix % 32 == 4 || ix % 32 == 28) && (iy % 32 == 20 || iy % 32 == 12);
  const float grain = (Hash(ix, iy, 1221) - 0.5f) * 0.05f;
  const float wear = (TileFbm(x, y, 2, 3, 1222 + seed * 5u) - 0.5f) * 0.12f;
  Rgb colour = kArmour;
  if (seed > 0) {
    const Rgb paint = kPaints[seed % 4];
    switch ((seed / 4) % 3) {
      case 0:  // a painted band across the roof
        if (iy >= 6 && iy < 12) colour = Blend(kArmour, paint, 0.7f);
        break;
      case 1:  // the whole roof painted
        colour = Blend(kArmour, paint, 0.45f);
        break;
      default:  // a light strip
        if (ix >= 6 && ix < 26 && iy >= 23 && iy < 25) return Rgb{188, 178, 140};
        break;
    }
  }
  return Shade(colour, (seam ? 0.7f : 1.0f) + (bolt ? 0.3f : 0.0f) + grain + wear);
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
