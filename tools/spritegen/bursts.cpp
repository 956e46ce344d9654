// Keyed effects: the burst when the barrier goes up or down, three colours of sparks, and
// the barrier bubble itself. They are drawn unblended, so light is painted as solid bands
// from a white core to a saturated rim with a dark edge, and the middle of the bubble is
// left transparent for the ship to show through.
#include <algorithm>
#include <cmath>

#include "tools/spritegen/art.h"
#include "tools/spritegen/shading.h"
#include "tools/spritegen/shapes.h"

namespace spritegen {

namespace {

// The two halves a glow shape is painted with: a flat outline colour and a ramp for the fill.
struct Glow {
  Rgb edge;   // the outline
  Ramp ramp;  // rim to core
};

Glow MakeGlow(Rgb deep, Rgb body) {
  // The outline is a fixed near-black blue mixed 35% of the way toward the deep colour. The ramp
  // runs from deep at 0, to the body colour at 0.35, to body mostly whitened at 0.75, to pure
  // white at 1.
  return Glow{content::Mix(Rgb{8, 10, 24}, deep, 0.35f),
              {{0.0f, deep},
               {0.35f, body},
               {0.75f, content::Mix(body, Rgb{255, 255, 255}, 0.65f)},
               {1.0f, Rgb{255, 255, 255}}}};
}

const Glow kCyanGlow = MakeGlow(Rgb{20, 80, 200}, Rgb{70, 210, 255});
const Glow kRoseGlow = MakeGlow(Rgb{160, 20, 60}, Rgb{255, 110, 140});
const Glow kBlueGlow = MakeGlow(Rgb{25, 50, 190}, Rgb{90, 160, 255});
const Glow kAmberGlow = MakeGlow(Rgb{170, 70, 0}, Rgb{255, 190, 60});
const Glow kWarningGlow = MakeGlow(Rgb{170, 40, 10}, Rgb{255, 140, 40});

void PaintGlowShape(Canvas& cell, const Mask& shape, const Glow& glow, float depth) {
  // The outline is drawn before the energy fill, and depth is handed on to PaintEnergy unchanged.
  OutlineWith(cell, shape, glow.edge);
  PaintEnergy(cell, shape, glow.ramp, depth);
}

// --- barrier burst ----------------------------------------------------------------------

constexpr int kBurstFrames = 8;

float BurstRadius(int frame) {
  const float progress = frame / static_cast<float>(kBurstFrames - 1);
  // An ease-out from radius 12 at frame 0 to 41 at frame 7. At frame 3, progress is 0.429, (1 −
  // 0.429)^1.6 ≈ 0.409, and the radius is about 12 + 29 × 0.591 ≈ 29.1.
  return 12.0f + 29.0f * (1.0f - std::pow(1.0f - progress, 1.6f));
}

Mask BurstRing(const Canvas& cell, Point centre, int frame) {
  const float progress = frame / static_cast<float>(kBurstFrames - 1);
  const float radius = BurstRadius(frame);
  // The ring thins from 9.6 pixels at frame 0 to 1.6 at frame 7.
  const float thickness = 1.6f + 8.0f * (1.0f - progress);
  Mask ring = MaskFor(cell);
  AddRing(ring, centre, radius, radius - thickness);
  if (frame >= 4) {
    // The ring tears into arcs as it spreads.
    const float gap = 4.0f + 5.0f * (frame - 4);
    Mask cuts = MaskFor(cell);
    for (int i = 0; i < 8; ++i)
      AddArcBand(cuts, centre, 0.0f, radius + 4.0f, 45.0f * i + 10.0f - gap, 45.0f * i + 10.0f + gap);
    ring = Minus(ring, cuts);
  }
  return ring;
}

// Splinters thrown just ahead of the ring in its first frames.
Mask BurstShards(const Canvas& cell, Point centre, int frame) {
  Mask shards = MaskFor(cell);
  // Returns the empty mask outside frames 1–4.
  if (frame < 1 || frame > 4) return shards;
  const float progress = frame / static_cast<float>(kBurstFrames - 1);
  const float size = 4.0f * (1.0f - progress) + 1.5f;
  for (int i = 0; i < 8; ++i) {
    // The headings sit 22° past the ring's cut centres, between the gaps.
    const float heading = 45.0f * i + 32.0f;
    const Point at = Polar(centre, BurstRadius(frame) + 3.0f + size, heading);
    // A diamond pointing outward: the tip is 1.6 × size ahead, the back 1.2 × size behind, and the
    // sides 0.6 × size across. Size shrinks from about 4.9 at frame 1 to 3.2 at frame 4.
    content::AddPolygon(shards, {Polar(at, size * 1.6f, heading), Polar(at, size * 0.6f, heading + 90.0f),
                                 Polar(at, size * 1.2f, heading + 180.0f), Polar(at, size * 0.6f, heading - 90.0f)});
  }
  return shards;
}

Canvas PaintBurst(int frame, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  const Point centre{width * 0.5f, height * 0.5f};
  Mask shape = BurstRing(cell, centre, frame);
  content::AddMask(shape, BurstShards(cell, centre, frame));
  // Frames 0 and 1 add a central flash: a four-point star of radius 16 then 11, and a disc of
  // radius 6 then 4.
  if (frame <= 1) {
    content::AddPolygon(shape, Star(centre, 16.0f - 5.0f * frame, 4.0f, 4, -90.0f));
    AddCircle(shape, centre, 6.0f - 2.0f * frame);
  }
  // These flash frames are painted with the deeper energy setting, 4, against 2.5 afterwards.
  PaintGlowShape(cell, shape, kCyanGlow, frame <= 1 ? 4.0f : 2.5f);
  return cell;
}

// --- sparks -----------------------------------------------------------------------------

Mask SparkShape(const Canvas& cell, int frame) {
  const Point centre{cell.width * 0.5f, cell.height * 0.5f};
  Mask shape = MaskFor(cell);
  // Frames 0 and 1 are star flashes; frames 2–4 take the default branch.
  switch (frame) {
    case 0:
      content::AddPolygon(shape, Star(centre, 6.5f, 2.0f, 4, -90.0f));
      AddCircle(shape, centre, 2.6f);
      break;
    case 1:
      content::AddPolygon(shape, Star(centre, 10.5f, 2.6f, 4, -90.0f));
      content::AddPolygon(shape, Star(centre, 6.0f, 2.4f, 4, -45.0f));
      AddCircle(shape, centre, 3.2f);
      break;
    default: {
      // Streaks flying out, shorter and further out each frame.
      const float inner = frame == 4 ? 11.0f : 3.0f + 3.0f * (frame - 1);
      const float length = frame == 4 ? 1.6f : 6.0f - 1.5f * (frame - 2);
      for (int i = 0; i < 8; ++i) {
        const float heading = 45.0f * i + 22.5f;
        AddLine(shape, Polar(centre, inner, heading), Polar(centre, inner + length, heading), frame == 4 ? 2.2f : 1.8f);
      }
      if (frame == 2) AddCircle(shape, centre, 2.4f);
      break;
    }
  }
  return shape;
}

Canvas PaintSpark(int frame, int width, int height, const Glow& glow) {
  Canvas cell = content::MakeCanvas(width, height);
  // Clamping makes frames past 4 reuse the frame-4 shape and negative frames the frame-0 shape.
  // Depth follows the unclamped frame.
  PaintGlowShape(cell, SparkShape(cell, std::clamp(frame, 0, 4)), glow, frame <= 1 ? 2.5f : 1.0f);
  return cell;
}

// --- barrier bubble ---------------------------------------------------------------------

// The front half of the bubble's equator, so it reads as a sphere rather than a ring.
void PaintEquator(Canvas& cell, Point centre, float radius, Rgb colour) {
  Mask equator = MaskFor(cell);
  // A 1.2-pixel elliptical band flattened to 0.34 of its width.
  content::AddEllipse(equator, centre.x, centre.y, radius, radius * 0.34f);
  content::CutEllipse(equator, centre.x, centre.y, radius - 1.2f, radius * 0.34f - 1.2f);
  for (int y = 0; y < cell.height; ++y) {
    for (int x = 0; x < cell.width; ++x) {
      // Clears every row whose centre lies above centre.y + 1, keeping only the lower half of the
      // band.
      if (y + 0.5f < centre.y + 1.0f) equator.At(x, y) = 0.0f;
    }
  }
  content::PaintMask(cell, 0, 0, equator, colour);
}

}  // namespace

Canvas PaintBarrierBurst(int frame, int width, int height) { return PaintBurst(frame, width, height); }

// Starts at burst frame 6, so this sequence's frames 0 and 1 are the burst's last two torn-ring
// frames.
Canvas PaintLastBarrierBurst(int frame, int width, int height) { return PaintBurst(6 + frame, width, height); }

Canvas PaintRoseSpark(int frame, int width, int height) { return PaintSpark(frame, width, height, kRoseGlow); }
Canvas PaintBlueSpark(int frame, int width, int height) { return PaintSpark(frame, width, height, kBlueGlow); }
Canvas PaintAmberSpark(int frame, int width, int height) { return PaintSpark(frame, width, height, kAmberGlow); }

Canvas PaintBarrierBubble(int frame, int width, int height) {
  // Frame 1 is the low-shield cell; any other frame gives the normal cyan bubble.
  const bool low = frame == 1;
  const Glow& glow = low ? kWarningGlow : kCyanGlow;
  Canvas cell = content::MakeCanvas(width, height);
  const Point centre{width * 0.5f, height * 0.5f};
  constexpr float kRadius = 29.0f;
  Mask shell = MaskFor(cell);
  AddRing(shell, centre, kRadius, kRadius - (low ? 2.0f : 2.8f));
  if (low) {
    // A failing shield: the rim flickers in broken segments.
    Mask cuts = MaskFor(cell);
    // Twelve 9° cuts at 30i + 12°, which leave 21° segments of rim.
    for (int i = 0; i < 12; ++i) AddArcBand(cuts, centre, 0.0f, kRadius + 3.0f, 30.0f * i + 12.0f, 30.0f * i + 21.0f);
    shell = Minus(shell, cuts);
  }
  Mask shine = MaskFor(cell);
  // Two short highlight arcs just inside the rim, painted flat with the ramp colour at 0.8.
  AddArcBand(shine, centre, kRadius - 6.5f, kRadius - 4.5f, 195.0f, 255.0f);
  AddArcBand(shine, centre, kRadius - 6.0f, kRadius - 4.8f, 20.0f, 60.0f);
  PaintGlowShape(cell, shell, glow, 1.4f);
  content::PaintMask(cell, 0, 0, shine, Sample(glow.ramp, 0.8f));
  // Painted last, over the shell and shine; the interior otherwise stays untouched.
  PaintEquator(cell, centre, kRadius - 2.5f, Sample(glow.ramp, 0.3f));
  return cell;
}

}  // namespace spritegen
