// The player's weapons: the rapid shot, the blade's crescent swipe and the charge beam.
// All three are keyed and drawn unblended, so their glow is painted as solid bands of
// colour from a white core out to a deep blue rim and a dark edge.
#include <algorithm>
#include <cmath>

#include "tools/spritegen/art.h"
#include "tools/spritegen/shading.h"
#include "tools/spritegen/shapes.h"

namespace spritegen {

namespace {

constexpr Rgb kEnergyEdge{12, 32, 96};
const Ramp kCyanEnergy{
    {0.0f, Rgb{30, 100, 220}}, {0.35f, Rgb{70, 200, 255}}, {0.75f, Rgb{200, 250, 255}}, {1.0f, Rgb{255, 255, 255}}};

// Across a beam: 0 at the rim, 1 in the middle.
Rgb CyanAcross(float inside) {
  return Sample(
      {{0.0f, Rgb{30, 90, 220}}, {0.3f, Rgb{60, 190, 255}}, {0.6f, Rgb{170, 240, 255}}, {0.82f, Rgb{255, 255, 255}}},
      inside);
}

float Angle360(float dx, float dy) {
  float degrees = std::atan2(dy, dx) * 180.0f / kPi;
  if (degrees < 0.0f) degrees += 360.0f;
  return degrees;
}

// --- blade arc --------------------------------------------------------------------------
// Unrotated, the blade's leading edge points straight up from the centre; the swing turns
// clockwise, so the fading trail reaches back anticlockwise, over to the left.

constexpr float kBladeSweep = 130.0f;
constexpr float kBladeLead = 10.0f;  // the tip runs a little ahead of the blade's angle
constexpr float kBladeOuter = 45.0f;

// The crescent is thickest just behind its tip and thins out along the trail.
float BladeThickness(float behind) {
  const float t = std::clamp((behind + kBladeLead) / (kBladeSweep + kBladeLead), 0.0f, 1.0f);
  return 27.0f * std::pow(t, 0.6f) * std::pow(1.0f - t, 1.1f) / 0.331f;
}
float BladeOuter(float behind) { return kBladeOuter - 2.0f * std::max(0.0f, behind) / kBladeSweep; }

Mask BladeMask(const Canvas& cell, Point centre) {
  std::vector<Point> outline;
  constexpr int kSteps = 48;
  for (int i = 0; i <= kSteps; ++i) {
    const float behind = -kBladeLead + (kBladeSweep + kBladeLead) * i / kSteps;
    outline.push_back(Polar(centre, BladeOuter(behind), -90.0f - behind));
  }
  for (int i = kSteps; i >= 0; --i) {
    const float behind = -kBladeLead + (kBladeSweep + kBladeLead) * i / kSteps;
    outline.push_back(Polar(centre, BladeOuter(behind) - BladeThickness(behind), -90.0f - behind));
  }
  Mask mask = MaskFor(cell);
  content::AddPolygon(mask, outline);
  return mask;
}

Rgb BladeColour(Point centre, int x, int y) {
  const float dx = x + 0.5f - centre.x;
  const float dy = y + 0.5f - centre.y;
  float behind = 270.0f - Angle360(dx, dy);  // degrees behind the blade's angle
  if (behind < -180.0f) behind += 360.0f;
  if (behind > 180.0f) behind -= 360.0f;
  const float outer = BladeOuter(behind);
  const float thickness = std::max(1.0f, BladeThickness(behind));
  const float across = std::clamp((std::hypot(dx, dy) - (outer - thickness)) / thickness, 0.0f, 1.0f);
  const float age = std::clamp(behind / kBladeSweep, 0.0f, 1.0f);
  // White along the cutting edge, cyan through the body, deep blue inside and along the trail.
  Rgb colour = Sample({{0.0f, Rgb{30, 80, 210}},
                       {0.4f, Rgb{60, 190, 255}},
                       {0.72f, Rgb{180, 245, 255}},
                       {0.86f, Rgb{255, 255, 255}},
                       {1.0f, Rgb{235, 252, 255}}},
                      across);
  colour = content::Mix(colour, Rgb{30, 70, 190}, std::pow(age, 1.5f) * 0.7f);
  // Motion streaks along the swipe.
  const float streak = std::fabs(std::fmod(across * 4.0f + 0.3f, 1.0f) - 0.5f);
  if (age > 0.3f && across < 0.72f && streak < 0.1f) colour = content::Mix(colour, Rgb{150, 230, 255}, 0.5f);
  return colour;
}

// --- charge beam ------------------------------------------------------------------------

constexpr float kBeamAxis = 24.0f;
constexpr float kMuzzleY = 147.0f;

struct BeamFrame {
  float halfWidth;
  float top;    // y of the beam's tip
  float flare;  // radius of the muzzle flare
  float ringShift;
  bool breaking;  // the beam coming apart in its last frame
};

constexpr BeamFrame kBeamFrames[] = {
    {2.5f, 70.0f, 6.0f, 0.0f, false},   {6.5f, 14.0f, 9.0f, 8.0f, false},   {10.5f, 6.0f, 12.0f, 16.0f, false},
    {12.5f, 6.0f, 13.0f, 24.0f, false}, {14.0f, 5.0f, 14.0f, 32.0f, false}, {6.0f, 8.0f, 8.0f, 40.0f, true},
};

float BeamHalfWidth(const BeamFrame& frame, float y) {
  // The last frame pinches into beads as the beam comes apart.
  const float ripple = frame.breaking ? 0.55f + 0.45f * std::sin(y * 0.3f + frame.ringShift)
                                      : 1.0f + 0.1f * std::sin(y * 0.32f + frame.ringShift * 0.4f);
  const float tipTaper = std::clamp((y - frame.top) / 12.0f, 0.0f, 1.0f);
  return frame.halfWidth * ripple * std::sqrt(tipTaper);
}

Mask BeamMask(const Canvas& cell, const BeamFrame& frame) {
  Mask mask = MaskFor(cell);
  std::vector<Point> right;
  for (float y = frame.top; y <= kMuzzleY; y += 1.0f) right.push_back({kBeamAxis + BeamHalfWidth(frame, y), y});
  std::vector<Point> outline = right;
  for (auto it = right.rbegin(); it != right.rend(); ++it) outline.push_back({2.0f * kBeamAxis - it->x, it->y});
  content::AddPolygon(mask, outline);
  // Rings of energy rushing up the beam.
  for (float y = kMuzzleY - 20.0f - std::fmod(frame.ringShift, 28.0f); y > frame.top + 10.0f; y -= 28.0f) {
    content::AddEllipse(mask, kBeamAxis, y, BeamHalfWidth(frame, y) * 1.15f + 1.0f, 4.0f);
  }
  content::AddPolygon(mask, Star({kBeamAxis, kMuzzleY}, frame.flare, frame.flare * 0.35f, 4, -90.0f));
  content::AddEllipse(mask, kBeamAxis, kMuzzleY, frame.flare * 0.6f, frame.flare * 0.45f);
  return mask;
}

}  // namespace

Canvas PaintRapidShot(int, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  Mask bolt = MaskFor(cell);
  content::AddEllipse(bolt, 16.0f, 9.5f, 3.2f, 4.5f);
  content::AddPolygon(bolt, {{12.9f, 9.5f}, {19.1f, 9.5f}, {16.0f, 27.0f}});
  Mask sparks = MaskFor(cell);
  content::AddPolygon(sparks, {{12.0f, 11.0f}, {13.2f, 13.0f}, {12.6f, 19.0f}});
  MirrorAcross(sparks);
  content::AddMask(bolt, sparks);
  OutlineWith(cell, bolt, kEnergyEdge);
  PaintEnergy(cell, bolt, kCyanEnergy, 2.6f);
  return cell;
}

Canvas PaintBladeArc(int, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  const Point centre{width * 0.5f, height * 0.5f};
  const Mask blade = BladeMask(cell, centre);
  OutlineWith(cell, blade, kEnergyEdge);
  content::PaintMask(cell, 0, 0, blade, [&](int x, int y) { return BladeColour(centre, x, y); });
  return cell;
}

Canvas PaintChargeBeam(int frame, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  const BeamFrame& look = kBeamFrames[std::clamp(frame, 0, 5)];
  const Mask beam = BeamMask(cell, look);
  OutlineWith(cell, beam, kEnergyEdge);
  content::PaintMask(cell, 0, 0, beam, [&](int x, int y) {
    const float halfWidth = std::max(1.5f, BeamHalfWidth(look, y + 0.5f));
    const float across = 1.0f - std::fabs(x + 0.5f - kBeamAxis) / (halfWidth * 1.3f + 1.0f);
    const float flare = 1.0f - std::hypot(x + 0.5f - kBeamAxis, (y + 0.5f - kMuzzleY) * 1.4f) / look.flare;
    const float inside = std::clamp(std::max(across, flare * 1.3f), 0.0f, 1.0f);
    return look.breaking ? content::Scale(CyanAcross(inside * 0.75f), 0.9f) : CyanAcross(inside);
  });
  return cell;
}

}  // namespace spritegen
