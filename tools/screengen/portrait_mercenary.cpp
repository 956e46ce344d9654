// 105: the mercenary, a heavy-set soldier with a cropped head, a scar over one eye and a
// red cybernetic lens over the other, armoured pauldrons over olive fatigues and a tan
// neck wrap. Stands on the right.
#include "tools/screengen/portraits.h"
#include "tools/screengen/ui_palette.h"

namespace screens {

namespace {

using namespace palette;

// Head scale of 1.08, below the 1.12 used for the pilot and the pirate; ScaledFace applies it to
// the face frame built in PaintMercenaryPortrait.
const HeadScale kHead{{84, 146}, 1.08f};

// Skin for the neck and face; kSkin.shadow is also the colour of the head's shadow cast on the
// neck.
const Material kSkin{.base = {208, 154, 120},
                     .shadow = {150, 96, 80},
                     .highlight = {236, 190, 156},
                     .softness = 7,
                     .relief = 12.0f,
                     .ink = 0.6f};
const Material kHair{.base = {84, 78, 70},
                     .shadow = {44, 40, 38},
                     .highlight = {140, 132, 118},
                     .softness = 3,
                     .relief = 5.0f,
                     .ink = 0.7f};
const Material kFatigues{
    .base = {96, 106, 70}, .shadow = {52, 60, 40}, .highlight = {140, 150, 104}, .softness = 9, .relief = 7.0f};
// Shared by the chest plate, buckle, pauldrons, rivets and cyber-eye housing; TonesOf(kArmour)
// also gives the plate's groove lines.
const Material kArmour{.base = {94, 104, 118},
                       .shadow = {44, 50, 62},
                       .highlight = {176, 188, 204},
                       .softness = 8,
                       .relief = 9.0f,
                       .ink = 0.8f};
const Material kWrap{.base = {170, 148, 108},
                     .shadow = {112, 92, 66},
                     .highlight = {212, 196, 156},
                     .softness = 5,
                     .relief = 7.0f};
// Only the diagonal strap in PaintGear uses this.
const Material kStrap{.base = {86, 60, 44}, .shadow = {46, 30, 24}, .highlight = {130, 96, 70}, .softness = 2};

// Body outline from the shoulders to the bottom edge at y 288; like the other body shapes here,
// its points do not go through kHead.
Mask Torso() {
  return PolygonMask({{2, 288},
                      {2, 194},
                      {12, 168},
                      {40, 152},
                      {70, 146},
                      {100, 144},
                      {128, 150},
                      {150, 166},
                      {158, 194},
                      {158, 288}});
}

Mask ChestPlate() {
  return PolygonMask({{40, 196}, {60, 180}, {112, 178}, {132, 194}, {128, 250}, {86, 262}, {44, 250}});
}

// Two overlapping plates over the near shoulder, one over the far.
Mask NearPauldron() {
  // Upper plate; its lower edge from (36,195) to (58,186) is shared with the lower plate added
  // next, and the dark outlines in PaintMercenaryPortrait trace that seam.
  Mask pad =
      PolygonMask({{3, 202}, {5, 178}, {16, 162}, {36, 154}, {56, 156}, {64, 170}, {58, 186}, {36, 195}, {14, 205}});
  // The lower plate is added into the same mask, so both plates are shaded as a single layer.
  content::AddPolygon(pad, {{3, 216}, {4, 200}, {16, 204}, {36, 194}, {58, 186}, {60, 198}, {40, 209}, {16, 219}});
  return pad;
}

Mask FarPauldron() {
  return PolygonMask({{156, 198}, {156, 178}, {148, 164}, {132, 156}, {116, 158}, {110, 170}, {118, 184}, {138, 190}});
}

Mask NeckWrap() {
  return PolygonMask({{48, 134}, {70, 146}, {100, 144}, {116, 132}, {122, 150}, {106, 168}, {64, 172}, {42, 154}});
}

Mask CroppedHair() {
  // Points are given directly, not passed through kHead as the pilot's hair shapes are.
  return PolygonMask({{41, 98},  {37, 74},  {36, 60}, {42, 56},  {42, 46},  {50, 44},  {54, 36},  {62, 36},  {68, 30},
                      {76, 33},  {84, 28},  {92, 33}, {100, 31}, {106, 38}, {114, 40}, {116, 50}, {121, 56}, {118, 64},
                      {111, 62}, {100, 58}, {92, 62}, {84, 59},  {70, 61},  {60, 67},  {54, 80},  {52, 98}});
}

// A dark red bandana across the brow, knotted behind the head with two tails.
Mask Bandana() {
  Mask band = PolygonMask({{40, 66}, {62, 56}, {90, 52}, {118, 56}, {119, 66}, {92, 63}, {64, 68}, {44, 78}});
  // The two added polygons are the tails, hanging off to the left of the band down to x 10 and y
  // 98.
  content::AddPolygon(band, {{42, 70}, {28, 78}, {18, 96}, {26, 98}, {34, 84}, {44, 76}});
  content::AddPolygon(band, {{40, 72}, {22, 70}, {10, 80}, {18, 84}, {28, 78}});
  return band;
}

// Stubble over the jaw: a flat bluish tint with a sparse grain of darker dots, as a
// pen-and-screentone drawing would show it.
void PaintStubble(Portrait& portrait, const Mask& head, const FaceFrame& face) {
  const Rgb stubble{96, 80, 92};
  // Starts 12 px below the eye line; rows above it get no stubble.
  for (int y = static_cast<int>(face.eyeY + 12); y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      // The head mask must cover the pixel, the point 2 px down-right and the point 2 px left,
      // which keeps the tint off the head outline on those sides.
      if (!Covered(head, x, y) || !Covered(head, x + 2, y + 2) || !Covered(head, x - 2, y)) continue;
      // Jaw means within 4 px above the mouth line or lower, or left of a line that moves right
      // 0.3 px per row; at y = eyeY + 22 that line is at nearEyeX - 3.
      const bool jaw = y > face.mouthY - 4 || x < face.nearEyeX - 6 + (y - face.eyeY - 12) * 0.3f;
      if (!jaw) continue;
      Rgb& pixel = portrait.canvas.At(x, y);
      // Seed 61 fixes the grain; pixels whose hash exceeds 0.72 take a 0.42 mix of the stubble
      // colour, the rest 0.18.
      const bool grain = content::Hash01(x, y, 61u) > 0.72f;
      pixel = Use(portrait, content::Mix(pixel, stubble, grain ? 0.42f : 0.18f));
    }
  }
}

void PaintCyberEye(Portrait& portrait, const FaceFrame& face) {
  // Centred 1 px right of the far eye; it is drawn after PaintEyes, so it lies over that eye.
  const Point at{face.farEyeX + 1, face.eyeY};
  // Housing of radius 9 by 8, with a dark 6 px socket and a red jewel of radius 4.8 stacked inside
  // it.
  PaintLayer(portrait, EllipseMask(at.x, at.y, 9, 8), kArmour);
  FillMask(portrait, EllipseMask(at.x, at.y, 6.0f, 6.0f), TonesOf(kArmour).line);
  Jewel(portrait, at, 4.8f, Rgb{240, 36, 44});
  // A cable from the housing's right edge running about 10 px down, clipped to the silhouette.
  LineInMask(portrait, portrait.silhouette, {at.x + 8, at.y + 2}, {at.x + 10, at.y + 12}, kArmour.shadow, 2.0f);
}

void PaintGear(Portrait& portrait, const Mask& torso) {
  // Runs diagonally from the near shoulder to the far hip; the intersection trims it to the torso.
  Mask strap = PolygonMask({{30, 160}, {40, 156}, {130, 270}, {120, 278}});
  content::Intersect(strap, torso);
  PaintLayer(portrait, strap, kStrap);
  // A 12 by 12 buckle on the strap.
  PaintLayer(portrait, PolygonMask({{78, 212}, {90, 212}, {90, 224}, {78, 224}}), kArmour);
  const Tones plate = TonesOf(kArmour);
  // y takes 196, 209, 222 and 235, giving four grooves; each rises 4 px from left to right.
  for (float y = 196; y < 248; y += 13) {
    LineInMask(portrait, ChestPlate(), {46, y + 4}, {126, y}, plate.line, 1.6f);
    // A thinner highlight 1.5 px below each groove line.
    LineInMask(portrait, ChestPlate(), {46, y + 5.5f}, {126, y + 1.5f}, plate.highlight, 1.0f);
  }
}

}  // namespace

