#include "tools/screengen/portrait_kit.h"

#include <cmath>

#include "tools/screengen/ui_palette.h"

namespace screens {

using namespace palette;

Portrait MakePortrait() {
  return Portrait{content::MakeCanvas(kPortraitWidth, kPortraitHeight),
                  content::MakeMask(kPortraitWidth, kPortraitHeight)};
}

Mask PolygonMask(const std::vector<Point>& points) {
  Mask mask = content::MakeMask(kPortraitWidth, kPortraitHeight);
  content::AddPolygon(mask, points);
  return mask;
}

Mask EllipseMask(float cx, float cy, float rx, float ry) {
  Mask mask = content::MakeMask(kPortraitWidth, kPortraitHeight);
  content::AddEllipse(mask, cx, cy, rx, ry);
  return mask;
}

Mask Without(const Mask& mask, const Mask& cut) {
  Mask result = mask;
  for (size_t i = 0; i < result.coverage.size(); ++i)
    result.coverage[i] = std::min(result.coverage[i], 1.0f - cut.coverage[i]);
  return result;
}

namespace {

Rgb CelColour(const Material& material, float light) {
  const float shadow = 1.0f - SmoothStep(0.36f, 0.46f, light);
  const float highlight = SmoothStep(0.8f, 0.88f, light);
  Rgb colour = content::Mix(material.base, material.shadow, shadow);
  return content::Mix(colour, material.highlight, highlight);
}

Rgb HairTexture(const Material& material, Rgb colour, int x, int y) {
  if (material.strands > 0.0f) {
    const float streak = content::ValueNoise(x * 0.55f + y * 0.08f, y * 0.05f, 19u);
    colour = content::Scale(colour, 1.0f + material.strands * (streak - 0.5f));
  }
  if (material.sheen > 0.0f) {
    const float wave = 5.0f * content::ValueNoise(x * 0.12f, 3.0f, 23u);
    const float band = std::exp(-std::pow((y - material.sheenY - wave) / 3.0f, 2.0f));
    const float broken = SmoothStep(0.35f, 0.6f, content::ValueNoise(x * 0.35f, y * 0.1f, 29u));
    colour = content::Mix(colour, material.highlight, material.sheen * band * broken);
  }
  return colour;
}

}  // namespace

void PaintLayer(Portrait& portrait, const Mask& mask, const Material& material) {
  const HeightField field = MakeHeightField(mask, material.softness);
  content::PaintMask(portrait.canvas, 0, 0, mask, [&](int x, int y) {
    const float light = ReliefLight(field, x, y, material.relief);
    return HairTexture(material, CelColour(material, light), x, y);
  });
  InkInnerEdge(portrait.canvas, 0, 0, mask, content::Mix(material.shadow, kOutline, 0.65f), material.ink);
  content::AddMask(portrait.silhouette, mask);
}

void CastShadow(Portrait& portrait, const Mask& caster, const Mask& receiver, int dx, int dy, Rgb tint,
                float strength) {
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      if (!Covered(receiver, x, y) || !Covered(caster, x - dx, y - dy) || Covered(caster, x, y)) continue;
      BlendPixel(portrait.canvas, x, y, tint, strength);
    }
  }
}

void LineInMask(Portrait& portrait, const Mask& mask, Point a, Point b, Rgb colour, float alpha, float width) {
  Canvas layer = portrait.canvas;
  DrawLine(layer, a.x, a.y, b.x, b.y, colour, alpha, width);
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      if (Covered(mask, x, y)) portrait.canvas.At(x, y) = layer.At(x, y);
    }
  }
}

std::vector<Point> HeadScale::operator()(const std::vector<Point>& points) const {
  std::vector<Point> placed;
  for (const Point& p : points) placed.push_back((*this)(p));
  return placed;
}

FaceFrame ScaledFace(const FaceFrame& face, const HeadScale& head) {
  FaceFrame scaled = face;
  scaled.skull = head(face.skull);
  scaled.skullRadius = {head(face.skullRadius.x), head(face.skullRadius.y)};
  scaled.chin = head(face.chin);
  scaled.jawWidth = head(face.jawWidth);
  scaled.eyeY = head(Point{0, face.eyeY}).y;
  scaled.nearEyeX = head(Point{face.nearEyeX, 0}).x;
  scaled.farEyeX = head(Point{face.farEyeX, 0}).x;
  scaled.noseX = head(Point{face.noseX, 0}).x;
  scaled.mouthY = head(Point{0, face.mouthY}).y;
  scaled.ear = head(face.ear);
  scaled.scale = face.scale * head.factor;
  return scaled;
}

