// Enemy bullets, each centred in its 32x32 cell: orbs of three colours, needle, arrowhead
// and dart for the kinds drawn turned along their heading (they point up; the game turns
// them by heading + 90 degrees), three heavy kinds and a spinning star in four cells.
// Every one is built the same way so that a threat reads at once over any ground: an
// outline, a bright rim just inside it, the saturated body and a white-hot core. None is
// cyan and slender like the player's own shot.
//
// The outline is dark for most kinds. The orbs fired in dense rings (red, violet, crimson)
// have a mid-tone one: where a fresh ring overlaps itself every bullet's edge lies over its
// neighbours, and dark edges there would paint a dark band across the boss. The kinds
// drawn turned are broad, solid and symmetric with an outline two pixels wide, as thin
// barbs and one-pixel lines break into dots under nearest-neighbour turning.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tools/spritegen/art.h"
#include "tools/spritegen/shading.h"
#include "tools/spritegen/shapes.h"

namespace spritegen {

namespace {

constexpr Point kCentre{16.0f, 16.0f};

struct BulletColours {
  Rgb deep;  // the dark glowing rim
  Rgb body;  // the saturated body
};

constexpr BulletColours kRed{{150, 0, 45}, {255, 55, 95}};
constexpr BulletColours kBlue{{20, 40, 175}, {70, 155, 255}};
constexpr BulletColours kAmber{{165, 65, 0}, {255, 185, 45}};
constexpr BulletColours kLemon{{190, 70, 0}, {255, 222, 40}};
constexpr BulletColours kMagenta{{130, 0, 120}, {255, 80, 230}};
constexpr BulletColours kOrange{{165, 40, 0}, {255, 135, 35}};
constexpr BulletColours kViolet{{75, 20, 170}, {175, 110, 255}};
constexpr BulletColours kCrimson{{125, 0, 20}, {255, 40, 60}};
constexpr BulletColours kIce{{30, 85, 190}, {150, 220, 255}};
// The arrowheads drift in crowds of hundreds: a colour far from the ship's, not too bright.
constexpr BulletColours kTurnedArrow{{130, 0, 120}, {250, 80, 225}};
constexpr BulletColours kDriftStar{{170, 20, 150}, {230, 60, 205}};

Rgb RimOf(const BulletColours& colours) { return content::Mix(colours.body, Rgb{255, 255, 255}, 0.45f); }

// Rim to core: a light rim, the deep colour for a pixel or so, then the body brightening
// into a white core.
Ramp GlowRamp(const BulletColours& colours) {
  return {{0.0f, RimOf(colours)},
          {0.2f, RimOf(colours)},
          {0.3f, colours.deep},
          {0.45f, colours.body},
          {0.7f, content::Mix(colours.body, Rgb{255, 255, 255}, 0.55f)},
          {0.85f, Rgb{255, 255, 255}}};
}

Rgb EdgeOf(const BulletColours& colours) { return content::Mix(Rgb{10, 10, 20}, colours.deep, 0.35f); }

// Between the deep colour and the body: light enough that crowds of it stay bright.
Rgb MidEdgeOf(const BulletColours& colours) { return content::Mix(colours.deep, colours.body, 0.2f); }

enum class Edge { Dark, MidTone };

// `depth` is how far inside the edge the core turns white.
void PaintGlowing(Canvas& cell, const Mask& shape, const BulletColours& colours, float depth, Edge edge = Edge::Dark) {
  OutlineWith(cell, shape, edge == Edge::Dark ? EdgeOf(colours) : MidEdgeOf(colours));
  PaintEnergy(cell, shape, GlowRamp(colours), depth / 0.85f);
  Mask rim = Minus(shape, Eroded(shape, 1));
  content::PaintMask(cell, 0, 0, rim, RimOf(colours));
}

void Gleam(Canvas& cell, Point centre, float radius) {
  Mask gleam = MaskFor(cell);
  AddCircle(gleam, centre, radius);
  content::PaintMask(cell, 0, 0, gleam, Rgb{255, 255, 255});
}

void PaintOrb(Canvas& cell, float radius, const BulletColours& colours, Edge edge = Edge::Dark) {
  Mask orb = MaskFor(cell);
  AddCircle(orb, kCentre, radius);
  PaintGlowing(cell, orb, colours, radius * 0.62f, edge);
  Gleam(cell, {kCentre.x - radius * 0.38f, kCentre.y - radius * 0.38f}, std::max(0.8f, radius * 0.2f));
}

// A kind drawn turned: a two-pixel outline, the body in its full colour and a white core
// at least two pixels across, each band wide enough to survive turning.
// An outline `steps` pixels wide counted along rows and columns, so that it is that wide at
// slanted edges and inside corners too, not a round brush's wider band.
void PaintStepOutline(Canvas& cell, const Mask& shape, Rgb colour, int steps) {
  for (int y = 0; y < cell.height; ++y) {
    for (int x = 0; x < cell.width; ++x) {
      if (shape.At(x, y) >= 0.5f) continue;
      bool near = false;
      for (int dy = -steps; dy <= steps && !near; ++dy) {
        for (int dx = -steps; dx <= steps && !near; ++dx) {
          near = std::abs(dx) + std::abs(dy) <= steps && shape.At(x + dx, y + dy) >= 0.5f;
        }
      }
      if (near) cell.At(x, y) = colour;
    }
  }
}

// `coreDepth` is how far inside the edge the core turns white.
void PaintTurned(Canvas& cell, const std::vector<Point>& outline, const BulletColours& colours, float coreDepth) {
  Mask shape = MaskFor(cell);
  content::AddPolygon(shape, outline);
  // Hard edges: a pixel half way between outline and body would be a tone of its own.
  for (float& coverage : shape.coverage) coverage = coverage >= 0.5f ? 1.0f : 0.0f;
  PaintStepOutline(cell, shape, EdgeOf(colours), 2);
  const Rgb hot = content::Mix(colours.body, Rgb{255, 255, 255}, 0.85f);
  PaintEnergy(cell, shape,
              {{0.0f, colours.body},
               {coreDepth - 1.0f, colours.body},
               {coreDepth - 0.5f, hot},
               {coreDepth, Rgb{255, 255, 255}}},
              1.0f);
}

void PaintPointed(Canvas& cell, const std::vector<Point>& outline, const BulletColours& colours, float depth) {
  Mask shape = MaskFor(cell);
  content::AddPolygon(shape, outline);
  PaintGlowing(cell, shape, colours, depth);
}

}  // namespace

Canvas PaintRoundBullet(int frame, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  switch (frame) {
    case 0:
      PaintOrb(cell, 5.5f, kRed, Edge::MidTone);
      break;
    case 1:
      PaintOrb(cell, 5.5f, kBlue);
      break;
    default:  // no longer a speck: as large as the others, with a wider white core
      PaintOrb(cell, 6.6f, kAmber);
      break;
  }
  return cell;
}

Canvas PaintPointedBullet(int frame, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  switch (frame) {
    case 0:  // a long lemon lozenge, nothing like the player's bolt
      PaintTurned(cell, {{16.0f, 3.0f}, {19.6f, 12.0f}, {19.6f, 20.0f}, {16.0f, 29.0f}, {12.4f, 20.0f}, {12.4f, 12.0f}},
                  kLemon, 2.4f);
      break;
    case 1:  // a broad arrowhead with a shallow notch and blunt wings
      PaintTurned(cell,
                  {{16.0f, 3.0f}, {25.5f, 22.0f}, {23.5f, 26.0f}, {16.0f, 22.0f}, {8.5f, 26.0f}, {6.5f, 22.0f}},
                  kTurnedArrow, 3.9f);
      break;
    default:  // a dart
      PaintPointed(cell,
                   {{16.0f, 5.0f}, {19.8f, 13.5f}, {19.3f, 22.0f}, {16.0f, 26.0f}, {12.7f, 22.0f}, {12.2f, 13.5f}},
                   kOrange, 3.0f);
      break;
  }
  return cell;
}

Canvas PaintHeavyBullet(int frame, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  switch (frame) {
    case 0:
      PaintOrb(cell, 8.5f, kViolet, Edge::MidTone);
      break;
    case 1: {  // a heavy orb with a dark band inside its rim
      PaintOrb(cell, 9.5f, kCrimson, Edge::MidTone);
      Mask band = MaskFor(cell);
      AddRing(band, kCentre, 6.4f, 5.2f);
      Darken(cell, band, 0.45f);
      Gleam(cell, {kCentre.x - 3.6f, kCentre.y - 3.6f}, 1.6f);
      break;
    }
    default: {  // a hollow ring
      Mask ring = MaskFor(cell);
      AddRing(ring, kCentre, 7.6f, 3.4f);
      OutlineWith(cell, ring, EdgeOf(kIce));
      content::PaintMask(cell, 0, 0, ring, [](int x, int y) {
        const float across =
            std::clamp((std::hypot(x + 0.5f - kCentre.x, y + 0.5f - kCentre.y) - 3.4f) / 4.2f, 0.0f, 1.0f);
        const float middle = 1.0f - std::fabs(across - 0.5f) * 2.0f;
        return Sample(GlowRamp(kIce), middle);
      });
      break;
    }
  }
  return cell;
}

// Fired in drifts of well over a thousand, so smaller than the orbs and a deep saturated
// magenta with only a small white core: the field reads as a mid-tone colour that the
// ship's white hull and cyan lights stand out from, not as a white blizzard.
Canvas PaintSpinningBullet(int frame, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  constexpr float kCoreRadius[] = {2.8f, 3.0f, 2.8f, 2.7f};
  const float turn = 22.5f * (frame % 4);
  Mask star = MaskFor(cell);
  content::AddPolygon(star, Star(kCentre, 8.0f, 3.0f, 4, turn - 90.0f));
  content::AddPolygon(star, Star(kCentre, 5.0f, 2.8f, 4, turn - 45.0f));
  // Hard edges: at this size a soft edge over the outline dims half the body.
  for (float& coverage : star.coverage) coverage = coverage >= 0.5f ? 1.0f : 0.0f;
  PaintStepOutline(cell, star, EdgeOf(kDriftStar), 1);
  PaintEnergy(cell, star, {{0.0f, kDriftStar.body}, {0.6f, kDriftStar.body}, {1.0f, kDriftStar.deep}}, 2.5f);
  Mask core = MaskFor(cell);
  AddCircle(core, kCentre, kCoreRadius[frame % 4]);
  content::PaintMask(cell, 0, 0, core, Rgb{255, 250, 255});
  return cell;
}

}  // namespace spritegen
