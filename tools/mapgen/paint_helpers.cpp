/*
 * Wraps the content canvas and mask calls in short drawing steps that all take the light as coming
 * from the top left. Masks are built at canvas size, and content::PaintMask fills them. A shaded
 * shape is drawn in two steps: CastShadow first darkens the ground under the mask moved towards
 * the bottom right, then the mask is filled over it. RimTowardsLight sets the bevel brightness for
 * RaisedBlock. Sphere, Pebble and Glow work out their light per pixel from the distance to their
 * centre.
 */
#include "tools/mapgen/paint_helpers.h"

#include <algorithm>
#include <cmath>

namespace mapgen {

Rgb Shade(Rgb colour, float factor) { return content::Scale(colour, factor); }

Rgb Blend(Rgb from, Rgb to, float t) { return content::Mix(from, to, std::clamp(t, 0.0f, 1.0f)); }

Rgb Add(Rgb colour, Rgb light, float strength) {
  const auto channel = [strength](uint8_t base, uint8_t add) {
    // Each channel gets base + add × strength, clamped to 0..255 before the cast: base 100, add 70
    // and strength 0.5 give 135.
    return static_cast<uint8_t>(std::clamp(base + add * strength, 0.0f, 255.0f));
  };
  return content::SafeColour(Rgb{channel(colour.r, light.r), channel(colour.g, light.g), channel(colour.b, light.b)});
}

Mask CanvasMask(const Canvas& canvas) { return content::MakeMask(canvas.width, canvas.height); }

Mask RectMask(const Canvas& canvas, float x0, float y0, float x1, float y1) {
  Mask mask = CanvasMask(canvas);
  content::AddRect(mask, x0, y0, x1, y1);
  return mask;
}

Mask EllipseMask(const Canvas& canvas, float cx, float cy, float rx, float ry) {
  Mask mask = CanvasMask(canvas);
  content::AddEllipse(mask, cx, cy, rx, ry);
  return mask;
}

Mask PolygonMask(const Canvas& canvas, const std::vector<content::Point>& points) {
  Mask mask = CanvasMask(canvas);
  content::AddPolygon(mask, points);
  return mask;
}

void CutRect(Mask& mask, float x0, float y0, float x1, float y1) {
  content::CutPolygon(mask, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

void CastShadow(Canvas& canvas, const Mask& shape, float dx, float dy, float darkness, int blur) {
  // Offsets are floored to whole pixels, so 1.5 becomes 1 and -0.5 becomes -1. The mask is read at
  // (x - ix, y - iy), which moves the shadow by +dx, +dy.
  const int ix = static_cast<int>(std::floor(dx));
  const int iy = static_cast<int>(std::floor(dy));
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      float cover = 0.0f;
      int samples = 0;
      for (int by = -blur; by <= blur; ++by) {
        for (int bx = -blur; bx <= blur; ++bx) {
          cover += shape.At(x - ix + bx, y - iy + by);
          ++samples;
        }
      }
      // cover is the mean over a (2·blur + 1)² box: 9 samples for blur 1, one sample for blur 0.
      cover /= samples;
      if (cover <= 0.0f) continue;
      Rgb& pixel = canvas.At(x, y);
      // At full cover the pixel is scaled by 1 - darkness, so 0.45 keeps 55% of its brightness.
      // Partial cover blends towards that.
      pixel = Blend(pixel, Shade(pixel, 1.0f - darkness), cover);
    }
  }
}

void Fill(Canvas& canvas, const Mask& mask, const std::function<Rgb(int x, int y)>& shader) {
  content::PaintMask(canvas, 0, 0, mask, [&shader](int x, int y) { return shader(x, y); });
}

void Fill(Canvas& canvas, const Mask& mask, Rgb colour) { content::PaintMask(canvas, 0, 0, mask, colour); }

float RimTowardsLight(const Mask& mask, int x, int y, int depth) {
  // Steps outward along the diagonal and reports which side leaves the mask first. Leaving on the
  // top-left side gives -1 at step 1 and rises towards 0; leaving on the bottom-right side gives
  // +1 and falls towards 0. With depth 2, leaving on the top left at step 2 gives -0.5. Leaving
  // both sides at once, or neither within depth, gives 0.
  for (int step = 1; step <= depth; ++step) {
    const bool litGone = mask.At(x - step, y - step) < 0.5f;
    const bool darkGone = mask.At(x + step, y + step) < 0.5f;
    if (litGone && !darkGone) return -1.0f + (step - 1.0f) / depth;
    if (darkGone && !litGone) return 1.0f - (step - 1.0f) / depth;
    if (litGone && darkGone) return 0.0f;
  }
  return 0.0f;
}

void RaisedBlock(Canvas& canvas, const Mask& shape, float height, int bevel,
                 const std::function<Rgb(int x, int y)>& top, float shadowDarkness) {
  // The shadow goes down first, so the fill below covers the part of it that lies under the block
  // itself.
  if (height > 0.0f) CastShadow(canvas, shape, height, height, shadowDarkness, 1);
  Fill(canvas, shape, [&](int x, int y) {
    const float rim = RimTowardsLight(shape, x, y, bevel);
    // Edges towards the light (rim below 0) brighten up to 1.3 times and edges away from it darken
    // down to 0.65 times. The flat top, with rim 0, keeps top's colour.
    const float light = rim < 0.0f ? 1.0f - 0.3f * rim : 1.0f - 0.35f * rim;
    return Shade(top(x, y), light);
  });
}

void Glow(Canvas& canvas, float cx, float cy, float radius, Rgb colour, float falloff) {
  const int x0 = std::max(0, static_cast<int>(cx - radius));
  const int y0 = std::max(0, static_cast<int>(cy - radius));
  const int x1 = std::min(canvas.width - 1, static_cast<int>(cx + radius) + 1);
  const int y1 = std::min(canvas.height - 1, static_cast<int>(cy + radius) + 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // Distance is measured from pixel centres and scaled so that 1 is the radius. The strength
      // (1 - d)^falloff gives 0.25 halfway out with falloff 2.
      const float distance = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
      if (distance >= 1.0f) continue;
      canvas.At(x, y) = Add(canvas.At(x, y), colour, std::pow(1.0f - distance, falloff));
    }
  }
}

