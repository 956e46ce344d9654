// The bosses of the first three and the fifth stage: the crimson battleship, the purple
// core with its side pods, the violet prism core (three cells, its shell turning) and the
// golden sun core (three cells, its corona pulsing). The three small ones fight inside
// patterns of hundreds of bullets and are little larger than an ordinary enemy, so each is
// lit from within: a glowing core lighting the armour round it, a rim of light inside the
// outline and a dithered halo. The prism and the sun are drawn a little smaller than their
// cells to leave the halo room.
#include <algorithm>
#include <cmath>

#include "tools/spritegen/art.h"
#include "tools/spritegen/boss_light.h"
#include "tools/spritegen/hostile.h"
#include "tools/spritegen/shapes.h"

namespace spritegen {

namespace {

// Grain strength shared by every armour material that BossArmour builds.
constexpr float kBossGrain = 0.06f;

// How far the dithered halo of the small bosses reaches past their outline.
constexpr float kHaloReach = 6.0f;

// The finish of a small boss: the rim light and the halo, both in the colour of its glow.
void LightFromWithin(Canvas& cell, Rgb glow) {
  // The rim tint is the glow mixed 55 percent towards white, so the rim reads lighter than the
  // halo, which uses the plain glow.
  PaintRimLight(cell, content::Mix(glow, Rgb{255, 255, 255}, 0.55f));
  // Runs after the rim light, so halo dots land only on key left around the finished silhouette.
  PaintDitheredHalo(cell, glow, kHaloReach);
}

// Every boss armour part shares the Bevel relief and the two fixed 0.3 values; only the colour and
// bevel width change per part.
Material BossArmour(Rgb colour, float bevel) { return Material{colour, bevel, 0.3f, Relief::Bevel, kBossGrain, 0.3f}; }

// --- stage 1: the battleship ------------------------------------------------------------
// Gun turrets sit where the game fires from, 38 pixels either side of the centre line and
// 9 below the middle.

// Mirrors an x coordinate of the right half onto the left.
float MirrorX(const Canvas& cell, float x, float side) { return side > 0.0f ? x : cell.width - x; }

void PaintBattleshipEngines(Canvas& cell, const Hostile& look) {
  // Three exhausts at x 70, 96 and 122 sit 26 pixels apart, with the middle one on the centre
  // line. They are painted before the engine housings, which are drawn over them.
  for (const float x : {70.0f, 96.0f, 122.0f}) PaintExhaust(cell, {x, 15.0f}, 13.0f, 12.0f, Rgb{255, 170, 60});
  const Mask centre = Symmetric(cell, {{90.0f, 12.0f}, {103.0f, 12.0f}, {105.0f, 40.0f}, {90.0f, 40.0f}});
  Mask engines = BoxPair(cell, 114.0f, 12.0f, 130.0f, 48.0f);
  // The centre housing joins the mirrored pair of boxes, so one PaintPart call shades all three as
  // a single part.
  content::AddMask(engines, centre);
  PaintPart(cell, engines, Gunmetal(look.metal, 60.0f));
  for (const float x : {70.0f, 96.0f, 122.0f}) {
    const Mask mouth = Box(cell, x - 5.5f, 13.0f, x + 5.5f, 16.0f);
    // Each exhaust gets a glowing mouth 11 pixels wide, centred on its own x.
    PaintEnergy(cell, mouth, {{0.0f, Rgb{200, 80, 10}}, {1.0f, Rgb{255, 230, 150}}}, 1.5f);
    // The vents are clipped to the merged engine mask and start 4.5 pixels left of each exhaust's
    // centre.
    PaintVents(cell, engines, {x - 4.5f, 22.0f}, 4, 3.0f, 12.0f);
  }
}

void PaintBattleshipSponsons(Canvas& cell, const Hostile& look) {
  const Mask sponsons = Symmetric(cell, {{124.0f, 64.0f},
                                         {158.0f, 78.0f},
                                         {180.0f, 104.0f},
                                         {185.0f, 150.0f},
                                         {176.0f, 174.0f},
                                         {152.0f, 170.0f},
                                         {128.0f, 166.0f}});
  PaintPart(cell, sponsons, BossArmour(look.hull, 5.0f));
  Groove(cell, sponsons, 6.0f);
  const Mask plates =
      Symmetric(cell, {{150.0f, 92.0f}, {172.0f, 110.0f}, {176.0f, 148.0f}, {168.0f, 162.0f}, {150.0f, 156.0f}});
  // The shadow is laid down first, and the plate is then painted over its own area.
  DropShadow(cell, plates, 2, 2);
  PaintPart(cell, plates, BossArmour(kBone, 4.0f));
  // Each pass draws one side: side 1 keeps the right-half coordinates, and side -1 maps them to
  // width minus x.
  for (const float side : {1.0f, -1.0f}) {
    const auto x = [&](float value) { return MirrorX(cell, value, side); };
    PanelLine(cell, plates, {x(152.0f), 128.0f}, {x(175.0f), 128.0f});
    // Missile hatches on the armour plate.
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < 2; ++column) {
        // Mirroring flips the box's direction, so the left side shifts by 5. For example, x(161) =
        // width - 161 to width - 156 mirrors the right box from 156 to 161.
        const float hx = x(156.0f + column * 8.0f + (side > 0.0f ? 0.0f : 5.0f));
        const Mask hatch = Box(cell, hx, 134.0f + row * 8.0f, hx + 5.0f, 139.0f + row * 8.0f);
        PaintPart(cell, hatch, BossArmour(look.trim, 1.2f));
      }
    }
    PaintRivets(cell, plates, {x(156.0f), 100.0f}, {x(170.0f), 113.0f}, 4);
    // Mirroring swaps which end is smaller, so min and max keep the greeble's corners in order on
    // both sides.
    const Mask greeble = Box(cell, std::min(x(134.0f), x(146.0f)), 74.0f, std::max(x(134.0f), x(146.0f)), 90.0f);
    PaintPart(cell, greeble, Gunmetal(look.metal, 30.0f));
    PaintVents(cell, greeble, {std::min(x(134.0f), x(146.0f)) + 2.5f, 77.0f}, 4, 2.5f, 9.0f);
    PaintBarrel(cell, {x(164.0f), 158.0f}, 184.0f, 5.0f, look.metal);
    // The lamp sits 16 pixels outboard of the barrel at x 164.
    Lamp(cell, {x(180.0f), 158.0f}, 2.0f, look.glow);
    Lamp(cell, {x(168.0f), 92.0f}, 1.6f, look.glow);
  }
}

