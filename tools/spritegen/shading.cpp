/*
 * Turns part masks into shaded pixels. DepthInside gives each covered pixel its distance to the
 * mask edge. Heights reshapes that depth into a height field chosen by the material's relief,
 * optionally adding a blurred bulge. PaintLit turns the slopes of that field into normals and
 * lights them with a fixed key light, a highlight and a blue bounce light. PaintEnergy feeds the
 * same depth into a colour ramp. The finishing helpers change only pixels that are not key green,
 * mostly through Darken.
 */
#include "tools/spritegen/shading.h"

#include <algorithm>
#include <cmath>

#include "tools/spritegen/shapes.h"

namespace spritegen {

namespace {

struct Vector3 {
  float x, y, z;
};

// Callers in this file pass only nonzero constants or normals whose z is 1, so the length is never
// zero here.
Vector3 Normalised(Vector3 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / length, v.y / length, v.z / length};
}

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Light comes from the upper left (negative x, negative y with y running down) and out of the
// screen (positive z).
const Vector3 kLight = Normalised({-0.5f, -0.7f, 0.65f});
// The light direction plus the view direction (0, 0, 1), normalised: the halfway vector for the
// specular term.
const Vector3 kHalfway = Normalised({kLight.x, kLight.y, kLight.z + 1.0f});
const Vector3 kBounce = Normalised({0.6f, 0.8f, 0.2f});
constexpr Rgb kBounceColour{70, 110, 190};

// Adds 0.5 before truncating so values round, and clamps to 0..255; for example 254.6 becomes 255
// and -3 becomes 0.
uint8_t Channel(float value) { return static_cast<uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)); }

// Box blur of radius r along rows then columns, twice: smooths the ridges that a distance
// field leaves along the middle of a shape.
void Smooth(std::vector<float>& values, int width, int height, int radius) {
  std::vector<float> buffer(values.size());
  // Even passes blur rows and odd passes blur columns. The swap after each pass leaves the newest
  // result in `values`, so four passes end with the result in place.
  for (int pass = 0; pass < 4; ++pass) {
    const bool rows = pass % 2 == 0;
    const int length = rows ? width : height;
    const int lines = rows ? height : width;
    for (int line = 0; line < lines; ++line) {
      for (int i = 0; i < length; ++i) {
        float sum = 0.0f;
        for (int k = -radius; k <= radius; ++k) {
          // Clamping the index repeats the border value instead of reading past the end of the
          // line.
          const int j = std::clamp(i + k, 0, length - 1);
          sum += rows ? values[static_cast<size_t>(line) * width + j] : values[static_cast<size_t>(j) * width + line];
        }
        (rows ? buffer[static_cast<size_t>(line) * width + i] : buffer[static_cast<size_t>(i) * width + line]) =
            sum / (2 * radius + 1);
      }
    }
    values.swap(buffer);
  }
}

// Adds the blurred bulge to the heights of the part, blurring only the box around the part.
void AddSmoothedBulge(std::vector<float>& heights, const std::vector<float>& bulge, const Mask& mask, float swell,
                      int radius) {
  // Starts inverted, so the first covered pixel sets all four bounds.
  int x0 = mask.width, y0 = mask.height, x1 = -1, y1 = -1;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      if (mask.At(x, y) <= 0.0f) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  // No covered pixel was found, so there is nothing to add.
  if (x1 < 0) return;
  // Each of the two blur rounds reaches `radius` pixels outward, so the box is widened enough that
  // blurring near the part samples the zero bulge around it. For example, radius 3 gives a margin
  // of 7.
  const int margin = 2 * radius + 1;
  x0 = std::max(0, x0 - margin);
  y0 = std::max(0, y0 - margin);
  x1 = std::min(mask.width - 1, x1 + margin);
  y1 = std::min(mask.height - 1, y1 + margin);
  const int width = x1 - x0 + 1;
  const int height = y1 - y0 + 1;
  std::vector<float> box(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      box[static_cast<size_t>(y) * width + x] = bulge[static_cast<size_t>(y + y0) * mask.width + x + x0];
  }
  Smooth(box, width, height, radius);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t at = static_cast<size_t>(y + y0) * mask.width + x + x0;
      // Blur that spread outside the part is dropped; only covered pixels gain height.
      if (mask.coverage[at] > 0.0f) heights[at] += swell * box[static_cast<size_t>(y) * width + x];
    }
  }
}

