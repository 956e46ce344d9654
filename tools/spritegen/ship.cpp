// The player's ship, pointing up: a white and silver hull, cyan canopy, twin engines with
// cyan exhaust. Poses: at rest (engine flicker), swinging the blade (rolled hard to the
// right, so the right wing is seen edge-on, with the left wing's edge blazing towards the
// swing, which comes round from the left, and the afterburners open) and charging the beam (an energy ball growing at the nose, wing rails
// filling up).
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/spritegen/art.h"
#include "tools/spritegen/shading.h"
#include "tools/spritegen/shapes.h"

namespace spritegen {

namespace {

constexpr float kAxis = 24.0f;

constexpr Rgb kHull{214, 221, 233};
constexpr Rgb kWing{184, 193, 210};
constexpr Rgb kNacelle{112, 124, 146};
constexpr Rgb kCanopy{40, 175, 240};
constexpr Rgb kAccent{255, 138, 36};

const Ramp kFlameRamp{
    {0.0f, Rgb{28, 70, 190}}, {0.35f, Rgb{70, 190, 255}}, {0.8f, Rgb{200, 250, 255}}, {1.0f, Rgb{255, 255, 255}}};
const Ramp kChargeRamp{
    {0.0f, Rgb{20, 90, 200}}, {0.3f, Rgb{80, 220, 255}}, {0.7f, Rgb{220, 255, 255}}, {1.0f, Rgb{255, 255, 255}}};

struct ShipLook {
  float flameLength = 4.0f;  // pixels of exhaust flame below each engine
  float chargeOrb = 0.0f;    // radius of the energy ball at the nose
  float railCharge = -1.0f;  // 0..1 glow of the wing rails, below 0 unlit
  bool bladeEdges = false;   // wing leading edges lit for the blade swing
  bool muzzleVent = false;   // the nose still glowing just after the beam left
  float roll = 1.0f;         // width of the right half against the left: below 1 the ship rolls
};

// Rolls a part: the right half of the picture is squeezed towards the centre line by
// `roll`, as a wing tipped away from the viewer is seen shorter.
Mask Rolled(const Mask& mask, float roll) {
  if (roll >= 1.0f) return mask;
  Mask rolled = mask;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      if (x + 0.5f <= kAxis) continue;
      const float from = kAxis + (x + 0.5f - kAxis) / roll - 0.5f;
      const int left = static_cast<int>(std::floor(from));
      const float t = from - left;
      const auto at = [&](int column) { return column < 0 || column >= mask.width ? 0.0f : mask.At(column, y); };
      rolled.At(x, y) = (1.0f - t) * at(left) + t * at(left + 1);
    }
  }
  return rolled;
}

// Where a point of the unrolled ship lands on the rolled one.
Point RolledPoint(Point p, float roll) { return p.x > kAxis ? Point{kAxis + (p.x - kAxis) * roll, p.y} : p; }

// A polygon given by its right half (x >= the axis), closed through its mirror image.
std::vector<Point> Symmetric(const std::vector<Point>& rightHalf) {
  std::vector<Point> outline = rightHalf;
  for (auto it = rightHalf.rbegin(); it != rightHalf.rend(); ++it) outline.push_back({2.0f * kAxis - it->x, it->y});
  return outline;
}

Mask MirroredPolygon(const Canvas& cell, const std::vector<Point>& points) {
  Mask mask = MaskFor(cell);
  content::AddPolygon(mask, points);
  MirrorAcross(mask);
  return mask;
}

Mask HullMask(const Canvas& cell) {
  Mask mask = MaskFor(cell);
  content::AddPolygon(mask, Symmetric({{24.0f, 2.0f},
                                       {25.4f, 5.0f},
                                       {26.7f, 9.5f},
                                       {27.9f, 14.5f},
                                       {28.9f, 20.5f},
                                       {29.0f, 27.0f},
                                       {28.4f, 35.0f},
                                       {26.8f, 40.0f},
                                       {24.0f, 41.6f}}));
  return mask;
}

