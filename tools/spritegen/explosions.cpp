// Effects the game adds onto the screen, each on black: the fireball explosion in seven
// frames, the hit flash, the large spinning flash, the shockwave ring and the wide beam band.
#include <algorithm>
#include <cmath>

#include "tools/spritegen/art.h"
#include "tools/spritegen/energy_field.h"
#include "tools/spritegen/shapes.h"

namespace spritegen {

namespace {

const Ramp kFire{{0.0f, Rgb{0, 0, 0}},       {0.12f, Rgb{50, 6, 0}},    {0.32f, Rgb{160, 35, 4}},
                 {0.55f, Rgb{250, 110, 18}}, {0.8f, Rgb{255, 195, 70}}, {1.05f, Rgb{255, 243, 190}},
                 {1.35f, Rgb{255, 255, 255}}};
const Ramp kCoolFlash{{0.0f, Rgb{0, 0, 0}},        {0.2f, Rgb{8, 26, 80}},     {0.45f, Rgb{36, 115, 230}},
                      {0.75f, Rgb{140, 220, 255}}, {1.0f, Rgb{235, 250, 255}}, {1.3f, Rgb{255, 255, 255}}};
const Ramp kVioletFlash{{0.0f, Rgb{0, 0, 0}},        {0.2f, Rgb{45, 8, 75}},      {0.45f, Rgb{145, 40, 200}},
                        {0.72f, Rgb{235, 120, 255}}, {0.95f, Rgb{255, 220, 255}}, {1.2f, Rgb{255, 255, 255}}};
const Ramp kShockwave{{0.0f, Rgb{0, 0, 0}},
                      {0.25f, Rgb{80, 28, 0}},
                      {0.5f, Rgb{225, 110, 25}},
                      {0.8f, Rgb{255, 220, 140}},
                      {1.05f, Rgb{255, 255, 255}}};

struct FireballFrame {
  float radius;
  float intensity;
  float hollow;  // where the brightest shell sits, 0 (centre) to 1 (rim)
  float ragged;  // how much the noise breaks the fireball up
  int embers;    // flying sparks around it
};

constexpr FireballFrame kFireball[] = {
    {17.0f, 1.7f, 0.0f, 0.2f, 0},   {27.0f, 1.55f, 0.0f, 0.35f, 8}, {34.0f, 1.35f, 0.1f, 0.5f, 10},
    {39.0f, 1.1f, 0.3f, 0.6f, 10},  {42.0f, 0.85f, 0.45f, 0.7f, 8}, {44.0f, 0.6f, 0.58f, 0.8f, 6},
    {45.0f, 0.38f, 0.68f, 0.9f, 4},
};

float Shell(float u, float hollow) {
  const float width = std::max(0.05f, 1.0f - hollow);
  const float t = std::clamp(1.0f - std::fabs(u - hollow) / width, 0.0f, 1.0f);
  return std::pow(t, 1.4f);
}

Canvas PaintFireball(int frame, int width, int height) {
  const FireballFrame& look = kFireball[std::clamp(frame, 0, 6)];
  const Point centre{width * 0.5f, height * 0.5f};
  EnergyField field = MakeField(width, height);
  const float scale = width / 96.0f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float px = (x + 0.5f - centre.x) / scale;
      const float py = (y + 0.5f - centre.y) / scale;
      const float billow = Turbulence(px * 0.09f + 11.0f, py * 0.09f + 5.0f, 71u);
      const float u = std::hypot(px, py) / look.radius * (1.0f + 0.6f * look.ragged * (billow - 0.5f));
      if (u >= 1.0f) continue;
      const float grain = Turbulence(px * 0.11f + frame * 3.1f, py * 0.11f, 19u);
      const float texture = (1.0f - look.ragged) + look.ragged * 2.0f * grain * grain * 1.6f;
      field.At(x, y) = look.intensity * Shell(u, look.hollow) * texture;
    }
  }
  // Embers thrown outwards, the same ones in every frame so they seem to fly.
  for (int i = 0; i < look.embers; ++i) {
    const float heading = 360.0f * content::Hash01(i, 3, 401u);
    const float distance = look.radius * (0.75f + 0.35f * content::Hash01(i, 5, 401u));
    AddSpot(field, Polar(centre, distance * scale, heading), 2.6f * scale, look.intensity * 0.9f, 1.2f);
  }
  if (frame == 0) {
    for (int i = 0; i < 6; ++i) AddRay(field, centre, 30.0f + 60.0f * i, 30.0f * scale, 5.0f * scale, 0.9f);
  }
  return Colourise(field, kFire, 7.0f * scale, 7.0f * scale);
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
