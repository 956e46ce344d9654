// Parts and palettes shared by the enemy sprites. Enemies come from the top of the screen,
// so they are drawn nose down, lit from the top left like everything else.
#pragma once

#include <vector>

#include "tools/spritegen/shading.h"

namespace spritegen {

struct Hostile {
  Rgb hull;   // main armour
  Rgb trim;   // darker secondary plates
  Rgb metal;  // guns, frames, engines
  Rgb glow;   // eyes, lights, exhaust
};

// Pale armour plates that set off the hostile colours on the larger enemies.
constexpr Rgb kBone{192, 186, 178};

constexpr Hostile kCrimson{{182, 38, 54}, {108, 24, 44}, {98, 102, 120}, {255, 206, 70}};
constexpr Hostile kPurple{{128, 68, 184}, {72, 40, 122}, {94, 98, 122}, {255, 96, 206}};
// Cobalt sits opposite the greens, greys and sand of the ground stages, so these craft do
// not sink into the forest canopy, the rooftops or the dunes.
constexpr Hostile kCobalt{{52, 112, 214}, {30, 58, 138}, {106, 106, 120}, {255, 176, 40}};
constexpr Hostile kOrange{{226, 122, 36}, {142, 70, 28}, {90, 94, 112}, {255, 72, 64}};

// A polygon given by its right half, mirrored about the cell's vertical centre line. A half
// that stays clear of the centre line gives a pair of separate shapes.
Mask Symmetric(const Canvas& cell, const std::vector<Point>& rightHalf);
Mask Circle(const Canvas& cell, Point centre, float radius);
Mask Ellipse(const Canvas& cell, Point centre, float rx, float ry);
Mask Box(const Canvas& cell, float x0, float y0, float x1, float y1);
// The same box on both sides of the centre line.
Mask BoxPair(const Canvas& cell, float x0, float y0, float x1, float y1);

Material Armour(Rgb colour, float size);  // bevel scaled to the sprite's size
Material Gunmetal(Rgb colour, float size);

// A barrel pointing down from `top` to `bottom`, with a darker muzzle.
void PaintBarrel(Canvas& cell, Point top, float bottom, float width, Rgb metal);
// A glowing eye or window: dark socket, lit lens.
void PaintEye(Canvas& cell, Point centre, float rx, float ry, Rgb glow);
// Exhaust flames pointing up from an engine mouth at `mouth`.
void PaintExhaust(Canvas& cell, Point mouth, float width, float length, Rgb glow);
// Dark vents: short parallel slits.
void PaintVents(Canvas& cell, const Mask& on, Point first, int count, float spacing, float length);
// A row of rivets from one point to another, on the part only.
void PaintRivets(Canvas& cell, const Mask& on, Point from, Point to, int count);
// A turret seen from above: a domed housing with twin barrels pointing down.
void PaintTurret(Canvas& cell, Point centre, float radius, const Hostile& look);

}  // namespace spritegen
