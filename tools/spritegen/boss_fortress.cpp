// The two largest bosses: the cobalt flying wing of stage 4 (wing guns and four cannons
// underneath) and the final fortress of stage 6 (four corner turrets, a muzzle above its
// core). Guns sit where the game fires from.
#include <algorithm>
#include <cmath>

#include "tools/spritegen/art.h"
#include "tools/spritegen/hostile.h"
#include "tools/spritegen/shapes.h"

namespace spritegen {

namespace {

// Material shared by the heavy armour parts; only colour and bevel vary.
Material Heavy(Rgb colour, float bevel) { return Material{colour, bevel, 0.3f, Relief::Bevel, 0.06f, 0.3f}; }

// Reflects x across the cell's vertical centre when side is negative. In a 256-wide cell, 152 maps
// to 104.
float MirrorX(const Canvas& cell, float x, float side) { return side > 0.0f ? x : cell.width - x; }

// --- stage 4: the flying wing -----------------------------------------------------------

void PaintWingEngines(Canvas& cell, const Hostile& look) {
  // The exhausts are painted before the engine block, which covers their inner ends.
  for (const float x : {164.0f, 92.0f}) PaintExhaust(cell, {x, 14.0f}, 18.0f, 11.0f, Rgb{255, 170, 50});
  const Mask engines = BoxPair(cell, 150.0f, 11.0f, 178.0f, 32.0f);
  PaintPart(cell, engines, Gunmetal(look.metal, 60.0f));
  for (const float side : {1.0f, -1.0f}) {
    // min picks the left edge on either side, so the box always spans 24 to the right. For a
    // 256-wide cell that gives 152..176 on one side and 80..104 on the other.
    const float left = std::min(MirrorX(cell, 152.0f, side), MirrorX(cell, 176.0f, side));
    const Mask mouth = Box(cell, left, 12.0f, left + 24.0f, 15.0f);
    PaintEnergy(cell, mouth, {{0.0f, Rgb{200, 80, 10}}, {1.0f, Rgb{255, 230, 150}}}, 1.5f);
    PaintVents(cell, engines, {left + 3.0f, 19.0f}, 7, 3.0f, 9.0f);
  }
}

void PaintWingCannons(Canvas& cell, const Hostile& look) {
  for (const float x : {32.0f, 64.0f, 192.0f, 224.0f}) {
    // Barrels go first, so each pod covers its barrel's base.
    PaintBarrel(cell, {x, 100.0f}, 123.0f, 5.0f, look.metal);
    Mask pod = Ellipse(cell, {x, 84.0f}, 7.5f, 22.0f);
    // The rectangle squares off the ellipse's upper half, giving a pod with a flat top and a
    // rounded bottom.
    content::AddRect(pod, x - 7.5f, 62.0f, x + 7.5f, 84.0f);
    PaintPart(cell, pod, Heavy(look.trim, 3.0f));
    PanelLine(cell, pod, {x - 6.0f, 92.0f}, {x + 6.0f, 92.0f});
    Lamp(cell, {x, 98.0f}, 1.6f, look.glow);
  }
}

void PaintWingBody(Canvas& cell, const Hostile& look) {
  const Mask wing = Symmetric(cell, {{128.0f, 14.0f},
                                     {150.0f, 16.0f},
                                     {200.0f, 26.0f},
                                     {244.0f, 42.0f},
                                     {252.0f, 56.0f},
                                     {242.0f, 70.0f},
                                     {200.0f, 78.0f},
                                     {162.0f, 88.0f},
                                     {140.0f, 106.0f},
                                     {128.0f, 112.0f}});
  PaintPart(cell, wing, Heavy(look.hull, 5.0f));
  Groove(cell, wing, 6.0f);
  const Mask flaps = Symmetric(
      cell, {{164.0f, 76.0f}, {200.0f, 68.0f}, {236.0f, 62.0f}, {240.0f, 68.0f}, {200.0f, 77.0f}, {164.0f, 86.0f}});
  PaintPart(cell, flaps, Heavy(look.trim, 2.0f));
  const Mask tips =
      Symmetric(cell, {{226.0f, 38.0f}, {244.0f, 44.0f}, {250.0f, 56.0f}, {241.0f, 64.0f}, {226.0f, 62.0f}});
  DropShadow(cell, tips, 2, 2);
  PaintPart(cell, tips, Heavy(kBone, 3.0f));
  for (const float side : {1.0f, -1.0f}) {
    // Every feature in this loop is placed once per side through the mirroring x.
    const auto x = [&](float value) { return MirrorX(cell, value, side); };
    PanelLine(cell, wing, {x(176.0f), 30.0f}, {x(184.0f), 72.0f});
    PanelLine(cell, wing, {x(204.0f), 32.0f}, {x(210.0f), 68.0f});
    PanelLine(cell, flaps, {x(182.0f), 72.0f}, {x(183.0f), 82.0f});
    PanelLine(cell, flaps, {x(218.0f), 65.0f}, {x(219.0f), 73.0f});
    PaintRivets(cell, wing, {x(160.0f), 44.0f}, {x(220.0f), 50.0f}, 10);
    PanelLine(cell, tips, {x(236.0f), 44.0f}, {x(236.0f), 62.0f});
    Lamp(cell, {x(247.0f), 56.0f}, 2.0f, look.glow);
    // Orange recognition chevrons near the tips.
    for (int i = 0; i < 2; ++i) {
      Mask chevron = MaskFor(cell);
      const float cx = x(214.0f + i * 7.0f);
      // Multiplying the polygon's x offsets by side flips the chevron, so on both sides it points
      // outwards.
      const float out = side;  // chevrons point out towards the wing tip
      content::AddPolygon(chevron, {{cx - 2.5f * out, 44.0f},
                                    {cx + 0.5f * out, 44.0f},
                                    {cx + 3.0f * out, 52.0f},
                                    {cx + 0.5f * out, 60.0f},
                                    {cx - 2.5f * out, 60.0f},
                                    {cx, 52.0f}});
      content::PaintMask(cell, 0, 0, chevron, Rgb{236, 128, 36});
    }
  }
}

// Painted after the wing body, so the fuselage covers the wing root.
void PaintWingCentre(Canvas& cell, const Hostile& look) {
  const Mask fuselage = Symmetric(
      cell, {{128.0f, 6.0f}, {140.0f, 8.0f}, {150.0f, 30.0f}, {148.0f, 88.0f}, {138.0f, 110.0f}, {128.0f, 118.0f}});
  DropShadow(cell, fuselage, 3, 3);
  PaintPart(cell, fuselage, Heavy(content::Mix(look.hull, Rgb{255, 255, 255}, 0.12f), 5.0f));
  Groove(cell, fuselage, 5.0f);
  PanelLine(cell, fuselage, {116.0f, 34.0f}, {140.0f, 34.0f});
  PaintVents(cell, fuselage, {122.0f, 14.0f}, 5, 3.0f, 12.0f);
  const Mask canopy = Ellipse(cell, {128.0f, 94.0f}, 5.5f, 12.0f);
  OutlineWith(cell, canopy, kOutline);
  PaintLit(cell, canopy, Glass(Rgb{230, 140, 40}));
  const Point core{128.0f, 58.0f};
  PaintPart(cell, Circle(cell, core, 16.0f), Gunmetal(look.metal, 60.0f));
  // Six lamps at 30° + 60° × i sit on radius 13, between the core's edge at 16 and the lens at
  // 9.5.
  for (int i = 0; i < 6; ++i) Lamp(cell, Polar(core, 13.0f, 60.0f * i + 30.0f), 1.2f, look.glow);
  Mask lens = Circle(cell, core, 9.5f);
  OutlineWith(cell, lens, Rgb{50, 20, 0});
  PaintEnergy(cell, lens,
              {{0.0f, Rgb{180, 70, 0}}, {0.4f, look.glow}, {0.85f, Rgb{255, 245, 200}}, {1.0f, Rgb{255, 255, 255}}},
              8.0f);
}

// --- stage 6: the fortress ----------------------------------------------------------------
// Its own colours, unlike the first stage's crimson and bone battleship: deep sea-blue
// armour with pale gold plates and an amber core, bright against the dark of the last stage.

constexpr Hostile kFortressLook{{38, 110, 150}, {22, 52, 86}, {92, 98, 118}, {255, 168, 56}};
constexpr Rgb kFortressPlate{226, 190, 112};

// The corners are symmetric about x = 160 (55 + 265 = 320); the turret loop paints one at each.
constexpr Point kFortressTurrets[] = {{55.0f, 47.0f}, {265.0f, 47.0f}, {265.0f, 203.0f}, {55.0f, 203.0f}};
// The muzzle and core art is drawn around these two points, so moving them moves the painting.
constexpr Point kFortressMuzzle{160.0f, 112.0f};
constexpr Point kFortressCore{160.0f, 172.0f};

void PaintFortressEngines(Canvas& cell, const Hostile& look) {
  for (const float x : {116.0f, 160.0f, 204.0f}) PaintExhaust(cell, {x, 20.0f}, 22.0f, 14.0f, look.glow);
  // The outline starts at the centre line, x = 160, and only one half is listed.
  const Mask block = Symmetric(cell, {{160.0f, 16.0f}, {218.0f, 16.0f}, {222.0f, 46.0f}, {160.0f, 46.0f}});
  PaintPart(cell, block, Gunmetal(look.metal, 80.0f));
  for (const float x : {116.0f, 160.0f, 204.0f}) {
    const Mask mouth = Box(cell, x - 10.0f, 17.0f, x + 10.0f, 20.0f);
    PaintEnergy(cell, mouth, {{0.0f, Rgb{190, 90, 10}}, {1.0f, Rgb{255, 236, 190}}}, 1.5f);
    PaintVents(cell, block, {x - 9.0f, 25.0f}, 7, 3.0f, 14.0f);
  }
}

// Fins and mandibles come before the hull so it covers their inner edges. Skirt and flanks come
// after, with shadows that fall onto it.
void PaintFortressHull(Canvas& cell, const Hostile& look) {
  const Mask fins = Symmetric(cell, {{292.0f, 116.0f}, {313.0f, 136.0f}, {313.0f, 196.0f}, {294.0f, 216.0f}});
  PaintPart(cell, fins, Heavy(look.trim, 4.0f));
  const Mask mandibles =
      Symmetric(cell, {{192.0f, 290.0f}, {234.0f, 266.0f}, {242.0f, 278.0f}, {216.0f, 313.0f}, {204.0f, 313.0f}});
  PaintPart(cell, mandibles, Heavy(kFortressPlate, 4.0f));
  const Mask hull = Symmetric(cell, {{160.0f, 32.0f},
                                     {222.0f, 34.0f},
                                     {272.0f, 62.0f},
                                     {296.0f, 110.0f},
                                     {300.0f, 176.0f},
                                     {288.0f, 234.0f},
                                     {252.0f, 276.0f},
                                     {200.0f, 300.0f},
                                     {160.0f, 308.0f}});
  PaintPart(cell, hull, Heavy(look.hull, 7.0f));
  Groove(cell, hull, 8.0f);
  const Mask skirt =
      Symmetric(cell, {{160.0f, 244.0f}, {232.0f, 244.0f}, {250.0f, 266.0f}, {202.0f, 292.0f}, {160.0f, 300.0f}});
  DropShadow(cell, skirt, 2, 3);
  PaintPart(cell, skirt, Heavy(look.trim, 5.0f));
  const Mask flanks =
      Symmetric(cell, {{232.0f, 92.0f}, {280.0f, 110.0f}, {286.0f, 170.0f}, {276.0f, 180.0f}, {238.0f, 178.0f}});
  DropShadow(cell, flanks, 3, 3);
  PaintPart(cell, flanks, Heavy(kFortressPlate, 5.0f));
  for (const float side : {1.0f, -1.0f}) {
    const auto x = [&](float value) { return MirrorX(cell, value, side); };
    PanelLine(cell, flanks, {x(238.0f), 136.0f}, {x(284.0f), 138.0f});
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < 3; ++column) {
        // min keeps each 7-pixel hatch starting at its left edge on both sides.
        const float hx = std::min(x(246.0f + column * 11.0f), x(253.0f + column * 11.0f));
        const Mask hatch = Box(cell, hx, 146.0f + row * 12.0f, hx + 7.0f, 153.0f + row * 12.0f);
        PaintPart(cell, hatch, Heavy(look.trim, 1.5f));
      }
    }
    PaintRivets(cell, flanks, {x(242.0f), 100.0f}, {x(276.0f), 114.0f}, 6);
    PaintVents(cell, flanks, {std::min(x(248.0f), x(272.0f)), 114.0f}, 8, 3.0f, 16.0f);
    PanelLine(cell, hull, {x(212.0f), 56.0f}, {x(226.0f), 238.0f});
    PanelLine(cell, hull, {x(226.0f), 238.0f}, {x(282.0f), 228.0f});
    PanelLine(cell, fins, {x(296.0f), 150.0f}, {x(311.0f), 150.0f});
    PanelLine(cell, fins, {x(296.0f), 180.0f}, {x(311.0f), 180.0f});
    PanelLine(cell, skirt, {x(192.0f), 250.0f}, {x(186.0f), 292.0f});
    PaintBarrel(cell, {x(214.0f), 274.0f}, 302.0f, 6.0f, look.metal);
    PanelLine(cell, mandibles, {x(212.0f), 290.0f}, {x(232.0f), 278.0f});
    // Lamps step 12 inwards and 6 down, forming a slanted row.
    for (int i = 0; i < 4; ++i) Lamp(cell, {x(234.0f - i * 12.0f), 262.0f + i * 6.0f}, 1.6f, look.glow);
  }
}

