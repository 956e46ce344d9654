// Lighting and finishing for keyed sprites: parts are lit from the top left by the depth of
// each pixel inside its part (a rounded rim, or a dome), then outlined in near-black blue.
// Glowing parts are coloured by the same depth along a colour ramp.
#pragma once

#include <vector>

#include "tools/spritegen/art.h"

namespace spritegen {

constexpr Rgb kOutline{16, 20, 32};

enum class Relief { Bevel, Dome, Flat };

struct Material {
  Rgb base;
  float bevel = 2.0f;   // width of the rounded rim, pixels
  float gloss = 0.35f;  // strength of the white highlight
  Relief relief = Relief::Bevel;
  float grain = 0.0f;  // strength of a fine surface noise
  float swell = 0.0f;  // how much the whole part bulges (0 flat top, 1 fully rounded)
};

Material Plate(Rgb base, float bevel = 2.0f);
Material Glass(Rgb base);  // a glossy dome

struct RampStop {
  float at;
  Rgb colour;
};
using Ramp = std::vector<RampStop>;
Rgb Sample(const Ramp& ramp, float at);

// Distance of every pixel inside the mask to its edge (0 outside), in pixels.
std::vector<float> DepthInside(const Mask& mask);

void PaintLit(Canvas& cell, const Mask& part, const Material& material);
// Outline first, so the part reads as a separate piece over what lies under it.
void PaintPart(Canvas& cell, const Mask& part, const Material& material);
void Outline(Canvas& cell, const Mask& shape);
// A one-pixel ring just outside the shape, fully painted (no soft edge onto the key).
void OutlineWith(Canvas& cell, const Mask& shape, Rgb colour);

// Colours the mask by depth: ramp at 0 on the edge, ramp at 1 at `depth` pixels inside.
void PaintEnergy(Canvas& cell, const Mask& part, const Ramp& ramp, float depth);

// Finishing touches, all applied only over pixels already painted.
void Darken(Canvas& cell, const Mask& area, float factor);
void PanelLine(Canvas& cell, const Mask& within, Point from, Point to);
// A groove running parallel to the part's edge, `inset` pixels in.
void Groove(Canvas& cell, const Mask& part, float inset);
void DropShadow(Canvas& cell, const Mask& part, int dx, int dy, float factor = 0.55f);
void GlowOnto(Canvas& cell, Point centre, float radius, Rgb colour, float strength = 1.0f);
// A round light: dark rim, coloured body, white-hot centre.
void Lamp(Canvas& cell, Point centre, float radius, Rgb colour);

}  // namespace spritegen