void PaintBattleshipHull(Canvas& cell, const Hostile& look) {
  const Mask hull = Symmetric(cell, {{96.0f, 10.0f},
                                     {112.0f, 12.0f},
                                     {124.0f, 30.0f},
                                     {130.0f, 64.0f},
                                     {132.0f, 120.0f},
                                     {128.0f, 172.0f},
                                     {119.0f, 210.0f},
                                     {107.0f, 236.0f},
                                     {96.0f, 247.0f}});
  // The hull colour is lightened 6 percent towards white, which sets it apart from the sponsons
  // painted in the plain hull colour.
  PaintPart(cell, hull, BossArmour(content::Mix(look.hull, Rgb{255, 255, 255}, 0.06f), 6.0f));
  Groove(cell, hull, 7.0f);
  // Panel lines are drawn at three depths, one on each side of the centre line at 96. Each runs
  // from 16 to 30 pixels out, at 66 to 80 and 112 to 126.
  for (const float y : {60.0f, 104.0f, 150.0f}) {
    PanelLine(cell, hull, {66.0f, y}, {80.0f, y});
    PanelLine(cell, hull, {112.0f, y}, {126.0f, y});
  }
  for (const float side : {1.0f, -1.0f}) {
    const auto x = [&](float value) { return MirrorX(cell, value, side); };
    PaintRivets(cell, hull, {x(118.0f), 46.0f}, {x(118.0f), 154.0f}, 12);
    // The three lamps step inwards as they go down. On the right side, y 186 gives x 120, y 204
    // gives 113.7 and y 220 gives 108.1, following the hull's taper towards the bow.
    for (const float y : {186.0f, 204.0f, 220.0f}) Lamp(cell, {x(120.0f - (y - 186.0f) * 0.35f), y}, 1.4f, look.glow);
  }
  const Mask prow =
      Symmetric(cell, {{96.0f, 178.0f}, {114.0f, 186.0f}, {110.0f, 212.0f}, {102.0f, 232.0f}, {96.0f, 237.0f}});
  DropShadow(cell, prow, 2, 2);
  PaintPart(cell, prow, BossArmour(kBone, 4.0f));
  PanelLine(cell, prow, {96.0f, 190.0f}, {96.0f, 212.0f});
  PanelLine(cell, prow, {84.0f, 198.0f}, {108.0f, 198.0f});
  PaintBarrel(cell, {96.0f, 212.0f}, 245.0f, 7.0f, look.metal);
  // Two lighter guns sit 10 pixels either side of the main gun on the centre line.
  for (const float x : {86.0f, 106.0f}) PaintBarrel(cell, {x, 208.0f}, 226.0f, 3.0f, look.metal);
}

