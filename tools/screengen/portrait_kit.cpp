#include "tools/screengen/portrait_kit.h"

#include <algorithm>
#include <cmath>

#include "tools/screengen/ui_palette.h"

namespace screens {

using namespace palette;

Portrait MakePortrait() {
  Portrait portrait{content::MakeCanvas(kPortraitWidth, kPortraitHeight),
                    content::MakeMask(kPortraitWidth, kPortraitHeight),
                    {}};
  Use(portrait, kOutline);
  return portrait;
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

Mask TaperedStroke(const std::vector<Point>& points, float startWidth, float endWidth) {
  Mask mask = content::MakeMask(kPortraitWidth, kPortraitHeight);
  float total = 0.0f;
  for (size_t i = 1; i < points.size(); ++i)
    total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
  if (total <= 0.0f) return mask;
  float walked = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) {
    const Point a = points[i - 1], b = points[i];
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = std::max(1, static_cast<int>(length * 2.0f));
    for (int s = 0; s <= steps; ++s) {
      const float t = static_cast<float>(s) / steps;
      const float along = (walked + length * t) / total;
      const float half = 0.5f * (startWidth + (endWidth - startWidth) * along);
      content::AddEllipse(mask, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, half, half);
    }
    walked += length;
  }
  return mask;
}

Tones TonesOf(const Material& material) {
  return Tones{content::Mix(material.shadow, kOutline, 0.72f), content::Mix(material.shadow, kOutline, 0.32f),
               material.shadow, material.base, material.highlight};
}

Rgb Use(Portrait& portrait, Rgb colour) {
  colour = content::SafeColour(colour);
  if (std::find(portrait.palette.begin(), portrait.palette.end(), colour) == portrait.palette.end())
    portrait.palette.push_back(colour);
  return colour;
}

void FillMask(Portrait& portrait, const Mask& mask, Rgb colour) {
  colour = Use(portrait, colour);
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      if (Covered(mask, x, y)) portrait.canvas.At(x, y) = colour;
    }
  }
}

namespace {

void UseTones(Portrait& portrait, const Tones& tones) {
  for (Rgb tone : {tones.line, tones.deep, tones.shadow, tones.base, tones.highlight}) Use(portrait, tone);
}

// Line art along the inside of a part's edge: two pixels thick where the part's edge turns
// down or right (away from the light), one lighter pixel where it turns up or left.
void InkEdges(Portrait& portrait, const Mask& mask, const Tones& tones, float ink) {
  if (ink <= 0.0f) return;
  const bool heavy = ink >= 0.65f;
  Canvas& canvas = portrait.canvas;
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      if (!Covered(mask, x, y)) continue;
      const bool farSide = !Covered(mask, x + 1, y) || !Covered(mask, x, y + 1);
      const bool nearSide = !Covered(mask, x - 1, y) || !Covered(mask, x, y - 1);
      const bool secondRow = heavy && (!Covered(mask, x + 2, y) || !Covered(mask, x, y + 2));
      if (farSide) {
        canvas.At(x, y) = tones.line;
      } else if (nearSide) {
        canvas.At(x, y) = ink >= 0.8f ? tones.line : tones.deep;
      } else if (secondRow) {
        canvas.At(x, y) = tones.deep;
      }
    }
  }
}

Rgb CelTone(const Tones& tones, float light) {
  if (light < 0.2f) return tones.deep;
  if (light < 0.43f) return tones.shadow;
  if (light > 0.86f) return tones.highlight;
  return tones.base;
}

Rgb Darker(const Tones& tones, Rgb tone) {
  if (tone == tones.highlight) return tones.base;
  if (tone == tones.base) return tones.shadow;
  return tones.deep;
}

// Rows from (x, y) down to the first pixel the mask leaves uncovered, up to `limit`.
int DepthBelow(const Mask& mask, int x, int y, int limit) {
  for (int k = 1; k <= limit; ++k) {
    if (!Covered(mask, x, y + k)) return k;
  }
  return limit + 1;
}

}  // namespace

