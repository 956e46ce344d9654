// Light for cells the game adds onto the screen: a field of energy built from spots, rays
// and rings, coloured through a ramp that starts at black. Black adds nothing, so every
// such cell fades to black before its border.
#pragma once

#include <vector>

#include "tools/spritegen/shading.h"

namespace spritegen {

struct EnergyField {
  int width = 0;
  int height = 0;
  std::vector<float> energy;
  float& At(int x, int y) { return energy[static_cast<size_t>(y) * width + x]; }
  float At(int x, int y) const { return energy[static_cast<size_t>(y) * width + x]; }
};

EnergyField MakeField(int width, int height);

// strength x (1 - distance / radius) ^ falloff
void AddSpot(EnergyField& field, Point centre, float radius, float strength, float falloff = 2.0f);
// A tapering streak from `from` along `degrees`, `width` across at its base.
void AddRay(EnergyField& field, Point from, float degrees, float length, float width, float strength);
// A ring of gaussian cross-section.
void AddRingGlow(EnergyField& field, Point centre, float radius, float width, float strength);

// Colours the field; energy fades out over `fadeX` pixels at the left and right border and
// `fadeY` at the top and bottom, so the outermost pixels are black.
Canvas Colourise(const EnergyField& field, const Ramp& ramp, float fadeX, float fadeY);

// Fractal noise in 0..1, a few octaves of value noise.
float Turbulence(float x, float y, uint32_t seed);

}  // namespace spritegen