Portrait PaintMercenaryPortrait() {
  Portrait portrait = MakePortrait();
  FaceFrame base = StandardFace();
  // These overrides change the unscaled frame, so ScaledFace enlarges them along with the rest of
  // the face.
  base.jawWidth = 38;
  base.chin = {97, 143};
  base.chinWidth = 9;
  base.skullRadius = {34, 35};
  const FaceFrame face = ScaledFace(base, kHead);
  const Mask head = FaceMask(face);
  const Mask torso = Torso();

  // Layers go from back to front: fatigues, plate, strap, neck, wrap, pauldrons, face, then hair
  // and bandana.
  PaintLayer(portrait, torso, kFatigues);
  PaintLayer(portrait, ChestPlate(), kArmour);
  PaintGear(portrait, torso);
  PaintLayer(portrait, NeckMask(face, 34, 156), kSkin);
  // The head's shadow falls on the neck before the wrap is laid over it.
  CastShadow(portrait, head, NeckMask(face, 34, 156), 3, 8, kSkin.shadow);
  PaintLayer(portrait, NeckWrap(), kWrap);
  // Two folds, at y 146 and 156, each dipping 12 px in the middle and rising 4 px at the right
  // end.
  for (const float y : {146.0f, 156.0f})
    Fold(portrait, NeckWrap(), {{46, y}, {84, y + 12}, {120, y - 4}}, TonesOf(kWrap), 3.0f);
  Fold(portrait, Torso(), {{20, 230}, {16, 286}}, TonesOf(kFatigues), 3.0f);
  Fold(portrait, Torso(), {{140, 214}, {146, 286}}, TonesOf(kFatigues), 3.0f);
  // Far plate first, then the near one after it.
  PaintLayer(portrait, FarPauldron(), kArmour);
  PaintLayer(portrait, NearPauldron(), kArmour);
  // Dark outlines along the seam between the two near plates, then an orange stripe on the upper
  // one.
  LineInMask(portrait, NearPauldron(), {4, 202}, {36, 195}, kOutline, 1.5f);
  LineInMask(portrait, NearPauldron(), {36, 195}, {59, 186}, kOutline, 1.5f);
  LineInMask(portrait, NearPauldron(), {14, 170}, {34, 161}, kOrange, 2.5f);
  // The third rivet, at x 140, sits on the far pauldron.
  for (const Point rivet : {Point{12, 188}, Point{48, 176}, Point{140, 180}}) {
    PaintLayer(portrait, EllipseMask(rivet.x, rivet.y, 2.0f, 2.0f), kArmour);
  }
  // The face comes after all the clothing; stubble, eyes, lens and scar are then added over its
  // skin.
  PaintFace(portrait, face, head, kSkin);
  PaintStubble(portrait, head, face);
  PaintEyes(
      portrait, face,
      EyeLook{.iris = {110, 140, 170}, .lash = {36, 28, 26}, .openness = 0.72f, .browTilt = 3.5f, .browWeight = 1.5f});
  PaintCyberEye(portrait, face);
  // Scar runs 32 px down through the near eye: a dark 2.2 px line, then a lighter 1 px line drawn
  // over it 0.5 px to the left.
  LineInMask(portrait, head, {face.nearEyeX - 4, face.eyeY - 16}, {face.nearEyeX + 3, face.eyeY + 16},
             Rgb{150, 80, 72}, 2.2f);
  LineInMask(portrait, head, {face.nearEyeX - 4.5f, face.eyeY - 16}, {face.nearEyeX + 2.5f, face.eyeY + 16},
             Rgb{236, 170, 160}, 1.0f);
  PaintNoseAndMouth(portrait, face, kSkin,
                    MouthLook{.width = 12.0f, .smile = -0.5f, .lip = {170, 100, 90}, .lipColour = 0.2f});
  // Hair before the bandana, so the band is painted over it.
  PaintHair(portrait, CroppedHair(), kHair, HairFlow{.crown = {62, 52}, .lockAngle = 0.3f, .sweep = 0.2f, .seed = 29});
  PaintLayer(
      portrait, Bandana(),
      Material{
          .base = {136, 36, 34}, .shadow = {74, 16, 20}, .highlight = {196, 84, 70}, .softness = 3, .relief = 6.0f});
  // True here and for the pirate, both on the right; the pilot, on the left, passes false.
  FinishPortrait(portrait, true);
  return portrait;
}

}  // namespace screens