void PaintLayer(Portrait& portrait, const Mask& mask, const Material& material) {
  const Tones tones = TonesOf(material);
  UseTones(portrait, tones);
  const HeightField field = MakeHeightField(mask, material.softness);
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      if (!Covered(mask, x, y)) continue;
      portrait.canvas.At(x, y) = CelTone(tones, ReliefLight(field, x, y, material.relief));
    }
  }
  InkEdges(portrait, mask, tones, material.ink);
  content::AddMask(portrait.silhouette, mask);
}

void PaintHair(Portrait& portrait, const Mask& mask, const Material& material, const HairFlow& flow) {
  const Tones tones = TonesOf(material);
  UseTones(portrait, tones);
  const HeightField field = MakeHeightField(mask, material.softness);
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      if (!Covered(mask, x, y)) continue;
      // Below the hanging row a lock keeps the place it had there, with a gentle sway.
      const float hang = std::max(0.0f, y + 0.5f - flow.hangY);
      const float sway = hang > 0.0f ? 2.5f * std::sin(hang * 0.045f + flow.seed) : 0.0f;
      const float dx = x + 0.5f - flow.crown.x + sway, dy = std::min(y + 0.5f, flow.hangY) - flow.crown.y;
      const float r = std::hypot(dx, dy) + hang;
      const float theta = std::atan2(dx, dy);
      float u = (theta + flow.sweep * r * 0.01f) / flow.lockAngle;
      u += 0.8f * (content::ValueNoise(r * 0.04f, theta * 2.0f, flow.seed) - 0.5f);
      u += 0.35f * (content::ValueNoise(u * 0.9f, 0.5f, flow.seed + 1u) - 0.5f);  // uneven widths
      const float lock = std::floor(u);
      const float f = u - lock;
      const float jitter = content::Hash01(static_cast<int>(lock), 7, flow.seed);
      // Which side of the lock faces the light: the side lying towards the upper left.
      const float toward = (dx - dy > 0.0f) ? f : 1.0f - f;
      // Near the crown the locks are too narrow to model; they read as one mass there.
      const bool modelled = r > 14.0f + 10.0f * jitter;
      Rgb tone = (toward > 0.4f || !modelled) ? tones.base : tones.shadow;
      const float light = ReliefLight(field, x, y, material.relief);
      if (light < 0.33f) tone = Darker(tones, tone);
      if (light > 0.84f && toward > 0.5f) tone = tones.highlight;
      // The tips curl under: their lowest rows fall into shadow.
      if (DepthBelow(mask, x, y, 3) <= 3) tone = Darker(tones, tone);
      if (flow.bandRadius > 0.0f) {
        const float centre = flow.bandRadius + 6.0f * (jitter - 0.5f) + 3.0f * toward;
        const float halfWidth = 1.0f + 2.2f * toward;
        if (jitter > 0.15f && toward > 0.35f && std::fabs(r - centre) < halfWidth) tone = tones.highlight;
      }
      // The parting between two locks: drawn from the tip up, thinning out towards the
      // crown, and left out between some locks so that they merge into larger clumps.
      const float parting = 0.13f * SmoothStep(10.0f, 34.0f, r - 12.0f * jitter);
      if (jitter > 0.3f && f > 1.0f - parting) tone = tones.line;
      else if (f > 1.0f - parting - 0.1f && parting > 0.03f) tone = Darker(tones, tone);
      portrait.canvas.At(x, y) = tone;
    }
  }
  InkEdges(portrait, mask, tones, material.ink);
  content::AddMask(portrait.silhouette, mask);
}

void CastShadow(Portrait& portrait, const Mask& caster, const Mask& receiver, int dx, int dy, Rgb tone) {
  tone = Use(portrait, tone);
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      if (!Covered(receiver, x, y) || !Covered(caster, x - dx, y - dy) || Covered(caster, x, y)) continue;
      portrait.canvas.At(x, y) = tone;
    }
  }
}

void LineInMask(Portrait& portrait, const Mask& mask, Point a, Point b, Rgb colour, float width) {
  Mask line = content::MakeMask(kPortraitWidth, kPortraitHeight);
  AddThickLine(line, a, b, width);
  content::Intersect(line, mask);
  FillMask(portrait, line, colour);
}

