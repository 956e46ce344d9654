// Drawing for the content generators: an RGB canvas whose pure green is transparent in
// the game, coverage masks for shapes, and BMP and PNG output.
//
// The game's colour key leaves no room for soft edges into green, so shapes are built as
// coverage masks and painted with PaintMask: over opaque pixels edges are smoothed, over
// the green ground a pixel is either fully painted or left green. OutlineMask then rings
// a shape with a dark outline so silhouettes read on any background.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace content {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

constexpr Rgb kKeyGreen{0, 255, 0};
constexpr Rgb kBlack{0, 0, 0};

Rgb Mix(Rgb a, Rgb b, float t);     // a at t = 0, b at t = 1
Rgb Scale(Rgb colour, float factor);  // brighter above 1, darker below, clamped
// Never returns pure green: an opaque pixel must not turn transparent by accident.
Rgb SafeColour(Rgb colour);

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row from the top

  Rgb& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

Canvas MakeCanvas(int width, int height, Rgb fill = kKeyGreen);

// Copies source onto target with its top-left at (x, y); green source pixels are skipped
// when keyed is true.
void Paste(Canvas& target, const Canvas& source, int x, int y, bool keyed = true);

// A coverage mask, 0 (outside) to 1 (inside), the size of the cell it is drawn for.
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<float> coverage;

  float At(int x, int y) const {
    return (x < 0 || y < 0 || x >= width || y >= height) ? 0.0f : coverage[static_cast<size_t>(y) * width + x];
  }
  float& At(int x, int y) { return coverage[static_cast<size_t>(y) * width + x]; }
};

Mask MakeMask(int width, int height);

struct Point {
  float x;
  float y;
};

// Shapes are added (union) or cut (difference), with 4x4 supersampled edges.
void AddEllipse(Mask& mask, float cx, float cy, float rx, float ry);
void CutEllipse(Mask& mask, float cx, float cy, float rx, float ry);
void AddPolygon(Mask& mask, const std::vector<Point>& points);
void CutPolygon(Mask& mask, const std::vector<Point>& points);
void AddRect(Mask& mask, float x0, float y0, float x1, float y1);
void AddMask(Mask& mask, const Mask& other);
void Intersect(Mask& mask, const Mask& other);

// Paints the mask at (originX, originY) of the canvas with a colour per pixel (x, y in
// mask coordinates).
using Shader = std::function<Rgb(int x, int y)>;
void PaintMask(Canvas& canvas, int originX, int originY, const Mask& mask, const Shader& shader);
void PaintMask(Canvas& canvas, int originX, int originY, const Mask& mask, Rgb colour);

// A ring of `thickness` pixels just outside the mask, painted fully (no soft edge).
void OutlineMask(Canvas& canvas, int originX, int originY, const Mask& mask, Rgb colour, int thickness = 1);

// A soft glow for cells drawn additively: colour fading to black at radius, on black.
// Fills the whole cell (x, y, size w x h); never leaves green behind.
void PaintGlow(Canvas& canvas, int x, int y, int w, int h, float cx, float cy, float radius, Rgb colour,
               float falloff = 2.0f);

// Light from the top-left: a two- or three-tone shading factor for a mask pixel, by how
// far it sits towards the lit side of the shape's bounding box.
float Shade3(const Mask& mask, int x, int y);

// Deterministic noise in 0..1 for texture, from integer coordinates and a seed.
float Hash01(int x, int y, uint32_t seed);
float ValueNoise(float x, float y, uint32_t seed);  // smooth, period-free

bool WriteBmp24(const Canvas& canvas, const std::string& path);
bool WritePng(const Canvas& canvas, const std::string& path);

}  // namespace content
