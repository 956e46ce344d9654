/*
 * Draws shapes for content pictures by building float coverage masks from 4x4 supersampled point
 * tests, then painting them onto an RGB canvas whose pure green means transparent. Added shapes
 * merge by maximum coverage and cut shapes by the minimum with the complement. PaintMask and the
 * colour helpers pass results through SafeColour so opaque paint never equals the key. The usual
 * order is MakeMask, Add or Cut shapes, then PaintMask and OutlineMask. Hash noise and BMP and PNG
 * writers complete the set.
 */
#include "tools/common/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/png_writer.h"

namespace content {

namespace {

constexpr int kSubsamples = 4;

// Adding 0.5 before truncation rounds to the nearest value: 127.6 becomes 128.
uint8_t ClampByte(float value) { return static_cast<uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)); }

// Coverage of pixel (x, y) by a point-in-shape test, sampled 4x4.
template <typename Inside>
float SampleCoverage(int x, int y, const Inside& inside) {
  // Samples sit at sub-pixel centres; 12 hits of 16 give coverage 0.75.
  int hits = 0;
  for (int sy = 0; sy < kSubsamples; ++sy) {
    for (int sx = 0; sx < kSubsamples; ++sx) {
      const float px = x + (sx + 0.5f) / kSubsamples;
      const float py = y + (sy + 0.5f) / kSubsamples;
      if (inside(px, py)) ++hits;
    }
  }
  return static_cast<float>(hits) / (kSubsamples * kSubsamples);
}

struct Bounds {
  int x0, y0, x1, y1;
};

Bounds ClipBounds(const Mask& mask, float x0, float y0, float x1, float y1) {
  // Bounds are widened to whole pixels, and the upper ends are made exclusive with +1. For cx 10
  // and rx 3.2, columns 6 to 14 are tested; the result is clipped to the mask.
  return Bounds{std::max(0, static_cast<int>(std::floor(x0))), std::max(0, static_cast<int>(std::floor(y0))),
                std::min(mask.width, static_cast<int>(std::ceil(x1)) + 1),
                std::min(mask.height, static_cast<int>(std::ceil(y1)) + 1)};
}

template <typename Inside>
void Combine(Mask& mask, Bounds bounds, const Inside& inside, bool add) {
  for (int y = bounds.y0; y < bounds.y1; ++y) {
    for (int x = bounds.x0; x < bounds.x1; ++x) {
      const float coverage = SampleCoverage(x, y, inside);
      float& cell = mask.At(x, y);
      // Adding keeps the larger coverage, so overlaps never exceed 1. Cutting keeps what the shape
      // leaves: a full cell under 0.25 cut coverage drops to 0.75.
      cell = add ? std::max(cell, coverage) : std::min(cell, 1.0f - coverage);
    }
  }
}