std::vector<float> Heights(const Mask& mask, const Material& material) {
  std::vector<float> depth = DepthInside(mask);
  // At least 1, so the division below stays bounded for very thin parts.
  const float deepest = std::max(1.0f, *std::max_element(depth.begin(), depth.end()));
  std::vector<float> bulge(depth.size(), 0.0f);
  for (size_t i = 0; i < depth.size(); ++i) {
    float& d = depth[i];
    if (d <= 0.0f) continue;
    // A parabola in the distance from the rim. With deepest 8 and d 4, fromRim is 0.5 and the
    // bulge is 8 × 0.75 = 6; it is 0 at the rim and `deepest` at the centre.
    const float fromRim = 1.0f - d / deepest;
    bulge[i] = deepest * (1.0f - fromRim * fromRim);
    switch (material.relief) {
      case Relief::Flat:
        d = 0.0f;
        break;
      case Relief::Bevel: {
        // Rises along a quarter sine over the first `bevel` pixels, then stays flat at `bevel`.
        // With bevel 2 and d 1 the height is 2·sin(π/4) ≈ 1.41.
        const float t = std::min(d / material.bevel, 1.0f);
        d = material.bevel * std::sin(t * kPi * 0.5f);
        break;
      }
      case Relief::Dome: {
        // A quarter circle: u is the distance below the deepest point. With deepest 5 and d 1, u
        // is 4 and the height is √(25 − 16) = 3.
        const float u = deepest - std::min(d, deepest);
        d = std::sqrt(std::max(0.0f, deepest * deepest - u * u));
        break;
      }
    }
  }
  // Plate and Glass leave swell at 0, so only materials built with a positive swell reach this.
  // The blur radius is a fifth of the deepest depth, kept within 1..6; for example deepest 12
  // gives 2.
  if (material.swell > 0.0f)
    AddSmoothedBulge(depth, bulge, mask, material.swell, std::clamp(static_cast<int>(deepest / 5.0f), 1, 6));
  return depth;
}

Rgb LitColour(Rgb base, Vector3 normal, const Material& material, float noise) {
  // Dividing by kLight.z makes a flat face (normal 0, 0, 1) get a diffuse of exactly 1, so its
  // factor is 1 and the base colour shows unchanged before highlight and bounce. Faces tipped
  // towards the light exceed 1.
  const float diffuse = std::max(0.0f, Dot(normal, kLight)) / kLight.z;
  // 0.32 is the ambient floor. Subtracting 0.5 centres the noise, so grain scales the colour up or
  // down around 1.
  const float factor = (0.32f + 0.68f * diffuse) * (1.0f + material.grain * (noise - 0.5f));
  const float highlight = material.gloss * std::pow(std::max(0.0f, Dot(normal, kHalfway)), 24.0f) * 255.0f;
  const float bounce = 0.22f * std::max(0.0f, Dot(normal, kBounce));
  return Rgb{Channel(base.r * factor + highlight + kBounceColour.r * bounce),
             Channel(base.g * factor + highlight + kBounceColour.g * bounce),
             Channel(base.b * factor + highlight + kBounceColour.b * bounce)};
}

}  // namespace

// Positional order is base, bevel, gloss, relief, grain; swell keeps its default.
Material Plate(Rgb base, float bevel) { return Material{base, bevel, 0.3f, Relief::Bevel, 0.0f}; }

// The bevel value is ignored by the Dome relief in Heights.
Material Glass(Rgb base) { return Material{base, 2.0f, 0.9f, Relief::Dome, 0.0f}; }

