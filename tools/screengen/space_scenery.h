// Deep-space scenery for the title and select screens: a graded sky, nebula clouds,
// stars, and a planet's limb with its atmosphere and a rising sun.
#pragma once

#include <cstdint>

#include "tools/screengen/paint.h"

namespace screens {

struct SkyColours {
  Rgb top;
  Rgb bottom;
};
void PaintSky(Canvas& canvas, Rect rect, SkyColours colours);

// Soft clouds of two colours, densest along a band through the rect.
struct NebulaLook {
  Rgb warm;
  Rgb cool;
  float strength;
  uint32_t seed;
};
void PaintNebula(Canvas& canvas, Rect rect, const NebulaLook& look);

// Faint dust stars, brighter stars and a few with cross-shaped glints.
void PaintStars(Canvas& canvas, Rect rect, uint32_t seed, float density);

struct PlanetLook {
  float cx;
  float cy;
  float radius;
  Rgb surfaceLit;    // the thin sunlit crescent at the limb
  Rgb surfaceNight;  // the body of the planet
  Rgb atmosphere;
  float sunX;  // where the sun breaks over the limb
};
void PaintPlanet(Canvas& canvas, const PlanetLook& look);

// A bright star with a soft halo and a horizontal lens streak.
void PaintSunFlare(Canvas& canvas, float cx, float cy, float size, Rgb colour);

}  // namespace screens
