// The faces of the busts: the shared frame of key points, the head, ear and neck shapes,
// and the features painted on them (eyes, brows, nose, mouth, blush).
#include "tools/screengen/portrait_kit.h"

#include <algorithm>
#include <cmath>

#include "tools/screengen/ui_palette.h"

namespace screens {

using namespace palette;

// Maps each point through the single-point operator, keeping their order.
std::vector<Point> HeadScale::operator()(const std::vector<Point>& points) const {
  std::vector<Point> placed;
  for (const Point& p : points) placed.push_back((*this)(p));
  return placed;
}

FaceFrame ScaledFace(const FaceFrame& face, const HeadScale& head) {
  // Copies the frame, then maps each geometric member. Single coordinates such as eyeY and noseX
  // are mapped as a point with the other axis 0, and only their own axis is kept; radii and
  // jawWidth go through the scalar overload. Members not assigned here, such as chinWidth, keep
  // their unscaled values.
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
  // Feature sizes in EarMask, PaintFace, PaintEyes and PaintNoseAndMouth are multiples of scale,
  // so multiplying it makes them follow the head's size.
  scaled.scale = face.scale * head.factor;
  return scaled;
}

FaceFrame StandardFace() {
  // Key points in portrait pixels for a head turned to the right. The eyes, nose and chin lie
  // right of the skull centre at x = 78 and the ear lies left of it; the near eye at x = 76 is
  // drawn larger than the far one.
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
  // A skull ellipse plus a jaw polygon. The polygon starts behind the skull, runs down the jaw to
  // the chin, climbs the right-hand contour at offsets from eyeY, and closes at the skull centre.
  // With StandardFace, right is 78 + 33 = 111 and the cheek's outermost point is (112, 108).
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
  // The neck is centred 16 pixels left of the chin. Its top edge slants down toward the chin side,
  // from chin.y - 24 to chin.y - 14, so it tucks under the jaw, and it widens a little toward the
  // bottom. With StandardFace and width 22, the top corners are (67, 114) and (89, 124) and the
  // bottom corners lie at x 63.9 and 94.1.
  const float centre = face.chin.x - 16;
  return PolygonMask({{centre - width * 0.5f, face.chin.y - 24},
                      {centre + width * 0.5f, face.chin.y - 14},
                      {centre + width * 0.55f + 4, bottom},
                      {centre - width * 0.55f - 2, bottom}});
}

Mask EarMask(const FaceFrame& face) {
  const float k = face.scale;
  // An upper ellipse with a smaller lobe below and to the right of it, both sized by scale.
  Mask mask = EllipseMask(face.ear.x, face.ear.y, 6.5f * k, 10.0f * k);
  content::AddEllipse(mask, face.ear.x + 3 * k, face.ear.y + 6 * k, 4.0f * k, 5.0f * k);
  return mask;
}

void PaintFace(Portrait& portrait, const FaceFrame& face, const Mask& head, const Material& skin) {
  // The ear and its bowl come first; the face loop below then overwrites every pixel the head
  // covers, ear pixels included.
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
  // The bowl stroke is clipped to the ear so it never spills onto the cheek.
  content::Intersect(bowl, ear);
  FillMask(portrait, bowl, tones.shadow);
  // The face: flat light tone, and a crescent of shadow of even width along the contour
  // turned from the light (the far cheek, the jaw), as if the light's offset copy of the
  // head were cut out of it.
  const float rimX = 5.0f * k, rimY = 3.5f * k;
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      if (!Covered(head, x, y)) continue;
      // A pixel is in the shadow crescent when the head covers neither of the points (rimX, rimY)
      // and (rimX / 2, rimY) below and to the right of it. At scale 1 these offsets truncate to
      // (5, 3) and (2, 3), giving a band about that wide along the lower-right contour.
      const bool rim = !Covered(head, x + static_cast<int>(rimX), y + static_cast<int>(rimY)) &&
                       !Covered(head, x + static_cast<int>(rimX * 0.5f), y + static_cast<int>(rimY));
      // Pixels whose upper-left point two pixels away is uncovered form a highlight rim; the
      // shadow crescent wins where both hold.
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
  // The cheek plane is clipped to the head so it cannot pass the contour.
  content::Intersect(cheek, head);
  FillMask(portrait, cheek, tones.shadow);
  InkEdges(portrait, head, tones, skin.ink);
  // PaintEyes clips its glowing halo to this silhouette, so the head must be added before
  // PaintEyes is called.
  content::AddMask(portrait.silhouette, head);
}

void PaintEye(Portrait& portrait, Point centre, float width, float height, const EyeLook& look, bool near) {
  // openness scales only the height, so at 0.5 the eye is half as tall. The iris height below does
  // not shrink; it is cut by the white instead.
  const float rx = width * 0.5f, ry = height * 0.5f * look.openness;
  // The outer corner is the one away from the nose: the left for the near eye.
  const float outer = near ? -1.0f : 1.0f;
  // The white's outline is not mirrored by outer; only the lashes and creases below flip between
  // the two eyes.
  const Mask white = PolygonMask({{centre.x - rx, centre.y + ry * 0.25f},
                                  {centre.x - rx * 0.75f, centre.y - ry * 0.7f},
                                  {centre.x - rx * 0.3f, centre.y - ry},
                                  {centre.x + rx * 0.3f, centre.y - ry},
                                  {centre.x + rx * 0.8f, centre.y - ry * 0.6f},
                                  {centre.x + rx, centre.y},
                                  {centre.x + rx * 0.6f, centre.y + ry * 0.85f},
                                  {centre.x, centre.y + ry},
                                  {centre.x - rx * 0.6f, centre.y + ry * 0.85f}});
  // A glowing eye gets a dark red white and an even darker lid shadow, so the iris stands out.
  const Rgb sclera = look.glowing ? Rgb{70, 10, 28} : Rgb{250, 250, 255};
  FillMask(portrait, white, sclera);
  // The lid's shadow across the top of the white.
  Mask lidShadow = Without(white, EllipseMask(centre.x, centre.y + ry * 0.55f, rx * 1.3f, ry * 1.1f));
  FillMask(portrait, lidShadow, look.glowing ? Rgb{40, 4, 18} : Rgb{196, 200, 226});

  // The iris is shifted right and slightly down in both eyes, so they look the same way. For the
  // near eye at scale 1, 16 by 13 at openness 1, rx is 8, irx = min(4.96, 5.46) = 4.96 and iry is
  // 6.76.
  const Point irisCentre{centre.x + rx * 0.18f, centre.y + ry * 0.08f};
  const float irx = std::min(rx * 0.62f, height * 0.42f), iry = height * 0.52f;
  Mask iris = EllipseMask(irisCentre.x, irisCentre.y, irx, iry);
  content::Intersect(iris, white);
  const Rgb irisDeep = content::Scale(look.iris, 0.42f);
  const Rgb irisLight = content::Mix(look.iris, kWhite, 0.5f);
  // The darker full iris is left as a one-pixel ring once the body, one pixel smaller, is filled
  // over it. Then the upper part of the body is darkened and a lower crescent is lightened.
  FillMask(portrait, iris, irisDeep);
  Mask irisBody = EllipseMask(irisCentre.x, irisCentre.y + 0.3f, irx - 1.0f, iry - 1.0f);
  content::Intersect(irisBody, iris);
  FillMask(portrait, irisBody, look.iris);
  Mask upperIris = Without(irisBody, EllipseMask(irisCentre.x, irisCentre.y + iry * 0.6f, irx * 1.2f, iry * 0.95f));
  FillMask(portrait, upperIris, content::Scale(look.iris, 0.7f));
  Mask lowerLight = Without(irisBody, EllipseMask(irisCentre.x, irisCentre.y - iry * 0.35f, irx * 1.05f, iry * 0.95f));
  FillMask(portrait, lowerLight, irisLight);
  // A glowing eye gets a bright core in place of the pupil and catch lights.
  if (look.glowing) {
    Mask core = EllipseMask(irisCentre.x, irisCentre.y, irx * 0.5f, iry * 0.45f);
    content::Intersect(core, white);
    FillMask(portrait, core, content::Mix(look.iris, kWhite, 0.75f));
  } else {
    // The floor of 1.3 keeps the pupil visible in small eyes.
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
  // innerCorner is on the nose side: for the near eye, outer is -1, which puts it at centre.x +
  // rx.
  const Point outerCorner{centre.x + outer * rx, centre.y + ry * 0.05f};
  // The lash weight is a fifth of the eye height, with a floor of 1.6 pixels.
  const float weight = std::max(1.6f, height * 0.2f);
  Mask lash = TaperedStroke({{innerCorner.x, innerCorner.y - 0.5f},
                             {centre.x - outer * rx * 0.35f, centre.y - ry - 0.8f},
                             {centre.x + outer * rx * 0.4f, centre.y - ry - 0.6f},
                             {outerCorner.x, outerCorner.y - ry * 0.5f}},
                            weight * 0.6f, weight * 1.35f);
  // The flick continues 2.5 pixels past the outer corner and upward.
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
  // The crease colour is the lash colour mixed 55 percent toward a warm skin tone. Both crease
  // strokes start near the centre and run to the outer side.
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
  // The arch's top sits 45 percent of the way from the inner end to the outer one, 1.6 pixels
  // above the higher of the two ends.
  const Point middle{inner.x + (outer.x - inner.x) * 0.45f, std::min(inner.y, outer.y) - 1.6f};
  FillMask(portrait, TaperedStroke({inner, middle, outer}, width, width * 0.4f), colour);
}

void PaintEyes(Portrait& portrait, const FaceFrame& face, const EyeLook& look) {
  const float k = face.scale;
  // browLift raises both brows. browTilt is added to the inner ends only, so a positive tilt
  // lowers them toward the nose: 2.5 pixels for the cult leader.
  const float browY = face.eyeY - 11 * k - look.browLift;
  // The halos come first so the eyes are painted over them; clipping to the silhouette keeps them
  // off the background.
  if (look.glowing) {
    // The light of the eyes spills over the skin around them.
    for (const Point at : {Point{face.nearEyeX, face.eyeY}, Point{face.farEyeX, face.eyeY}}) {
      Mask halo = EllipseMask(at.x, at.y, 8.5f * k, 5.5f * k);
      content::Intersect(halo, portrait.silhouette);
      FillMask(portrait, halo, content::Mix(look.iris, Rgb{50, 20, 44}, 0.72f));
    }
  }
  // For the turn of the head, the near eye is drawn larger (16 by 13 against 10 by 12) and the far
  // one half a pixel higher.
  PaintEye(portrait, {face.nearEyeX, face.eyeY}, 16.0f * k, 13.0f * k, look, true);
  PaintEye(portrait, {face.farEyeX, face.eyeY - 0.5f}, 10.0f * k, 12.0f * k, look, false);
  // The brow colour is the lash colour scaled by 1.25.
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
  // The line colour is pulled a quarter of the way toward the shadow tone.
  const Rgb line = content::Mix(tones.line, tones.shadow, 0.25f);
  // The nose: a shadow under the tip cast towards the far cheek, a nostril, the lit tip.
  const Point tip{face.noseX + 3 * k, face.eyeY + 16 * k};
  // With StandardFace at scale 1, the tip is at (109, 115); the shadow wedge lies under it, toward
  // the near side.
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
  // The mouth is split 60/40 about a centre 6 pixels left of noseX, so the near half is longer.
  // With width 12 at scale 1 and StandardFace, the centre is at 100, left at 92.8 and right at
  // 104.8.
  const float left = centreX - mouth.width * 0.6f * k;
  const float right = centreX + mouth.width * 0.4f * k;
  // y grows downward, so subtracting smile raises the corners; the far corner rises by 0.6 of it.
  const float y = face.mouthY;
  const Rgb lipTone = content::Mix(skin.base, mouth.lip, mouth.lipColour);
  const Rgb mouthLine = content::Mix(tones.line, mouth.lip, 0.2f);
  const float lowerY = y + mouth.open;
  // An open mouth gets a dark opening, teeth across the upper 45 percent of its depth, and a
  // tongue at its lower edge. lowerY moves the lower lip down by open in either case.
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
  // The lower lip sits just below lowerY, with a short shadow stroke under it.
  FillMask(portrait,
           EllipseMask(centreX - 0.5f * k, lowerY + 2.4f * k, mouth.width * 0.32f * k, std::max(1.0f, 1.5f * k)),
           lipTone);
  FillMask(portrait,
           TaperedStroke({{centreX - mouth.width * 0.25f * k, lowerY + 4.4f * k},
                          {centreX + mouth.width * 0.2f * k, lowerY + 4.2f * k}},
                         1.6f, 1.0f),
           tones.shadow);
  // The parting line is two strokes meeting at the centre, each 2 wide there and 1 wide at its
  // corner.
  FillMask(portrait, TaperedStroke({{left, y - mouth.smile}, {centreX, y + 0.3f}}, 1.0f, 2.0f), mouthLine);
  FillMask(portrait, TaperedStroke({{centreX, y + 0.3f}, {right, y - mouth.smile * 0.6f}}, 2.0f, 1.0f), mouthLine);
  // The lower edge of the opening gets the same pair of strokes, thickest at the centre.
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
  // Visits the ellipse's bounding box; d is the distance normalised so that the ellipse edge is 1.
  for (int y = static_cast<int>(centre.y - ry); y <= static_cast<int>(centre.y + ry); ++y) {
    for (int x = static_cast<int>(centre.x - rx); x <= static_cast<int>(centre.x + rx); ++x) {
      const float d = std::hypot((x + 0.5f - centre.x) / rx, (y + 0.5f - centre.y) / ry);
      // Pixels outside the ellipse, off the skin mask or off the canvas are skipped, so the hatch
      // test below never sees a negative x or y.
      if (d >= 1.0f || !Covered(skin, x, y) || !portrait.canvas.Inside(x, y)) continue;
      // Short diagonal hatching over the tint, as a pen would draw it.
      const int hatch = (x + y * 2) % 5;
      // Pixels where (x + 2y) mod 5 is 0 within the inner 75 percent take twice the amount,
      // forming short diagonal dashes: (3, 1) is one such pixel, (4, 1) is not.
      const bool stroke = hatch == 0 && d < 0.75f;
      Rgb& pixel = portrait.canvas.At(x, y);
      // Each pixel mixes toward colour from its current value, so blushing the same spot twice
      // deepens it.
      pixel = Use(portrait, content::Mix(pixel, colour, stroke ? amount * 2.0f : amount));
    }
  }
}

}  // namespace screens