void PaintBattleshipDeck(Canvas& cell, const Hostile& look) {
  const Mask spine = Symmetric(cell, {{96.0f, 44.0f}, {108.0f, 48.0f}, {110.0f, 98.0f}, {96.0f, 104.0f}});
  DropShadow(cell, spine, 2, 3);
  PaintPart(cell, spine, BossArmour(look.trim, 4.0f));
  const Mask tower = Symmetric(cell, {{96.0f, 54.0f}, {103.0f, 56.0f}, {103.0f, 80.0f}, {96.0f, 84.0f}});
  DropShadow(cell, tower, 2, 2);
  PaintPart(cell, tower, Gunmetal(look.metal, 30.0f));
  const Mask windows = Box(cell, 91.0f, 74.0f, 101.0f, 77.0f);
  // Uses the same ramp as the bridge windows, from the glow scaled to 70 percent up to near-white,
  // but with a shallower depth of 1.5 instead of 2.
  PaintEnergy(cell, windows, {{0.0f, content::Scale(look.glow, 0.7f)}, {1.0f, Rgb{255, 250, 210}}}, 1.5f);
  PaintVents(cell, tower, {92.0f, 60.0f}, 4, 2.5f, 8.0f);
  for (const float y : {88.0f, 94.0f}) PanelLine(cell, spine, {88.0f, y}, {104.0f, y});
  // This lamp uses a fixed red rather than the palette's glow.
  Lamp(cell, {96.0f, 50.0f}, 1.8f, Rgb{255, 80, 60});
}

void PaintBattleshipCore(Canvas& cell, const Hostile& look) {
  // The core sits on the centre line at y 128, level with the two turrets at x 58 and 134, which
  // are 38 pixels either side.
  const Point core{96.0f, 128.0f};
  const Mask housing = Circle(cell, core, 19.0f);
  DropShadow(cell, housing, 2, 3);
  PaintPart(cell, housing, Gunmetal(look.metal, 60.0f));
  Mask lens = Circle(cell, core, 12.5f);
  // The outline is drawn before the energy fill.
  OutlineWith(cell, lens, Rgb{40, 10, 10});
  PaintEnergy(cell, lens,
              {{0.0f, Rgb{170, 50, 0}}, {0.35f, look.glow}, {0.8f, Rgb{255, 245, 200}}, {1.0f, Rgb{255, 255, 255}}},
              11.0f);
  for (int i = 0; i < 4; ++i) {
    Mask clamp = MaskFor(cell);
    // Four clamps sit on the diagonals at 45, 135, 225 and 315 degrees. Each is a 5-pixel line
    // running from radius 11, inside the lens edge at 12.5, out to 21, past the housing's 19.
    AddLine(clamp, Polar(core, 11.0f, 90.0f * i + 45.0f), Polar(core, 21.0f, 90.0f * i + 45.0f), 5.0f);
    PaintPart(cell, clamp, BossArmour(look.trim, 2.0f));
  }
}

