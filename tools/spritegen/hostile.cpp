/*
 * Shape builders return a fresh mask sized to the cell with one shape added, and the painters pair
 * such masks with Material settings through PaintPart and PaintEnergy. Symmetric and BoxPair
 * mirror about the line x = width / 2, so callers describe only the right-hand side. The composite
 * parts (barrel, eye, exhaust, turret) paint their layers in a fixed order, each layer over the
 * one before, and PaintTurret is assembled from PaintBarrel and PaintEye. The canvas is the only
 * state these helpers touch.
 */
#include "tools/spritegen/hostile.h"

#include <algorithm>
#include <cmath>

#include "tools/spritegen/shapes.h"

namespace spritegen {

Mask Symmetric(const Canvas& cell, const std::vector<Point>& rightHalf) {
  Mask mask = MaskFor(cell);
  const float axis = cell.width * 0.5f;
  // A half whose every point lies more than half a pixel right of the axis is added once and
  // mirrored as a separate shape. In a 64-wide cell the threshold is 32.5, so a point at x = 32
  // fails it and the halves are joined instead. An empty list passes all_of and takes this branch.
  if (std::all_of(rightHalf.begin(), rightHalf.end(), [axis](Point p) { return p.x > axis + 0.5f; })) {
    content::AddPolygon(mask, rightHalf);
    MirrorAcross(mask);
    return mask;
  }
  std::vector<Point> outline = rightHalf;
  // Mirrored points are appended in reverse order, so the outline runs down the right side and
  // back up the left without crossing itself. For example, (32,6),(37,7) becomes
  // (32,6),(37,7),(27,7),(32,6).
  for (auto it = rightHalf.rbegin(); it != rightHalf.rend(); ++it) outline.push_back({cell.width - it->x, it->y});
  content::AddPolygon(mask, outline);
  return mask;
}

Mask Circle(const Canvas& cell, Point centre, float radius) {
  Mask mask = MaskFor(cell);
  AddCircle(mask, centre, radius);
  return mask;
}

Mask Ellipse(const Canvas& cell, Point centre, float rx, float ry) {
  Mask mask = MaskFor(cell);
  content::AddEllipse(mask, centre.x, centre.y, rx, ry);
  return mask;
}

Mask Box(const Canvas& cell, float x0, float y0, float x1, float y1) {
  Mask mask = MaskFor(cell);
  content::AddRect(mask, x0, y0, x1, y1);
  return mask;
}

Mask BoxPair(const Canvas& cell, float x0, float y0, float x1, float y1) {
  Mask mask = Box(cell, x0, y0, x1, y1);
  MirrorAcross(mask);
  return mask;
}

Material Armour(Rgb colour, float size) {
  // The bevel grows with the part's size and is held between 1.5 and 5: size 40 gives 2.86, size
  // 70 gives 5, size 16 gives 1.5.
  return Material{colour, std::clamp(size / 14.0f, 1.5f, 5.0f), 0.35f, Relief::Bevel, 0.0f, 0.3f};
}

Material Gunmetal(Rgb colour, float size) {
  // The bevel is size / 20 held between 1.2 and 3, so size 30 gives 1.5 and size 40 gives 2.
  return Material{colour, std::clamp(size / 20.0f, 1.2f, 3.0f), 0.5f, Relief::Bevel, 0.0f};
}

void PaintBarrel(Canvas& cell, Point top, float bottom, float width, Rgb metal) {
  // The box is centred on top.x and runs from top.y down to bottom.
  const Mask barrel = Box(cell, top.x - width * 0.5f, top.y, top.x + width * 0.5f, bottom);
  PaintPart(cell, barrel, Material{metal, width * 0.4f, 0.6f, Relief::Bevel, 0.0f});
  // The muzzle is 0.6 wider on each side and max(1.2, width / 2) long, ending at bottom. A barrel
  // 4 wide gets a muzzle 5.2 wide over its last 2 pixels.
  const Mask muzzle = Box(cell, top.x - width * 0.5f - 0.6f, bottom - std::max(1.2f, width * 0.5f),
                          top.x + width * 0.5f + 0.6f, bottom);
  PaintPart(cell, muzzle, Material{content::Scale(metal, 0.75f), 1.0f, 0.4f, Relief::Bevel, 0.0f});
}

void PaintEye(Canvas& cell, Point centre, float rx, float ry, Rgb glow) {
  const Mask socket = Ellipse(cell, centre, rx + 0.8f, ry + 0.8f);
  // The socket is 0.8 larger than the lens and painted flat, so it shows as a dark rim around the
  // lens painted next.
  content::PaintMask(cell, 0, 0, socket, Rgb{24, 16, 28});
  const Mask lens = Ellipse(cell, centre, rx, ry);
  const Ramp ramp{{0.0f, content::Scale(glow, 0.6f)}, {0.5f, glow}, {1.0f, Rgb{255, 255, 235}}};
  PaintEnergy(cell, lens, ramp, std::max(1.0f, std::min(rx, ry)));
}

void PaintExhaust(Canvas& cell, Point mouth, float width, float length, Rgb glow) {
  // A teardrop: full width at the mouth, rounding off to a point.
  std::vector<Point> outline;
  constexpr int kSteps = 12;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    // The half-width is width/2 * (1 - t^1.6)^0.6, which is full at the mouth (t = 0) and zero at
    // the tip (t = 1), while y rises by length over the steps.
    outline.push_back({mouth.x + width * 0.5f * std::pow(1.0f - std::pow(t, 1.6f), 0.6f), mouth.y - length * t});
  }
  // The same reversed mirroring as Symmetric, about x = mouth.x, closes the outline into a single
  // teardrop.
  for (int i = kSteps; i >= 0; --i)
    outline.push_back({2.0f * mouth.x - outline[static_cast<size_t>(i)].x, outline[static_cast<size_t>(i)].y});
  Mask flame = MaskFor(cell);
  content::AddPolygon(flame, outline);
  OutlineWith(cell, flame, content::Mix(kOutline, glow, 0.3f));
  const Ramp ramp{{0.0f, content::Scale(glow, 0.62f)},
                  {0.45f, glow},
                  {0.8f, content::Mix(glow, Rgb{255, 255, 255}, 0.7f)},
                  {1.0f, Rgb{255, 255, 255}}};
  PaintEnergy(cell, flame, ramp, std::max(1.0f, width * 0.35f));
}

