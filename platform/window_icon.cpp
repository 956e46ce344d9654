/*
 * Paints the window icon procedurally by testing each pixel's centre against a dart outline.
 * Pixels outside stay zero, so they are fully transparent. Inside pixels that have a neighbour
 * outside become a dark outline, and the rest get a shaded blue or a yellow canopy.
 */
#include "platform/window_icon.h"

#include <cmath>

namespace {

// Inside the dart: a triangle pointing up with a notch cut into its tail.
bool InsideDart(float x, float y) {
  const float top = 2.0f;
  const float bottom = 29.0f;
  if (y < top || y > bottom) return false;
  // The half-width grows linearly from 0 at the tip to 13 at y 29; at y 15.5 it is 13.5 / 27 * 13
  // = 6.5.
  const float halfWidth = (y - top) / (bottom - top) * 13.0f;
  if (std::fabs(x - 16.0f) > halfWidth) return false;
  // The notch is 8 deep on the centre line and shallower further out, so at x 16 everything below
  // y 21 is cut away.
  const float notchDepth = 8.0f - std::fabs(x - 16.0f) * 0.9f;
  return y < bottom - notchDepth;
}

uint32_t Shade(float x, float y) {
  const float light = 1.0f - (y / 32.0f) * 0.5f - (x > 16.0f ? 0.2f : 0.0f);
  const auto channel = [light](float base) { return static_cast<uint32_t>(std::fmin(255.0f, base * light)); };
  if (std::fabs(x - 16.0f) < 2.0f && y > 9.0f && y < 16.0f) return 0xFF000000u | 0xFFE070u;  // canopy
  return 0xFF000000u | (channel(70.0f) << 16) | (channel(200.0f) << 8) | channel(255.0f);
}

}  // namespace

void PaintWindowIcon(uint32_t* pixels) {
  for (int y = 0; y < kWindowIconSize; ++y) {
    for (int x = 0; x < kWindowIconSize; ++x) {
      const float cx = x + 0.5f;
      const float cy = y + 0.5f;
      uint32_t pixel = 0;
      if (InsideDart(cx, cy)) {
        const bool edge = !InsideDart(cx - 1.0f, cy) || !InsideDart(cx + 1.0f, cy) ||
                          !InsideDart(cx, cy - 1.0f) || !InsideDart(cx, cy + 1.0f);
        pixel = edge ? 0xFF101828u : Shade(cx, cy);
      }
      pixels[y * kWindowIconSize + x] = pixel;
    }
  }
}