void Sphere(Canvas& canvas, float cx, float cy, float radius, Rgb colour, float shadow) {
  const Mask disc = EllipseMask(canvas, cx, cy, radius, radius);
  if (shadow > 0.0f) CastShadow(canvas, disc, radius * 0.35f, radius * 0.35f, shadow, 1);
  Fill(canvas, disc, [&](int x, int y) {
    const float dx = (x + 0.5f - cx) / radius;
    const float dy = (y + 0.5f - cy) / radius;
    const float dz = std::sqrt(std::max(0.0f, 1.0f - dx * dx - dy * dy));
    // Dot product of the hemisphere normal with (-1, -1, 1.3), divided by 2.05. The centre gets
    // 1.3 / 2.05 ≈ 0.63, which gives a shade of about 0.86.
    const float light = std::max(0.0f, (-dx - dy + 1.3f * dz) / 2.05f);
    return Shade(colour, 0.35f + 0.8f * light);
  });
}

void Pebble(Canvas& canvas, float cx, float cy, float rx, float ry, Rgb colour) {
  Mask mask = CanvasMask(canvas);
  content::AddEllipse(mask, cx, cy, rx, ry);
  CastShadow(canvas, mask, 1.0f, 1.0f, 0.35f, 0);
  Fill(canvas, mask, [&](int x, int y) {
    // lit is about +0.2 at the top-left rim and -0.2 at the bottom-right rim, and 0 along the line
    // through the centre.
    const float lit = ((cx - x - 0.5f) / rx + (cy - y - 0.5f) / ry) * 0.2f;
    return Shade(colour, 1.0f + lit);
  });
}

}  // namespace mapgen