Mask WingMask(const Canvas& cell) {
  return MirroredPolygon(cell, {{27.5f, 19.5f},
                                {33.0f, 24.5f},
                                {41.0f, 30.5f},
                                {44.2f, 33.0f},
                                {44.2f, 37.0f},
                                {38.0f, 37.6f},
                                {30.0f, 36.5f},
                                {27.5f, 33.5f}});
}

Mask FinMask(const Canvas& cell) {
  return MirroredPolygon(cell, {{41.2f, 28.0f}, {42.6f, 23.0f}, {44.2f, 27.5f}, {44.2f, 36.0f}, {41.2f, 36.0f}});
}

Mask NacelleMask(const Canvas& cell) {
  Mask mask = MaskFor(cell);
  content::AddEllipse(mask, 31.2f, 32.8f, 2.7f, 7.6f);
  MirrorAcross(mask);
  return mask;
}

Mask FlameMask(const Canvas& cell, float length) {
  Mask mask = MaskFor(cell);
  content::AddPolygon(mask, {{28.7f, 39.0f},
                             {33.7f, 39.0f},
                             {32.6f, 41.5f + length * 0.45f},
                             {31.2f, 41.0f + length},
                             {29.8f, 41.5f + length * 0.45f}});
  content::AddPolygon(mask, {{22.6f, 40.5f}, {25.4f, 40.5f}, {24.0f, 41.5f + length * 0.7f}});
  MirrorAcross(mask);
  return mask;
}

void PaintFlames(Canvas& cell, float length, float roll) {
  const Mask flame = Rolled(FlameMask(cell, length), roll);
  OutlineWith(cell, flame, Rgb{18, 40, 110});
  PaintEnergy(cell, flame, kFlameRamp, 2.2f);
}

void PaintAccents(Canvas& cell, const Mask& wing, float roll) {
  Mask stripe = MaskFor(cell);
  AddLine(stripe, {31.0f, 28.5f}, {39.5f, 33.8f}, 1.3f);
  MirrorAcross(stripe);
  stripe = Rolled(stripe, roll);
  content::Intersect(stripe, Eroded(wing, 1));
  content::PaintMask(cell, 0, 0, stripe, kAccent);
  PanelLine(cell, wing, RolledPoint({35.0f, 31.5f}, roll), RolledPoint({36.5f, 37.0f}, roll));
  PanelLine(cell, wing, {13.0f, 31.5f}, {11.5f, 37.0f});
}

void PaintHullDetail(Canvas& cell, const Mask& hull, float roll) {
  PanelLine(cell, hull, {21.0f, 30.5f}, RolledPoint({27.0f, 30.5f}, roll));
  PanelLine(cell, hull, RolledPoint({26.8f, 24.0f}, roll), RolledPoint({26.8f, 28.5f}, roll));
  PanelLine(cell, hull, {21.2f, 24.0f}, {21.2f, 28.5f});
}

void PaintCanopy(Canvas& cell, float roll) {
  Mask canopy = MaskFor(cell);
  // Rolled, the canopy turns with the hull and shows off the centre line.
  content::AddEllipse(canopy, kAxis - (1.0f - roll) * 2.5f, 17.5f, 2.3f, 4.6f);
  OutlineWith(cell, canopy, Rgb{44, 56, 80});
  PaintLit(cell, canopy, Glass(kCanopy));
}

void PaintWingEdges(Canvas& cell, const Ramp& ramp) {
  Mask edge = MaskFor(cell);
  AddLine(edge, {28.0f, 20.6f}, {43.2f, 32.6f}, 1.4f);
  MirrorAcross(edge);
  PaintEnergy(cell, edge, ramp, 1.0f);
}

