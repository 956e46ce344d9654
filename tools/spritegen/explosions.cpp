// Effects the game adds onto the screen, each on black: the fireball explosion in seven
// frames, the hit flash, the large spinning flash, the shockwave ring and the wide beam band.
// Black adds nothing, so each cell is black well inside its edge; a dim fill would add a
// fog the size of the cell over the ground.
#include <algorithm>
#include <cmath>

#include "tools/spritegen/art.h"
#include "tools/spritegen/energy_field.h"
#include "tools/spritegen/shapes.h"

namespace spritegen {

namespace {

const Ramp kCoolFlash{{0.0f, Rgb{0, 0, 0}},        {0.2f, Rgb{8, 26, 80}},     {0.45f, Rgb{36, 115, 230}},
                      {0.75f, Rgb{140, 220, 255}}, {1.0f, Rgb{235, 250, 255}}, {1.3f, Rgb{255, 255, 255}}};
const Ramp kVioletFlash{{0.0f, Rgb{0, 0, 0}},        {0.2f, Rgb{45, 8, 75}},      {0.45f, Rgb{145, 40, 200}},
                        {0.72f, Rgb{235, 120, 255}}, {0.95f, Rgb{255, 220, 255}}, {1.2f, Rgb{255, 255, 255}}};
const Ramp kShockwave{{0.0f, Rgb{0, 0, 0}},
                      {0.25f, Rgb{80, 28, 0}},
                      {0.5f, Rgb{225, 110, 25}},
                      {0.8f, Rgb{255, 220, 140}},
                      {1.05f, Rgb{255, 255, 255}}};

// The fireball is drawn in flat bands of heat, like the keyed sprites around it, not as a
// soft glow: heat 1 is white, then yellow, orange, red and a dull ember red. Its clumps cool
// frame by frame, so the whole ball passes from white and yellow through orange to red,
// while a white-hot core holds through the first frames and sparks fly out ahead of it.
const Ramp kFireBands{{0.0f, Rgb{0, 0, 0}},       {0.06f, Rgb{0, 0, 0}},      {0.06f, Rgb{96, 14, 4}},
                      {0.22f, Rgb{96, 14, 4}},    {0.22f, Rgb{178, 34, 8}},   {0.38f, Rgb{178, 34, 8}},
                      {0.38f, Rgb{238, 92, 16}},  {0.54f, Rgb{238, 92, 16}},  {0.54f, Rgb{255, 160, 40}},
                      {0.7f, Rgb{255, 160, 40}},  {0.7f, Rgb{255, 222, 100}}, {0.84f, Rgb{255, 222, 100}},
                      {0.84f, Rgb{255, 250, 215}}, {0.94f, Rgb{255, 250, 215}}, {0.94f, Rgb{255, 255, 255}}};

struct FireballFrame {
  float radius;     // how far the clumps reach
  float clumpHeat;  // the heat in the middle of a clump
  float coreRadius;
  float coreHeat;
  float sparkReach;  // how far out the sparks' heads are
  float sparkHeat;
  int sparks;
};

constexpr FireballFrame kFireball[] = {
    {15.0f, 0.8f, 11.0f, 1.2f, 20.0f, 1.0f, 8},   {24.0f, 0.78f, 14.0f, 1.15f, 30.0f, 0.95f, 12},
    {31.0f, 0.7f, 13.0f, 1.05f, 37.0f, 0.85f, 12}, {35.0f, 0.6f, 10.0f, 0.9f, 41.0f, 0.72f, 10},
};

constexpr int kClumps = 9;

// Everything fades out before this radius (scaled to the cell), so a band inside the
// cell's edge stays black even where sparks fly furthest.
constexpr float kOuterReach = 42.0f;
constexpr float kFadeFrom = 36.0f;

// The last three frames: the fire has burnt out into embers flying apart and thin wisps of
// smoke curling away from the middle.
struct DyingFrame {
  float emberReach;  // how far out the embers have flown, at most
  float emberHeat;
  float emberSize;
  int embers;
  float wispReach;
  Rgb smoke;
};

constexpr DyingFrame kDying[] = {
    {33.0f, 0.56f, 2.4f, 22, 24.0f, Rgb{104, 90, 82}},
    {36.0f, 0.46f, 2.4f, 20, 30.0f, Rgb{88, 78, 72}},
    {39.5f, 0.37f, 2.0f, 15, 35.0f, Rgb{74, 66, 62}},
};
constexpr int kFirstDyingFrame = 4;
constexpr int kWisps = 5;

// Heat of one round clump: hottest in its middle, its edge broken up by noise.
float ClumpHeat(Point p, Point centre, float radius, float heat, float ragged) {
  const float distance = std::hypot(p.x - centre.x, p.y - centre.y) / radius;
  const float edge = distance * (1.0f + ragged);
  if (edge >= 1.0f) return 0.0f;
  return heat * std::pow(1.0f - edge * edge, 0.7f);
}

float Smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Multiplies the field by a window that is 1 inside kFadeFrom and 0 beyond kOuterReach.
void FadeOutwards(EnergyField& field, float scale) {
  const Point centre{field.width * 0.5f, field.height * 0.5f};
  for (int y = 0; y < field.height; ++y) {
    for (int x = 0; x < field.width; ++x) {
      const float r = std::hypot(x + 0.5f - centre.x, y + 0.5f - centre.y) / scale;
      field.At(x, y) *= Smoothstep(kOuterReach, kFadeFrom, r);
    }
  }
}

// Embers: small round sparks, hottest in the middle and falling off to black at their own
// edge, the same ones every frame flying further out as they cool.
EnergyField PaintEmbers(const DyingFrame& look, int step, int width, int height, float scale) {
  const Point centre{width * 0.5f, height * 0.5f};
  EnergyField field = MakeField(width, height);
  for (int i = 0; i < look.embers; ++i) {
    const float heading = 360.0f * content::Hash01(i, 7, 409u);
    const float out = look.emberReach * (0.3f + 0.7f * std::sqrt(content::Hash01(i, 8, 409u)));
    const float size = look.emberSize * (0.7f + 0.6f * content::Hash01(i, 9, 409u));
    const float heat = look.emberHeat * (0.75f + 0.35f * content::Hash01(i + step, 10, 409u));
    AddSpot(field, Polar(centre, out * scale, heading), (size + 0.8f) * scale, heat, 0.8f);
  }
  return field;
}

// A wisp of smoke: a thin line curling away from the middle.
void PaintWisps(Canvas& cell, const DyingFrame& look, int step, float scale) {
  const Point centre{cell.width * 0.5f, cell.height * 0.5f};
  for (int i = 0; i < kWisps; ++i) {
    const float heading = 360.0f * i / kWisps + 40.0f * content::Hash01(i, 11, 419u);
    const float curl = (i % 2 == 0 ? 1.0f : -1.0f) * (50.0f + 30.0f * content::Hash01(i, 12, 419u));
    const float from = look.wispReach * (0.35f + 0.1f * step);
    const float to = look.wispReach * (0.85f + 0.15f * content::Hash01(i, 13, 419u));
    Mask wisp = content::MakeMask(cell.width, cell.height);
    constexpr int kSegments = 8;
    for (int k = 0; k < kSegments; ++k) {
      const auto along = [&](int j) {
        const float t = static_cast<float>(j) / kSegments;
        return Polar(centre, (from + (to - from) * t) * scale, heading + curl * t);
      };
      AddLine(wisp, along(k), along(k + 1), 1.1f * scale);
    }
    for (int y = 0; y < cell.height; ++y) {
      for (int x = 0; x < cell.width; ++x) {
        Rgb& pixel = cell.At(x, y);
        if (wisp.At(x, y) >= 0.5f && pixel == content::kBlack) pixel = look.smoke;
      }
    }
  }
}

Canvas PaintDyingFire(int frame, int width, int height) {
  const int step = std::clamp(frame - kFirstDyingFrame, 0, 2);
  const DyingFrame& look = kDying[step];
  const float scale = width / 96.0f;
  EnergyField field = PaintEmbers(look, step, width, height, scale);
  FadeOutwards(field, scale);
  Canvas cell = Colourise(field, kFireBands, 0.0f, 0.0f);
  PaintWisps(cell, look, step, scale);
  return cell;
}

Canvas PaintFireball(int frame, int width, int height) {
  if (frame >= kFirstDyingFrame) return PaintDyingFire(frame, width, height);
  const FireballFrame& look = kFireball[std::clamp(frame, 0, kFirstDyingFrame - 1)];
  const Point centre{width * 0.5f, height * 0.5f};
  const float scale = width / 96.0f;
  const float spread = look.radius / 42.0f;  // 0 just after the blast, 1 fully spread
  EnergyField field = MakeField(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Point p{(x + 0.5f - centre.x) / scale, (y + 0.5f - centre.y) / scale};
      // The clumps fray as they cool, so the last frames break up into drifting embers.
      const float fray = 0.35f + 0.3f * std::max(0, frame - 3);
      const float ragged = fray * (Turbulence(p.x * 0.12f + frame * 1.7f, p.y * 0.12f, 71u) - 0.5f);
      // One clump in the middle, the others thrown out further each frame.
      float heat = ClumpHeat(p, {0.0f, 0.0f}, look.radius * (0.75f - 0.2f * spread), look.clumpHeat, ragged);
      for (int i = 0; i < kClumps; ++i) {
        const float heading = 360.0f * i / kClumps + 25.0f * content::Hash01(i, 1, 403u);
        const float out = look.radius * (0.3f + 0.35f * spread) * (0.8f + 0.4f * content::Hash01(i, 2, 403u));
        const float size = look.radius * (0.42f - 0.1f * spread) * (0.8f + 0.4f * content::Hash01(i, 3, 403u));
        const float cooling = 0.75f + 0.25f * content::Hash01(i, 4, 403u);
        heat = std::max(heat, ClumpHeat(p, Polar({0.0f, 0.0f}, out, heading), size, look.clumpHeat * cooling, ragged));
      }
      if (look.coreRadius > 0.0f)
        heat = std::max(heat, ClumpHeat(p, {0.0f, 0.0f}, look.coreRadius, look.coreHeat, ragged * 0.5f));
      field.At(x, y) = heat;
    }
  }
  // Sparks: short straight streaks, hot at the head and cooler behind, the same ones every
  // frame (some drop out) so that they seem to fly.
  for (int i = 0; i < look.sparks; ++i) {
    const float heading = 360.0f * i / look.sparks + 20.0f * content::Hash01(i, 5, 401u);
    const float reach = look.sparkReach * (0.82f + 0.18f * content::Hash01(i, 6, 401u));
    const float length = std::max(2.5f, 9.0f - 1.2f * frame);
    for (const float part : {1.0f, 0.45f}) {
      Mask streak = content::MakeMask(width, height);
      AddLine(streak, Polar(centre, (reach - length * part) * scale, heading), Polar(centre, reach * scale, heading),
              1.6f * scale);
      const float heat = look.sparkHeat * (part < 1.0f ? 1.0f : 0.75f);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          if (streak.At(x, y) >= 0.5f) field.At(x, y) = std::max(field.At(x, y), heat);
        }
      }
    }
  }
  if (frame == 0) {
    for (int i = 0; i < 4; ++i) AddRay(field, centre, 45.0f + 90.0f * i, 24.0f * scale, 4.0f * scale, 0.9f);
  }
  FadeOutwards(field, scale);
  return Colourise(field, kFireBands, 3.0f * scale, 3.0f * scale);
}

}  // namespace

