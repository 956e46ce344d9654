/*
 * Pixel-level painting on a Canvas, plus the shading that turns a mask into relief. Rectangle
 * fills go through ShadeRect, which clips to the canvas and overwrites every pixel it covers.
 * BlendPixel and AddLight leave kKeyGreen pixels alone, so the lines, bevels and glows built on
 * them only touch pixels that are already painted. Thick strokes are added to a Mask rather than
 * to the canvas. MakeHeightField blurs a mask's coverage into a HeightField, which ReliefLight
 * samples to light the shape; InkInnerEdge darkens the mask's rim using Covered.
 */
#include "tools/screengen/paint.h"

#include <algorithm>
#include <cmath>

namespace screens {

using content::kKeyGreen;
using content::Mix;
using content::SafeColour;

namespace {

// The 0.5 rounds to nearest before the cast truncates, and the clamp saturates instead of
// wrapping: base 250 plus 10 gives 260.5, which is stored as 255.
uint8_t AddByte(uint8_t base, float amount) {
  return static_cast<uint8_t>(std::clamp(base + amount + 0.5f, 0.0f, 255.0f));
}

// Running-sum blur of each row over a window of 2 * radius + 1 samples. Samples outside the row
// count as zero, and the sum is always divided by the full window, so values fade toward the row
// ends: with radius 1, a row of 1, 1, 1 becomes 0.67, 1, 0.67.
std::vector<float> BoxBlurRows(const std::vector<float>& source, int width, int height, int radius) {
  std::vector<float> result(source.size(), 0.0f);
  for (int y = 0; y < height; ++y) {
    float sum = 0.0f;
    const auto at = [&](int x) { return (x < 0 || x >= width) ? 0.0f : source[static_cast<size_t>(y) * width + x]; };
    // Primes the window for x = 0, covering -radius to radius.
    for (int x = -radius; x <= radius; ++x) sum += at(x);
    for (int x = 0; x < width; ++x) {
      result[static_cast<size_t>(y) * width + x] = sum / (2 * radius + 1);
      // Slides the window one step: adds the sample entering on the right and drops the one
      // leaving on the left.
      sum += at(x + radius + 1) - at(x - radius);
    }
  }
  return result;
}

// Swaps rows and columns. The result is laid out height samples wide and width samples tall, so
// BoxBlurRows can blur what were columns.
std::vector<float> Transpose(const std::vector<float>& source, int width, int height) {
  std::vector<float> result(source.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      result[static_cast<size_t>(x) * height + y] = source[static_cast<size_t>(y) * width + x];
  }
  return result;
}

}  // namespace

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Hermite curve 3t² - 2t³ over t clamped to 0..1. With edges 0 and 2, value 1 gives t = 0.5 and a
// result of 0.5; values outside the edges give 0 or 1.
float SmoothStep(float edge0, float edge1, float value) {
  const float t = Clamp01((value - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

Rgb Ramp3(Rgb low, Rgb mid, Rgb high, float t) {
  t = Clamp01(t);
  // Each half of the range is stretched to a full 0..1 mix: t = 0.25 mixes low and mid half and
  // half, and t = 0.75 mixes mid and high half and half.
  return t < 0.5f ? Mix(low, mid, t * 2.0f) : Mix(mid, high, (t - 0.5f) * 2.0f);
}

void FillRect(Canvas& canvas, Rect rect, Rgb colour) {
  // Goes through ShadeRect, so unlike BlendPixel it overwrites key-green pixels too.
  ShadeRect(canvas, rect, [colour](int, int) { return colour; });
}

void ShadeRect(Canvas& canvas, Rect rect, const PixelShader& shader) {
  // The rect is clipped to the canvas, so a rect with zero or negative size, or one lying off the
  // canvas, writes nothing. The shader gets absolute canvas coordinates.
  for (int y = std::max(0, rect.y); y < std::min(canvas.height, rect.Bottom()); ++y) {
    for (int x = std::max(0, rect.x); x < std::min(canvas.width, rect.Right()); ++x) {
      canvas.At(x, y) = SafeColour(shader(x, y));
    }
  }
}

void BlendPixel(Canvas& canvas, int x, int y, Rgb colour, float alpha) {
  // Out-of-canvas pixels and non-positive alpha are ignored; alpha above 1 is clamped to 1 below.
  if (!canvas.Inside(x, y) || alpha <= 0.0f) return;
  Rgb& pixel = canvas.At(x, y);
  if (pixel == kKeyGreen) return;
  pixel = SafeColour(Mix(pixel, colour, Clamp01(alpha)));
}

void AddLight(Canvas& canvas, int x, int y, Rgb colour, float strength) {
  if (!canvas.Inside(x, y) || strength <= 0.0f) return;
  Rgb& pixel = canvas.At(x, y);
  if (pixel == kKeyGreen) return;
  // Each channel adds colour times strength and saturates at 255: red 200 with colour red 100 at
  // strength 0.5 becomes 250.
  pixel = SafeColour(Rgb{AddByte(pixel.r, colour.r * strength), AddByte(pixel.g, colour.g * strength),
                         AddByte(pixel.b, colour.b * strength)});
}

void AddGlow(Canvas& canvas, float cx, float cy, float radius, Rgb colour, float strength, float falloff) {
  // Visits the square around the circle. Distances are taken from pixel centres, hence the 0.5,
  // and divided by radius.
  const int x0 = static_cast<int>(std::floor(cx - radius));
  const int y0 = static_cast<int>(std::floor(cy - radius));
  const int x1 = static_cast<int>(std::ceil(cx + radius));
  const int y1 = static_cast<int>(std::ceil(cy + radius));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float distance = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
      if (distance >= 1.0f) continue;
      // Strength falls as (1 - distance)^falloff: halfway out with falloff 2, a pixel gets a
      // quarter of the strength, and pixels at or beyond the radius get none.
      AddLight(canvas, x, y, colour, strength * std::pow(1.0f - distance, falloff));
    }
  }
}

void DrawLine(Canvas& canvas, float x0, float y0, float x1, float y1, Rgb colour, float alpha, float width) {
  const float dx = x1 - x0;
  const float dy = y1 - y0;
  // The floor on the squared length keeps a zero-length segment from dividing by zero; such a
  // segment then draws a round dot at x0, y0.
  const float lengthSquared = std::max(dx * dx + dy * dy, 1e-6f);
  // The box is padded by the width plus one pixel so the soft edge is never cut off.
  const int left = static_cast<int>(std::floor(std::min(x0, x1) - width - 1));
  const int right = static_cast<int>(std::ceil(std::max(x0, x1) + width + 1));
  const int top = static_cast<int>(std::floor(std::min(y0, y1) - width - 1));
  const int bottom = static_cast<int>(std::ceil(std::max(y0, y1) + width + 1));
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const float px = x + 0.5f - x0;
      const float py = y + 0.5f - y0;
      // t is the pixel centre projected onto the segment and clamped to its ends, so distance is
      // measured to the nearest point of the segment and the ends come out round.
      const float t = std::clamp((px * dx + py * dy) / lengthSquared, 0.0f, 1.0f);
      const float distance = std::hypot(px - t * dx, py - t * dy);
      // Coverage falls linearly over one pixel at the stroke's edge: with width 1, distance 0
      // gives 1, distance 0.5 gives 0.5 and distance 1 gives 0.
      const float coverage = Clamp01(width * 0.5f + 0.5f - distance);
      if (coverage > 0.0f) BlendPixel(canvas, x, y, colour, coverage * alpha);
    }
  }
}

