// Painting busts for the conversation portraits in the manner of cel-shaded character art:
// every part is filled with a few flat tones (deep shadow, shadow, base, highlight) and
// edged with line art that is heavier on the sides turned from the light; hair is painted
// as clumped locks with highlight bands; faces are built from a shared frame of key points.
// Every colour a portrait uses is one of the tones registered while it is painted, so the
// finished bust keeps a small palette like the sprites. Every bust is painted facing right;
// the right-hand speakers are mirrored.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/screengen/paint.h"

namespace screens {

constexpr int kPortraitWidth = 160;
constexpr int kPortraitHeight = 288;

struct Portrait {
  Canvas canvas;
  Mask silhouette;
  std::vector<Rgb> palette;  // every tone painted so far; the finish snaps stray pixels to it
};

Portrait MakePortrait();

Mask PolygonMask(const std::vector<Point>& points);
Mask EllipseMask(float cx, float cy, float rx, float ry);
Mask Without(const Mask& mask, const Mask& cut);
// The shape with the corners of its straight edges rounded off, and no soft edge.
Mask Rounded(const Mask& mask, int radius);
// A stroke of a polyline whose width runs from `startWidth` to `endWidth`: brows, locks, folds.
Mask TaperedStroke(const std::vector<Point>& points, float startWidth, float endWidth);

struct Material {
  Rgb base;
  Rgb shadow;
  Rgb highlight;
  int softness = 6;     // blur radius of the relief, larger for rounder forms
  float relief = 6.0f;  // how strongly the relief turns the light
  float ink = 0.7f;     // strength of the line art where the part meets what lies under it
};

// The flat tones of a material, darkest first.
struct Tones {
  Rgb line;  // the line art
  Rgb deep;  // the core of a shadow, the underside of a fold
  Rgb shadow;
  Rgb base;
  Rgb highlight;
};
Tones TonesOf(const Material& material);

// Adds a colour to the portrait's palette and returns it.
Rgb Use(Portrait& portrait, Rgb colour);
// Paints the pixels the mask covers at least half, in one colour, with no soft edge.
void FillMask(Portrait& portrait, const Mask& mask, Rgb colour);

// Registers the five tones in the portrait's palette.
void UseTones(Portrait& portrait, const Tones& tones);
// Line art along the inside of a part's edge: two pixels thick where the edge turns down or
// right (away from the light) when the ink is strong, one lighter pixel where it turns up
// or left.
void InkEdges(Portrait& portrait, const Mask& mask, const Tones& tones, float ink);

// Paints a part in cel tones lit from the upper left, edges it with line art and adds it to
// the figure's silhouette.
void PaintLayer(Portrait& portrait, const Mask& mask, const Material& material);

// How the locks of a head of hair run: they fan out from the crown, each about
// `lockAngle` radians wide, and below row `hangY` fall straight down; `sweep` bends them
// as they leave the crown; the highlight band crosses them `bandRadius` pixels from the
// crown (none when 0).
struct HairFlow {
  Point crown;
  float lockAngle = 0.16f;
  float sweep = 0.0f;
  float bandRadius = 0.0f;
  uint32_t seed = 1;
  float hangY = 1000.0f;
};
// Hair (or fur, plumes, beards): clumped locks, lit on one side and shadowed on the other
// with a dark parting between them, the lower tips in shadow and a broken highlight band.
void PaintHair(Portrait& portrait, const Mask& mask, const Material& material, const HairFlow& flow);

// Paints the receiver in `tone` where the caster, moved by (dx, dy), falls over it.
void CastShadow(Portrait& portrait, const Mask& caster, const Mask& receiver, int dx, int dy, Rgb tone);

// A stroke drawn only inside the mask.
void LineInMask(Portrait& portrait, const Mask& mask, Point a, Point b, Rgb colour, float width);
// A band `width` pixels wide along the inside of the mask's edge: piping, gilded rims.
void EdgeTrim(Portrait& portrait, const Mask& mask, Rgb colour, int width);
// A rim of light `width` pixels wide along the edges that face the light (upper left), so
// a dark part still reads against a dark background.
void RimLight(Portrait& portrait, const Mask& mask, Rgb colour, int width);
// A fold or seam: a tapering dark stroke with a light edge beside it, inside the mask.
void Fold(Portrait& portrait, const Mask& within, const std::vector<Point>& points, const Tones& tones, float width);

// Head parts are drawn on a base layout and enlarged about a point under the chin, so
// each character's head can be sized to its body.
struct HeadScale {
  Point pivot;
  float factor;
  Point operator()(Point p) const { return {pivot.x + (p.x - pivot.x) * factor, pivot.y + (p.y - pivot.y) * factor}; }
  std::vector<Point> operator()(const std::vector<Point>& points) const;
  float operator()(float length) const { return length * factor; }
};

// The face: key points of a head seen three-quarters from the front, turned to the right.
struct FaceFrame {
  Point skull;  // centre of the cranium
  Point skullRadius;
  Point chin;
  float jawWidth;  // how far the jaw's corner sits behind the chin
  float eyeY;
  float nearEyeX;  // the eye on the viewer's left, seen full
  float farEyeX;   // the eye near the face's edge, foreshortened
  float noseX;
  float mouthY;
  Point ear;
  float scale = 1.0f;      // size of eyes, ears and lines
  float chinWidth = 4.0f;  // half the width of the chin's flat, larger for a square jaw
};

FaceFrame StandardFace();
FaceFrame ScaledFace(const FaceFrame& face, const HeadScale& head);
Mask FaceMask(const FaceFrame& face);
Mask NeckMask(const FaceFrame& face, float width, float bottom);
Mask EarMask(const FaceFrame& face);

// The skin of the face: flat light tone, a soft-edged shadow down the cheek and jaw turned
// from the light, the shadow under the cheekbone, and the line art of the ear's inside.
void PaintFace(Portrait& portrait, const FaceFrame& face, const Mask& head, const Material& skin);

struct EyeLook {
  Rgb iris;
  Rgb lash;
  float openness = 1.0f;  // 1 wide open, smaller narrows the eye
  float browTilt = 0.0f;  // positive lowers the brows' inner ends (a frown)
  float browLift = 0.0f;  // pixels the brows sit higher than usual
  bool glowing = false;   // eyes that shine with their own light
  float browWeight = 1.0f;
  bool lashes = false;  // long lashes flicked out at the outer corner
};

void PaintEyes(Portrait& portrait, const FaceFrame& face, const EyeLook& look);
void PaintEye(Portrait& portrait, Point centre, float width, float height, const EyeLook& look, bool near);
void PaintBrow(Portrait& portrait, Point inner, Point outer, Rgb colour, float width);

struct MouthLook {
  float width = 9.0f;
  float smile = 0.0f;  // pixels the corners rise, negative for a frown
  float open = 0.0f;   // pixels the lips part, showing the teeth
  Rgb lip{200, 110, 110};
  float lipColour = 0.3f;  // how much the lip colour shows on the lower lip
};
void PaintNoseAndMouth(Portrait& portrait, const FaceFrame& face, const Material& skin, const MouthLook& mouth);

// A flat tint on the skin inside an ellipse, with a few hatch strokes across it: a blush.
void Blush(Portrait& portrait, const Mask& skin, Point centre, float rx, float ry, Rgb colour, float amount);

// A small round light (a gem, a lens, a glowing eye) in rings of flat tones.
void Jewel(Portrait& portrait, Point centre, float radius, Rgb colour);

// Outlines the whole figure (heavier on the lower and right sides), snaps every pixel to
// the portrait's palette and, for a speaker on the right, mirrors it.
void FinishPortrait(Portrait& portrait, bool mirror);

}  // namespace screens