void EdgeTrim(Portrait& portrait, const Mask& mask, Rgb colour, int width) {
  colour = Use(portrait, colour);
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      if (!Covered(mask, x, y)) continue;
      bool edge = false;
      for (int k = 1; k <= width && !edge; ++k)
        edge = !Covered(mask, x - k, y) || !Covered(mask, x + k, y) || !Covered(mask, x, y - k) || !Covered(mask, x, y + k);
      if (edge) portrait.canvas.At(x, y) = colour;
    }
  }
}

void RimLight(Portrait& portrait, const Mask& mask, Rgb colour, int width) {
  colour = Use(portrait, colour);
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      // Skip the outermost pixel: the part's own line art stays on the edge.
      if (!Covered(mask, x, y) || !Covered(mask, x - 1, y) || !Covered(mask, x, y - 1)) continue;
      if (!Covered(mask, x - 1 - width, y) || !Covered(mask, x - width, y - width)) portrait.canvas.At(x, y) = colour;
    }
  }
}

void Fold(Portrait& portrait, const Mask& within, const std::vector<Point>& points, const Tones& tones, float width) {
  Mask shade = TaperedStroke(points, width, 0.6f);
  content::Intersect(shade, within);
  FillMask(portrait, shade, tones.deep);
  Mask core = TaperedStroke(points, width * 0.4f, 0.3f);
  content::Intersect(core, within);
  FillMask(portrait, core, tones.line);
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

Mask Rounded(const Mask& mask, int radius) {
  const HeightField field = MakeHeightField(mask, radius);
  Mask result = mask;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) result.At(x, y) = field.At(x, y) >= 0.5f ? 1.0f : 0.0f;
  }
  return result;
}

Mask FaceMask(const FaceFrame& face) {
  Mask mask = EllipseMask(face.skull.x, face.skull.y, face.skullRadius.x, face.skullRadius.y);
  const float right = face.skull.x + face.skullRadius.x;
  // The cheek swells out under the far eye, the jaw curves into a small chin.
  content::AddPolygon(mask, {{face.skull.x - face.skullRadius.x * 0.9f, face.skull.y + 6},
                             {face.chin.x - face.jawWidth, face.chin.y - 24},
                             {face.chin.x - face.jawWidth * 0.7f, face.chin.y - 12},
                             {face.chin.x - face.jawWidth * 0.35f, face.chin.y - 4},
                             {face.chin.x - face.chinWidth, face.chin.y},
                             {face.chin.x + face.chinWidth, face.chin.y - 2},
                             {right - 3, face.eyeY + 25},
                             {right - 1, face.eyeY + 17},
                             {right + 1, face.eyeY + 9},
                             {right - 1, face.eyeY + 2},
                             {right, face.eyeY - 6},
                             {right - 1, face.eyeY - 14},
                             {face.skull.x, face.skull.y}});
  return Rounded(mask, 2);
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

void PaintFace(Portrait& portrait, const FaceFrame& face, const Mask& head, const Material& skin) {
  const Tones tones = TonesOf(skin);
  UseTones(portrait, tones);
  const float k = face.scale;
  // The ear first, with the curl of its rim and the shadow of its bowl.
  const Mask ear = EarMask(face);
  PaintLayer(portrait, ear, skin);
  Mask bowl = TaperedStroke({{face.ear.x + 2 * k, face.ear.y - 6 * k},
                             {face.ear.x - 2 * k, face.ear.y - 2 * k},
                             {face.ear.x - 1 * k, face.ear.y + 4 * k},
                             {face.ear.x + 3 * k, face.ear.y + 8 * k}},
                            2.6f * k, 1.2f);
  content::Intersect(bowl, ear);
  FillMask(portrait, bowl, tones.shadow);
  // The face: flat light tone, and a crescent of shadow of even width along the contour
  // turned from the light (the far cheek, the jaw), as if the light's offset copy of the
  // head were cut out of it.
  const float rimX = 5.0f * k, rimY = 3.5f * k;
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      if (!Covered(head, x, y)) continue;
      const bool rim = !Covered(head, x + static_cast<int>(rimX), y + static_cast<int>(rimY)) &&
                       !Covered(head, x + static_cast<int>(rimX * 0.5f), y + static_cast<int>(rimY));
      const bool lit = !Covered(head, x - 2, y - 2);
      portrait.canvas.At(x, y) = rim ? tones.shadow : (lit ? tones.highlight : tones.base);
    }
  }
  // The plane under the cheekbone, between the far eye and the jaw.
  Mask cheek = PolygonMask({{face.farEyeX + 5 * k, face.eyeY + 11 * k},
                            {face.noseX + 10 * k, face.eyeY + 9 * k},
                            {face.noseX + 10 * k, face.eyeY + 22 * k},
                            {face.noseX + 5 * k, face.eyeY + 16 * k},
                            {face.farEyeX + 6 * k, face.eyeY + 14 * k}});
  content::Intersect(cheek, head);
  FillMask(portrait, cheek, tones.shadow);
  InkEdges(portrait, head, tones, skin.ink);
  content::AddMask(portrait.silhouette, head);
}

