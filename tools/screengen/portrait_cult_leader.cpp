// 104: the cult leader, a tall pointed hood whose shadow hides the brow, red eyes that
// glow from it, a black robe lined in crimson with gold bands and a gold sigil on the
// chest. Stands on the right.
#include <cmath>
#include <utility>

#include "tools/screengen/portraits.h"
#include "tools/screengen/ui_palette.h"

namespace screens {

namespace {

using namespace palette;

// Passed to ScaledFace, which maps the standard face frame's points through it and multiplies
// face.scale by its factor.
const HeadScale kHead{{84, 146}, 1.08f};

const Material kSkin{.base = {226, 214, 216},
                     .shadow = {150, 130, 150},
                     .highlight = {246, 240, 242},
                     .softness = 7,
                     .relief = 11.0f,
                     .ink = 0.55f};
const Material kHood{.base = {46, 36, 58},
                     .shadow = {18, 12, 26},
                     .highlight = {96, 80, 116},
                     .softness = 10,
                     .relief = 8.0f,
                     .ink = 0.8f};
// The dark inside of the hood, painted over the hood through HoodOpening.
const Material kHoodInside{.base = {14, 8, 16}, .shadow = {6, 2, 8}, .highlight = {40, 20, 40}, .softness = 6};
const Material kLining{
    .base = {150, 20, 48}, .shadow = {80, 6, 24}, .highlight = {220, 60, 80}, .softness = 6, .relief = 6.0f};
const Material kGold{.base = {226, 176, 64},
                     .shadow = {140, 90, 24},
                     .highlight = {255, 236, 160},
                     .softness = 2,
                     .relief = 6.0f,
                     .ink = 0.6f};
const Material kHair{.base = {40, 40, 52},
                     .shadow = {18, 16, 26},
                     .highlight = {100, 100, 130},
                     .softness = 3,
                     .relief = 5.0f,
                     .ink = 0.7f};

// The hood and cloak in one outline, in portrait pixels: the peak at the top centre, widening over
// the shoulders down to row 288.
Mask Hood() {
  return PolygonMask({{80, 4},
                      {110, 22},
                      {128, 54},
                      {134, 96},
                      {138, 138},
                      {150, 166},
                      {157, 204},
                      {158, 288},
                      {2, 288},
                      {3, 206},
                      {12, 170},
                      {26, 146},
                      {28, 98},
                      {36, 50},
                      {54, 20}});
}

Mask HoodOpening() {
  return Rounded(PolygonMask(
      {{74, 26}, {102, 34}, {119, 62}, {122, 108}, {114, 142}, {98, 154}, {70, 152}, {50, 134}, {43, 96}, {48, 54}}),
                 4);
}

Mask RobeFront() {
  return PolygonMask({{58, 146}, {84, 176}, {110, 144}, {120, 190}, {112, 288}, {52, 288}, {46, 190}});
}

// A gold band around the hood's opening.
Mask HoodTrim() {
  const Mask opening = HoodOpening();
  const HeadScale wider{{83, 90}, 1.08f};
  // The trim uses the same ten points as HoodOpening, spread by the wider HeadScale. It rounds
  // them like the opening and then subtracts the opening, leaving only a band, so the two point
  // lists must be changed together.
  Mask trim = PolygonMask(wider(
      {{74, 26}, {102, 34}, {119, 62}, {122, 108}, {114, 142}, {98, 154}, {70, 152}, {50, 134}, {43, 96}, {48, 54}}));
  return Without(Rounded(trim, 4), opening);
}

// Long folds of the heavy cloth falling from the shoulders.
void PaintFolds(Portrait& portrait, const Mask& hood) {
  const Tones cloth = TonesOf(kHood);
  // Each fold follows its point list down to row 288, the hood's bottom edge: two down each side
  // of the cloak, then one from near the peak down its left side.
  Fold(portrait, hood, {{22, 180}, {17, 230}, {14, 288}}, cloth, 3.5f);
  Fold(portrait, hood, {{34, 200}, {32, 288}}, cloth, 2.5f);
  Fold(portrait, hood, {{138, 176}, {143, 230}, {146, 288}}, cloth, 3.5f);
  Fold(portrait, hood, {{128, 206}, {130, 288}}, cloth, 2.5f);
  LineInMask(portrait, hood, {26, 178}, {19, 286}, kHood.highlight, 1.2f);
  Fold(portrait, hood, {{60, 26}, {44, 70}, {38, 120}}, cloth, 3.0f);
}

Mask HairStrands() {
  // Two locks, one on each side of the hood opening (x about 48 to 64 and 110 to 119), gathered in
  // one mask.
  Mask strands = PolygonMask({{50, 64}, {60, 52}, {64, 96}, {60, 140}, {52, 150}, {48, 110}});
  content::AddPolygon(strands, {{112, 66}, {119, 84}, {118, 128}, {110, 142}, {112, 104}});
  return strands;
}

// The hood's shadow falls over the brow and eyes in two flat bands, the deeper one over
// the brow; its edge dips in the middle where the hood's peak hangs lowest.
void ShadeUnderHood(Portrait& portrait, const Mask& head, const FaceFrame& face) {
  // Both tones are the skin shadow pushed toward a dark purple, by 75 percent for the deep band
  // and by 35 percent for the lighter one.
  const Rgb deep = Use(portrait, content::Mix(kSkin.shadow, Rgb{40, 24, 48}, 0.75f));
  const Rgb shade = Use(portrait, content::Mix(kSkin.shadow, Rgb{40, 24, 48}, 0.35f));
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      if (!Covered(head, x, y)) continue;
      // dip swings between -4 and 4. It is 0 at x = 40 and largest near x = 71, where both band
      // edges sit four rows lower.
      const float dip = 4.0f * std::sin((x - 40) * 0.05f);
      // Rows above eyeY - 10 take the deep tone, rows up to eyeY + 8 take the lighter one, and
      // lower rows keep the face painting. Pixels are overwritten, not blended.
      if (y < face.eyeY - 10 + dip) {
        portrait.canvas.At(x, y) = deep;
      } else if (y < face.eyeY + 8 + dip) {
        portrait.canvas.At(x, y) = shade;
      }
    }
  }
}