void PaintFortressCore(Canvas& cell, const Hostile& look) {
  const Mask housing = Symmetric(
      cell, {{160.0f, 84.0f}, {196.0f, 92.0f}, {212.0f, 132.0f}, {210.0f, 212.0f}, {190.0f, 240.0f}, {160.0f, 250.0f}});
  DropShadow(cell, housing, 3, 4);
  PaintPart(cell, housing, Heavy(look.trim, 6.0f));
  Groove(cell, housing, 6.0f);
  PaintPart(cell, Circle(cell, kFortressCore, 36.0f), Gunmetal(look.metal, 80.0f));
  for (int i = 0; i < 8; ++i) {
    Mask rib = MaskFor(cell);
    // Eight ribs at 22.5° + 45° × i run from radius 22 to 37, just past the disc's edge at 36. The
    // lens painted next, at radius 22, covers their inner ends.
    AddLine(rib, Polar(kFortressCore, 22.0f, 45.0f * i + 22.5f), Polar(kFortressCore, 37.0f, 45.0f * i + 22.5f), 7.0f);
    PaintPart(cell, rib, Heavy(kFortressPlate, 2.0f));
  }
  Mask lens = Circle(cell, kFortressCore, 22.0f);
  OutlineWith(cell, lens, Rgb{50, 20, 0});
  PaintEnergy(cell, lens,
              {{0.0f, Rgb{170, 70, 0}}, {0.35f, look.glow}, {0.8f, Rgb{255, 240, 200}}, {1.0f, Rgb{255, 255, 255}}},
              20.0f);
  // The gleam is offset up and to the left of the lens centre.
  Mask gleam = Ellipse(cell, {kFortressCore.x - 8.0f, kFortressCore.y - 9.0f}, 6.0f, 3.5f);
  content::PaintMask(cell, 0, 0, gleam, Rgb{255, 255, 255});
  for (const float y : {224.0f, 232.0f}) PanelLine(cell, housing, {140.0f, y}, {180.0f, y});
}

