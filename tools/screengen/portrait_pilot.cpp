// 101: the protagonist, a young pilot in a white flight suit with a headset, spiky dark
// hair and a steady blue gaze, facing right.
#include "tools/screengen/portraits.h"
#include "tools/screengen/ui_palette.h"

namespace screens {

namespace {

using namespace palette;

// Pale skin for the neck and face; its shadow tone is reused for the shadows the head and bangs
// cast.
const Material kSkin{.base = {250, 218, 192},
                     .shadow = {216, 152, 140},
                     .highlight = {255, 238, 224},
                     .softness = 7,
                     .relief = 11.0f,
                     .ink = 0.55f};
// Used for both the back hair and the bangs.
const Material kHair{.base = {52, 58, 92},
                     .shadow = {26, 26, 52},
                     .highlight = {120, 140, 200},
                     .softness = 4,
                     .relief = 5.0f,
                     .ink = 0.8f};
const Material kSuit{
    .base = {226, 232, 242}, .shadow = {150, 162, 190}, .highlight = {255, 255, 255}, .softness = 10, .relief = 6.0f};
// Navy for the chest and shoulder panels; its line tone draws the zip, and it shades a fold.
const Material kSuitPanel{.base = {40, 62, 110}, .shadow = {20, 30, 62}, .highlight = {80, 120, 190}, .softness = 6};
const Material kHeadset{.base = {70, 80, 100}, .shadow = {34, 38, 54}, .highlight = {150, 166, 190}, .softness = 3};

// The head is drawn on the base layout and enlarged to suit the shoulders.
const HeadScale kHead{{84, 146}, 1.12f};

// Spiky hair behind the head; its points go through kHead, so it grows with the face.
Mask BackHair() {
  return PolygonMask(kHead({{46, 124}, {36, 114}, {22, 110}, {33, 99},  {20, 88}, {35, 80},  {26, 62},  {44, 60},
                            {40, 40},  {58, 45},  {63, 25},  {78, 38},  {95, 22}, {101, 42}, {120, 35}, {115, 55},
                            {127, 60}, {115, 70}, {112, 80}, {100, 70}, {62, 72}, {54, 110}}));
}

// Fringe over the forehead, scaled by kHead like the back hair; before scaling, its lower edge
// zigzags between about y 70 and 90.
Mask Bangs() {
  return PolygonMask(kHead({{47, 74},
                            {50, 58},
                            {64, 47},
                            {90, 44},
                            {110, 50},
                            {120, 63},
                            {115, 80},
                            {109, 70},
                            {105, 88},
                            {98, 73},
                            {91, 90},
                            {85, 73},
                            {75, 89},
                            {70, 73},
                            {61, 86},
                            {56, 71},
                            {50, 84}}));
}

// Body outline, not scaled by kHead.
Mask Torso() {
  return PolygonMask({{2, 288},
                      {3, 200},
                      {10, 176},
                      {30, 160},
                      {56, 150},
                      {104, 148},
                      {132, 156},
                      {150, 172},
                      {157, 200},
                      {158, 288}});
}

// Suit collar round the neck, painted after the neck skin.
Mask Collar() {
  return PolygonMask({{47, 126}, {60, 140}, {84, 148}, {106, 138}, {113, 146}, {104, 168}, {64, 172}, {43, 150}});
}

void PaintSuitDetails(Portrait& portrait, const Mask& torso) {
  // A navy panel down the chest and over the near shoulder, an orange stripe, a badge.
  Mask chest = PolygonMask({{40, 288}, {46, 200}, {66, 180}, {100, 180}, {118, 200}, {124, 288}});
  // Each panel and the shoulder stripe are clipped to the torso, so none spills past the body
  // outline.
  content::Intersect(chest, torso);
  PaintLayer(portrait, chest, kSuitPanel);
  Mask shoulder = PolygonMask({{4, 210}, {12, 182}, {32, 166}, {44, 178}, {26, 200}, {16, 230}});
  content::Intersect(shoulder, torso);
  PaintLayer(portrait, shoulder, kSuitPanel);
  const Material stripe{
      .base = kOrange, .shadow = kOrangeDeep, .highlight = kOrangeLight, .softness = 2, .relief = 5.0f};
  Mask shoulderStripe = PolygonMask({{26, 200}, {44, 178}, {50, 184}, {32, 206}, {20, 236}, {14, 232}});
  content::Intersect(shoulderStripe, torso);
  PaintLayer(portrait, shoulderStripe, stripe);
  Mask chestStripe = PolygonMask({{40, 234}, {124, 226}, {124, 232}, {40, 241}});
  // The chest stripe is clipped to the navy chest panel, so it only crosses that panel.
  content::Intersect(chestStripe, chest);
  PaintLayer(portrait, chestStripe, stripe);
  // White badge of radius 8; the two cyan lines meeting at (100,200) form a chevron clipped to it.
  const Mask badge = EllipseMask(100, 206, 8, 8);
  PaintLayer(portrait, badge,
             Material{.base = {230, 236, 246}, .shadow = {150, 160, 186}, .highlight = kWhite, .softness = 2});
  LineInMask(portrait, badge, {94, 208}, {100, 200}, kCyan, 2.0f);
  LineInMask(portrait, badge, {100, 200}, {106, 208}, kCyan, 2.0f);
  // Zip, seams and the folds where the sleeves meet the chest.
  LineInMask(portrait, chest, {84, 182}, {86, 288}, TonesOf(kSuitPanel).line, 1.5f);
  // Two folds on the far side of the suit and one inside the chest panel.
  Fold(portrait, torso, {{132, 168}, {140, 220}, {146, 286}}, TonesOf(kSuit), 3.0f);
  Fold(portrait, torso, {{118, 198}, {126, 240}}, TonesOf(kSuit), 2.0f);
  Fold(portrait, chest, {{56, 250}, {64, 286}}, TonesOf(kSuitPanel), 2.5f);
}

// Ear cup over the visible ear, the band over the crown, the boom to the mouth.
void PaintHeadset(Portrait& portrait, const FaceFrame& face) {
  // The band starts 9 px above the ear centre and runs up through three scaled points over the
  // crown.
  const Point ear = face.ear;
  Mask band = content::MakeMask(kPortraitWidth, kPortraitHeight);
  AddThickPolyline(band, {{ear.x - 1, ear.y - 9}, kHead(Point{50, 70}), kHead(Point{56, 52}), kHead(Point{66, 44})},
                   4.5f);
  PaintLayer(portrait, band, kHeadset);
  // Ear cup 10 by 12 round the ear, then a darker 5.5 by 6.5 centre and a small cyan light half a
  // pixel up and left of centre.
  PaintLayer(portrait, EllipseMask(ear.x - 1, ear.y, 10, 12), kHeadset);
  PaintLayer(portrait, EllipseMask(ear.x - 1, ear.y, 5.5f, 6.5f),
             Material{.base = {40, 46, 62}, .shadow = {20, 22, 34}, .highlight = {90, 100, 120}, .softness = 2});
  FillMask(portrait, EllipseMask(ear.x - 0.5f, ear.y - 0.5f, 2.0f, 2.0f), kCyan);
  Mask boom = content::MakeMask(kPortraitWidth, kPortraitHeight);
  // The microphone point is in the base layout and goes through kHead, so it moves with the scaled
  // face.
  const Point micAt = kHead(Point{84, 130});
  // Boom from 9 px below the ear, through one bend, to the microphone.
  AddThickPolyline(boom, {{ear.x + 2, ear.y + 9}, kHead(Point{70, 124}), micAt}, 2.4f);
  PaintLayer(portrait, boom, kHeadset);
  // Capsule centred 2 px right of the boom's end.
  PaintLayer(portrait, EllipseMask(micAt.x + 2, micAt.y, 3.5f, 2.8f),
             Material{.base = {40, 44, 56}, .shadow = {20, 22, 30}, .highlight = {100, 110, 130}, .softness = 1});
}

}  // namespace

Portrait PaintPilotPortrait() {
  Portrait portrait = MakePortrait();
  // StandardFace is used unchanged and only scaled.
  const FaceFrame face = ScaledFace(StandardFace(), kHead);
  // The masks are built up front because some are needed before their own layer is painted, such
  // as the head for the neck shadow.
  const Mask backHair = BackHair();
  const Mask torso = Torso();
  const Mask neck = NeckMask(face, 26, 160);
  const Mask head = FaceMask(face);
  const Mask bangs = Bangs();

  // Back hair goes first, under the suit, neck and face.
  PaintHair(portrait, backHair, kHair, HairFlow{.crown = kHead(Point{80, 66}), .lockAngle = 0.3f, .bandRadius = 48.0f});
  PaintLayer(portrait, torso, kSuit);
  PaintSuitDetails(portrait, torso);
  PaintLayer(portrait, neck, kSkin);
  CastShadow(portrait, head, neck, 3, 8, kSkin.shadow);
  PaintLayer(portrait, Collar(), kSuit);
  PaintFace(portrait, face, head, kSkin);
  // The bangs' shadow falls on the face before the bangs themselves are painted.
  CastShadow(portrait, bangs, head, 2, 5, kSkin.shadow);
  // Faint blush 14 px below the near eye.
  Blush(portrait, head, {face.nearEyeX + 1, face.eyeY + 14}, 9, 3.5f, Rgb{240, 130, 130}, 0.25f);
  PaintEyes(portrait, face, EyeLook{.iris = {50, 130, 230}, .lash = {30, 24, 40}, .openness = 0.95f, .browTilt = 2.0f});
  PaintNoseAndMouth(portrait, face, kSkin, MouthLook{.width = 11.0f, .smile = 0.8f});
  // Bangs come after the eyes and mouth, over the brow.
  PaintHair(portrait, bangs, kHair, HairFlow{.crown = kHead(Point{88, 26}), .lockAngle = 0.2f, .bandRadius = 38.0f});
  // Headset is the last part, so the band is painted over the hair.
  PaintHeadset(portrait, face);
  // False for the one left-side portrait.
  FinishPortrait(portrait, false);
  return portrait;
}

}  // namespace screens
