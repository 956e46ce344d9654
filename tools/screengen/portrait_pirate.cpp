// 103: the pirate captain, a broad tricorn with a crimson plume, an eye patch, a red
// beard and a crimson greatcoat with gold epaulettes. Stands on the right.
#include <utility>

#include "tools/screengen/portraits.h"
#include "tools/screengen/ui_palette.h"

namespace screens {

namespace {

using namespace palette;

// Same head scale as the pilot.
const HeadScale kHead{{84, 146}, 1.12f};

const Material kSkin{.base = {222, 166, 126},
                     .shadow = {170, 104, 84},
                     .highlight = {246, 200, 160},
                     .softness = 7,
                     .relief = 11.0f,
                     .ink = 0.55f};
// Red hair; the beard uses its own, slightly different reds.
const Material kHair{.base = {140, 52, 30},
                     .shadow = {80, 24, 18},
                     .highlight = {210, 110, 60},
                     .softness = 4,
                     .relief = 5.0f,
                     .ink = 0.8f};
const Material kBeard{.base = {150, 58, 32},
                      .shadow = {86, 28, 20},
                      .highlight = {214, 116, 64},
                      .softness = 3,
                      .relief = 5.0f,
                      .ink = 0.7f};
const Material kCoat{
    .base = {164, 30, 42}, .shadow = {92, 12, 28}, .highlight = {224, 80, 80}, .softness = 9, .relief = 7.0f};
const Material kLapel{.base = {46, 26, 34}, .shadow = {22, 10, 18}, .highlight = {96, 60, 70}, .softness = 6};
const Material kHat{.base = {54, 40, 40},
                    .shadow = {26, 18, 20},
                    .highlight = {110, 90, 86},
                    .softness = 6,
                    .relief = 7.0f,
                    .ink = 0.8f};
// Gold for the epaulettes, fringe cords, buttons and hat ornament; its base colour also trims the
// lapels and brim.
const Material kGold{.base = {232, 182, 66},
                     .shadow = {150, 96, 26},
                     .highlight = {255, 240, 160},
                     .softness = 3,
                     .relief = 6.0f,
                     .ink = 0.6f};
const Material kLinen{
    .base = {238, 232, 220}, .shadow = {180, 168, 160}, .highlight = {255, 255, 250}, .softness = 4, .relief = 7.0f};
const Material kPlume{.base = {200, 30, 50},
                      .shadow = {110, 10, 30},
                      .highlight = {255, 120, 120},
                      .softness = 3,
                      .relief = 5.0f,
                      .ink = 0.7f};

// Hair falling past the head to y 158 on both sides; painted first, so every later layer lies over
// it.
Mask WildHair() {
  return PolygonMask({{38, 62},
                      {60, 46},
                      {100, 44},
                      {120, 60},
                      {126, 90},
                      {132, 122},
                      {130, 152},
                      {118, 158},
                      {112, 124},
                      {50, 124},
                      {42, 154},
                      {26, 158},
                      {24, 126},
                      {32, 96}});
}

// Coat outline from the shoulders to the bottom edge.
Mask Coat() {
  return PolygonMask({{2, 288},
                      {3, 198},
                      {12, 172},
                      {36, 156},
                      {64, 148},
                      {104, 146},
                      {130, 154},
                      {148, 172},
                      {157, 198},
                      {158, 288}});
}

// Left and right lapels share one mask, so one PaintLayer and one EdgeTrim cover both.
Mask Lapels() {
  Mask lapels = PolygonMask({{62, 150}, {82, 204}, {72, 288}, {38, 288}, {44, 206}, {40, 170}});
  content::AddPolygon(lapels, {{104, 148}, {126, 168}, {120, 222}, {126, 288}, {100, 288}, {94, 204}});
  return lapels;
}

// Linen jabot from the throat to a point at y 210.
Mask Jabot() { return PolygonMask({{70, 140}, {102, 136}, {106, 160}, {98, 198}, {88, 210}, {78, 198}, {68, 160}}); }

// Near pad 23 by 10 at (26,170), smaller far pad 17 by 8 at (140,164).
Mask Epaulettes() {
  Mask pads = EllipseMask(26, 170, 23, 10);
  content::AddEllipse(pads, 140, 164, 17, 8);
  return pads;
}

// Beard from jaw to jaw: the outer edge reaches y 152, the inner edge curves back up to y 98.
Mask Beard() {
  return PolygonMask({{47, 98},
                      {54, 122},
                      {68, 140},
                      {90, 152},
                      {106, 146},
                      {114, 128},
                      {116, 110},
                      {109, 118},
                      {105, 129},
                      {95, 134},
                      {82, 131},
                      {71, 119},
                      {60, 100}});
}

Mask Moustache() {
  return PolygonMask({{90, 117}, {100, 113}, {111, 115}, {115, 121}, {106, 120}, {97, 123}, {86, 125}});
}

// The plume is painted before the crown, so the crown lies over the plume's base.
Mask HatCrown() { return PolygonMask({{42, 52}, {52, 20}, {78, 8}, {106, 14}, {120, 40}, {122, 54}}); }

Mask HatBrim() {
  return PolygonMask({{16, 60},
                      {32, 40},
                      {58, 44},
                      {80, 36},
                      {106, 40},
                      {128, 32},
                      {144, 44},
                      {128, 62},
                      {102, 56},
                      {80, 60},
                      {56, 58},
                      {34, 66}});
}

Mask Plume() {
  return PolygonMask({{64, 32},
                      {48, 12},
                      {28, 4},
                      {8, 7},
                      {21, 15},
                      {4, 21},
                      {23, 25},
                      {6, 34},
                      {25, 36},
                      {12, 47},
                      {34, 44},
                      {48, 46},
                      {62, 44}});
}

// Cords every 3 px from x0 to x1, each 9 px long and slanting 1 px left; PaintFringe(6, 44, 176)
// gives 13 cords, x 6 to 42.
void PaintFringe(Portrait& portrait, float x0, float x1, float y) {
  for (float x = x0; x <= x1; x += 3.0f) {
    // A fresh mask for each cord, each shaded as its own gold layer.
    Mask cord = content::MakeMask(kPortraitWidth, kPortraitHeight);
    AddThickLine(cord, {x, y}, {x - 1.0f, y + 9.0f}, 2.0f);
    PaintLayer(portrait, cord, kGold);
  }
}

// Drawn after PaintEyes, so the patch covers the near eye.
void PaintEyePatch(Portrait& portrait, const FaceFrame& face, const Mask& head) {
  // Strap runs from (40,70) to the eye and on to (118,78), clipped to the head.
  LineInMask(portrait, head, {40, 70}, {face.nearEyeX, face.eyeY}, Rgb{20, 16, 18}, 2.5f);
  LineInMask(portrait, head, {face.nearEyeX, face.eyeY}, {118, 78}, Rgb{20, 16, 18}, 2.5f);
  // Patch of 10 by 8, centred 1 px below the eye line.
  PaintLayer(portrait, EllipseMask(face.nearEyeX, face.eyeY + 1, 10, 8),
             Material{.base = {34, 28, 32}, .shadow = {14, 10, 14}, .highlight = {90, 80, 86}, .softness = 3});
}

}  // namespace

Portrait PaintPiratePortrait() {
  Portrait portrait = MakePortrait();
  FaceFrame base = StandardFace();
  // Narrower jaw and a moved chin, set before scaling.
  base.jawWidth = 34;
  base.chin = {95, 140};
  const FaceFrame face = ScaledFace(base, kHead);
  const Mask head = FaceMask(face);
  const Mask neck = NeckMask(face, 30, 160);
  const Mask coat = Coat();
  // Built early because the brim's shadow is cast on the face long before the brim itself is
  // painted.
  const Mask brim = HatBrim();

  // The hair goes first, under everything else.
  PaintHair(portrait, WildHair(), kHair, HairFlow{.crown = {80, 40}, .lockAngle = 0.15f, .sweep = 0.1f, .seed = 11, .hangY = 95.0f});
  PaintLayer(portrait, coat, kCoat);
  Fold(portrait, coat, {{20, 200}, {16, 286}}, TonesOf(kCoat), 3.0f);
  Fold(portrait, coat, {{140, 196}, {146, 286}}, TonesOf(kCoat), 3.0f);
  PaintLayer(portrait, Lapels(), kLapel);
  // One-pixel gold edge round both lapels.
  EdgeTrim(portrait, Lapels(), kGold.base, 1);
  // Two buttons on each lapel.
  for (Point button : {Point{50, 222}, Point{52, 250}, Point{112, 232}, Point{114, 260}}) {
    PaintLayer(portrait, EllipseMask(button.x, button.y, 3.5f, 3.5f), kGold);
  }
  PaintLayer(portrait, neck, kSkin);
  CastShadow(portrait, head, neck, 3, 8, kSkin.shadow);
  // Jabot over the neck and coat.
  PaintLayer(portrait, Jabot(), kLinen);
  // y takes 146 to 196 in steps of 10, giving six chevron pleats from x 86 out to both sides.
  for (float y = 146; y < 205; y += 10) {
    LineInMask(portrait, Jabot(), {86, y}, {72, y + 7}, kLinen.shadow, 1.4f);
    LineInMask(portrait, Jabot(), {86, y}, {102, y + 5}, kLinen.shadow, 1.4f);
  }
  // Each fringe starts a few px above its pad's lower edge (180 and 172), so the cords hang from
  // inside the pad.
  PaintLayer(portrait, Epaulettes(), kGold);
  PaintFringe(portrait, 6, 44, 176);
  // x 126 to 153, ten cords.
  PaintFringe(portrait, 126, 154, 169);
  PaintFace(portrait, face, head, kSkin);
  // Brim shadow on the forehead, before the eyes and before the brim itself.
  CastShadow(portrait, brim, head, 2, 8, kSkin.shadow);
  PaintEyes(portrait, face, EyeLook{.iris = {214, 150, 40}, .lash = {40, 20, 16}, .openness = 0.85f, .browTilt = 3.5f});
  PaintEyePatch(portrait, face, head);
  // An old sabre scar across the brow and the cheek, sparing the eye between them.
  for (const auto& [a, b] : {std::pair{Point{114, 72}, Point{109, 86}}, std::pair{Point{104, 101}, Point{100, 112}}}) {
    // Each scar segment is a dark 2.2 px line with a pale 0.9 px line drawn over it 0.6 px to the
    // left.
    LineInMask(portrait, head, a, b, Rgb{150, 80, 70}, 2.2f);
    LineInMask(portrait, head, {a.x - 0.6f, a.y}, {b.x - 0.6f, b.y}, Rgb{240, 180, 150}, 0.9f);
  }
  // Open, broadly smiling mouth; the moustache painted later lies over its top.
  PaintNoseAndMouth(portrait, face, kSkin, MouthLook{.width = 12.0f, .smile = 2.0f, .open = 4.5f});
  // Beard then moustache, both in kBeard but with different crowns and seeds.
  PaintHair(portrait, Beard(), kBeard, HairFlow{.crown = {86, 96}, .lockAngle = 0.26f, .seed = 13});
  PaintHair(portrait, Moustache(), kBeard, HairFlow{.crown = {100, 104}, .lockAngle = 0.3f, .seed = 17});
  // Plume with a negative sweep, painted before the hat.
  PaintHair(portrait, Plume(), kPlume, HairFlow{.crown = {66, 40}, .lockAngle = 0.2f, .sweep = -0.3f, .seed = 19});
  PaintLayer(portrait, HatCrown(), kHat);
  // Rim light on the crown in the hat's highlight colour.
  RimLight(portrait, HatCrown(), kHat.highlight, 1);
  PaintLayer(portrait, brim, kHat);
  EdgeTrim(portrait, brim, kGold.base, 1);
  // Gold diamond on the crown spanning x 74 to 90 and y 22 to 40.
  PaintLayer(portrait, PolygonMask({{74, 30}, {82, 22}, {90, 30}, {82, 40}}), kGold);
  // True, as for the other right-side portrait.
  FinishPortrait(portrait, true);
  return portrait;
}

}  // namespace screens
