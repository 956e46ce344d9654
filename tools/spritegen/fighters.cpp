// The small 32x32 enemies: a crimson dart, a purple interceptor and a cobalt gun drone,
// each in two cells, the spinning ring that some of them wear, and the three small cores
// drawn inside that ring. The two cells alternate quickly in play, so they differ in ways
// that read at that size: the afterburner flares, running lights blink, rotors turn.
#include <algorithm>
#include <cmath>

#include "tools/spritegen/art.h"
#include "tools/spritegen/hostile.h"
#include "tools/spritegen/shapes.h"

namespace spritegen {

namespace {

// A glowing strip along a wing's leading edge, on both sides.
void PaintEdgeLight(Canvas& cell, Point from, Point to, float width, Rgb glow) {
  Mask strip = MaskFor(cell);
  AddLine(strip, from, to, width);
  MirrorAcross(strip);
  PaintEnergy(cell, strip, {{0.0f, glow}, {1.0f, content::Mix(glow, Rgb{255, 255, 255}, 0.7f)}}, 1.0f);
}

void PaintDart(Canvas& cell, int frame) {
  const Hostile& look = kCrimson;
  PaintExhaust(cell, {16.0f, 6.0f}, frame == 0 ? 3.0f : 4.4f, frame == 0 ? 1.5f : 4.0f, look.glow);
  const Mask fins = Symmetric(cell, {{17.5f, 8.0f}, {21.5f, 2.5f}, {23.2f, 3.5f}, {20.0f, 12.5f}, {17.5f, 12.5f}});
  const Mask wings =
      Symmetric(cell, {{17.0f, 12.0f}, {26.5f, 20.5f}, {29.0f, 26.0f}, {26.5f, 27.0f}, {18.5f, 22.5f}, {17.0f, 22.5f}});
  const Mask body =
      Symmetric(cell, {{16.0f, 4.0f}, {17.8f, 6.0f}, {19.2f, 14.0f}, {18.9f, 22.0f}, {17.4f, 27.0f}, {16.0f, 30.0f}});
  PaintPart(cell, fins, Armour(look.trim, 18.0f));
  PaintPart(cell, wings, Armour(look.hull, 20.0f));
  PanelLine(cell, wings, {20.0f, 18.0f}, {25.5f, 24.5f});
  PanelLine(cell, wings, {12.0f, 18.0f}, {6.5f, 24.5f});
  PaintPart(cell, body, Armour(content::Mix(look.hull, Rgb{255, 255, 255}, 0.12f), 24.0f));
  if (frame == 0) {
    PaintEye(cell, {16.0f, 19.5f}, 1.4f, 2.6f, look.glow);
    Lamp(cell, {27.3f, 25.2f}, 1.3f, look.glow);
    Lamp(cell, {4.7f, 25.2f}, 1.3f, look.glow);
  } else {
    PaintEye(cell, {16.0f, 19.5f}, 1.4f, 2.6f, content::Scale(look.glow, 0.55f));
    PaintEdgeLight(cell, {18.0f, 13.5f}, {26.0f, 21.0f}, 1.7f, look.glow);
    GlowOnto(cell, {16.0f, 7.0f}, 8.0f, look.glow, 0.8f);  // the afterburner lights up the tail
  }
}

void PaintInterceptor(Canvas& cell, int frame) {
  const Hostile& look = kPurple;
  const float flame = frame == 0 ? 1.5f : 5.0f;
  const float flameWidth = frame == 0 ? 2.4f : 3.4f;
  PaintExhaust(cell, {12.5f, 6.5f}, flameWidth, flame, look.glow);
  PaintExhaust(cell, {19.5f, 6.5f}, flameWidth, flame, look.glow);
  const Mask wings = Symmetric(cell, {{17.0f, 9.0f},
                                      {24.0f, 6.0f},
                                      {29.2f, 10.0f},
                                      {29.8f, 18.0f},
                                      {27.0f, 26.5f},
                                      {24.5f, 19.5f},
                                      {19.0f, 20.0f},
                                      {17.0f, 20.0f}});
  const Mask pods = BoxPair(cell, 18.0f, 6.5f, 21.0f, 14.0f);
  const Mask body = Symmetric(cell, {{16.0f, 7.0f}, {18.0f, 8.5f}, {18.8f, 16.0f}, {18.0f, 24.0f}, {16.0f, 28.5f}});
  PaintPart(cell, wings, Armour(look.hull, 20.0f));
  const Mask edge =
      Symmetric(cell, {{24.2f, 7.6f}, {28.4f, 10.6f}, {28.9f, 17.6f}, {27.0f, 23.5f}, {27.8f, 17.6f}, {27.4f, 11.2f}});
  // The blade edges pulse: dim in one cell, white-hot in the other.
  if (frame == 0) {
    PaintEnergy(cell, edge, {{0.0f, content::Scale(look.glow, 0.45f)}, {1.0f, content::Scale(look.glow, 0.6f)}}, 1.0f);
  } else {
    PaintEnergy(cell, edge, {{0.0f, look.glow}, {1.0f, Rgb{255, 235, 250}}}, 1.0f);
  }
  PaintPart(cell, pods, Gunmetal(look.metal, 16.0f));
  PaintPart(cell, body, Armour(look.trim, 18.0f));
  PaintEye(cell, {16.0f, 17.5f}, frame == 0 ? 2.0f : 2.6f, frame == 0 ? 2.0f : 2.6f,
           frame == 0 ? look.glow : content::Mix(look.glow, Rgb{255, 255, 255}, 0.3f));
}

void PaintDrone(Canvas& cell, int frame) {
  const Hostile& look = kCobalt;
  const Mask pontoons =
      Symmetric(cell, {{23.0f, 6.0f}, {26.5f, 7.5f}, {28.0f, 14.0f}, {27.0f, 24.0f}, {24.0f, 25.5f}, {22.0f, 24.0f}});
  const Mask pontoonRight = Ellipse(cell, {25.0f, 15.5f}, 3.2f, 9.5f);
  Mask pods = pontoonRight;
  MirrorAcross(pods);
  content::Intersect(pods, pontoons);
  PaintPart(cell, pods, Armour(look.trim, 16.0f));
  // Rotor bands running along the pontoons; the two cells shift them.
  for (int i = 0; i < 3; ++i) {
    const float y = 9.5f + 5.0f * i + (frame == 0 ? 0.0f : 2.5f);
    PanelLine(cell, pods, {22.5f, y}, {28.0f, y + 1.0f});
    PanelLine(cell, pods, {9.5f, y}, {4.0f, y + 1.0f});
  }
  // Lift rotors on the pontoon noses: two blades, a quarter turn apart in the two cells.
  for (const Point hub : {Point{25.0f, 8.0f}, Point{7.0f, 8.0f}}) {
    Mask blades = MaskFor(cell);
    const float turn = frame == 0 ? 20.0f : 110.0f;
    AddLine(blades, Polar(hub, 4.8f, turn), Polar(hub, 4.8f, turn + 180.0f), 1.6f);
    PaintPart(cell, blades, Gunmetal(content::Mix(look.metal, Rgb{255, 255, 255}, 0.3f), 10.0f));
    Lamp(cell, hub, 1.1f, frame == 0 ? look.glow : Rgb{255, 255, 255});
  }
  PaintBarrel(cell, {16.0f, 20.0f}, 29.0f, 3.2f, look.metal);
  const Mask body = Circle(cell, {16.0f, 14.5f}, 8.5f);
  PaintPart(cell, body, Material{look.hull, 3.0f, 0.35f, Relief::Dome, 0.0f});
  const Mask collar = Box(cell, 9.0f, 13.5f, 23.0f, 16.0f);
  Mask band = collar;
  content::Intersect(band, body);
  Darken(cell, band, 0.7f);
  if (frame == 0) {
    PaintEye(cell, {16.0f, 15.0f}, 2.4f, 1.6f, look.glow);
  } else {
    PaintEye(cell, {16.0f, 15.0f}, 3.4f, 2.2f, Rgb{255, 90, 50});  // the eye flares as it aims
  }
}

}  // namespace

Canvas PaintFighter(int frame, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  switch (frame / 2) {
    case 0:
      PaintDart(cell, frame % 2);
      break;
    case 1:
      PaintInterceptor(cell, frame % 2);
      break;
    default:
      PaintDrone(cell, frame % 2);
      break;
  }
  return cell;
}

Canvas PaintSpinRing(int, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  const Point centre{width * 0.5f, height * 0.5f};
  Mask ring = MaskFor(cell);
  AddRing(ring, centre, 12.4f, 9.6f);
  PaintPart(cell, ring, Material{Rgb{124, 128, 146}, 1.6f, 0.55f, Relief::Bevel, 0.0f});
  // Three slanted amber claws make the turning visible.
  for (int i = 0; i < 3; ++i) {
    const float at = 120.0f * i - 90.0f;
    Mask claw = MaskFor(cell);
    content::AddPolygon(claw, {Polar(centre, 9.0f, at - 18.0f), Polar(centre, 13.9f, at - 4.0f),
                               Polar(centre, 13.9f, at + 13.0f), Polar(centre, 9.0f, at + 13.0f)});
    PaintPart(cell, claw, Material{Rgb{214, 136, 44}, 1.4f, 0.5f, Relief::Bevel, 0.0f});
  }
  return cell;
}

Canvas PaintRingCore(int frame, int width, int height) {
  Canvas cell = content::MakeCanvas(width, height);
  const Point centre{width * 0.5f, height * 0.5f};
  switch (frame) {
    case 0: {  // an orange armoured sphere with a gun below
      PaintBarrel(cell, {16.0f, 18.0f}, 26.5f, 3.0f, kOrange.metal);
      PaintPart(cell, Circle(cell, centre, 8.0f), Material{kOrange.hull, 3.0f, 0.4f, Relief::Dome, 0.0f});
      const Mask seam = Box(cell, 7.0f, 15.3f, 25.0f, 16.7f);
      Darken(cell, seam, 0.55f);
      PaintEye(cell, {16.0f, 13.0f}, 2.6f, 1.6f, kOrange.glow);
      break;
    }
    case 1: {  // a purple octagon with a pink eye and stub fins
      const Mask fins = Symmetric(cell, {{20.0f, 7.0f}, {24.5f, 4.5f}, {23.0f, 10.0f}});
      PaintPart(cell, fins, Armour(kPurple.trim, 16.0f));
      Mask body = MaskFor(cell);
      content::AddPolygon(body, Regular(centre, 8.6f, 8, 22.5f));
      PaintPart(cell, body, Armour(kPurple.hull, 18.0f));
      PaintEye(cell, centre, 3.0f, 3.0f, kPurple.glow);
      break;
    }
    default: {  // a cobalt hexagon with a slit eye
      Mask body = MaskFor(cell);
      content::AddPolygon(body, Regular(centre, 8.8f, 6, 0.0f));
      PaintPart(cell, body, Armour(kCobalt.hull, 18.0f));
      Mask plate = MaskFor(cell);
      content::AddPolygon(plate, Regular(centre, 5.2f, 6, 0.0f));
      PaintPart(cell, plate, Armour(kCobalt.trim, 12.0f));
      PaintEye(cell, centre, 3.2f, 1.0f, kCobalt.glow);
      break;
    }
  }
  return cell;
}

}  // namespace spritegen
