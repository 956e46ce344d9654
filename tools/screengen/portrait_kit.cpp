/*
 * Builds a bust part by part on a fixed 160 by 288 canvas, each fill overwriting what earlier
 * calls painted, so parts are painted from back to front. The mask helpers build shapes.
 * PaintLayer and PaintHair pick flat tones from a height field's light, ink the part's edges and
 * add its mask to the shared silhouette. Colours passed through Use, UseTones or the fill helpers
 * are appended to the portrait's palette, so FinishPortrait, called last, can outline the
 * silhouette and snap stray pixels to that palette before any mirroring.
 */
#include "tools/screengen/portrait_kit.h"

#include <algorithm>
#include <cmath>

#include "tools/screengen/ui_palette.h"

namespace screens {

using namespace palette;

Portrait MakePortrait() {
  Portrait portrait{content::MakeCanvas(kPortraitWidth, kPortraitHeight),
                    content::MakeMask(kPortraitWidth, kPortraitHeight),
                    {}};
  // The outline colour is registered first, so the pixels OutlineFigure paints later are already
  // in the palette and SnapToPalette leaves them alone.
  Use(portrait, kOutline);
  return portrait;
}

Mask PolygonMask(const std::vector<Point>& points) {
  Mask mask = content::MakeMask(kPortraitWidth, kPortraitHeight);
  content::AddPolygon(mask, points);
  return mask;
}

Mask EllipseMask(float cx, float cy, float rx, float ry) {
  Mask mask = content::MakeMask(kPortraitWidth, kPortraitHeight);
  content::AddEllipse(mask, cx, cy, rx, ry);
  return mask;
}

// Takes the per-pixel minimum of the coverage and the cut's inverse, so coverage 0.8 under a cut
// of 0.5 drops to 0.5. The cut must have at least as many coverage entries as the mask.
Mask Without(const Mask& mask, const Mask& cut) {
  Mask result = mask;
  for (size_t i = 0; i < result.coverage.size(); ++i)
    result.coverage[i] = std::min(result.coverage[i], 1.0f - cut.coverage[i]);
  return result;
}

// Stamps circles along the polyline and interpolates their radius by the fraction of arc length
// walked. For segments of lengths 10 and 30, the joint lies at 0.25 of the total, so its width is
// start + 0.25 × (end − start).
Mask TaperedStroke(const std::vector<Point>& points, float startWidth, float endWidth) {
  Mask mask = content::MakeMask(kPortraitWidth, kPortraitHeight);
  float total = 0.0f;
  for (size_t i = 1; i < points.size(); ++i)
    total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
  // With fewer than two points, or with every point in the same place, the stroke is empty.
  if (total <= 0.0f) return mask;
  float walked = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) {
    const Point a = points[i - 1], b = points[i];
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    // Two stamps per pixel of length leave no gaps. The floor of one still stamps a zero-length
    // segment.
    const int steps = std::max(1, static_cast<int>(length * 2.0f));
    for (int s = 0; s <= steps; ++s) {
      const float t = static_cast<float>(s) / steps;
      const float along = (walked + length * t) / total;
      const float half = 0.5f * (startWidth + (endWidth - startWidth) * along);
      content::AddEllipse(mask, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, half, half);
    }
    walked += length;
  }
  return mask;
}

Tones TonesOf(const Material& material) {
  // The line and deep tones are blends of the material's shadow with the outline colour, with
  // weights 0.72 and 0.32, which keeps line art tinted by the part it edges.
  return Tones{content::Mix(material.shadow, kOutline, 0.72f), content::Mix(material.shadow, kOutline, 0.32f),
               material.shadow, material.base, material.highlight};
}

Rgb Use(Portrait& portrait, Rgb colour) {
  // The colour is made safe before the lookup, so callers must paint with the returned value.
  // Duplicates are skipped, which keeps the palette unique.
  colour = content::SafeColour(colour);
  if (std::find(portrait.palette.begin(), portrait.palette.end(), colour) == portrait.palette.end())
    portrait.palette.push_back(colour);
  return colour;
}

void FillMask(Portrait& portrait, const Mask& mask, Rgb colour) {
  colour = Use(portrait, colour);
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      if (Covered(mask, x, y)) portrait.canvas.At(x, y) = colour;
    }
  }
}

void UseTones(Portrait& portrait, const Tones& tones) {
  for (Rgb tone : {tones.line, tones.deep, tones.shadow, tones.base, tones.highlight}) Use(portrait, tone);
}