void PaintVents(Canvas& cell, const Mask& on, Point first, int count, float spacing, float length) {
  for (int i = 0; i < count; ++i) {
    // The slits start at first and step right by spacing, each running down from first.y by
    // length. A left-hand copy must therefore begin at the mirror of the rightmost slit.
    PanelLine(cell, on, {first.x + i * spacing, first.y}, {first.x + i * spacing, first.y + length});
  }
}

void PaintRivets(Canvas& cell, const Mask& on, Point from, Point to, int count) {
  for (int i = 0; i < count; ++i) {
    // One rivet sits at the midpoint. Four rivets fall at t = 0, 1/3, 2/3 and 1. A count of zero
    // draws nothing.
    const float t = count == 1 ? 0.5f : static_cast<float>(i) / (count - 1);
    const int x = static_cast<int>(from.x + (to.x - from.x) * t);
    const int y = static_cast<int>(from.y + (to.y - from.y) * t);
    // A rivet is drawn only if the lower-right pixel is on the canvas and both of its pixels are
    // fully inside the part, so rivets near an edge are dropped.
    if (!cell.Inside(x + 1, y + 1) || on.At(x, y) < 1.0f || on.At(x + 1, y + 1) < 1.0f) continue;
    // The upper-left pixel is brightened and the lower-right one darkened, which matches light
    // coming from the top left.
    cell.At(x, y) = content::SafeColour(content::Scale(cell.At(x, y), 1.35f));
    cell.At(x + 1, y + 1) = content::SafeColour(content::Scale(cell.At(x + 1, y + 1), 0.55f));
  }
}

void PaintTurret(Canvas& cell, Point centre, float radius, const Hostile& look) {
  // Barrel width is never below 2. With radius 8.5 it is 2.38.
  const float barrelWidth = std::max(2.0f, radius * 0.28f);
  for (const float side : {-1.0f, 1.0f}) {
    // The barrels sit 0.33 r either side of the centre and reach 1.9 r below it. They are painted
    // before the housing, so the housing hides their roots.
    PaintBarrel(cell, {centre.x + side * radius * 0.33f, centre.y}, centre.y + radius * 1.9f, barrelWidth, look.metal);
  }
  PaintPart(cell, Circle(cell, centre, radius), Material{look.metal, radius * 0.35f, 0.5f, Relief::Bevel, 0.0f});
  PaintPart(cell, Circle(cell, {centre.x, centre.y - radius * 0.1f}, radius * 0.68f),
            Material{look.trim, 3.0f, 0.45f, Relief::Dome, 0.0f});
  PaintEye(cell, {centre.x, centre.y + radius * 0.2f}, radius * 0.22f, radius * 0.16f, look.glow);
}

}  // namespace spritegen
