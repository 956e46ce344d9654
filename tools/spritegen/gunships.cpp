// The mid-sized enemies: three 64x64 gunships, the 64x64 spiral gun platform and three
// 96x96 heavies, each in its own hostile colours.
#include <algorithm>
#include <cmath>

#include "tools/spritegen/art.h"
#include "tools/spritegen/hostile.h"
#include "tools/spritegen/shapes.h"

namespace spritegen {

namespace {

// Crimson: a broad gunship with wing cannons.
void PaintCannonGunship(Canvas& cell) {
  // Every colour below comes from this palette except kBone and the white the hull is mixed with.
  const Hostile& look = kCrimson;
  // The engine flames are painted first, so every part painted later covers them where the two
  // overlap.
  PaintExhaust(cell, {45.0f, 9.0f}, 4.5f, 5.0f, look.glow);
  PaintExhaust(cell, {19.0f, 9.0f}, 4.5f, 5.0f, look.glow);
  // Barrels at x = 50 and 14 mirror each other in the 64-wide cell. The wing painted next hides
  // each barrel's top, so at x = 50 only the part below about y = 40 shows.
  PaintBarrel(cell, {50.0f, 34.0f}, 50.0f, 3.2f, look.metal);
  PaintBarrel(cell, {14.0f, 34.0f}, 50.0f, 3.2f, look.metal);
  // Every point lies right of 32.5, so this makes two separate wings.
  const Mask wings = Symmetric(
      cell,
      {{38.0f, 16.0f}, {52.0f, 22.0f}, {59.0f, 31.0f}, {60.0f, 40.0f}, {55.0f, 42.5f}, {47.0f, 38.0f}, {39.0f, 39.0f}});
  // The boxes span x 41.5 to 48.5 and, mirrored, 15.5 to 22.5.
  const Mask nacelles = BoxPair(cell, 41.5f, 9.0f, 48.5f, 28.0f);
  // The first and last points lie on the centre line, so the two halves join into one hull.
  const Mask hull = Symmetric(
      cell,
      {{32.0f, 6.0f}, {37.0f, 7.0f}, {40.5f, 15.0f}, {41.0f, 31.0f}, {39.0f, 45.0f}, {35.0f, 54.0f}, {32.0f, 58.0f}});
  PaintPart(cell, wings, Armour(look.hull, 40.0f));
  // PanelLine is not mirrored, so each side is given explicitly: 64 - 44 = 20 and 64 - 56 = 8.
  PanelLine(cell, wings, {44.0f, 25.0f}, {56.0f, 34.0f});
  PanelLine(cell, wings, {20.0f, 25.0f}, {8.0f, 34.0f});
  PaintPart(cell, nacelles, Gunmetal(look.metal, 30.0f));
  PaintVents(cell, nacelles, {43.5f, 12.0f}, 3, 1.8f, 5.0f);
  // With three slits 1.8 apart, the right set lies at 43.5, 45.3 and 47.1. A left start of 64 -
  // 47.1 = 16.9 makes the two sets mirror each other.
  PaintVents(cell, nacelles, {16.9f, 12.0f}, 3, 1.8f, 5.0f);
  const Mask wingTips =
      Symmetric(cell, {{51.0f, 25.5f}, {57.5f, 31.0f}, {58.5f, 38.5f}, {55.0f, 40.5f}, {51.0f, 37.0f}});
  PaintPart(cell, wingTips, Armour(kBone, 16.0f));
  // The hull is lightened slightly toward white so it stands apart from the wings, which share its
  // base colour.
  PaintPart(cell, hull, Armour(content::Mix(look.hull, Rgb{255, 255, 255}, 0.1f), 48.0f));
  Groove(cell, hull, 3.0f);
  const Mask plate = Symmetric(cell, {{32.0f, 13.0f}, {36.5f, 15.0f}, {37.0f, 28.0f}, {32.0f, 31.0f}});
  PaintPart(cell, plate, Armour(look.trim, 24.0f));
  PanelLine(cell, hull, {28.0f, 44.0f}, {36.0f, 44.0f});
  PaintEye(cell, {32.0f, 37.5f}, 2.6f, 4.2f, look.glow);
  // The lamps at x = 58 and 6 mirror each other near the wing tips.
  Lamp(cell, {58.0f, 39.0f}, 1.2f, look.glow);
  Lamp(cell, {6.0f, 39.0f}, 1.2f, look.glow);
}

// Purple: a fast attacker with swept blade wings.
void PaintBladeGunship(Canvas& cell) {
  const Hostile& look = kPurple;
  // The flames at 38.5 and 25.5 are centred on the engine boxes, which span 35.5 to 41.5 and 22.5
  // to 28.5.
  PaintExhaust(cell, {38.5f, 9.0f}, 4.0f, 5.0f, look.glow);
  PaintExhaust(cell, {25.5f, 9.0f}, 4.0f, 5.0f, look.glow);
  const Mask wings = Symmetric(cell, {{36.0f, 15.0f},
                                      {46.0f, 10.0f},
                                      {55.0f, 13.0f},
                                      {60.0f, 23.0f},
                                      {58.5f, 40.0f},
                                      {53.0f, 51.0f},
                                      {50.5f, 38.0f},
                                      {44.0f, 31.0f},
                                      {37.0f, 31.0f}});
  PaintPart(cell, wings, Armour(look.hull, 40.0f));
  // The outline runs down the wing's outer edge and back up just inside it, giving a sliver about
  // 1 to 2 pixels wide.
  const Mask edge =
      Symmetric(cell, {{55.5f, 14.0f}, {59.2f, 23.0f}, {57.8f, 39.5f}, {53.4f, 49.0f}, {56.6f, 39.0f}, {57.8f, 23.5f}});
  PaintEnergy(cell, edge, {{0.0f, content::Scale(look.glow, 0.7f)}, {1.0f, Rgb{255, 200, 240}}}, 1.0f);
  PanelLine(cell, wings, {42.0f, 18.0f}, {52.0f, 36.0f});
  PanelLine(cell, wings, {22.0f, 18.0f}, {12.0f, 36.0f});
  const Mask engines = BoxPair(cell, 35.5f, 8.5f, 41.5f, 22.0f);
  PaintPart(cell, engines, Gunmetal(look.metal, 30.0f));
  const Mask hull =
      Symmetric(cell, {{32.0f, 7.0f}, {35.0f, 9.0f}, {37.0f, 22.0f}, {36.0f, 40.0f}, {34.0f, 51.0f}, {32.0f, 57.0f}});
  PaintPart(cell, hull, Armour(look.trim, 40.0f));
  // At y = 38 the hull's right edge is near x = 36.1, so this barrel (37.2 to 39.8) lies just
  // outside the hull, over the wing.
  PaintBarrel(cell, {38.5f, 38.0f}, 47.0f, 2.6f, look.metal);
  PaintBarrel(cell, {25.5f, 38.0f}, 47.0f, 2.6f, look.metal);
  PaintEye(cell, {32.0f, 32.0f}, 2.8f, 3.2f, look.glow);
  PanelLine(cell, hull, {32.0f, 12.0f}, {32.0f, 26.0f});
}

// Orange: a delta hull carrying a turret with six gun ports.
void PaintTurretGunship(Canvas& cell) {
  const Hostile& look = kOrange;
  // The flame colour is a fixed amber, because this palette's glow is red.
  PaintExhaust(cell, {40.0f, 10.0f}, 4.0f, 5.0f, Rgb{255, 190, 80});
  PaintExhaust(cell, {24.0f, 10.0f}, 4.0f, 5.0f, Rgb{255, 190, 80});
  const Mask hull = Symmetric(cell, {{32.0f, 5.0f},
                                     {37.0f, 6.0f},
                                     {44.0f, 12.0f},
                                     {58.0f, 37.0f},
                                     {57.0f, 45.0f},
                                     {42.0f, 45.0f},
                                     {37.0f, 55.0f},
                                     {32.0f, 58.0f}});
  PaintPart(cell, hull, Armour(look.hull, 48.0f));
  Groove(cell, hull, 3.0f);
  // Every point lies right of 32.5, so this gives a separate stripe on each side.
  const Mask stripes = Symmetric(cell, {{46.0f, 22.0f}, {50.0f, 29.0f}, {44.0f, 32.0f}, {41.5f, 26.0f}});
  PaintPart(cell, stripes, Armour(look.trim, 16.0f));
  PanelLine(cell, hull, {44.0f, 40.0f}, {55.0f, 40.0f});
  PanelLine(cell, hull, {20.0f, 40.0f}, {9.0f, 40.0f});
  const Point turret{32.0f, 29.0f};
  // Six ports spaced 60 degrees apart.
  for (const float angle : {90.0f, 30.0f, 150.0f, 210.0f, 270.0f, 330.0f}) {
    // Each port gets its own mask and is painted on its own, so each is shaded separately.
    Mask port = MaskFor(cell);
    // Each port runs from radius 9 to 15. The turret base (radius 10.5) is painted next over its
    // inner end, leaving 4.5 pixels showing.
    AddLine(port, Polar(turret, 9.0f, angle), Polar(turret, 15.0f, angle), 3.4f);
    PaintPart(cell, port, Gunmetal(look.metal, 20.0f));
  }
  PaintPart(cell, Circle(cell, turret, 10.5f), Material{look.metal, 3.0f, 0.45f, Relief::Dome, 0.0f});
  PaintPart(cell, Circle(cell, turret, 6.5f), Material{look.trim, 2.0f, 0.4f, Relief::Dome, 0.0f});
  PaintEye(cell, turret, 2.6f, 2.6f, look.glow);
}

// Three heavies: a crimson claw cruiser, a purple ring saucer, a cobalt cross-shaped
// gunboat. The cruiser shares its colours with the small crimson gunship but none of its
// lines: a broad armoured manta hull with two claws reaching forward, a dark dome and a
// turret either side of it, where the gunship has a slim hull, side wings and nacelles.
void PaintCruiser(Canvas& cell) {
  const Hostile& look = kCrimson;
  // The flames at 38 and 58 mirror each other about x = 48 in the 96-wide cell.
  for (const float x : {38.0f, 58.0f}) PaintExhaust(cell, {x, 12.0f}, 7.0f, 7.0f, look.glow);
  // The boxes span x 53 to 63 and 33 to 43.
  const Mask engines = BoxPair(cell, 53.0f, 9.0f, 63.0f, 24.0f);
  PaintPart(cell, engines, Gunmetal(look.metal, 40.0f));
  PaintVents(cell, engines, {55.0f, 12.0f}, 3, 2.5f, 8.0f);
  PaintVents(cell, engines, {35.5f, 12.0f}, 3, 2.5f, 8.0f);
  // The claws, with a cannon in each tip.
  const Mask claws = Symmetric(
      cell, {{70.0f, 50.0f}, {84.0f, 52.0f}, {88.0f, 62.0f}, {84.0f, 84.0f}, {78.0f, 89.0f}, {74.0f, 80.0f}, {70.0f, 66.0f}});
  // The claw cannons at x = 80 and 16 mirror each other. They are painted before the claws, so
  // only their muzzles past the claw tips show.
  PaintBarrel(cell, {80.0f, 78.0f}, 92.0f, 4.0f, look.metal);
  PaintBarrel(cell, {16.0f, 78.0f}, 92.0f, 4.0f, look.metal);
  PaintPart(cell, claws, Armour(look.trim, 40.0f));
  // 96 - 74 = 22 and 96 - 85 = 11 mirror the right line.
  PanelLine(cell, claws, {74.0f, 64.0f}, {85.0f, 64.0f});
  PanelLine(cell, claws, {22.0f, 64.0f}, {11.0f, 64.0f});
  const Mask hull = Symmetric(cell, {{48.0f, 16.0f},
                                     {60.0f, 18.0f},
                                     {76.0f, 26.0f},
                                     {90.0f, 42.0f},
                                     {91.0f, 54.0f},
                                     {80.0f, 60.0f},
                                     {66.0f, 64.0f},
                                     {58.0f, 78.0f},
                                     {48.0f, 86.0f}});
  PaintPart(cell, hull, Armour(content::Mix(look.hull, Rgb{255, 255, 255}, 0.08f), 70.0f));
  Groove(cell, hull, 4.0f);
  // Pale armour along the leading edge of the manta, with dark slats.
  const Mask brow = Symmetric(cell, {{70.0f, 30.0f}, {86.0f, 43.0f}, {87.0f, 51.0f}, {78.0f, 54.0f}, {68.0f, 40.0f}});
  DropShadow(cell, brow, 1, 2);
  PaintPart(cell, brow, Armour(kBone, 24.0f));
  for (int i = 0; i < 3; ++i) {
    // The right slats fan out as i grows: i = 0 runs from (72,36) to (78,48) and i = 2 from
    // (80,42) to (84,48). The left line subtracts the same offsets, so 24 = 96 - 72.
    PanelLine(cell, brow, {72.0f + 4.0f * i, 36.0f + 3.0f * i}, {78.0f + 3.0f * i, 48.0f});
    PanelLine(cell, brow, {24.0f - 4.0f * i, 36.0f + 3.0f * i}, {18.0f - 3.0f * i, 48.0f});
  }
  for (const float side : {1.0f, -1.0f}) {
    // The value 96 is this cell's width: on the second pass at(v) = 96 - v, so the lamp at 88
    // mirrors to 8.
    const float x = side > 0.0f ? 0.0f : 96.0f;
    const auto at = [&](float value) { return side > 0.0f ? value : x - value; };
    // Rivets run from (60,24) to (74,32) and, mirrored, from (36,24) to (22,32).
    PaintRivets(cell, hull, {at(60.0f), 24.0f}, {at(74.0f), 32.0f}, 4);
    Lamp(cell, {at(88.0f), 50.0f}, 1.4f, look.glow);
  }
  // The prow: a bone wedge with the main gun.
  const Mask prow = Symmetric(cell, {{48.0f, 62.0f}, {56.0f, 64.0f}, {54.0f, 76.0f}, {48.0f, 83.0f}});
  DropShadow(cell, prow, 1, 2);
  PaintPart(cell, prow, Armour(kBone, 20.0f));
  // The main gun is painted after the prow and runs from y 74 down to 93.
  PaintBarrel(cell, {48.0f, 74.0f}, 93.0f, 4.6f, look.metal);
  // The dark dome between the two turrets, and its slit windows.
  const Mask dome = Ellipse(cell, {48.0f, 40.0f}, 10.0f, 13.0f);
  DropShadow(cell, dome, 2, 3);
  PaintPart(cell, dome, Material{look.trim, 4.0f, 0.55f, Relief::Dome, 0.0f, 0.0f});
  // The dome spans y 27 to 53, so this box (y 46 to 48.5) puts the windows in its lower part.
  const Mask windows = Box(cell, 42.0f, 46.0f, 54.0f, 48.5f);
  PaintEnergy(cell, windows, {{0.0f, content::Scale(look.glow, 0.7f)}, {1.0f, Rgb{255, 250, 210}}}, 1.2f);
  PanelLine(cell, dome, {48.0f, 27.0f}, {48.0f, 42.0f});
  // The turrets at x = 27 and 69 mirror each other about 48. Each turret's barrels reach from y 44
  // down to about 60.
  PaintTurret(cell, {27.0f, 44.0f}, 8.5f, look);
  PaintTurret(cell, {69.0f, 44.0f}, 8.5f, look);
  PaintEye(cell, {48.0f, 58.0f}, 4.0f, 2.6f, look.glow);
}

void PaintRingSaucer(Canvas& cell) {
  const Hostile& look = kPurple;
  // The centre sits at y = 46, so with teeth reaching radius 43 the saucer spans y 3 to 89.
  const Point centre{48.0f, 46.0f};
  // Each flame is centred on a pylon: 60 in 56 to 64, and 36 in 32 to 40.
  for (const float x : {36.0f, 60.0f}) PaintExhaust(cell, {x, 12.0f}, 5.0f, 6.0f, look.glow);
  const Mask pylons = BoxPair(cell, 56.0f, 11.0f, 64.0f, 30.0f);
  PaintPart(cell, pylons, Gunmetal(look.metal, 40.0f));
  Mask rim = MaskFor(cell);
  AddCircle(rim, centre, 40.0f);
  // The eight teeth sit at 22.5 + 45·i degrees, so none falls on an axis.
  for (int i = 0; i < 8; ++i) {
    const float at = 45.0f * i + 22.5f;
    // Each tooth is a trapezoid 18 degrees wide at radius 38 and 10 degrees wide at 43, standing 3
    // pixels beyond the radius-40 rim.
    content::AddPolygon(rim, {Polar(centre, 38.0f, at - 9.0f), Polar(centre, 43.0f, at - 5.0f),
                              Polar(centre, 43.0f, at + 5.0f), Polar(centre, 38.0f, at + 9.0f)});
  }
  // The rim mask is a full disc, so trim covers the whole interior. After the emitter and the
  // radius-26 disc are painted, trim still shows between radii 26 and 28 and from 33 to 40.
  PaintPart(cell, rim, Armour(look.trim, 60.0f));
  Mask emitter = MaskFor(cell);
  // The emitter is a band between radii 28 and 33.
  AddRing(emitter, centre, 33.0f, 28.0f);
  OutlineWith(cell, emitter, Rgb{40, 10, 50});
  PaintEnergy(cell, emitter, {{0.0f, Rgb{150, 30, 140}}, {0.5f, look.glow}, {1.0f, Rgb{255, 230, 250}}}, 2.5f);
  PaintPart(cell, Circle(cell, centre, 26.0f), Material{look.hull, 5.0f, 0.4f, Relief::Bevel, 0.0f});
  for (int i = 0; i < 6; ++i) {
    // The spokes run from radius 14 to 24 every 60 degrees and are clipped to the radius-26 disc.
    PanelLine(cell, Circle(cell, centre, 26.0f), Polar(centre, 14.0f, 60.0f * i), Polar(centre, 24.0f, 60.0f * i));
  }
  PaintPart(cell, Circle(cell, centre, 13.0f), Material{look.metal, 3.0f, 0.6f, Relief::Dome, 0.0f});
  PaintEye(cell, centre, 5.0f, 5.0f, look.glow);
}

void PaintCrossGunboat(Canvas& cell) {
  const Hostile& look = kCobalt;
  const Point centre{48.0f, 48.0f};
  // One flame sits on the centre line at the top of the cross's stem.
  PaintExhaust(cell, {48.0f, 10.0f}, 6.0f, 6.0f, look.glow);
  const Mask arms = Symmetric(cell, {{48.0f, 9.0f},
                                     {55.0f, 10.0f},
                                     {56.0f, 38.0f},
                                     {84.0f, 40.0f},
                                     {89.0f, 48.0f},
                                     {84.0f, 56.0f},
                                     {56.0f, 58.0f},
                                     {55.0f, 82.0f},
                                     {48.0f, 88.0f}});
  PaintPart(cell, arms, Armour(look.hull, 60.0f));
  Groove(cell, arms, 4.0f);
  // The vertical lines at 62 and 34 (96 - 62) cross the side arms. The horizontal lines at y 66
  // and 28 cross the stem below and above the hub.
  PanelLine(cell, arms, {62.0f, 41.0f}, {62.0f, 55.0f});
  PanelLine(cell, arms, {34.0f, 41.0f}, {34.0f, 55.0f});
  PanelLine(cell, arms, {41.0f, 66.0f}, {55.0f, 66.0f});
  PanelLine(cell, arms, {41.0f, 28.0f}, {55.0f, 28.0f});
  // The pods span x 72 to 84 and 12 to 24.
  const Mask pods = BoxPair(cell, 72.0f, 36.0f, 84.0f, 60.0f);
  PaintPart(cell, pods, Armour(kBone, 30.0f));
  PaintVents(cell, pods, {74.5f, 40.0f}, 4, 2.2f, 8.0f);
  // Four slits 2.2 apart run from 74.5 to 81.1 on the right, and 96 - 81.1 = 14.9 mirrors them.
  PaintVents(cell, pods, {14.9f, 40.0f}, 4, 2.2f, 8.0f);
  // These barrels start at y 58, inside the pods (which end at 60), and are painted over them. The
  // axis barrel reaches past the stem's tip at y 88.
  PaintBarrel(cell, {78.0f, 58.0f}, 70.0f, 4.0f, look.metal);
  PaintBarrel(cell, {18.0f, 58.0f}, 70.0f, 4.0f, look.metal);
  PaintBarrel(cell, {48.0f, 78.0f}, 91.0f, 4.0f, look.metal);
  Mask hub = MaskFor(cell);
  content::AddPolygon(hub, Regular(centre, 17.0f, 8, 22.5f));
  PaintPart(cell, hub, Armour(look.trim, 40.0f));
  PaintPart(cell, Circle(cell, centre, 11.0f), Material{look.metal, 3.0f, 0.55f, Relief::Dome, 0.0f});
  PaintEye(cell, centre, 4.0f, 4.0f, look.glow);
  // The lamps sit on the diagonals at radius 14, between the radius-11 dome and the hub's edge.
  for (int i = 0; i < 4; ++i) Lamp(cell, Polar(centre, 14.0f, 90.0f * i + 45.0f), 1.3f, look.glow);
}

// The slow spiral gunner: a cobalt gun platform with four barrels around a dome.
void PaintGunPlatform(Canvas& cell) {
  const Hostile& look = kCobalt;
  const Point centre{32.0f, 32.0f};
  for (int i = 0; i < 4; ++i) {
    Mask barrel = MaskFor(cell);
    // The barrels run along the diagonals from radius 14 to 27. The base (radius 21) painted later
    // leaves only the outer 6 pixels showing.
    AddLine(barrel, Polar(centre, 14.0f, 90.0f * i + 45.0f), Polar(centre, 27.0f, 90.0f * i + 45.0f), 4.2f);
    PaintPart(cell, barrel, Gunmetal(look.metal, 30.0f));
    Mask muzzle = MaskFor(cell);
    // The muzzle is wider (5.4 against 4.2) and darker, and covers the last 3 pixels of each
    // barrel.
    AddLine(muzzle, Polar(centre, 24.5f, 90.0f * i + 45.0f), Polar(centre, 27.5f, 90.0f * i + 45.0f), 5.4f);
    PaintPart(cell, muzzle, Gunmetal(content::Scale(look.metal, 0.8f), 20.0f));
  }
  Mask base = MaskFor(cell);
  content::AddPolygon(base, Regular(centre, 21.0f, 8, 22.5f));
  PaintPart(cell, base, Armour(look.hull, 48.0f));
  for (int i = 0; i < 8; ++i)
    PanelLine(cell, base, Polar(centre, 13.0f, 45.0f * i + 22.5f), Polar(centre, 19.5f, 45.0f * i + 22.5f));
  Mask ring = MaskFor(cell);
  AddRing(ring, centre, 13.0f, 10.5f);
  PaintPart(cell, ring, Armour(look.trim, 20.0f));
  // The dome (radius 9) stops short of the ring's inner edge at 10.5, leaving a thin band of base
  // between them.
  PaintPart(cell, Circle(cell, centre, 9.0f), Material{look.metal, 3.0f, 0.6f, Relief::Dome, 0.0f});
  PaintEye(cell, centre, 3.0f, 3.0f, look.glow);
  // The lamps sit on the axes at radius 17, between the diagonal barrels.
  for (int i = 0; i < 4; ++i) Lamp(cell, Polar(centre, 17.0f, 90.0f * i), 1.3f, look.glow);
}

}  // namespace

Canvas PaintGunship(int frame, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  // Frame 0 and frame 1 select the first two designs. Any other value, negative ones included,
  // draws the turret gunship. The art uses fixed 64-pixel coordinates, while Symmetric mirrors
  // about width / 2.
  switch (frame) {
    case 0:
      PaintCannonGunship(cell);
      break;
    case 1:
      PaintBladeGunship(cell);
      break;
    default:
      PaintTurretGunship(cell);
      break;
  }
  return cell;
}

Canvas PaintHeavy(int frame, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  // Frame 0 and frame 1 select the first two designs, and any other value draws the cross gunboat.
  // The coordinates assume a 96-wide cell.
  switch (frame) {
    case 0:
      PaintCruiser(cell);
      break;
    case 1:
      PaintRingSaucer(cell);
      break;
    default:
      PaintCrossGunboat(cell);
      break;
  }
  return cell;
}

// The frame number is ignored, so every frame gets the same platform.
Canvas PaintSpiralTurret(int, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  PaintGunPlatform(cell);
  return cell;
}

}  // namespace spritegen