void InkEdges(Portrait& portrait, const Mask& mask, const Tones& tones, float ink) {
  // Zero or negative ink leaves the part without line art.
  if (ink <= 0.0f) return;
  // At ink 0.7 the far side gets the line tone and the near side and second row get deep. At 0.8
  // and above the near side also gets the line tone. Below 0.65 there is no second row.
  const bool heavy = ink >= 0.65f;
  Canvas& canvas = portrait.canvas;
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      if (!Covered(mask, x, y)) continue;
      const bool farSide = !Covered(mask, x + 1, y) || !Covered(mask, x, y + 1);
      const bool nearSide = !Covered(mask, x - 1, y) || !Covered(mask, x, y - 1);
      const bool secondRow = heavy && (!Covered(mask, x + 2, y) || !Covered(mask, x, y + 2));
      // The far side is tested first, so a pixel one wide between both edges takes the darker line
      // tone.
      if (farSide) {
        canvas.At(x, y) = tones.line;
      } else if (nearSide) {
        canvas.At(x, y) = ink >= 0.8f ? tones.line : tones.deep;
      } else if (secondRow) {
        canvas.At(x, y) = tones.deep;
      }
    }
  }
}

namespace {

// Bands the light into four tones. A light of 0.5 gives base, and 0.3 gives shadow.
Rgb CelTone(const Tones& tones, float light) {
  if (light < 0.2f) return tones.deep;
  if (light < 0.43f) return tones.shadow;
  if (light > 0.86f) return tones.highlight;
  return tones.base;
}

// Steps one tone darker. Any tone below base, including line, becomes deep.
Rgb Darker(const Tones& tones, Rgb tone) {
  if (tone == tones.highlight) return tones.base;
  if (tone == tones.base) return tones.shadow;
  return tones.deep;
}

// Rows from (x, y) down to the first pixel the mask leaves uncovered, up to `limit`.
int DepthBelow(const Mask& mask, int x, int y, int limit) {
  for (int k = 1; k <= limit; ++k) {
    if (!Covered(mask, x, y + k)) return k;
  }
  // When every row up to the limit is covered, the result is limit + 1, so callers test for a
  // value of at most the limit.
  return limit + 1;
}

}  // namespace

void PaintLayer(Portrait& portrait, const Mask& mask, const Material& material) {
  const Tones tones = TonesOf(material);
  // Tones are registered before painting because CelTone and InkEdges write them directly.
  UseTones(portrait, tones);
  const HeightField field = MakeHeightField(mask, material.softness);
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      if (!Covered(mask, x, y)) continue;
      portrait.canvas.At(x, y) = CelTone(tones, ReliefLight(field, x, y, material.relief));
    }
  }
  // Ink is applied after the fill so that it overwrites the edge pixels. The silhouette gathers
  // every part for the final outline.
  InkEdges(portrait, mask, tones, material.ink);
  content::AddMask(portrait.silhouette, mask);
}

