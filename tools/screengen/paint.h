// Painting helpers shared by the screen pieces: rectangles, bevels, soft light, lines and
// the relief shading that gives logos and portraits their volume.
#pragma once

#include <functional>
#include <vector>

#include "tools/common/canvas.h"
#include "tools/screengen/sheet_cells.h"

namespace screens {

using content::Canvas;
using content::Mask;
using content::Point;
using content::Rgb;

// Colour per absolute canvas pixel.
using PixelShader = std::function<Rgb(int x, int y)>;

void FillRect(Canvas& canvas, Rect rect, Rgb colour);
void ShadeRect(Canvas& canvas, Rect rect, const PixelShader& shader);

// Mixes colour into an opaque pixel by alpha; green (transparent) pixels stay untouched.
void BlendPixel(Canvas& canvas, int x, int y, Rgb colour, float alpha);
// Adds light to an opaque pixel; green pixels stay untouched.
void AddLight(Canvas& canvas, int x, int y, Rgb colour, float strength);

// A round soft light added over opaque pixels, strongest at the centre.
void AddGlow(Canvas& canvas, float cx, float cy, float radius, Rgb colour, float strength = 1.0f, float falloff = 2.0f);

// An antialiased line blended over opaque pixels.
void DrawLine(Canvas& canvas, float x0, float y0, float x1, float y1, Rgb colour, float alpha = 1.0f,
              float width = 1.0f);

// One-pixel frame lines: light on the top and left edges, dark on the bottom and right.
void DrawBevel(Canvas& canvas, Rect rect, Rgb light, Rgb dark);
void DrawFrameLine(Canvas& canvas, Rect rect, Rgb colour);

// A thick stroke from a to b with round ends, added to the mask.
void AddThickLine(Mask& mask, Point a, Point b, float width);
void AddThickPolyline(Mask& mask, const std::vector<Point>& points, float width);

// The mask blurred into a soft height field (box blur, three passes); the height rises
// from 0 outside to 1 deep inside a shape wider than twice the radius.
struct HeightField {
  int width = 0;
  int height = 0;
  std::vector<float> value;
  float At(int x, int y) const;
};
HeightField MakeHeightField(const Mask& mask, int radius);

// Diffuse light from the upper left on the relief of the height field, 0 (facing away)
// to 1 (facing the light). depth exaggerates the relief.
float ReliefLight(const HeightField& field, int x, int y, float depth);

// Darkens the pixels on the inner rim of the mask: the line where one painted part meets
// what lies under it.
void InkInnerEdge(Canvas& canvas, int originX, int originY, const Mask& mask, Rgb ink, float strength);

// True when the mask covers the pixel at least half.
inline bool Covered(const Mask& mask, int x, int y) { return mask.At(x, y) >= 0.5f; }

float Clamp01(float value);
float SmoothStep(float edge0, float edge1, float value);

// A three-stop colour ramp: low at t = 0, mid at t = 0.5, high at t = 1.
Rgb Ramp3(Rgb low, Rgb mid, Rgb high, float t);

}  // namespace screens