void DrawBevel(Canvas& canvas, Rect rect, Rgb light, Rgb dark) {
  // The top and bottom rows span the full width, corners included. The side columns skip the first
  // and last row so no corner is blended twice, which leaves the top-right corner light and the
  // bottom-left corner dark.
  for (int x = rect.x; x < rect.Right(); ++x) {
    BlendPixel(canvas, x, rect.y, light, 1.0f);
    BlendPixel(canvas, x, rect.Bottom() - 1, dark, 1.0f);
  }
  for (int y = rect.y + 1; y < rect.Bottom() - 1; ++y) {
    BlendPixel(canvas, rect.x, y, light, 1.0f);
    BlendPixel(canvas, rect.Right() - 1, y, dark, 1.0f);
  }
}

void DrawFrameLine(Canvas& canvas, Rect rect, Rgb colour) { DrawBevel(canvas, rect, colour, colour); }

void AddThickLine(Mask& mask, Point a, Point b, float width) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float length = std::hypot(dx, dy);
  const float half = width * 0.5f;
  // The side quad is skipped for a near-zero length, leaving the two round caps as a dot. (nx, ny)
  // is the unit normal scaled to half the width.
  if (length > 1e-4f) {
    const float nx = -dy / length * half;
    const float ny = dx / length * half;
    content::AddPolygon(mask, {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
  }
  content::AddEllipse(mask, a.x, a.y, half, half);
  content::AddEllipse(mask, b.x, b.y, half, half);
}

void AddThickPolyline(Mask& mask, const std::vector<Point>& points, float width) {
  // Fewer than two points add nothing. Each inner point gets round caps from both segments that
  // meet there, which fills the joint.
  for (size_t i = 1; i < points.size(); ++i) AddThickLine(mask, points[i - 1], points[i], width);
}

float HeightField::At(int x, int y) const {
  // Coordinates are clamped, so samples past a border repeat the edge value. ReliefLight relies on
  // this when it reads x ± 1 and y ± 1 at the border.
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  return value[static_cast<size_t>(y) * width + x];
}

HeightField MakeHeightField(const Mask& mask, int radius) {
  std::vector<float> values = mask.coverage;
  // Three box-blur passes in each direction approximate a Gaussian blur. Each pass blurs rows,
  // transposes, blurs the former columns with width and height swapped, and transposes back, so
  // the dimensions passed must alternate as shown.
  for (int pass = 0; pass < 3; ++pass) {
    values = BoxBlurRows(values, mask.width, mask.height, radius);
    values = Transpose(values, mask.width, mask.height);
    values = BoxBlurRows(values, mask.height, mask.width, radius);
    values = Transpose(values, mask.height, mask.width);
  }
  HeightField field{mask.width, mask.height, std::move(values)};
  return field;
}

float ReliefLight(const HeightField& field, int x, int y, float depth) {
  // Central differences of height, scaled by depth, give the slope; a larger depth tilts the
  // normals further.
  const float gx = (field.At(x + 1, y) - field.At(x - 1, y)) * depth;
  const float gy = (field.At(x, y + 1) - field.At(x, y - 1)) * depth;
  // Normal (-gx, -gy, 1), light from the upper left and in front.
  const float nx = -gx, ny = -gy, nz = 1.0f;
  const float lx = -0.55f, ly = -0.6f, lz = 0.58f;
  // The light vector has length close to 1 and the normal is normalised, so the dot is close to
  // the cosine. A flat area, with normal (0, 0, 1), gets 0.58, and surfaces facing away clamp to
  // 0.
  const float dot = (nx * lx + ny * ly + nz * lz) / std::sqrt(nx * nx + ny * ny + nz * nz);
  return Clamp01(dot);
}

void InkInnerEdge(Canvas& canvas, int originX, int originY, const Mask& mask, Rgb ink, float strength) {
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      // Loops run in mask coordinates; originX and originY place them on the canvas.
      if (!Covered(mask, x, y)) continue;
      // A covered pixel is on the rim when any of its four side neighbours is uncovered.
      const bool edge =
          !Covered(mask, x - 1, y) || !Covered(mask, x + 1, y) || !Covered(mask, x, y - 1) || !Covered(mask, x, y + 1);
      if (edge) BlendPixel(canvas, originX + x, originY + y, ink, strength);
    }
  }
}

}  // namespace screens