void PaintHair(Portrait& portrait, const Mask& mask, const Material& material, const HairFlow& flow) {
  const Tones tones = TonesOf(material);
  UseTones(portrait, tones);
  const HeightField field = MakeHeightField(mask, material.softness);
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      if (!Covered(mask, x, y)) continue;
      // Below the hanging row a lock keeps the place it had there, with a gentle sway.
      const float hang = std::max(0.0f, y + 0.5f - flow.hangY);
      const float sway = hang > 0.0f ? 2.5f * std::sin(hang * 0.045f + flow.seed) : 0.0f;
      // Polar coordinates about the crown. The angle divided by lockAngle numbers the locks, and
      // its fraction places a pixel across its lock. Below hangY, dy is clamped to the hanging
      // row. With crown y 26, hangY 80 and y 120.5, dy is 54 and hang 40.5 is added to r, so locks
      // fall straight while r keeps growing.
      const float dx = x + 0.5f - flow.crown.x + sway, dy = std::min(y + 0.5f, flow.hangY) - flow.crown.y;
      const float r = std::hypot(dx, dy) + hang;
      const float theta = std::atan2(dx, dy);
      // The sweep term twists the lock angle more the farther a pixel lies from the crown.
      float u = (theta + flow.sweep * r * 0.01f) / flow.lockAngle;
      u += 0.8f * (content::ValueNoise(r * 0.04f, theta * 2.0f, flow.seed) - 0.5f);
      u += 0.35f * (content::ValueNoise(u * 0.9f, 0.5f, flow.seed + 1u) - 0.5f);  // uneven widths
      const float lock = std::floor(u);
      const float f = u - lock;
      // The hash depends only on the lock index and seed, so every pixel of one lock shares its
      // jitter.
      const float jitter = content::Hash01(static_cast<int>(lock), 7, flow.seed);
      // Which side of the lock faces the light: the side lying towards the upper left.
      const float toward = (dx - dy > 0.0f) ? f : 1.0f - f;
      // Near the crown the locks are too narrow to model; they read as one mass there.
      const bool modelled = r > 14.0f + 10.0f * jitter;
      // Pixels more than 0.4 across towards the light stay base. Unmodelled pixels near the crown
      // stay base whatever their side.
      Rgb tone = (toward > 0.4f || !modelled) ? tones.base : tones.shadow;
      const float light = ReliefLight(field, x, y, material.relief);
      if (light < 0.33f) tone = Darker(tones, tone);
      if (light > 0.84f && toward > 0.5f) tone = tones.highlight;
      // The tips curl under: their lowest rows fall into shadow.
      if (DepthBelow(mask, x, y, 3) <= 3) tone = Darker(tones, tone);
      if (flow.bandRadius > 0.0f) {
        // The band's centre moves up to ±3 px per lock and outward on the lit side. With
        // bandRadius 40, jitter 0.5 and toward 1, pixels with r between 39.8 and 46.2 are lit.
        // Locks with jitter of 0.15 or less get no band, which breaks it up.
        const float centre = flow.bandRadius + 6.0f * (jitter - 0.5f) + 3.0f * toward;
        const float halfWidth = 1.0f + 2.2f * toward;
        if (jitter > 0.15f && toward > 0.35f && std::fabs(r - centre) < halfWidth) tone = tones.highlight;
      }
      // The parting between two locks: drawn from the tip up, thinning out towards the
      // crown, and left out between some locks so that they merge into larger clumps.
      const float parting = 0.13f * SmoothStep(10.0f, 34.0f, r - 12.0f * jitter);
      // Locks with jitter above 0.3 get a line-coloured parting. Others only darken a strip 0.1
      // wider once parting exceeds 0.03, so they merge into their neighbour.
      if (jitter > 0.3f && f > 1.0f - parting) tone = tones.line;
      else if (f > 1.0f - parting - 0.1f && parting > 0.03f) tone = Darker(tones, tone);
      portrait.canvas.At(x, y) = tone;
    }
  }
  InkEdges(portrait, mask, tones, material.ink);
  content::AddMask(portrait.silhouette, mask);
}

void CastShadow(Portrait& portrait, const Mask& caster, const Mask& receiver, int dx, int dy, Rgb tone) {
  tone = Use(portrait, tone);
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      // A pixel is shaded when it lies on the receiver, the caster shifted by (dx, dy) covers it,
      // and the unshifted caster does not. With (3, 8) the shadow falls below and to the right of
      // the caster.
      if (!Covered(receiver, x, y) || !Covered(caster, x - dx, y - dy) || Covered(caster, x, y)) continue;
      portrait.canvas.At(x, y) = tone;
    }
  }
}

void LineInMask(Portrait& portrait, const Mask& mask, Point a, Point b, Rgb colour, float width) {
  Mask line = content::MakeMask(kPortraitWidth, kPortraitHeight);
  AddThickLine(line, a, b, width);
  // The thick line is clipped to the mask before filling, so it never spills past the part.
  content::Intersect(line, mask);
  FillMask(portrait, line, colour);
}

void EdgeTrim(Portrait& portrait, const Mask& mask, Rgb colour, int width) {
  colour = Use(portrait, colour);
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      if (!Covered(mask, x, y)) continue;
      bool edge = false;
      // Only the four axis directions are tested, so at corners the band follows the edges rather
      // than the diagonal. A width of zero or less paints nothing.
      for (int k = 1; k <= width && !edge; ++k)
        edge = !Covered(mask, x - k, y) || !Covered(mask, x + k, y) || !Covered(mask, x, y - k) || !Covered(mask, x, y + k);
      if (edge) portrait.canvas.At(x, y) = colour;
    }
  }
}

void RimLight(Portrait& portrait, const Mask& mask, Rgb colour, int width) {
  colour = Use(portrait, colour);
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      // Skip the outermost pixel: the part's own line art stays on the edge.
      if (!Covered(mask, x, y) || !Covered(mask, x - 1, y) || !Covered(mask, x, y - 1)) continue;
      // With width 2 and the edge's first covered column at x0 + 1, only columns x0 + 2 and x0 + 3
      // pass, giving a band two wide that starts one pixel in. The diagonal test does the same for
      // top edges.
      if (!Covered(mask, x - 1 - width, y) || !Covered(mask, x - width, y - width)) portrait.canvas.At(x, y) = colour;
    }
  }
}