void PaintBattleshipBridge(Canvas& cell, const Hostile& look) {
  const Mask bridge =
      Symmetric(cell, {{96.0f, 150.0f}, {105.0f, 152.0f}, {108.0f, 166.0f}, {103.0f, 176.0f}, {96.0f, 178.0f}});
  DropShadow(cell, bridge, 2, 3);
  PaintPart(cell, bridge, Gunmetal(look.metal, 40.0f));
  const Mask windows = Box(cell, 89.0f, 164.0f, 103.0f, 167.0f);
  PaintEnergy(cell, windows, {{0.0f, content::Scale(look.glow, 0.7f)}, {1.0f, Rgb{255, 250, 210}}}, 2.0f);
}

// --- stage 2: the core and its pods -----------------------------------------------------

void PaintPetals(Canvas& cell, Point centre, const Hostile& look) {
  for (int i = 0; i < 4; ++i) {
    // The petals sit on the diagonals. Each is a five-point fan spanning 60 degrees, from radius
    // 14 out to a tip at 29.5.
    const float at = 90.0f * i + 45.0f;
    Mask petal = MaskFor(cell);
    content::AddPolygon(petal,
                        {Polar(centre, 14.0f, at - 30.0f), Polar(centre, 27.5f, at - 16.0f), Polar(centre, 29.5f, at),
                         Polar(centre, 27.5f, at + 16.0f), Polar(centre, 14.0f, at + 30.0f)});
    // Petals 0 and 1 take the trim colour and petals 2 and 3 the hull colour, so each petal
    // differs from the one opposite it.
    PaintPart(cell, petal, BossArmour(i < 2 ? look.trim : look.hull, 3.0f));
    Lamp(cell, Polar(centre, 24.5f, at), 1.6f, look.glow);
  }
}

void PaintOrb(Canvas& cell, Point centre, float radius, const Hostile& look) {
  // The glow is spread before the orb is drawn, over 2.4 times its radius (27.6 pixels for radius
  // 11.5), so it falls on the frame and petals around it.
  GlowOnto(cell, centre, radius * 2.4f, look.glow, 0.7f);
  Mask orb = Circle(cell, centre, radius);
  OutlineWith(cell, orb, Rgb{30, 8, 40});
  PaintEnergy(cell, orb,
              {{0.0f, Rgb{110, 20, 130}}, {0.3f, look.glow}, {0.6f, Rgb{255, 220, 245}}, {0.75f, Rgb{255, 255, 255}}},
              radius * 0.9f);
  // The gleam sits up and left of centre, on the same top-left side that the rim light brightens.
  Mask gleam = Ellipse(cell, {centre.x - radius * 0.35f, centre.y - radius * 0.4f}, radius * 0.3f, radius * 0.2f);
  content::PaintMask(cell, 0, 0, gleam, Rgb{255, 255, 255});
}

// --- cores that turn or pulse (three cells each) -------------------------------------------

void PaintPrismShell(Canvas& cell, Point centre, int frame, const Hostile& look) {
  // Three shell plates, 120 degrees apart; each cell turns them by 40 degrees.
  for (int i = 0; i < 3; ++i) {
    // Frame 0 places the plates at -90, 30 and 150 degrees. Three steps of 40 degrees add up to
    // 120, which is one plate's spacing, so the last cell leads back into the first.
    const float at = 120.0f * i + 40.0f * frame - 90.0f;
    Mask plate = MaskFor(cell);
    AddArcBand(plate, centre, 12.5f, 18.5f, at - 42.0f, at + 42.0f);
    content::AddPolygon(plate,
                        {Polar(centre, 17.5f, at - 10.0f), Polar(centre, 20.0f, at), Polar(centre, 17.5f, at + 10.0f)});
    PaintPart(cell, plate, BossArmour(look.hull, 2.5f));
    PanelLine(cell, plate, Polar(centre, 13.0f, at), Polar(centre, 17.5f, at));
    Lamp(cell, Polar(centre, 15.5f, at + 28.0f), 1.3f, look.glow);
  }
}