FaceFrame StandardFace() {
  FaceFrame face;
  face.skull = {78, 82};
  face.skullRadius = {33, 36};
  face.chin = {94, 138};
  face.jawWidth = 31;
  face.eyeY = 99;
  face.nearEyeX = 76;
  face.farEyeX = 102;
  face.noseX = 106;
  face.mouthY = 126;
  face.ear = {52, 101};
  return face;
}

Mask FaceMask(const FaceFrame& face) {
  Mask mask = EllipseMask(face.skull.x, face.skull.y, face.skullRadius.x, face.skullRadius.y);
  const float right = face.skull.x + face.skullRadius.x;
  content::AddPolygon(mask, {{face.skull.x - face.skullRadius.x * 0.9f, face.skull.y + 6},
                             {face.chin.x - face.jawWidth, face.chin.y - 22},
                             {face.chin.x - face.jawWidth * 0.45f, face.chin.y - 6},
                             {face.chin.x - face.chinWidth, face.chin.y},
                             {face.chin.x + face.chinWidth, face.chin.y - 3},
                             {right - 4, face.eyeY + 22},
                             {right + 1, face.eyeY + 11},
                             {right - 1, face.eyeY + 3},
                             {right + 1, face.eyeY - 4},
                             {right - 1, face.eyeY - 14},
                             {face.skull.x, face.skull.y}});
  return mask;
}

Mask NeckMask(const FaceFrame& face, float width, float bottom) {
  const float centre = face.chin.x - 16;
  return PolygonMask({{centre - width * 0.5f, face.chin.y - 24},
                      {centre + width * 0.5f, face.chin.y - 14},
                      {centre + width * 0.55f + 4, bottom},
                      {centre - width * 0.55f - 2, bottom}});
}

Mask EarMask(const FaceFrame& face) {
  const float k = face.scale;
  Mask mask = EllipseMask(face.ear.x, face.ear.y, 6.5f * k, 10.0f * k);
  content::AddEllipse(mask, face.ear.x + 3 * k, face.ear.y + 6 * k, 4.0f * k, 5.0f * k);
  return mask;
}

void PaintEye(Portrait& portrait, Point centre, float width, float height, const EyeLook& look, bool near) {
  const float rx = width * 0.5f, ry = height * 0.5f * look.openness;
  const Mask white = PolygonMask({{centre.x - rx, centre.y + ry * 0.2f},
                                  {centre.x - rx * 0.55f, centre.y - ry},
                                  {centre.x + rx * 0.5f, centre.y - ry},
                                  {centre.x + rx, centre.y - ry * 0.1f},
                                  {centre.x + rx * 0.6f, centre.y + ry * 0.9f},
                                  {centre.x - rx * 0.5f, centre.y + ry}});
  const Rgb sclera = look.glowing ? Rgb{60, 8, 24} : Rgb{250, 250, 255};
  content::PaintMask(portrait.canvas, 0, 0, white, [&](int, int y) {
    return content::Mix(content::Scale(sclera, 0.78f), sclera, Clamp01((y - (centre.y - ry)) / (ry * 1.2f)));
  });
  const Point irisCentre{centre.x + rx * 0.2f, centre.y + ry * 0.05f};
  Mask iris = EllipseMask(irisCentre.x, irisCentre.y, std::min(rx * 0.62f, height * 0.42f), height * 0.56f);
  content::Intersect(iris, white);
  content::PaintMask(portrait.canvas, 0, 0, iris, [&](int, int y) {
    const float t = Clamp01((y - (irisCentre.y - height * 0.5f)) / height);
    return look.glowing ? content::Mix(look.iris, kWhite, t * 0.6f)
                        : Ramp3(content::Scale(look.iris, 0.35f), look.iris, content::Mix(look.iris, kWhite, 0.45f), t);
  });
  if (!look.glowing) {
    Mask pupil = EllipseMask(irisCentre.x, irisCentre.y + 0.5f, std::max(1.2f, rx * 0.22f), height * 0.26f);
    content::Intersect(pupil, white);
    content::PaintMask(portrait.canvas, 0, 0, pupil, content::Scale(look.iris, 0.18f));
    FillRect(portrait.canvas,
             Rect{static_cast<int>(irisCentre.x - rx * 0.3f), static_cast<int>(irisCentre.y - ry * 0.55f), 2, 2},
             kWhite);
  } else {
    AddGlow(portrait.canvas, irisCentre.x, irisCentre.y, height * 0.5f, kWhite, 0.5f);
    AddGlow(portrait.canvas, irisCentre.x, irisCentre.y, height * 1.8f, look.iris, 0.45f);
  }
  // The upper lash line, heavier at the outer corner, and a faint lower lid.
  const float outer = near ? -1.0f : 1.0f;
  Mask lash = content::MakeMask(kPortraitWidth, kPortraitHeight);
  AddThickPolyline(lash,
                   {{centre.x - rx - 1, centre.y + ry * 0.15f},
                    {centre.x - rx * 0.55f, centre.y - ry - 0.5f},
                    {centre.x + rx * 0.5f, centre.y - ry - 0.5f},
                    {centre.x + rx + 1, centre.y - ry * 0.05f}},
                   2.2f);
  AddThickLine(lash, {centre.x + outer * rx, centre.y - ry * 0.2f},
               {centre.x + outer * (rx + 3), centre.y - ry * 0.55f}, 1.6f);
  content::PaintMask(portrait.canvas, 0, 0, lash, look.lash);
  DrawLine(portrait.canvas, centre.x - rx * 0.4f, centre.y + ry + 1.2f, centre.x + rx * 0.6f, centre.y + ry + 0.6f,
           content::Scale(look.lash, 1.6f), 0.45f, 1.0f);
}