// The blade swing: the left wing's leading edge blazes as a blade of light reaching past
// the wing tip, and the edge-on right wing gleams.
void PaintBladeEdge(Canvas& cell, float roll) {
  Mask blade = MaskFor(cell);
  content::AddPolygon(blade, {{19.4f, 19.6f}, {2.4f, 30.4f}, {2.4f, 33.2f}, {19.4f, 22.4f}});
  OutlineWith(cell, blade, Rgb{14, 50, 130});
  PaintEnergy(cell, blade, {{0.0f, Rgb{70, 200, 255}}, {0.6f, Rgb{210, 250, 255}}, {1.0f, Rgb{255, 255, 255}}}, 1.4f);
  Mask gleam = MaskFor(cell);
  AddLine(gleam, RolledPoint({28.0f, 21.0f}, roll), RolledPoint({43.0f, 33.0f}, roll), 1.2f);
  PaintEnergy(cell, gleam, {{0.0f, Rgb{120, 220, 255}}, {1.0f, Rgb{240, 255, 255}}}, 1.0f);
}

void PaintChargeOrb(Canvas& cell, float radius) {
  Mask orb = MaskFor(cell);
  AddCircle(orb, {kAxis, 8.0f}, radius);
  content::AddPolygon(orb, Star({kAxis, 8.0f}, radius * 1.45f, radius * 0.45f, 4, -90.0f));
  OutlineWith(cell, orb, Rgb{14, 40, 110});
  PaintEnergy(cell, orb, kChargeRamp, radius * 0.9f);
}

Canvas PaintShip(int width, int height, const ShipLook& look) {
  Canvas cell = content::MakeCanvas(width, height);
  const float roll = look.roll;
  const Mask fins = Rolled(FinMask(cell), roll);
  const Mask wings = Rolled(WingMask(cell), roll);
  const Mask nacelles = Rolled(NacelleMask(cell), roll);
  const Mask hull = Rolled(HullMask(cell), roll);

  PaintFlames(cell, look.flameLength, roll);
  PaintPart(cell, fins, Plate(kWing, 1.5f));
  PaintPart(cell, wings, Plate(kWing, 2.0f));
  PaintAccents(cell, wings, roll);
  PaintPart(cell, nacelles, Plate(kNacelle, 2.0f));
  PaintPart(cell, hull, Material{kHull, 3.0f, 0.45f, Relief::Bevel, 0.0f});
  PaintHullDetail(cell, hull, roll);
  PaintCanopy(cell, roll);
  if (look.railCharge >= 0.0f) {
    const Rgb lit = content::Mix(Rgb{30, 70, 150}, Rgb{220, 255, 255}, look.railCharge);
    PaintWingEdges(cell, {{0.0f, content::Scale(lit, 0.7f)}, {1.0f, lit}});
  }
  if (look.muzzleVent) GlowOnto(cell, {kAxis, 5.0f}, 6.0f, Rgb{120, 220, 255}, 0.9f);

  Mask body = fins;
  for (const Mask* part : {&wings, &nacelles, &hull}) content::AddMask(body, *part);
  Outline(cell, body);
  if (look.bladeEdges) PaintBladeEdge(cell, roll);
  if (look.chargeOrb > 0.0f) PaintChargeOrb(cell, look.chargeOrb);
  return cell;
}

}  // namespace

Canvas PaintShipAtRest(int frame, int width, int height) {
  constexpr float kFlicker[] = {3.5f, 5.5f, 4.5f};
  ShipLook look;
  look.flameLength = kFlicker[frame % 3];
  return PaintShip(width, height, look);
}

Canvas PaintShipBladePose(int, int width, int height) {
  ShipLook look;
  look.flameLength = 6.0f;
  look.bladeEdges = true;
  look.roll = 0.55f;
  return PaintShip(width, height, look);
}

Canvas PaintShipBeamPose(int frame, int width, int height) {
  // Frames 0 to 7 gather the charge, frame 8 is the ship just after the beam has left.
  constexpr float kOrbRadius[] = {1.2f, 1.8f, 2.4f, 3.0f, 3.6f, 4.2f, 4.8f, 5.4f, 0.0f};
  ShipLook look;
  look.flameLength = frame == 8 ? 6.0f : 3.5f + 0.25f * frame;
  look.chargeOrb = kOrbRadius[std::clamp(frame, 0, 8)];
  look.railCharge = frame == 8 ? 0.4f : frame / 7.0f;
  look.muzzleVent = frame == 8;
  return PaintShip(width, height, look);
}

}  // namespace spritegen