bool InsidePolygon(const std::vector<Point>& points, float px, float py) {
  bool inside = false;
  // Even-odd crossing test along a ray to the right, starting with j at the last point so the
  // closing edge counts. Overlapping parts of a self-crossing outline count as outside. The
  // straddle check makes a.y differ from b.y before the division.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Point& a = points[i];
    const Point& b = points[j];
    if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

void PolygonBounds(const std::vector<Point>& points, float* x0, float* y0, float* x1, float* y1) {
  *x0 = *y0 = 1e9f;
  *x1 = *y1 = -1e9f;
  for (const Point& p : points) {
    *x0 = std::min(*x0, p.x);
    *y0 = std::min(*y0, p.y);
    *x1 = std::max(*x1, p.x);
    *y1 = std::max(*y1, p.y);
  }
}

// Coverage is tested with the distance normalised by each radius, so the ellipse is axis-aligned.
void ChangeEllipse(Mask& mask, float cx, float cy, float rx, float ry, bool add) {
  const auto inside = [=](float px, float py) {
    const float dx = (px - cx) / rx;
    const float dy = (py - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
  };
  Combine(mask, ClipBounds(mask, cx - rx, cy - ry, cx + rx, cy + ry), inside, add);
}

void ChangePolygon(Mask& mask, const std::vector<Point>& points, bool add) {
  // Fewer than three points enclose no area, and the mask is left unchanged.
  if (points.size() < 3) return;
  float x0, y0, x1, y1;
  PolygonBounds(points, &x0, &y0, &x1, &y1);
  const auto inside = [&points](float px, float py) { return InsidePolygon(points, px, py); };
  Combine(mask, ClipBounds(mask, x0, y0, x1, y1), inside, add);
}

// Smoothstep with zero slope at 0 and 1; for example, 0.25 maps to 0.15625.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

Rgb Mix(Rgb a, Rgb b, float t) {
  // The bytes promote to int, so negative differences work. For a.r 200, b.r 100 and t 0.25 the
  // result is 175; a t outside 0..1 extrapolates and is then clamped.
  return Rgb{ClampByte(a.r + (b.r - a.r) * t), ClampByte(a.g + (b.g - a.g) * t), ClampByte(a.b + (b.b - a.b) * t)};
}

Rgb Scale(Rgb colour, float factor) {
  return Rgb{ClampByte(colour.r * factor), ClampByte(colour.g * factor), ClampByte(colour.b * factor)};
}

Rgb SafeColour(Rgb colour) {
  // Only the exact key is changed, to the nearest green one step darker.
  if (colour == kKeyGreen) return Rgb{0, 254, 0};
  return colour;
}

Canvas MakeCanvas(int width, int height, Rgb fill) {
  Canvas canvas;
  canvas.width = width;
  canvas.height = height;
  canvas.pixels.assign(static_cast<size_t>(width) * height, fill);
  return canvas;
}

void Paste(Canvas& target, const Canvas& source, int x, int y, bool keyed) {
  for (int sy = 0; sy < source.height; ++sy) {
    for (int sx = 0; sx < source.width; ++sx) {
      const Rgb pixel = source.At(sx, sy);
      if (keyed && pixel == kKeyGreen) continue;
      // Clipping is done per pixel, so a source hanging off any edge is cut rather than rejected.
      if (target.Inside(x + sx, y + sy)) target.At(x + sx, y + sy) = pixel;
    }
  }
}

Mask MakeMask(int width, int height) {
  Mask mask;
  mask.width = width;
  mask.height = height;
  mask.coverage.assign(static_cast<size_t>(width) * height, 0.0f);
  return mask;
}

void AddEllipse(Mask& mask, float cx, float cy, float rx, float ry) { ChangeEllipse(mask, cx, cy, rx, ry, true); }
void CutEllipse(Mask& mask, float cx, float cy, float rx, float ry) { ChangeEllipse(mask, cx, cy, rx, ry, false); }
void AddPolygon(Mask& mask, const std::vector<Point>& points) { ChangePolygon(mask, points, true); }
void CutPolygon(Mask& mask, const std::vector<Point>& points) { ChangePolygon(mask, points, false); }

void AddRect(Mask& mask, float x0, float y0, float x1, float y1) {
  AddPolygon(mask, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

void AddMask(Mask& mask, const Mask& other) {
  for (size_t i = 0; i < mask.coverage.size() && i < other.coverage.size(); ++i) {
    mask.coverage[i] = std::max(mask.coverage[i], other.coverage[i]);
  }
}

void Intersect(Mask& mask, const Mask& other) {
  for (size_t i = 0; i < mask.coverage.size() && i < other.coverage.size(); ++i) {
    mask.coverage[i] = std::min(mask.coverage[i], other.coverage[i]);
  }
}

void PaintMask(Canvas& canvas, int originX, int originY, const Mask& mask, const Shader& shader) {
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      const float coverage = mask.At(x, y);
      if (coverage <= 0.0f || !canvas.Inside(originX + x, originY + y)) continue;
      Rgb& pixel = canvas.At(originX + x, originY + y);
      const Rgb colour = SafeColour(shader(x, y));
      // Green ground cannot show a partial blend, so half coverage decides between full paint and
      // staying transparent.
      if (pixel == kKeyGreen) {
        if (coverage >= 0.5f) pixel = colour;
      } else {
        // The blend goes through SafeColour too, so no mix leaves an opaque pixel reading as the
        // key.
        pixel = SafeColour(Mix(pixel, colour, coverage));
      }
    }
  }
}

void PaintMask(Canvas& canvas, int originX, int originY, const Mask& mask, Rgb colour) {
  PaintMask(canvas, originX, originY, mask, [colour](int, int) { return colour; });
}

void OutlineMask(Canvas& canvas, int originX, int originY, const Mask& mask, Rgb colour, int thickness) {
  const Rgb outline = SafeColour(colour);
  // Only the box around the solid pixels can change; shapes are often small in big cells.
  int x0 = mask.width, y0 = mask.height, x1 = -1, y1 = -1;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      // Pixels count as solid from 0.5 coverage, the same threshold PaintMask uses over green.
      if (mask.At(x, y) < 0.5f) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  // The box grows by thickness so the ring fits. The const Mask::At reads 0 outside the mask, so
  // the ring may extend past the mask onto the canvas.
  for (int y = y0 - thickness; y <= y1 + thickness; ++y) {
    for (int x = x0 - thickness; x <= x1 + thickness; ++x) {
      if (mask.At(x, y) >= 0.5f || !canvas.Inside(originX + x, originY + y)) continue;
      bool nearShape = false;
      for (int dy = -thickness; dy <= thickness && !nearShape; ++dy) {
        for (int dx = -thickness; dx <= thickness && !nearShape; ++dx) {
          // The extra +thickness rounds the disc outward: thickness 1 accepts all eight
          // neighbours, while thickness 2 accepts (1, 2) but not (2, 2).
          nearShape = dx * dx + dy * dy <= thickness * thickness + thickness && mask.At(x + dx, y + dy) >= 0.5f;
        }
      }
      if (nearShape) canvas.At(originX + x, originY + y) = outline;
    }
  }
}

void PaintGlow(Canvas& canvas, int x, int y, int w, int h, float cx, float cy, float radius, Rgb colour,
               float falloff) {
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      if (!canvas.Inside(x + px, y + py)) continue;
      // Distance is measured from pixel centres in radius units. At 0.5 with falloff 2 the
      // strength is 0.25, so a red of 200 adds 50.
      const float distance = std::hypot(px + 0.5f - cx, py + 0.5f - cy) / radius;
      const float strength = distance >= 1.0f ? 0.0f : std::pow(1.0f - distance, falloff);
      Rgb& pixel = canvas.At(x + px, y + py);
      // Green counts as black, so the whole cell becomes opaque and the light adds onto it.
      const Rgb base = pixel == kKeyGreen ? kBlack : pixel;
      const Rgb lit{ClampByte(base.r + colour.r * strength), ClampByte(base.g + colour.g * strength),
                    ClampByte(base.b + colour.b * strength)};
      pixel = SafeColour(lit);
    }
  }
}

