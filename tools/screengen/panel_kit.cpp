/*
 * Machined panel surfaces painted in the palette's colours on top of the helpers in paint. Fills
 * go through ShadeRect or PaintMask and overwrite what lies under them. Seams, screws, vents,
 * bevels and frame lines go through BlendPixel and so show only over pixels already painted, which
 * means a surface such as PaintSteel has to be laid down before the details on it.
 */
#include "tools/screengen/panel_kit.h"

#include <cmath>

#include "tools/screengen/ui_palette.h"

namespace screens {

using namespace palette;

void PaintSteel(Canvas& canvas, Rect rect, Rgb top, Rgb bottom, uint32_t seed) {
  ShadeRect(canvas, rect, [&](int x, int y) {
    // t runs from 0 on the top row to 1 on the bottom one; a one-row rect gets the top colour.
    const float t = rect.height > 1 ? static_cast<float>(y - rect.y) / (rect.height - 1) : 0.0f;
    // Value noise sampled twenty times more finely along y than along x gives streaks that run
    // horizontally, and the per-pixel hash adds speckle. Grain weights the two 60 to 40, and
    // brightness is scaled by 0.93 + 0.14 × grain.
    const float grain = content::ValueNoise(x * 0.05f, y * 1.0f, seed) * 0.6f + content::Hash01(x, y, seed) * 0.4f;
    return content::Scale(content::Mix(top, bottom, t), 0.93f + 0.14f * grain);
  });
}

void PaintInsetGlass(Canvas& canvas, Rect glass) {
  const Rect bevel{glass.x - 2, glass.y - 2, glass.width + 4, glass.height + 4};
  // The bevel two pixels out takes the deep colour on top and left and the light one on bottom and
  // right, the reverse of a raised edge, so the glass reads as sunk.
  DrawBevel(canvas, bevel, kSteelDeep, kSteelLight);
  DrawFrameLine(canvas, Rect{glass.x - 1, glass.y - 1, glass.width + 2, glass.height + 2}, kOutline);
  ShadeRect(canvas, glass, [&](int x, int y) {
    const float t = static_cast<float>(y - glass.y) / std::max(1, glass.height - 1);
    Rgb colour = content::Mix(kGlass, kGlassDeep, t);
    // Odd rows are darkened into scanlines, and every eighth row and column, starting at offset 4,
    // is tinted cyan into a grid.
    if ((y - glass.y) % 2 == 1) colour = content::Scale(colour, 0.88f);
    if ((x - glass.x) % 8 == 4 || (y - glass.y) % 8 == 4) colour = content::Mix(colour, kCyanDim, 0.12f);
    // The rim throws a shadow on the upper rows of the glass.
    const int fromTop = y - glass.y;
    // The top three rows are scaled by 0.6, 0.73 and 0.86.
    if (fromTop < 3) colour = content::Scale(colour, 0.6f + 0.13f * fromTop);
    return colour;
  });
}

void PaintRaisedPlate(Canvas& canvas, Rect plate, int chamfer, Rgb top, Rgb bottom) {
  // The mask is in plate-local coordinates, and so are the x and y the shader receives; the
  // gradient and the neighbour tests below read them against the mask directly.
  Mask mask = content::MakeMask(plate.width, plate.height);
  const float w = static_cast<float>(plate.width), h = static_cast<float>(plate.height),
              c = static_cast<float>(chamfer);
  // An octagon with each corner cut by chamfer pixels: a plate 40 wide with chamfer 3 has its top
  // edge running from x = 3 to 37.
  content::AddPolygon(mask, {{c, 0}, {w - c, 0}, {w, c}, {w, h - c}, {w - c, h}, {c, h}, {0, h - c}, {0, c}});
  content::PaintMask(canvas, plate.x, plate.y, mask, [&](int x, int y) {
    const Rgb base = content::Mix(top, bottom, static_cast<float>(y) / std::max(1.0f, h - 1));
    // Pixels with an uncovered neighbour to the left or above form the lit rim, and those with one
    // to the right or below form the shadowed rim. Pixels that are both, as on the upper-right and
    // lower-left cuts, keep the base colour.
    const bool lit = !Covered(mask, x - 1, y) || !Covered(mask, x, y - 1);
    const bool shadow = !Covered(mask, x + 1, y) || !Covered(mask, x, y + 1);
    if (lit && !shadow) return content::Mix(base, kSteelShine, 0.55f);
    if (shadow && !lit) return content::Scale(base, 0.6f);
    return base;
  });
  content::OutlineMask(canvas, plate.x, plate.y, mask, kOutline, 1);
}

void PaintSeamH(Canvas& canvas, int x0, int x1, int y) {
  for (int x = x0; x < x1; ++x) {
    // A groove at 75 percent outline, with a 35 percent lit lip on the next row; PaintSeamV puts
    // the lip in the next column instead.
    BlendPixel(canvas, x, y, kOutline, 0.75f);
    BlendPixel(canvas, x, y + 1, kSteelLight, 0.35f);
  }
}

void PaintSeamV(Canvas& canvas, int x, int y0, int y1) {
  for (int y = y0; y < y1; ++y) {
    BlendPixel(canvas, x, y, kOutline, 0.75f);
    BlendPixel(canvas, x + 1, y, kSteelLight, 0.35f);
  }
}

void PaintScrew(Canvas& canvas, int cx, int cy) {
  // A 3 by 3 dome around (cx, cy): shine and light at the upper left, deep and outline at the
  // lower right, dark at the other two corners.
  BlendPixel(canvas, cx - 1, cy - 1, kSteelShine, 0.8f);
  BlendPixel(canvas, cx, cy - 1, kSteelLight, 1.0f);
  BlendPixel(canvas, cx - 1, cy, kSteelLight, 1.0f);
  BlendPixel(canvas, cx, cy, kSteel, 1.0f);
  BlendPixel(canvas, cx + 1, cy, kSteelDeep, 1.0f);
  BlendPixel(canvas, cx, cy + 1, kSteelDeep, 1.0f);
  BlendPixel(canvas, cx + 1, cy + 1, kOutline, 1.0f);
  BlendPixel(canvas, cx + 1, cy - 1, kSteelDark, 0.6f);
  BlendPixel(canvas, cx - 1, cy + 1, kSteelDark, 0.6f);
}

void PaintVents(Canvas& canvas, Rect rect, int pitch) {
  // Each slot is three rows (outline, deep, faint lit lip), repeating every pitch rows. The y + 2
  // test keeps a slot from running past the bottom, and pitch must be positive for the loop to
  // advance.
  for (int y = rect.y; y + 2 < rect.Bottom(); y += pitch) {
    for (int x = rect.x; x < rect.Right(); ++x) {
      BlendPixel(canvas, x, y, kOutline, 1.0f);
      BlendPixel(canvas, x, y + 1, kSteelDeep, 1.0f);
      BlendPixel(canvas, x, y + 2, kSteelLight, 0.5f);
    }
  }
}

void PaintHazardStripes(Canvas& canvas, Rect rect) {
  ShadeRect(canvas, rect, [&](int x, int y) {
    // Summing the two offsets makes the bands run diagonally, each 6 steps of x + y wide,
    // alternating orange and near-black. Each pixel is scaled by 0.9 + 0.1 times its hash under a
    // fixed seed.
    const int band = ((x - rect.x) + (y - rect.y)) / 6;
    const Rgb colour = band % 2 == 0 ? Rgb{226, 132, 30} : Rgb{26, 24, 30};
    return content::Scale(colour, 0.9f + 0.1f * content::Hash01(x, y, 77));
  });
  DrawFrameLine(canvas, Rect{rect.x - 1, rect.y - 1, rect.width + 2, rect.height + 2}, kOutline);
}

void PaintLamp(Canvas& canvas, int cx, int cy, Rgb colour) {
  // The glow goes first because the socket is then written over it with FillRect, which
  // overwrites, so the glow shows only around the socket. The core is the single centre pixel,
  // mixed half-way to white.
  AddGlow(canvas, cx + 0.5f, cy + 0.5f, 6.0f, colour, 0.35f, 2.0f);
  FillRect(canvas, Rect{cx - 1, cy - 1, 3, 3}, kOutline);
  FillRect(canvas, Rect{cx, cy, 1, 1}, content::Mix(colour, kWhite, 0.5f));
}

}  // namespace screens