Canvas PaintExplosion(int frame, int width, int height) { return PaintFireball(frame, width, height); }

Canvas PaintLastExplosion(int, int width, int height) { return PaintFireball(6, width, height); }

Canvas PaintHitFlash(int frame, int width, int height) {
  constexpr float kCore[] = {11.0f, 13.0f, 11.0f, 8.0f, 5.5f};
  constexpr float kStrength[] = {1.7f, 1.35f, 1.0f, 0.7f, 0.42f};
  constexpr float kRay[] = {29.0f, 27.0f, 22.0f, 15.0f, 9.0f};
  const int k = std::clamp(frame, 0, 4);
  const Point centre{width * 0.5f, height * 0.5f};
  EnergyField field = MakeField(width, height);
  AddSpot(field, centre, kCore[k], kStrength[k], 1.5f);
  AddSpot(field, centre, kCore[k] * 2.2f, kStrength[k] * 0.35f, 2.0f);
  for (int i = 0; i < 4; ++i) {
    AddRay(field, centre, 90.0f * i + 10.0f, kRay[k], 5.0f, kStrength[k] * 0.9f);
    AddRay(field, centre, 90.0f * i + 55.0f, kRay[k] * 0.55f, 3.5f, kStrength[k] * 0.6f);
  }
  return Colourise(field, kCoolFlash, 3.0f, 3.0f);
}

