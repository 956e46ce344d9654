/*
 * Builds masks from points in pixel coordinates with y running down, with angles in degrees turned
 * into points by Polar. Curves are approximated by polygons, and combined shapes are assembled
 * from coverage using min and max.
 */
#include "tools/spritegen/shapes.h"

#include <algorithm>
#include <cmath>

namespace spritegen {

Mask MaskFor(const Canvas& cell) { return content::MakeMask(cell.width, cell.height); }

Point Polar(Point centre, float radius, float degrees) {
  const float radians = degrees * kPi / 180.0f;
  return {centre.x + std::cos(radians) * radius, centre.y + std::sin(radians) * radius};
}

void AddCircle(Mask& mask, Point centre, float radius) {
  content::AddEllipse(mask, centre.x, centre.y, radius, radius);
}

void AddLine(Mask& mask, Point from, Point to, float width) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  // The floor keeps coincident endpoints from dividing by zero; they then give a zero-area quad.
  const float length = std::max(1e-4f, std::hypot(dx, dy));
  // A perpendicular of half the line width, used to offset both ends into a quad.
  const float nx = -dy / length * width * 0.5f;
  const float ny = dx / length * width * 0.5f;
  content::AddPolygon(
      mask, {{from.x + nx, from.y + ny}, {to.x + nx, to.y + ny}, {to.x - nx, to.y - ny}, {from.x - nx, from.y - ny}});
}

void AddRing(Mask& mask, Point centre, float outer, float inner) {
  // Built in its own mask so the cut removes only the ring's hole, not coverage already in `mask`.
  Mask ring = content::MakeMask(mask.width, mask.height);
  AddCircle(ring, centre, outer);
  content::CutEllipse(ring, centre.x, centre.y, inner, inner);
  content::AddMask(mask, ring);
}

void AddArcBand(Mask& mask, Point centre, float inner, float outer, float fromDegrees, float toDegrees) {
  // One step per about 4 degrees, never fewer than 2; for example a 90° band gets 22 steps.
  const int steps = std::max(2, static_cast<int>(std::fabs(toDegrees - fromDegrees) / 4.0f));
  std::vector<Point> outline;
  for (int i = 0; i <= steps; ++i) {
    outline.push_back(Polar(centre, outer, fromDegrees + (toDegrees - fromDegrees) * i / steps));
  }
  // The inner arc is walked backwards so the outline goes round the band without crossing itself.
  for (int i = steps; i >= 0; --i) {
    outline.push_back(Polar(centre, inner, fromDegrees + (toDegrees - fromDegrees) * i / steps));
  }
  content::AddPolygon(mask, outline);
}

void MirrorAcross(Mask& mask) {
  for (int y = 0; y < mask.height; ++y) {
    // Only the left half is visited; in an odd width the middle column is left as it is.
    for (int x = 0; x < mask.width / 2; ++x) {
      float& left = mask.At(x, y);
      float& right = mask.At(mask.width - 1 - x, y);
      left = right = std::max(left, right);
    }
  }
}

std::vector<Point> Regular(Point centre, float radius, int corners, float rotationDegrees) {
  std::vector<Point> points;
  for (int i = 0; i < corners; ++i) points.push_back(Polar(centre, radius, rotationDegrees + 360.0f * i / corners));
  return points;
}

std::vector<Point> Star(Point centre, float outer, float inner, int points, float rotationDegrees) {
  std::vector<Point> outline;
  // Vertices alternate between the outer and inner radius, 180/points degrees apart, so `points`
  // tips need twice as many vertices.
  for (int i = 0; i < points * 2; ++i) {
    outline.push_back(Polar(centre, i % 2 == 0 ? outer : inner, rotationDegrees + 180.0f * i / points));
  }
  return outline;
}

Mask Minus(Mask mask, const Mask& cut) {
  for (size_t i = 0; i < mask.coverage.size(); ++i)
    mask.coverage[i] = std::min(mask.coverage[i], 1.0f - cut.coverage[i]);
  return mask;
}

Mask Eroded(const Mask& mask, int pixels) {
  Mask result = mask;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      float lowest = mask.At(x, y);
      for (int dy = -pixels; dy <= pixels; ++dy) {
        for (int dx = -pixels; dx <= pixels; ++dx) {
          // Takes the minimum over a disc of radius `pixels`, so pixels 0 copies the mask.
          if (dx * dx + dy * dy <= pixels * pixels) lowest = std::min(lowest, mask.At(x + dx, y + dy));
        }
      }
      result.At(x, y) = lowest;
    }
  }
  return result;
}

}  // namespace spritegen