void PaintPrismCrystal(Canvas& cell, Point centre, int frame, const Hostile& look) {
  // In the middle cell the crystal swells from 9.5 to 10.5 pixels.
  const float size = 9.5f + (frame == 1 ? 1.0f : 0.0f);
  GlowOnto(cell, centre, 19.0f, look.glow, 0.65f);
  Mask crystal = MaskFor(cell);
  // The hexagon turns 20 degrees each cell. After three cells the 60-degree turn matches its own
  // symmetry, so the loop joins up.
  content::AddPolygon(crystal, Regular(centre, size, 6, -90.0f + 20.0f * frame));
  OutlineWith(cell, crystal, Rgb{36, 10, 50});
  PaintEnergy(cell, crystal,
              {{0.0f, Rgb{100, 30, 170}}, {0.35f, look.glow}, {0.65f, Rgb{250, 220, 255}}, {0.8f, Rgb{255, 255, 255}}},
              size * 0.8f);
  Mask facet = MaskFor(cell);
  content::AddPolygon(
      facet, {centre, Polar(centre, size, -90.0f + 20.0f * frame), Polar(centre, size, -30.0f + 20.0f * frame)});
  // The facet is the triangle from the centre to two adjacent corners. Eroding it by one pixel
  // keeps the darkening off the outline.
  Darken(cell, Eroded(facet, 1), 0.85f);
}

void PaintSunCorona(Canvas& cell, Point centre, int frame, const Hostile& look) {
  // The corona's tips reach 18, 20 and 19 pixels across the three cells, so it pushes out and
  // eases back.
  constexpr float kReach[] = {18.0f, 20.0f, 19.0f};
  Mask corona = MaskFor(cell);
  // Twelve points turned 10 degrees each cell; three cells add up to the 30-degree spacing between
  // points.
  content::AddPolygon(corona, Star(centre, kReach[frame], 11.5f, 12, -90.0f + 10.0f * frame));
  OutlineWith(cell, corona, Rgb{60, 20, 0});
  PaintEnergy(cell, corona, {{0.0f, Rgb{190, 60, 0}}, {0.5f, look.glow}, {1.0f, Rgb{255, 235, 150}}}, 4.0f);
}

}  // namespace

// The leading frame argument is unused, since the battleship has only one cell. Its parts are
// painted in order, engines first and turrets last.
Canvas PaintBattleship(int, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  const Hostile& look = kCrimson;
  PaintBattleshipEngines(cell, look);
  PaintBattleshipSponsons(cell, look);
  PaintBattleshipHull(cell, look);
  PaintBattleshipDeck(cell, look);
  PaintBattleshipCore(cell, look);
  PaintBattleshipBridge(cell, look);
  PaintTurret(cell, {58.0f, 128.0f}, 14.0f, look);
  PaintTurret(cell, {134.0f, 128.0f}, 14.0f, look);
  return cell;
}

Canvas PaintCoreBoss(int, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  const Hostile& look = kPurple;
  const Point centre{32.0f, 30.0f};
  // The barrel is painted before the octagonal frame, which is drawn over its root.
  PaintBarrel(cell, {32.0f, 40.0f}, 59.0f, 7.0f, look.metal);
  Mask frame = MaskFor(cell);
  content::AddPolygon(frame, Regular(centre, 21.0f, 8, 22.5f));
  PaintPart(cell, frame, BossArmour(look.metal, 3.0f));
  PaintPetals(cell, centre, look);
  PaintOrb(cell, centre, 11.5f, look);
  // The light comes last because the halo finds the silhouette by the key colour around it.
  LightFromWithin(cell, look.glow);
  return cell;
}

