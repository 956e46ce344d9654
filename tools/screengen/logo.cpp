/*
 * Draws a word as a logo from one shared mask: each glyph is placed kMargin pixels in from the
 * mask's top-left, one advance apart, and the merged mask is sheared by the slant, the margin
 * leaving room for the lean, the glow and the extrusion. PaintLogo centres that mask on
 * look.centreX and lays the layers in a fixed order, each over the last: a blue glow added as
 * light, the extruded sides with a two-pixel outline, the face with its chrome ramp and relief
 * shading, then an inked inner edge.
 */
#include "tools/screengen/logo.h"

#include <cmath>

#include "tools/screengen/glyph_strokes.h"
#include "tools/screengen/ui_palette.h"

namespace screens {

namespace {

using namespace palette;

constexpr int kMargin = 24;

// Blends the four mask values around (x, y) by distance; x = 3.25 takes 75 % of column 3 and 25 %
// of column 4.
float SampleBilinear(const Mask& mask, float x, float y) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  const float top = mask.At(x0, y0) * (1 - fx) + mask.At(x0 + 1, y0) * fx;
  const float bottom = mask.At(x0, y0 + 1) * (1 - fx) + mask.At(x0 + 1, y0 + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}

// Leans the mask: rows above the middle shift right, rows below shift left.
Mask Slanted(const Mask& mask, float slant) {
  Mask result = content::MakeMask(mask.width, mask.height);
  const float middle = mask.height * 0.5f;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      // Each output row samples the source slant * (y - middle) pixels to the side: with slant 0.2
      // and height 100, row 0 reads 10 pixels to its left, which moves that row's content 10
      // pixels right.
      result.At(x, y) = SampleBilinear(mask, x + slant * (y - middle), static_cast<float>(y));
    }
  }
  return result;
}

Mask WordMask(const std::string& word, const LogoLook& look, int width, int height) {
  Mask mask = content::MakeMask(width, height);
  for (size_t i = 0; i < word.size(); ++i) {
    const GlyphBox box{kMargin + static_cast<int>(i) * look.advance, kMargin, look.letterWidth, look.letterHeight,
                       look.stroke};
    content::AddMask(mask, GlyphMask(word[i], width, height, box));
  }
  return Slanted(mask, look.slant);
}

// The mirror face: bright sky above a dark horizon line just under the middle, a lighter
// ground below, all tinted cool.
Rgb ChromeColour(float t) {
  if (t < 0.5f) return content::Mix(Rgb{255, 255, 255}, Rgb{150, 186, 228}, t / 0.5f);
  if (t < 0.56f) return content::Mix(Rgb{24, 40, 86}, Rgb{44, 76, 140}, (t - 0.5f) / 0.06f);
  return content::Mix(Rgb{60, 116, 196}, Rgb{186, 236, 255}, (t - 0.56f) / 0.44f);
}

void PaintGlowBehind(Canvas& canvas, int originX, int originY, const Mask& mask) {
  const HeightField halo = MakeHeightField(mask, 9);
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      AddLight(canvas, originX + x, originY + y, Rgb{40, 150, 255}, std::min(1.0f, halo.At(x, y) * 1.6f));
    }
  }
}

Mask Shifted(const Mask& mask, int dx, int dy) {
  Mask result = content::MakeMask(mask.width, mask.height);
  for (int y = 0; y < mask.height; ++y) {
    // Reading from (x - dx, y - dy) moves the content dx pixels right and dy pixels down.
    for (int x = 0; x < mask.width; ++x) result.At(x, y) = mask.At(x - dx, y - dy);
  }
  return result;
}

// The letters' solid sides, stepping back down and to the right from the face.
void PaintExtrusion(Canvas& canvas, int originX, int originY, const Mask& mask, int depth) {
  Mask solid = mask;
  for (int step = 1; step <= depth; ++step) content::AddMask(solid, Shifted(mask, step, step));
  content::OutlineMask(canvas, originX, originY, solid, kOutline, 2);
  // Deepest copy first, so each nearer step covers the one behind it; step 1 is the lightest blue
  // and step depth the darkest, and with depth 1 the max keeps the divisor at 1.
  for (int step = depth; step >= 1; --step) {
    const float t = static_cast<float>(step - 1) / std::max(1, depth - 1);
    const Rgb side = content::Mix(Rgb{96, 140, 200}, Rgb{22, 36, 78}, t);
    content::PaintMask(canvas, originX + step, originY + step, mask, side);
  }
}

void PaintFace(Canvas& canvas, int originX, int originY, const Mask& mask, const LogoLook& look) {
  const HeightField bevel = MakeHeightField(mask, 2);
  content::PaintMask(canvas, originX, originY, mask, [&](int x, int y) {
    const float t = static_cast<float>(y - kMargin) / look.letterHeight;
    const float light = ReliefLight(bevel, x, y, 6.0f);
    // The light that a flat, unraised surface receives, used as the zero point: brighter pixels
    // blend toward white, darker ones are scaled down.
    const float flat = ReliefLight(HeightField{1, 1, {0.0f}}, 0, 0, 0.0f);
    Rgb colour = ChromeColour(t);
    colour = light > flat ? content::Mix(colour, kWhite, (light - flat) * 1.6f)
                          : content::Scale(colour, 1.0f - (flat - light) * 1.4f);
    return colour;
  });
}

}  // namespace

void PaintLogo(Canvas& canvas, const std::string& word, const LogoLook& look) {
  // With 5 letters, advance 60 and letterWidth 50 the word spans 290 pixels and the mask 338;
  // originY puts the glyphs' top row, kMargin into the mask, at look.top.
  const int wordWidth = static_cast<int>(word.size() - 1) * look.advance + look.letterWidth;
  const int width = wordWidth + 2 * kMargin;
  const int height = look.letterHeight + 2 * kMargin;
  const Mask mask = WordMask(word, look, width, height);
  const int originX = look.centreX - width / 2;
  const int originY = look.top - kMargin;
  PaintGlowBehind(canvas, originX, originY, mask);
  PaintExtrusion(canvas, originX, originY, mask, look.depth);
  PaintFace(canvas, originX, originY, mask, look);
  InkInnerEdge(canvas, originX, originY, mask, kOutline, 0.5f);
}

}  // namespace screens