void PaintBrow(Portrait& portrait, Point inner, Point outer, Rgb colour, float width) {
  Mask brow = content::MakeMask(kPortraitWidth, kPortraitHeight);
  const Point middle{(inner.x + outer.x) * 0.5f, std::min(inner.y, outer.y) - 1.5f};
  AddThickPolyline(brow, {inner, middle}, width);
  AddThickPolyline(brow, {middle, outer}, width * 0.7f);
  content::PaintMask(portrait.canvas, 0, 0, brow, colour);
}

void PaintEyes(Portrait& portrait, const FaceFrame& face, const EyeLook& look) {
  const float k = face.scale;
  const float browY = face.eyeY - 11 * k - look.browLift;
  PaintEye(portrait, {face.nearEyeX, face.eyeY}, 16.0f * k, 12.0f * k, look, true);
  PaintEye(portrait, {face.farEyeX, face.eyeY - 0.5f}, 10.0f * k, 11.5f * k, look, false);
  const Rgb brow = content::Scale(look.lash, 1.3f);
  const float weight = look.browWeight * k;
  PaintBrow(portrait, {face.nearEyeX + 7 * k, browY + look.browTilt}, {face.nearEyeX - 9 * k, browY - 1}, brow,
            2.6f * weight);
  PaintBrow(portrait, {face.farEyeX - 4 * k, browY + look.browTilt}, {face.farEyeX + 6 * k, browY - 0.5f}, brow,
            2.2f * weight);
}

void PaintNoseAndMouth(Portrait& portrait, const FaceFrame& face, Rgb skinShadow, float mouthWidth, float smile) {
  const Rgb line = content::Mix(skinShadow, kOutline, 0.35f);
  const float k = face.scale;
  DrawLine(portrait.canvas, face.noseX + 1 * k, face.eyeY + 6 * k, face.noseX + 4 * k, face.eyeY + 15 * k, skinShadow,
           0.8f, 1.4f);
  DrawLine(portrait.canvas, face.noseX + 4 * k, face.eyeY + 15 * k, face.noseX, face.eyeY + 17 * k, line, 0.9f, 1.2f);
  const float left = face.noseX - 6 * k - mouthWidth * 0.6f * k;
  const float right = face.noseX - 6 * k + mouthWidth * 0.4f * k;
  DrawLine(portrait.canvas, left, face.mouthY - smile, (left + right) * 0.5f, face.mouthY,
           content::Mix(line, Rgb{120, 40, 40}, 0.4f), 0.9f, 1.3f);
  DrawLine(portrait.canvas, (left + right) * 0.5f, face.mouthY, right, face.mouthY - smile * 0.6f,
           content::Mix(line, Rgb{120, 40, 40}, 0.4f), 0.9f, 1.3f);
  DrawLine(portrait.canvas, left + 2, face.mouthY + 4, right - 2, face.mouthY + 4, skinShadow, 0.35f, 1.4f);
}

void Blush(Portrait& portrait, const Mask& skin, Point centre, float rx, float ry, Rgb colour, float alpha) {
  for (int y = static_cast<int>(centre.y - ry); y <= static_cast<int>(centre.y + ry); ++y) {
    for (int x = static_cast<int>(centre.x - rx); x <= static_cast<int>(centre.x + rx); ++x) {
      const float d = std::hypot((x + 0.5f - centre.x) / rx, (y + 0.5f - centre.y) / ry);
      if (d < 1.0f && Covered(skin, x, y)) BlendPixel(portrait.canvas, x, y, colour, alpha * (1.0f - d * d));
    }
  }
}

void FinishPortrait(Portrait& portrait, bool mirror) {
  content::OutlineMask(portrait.canvas, 0, 0, portrait.silhouette, kOutline, 1);
  if (!mirror) return;
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth / 2; ++x)
      std::swap(portrait.canvas.At(x, y), portrait.canvas.At(kPortraitWidth - 1 - x, y));
  }
}

}  // namespace screens
