// 102: the magician, long silver hair under a gold circlet with a violet stone, a robe
// with a tall flared collar and an indigo mantle; calm violet eyes. Stands on the right.
#include <utility>

#include "tools/screengen/portraits.h"
#include "tools/screengen/ui_palette.h"

namespace screens {

namespace {

using namespace palette;

// Head parts scale by 1.1 about (84, 146), so a point 20 px above the pivot moves to 22 px above
// it.
const HeadScale kHead{{84, 146}, 1.1f};

// An ink of 0.5 stays below the heavy threshold, so the skin gets single-pixel edges, with the
// deep tone on the near side.
const Material kSkin{.base = {248, 228, 220},
                     .shadow = {208, 160, 168},
                     .highlight = {255, 244, 240},
                     .softness = 7,
                     .relief = 11.0f,
                     .ink = 0.5f};
// An ink of 0.7 is heavy, so the locks get a second deep row on their far sides.
const Material kHair{.base = {214, 214, 236},
                     .shadow = {140, 136, 182},
                     .highlight = {255, 255, 255},
                     .softness = 5,
                     .relief = 5.0f,
                     .ink = 0.7f};
// The robe and mantle use the default ink of 0.7 and larger softness for broad, rounded folds.
const Material kRobe{
    .base = {104, 58, 156}, .shadow = {52, 26, 92}, .highlight = {160, 110, 214}, .softness = 8, .relief = 7.0f};
const Material kMantle{
    .base = {38, 44, 92}, .shadow = {18, 18, 48}, .highlight = {80, 96, 160}, .softness = 9, .relief = 7.0f};
// The small softness suits narrow gold parts such as the three-pixel circlet band.
const Material kGold{.base = {230, 180, 70},
                     .shadow = {150, 96, 30},
                     .highlight = {255, 240, 170},
                     .softness = 2,
                     .relief = 5.0f,
                     .ink = 0.6f};
// Only the base colour is used below, as the colour of every jewel.
const Material kGem{.base = {190, 100, 255},
                    .shadow = {90, 30, 160},
                    .highlight = {250, 220, 255},
                    .softness = 3,
                    .relief = 8.0f,
                    .ink = 0.5f};

// The back of the head plus two long falls on each side. The notch between (60, 160) and (100,
// 160) leaves room for the neck and robe.
Mask LongHairBehind() {
  Mask hair = EllipseMask(80, 66, 44, 42);
  content::AddPolygon(hair,
                      {{70, 28},   {100, 27},  {122, 42},  {129, 70},  {125, 102}, {131, 140}, {139, 190}, {141, 238},
                       {128, 264}, {112, 250}, {110, 200}, {100, 160}, {60, 160},  {48, 200},  {40, 250},  {24, 264},
                       {17, 238},  {23, 190},  {30, 140},  {33, 100},  {33, 60},   {47, 37}});
  return hair;
}

Mask Robe() {
  return PolygonMask({{6, 288},
                      {10, 206},
                      {20, 180},
                      {42, 166},
                      {64, 158},
                      {104, 156},
                      {128, 164},
                      {144, 180},
                      {152, 206},
                      {154, 288}});
}

// Two separate panels hold the mantle, one per side, so the robe shows between them.
Mask Mantle() {
  Mask near = PolygonMask({{2, 288}, {4, 210}, {14, 180}, {40, 162}, {66, 156}, {78, 182}, {62, 214}, {44, 288}});
  content::AddPolygon(near,
                      {{156, 288}, {155, 210}, {146, 182}, {126, 164}, {106, 158}, {98, 182}, {114, 214}, {124, 288}});
  return near;
}

// Two wings rising to about row 112 on either side of the neck.
Mask FlaredCollar() {
  Mask collar = PolygonMask({{52, 164}, {30, 120}, {38, 114}, {60, 140}, {76, 152}});
  content::AddPolygon(collar, {{104, 160}, {128, 112}, {136, 118}, {120, 152}, {110, 166}});
  return collar;
}

Mask SideLocks() {
  Mask locks = PolygonMask(
      {{42, 62}, {52, 50}, {58, 82}, {56, 122}, {62, 162}, {58, 204}, {46, 220}, {42, 184}, {39, 132}, {37, 92}});
  content::AddPolygon(locks, {{108, 60}, {117, 70}, {119, 110}, {124, 150}, {116, 172}, {111, 132}, {109, 96}});
  return locks;
}

// The jagged fringe is joined by an ellipse for the crown. Rows from about 58 to 100 are then cut,
// and the jagged edge is added back, so only its points hang over the face.
Mask Bangs() {
  Mask bangs = PolygonMask({{42, 70},
                            {46, 50},
                            {60, 36},
                            {80, 28},
                            {102, 31},
                            {118, 46},
                            {122, 72},
                            {113, 64},
                            {109, 82},
                            {101, 62},
                            {92, 78},
                            {86, 56},
                            {72, 72},
                            {64, 58},
                            {54, 76}});
  content::AddEllipse(bangs, 82, 50, 38, 24);
  content::CutPolygon(bangs, {{40, 62}, {124, 58}, {124, 100}, {40, 100}});
  content::AddPolygon(bangs, {{42, 70},
                              {46, 58},
                              {122, 56},
                              {122, 72},
                              {113, 64},
                              {109, 82},
                              {101, 62},
                              {92, 78},
                              {86, 56},
                              {72, 72},
                              {64, 58},
                              {54, 76}});
  return bangs;
}

void PaintCirclet(Portrait& portrait) {
  Mask band = content::MakeMask(kPortraitWidth, kPortraitHeight);
  // The band and setting both pass through PaintLayer, so they join the silhouette. The gem is
  // painted last, on the setting's centre.
  AddThickPolyline(band, {{44, 66}, {64, 58}, {88, 55}, {110, 57}, {120, 62}}, 3.0f);
  PaintLayer(portrait, band, kGold);
  Mask setting = PolygonMask({{90, 50}, {97, 57}, {90, 66}, {83, 57}});
  PaintLayer(portrait, setting, kGold);
  Jewel(portrait, {90, 57.5f}, 3.8f, kGem.base);
}

void PaintRobeTrim(Portrait& portrait, const Mask& robe, const Mask& mantle) {
  // Gold piping along the mantle's inner edges and a jewelled clasp joining them.
  const Tones gold = TonesOf(kGold);
  for (const auto& [a, b] : {std::pair{Point{66, 157}, Point{78, 182}}, std::pair{Point{78, 182}, Point{62, 214}},
                             std::pair{Point{62, 214}, Point{44, 288}}, std::pair{Point{106, 158}, Point{98, 182}},
                             std::pair{Point{98, 182}, Point{114, 214}}, std::pair{Point{114, 214}, Point{124, 288}}}) {
    // A four-pixel line in the line tone, then a two-pixel base stripe half a pixel left, both
    // clipped to the mantle, so the piping sits only on the mantle's side of each edge.
    LineInMask(portrait, mantle, a, b, gold.line, 4.0f);
    LineInMask(portrait, mantle, {a.x - 0.5f, a.y}, {b.x - 0.5f, b.y}, gold.base, 2.0f);
  }
  Fold(portrait, mantle, {{20, 196}, {14, 240}, {12, 286}}, TonesOf(kMantle), 3.0f);
  Fold(portrait, mantle, {{140, 196}, {142, 240}, {146, 286}}, TonesOf(kMantle), 3.0f);
  Fold(portrait, robe, {{74, 200}, {70, 286}}, TonesOf(kRobe), 2.5f);
  Fold(portrait, robe, {{100, 200}, {106, 286}}, TonesOf(kRobe), 2.5f);
  // Two horizontal lines form a belt with a jewel at its middle.
  LineInMask(portrait, robe, {60, 236}, {112, 236}, gold.base, 2.0f);
  LineInMask(portrait, robe, {60, 242}, {112, 242}, gold.shadow, 1.5f);
  Jewel(portrait, {86, 239}, 4.5f, kGem.base);
  // The clasp is a gold disc with a larger jewel painted over it.
  PaintLayer(portrait, EllipseMask(88, 186, 11, 10), kGold);
  Jewel(portrait, {88, 186}, 6.5f, kGem.base);
}

}  // namespace

Portrait PaintMagicianPortrait() {
  Portrait portrait = MakePortrait();
  FaceFrame base = StandardFace();
  // The face frame is adjusted before scaling, so the wider jaw and moved chin are enlarged with
  // the rest.
  base.jawWidth = 28;
  base.chin = {94, 136};
  const FaceFrame face = ScaledFace(base, kHead);
  const Mask head = FaceMask(face);
  const Mask neck = NeckMask(face, 22, 166);
  const Mask robe = Robe();
  const Mask mantle = Mantle();
  const Mask bangs = Bangs();

  // Painting runs from back to front: hair behind, collar, robe, mantle, neck, trim, face, then
  // the hair in front and the circlet.
  PaintHair(portrait, LongHairBehind(), kHair,
            HairFlow{.crown = {82, 26}, .lockAngle = 0.2f, .bandRadius = 40.0f, .seed = 3, .hangY = 80.0f});
  PaintLayer(portrait, FlaredCollar(), kRobe);
  EdgeTrim(portrait, FlaredCollar(), kGold.base, 1);
  PaintLayer(portrait, robe, kRobe);
  PaintLayer(portrait, mantle, kMantle);
  PaintLayer(portrait, neck, kSkin);
  // The head's shadow falls 3 px right and 8 px down onto the neck, away from the upper-left
  // light.
  CastShadow(portrait, head, neck, 3, 8, kSkin.shadow);
  PaintRobeTrim(portrait, robe, mantle);
  PaintFace(portrait, face, head, kSkin);
  // The bangs' shadow is cast before the bangs are painted, since it needs only their mask.
  CastShadow(portrait, bangs, head, 2, 5, kSkin.shadow);
  Blush(portrait, head, {face.nearEyeX + 1, face.eyeY + 14}, 9, 3.5f, Rgb{240, 140, 170}, 0.22f);
  PaintEyes(portrait, face,
            EyeLook{.iris = {150, 84, 220},
                    .lash = {60, 40, 80},
                    .openness = 0.78f,
                    .browTilt = -1.5f,
                    .browLift = 2.0f,
                    .browWeight = 0.8f,
                    .lashes = true});
  PaintNoseAndMouth(portrait, face, kSkin,
                    MouthLook{.width = 8.0f, .smile = 1.2f, .lip = {220, 100, 130}, .lipColour = 0.45f});
  // The side locks and bangs come after the face so they overlap it.
  PaintHair(portrait, SideLocks(), kHair, HairFlow{.crown = {80, 30}, .lockAngle = 0.1f, .seed = 5, .hangY = 70.0f});
  PaintHair(portrait, bangs, kHair, HairFlow{.crown = {84, 30}, .lockAngle = 0.3f, .bandRadius = 36.0f, .seed = 7});
  PaintCirclet(portrait);
  // Mirrored because the magician speaks from the right.
  FinishPortrait(portrait, true);
  return portrait;
}

}  // namespace screens
