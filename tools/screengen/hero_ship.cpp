/*
 * Draws the player's fighter from fixed polygons in ship units, where the right-hand parts are
 * mirrored to make the left. `Placement` turns ship units into pixels of a square work area around
 * the pose centre. Each group of parts becomes its own mask in that area, and their union gives
 * the silhouette. Painting then runs back to front: engine flames, lit parts with stripes and
 * panel lines between them, a canopy glint, and last one outline around the silhouette. Helpers
 * add `area.x`/`area.y` back whenever they draw on the canvas.
 */
#include "tools/screengen/hero_ship.h"

#include <cmath>

#include "tools/screengen/ui_palette.h"

namespace screens {

namespace {

using namespace palette;

// The fighter in its own units: nose at y -50, engines at y +44, wings to x +-46.
const std::vector<Point> kHull = {{0, -52}, {4, -40}, {7, -24},  {9, -6},  {10, 12},  {9, 30},  {5, 40},
                                  {-5, 40}, {-9, 30}, {-10, 12}, {-9, -6}, {-7, -24}, {-4, -40}};
// Only the right side is listed; `PaintHeroShip` builds the left side with `Mirrored`.
const std::vector<Point> kRightWing = {{8, -4}, {30, 14}, {46, 26}, {47, 34}, {38, 35}, {9, 28}};
const std::vector<Point> kRightCanard = {{6, -26}, {17, -15}, {18, -10}, {7, -14}};
const std::vector<Point> kRightEngine = {{7, 22}, {14, 22}, {15, 44}, {6, 44}};
const std::vector<Point> kRightFin = {{11, 18}, {20, 30}, {21, 40}, {14, 38}};

std::vector<Point> Mirrored(const std::vector<Point>& points) {
  std::vector<Point> mirrored;
  for (const Point& p : points) mirrored.push_back({-p.x, p.y});
  return mirrored;
}

// Holds a reference to the pose, so it must not outlive it. `Apply` rotates by the angle, scales,
// moves to the pose centre and subtracts the area origin, giving mask coordinates. Example: pose
// (300, 200), scale 1, angle 0, area at (190, 90): the nose (0, -52) maps to (110, 58).
struct Placement {
  const ShipPose& pose;
  Rect area;
  Point Apply(Point p) const {
    const float angle = pose.angleDegrees * 3.1415927f / 180.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    return {pose.cx - area.x + pose.scale * (p.x * c - p.y * s), pose.cy - area.y + pose.scale * (p.x * s + p.y * c)};
  }
  std::vector<Point> Apply(const std::vector<Point>& points) const {
    std::vector<Point> placed;
    for (const Point& p : points) placed.push_back(Apply(p));
    return placed;
  }
};

// All listed shapes go into one mask the size of the area, so a mirrored pair is lit and inked as
// one part.
Mask ShapeMask(const Placement& placement, std::initializer_list<const std::vector<Point>*> shapes) {
  Mask mask = content::MakeMask(placement.area.width, placement.area.height);
  for (const auto* shape : shapes) content::AddPolygon(mask, placement.Apply(*shape));
  return mask;
}

void PaintPart(Canvas& canvas, const Placement& placement, const Mask& mask, Rgb base, float relief) {
  // Relief radius follows scale but never drops below 2 pixels, e.g. scale 0.4 gives max(2, 1) =
  // 2.
  const HeightField field = MakeHeightField(mask, std::max(2, static_cast<int>(4 * placement.pose.scale)));
  content::PaintMask(canvas, placement.area.x, placement.area.y, mask, [&](int x, int y) {
    const float light = ReliefLight(field, x, y, relief);
    const float specular = std::pow(light, 12.0f);
    // Light scales the base colour from 0.45 to 1.25 times, and light^12 adds a white highlight
    // only near full light.
    return content::Mix(content::Scale(base, 0.45f + 0.8f * light), kWhite, specular * 0.6f);
  });
  InkInnerEdge(canvas, placement.area.x, placement.area.y, mask, kOutline, 0.55f);
}

// Thirty glows step 2 ship units down from the nozzle, ending at y 104. Each is smaller than the
// last (5.5 down to about 2 units times scale) and fades with the square of the distance.
void PaintFlame(Canvas& canvas, const Placement& placement, Point nozzle) {
  const float scale = placement.pose.scale;
  constexpr int kSteps = 30;
  for (int i = 0; i < kSteps; ++i) {
    const Point at = placement.Apply(Point{nozzle.x, nozzle.y + i * 2.0f});
    const float fade = 1.0f - static_cast<float>(i) / kSteps;
    AddGlow(canvas, at.x + placement.area.x, at.y + placement.area.y, (5.5f - i * 0.12f) * scale, kCyan,
            0.35f * fade * fade);
  }
  const Point core = placement.Apply(nozzle);
  AddGlow(canvas, core.x + placement.area.x, core.y + placement.area.y, 4.0f * scale, kWhite, 0.9f);
  AddGlow(canvas, core.x + placement.area.x, core.y + placement.area.y, 9.0f * scale, kOrange, 0.35f);
}

// Orange stripes along the wings' leading edges.
void PaintWingStripes(Canvas& canvas, const Placement& placement) {
  for (float side : {1.0f, -1.0f}) {
    const Point a = placement.Apply(Point{side * 14, 5});
    const Point b = placement.Apply(Point{side * 40, 25});
    DrawLine(canvas, a.x + placement.area.x, a.y + placement.area.y, b.x + placement.area.x, b.y + placement.area.y,
             kOrange, 0.9f, 1.6f * placement.pose.scale);
  }
}

void PaintPanelLines(Canvas& canvas, const Placement& placement) {
  const std::vector<std::pair<Point, Point>> lines = {
      {{-6, 2}, {6, 2}}, {{-8, 18}, {8, 18}}, {{0, 2}, {0, 36}}, {{22, 18}, {24, 31}}, {{-22, 18}, {-24, 31}}};
  for (const auto& [from, to] : lines) {
    const Point a = placement.Apply(from), b = placement.Apply(to);
    DrawLine(canvas, a.x + placement.area.x, a.y + placement.area.y, b.x + placement.area.x, b.y + placement.area.y,
             kSteelDark, 0.5f, 1.0f);
  }
}

}  // namespace

void PaintHeroShip(Canvas& canvas, const ShipPose& pose) {
  // 110 units covers the flame trail (nozzle y 46 plus 29 steps of 2 = 104, plus its glow) at any
  // angle, since the area is a square around the centre.
  const int reach = static_cast<int>(std::ceil(110 * pose.scale));
  const Placement placement{
      pose, Rect{static_cast<int>(pose.cx) - reach, static_cast<int>(pose.cy) - reach, 2 * reach, 2 * reach}};
  const std::vector<Point> leftWing = Mirrored(kRightWing), leftCanard = Mirrored(kRightCanard);
  const std::vector<Point> leftEngine = Mirrored(kRightEngine), leftFin = Mirrored(kRightFin);
  const Mask wings = ShapeMask(placement, {&kRightWing, &leftWing});
  const Mask engines = ShapeMask(placement, {&kRightEngine, &leftEngine});
  const Mask fins = ShapeMask(placement, {&kRightFin, &leftFin});
  const Mask hull = ShapeMask(placement, {&kHull});
  const Mask canards = ShapeMask(placement, {&kRightCanard, &leftCanard});
  Mask canopy = content::MakeMask(placement.area.width, placement.area.height);
  const Point canopyCentre = placement.Apply(Point{0, -20});
  const Point canopyTip = placement.Apply(Point{0, -31});
  const Point canopyTail = placement.Apply(Point{0, -9});
  content::AddPolygon(canopy,
                      {canopyTip, placement.Apply(Point{3.6f, -22}), canopyTail, placement.Apply(Point{-3.6f, -22})});
  // The canopy is left out because it sits inside the hull, so the final outline only traces the
  // outer shape.
  Mask silhouette = wings;
  for (const Mask* part : {&engines, &fins, &hull, &canards}) content::AddMask(silhouette, *part);

  // Flames go first so the engines and hull paint over their roots.
  if (pose.engineFlames) {
    PaintFlame(canvas, placement, Point{10.5f, 46});
    PaintFlame(canvas, placement, Point{-10.5f, 46});
  }
  // Order matters: each later part covers the earlier ones, so stripes sit on the wings under the
  // fins and hull, and panel lines sit on the hull under the canards.
  PaintPart(canvas, placement, wings, Rgb{176, 188, 208}, 7.0f);
  PaintWingStripes(canvas, placement);
  PaintPart(canvas, placement, fins, Rgb{150, 162, 184}, 6.0f);
  PaintPart(canvas, placement, engines, Rgb{96, 110, 134}, 6.0f);
  PaintPart(canvas, placement, hull, Rgb{226, 232, 242}, 9.0f);
  PaintPanelLines(canvas, placement);
  PaintPart(canvas, placement, canards, Rgb{190, 200, 218}, 6.0f);
  PaintPart(canvas, placement, canopy, Rgb{40, 150, 220}, 10.0f);
  // The glint sits 1 unit left and 4 up from the canopy centre, in screen pixels scaled but not
  // rotated.
  AddGlow(canvas, canopyCentre.x + placement.area.x - 1.0f * pose.scale,
          canopyCentre.y + placement.area.y - 4.0f * pose.scale, 2.5f * pose.scale, kCyanPale, 0.8f);
  content::OutlineMask(canvas, placement.area.x, placement.area.y, silhouette, kOutline, 1);
}

}  // namespace screens