void PaintEye(Portrait& portrait, Point centre, float width, float height, const EyeLook& look, bool near) {
  const float rx = width * 0.5f, ry = height * 0.5f * look.openness;
  // The outer corner is the one away from the nose: the left for the near eye.
  const float outer = near ? -1.0f : 1.0f;
  const Mask white = PolygonMask({{centre.x - rx, centre.y + ry * 0.25f},
                                  {centre.x - rx * 0.75f, centre.y - ry * 0.7f},
                                  {centre.x - rx * 0.3f, centre.y - ry},
                                  {centre.x + rx * 0.3f, centre.y - ry},
                                  {centre.x + rx * 0.8f, centre.y - ry * 0.6f},
                                  {centre.x + rx, centre.y},
                                  {centre.x + rx * 0.6f, centre.y + ry * 0.85f},
                                  {centre.x, centre.y + ry},
                                  {centre.x - rx * 0.6f, centre.y + ry * 0.85f}});
  const Rgb sclera = look.glowing ? Rgb{70, 10, 28} : Rgb{250, 250, 255};
  FillMask(portrait, white, sclera);
  // The lid's shadow across the top of the white.
  Mask lidShadow = Without(white, EllipseMask(centre.x, centre.y + ry * 0.55f, rx * 1.3f, ry * 1.1f));
  FillMask(portrait, lidShadow, look.glowing ? Rgb{40, 4, 18} : Rgb{196, 200, 226});

  const Point irisCentre{centre.x + rx * 0.18f, centre.y + ry * 0.08f};
  const float irx = std::min(rx * 0.62f, height * 0.42f), iry = height * 0.52f;
  Mask iris = EllipseMask(irisCentre.x, irisCentre.y, irx, iry);
  content::Intersect(iris, white);
  const Rgb irisDeep = content::Scale(look.iris, 0.42f);
  const Rgb irisLight = content::Mix(look.iris, kWhite, 0.5f);
  FillMask(portrait, iris, irisDeep);
  Mask irisBody = EllipseMask(irisCentre.x, irisCentre.y + 0.3f, irx - 1.0f, iry - 1.0f);
  content::Intersect(irisBody, iris);
  FillMask(portrait, irisBody, look.iris);
  Mask upperIris = Without(irisBody, EllipseMask(irisCentre.x, irisCentre.y + iry * 0.6f, irx * 1.2f, iry * 0.95f));
  FillMask(portrait, upperIris, content::Scale(look.iris, 0.7f));
  Mask lowerLight = Without(irisBody, EllipseMask(irisCentre.x, irisCentre.y - iry * 0.35f, irx * 1.05f, iry * 0.95f));
  FillMask(portrait, lowerLight, irisLight);
  if (look.glowing) {
    Mask core = EllipseMask(irisCentre.x, irisCentre.y, irx * 0.5f, iry * 0.45f);
    content::Intersect(core, white);
    FillMask(portrait, core, content::Mix(look.iris, kWhite, 0.75f));
  } else {
    Mask pupil = EllipseMask(irisCentre.x, irisCentre.y + 0.5f, std::max(1.3f, irx * 0.42f), iry * 0.48f);
    content::Intersect(pupil, white);
    FillMask(portrait, pupil, content::Scale(look.iris, 0.16f));
    // Two catch lights: a large one towards the light, a small one below it.
    const float big = std::max(1.1f, irx * 0.36f);
    FillMask(portrait, EllipseMask(irisCentre.x - irx * 0.32f, irisCentre.y - iry * 0.3f, big, big * 1.1f), kWhite);
    FillMask(portrait, EllipseMask(irisCentre.x + irx * 0.4f, irisCentre.y + iry * 0.38f, 0.8f, 0.8f), kWhite);
  }
  // The upper lid: a heavy lash line, thickest at the outer corner, flicked out there.
  const Point innerCorner{centre.x - outer * rx, centre.y + ry * 0.2f};
  const Point outerCorner{centre.x + outer * rx, centre.y + ry * 0.05f};
  const float weight = std::max(1.6f, height * 0.2f);
  Mask lash = TaperedStroke({{innerCorner.x, innerCorner.y - 0.5f},
                             {centre.x - outer * rx * 0.35f, centre.y - ry - 0.8f},
                             {centre.x + outer * rx * 0.4f, centre.y - ry - 0.6f},
                             {outerCorner.x, outerCorner.y - ry * 0.5f}},
                            weight * 0.6f, weight * 1.35f);
  content::AddMask(lash, TaperedStroke({{outerCorner.x, outerCorner.y - ry * 0.5f},
                                        {outerCorner.x + outer * 2.5f, outerCorner.y - ry * 0.85f}},
                                       weight * 1.1f, 0.8f));
  if (look.lashes) {
    content::AddMask(lash, TaperedStroke({{outerCorner.x - outer * 1.0f, outerCorner.y - ry * 0.7f},
                                          {outerCorner.x + outer * 2.0f, outerCorner.y - ry * 1.4f}},
                                         1.4f, 0.6f));
  }
  FillMask(portrait, lash, look.lash);
  // The crease of the lid above, and a short lower lid at the outer half.
  const Rgb crease = content::Mix(look.lash, Rgb{214, 150, 140}, 0.55f);
  FillMask(portrait,
           TaperedStroke({{centre.x - outer * rx * 0.1f, centre.y - ry - 3.2f},
                          {centre.x + outer * rx * 0.85f, centre.y - ry - 1.8f}},
                         0.9f, 1.3f),
           crease);
  FillMask(portrait,
           TaperedStroke({{centre.x + outer * rx * 0.05f, centre.y + ry + 1.0f},
                          {centre.x + outer * rx * 0.85f, centre.y + ry * 0.55f + 0.6f}},
                         0.8f, 1.3f),
           crease);
}

