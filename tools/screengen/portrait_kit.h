// Painting busts for the conversation portraits: cel-shaded parts with inked edges, faces
// built from a shared frame of key points, cast shadows, and a dark outline around the
// whole figure. Every bust is painted facing right; the right-hand speakers are mirrored.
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
};

Portrait MakePortrait();

Mask PolygonMask(const std::vector<Point>& points);
Mask EllipseMask(float cx, float cy, float rx, float ry);
Mask Without(const Mask& mask, const Mask& cut);

struct Material {
  Rgb base;
  Rgb shadow;
  Rgb highlight;
  int softness = 6;      // blur radius of the relief, larger for rounder forms
  float relief = 6.0f;   // how strongly the relief turns the light
  float ink = 0.7f;      // strength of the inked rim
  float strands = 0.0f;  // hair: streaks along the strands
  float sheen = 0.0f;    // hair: the bright band across the crown
  float sheenY = 0.0f;   // row of the sheen band
};

// Paints a part and adds it to the figure's silhouette.
void PaintLayer(Portrait& portrait, const Mask& mask, const Material& material);

// Darkens the receiver where the caster, moved by (dx, dy), falls over it.
void CastShadow(Portrait& portrait, const Mask& caster, const Mask& receiver, int dx, int dy, Rgb tint, float strength);

// A line drawn only inside the mask.
void LineInMask(Portrait& portrait, const Mask& mask, Point a, Point b, Rgb colour, float alpha, float width);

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

struct EyeLook {
  Rgb iris;
  Rgb lash;
  float openness = 1.0f;  // 1 wide open, smaller narrows the eye
  float browTilt = 0.0f;  // positive lowers the brows' inner ends (a frown)
  float browLift = 0.0f;  // pixels the brows sit higher than usual
  bool glowing = false;   // eyes that shine with their own light
  float browWeight = 1.0f;
};

void PaintEyes(Portrait& portrait, const FaceFrame& face, const EyeLook& look);
void PaintEye(Portrait& portrait, Point centre, float width, float height, const EyeLook& look, bool near);
void PaintBrow(Portrait& portrait, Point inner, Point outer, Rgb colour, float width);
void PaintNoseAndMouth(Portrait& portrait, const FaceFrame& face, Rgb skinShadow, float mouthWidth, float smile);

// A soft tint on the skin, for cheeks and shading, fading out to the ellipse's rim.
void Blush(Portrait& portrait, const Mask& skin, Point centre, float rx, float ry, Rgb colour, float alpha);

// Outlines the whole figure and, for a speaker on the right, mirrors it.
void FinishPortrait(Portrait& portrait, bool mirror);

}  // namespace screens