// Stops must be in ascending `at`. Positions before the first stop or after the last take that end
// stop's colour.
Rgb Sample(const Ramp& ramp, float at) {
  if (at <= ramp.front().at) return ramp.front().colour;
  for (size_t i = 1; i < ramp.size(); ++i) {
    if (at <= ramp[i].at) {
      // The 1e-5 floor keeps two stops at the same position from dividing by zero. For stops at 0
      // and 0.45 and at = 0.2, t is about 0.44.
      const float t = (at - ramp[i - 1].at) / std::max(1e-5f, ramp[i].at - ramp[i - 1].at);
      return content::Mix(ramp[i - 1].colour, ramp[i].colour, t);
    }
  }
  return ramp.back().colour;
}

// A two-pass chamfer distance transform with step costs 1 and √2. Pixels with coverage of at least
// 0.5 start far away and the rest start at 0.
std::vector<float> DepthInside(const Mask& mask) {
  const int w = mask.width;
  const int h = mask.height;
  constexpr float kFar = 1e6f;
  constexpr float kDiagonal = 1.41421356f;
  std::vector<float> depth(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) depth[static_cast<size_t>(y) * w + x] = mask.At(x, y) >= 0.5f ? kFar : 0.0f;
  }
  // Neighbours off the canvas count as 0, so the canvas border acts as an edge too.
  const auto at = [&](int x, int y) {
    return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : depth[static_cast<size_t>(y) * w + x];
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float& d = depth[static_cast<size_t>(y) * w + x];
      // Outside pixels stay at 0 and only act as sources.
      if (d == 0.0f) continue;
      d = std::min(
          {d, at(x - 1, y) + 1.0f, at(x, y - 1) + 1.0f, at(x - 1, y - 1) + kDiagonal, at(x + 1, y - 1) + kDiagonal});
    }
  }
  // The backward scan uses the mirrored neighbour set, so distances propagate from every
  // direction.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = w - 1; x >= 0; --x) {
      float& d = depth[static_cast<size_t>(y) * w + x];
      if (d == 0.0f) continue;
      d = std::min(
          {d, at(x + 1, y) + 1.0f, at(x, y + 1) + 1.0f, at(x + 1, y + 1) + kDiagonal, at(x - 1, y + 1) + kDiagonal});
    }
  }
  // Measures to the pixel's boundary rather than its centre: a pixel touching the edge ends at
  // 0.5, not 1.
  for (float& d : depth) {
    if (d > 0.0f) d -= 0.5f;
  }
  return depth;
}

void PaintLit(Canvas& cell, const Mask& part, const Material& material) {
  const std::vector<float> height = Heights(part, material);
  const int w = part.width;
  // Heights outside the part read as 0, so the edge pixels slope down towards the outline.
  const auto heightAt = [&](int x, int y) {
    return (x < 0 || y < 0 || x >= w || y >= part.height) ? 0.0f : height[static_cast<size_t>(y) * w + x];
  };
  // Packs the base colour into 24 bits, so parts of the same colour share a grain pattern.
  const uint32_t seed = static_cast<uint32_t>(material.base.r * 65536 + material.base.g * 256 + material.base.b);
  content::PaintMask(cell, 0, 0, part, [&](int x, int y) {
    // Central differences of the height, negated. Height 0 on the left and 2 on the right gives an
    // x component of −1, tipping the normal left, towards the light.
    const Vector3 normal = Normalised(
        {-(heightAt(x + 1, y) - heightAt(x - 1, y)) * 0.5f, -(heightAt(x, y + 1) - heightAt(x, y - 1)) * 0.5f, 1.0f});
    return LitColour(material.base, normal, material, content::Hash01(x, y, seed));
  });
}

void PaintPart(Canvas& cell, const Mask& part, const Material& material) {
  Outline(cell, part);
  PaintLit(cell, part, material);
}

void Outline(Canvas& cell, const Mask& shape) { OutlineWith(cell, shape, kOutline); }

void OutlineWith(Canvas& cell, const Mask& shape, Rgb colour) { content::OutlineMask(cell, 0, 0, shape, colour, 1); }