void PaintBrow(Portrait& portrait, Point inner, Point outer, Rgb colour, float width) {
  const Point middle{inner.x + (outer.x - inner.x) * 0.45f, std::min(inner.y, outer.y) - 1.6f};
  FillMask(portrait, TaperedStroke({inner, middle, outer}, width, width * 0.4f), colour);
}

void PaintEyes(Portrait& portrait, const FaceFrame& face, const EyeLook& look) {
  const float k = face.scale;
  const float browY = face.eyeY - 11 * k - look.browLift;
  if (look.glowing) {
    // The light of the eyes spills over the skin around them.
    for (const Point at : {Point{face.nearEyeX, face.eyeY}, Point{face.farEyeX, face.eyeY}}) {
      Mask halo = EllipseMask(at.x, at.y, 8.5f * k, 5.5f * k);
      content::Intersect(halo, portrait.silhouette);
      FillMask(portrait, halo, content::Mix(look.iris, Rgb{50, 20, 44}, 0.72f));
    }
  }
  PaintEye(portrait, {face.nearEyeX, face.eyeY}, 16.0f * k, 13.0f * k, look, true);
  PaintEye(portrait, {face.farEyeX, face.eyeY - 0.5f}, 10.0f * k, 12.0f * k, look, false);
  const Rgb brow = content::Scale(look.lash, 1.25f);
  const float weight = look.browWeight * k;
  PaintBrow(portrait, {face.nearEyeX + 7 * k, browY + look.browTilt}, {face.nearEyeX - 10 * k, browY - 0.5f}, brow,
            3.2f * weight);
  PaintBrow(portrait, {face.farEyeX - 4 * k, browY + look.browTilt}, {face.farEyeX + 6 * k, browY - 0.5f}, brow,
            2.6f * weight);
}