Canvas PaintLargeFlash(int frame, int width, int height) {
  const Point centre{width * 0.5f, height * 0.5f};
  EnergyField field = MakeField(width, height);
  if (frame == 0) {
    // A star of uneven rays, so its turning shows.
    AddSpot(field, centre, 46.0f, 1.5f, 2.2f);
    AddSpot(field, centre, 120.0f, 0.35f, 2.0f);
    for (int i = 0; i < 8; ++i) {
      const bool longRay = i % 2 == 0;
      AddRay(field, centre, 45.0f * i + 8.0f, longRay ? 118.0f : 78.0f, longRay ? 18.0f : 12.0f, longRay ? 1.0f : 0.7f);
    }
    AddRingGlow(field, centre, 62.0f, 3.0f, 0.35f);
    return Colourise(field, kVioletFlash, 8.0f, 8.0f);
  }
  AddRingGlow(field, centre, 108.0f, 4.5f, 1.15f);
  AddRingGlow(field, centre, 98.0f, 12.0f, 0.3f);
  return Colourise(field, kShockwave, 8.0f, 8.0f);
}

Canvas PaintBeamBand(int, int width, int height) {
  constexpr float kFilaments[] = {0.09f, 0.17f, 0.3f, 0.44f};
  EnergyField field = MakeField(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = std::fabs(x + 0.5f - width * 0.5f) / (width * 0.5f);
      float energy = 1.5f * std::exp(-std::pow(u / 0.05f, 2.0f)) + 0.75f * std::exp(-std::pow(u / 0.2f, 2.0f)) +
                     0.28f * std::exp(-std::pow(u / 0.5f, 2.0f));
      for (const float filament : kFilaments) energy += 0.22f * std::exp(-std::pow((u - filament) / 0.008f, 2.0f));
      field.At(x, y) = energy;
    }
  }
  return Colourise(field, kVioletFlash, 14.0f, 0.0f);
}

}  // namespace spritegen
