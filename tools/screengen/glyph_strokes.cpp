#include "tools/screengen/glyph_strokes.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace screens {

namespace {

// Each skeleton is a list of polylines separated by '|', each polyline a list of "u,v"
// points on the 8 x 17 grid.
struct Skeleton {
  char c;
  const char* strokes;
};

constexpr Skeleton kSkeletons[] = {
    {'A', "0,17 0,4 4,0 8,4 8,17|0,10 8,10"},
    {'B', "0,0 6,0 8,2 8,6 6,8 0,8|6,8 8,10 8,15 6,17 0,17 0,0"},
    {'C', "8,2 6,0 3,0 0,3 0,14 3,17 6,17 8,15"},
    {'D', "0,0 5,0 8,3 8,14 5,17 0,17 0,0"},
    {'E', "8,0 0,0 0,17 8,17|0,8 6,8"},
    {'F', "8,0 0,0 0,17|0,8 6,8"},
    {'G', "8,2 6,0 3,0 0,3 0,14 3,17 8,17 8,9 5,9"},
    {'H', "0,0 0,17|8,0 8,17|0,8 8,8"},
    {'I', "1,0 7,0|4,0 4,17|1,17 7,17"},
    {'J', "3,0 8,0 8,14 5,17 3,17 0,14 0,12"},
    {'K', "0,0 0,17|8,0 8,2 3,8 0,8|3,8 8,14 8,17"},
    {'L', "0,0 0,17 8,17"},
    {'M', "0,17 0,0 4,7 8,0 8,17"},
    {'N', "0,17 0,0 8,17 8,0"},
    {'O', "3,0 5,0 8,3 8,14 5,17 3,17 0,14 0,3 3,0"},
    {'P', "0,17 0,0 6,0 8,2 8,7 6,9 0,9"},
    {'Q', "3,0 5,0 8,3 8,13 4,17 3,17 0,14 0,3 3,0|5,12 8,17"},
    {'R', "0,17 0,0 6,0 8,2 8,6 6,8 0,8|4,8 8,12 8,17"},
    {'S', "8,2 6,0 2,0 0,2 0,6 2,8 6,8 8,10 8,15 6,17 2,17 0,15"},
    {'T', "0,0 8,0|4,0 4,17"},
    {'U', "0,0 0,14 3,17 5,17 8,14 8,0"},
    {'V', "0,0 0,5 4,17 8,5 8,0"},
    {'W', "0,0 0,17 4,10 8,17 8,0"},
    {'X', "0,0 0,3 8,14 8,17|8,0 8,3 0,14 0,17"},
    {'Y', "0,0 0,4 4,9 8,4 8,0|4,9 4,17"},
    {'Z', "0,0 8,0 8,3 0,14 0,17 8,17"},
    {'0', "3,0 8,0 8,14 5,17 0,17 0,3 3,0|6,4 2,13"},
    {'o', "3,0 8,0 8,14 5,17 0,17 0,3 3,0"},  // the HUD's zero: no slash, for long rows of zeros
    {'1', "1,3 4,0 4,17|1,17 7,17"},
    {'2', "0,2 2,0 6,0 8,2 8,6 6,8 2,8 0,10 0,17 8,17"},
    {'3', "0,0 6,0 8,2 8,6 6,8 2,8|6,8 8,10 8,15 6,17 0,17"},
    {'4', "0,0 0,10 8,10|6,4 6,17"},
    {'5', "8,0 0,0 0,8 6,8 8,10 8,15 6,17 0,17"},
    {'6', "8,0 3,0 0,3 0,15 2,17 6,17 8,15 8,10 6,8 0,8"},
    {'7', "0,0 8,0 8,4 4,10 4,17"},
    {'8', "2,0 6,0 8,2 8,6 6,8 2,8 0,6 0,2 2,0|2,8 0,10 0,15 2,17 6,17 8,15 8,10 6,8"},
    {'9', "0,17 6,17 8,15 8,2 6,0 2,0 0,2 0,7 2,9 8,9"},
    {'-', "1,9 7,9"},
};

const char* SkeletonOf(char c) {
  for (const Skeleton& skeleton : kSkeletons) {
    if (skeleton.c == c) return skeleton.strokes;
  }
  return nullptr;
}

struct GridPoint {
  int u;
  int v;
};

std::vector<std::vector<GridPoint>> ParseSkeleton(const char* text) {
  std::vector<std::vector<GridPoint>> strokes(1);
  const char* at = text;
  while (*at != '\0') {
    if (*at == '|') {
      strokes.emplace_back();
      ++at;
    } else if (*at == ' ') {
      ++at;
    } else {
      char* end = nullptr;
      const int u = static_cast<int>(std::strtol(at, &end, 10));
      const int v = static_cast<int>(std::strtol(end + 1, &end, 10));
      strokes.back().push_back({u, v});
      at = end;
    }
  }
  return strokes;
}

// Stroke centre of a grid point in mask pixels: even pens centre on pixel corners, odd
// pens on pixel centres, so straight strokes cover whole pixels.
content::Point PixelOf(GridPoint point, const GlyphBox& box) {
  const float half = box.stroke * 0.5f;
  const float spanX = static_cast<float>(box.width - box.stroke) / 8.0f;
  const float spanY = static_cast<float>(box.height - box.stroke) / 17.0f;
  return {box.left + half + std::round(point.u * spanX), box.top + half + std::round(point.v * spanY)};
}

using content::Point;

Point Add(Point a, Point b, float scale = 1.0f) { return {a.x + b.x * scale, a.y + b.y * scale}; }

Point Direction(Point from, Point to) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float length = std::hypot(dx, dy);
  return length < 1e-4f ? Point{0, 0} : Point{dx / length, dy / length};
}