void PaintNoseAndMouth(Portrait& portrait, const FaceFrame& face, const Material& skin, const MouthLook& mouth) {
  const Tones tones = TonesOf(skin);
  const float k = face.scale;
  const Rgb line = content::Mix(tones.line, tones.shadow, 0.25f);
  // The nose: a shadow under the tip cast towards the far cheek, a nostril, the lit tip.
  const Point tip{face.noseX + 3 * k, face.eyeY + 16 * k};
  FillMask(portrait,
           PolygonMask({{tip.x - 5 * k, tip.y + 1.0f}, {tip.x, tip.y}, {tip.x - 0.5f * k, tip.y + 2.5f * k},
                        {tip.x - 3.5f * k, tip.y + 2.5f * k}}),
           tones.shadow);
  FillMask(portrait, TaperedStroke({{face.noseX + 0.5f * k, face.eyeY + 7 * k}, {tip.x, tip.y - 1 * k}}, 0.7f, 1.6f),
           tones.shadow);
  FillMask(portrait, TaperedStroke({{tip.x, tip.y - 0.5f * k}, {tip.x - 3 * k, tip.y + 1 * k}}, 1.5f, 0.9f), line);
  FillMask(portrait, EllipseMask(tip.x - 4.5f * k, tip.y + 0.5f, 1.0f * k, 0.8f * k), line);

  // The mouth: the parting line, thick in the middle, over a lower lip and its shadow.
  const float centreX = face.noseX - 6 * k;
  const float left = centreX - mouth.width * 0.6f * k;
  const float right = centreX + mouth.width * 0.4f * k;
  const float y = face.mouthY;
  const Rgb lipTone = content::Mix(skin.base, mouth.lip, mouth.lipColour);
  const Rgb mouthLine = content::Mix(tones.line, mouth.lip, 0.2f);
  const float lowerY = y + mouth.open;
  if (mouth.open > 0.0f) {
    const Mask opening = PolygonMask({{left, y - mouth.smile},
                                      {centreX, y - 0.5f},
                                      {right, y - mouth.smile * 0.6f},
                                      {right - 1.5f * k, lowerY - mouth.smile * 0.3f},
                                      {centreX, lowerY + 0.5f},
                                      {left + 2.0f * k, lowerY - mouth.smile * 0.5f}});
    FillMask(portrait, opening, content::Mix(mouth.lip, kOutline, 0.6f));
    Mask teeth = opening;
    content::Intersect(teeth, PolygonMask({{left - 2, y - mouth.smile - 3},
                                           {right + 2, y - mouth.smile - 3},
                                           {right + 2, y + mouth.open * 0.45f},
                                           {left - 2, y + mouth.open * 0.45f}}));
    FillMask(portrait, teeth, Rgb{244, 240, 232});
    Mask tongue = EllipseMask(centreX - 0.5f * k, lowerY + 0.5f, mouth.width * 0.28f * k, mouth.open * 0.35f);
    content::Intersect(tongue, opening);
    FillMask(portrait, tongue, content::Mix(mouth.lip, Rgb{230, 90, 90}, 0.5f));
  }
  FillMask(portrait,
           EllipseMask(centreX - 0.5f * k, lowerY + 2.4f * k, mouth.width * 0.32f * k, std::max(1.0f, 1.5f * k)),
           lipTone);
  FillMask(portrait,
           TaperedStroke({{centreX - mouth.width * 0.25f * k, lowerY + 4.4f * k},
                          {centreX + mouth.width * 0.2f * k, lowerY + 4.2f * k}},
                         1.6f, 1.0f),
           tones.shadow);
  FillMask(portrait, TaperedStroke({{left, y - mouth.smile}, {centreX, y + 0.3f}}, 1.0f, 2.0f), mouthLine);
  FillMask(portrait, TaperedStroke({{centreX, y + 0.3f}, {right, y - mouth.smile * 0.6f}}, 2.0f, 1.0f), mouthLine);
  if (mouth.open > 0.0f) {
    FillMask(portrait,
             TaperedStroke({{left + 2.0f * k, lowerY - mouth.smile * 0.5f}, {centreX, lowerY + 0.5f}}, 1.0f, 1.6f),
             mouthLine);
    FillMask(portrait,
             TaperedStroke({{centreX, lowerY + 0.5f}, {right - 1.5f * k, lowerY - mouth.smile * 0.3f}}, 1.6f, 1.0f),
             mouthLine);
  }
  // A tick at the near corner: a dimple for a smile, a hard line for a frown.
  FillMask(portrait,
           TaperedStroke({{left - 0.5f, y - mouth.smile}, {left - 1.5f * k, y - mouth.smile - 1.5f * mouth.smile / 2.0f}},
                         1.2f, 0.6f),
           mouthLine);
}

