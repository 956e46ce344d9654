// Small drawing steps shared by the stage sets. Light comes from the top left, so
// shadows fall to the bottom right.
#pragma once

#include <functional>
#include <vector>

#include "tools/common/canvas.h"

namespace mapgen {

using content::Canvas;
using content::Mask;
using content::Rgb;

Rgb Shade(Rgb colour, float factor);  // content::Scale under a shorter name
Rgb Blend(Rgb from, Rgb to, float t);  // content::Mix, t clamped to 0..1
Rgb Add(Rgb colour, Rgb light, float strength);

// A mask the size of the canvas.
Mask CanvasMask(const Canvas& canvas);

Mask RectMask(const Canvas& canvas, float x0, float y0, float x1, float y1);
Mask EllipseMask(const Canvas& canvas, float cx, float cy, float rx, float ry);
Mask PolygonMask(const Canvas& canvas, const std::vector<content::Point>& points);

void CutRect(Mask& mask, float x0, float y0, float x1, float y1);

// Darkens the canvas under the mask moved by (dx, dy), softened over `blur` pixels.
void CastShadow(Canvas& canvas, const Mask& shape, float dx, float dy, float darkness, int blur = 1);

// Paints the mask with a colour per pixel; x, y are canvas pixels.
void Fill(Canvas& canvas, const Mask& mask, const std::function<Rgb(int x, int y)>& shader);
void Fill(Canvas& canvas, const Mask& mask, Rgb colour);

// 0..1 of how far (x, y) lies inside the mask, measured up to `depth` pixels towards the
// light (negative result) or away from it (positive): for bevels and rims.
float RimTowardsLight(const Mask& mask, int x, int y, int depth);

// A raised block: shadow, bevelled sides lit from the top left, flat top by `top`.
void RaisedBlock(Canvas& canvas, const Mask& shape, float height, int bevel,
                 const std::function<Rgb(int x, int y)>& top, float shadowDarkness = 0.45f);

// A soft additive light, for lamps and glows.
void Glow(Canvas& canvas, float cx, float cy, float radius, Rgb colour, float falloff = 2.0f);

// A ball or dome seen from above, lit from the top left, with its shadow.
void Sphere(Canvas& canvas, float cx, float cy, float radius, Rgb colour, float shadow = 0.5f);

// A disc of fine grains and pebbles (x, y, r in pixels), for clutter on the ground.
void Pebble(Canvas& canvas, float cx, float cy, float rx, float ry, Rgb colour);

}  // namespace mapgen
