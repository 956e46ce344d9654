// Mask building blocks on top of the canvas library: lines, rings, arcs, stars, mirroring.
#pragma once

#include <vector>

#include "tools/spritegen/art.h"

namespace spritegen {

constexpr float kPi = 3.14159265f;

Mask MaskFor(const Canvas& cell);

Point Polar(Point centre, float radius, float degrees);  // 0 = +x, 90 = down the screen

void AddCircle(Mask& mask, Point centre, float radius);
void AddLine(Mask& mask, Point from, Point to, float width);
void AddRing(Mask& mask, Point centre, float outer, float inner);
// A band between two radii from one angle to another (degrees, increasing clockwise).
void AddArcBand(Mask& mask, Point centre, float inner, float outer, float fromDegrees, float toDegrees);

// The union of the mask and its mirror image about the cell's vertical centre line.
void MirrorAcross(Mask& mask);

std::vector<Point> Regular(Point centre, float radius, int corners, float rotationDegrees);
std::vector<Point> Star(Point centre, float outer, float inner, int points, float rotationDegrees);

Mask Minus(Mask mask, const Mask& cut);
// Pixels of the mask at least `pixels` away from its edge.
Mask Eroded(const Mask& mask, int pixels);

}  // namespace spritegen