Canvas PaintCorePod(int, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  const Hostile& look = kPurple;
  const Point centre{32.0f, 32.0f};
  const Mask fins = Symmetric(cell, {{44.0f, 22.0f}, {59.0f, 17.0f}, {61.5f, 24.0f}, {59.0f, 38.0f}, {46.0f, 40.0f}});
  PaintPart(cell, fins, BossArmour(look.trim, 3.0f));
  PaintPart(cell, Circle(cell, centre, 19.0f), BossArmour(look.hull, 4.0f));
  for (int i = 0; i < 6; ++i) {
    // Six panel lines, one every 60 degrees, each from radius 12 to 18.5 and clipped to the
    // 19-pixel shell.
    PanelLine(cell, Circle(cell, centre, 19.0f), Polar(centre, 12.0f, 60.0f * i - 90.0f),
              Polar(centre, 18.5f, 60.0f * i - 90.0f));
  }
  PaintPart(cell, Circle(cell, centre, 11.0f), Gunmetal(look.metal, 30.0f));
  // The cross-firing emitter sits just below the pod's middle.
  Mask emitter = MaskFor(cell);
  // A four-point star merged with a 3.6-pixel disc, centred at y 41, nine pixels below the pod
  // centre at 32.
  content::AddPolygon(emitter, Star({32.0f, 41.0f}, 7.5f, 3.0f, 4, -90.0f));
  AddCircle(emitter, {32.0f, 41.0f}, 3.6f);
  OutlineWith(cell, emitter, Rgb{40, 8, 40});
  PaintEnergy(cell, emitter, {{0.0f, Rgb{150, 30, 140}}, {0.45f, look.glow}, {1.0f, Rgb{255, 240, 250}}}, 3.0f);
  PaintEye(cell, {32.0f, 29.0f}, 3.0f, 2.2f, look.glow);
  LightFromWithin(cell, look.glow);
  return cell;
}

Canvas PaintPrismCore(int frame, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  const Hostile look{{120, 70, 196}, {70, 40, 130}, {96, 100, 124}, {220, 110, 255}};
  const Point centre{24.0f, 24.0f};
  // Taking frame % 3 keeps any frame number within the three cells that the shell and crystal
  // angles assume.
  PaintPrismShell(cell, centre, frame % 3, look);
  PaintPrismCrystal(cell, centre, frame % 3, look);
  LightFromWithin(cell, look.glow);
  return cell;
}

Canvas PaintSunCore(int frame, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  const Hostile look{{214, 150, 40}, {140, 84, 24}, {96, 96, 110}, {255, 170, 40}};
  const Point centre{24.0f, 24.0f};
  PaintSunCorona(cell, centre, frame % 3, look);
  Mask ring = MaskFor(cell);
  AddRing(ring, centre, 12.5f, 9.0f);
  PaintPart(cell, ring, BossArmour(look.hull, 2.0f));
  for (int i = 0; i < 4; ++i)
    Lamp(cell, Polar(centre, 10.75f, 90.0f * i + 45.0f + 15.0f * (frame % 3)), 1.2f, Rgb{255, 90, 40});
  // The glow is laid over the ring and its lamps before the sun disc is drawn, so the armour
  // around the core is lit.
  GlowOnto(cell, centre, 18.0f, look.glow, 0.6f);
  // The sun's radius for each cell: it swells from 8 to 9, then eases back to 8.5.
  constexpr float kPulse[] = {8.0f, 9.0f, 8.5f};
  Mask sun = Circle(cell, centre, kPulse[frame % 3]);
  OutlineWith(cell, sun, Rgb{60, 20, 0});
  PaintEnergy(
      cell, sun,
      {{0.0f, Rgb{220, 90, 0}}, {0.3f, Rgb{255, 190, 60}}, {0.6f, Rgb{255, 250, 210}}, {0.8f, Rgb{255, 255, 255}}},
      7.0f);
  LightFromWithin(cell, look.glow);
  return cell;
}

}  // namespace spritegen
