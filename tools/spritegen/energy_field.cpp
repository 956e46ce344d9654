/*
 * Builds an energy field as a flat float grid and fills it by adding spots, tapering rays and
 * gaussian rings, which all sum into the same cells. Colourise then turns energy into colour
 * through a ramp and scales it down near the borders. A field must come from MakeField, so its
 * vector holds width × height zeros before anything is added. Turbulence stands apart: it layers
 * octaves of value noise for callers that want ragged values.
 */
#include "tools/spritegen/energy_field.h"

#include <algorithm>
#include <cmath>

#include "tools/spritegen/shapes.h"

namespace spritegen {

namespace {

// Cubic ease of x between the two edges, clamped to 0..1; edge0 may be greater than edge1, which
// reverses it.
float Smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// A fade of zero or less turns the fade off. Otherwise a pixel whose centre is half a pixel from
// the border gets 0, and one `fade` or more away gets 1. With fade 3, the border pixel is 0 and a
// pixel at 1.5 gets 0.352.
float BorderFade(float distance, float fade) { return fade <= 0.0f ? 1.0f : Smoothstep(0.5f, fade, distance); }

}  // namespace

EnergyField MakeField(int width, int height) {
  EnergyField field;
  field.width = width;
  field.height = height;
  // Starts at zero so that every Add call below only accumulates.
  field.energy.assign(static_cast<size_t>(width) * height, 0.0f);
  return field;
}

void AddSpot(EnergyField& field, Point centre, float radius, float strength, float falloff) {
  // Loops only over the spot's bounding box, clamped to the field. It starts one pixel low and
  // stops two pixels high so that truncating the float bounds cannot drop an edge pixel.
  const int x0 = std::max(0, static_cast<int>(centre.x - radius) - 1);
  const int x1 = std::min(field.width, static_cast<int>(centre.x + radius) + 2);
  const int y0 = std::max(0, static_cast<int>(centre.y - radius) - 1);
  const int y1 = std::min(field.height, static_cast<int>(centre.y + radius) + 2);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Distance is measured from pixel centres and scaled so the rim is 1. With falloff 2, a
      // pixel halfway out gets strength × 0.25.
      const float distance = std::hypot(x + 0.5f - centre.x, y + 0.5f - centre.y) / radius;
      if (distance < 1.0f) field.At(x, y) += strength * std::pow(1.0f - distance, falloff);
    }
  }
}

// Scans the whole field rather than a bounding box. Each pixel is split into its distance along
// the ray (`along`) and its distance off the ray's axis (`across`).
void AddRay(EnergyField& field, Point from, float degrees, float length, float width, float strength) {
  const float radians = degrees * kPi / 180.0f;
  const float ux = std::cos(radians);
  const float uy = std::sin(radians);
  for (int y = 0; y < field.height; ++y) {
    for (int x = 0; x < field.width; ++x) {
      const float px = x + 0.5f - from.x;
      const float py = y + 0.5f - from.y;
      const float along = px * ux + py * uy;
      // Pixels behind the start or past the tip get nothing.
      if (along < 0.0f || along > length) continue;
      const float across = std::fabs(-px * uy + py * ux);
      // The half-width tapers from width/2 + 0.35 at the base to 0.35 at the tip, so the tip never
      // narrows to zero. With width 5 and length 29, halfway along gives 1.6.
      const float halfWidth = 0.5f * width * (1.0f - along / length) + 0.35f;
      if (across >= halfWidth) continue;
      const float fade = 1.0f - along / length;
      // Brightness falls with the square of the remaining length and linearly across. Halfway
      // along on the axis this gives strength × 0.25.
      field.At(x, y) += strength * fade * fade * (1.0f - across / halfWidth);
    }
  }
}

void AddRingGlow(EnergyField& field, Point centre, float radius, float width, float strength) {
  for (int y = 0; y < field.height; ++y) {
    for (int x = 0; x < field.width; ++x) {
      // Offset is the signed distance from the ring's radius, in units of `width`.
      const float offset = (std::hypot(x + 0.5f - centre.x, y + 0.5f - centre.y) - radius) / width;
      // Beyond 3.5 widths the gaussian is below about 5e-6, so those pixels are skipped.
      if (std::fabs(offset) < 3.5f) field.At(x, y) += strength * std::exp(-offset * offset);
    }
  }
}

Canvas Colourise(const EnergyField& field, const Ramp& ramp, float fadeX, float fadeY) {
  Canvas cell = content::MakeCanvas(field.width, field.height, content::kBlack);
  for (int y = 0; y < field.height; ++y) {
    // fromTop is the distance from the pixel centre to the nearer of the top and bottom borders;
    // fromSide does the same for the sides.
    const float fromTop = std::min(y + 0.5f, field.height - 0.5f - y);
    for (int x = 0; x < field.width; ++x) {
      const float fromSide = std::min(x + 0.5f, field.width - 0.5f - x);
      // Both fades multiply the energy before the ramp lookup, so a corner is dimmed by both
      // fades.
      const float energy = field.At(x, y) * BorderFade(fromSide, fadeX) * BorderFade(fromTop, fadeY);
      cell.At(x, y) = content::SafeColour(Sample(ramp, energy));
    }
  }
  return cell;
}

float Turbulence(float x, float y, uint32_t seed) {
  float sum = 0.0f;
  float amplitude = 0.5f;
  float total = 0.0f;
  for (int octave = 0; octave < 4; ++octave) {
    // Each octave draws from its own seed, offset by 977, so the layers do not repeat one another.
    sum += amplitude * content::ValueNoise(x, y, seed + octave * 977u);
    total += amplitude;
    // The frequency rises by 2.03 each octave while the weight halves.
    x *= 2.03f;
    y *= 2.03f;
    amplitude *= 0.5f;
  }
  // Dividing by the summed weights (0.9375 for four octaves) keeps the result a weighted average
  // of the noise values, in their own range.
  return sum / total;
}

}  // namespace spritegen