void PaintEnergy(Canvas& cell, const Mask& part, const Ramp& ramp, float depth) {
  const std::vector<float> inside = DepthInside(part);
  content::PaintMask(cell, 0, 0, part, [&](int x, int y) {
    // Depth is divided by `depth`, and Sample holds the last colour for anything deeper.
    return Sample(ramp, inside[static_cast<size_t>(y) * part.width + x] / depth);
  });
}

void Darken(Canvas& cell, const Mask& area, float factor) {
  for (int y = 0; y < cell.height; ++y) {
    for (int x = 0; x < cell.width; ++x) {
      Rgb& pixel = cell.At(x, y);
      const float coverage = area.At(x, y);
      // Key green pixels are skipped so the background stays keyed. Coverage blends between the
      // old and scaled colour, and a factor above 1 brightens.
      if (coverage <= 0.0f || pixel == content::kKeyGreen) continue;
      pixel = content::SafeColour(content::Mix(pixel, content::Scale(pixel, factor), coverage));
    }
  }
}

void PanelLine(Canvas& cell, const Mask& within, Point from, Point to) {
  Mask line = MaskFor(cell);
  AddLine(line, from, to, 1.0f);
  // The one-pixel line is clipped to `within` before being darkened to 55%.
  content::Intersect(line, within);
  Darken(cell, line, 0.55f);
}

void Groove(Canvas& cell, const Mask& part, float inset) {
  const std::vector<float> depth = DepthInside(part);
  Mask dark = MaskFor(cell);
  Mask light = MaskFor(cell);
  for (size_t i = 0; i < depth.size(); ++i) {
    // Two adjacent one-pixel bands. With inset 2, depths 2 up to 3 are darkened and depths 3 up to
    // 4 are brightened, giving a cut edge with a lit far side.
    dark.coverage[i] = depth[i] >= inset && depth[i] < inset + 1.0f ? 1.0f : 0.0f;
    light.coverage[i] = depth[i] >= inset + 1.0f && depth[i] < inset + 2.0f ? 1.0f : 0.0f;
  }
  Darken(cell, dark, 0.62f);
  Darken(cell, light, 1.18f);
}

void DropShadow(Canvas& cell, const Mask& part, int dx, int dy, float factor) {
  Mask shadow = MaskFor(cell);
  for (int y = 0; y < cell.height; ++y) {
    // The part shifted by (dx, dy), with the part's own coverage removed, so the shadow falls only
    // beside it.
    for (int x = 0; x < cell.width; ++x) shadow.At(x, y) = std::min(part.At(x - dx, y - dy), 1.0f - part.At(x, y));
  }
  Darken(cell, shadow, factor);
}

void GlowOnto(Canvas& cell, Point centre, float radius, Rgb colour, float strength) {
  for (int y = 0; y < cell.height; ++y) {
    for (int x = 0; x < cell.width; ++x) {
      Rgb& pixel = cell.At(x, y);
      if (pixel == content::kKeyGreen) continue;
      // Distance from the pixel centre as a fraction of the radius. The falloff is quadratic: half
      // the radius out gives strength × 0.25, added to the pixel.
      const float distance = std::hypot(x + 0.5f - centre.x, y + 0.5f - centre.y) / radius;
      if (distance >= 1.0f) continue;
      const float glow = strength * (1.0f - distance) * (1.0f - distance);
      pixel = content::SafeColour(Rgb{Channel(pixel.r + colour.r * glow), Channel(pixel.g + colour.g * glow),
                                      Channel(pixel.b + colour.b * glow)});
    }
  }
}

void Lamp(Canvas& cell, Point centre, float radius, Rgb colour) {
  Mask lamp = MaskFor(cell);
  AddCircle(lamp, centre, radius);
  const Ramp ramp{{0.0f, content::Scale(colour, 0.55f)}, {0.45f, colour}, {1.0f, Rgb{255, 255, 240}}};
  Outline(cell, lamp);
  // Using the radius as the ramp depth makes only the centre reach the white stop; the floor of 1
  // covers tiny lamps.
  PaintEnergy(cell, lamp, ramp, std::max(1.0f, radius));
}

}  // namespace spritegen