void Fold(Portrait& portrait, const Mask& within, const std::vector<Point>& points, const Tones& tones, float width) {
  // A wide deep stroke tapering to 0.6, then a core of 40% of its width in the line tone on top,
  // both clipped to the containing mask.
  Mask shade = TaperedStroke(points, width, 0.6f);
  content::Intersect(shade, within);
  FillMask(portrait, shade, tones.deep);
  Mask core = TaperedStroke(points, width * 0.4f, 0.3f);
  content::Intersect(core, within);
  FillMask(portrait, core, tones.line);
}

Mask Rounded(const Mask& mask, int radius) {
  // Thresholding the blurred height field at 0.5 gives a hard mask with its corners rounded by
  // about the blur radius.
  const HeightField field = MakeHeightField(mask, radius);
  Mask result = mask;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) result.At(x, y) = field.At(x, y) >= 0.5f ? 1.0f : 0.0f;
  }
  return result;
}

void Jewel(Portrait& portrait, Point centre, float radius, Rgb colour) {
  // Four fills in order: a dark disc at 0.4 brightness, the body shifted 0.3 px down-right, a pale
  // disc up-left, and a white glint never under 0.8 px radius.
  FillMask(portrait, EllipseMask(centre.x, centre.y, radius, radius), content::Scale(colour, 0.4f));
  FillMask(portrait, EllipseMask(centre.x + 0.3f, centre.y + 0.3f, radius * 0.78f, radius * 0.78f), colour);
  FillMask(portrait, EllipseMask(centre.x - radius * 0.2f, centre.y - radius * 0.2f, radius * 0.45f, radius * 0.45f),
           content::Mix(colour, kWhite, 0.55f));
  FillMask(portrait,
           EllipseMask(centre.x - radius * 0.35f, centre.y - radius * 0.35f, std::max(0.8f, radius * 0.18f),
                       std::max(0.8f, radius * 0.18f)),
           kWhite);
}

namespace {

int Distance(Rgb a, Rgb b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  // Squared channel differences weighted 2, 4 and 3, so green counts most. A red difference of 10
  // scores 200, and the same in green scores 400.
  return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

void SnapToPalette(Portrait& portrait) {
  for (Rgb& pixel : portrait.canvas.pixels) {
    // The key green background is left as it is.
    if (pixel == content::kKeyGreen) continue;
    if (std::find(portrait.palette.begin(), portrait.palette.end(), pixel) != portrait.palette.end()) continue;
    // min_element keeps the first of equal distances, so ties go to the earlier registered colour.
    // The outline registered by MakePortrait keeps the palette non-empty.
    const auto nearest = std::min_element(portrait.palette.begin(), portrait.palette.end(),
                                          [&](Rgb a, Rgb b) { return Distance(a, pixel) < Distance(b, pixel); });
    pixel = *nearest;
  }
}

// The outline is one pixel on the lit top and left, two on the bottom and right.
void OutlineFigure(Portrait& portrait) {
  const Mask& body = portrait.silhouette;
  Canvas& canvas = portrait.canvas;
  content::OutlineMask(canvas, 0, 0, body, kOutline, 1);
  // The second pass adds a second outline pixel to the right and below. It picks still-background
  // pixels whose neighbour at x − 1 or y − 1 is uncovered while the pixel two steps back is
  // covered.
  for (int y = kPortraitHeight - 1; y >= 0; --y) {
    for (int x = kPortraitWidth - 1; x >= 0; --x) {
      if (Covered(body, x, y) || canvas.At(x, y) != content::kKeyGreen) continue;
      const bool right = x >= 2 && Covered(body, x - 2, y) && !Covered(body, x - 1, y);
      const bool below = y >= 2 && Covered(body, x, y - 2) && !Covered(body, x, y - 1);
      if (right || below) canvas.At(x, y) = kOutline;
    }
  }
}

}  // namespace

void FinishPortrait(Portrait& portrait, bool mirror) {
  // Outlining comes before snapping so the outline pixels already match the palette. Mirroring
  // comes last and, with an even width, swaps every column with its opposite.
  OutlineFigure(portrait);
  SnapToPalette(portrait);
  if (!mirror) return;
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth / 2; ++x)
      std::swap(portrait.canvas.At(x, y), portrait.canvas.At(kPortraitWidth - 1 - x, y));
  }
}

}  // namespace screens
