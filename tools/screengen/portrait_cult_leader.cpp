// 104: the cult leader, a tall pointed hood whose shadow hides the brow, red eyes that
// glow from it, a black robe lined in crimson with gold bands and a gold sigil on the
// chest. Stands on the right.
#include "tools/screengen/portraits.h"
#include "tools/screengen/ui_palette.h"

namespace screens {

namespace {

using namespace palette;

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
                     .ink = 0.7f,
                     .strands = 0.4f};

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
  return PolygonMask(
      {{74, 26}, {102, 34}, {119, 62}, {122, 108}, {114, 142}, {98, 154}, {70, 152}, {50, 134}, {43, 96}, {48, 54}});
}

Mask RobeFront() {
  return PolygonMask({{58, 146}, {84, 176}, {110, 144}, {120, 190}, {112, 288}, {52, 288}, {46, 190}});
}

// A gold band around the hood's opening.
Mask HoodTrim() {
  const Mask opening = HoodOpening();
  const HeadScale wider{{83, 90}, 1.08f};
  Mask trim = PolygonMask(wider(
      {{74, 26}, {102, 34}, {119, 62}, {122, 108}, {114, 142}, {98, 154}, {70, 152}, {50, 134}, {43, 96}, {48, 54}}));
  return Without(trim, opening);
}

// Long folds of the heavy cloth falling from the shoulders.
void PaintFolds(Portrait& portrait, const Mask& hood) {
  const Rgb fold = kHood.shadow;
  LineInMask(portrait, hood, {22, 180}, {14, 288}, fold, 0.8f, 2.5f);
  LineInMask(portrait, hood, {34, 200}, {32, 288}, fold, 0.6f, 2.0f);
  LineInMask(portrait, hood, {138, 176}, {146, 288}, fold, 0.8f, 2.5f);
  LineInMask(portrait, hood, {128, 206}, {130, 288}, fold, 0.6f, 2.0f);
  LineInMask(portrait, hood, {24, 178}, {16, 286}, kHood.highlight, 0.35f, 1.0f);
}

Mask HairStrands() {
  Mask strands = PolygonMask({{50, 64}, {60, 52}, {64, 96}, {60, 140}, {52, 150}, {48, 110}});
  content::AddPolygon(strands, {{112, 66}, {119, 84}, {118, 128}, {110, 142}, {112, 104}});
  return strands;
}

// The hood's shadow falls over the brow and eyes, fading out over the cheeks.
void ShadeUnderHood(Portrait& portrait, const Mask& head, const FaceFrame& face) {
  for (int y = 0; y < kPortraitHeight; ++y) {
    const float depth = SmoothStep(face.eyeY + 14, face.eyeY - 18, static_cast<float>(y));
    for (int x = 0; x < kPortraitWidth; ++x) {
      if (Covered(head, x, y)) BlendPixel(portrait.canvas, x, y, Rgb{40, 24, 48}, 0.85f * depth);
    }
  }
}

void PaintSigil(Portrait& portrait) {
  Mask chain = content::MakeMask(kPortraitWidth, kPortraitHeight);
  AddThickPolyline(chain, {{62, 156}, {74, 190}, {84, 204}}, 2.0f);
  AddThickPolyline(chain, {{106, 154}, {96, 190}, {84, 204}}, 2.0f);
  PaintLayer(portrait, chain, kGold);
  Mask ring = EllipseMask(84, 218, 15, 15);
  content::CutEllipse(ring, 84, 218, 10, 10);
  content::AddPolygon(ring, {{84, 200}, {90, 212}, {78, 212}});
  PaintLayer(portrait, ring, kGold);
  const Mask eye = PolygonMask({{75, 218}, {84, 212}, {93, 218}, {84, 224}});
  PaintLayer(portrait, eye,
             Material{.base = {240, 40, 60}, .shadow = {140, 10, 30}, .highlight = {255, 180, 180}, .softness = 2});
  FillRect(portrait.canvas, Rect{83, 216, 2, 4}, Rgb{30, 0, 10});
  AddGlow(portrait.canvas, 84, 218, 18, Rgb{255, 40, 60}, 0.4f);
}

void PaintGoldBands(Portrait& portrait, const Mask& hood, const Mask& front) {
  LineInMask(portrait, hood, {58, 146}, {46, 190}, kGold.base, 1.0f, 3.0f);
  LineInMask(portrait, hood, {46, 190}, {52, 288}, kGold.base, 1.0f, 3.0f);
  LineInMask(portrait, hood, {110, 144}, {120, 190}, kGold.base, 1.0f, 3.0f);
  LineInMask(portrait, hood, {120, 190}, {112, 288}, kGold.base, 1.0f, 3.0f);
  for (float y = 246; y < 288; y += 14) LineInMask(portrait, front, {52, y}, {114, y}, kGold.shadow, 0.9f, 2.0f);
}

}  // namespace

Portrait PaintCultLeaderPortrait() {
  Portrait portrait = MakePortrait();
  FaceFrame base = StandardFace();
  base.jawWidth = 26;
  base.chin = {95, 142};
  base.skullRadius = {31, 36};
  const FaceFrame face = ScaledFace(base, kHead);
  const Mask head = FaceMask(face);
  const Mask hood = Hood();
  const Mask front = RobeFront();

  const Mask neck = NeckMask(face, 22, 170);
  PaintLayer(portrait, hood, kHood);
  PaintFolds(portrait, hood);
  PaintLayer(portrait, HoodOpening(), kHoodInside);
  PaintLayer(portrait, neck, kSkin);
  CastShadow(portrait, head, neck, 2, 10, Rgb{60, 40, 70}, 0.9f);
  PaintLayer(portrait, front, kLining);
  PaintGoldBands(portrait, hood, front);
  PaintLayer(portrait, head, kSkin);
  ShadeUnderHood(portrait, head, face);
  PaintEyes(portrait, face,
            EyeLook{.iris = {255, 60, 70}, .lash = {20, 6, 16}, .openness = 0.7f, .browTilt = 2.5f, .glowing = true});
  PaintNoseAndMouth(portrait, face, kSkin.shadow, 12.0f, 2.2f);
  PaintLayer(portrait, HairStrands(), kHair);
  PaintLayer(portrait, HoodTrim(), kGold);
  PaintSigil(portrait);
  FinishPortrait(portrait, true);
  return portrait;
}

}  // namespace screens