void PaintFortressMuzzle(Canvas& cell, const Hostile& look) {
  const Mask mount =
      Symmetric(cell, {{160.0f, 90.0f}, {176.0f, 94.0f}, {182.0f, 112.0f}, {176.0f, 130.0f}, {160.0f, 134.0f}});
  DropShadow(cell, mount, 2, 3);
  PaintPart(cell, mount, Heavy(look.metal, 4.0f));
  Mask ring = MaskFor(cell);
  // The ring's inner radius of 10 leaves a one-pixel band around the mouth of radius 9.
  AddRing(ring, kFortressMuzzle, 14.0f, 10.0f);
  PaintPart(cell, ring, Heavy(kFortressPlate, 2.0f));
  Mask mouth = Circle(cell, kFortressMuzzle, 9.0f);
  OutlineWith(cell, mouth, Rgb{50, 20, 0});
  PaintEnergy(cell, mouth, {{0.0f, Rgb{170, 70, 0}}, {0.5f, look.glow}, {1.0f, Rgb{255, 245, 220}}}, 7.0f);
}

void PaintFortressUpperDeck(Canvas& cell, const Hostile& look) {
  // This box is never painted; it only clips the panel lines and rivets below.
  const Mask hull = Box(cell, 80.0f, 50.0f, 240.0f, 120.0f);
  for (const float side : {1.0f, -1.0f}) {
    const auto x = [&](float value) { return MirrorX(cell, value, side); };
    for (const float y : {62.0f, 78.0f}) PanelLine(cell, hull, {x(184.0f), y}, {x(228.0f), y + 2.0f});
    PaintRivets(cell, hull, {x(188.0f), 70.0f}, {x(224.0f), 71.0f}, 6);
    const Point blister{x(206.0f), 96.0f};
    PaintBarrel(cell, blister, blister.y + 16.0f, 3.0f, look.metal);
    PaintPart(cell, Circle(cell, blister, 7.0f), Material{look.hull, 2.0f, 0.5f, Relief::Dome, 0.0f});
    Lamp(cell, {blister.x, blister.y + 1.5f}, 1.4f, look.glow);
  }
}