void Blush(Portrait& portrait, const Mask& skin, Point centre, float rx, float ry, Rgb colour, float amount) {
  for (int y = static_cast<int>(centre.y - ry); y <= static_cast<int>(centre.y + ry); ++y) {
    for (int x = static_cast<int>(centre.x - rx); x <= static_cast<int>(centre.x + rx); ++x) {
      const float d = std::hypot((x + 0.5f - centre.x) / rx, (y + 0.5f - centre.y) / ry);
      if (d >= 1.0f || !Covered(skin, x, y) || !portrait.canvas.Inside(x, y)) continue;
      // Short diagonal hatching over the tint, as a pen would draw it.
      const int hatch = (x + y * 2) % 5;
      const bool stroke = hatch == 0 && d < 0.75f;
      Rgb& pixel = portrait.canvas.At(x, y);
      pixel = Use(portrait, content::Mix(pixel, colour, stroke ? amount * 2.0f : amount));
    }
  }
}

void Jewel(Portrait& portrait, Point centre, float radius, Rgb colour) {
  FillMask(portrait, EllipseMask(centre.x, centre.y, radius, radius), content::Scale(colour, 0.4f));
  FillMask(portrait, EllipseMask(centre.x + 0.3f, centre.y + 0.3f, radius * 0.78f, radius * 0.78f), colour);
  FillMask(portrait, EllipseMask(centre.x - radius * 0.2f, centre.y - radius * 0.2f, radius * 0.45f, radius * 0.45f),
           content::Mix(colour, kWhite, 0.55f));
  FillMask(portrait,
           EllipseMask(centre.x - radius * 0.35f, centre.y - radius * 0.35f, std::max(0.8f, radius * 0.18f),
                       std::max(0.8f, radius * 0.18f)),
           kWhite);
}

namespace {

int Distance(Rgb a, Rgb b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

void SnapToPalette(Portrait& portrait) {
  for (Rgb& pixel : portrait.canvas.pixels) {
    if (pixel == content::kKeyGreen) continue;
    if (std::find(portrait.palette.begin(), portrait.palette.end(), pixel) != portrait.palette.end()) continue;
    const auto nearest = std::min_element(portrait.palette.begin(), portrait.palette.end(),
                                          [&](Rgb a, Rgb b) { return Distance(a, pixel) < Distance(b, pixel); });
    pixel = *nearest;
  }
}

// The outline is one pixel on the lit top and left, two on the bottom and right.
void OutlineFigure(Portrait& portrait) {
  const Mask& body = portrait.silhouette;
  Canvas& canvas = portrait.canvas;
  content::OutlineMask(canvas, 0, 0, body, kOutline, 1);
  for (int y = kPortraitHeight - 1; y >= 0; --y) {
    for (int x = kPortraitWidth - 1; x >= 0; --x) {
      if (Covered(body, x, y) || canvas.At(x, y) != content::kKeyGreen) continue;
      const bool right = x >= 2 && Covered(body, x - 2, y) && !Covered(body, x - 1, y);
      const bool below = y >= 2 && Covered(body, x, y - 2) && !Covered(body, x, y - 1);
      if (right || below) canvas.At(x, y) = kOutline;
    }
  }
}

}  // namespace

void FinishPortrait(Portrait& portrait, bool mirror) {
  OutlineFigure(portrait);
  SnapToPalette(portrait);
  if (!mirror) return;
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth / 2; ++x)
      std::swap(portrait.canvas.At(x, y), portrait.canvas.At(kPortraitWidth - 1 - x, y));
  }
}

}  // namespace screens