void PaintSigil(Portrait& portrait) {
  Mask chain = content::MakeMask(kPortraitWidth, kPortraitHeight);
  // The two chains meet at (84, 204), just above the medallion.
  AddThickPolyline(chain, {{62, 156}, {74, 190}, {84, 204}}, 2.0f);
  AddThickPolyline(chain, {{106, 154}, {96, 190}, {84, 204}}, 2.0f);
  PaintLayer(portrait, chain, kGold);
  // A ring 5 pixels thick, made of a radius-15 disc less a radius-10 one, with a triangle bridging
  // its top to the chains' meeting point.
  Mask ring = EllipseMask(84, 218, 15, 15);
  content::CutEllipse(ring, 84, 218, 10, 10);
  content::AddPolygon(ring, {{84, 200}, {90, 212}, {78, 212}});
  PaintLayer(portrait, ring, kGold);
  // The eye sits in the ring's hole; a dark slit pupil and a one-pixel white highlight are then
  // filled over it.
  const Mask eye = PolygonMask({{75, 218}, {84, 212}, {93, 218}, {84, 224}});
  PaintLayer(portrait, eye,
             Material{.base = {240, 40, 60}, .shadow = {140, 10, 30}, .highlight = {255, 180, 180}, .softness = 2});
  FillMask(portrait, PolygonMask({{84, 214}, {85.5f, 218}, {84, 222}, {82.5f, 218}}), Rgb{30, 0, 10});
  FillMask(portrait, EllipseMask(81, 216, 1, 1), kWhite);
}

void PaintGoldBands(Portrait& portrait, const Mask& hood, const Mask& front) {
  const Tones gold = TonesOf(kGold);
  for (const auto& [a, b] : {std::pair{Point{58, 146}, Point{46, 190}}, std::pair{Point{46, 190}, Point{52, 288}},
                             std::pair{Point{110, 144}, Point{120, 190}}, std::pair{Point{120, 190}, Point{112, 288}}}) {
    // The four segments follow the side edges of RobeFront's polygon, so the bands sit where cloak
    // meets lining; they are drawn in the hood mask. Each is a 4-wide stroke in the line tone with
    // a 2-wide base-tone stroke half a pixel to the left inside it.
    LineInMask(portrait, hood, a, b, gold.line, 4.0f);
    LineInMask(portrait, hood, {a.x - 0.5f, a.y}, {b.x - 0.5f, b.y}, gold.base, 2.0f);
  }
  // Horizontal bands at rows 246, 260 and 274, drawn in the robe front.
  for (float y = 246; y < 288; y += 14) {
    LineInMask(portrait, front, {52, y}, {114, y}, gold.shadow, 2.5f);
    LineInMask(portrait, front, {52, y - 0.5f}, {114, y - 0.5f}, gold.base, 1.0f);
  }
  Fold(portrait, front, {{70, 196}, {66, 286}}, TonesOf(kLining), 2.5f);
  Fold(portrait, front, {{98, 196}, {102, 286}}, TonesOf(kLining), 2.5f);
}

}  // namespace

Portrait PaintCultLeaderPortrait() {
  Portrait portrait = MakePortrait();
  FaceFrame base = StandardFace();
  // Before kHead is applied, the jaw narrows from 31 to 26, the chin drops from 138 to 142, and
  // the skull narrows from 33 to 31.
  base.jawWidth = 26;
  base.chin = {95, 142};
  base.skullRadius = {31, 36};
  const FaceFrame face = ScaledFace(base, kHead);
  const Mask head = FaceMask(face);
  const Mask hood = Hood();
  const Mask front = RobeFront();

  const Mask neck = NeckMask(face, 22, 170);
  // Layers go from back to front, so each later layer covers the ones under it.
  PaintLayer(portrait, hood, kHood);
  RimLight(portrait, hood, kHood.highlight, 2);
  PaintFolds(portrait, hood);
  PaintLayer(portrait, HoodOpening(), kHoodInside);
  PaintLayer(portrait, neck, kSkin);
  CastShadow(portrait, head, neck, 2, 10, Rgb{60, 40, 70});
  PaintLayer(portrait, front, kLining);
  PaintGoldBands(portrait, hood, front);
  PaintFace(portrait, face, head, kSkin);
  // This must follow PaintFace, which overwrites every head pixel with its own tones.
  ShadeUnderHood(portrait, head, face);
  // Painted after the shade so the eyes sit on top of it. glowing makes PaintEyes add a halo
  // clipped to the silhouette, which PaintFace has already extended with the head.
  PaintEyes(portrait, face,
            EyeLook{.iris = {255, 60, 70}, .lash = {20, 6, 16}, .openness = 0.7f, .browTilt = 2.5f, .glowing = true});
  PaintNoseAndMouth(portrait, face, kSkin,
                    MouthLook{.width = 12.0f, .smile = 2.2f, .lip = {150, 80, 110}, .lipColour = 0.3f});
  PaintHair(portrait, HairStrands(), kHair, HairFlow{.crown = {84, 30}, .lockAngle = 0.12f, .seed = 23, .hangY = 70.0f});
  // The trim goes on after the face and hair so its band covers their edges along the opening.
  PaintLayer(portrait, HoodTrim(), kGold);
  PaintSigil(portrait);
  FinishPortrait(portrait, true);
  return portrait;
}

}  // namespace screens