void PaintFortressTurrets(Canvas& cell, const Hostile& look) {
  // Repeats look.hull in the first two fields.
  const Hostile turretLook{look.hull, look.hull, look.metal, look.glow};
  for (const Point& turret : kFortressTurrets) {
    Mask base = MaskFor(cell);
    // An octagon rotated 22.5°. Its eight lamps at radius 29 sit at multiples of 45°, between the
    // vertices.
    content::AddPolygon(base, Regular(turret, 34.0f, 8, 22.5f));
    DropShadow(cell, base, 3, 4);
    PaintPart(cell, base, Heavy(look.trim, 5.0f));
    Groove(cell, base, 5.0f);
    for (int i = 0; i < 8; ++i) Lamp(cell, Polar(turret, 29.0f, 45.0f * i), 1.3f, look.glow);
    PaintTurret(cell, turret, 19.0f, turretLook);
  }
}

}  // namespace

// The frame is ignored; the wing has one image. Parts are painted back to front, with the two
// turrets last, mirrored about x = 128.
Canvas PaintFlyingWing(int, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  const Hostile& look = kCobalt;
  PaintWingEngines(cell, look);
  PaintWingCannons(cell, look);
  PaintWingBody(cell, look);
  PaintWingCentre(cell, look);
  PaintTurret(cell, {48.0f, 34.0f}, 12.0f, look);
  PaintTurret(cell, {208.0f, 34.0f}, 12.0f, look);
  return cell;
}

// The frame is ignored. Order matters: the upper deck's lines land on the hull, the muzzle follows
// the core, and the turrets come last so they sit over everything.
Canvas PaintFortress(int, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  const Hostile& look = kFortressLook;
  PaintFortressEngines(cell, look);
  PaintFortressHull(cell, look);
  PaintFortressUpperDeck(cell, look);
  PaintFortressCore(cell, look);
  PaintFortressMuzzle(cell, look);
  PaintFortressTurrets(cell, look);
  return cell;
}

}  // namespace spritegen