Point Normal(Point direction) { return {-direction.y, direction.x}; }

// Where the line through a along da meets the line through b along db (a if parallel).
Point Intersection(Point a, Point da, Point b, Point db) {
  const float cross = da.x * db.y - da.y * db.x;
  if (std::abs(cross) < 1e-5f) return a;
  const float t = ((b.x - a.x) * db.y - (b.y - a.y) * db.x) / cross;
  return Add(a, da, t);
}

// The wedge that fills the outside of a bend between two straight strokes, cut to a
// bevel when the bend is so sharp that the mitre would reach far out.
void AddMitreJoin(content::Mask& mask, Point at, Point incoming, Point outgoing, float half) {
  if (std::abs(incoming.x * outgoing.y - incoming.y * outgoing.x) < 1e-4f) return;
  for (float side : {1.0f, -1.0f}) {
    const Point a = Add(at, Normal(incoming), side * half);
    const Point b = Add(at, Normal(outgoing), side * half);
    const Point mitre = Intersection(a, incoming, b, outgoing);
    const float reach = std::hypot(mitre.x - at.x, mitre.y - at.y);
    if (reach > 2.5f * half) {
      content::AddPolygon(mask, {at, a, b});
    } else {
      content::AddPolygon(mask, {at, a, mitre, b});
    }
  }
}

// A straight stroke of the pen; open ends are squared off half a pen beyond the point.
void AddPenSegment(content::Mask& mask, Point a, Point b, float half, bool capStart, bool capEnd) {
  const Point direction = Direction(a, b);
  if (direction.x == 0.0f && direction.y == 0.0f) return;
  if (capStart) a = Add(a, direction, -half);
  if (capEnd) b = Add(b, direction, half);
  const Point n = Normal(direction);
  content::AddPolygon(mask, {Add(a, n, half), Add(b, n, half), Add(b, n, -half), Add(a, n, -half)});
}

void AddStroke(content::Mask& mask, const std::vector<Point>& points, float half) {
  if (points.size() < 2) return;
  const bool closed = std::hypot(points.front().x - points.back().x, points.front().y - points.back().y) < 1e-3f;
  const size_t last = points.size() - 1;
  for (size_t i = 1; i < points.size(); ++i) {
    AddPenSegment(mask, points[i - 1], points[i], half, !closed && i == 1, !closed && i == last);
  }
  for (size_t i = 1; i < last; ++i) {
    AddMitreJoin(mask, points[i], Direction(points[i - 1], points[i]), Direction(points[i], points[i + 1]), half);
  }
  if (closed) {
    AddMitreJoin(mask, points[0], Direction(points[last - 1], points[last]), Direction(points[0], points[1]), half);
  }
}

// Neighbouring pen shapes each cover a shared edge pixel only in part; where both sides of
// a pixel are solid it is solid too, so joins leave no faint seam.
void CloseSeams(content::Mask& mask) {
  const content::Mask source = mask;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      if (source.At(x, y) >= 1.0f) continue;
      const bool across = source.At(x - 1, y) >= 0.9f && source.At(x + 1, y) >= 0.9f;
      const bool down = source.At(x, y - 1) >= 0.9f && source.At(x, y + 1) >= 0.9f;
      if (across || down) mask.At(x, y) = 1.0f;
    }
  }
}

}  // namespace

bool HasGlyph(char c) { return SkeletonOf(c) != nullptr; }

content::Mask GlyphMask(char c, int maskWidth, int maskHeight, const GlyphBox& box) {
  content::Mask mask = content::MakeMask(maskWidth, maskHeight);
  const char* skeleton = SkeletonOf(c);
  if (skeleton == nullptr) return mask;
  for (const auto& stroke : ParseSkeleton(skeleton)) {
    std::vector<Point> points;
    for (const GridPoint& point : stroke) points.push_back(PixelOf(point, box));
    AddStroke(mask, points, box.stroke * 0.5f);
  }
  CloseSeams(mask);
  return mask;
}

}  // namespace screens