float Shade3(const Mask& mask, int x, int y) {
  // Compare with the neighbour towards the light: pixels near the lit edge are bright,
  // pixels near the far edge dark, the rest in the middle tone.
  const bool litEdge = mask.At(x - 2, y - 2) < 0.5f;
  // Samples two pixels away diagonally. Off-mask reads return 0 and count as an edge, so a shape
  // about four pixels wide or less sees both edges and gets 1.0.
  const bool darkEdge = mask.At(x + 2, y + 2) < 0.5f;
  if (litEdge && !darkEdge) return 1.25f;
  if (darkEdge && !litEdge) return 0.7f;
  return 1.0f;
}

float Hash01(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps modulo 2^32 by rule, so the mixing is the same on every platform.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Keeping 24 bits lets the float hold the value exactly, giving a result from 0 to 1 inclusive.
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float ValueNoise(float x, float y, uint32_t seed) {
  // Floor, not truncation, keeps negative coordinates in the lower cell: x -0.25 gives ix -1 and a
  // fraction of 0.75.
  const int ix = static_cast<int>(std::floor(x));
  const int iy = static_cast<int>(std::floor(y));
  const float fx = Smooth(x - ix);
  const float fy = Smooth(y - iy);
  // Neighbouring cells share corner hashes, so the bilinear result is continuous across cell
  // borders.
  const float top = Hash01(ix, iy, seed) + (Hash01(ix + 1, iy, seed) - Hash01(ix, iy, seed)) * fx;
  const float bottom = Hash01(ix, iy + 1, seed) + (Hash01(ix + 1, iy + 1, seed) - Hash01(ix, iy + 1, seed)) * fx;
  return top + (bottom - top) * fy;
}

bool WriteBmp24(const Canvas& canvas, const std::string& path) {
  // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes 16.
  const int rowBytes = (canvas.width * 3 + 3) & ~3;
  const uint32_t imageBytes = static_cast<uint32_t>(rowBytes) * canvas.height;
  // The 54 header bytes are the 14-byte file header followed by the 40-byte info header.
  std::vector<uint8_t> file(54 + imageBytes, 0);
  const auto put32 = [&file](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(canvas.width));
  // A positive height marks rows stored bottom-up, which the row index below reverses.
  put32(22, static_cast<uint32_t>(canvas.height));
  file[26] = 1;
  file[28] = 24;
  put32(34, imageBytes);
  put32(38, 2835);  // 72 dpi
  put32(42, 2835);
  for (int y = 0; y < canvas.height; ++y) {
    uint8_t* row = file.data() + 54 + static_cast<size_t>(canvas.height - 1 - y) * rowBytes;  // bottom-up
    for (int x = 0; x < canvas.width; ++x) {
      const Rgb pixel = canvas.At(x, y);
      // BMP stores each pixel as blue, green, red.
      row[3 * x] = pixel.b;
      row[3 * x + 1] = pixel.g;
      row[3 * x + 2] = pixel.r;
    }
  }
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // The close is checked as well, since buffered bytes may only be written then.
  return std::fclose(out) == 0 && written;
}

bool WritePng(const Canvas& canvas, const std::string& path) {
  std::vector<uint32_t> argb(canvas.pixels.size());
  for (size_t i = 0; i < argb.size(); ++i) {
    const Rgb p = canvas.pixels[i];
    // Every pixel is made opaque, so key green stays a visible green in the PNG.
    argb[i] = 0xFF000000u | (uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b;
  }
  return WriteRgbPng(path.c_str(), argb.data(), canvas.width, canvas.height, canvas.width);
}

}  // namespace content
