// The frame around the play field: a steel border with a rimmed opening exactly over the
// field, and on the right the instrument panel whose displays sit behind the HUD's
// difficulty name, score rows, lives and slash count.
#include <cmath>

#include "facts/image_table.h"
#include "tools/screengen/lettering.h"
#include "tools/screengen/panel_kit.h"
#include "tools/screengen/sheets.h"
#include "tools/screengen/ui_palette.h"

namespace screens {

namespace {

using namespace palette;

constexpr Rect kPlayField{32, 16, 384, 448};
constexpr Rect kScreen{0, 0, 640, 480};

// Displays of the right panel, placed under what the HUD draws over them: the difficulty
// name (y 20, x 490 to 568), the high score and score rows (y 50 and 80), the lives and
// slash count rows (y 140 and 170), labels from x 420, digits from x 522.
constexpr Rect kDifficultyGlass{476, 17, 109, 30};
constexpr Rect kScoreGlass{420, 50, 217, 62};
constexpr Rect kStatusGlass{420, 138, 217, 66};
constexpr int kScoreDivider = 81;
constexpr int kStatusDivider = 171;
constexpr Rect kPlanGlass{436, 224, 185, 132};
constexpr Rect kNamePlate{436, 368, 185, 34};
constexpr Rect kVents{440, 414, 177, 22};
constexpr Rect kHazard{422, 446, 213, 10};

Rgb FrameSteel(int x, int y) {
  const float t = static_cast<float>(y) / kScreen.height;
  const Rgb top{50, 68, 98};
  const Rgb bottom{28, 38, 60};
  const float grain = content::ValueNoise(x * 0.04f, y * 0.9f, 11) * 0.6f + content::Hash01(x, y, 12) * 0.4f;
  return content::Scale(content::Mix(top, bottom, t), 0.94f + 0.12f * grain);
}

bool InsidePlayField(int x, int y) {
  return x >= kPlayField.x && x < kPlayField.Right() && y >= kPlayField.y && y < kPlayField.Bottom();
}

// Distance in whole pixels from the play field's edge, for pixels outside it (square).
int RingDistance(int x, int y) {
  const int dx = std::max(kPlayField.x - x, x - (kPlayField.Right() - 1));
  const int dy = std::max(kPlayField.y - y, y - (kPlayField.Bottom() - 1));
  return std::max(dx, dy);
}

// The lip around the field: an outline at the opening, a cyan light line, then a bevel
// lit from the upper left.
void PaintFieldRim(Canvas& frame) {
  for (int y = kPlayField.y - 4; y < kPlayField.Bottom() + 4; ++y) {
    for (int x = kPlayField.x - 4; x < kPlayField.Right() + 4; ++x) {
      if (InsidePlayField(x, y)) continue;
      const int ring = RingDistance(x, y);
      const bool farSide = x >= kPlayField.Right() || y >= kPlayField.Bottom();
      if (ring == 1) frame.At(x, y) = kOutline;
      if (ring == 2) frame.At(x, y) = content::Mix(kCyanDim, kCyan, farSide ? 0.2f : 0.5f);
      if (ring == 3) frame.At(x, y) = farSide ? kSteelDark : kSteelLight;
      if (ring == 4) frame.At(x, y) = kOutline;
    }
  }
}

// Orange brackets hugging the field's four corners.
void PaintFieldCorners(Canvas& frame) {
  const int left = kPlayField.x - 3, right = kPlayField.Right() + 2;
  const int top = kPlayField.y - 3, bottom = kPlayField.Bottom() + 2;
  const auto bracket = [&](int x, int y, int dx, int dy) {
    for (int i = 0; i < 18; ++i) {
      BlendPixel(frame, x + dx * i, y, kOrange, 1.0f);
      BlendPixel(frame, x, y + dy * i, kOrange, 1.0f);
    }
  };
  bracket(left, top, 1, 1);
  bracket(left, bottom, 1, -1);
  bracket(right, bottom, -1, -1);
  // The top-right corner meets the panel's first display; its bracket stays short.
  for (int i = 0; i < 10; ++i) BlendPixel(frame, right - i, top, kOrange, 1.0f);
}

// The left rail: a recessed channel with a column of small cyan lights.
void PaintLeftRail(Canvas& frame) {
  const Rect channel{10, 28, 10, 424};
  PaintInsetGlass(frame, channel);
  for (int y = channel.y + 8; y < channel.Bottom() - 6; y += 16) {
    const bool lit = (y / 16) % 5 != 2;
    FillRect(frame, Rect{channel.x + 3, y, 4, 6}, lit ? kCyanDim : kGlass);
    if (lit) FillRect(frame, Rect{channel.x + 4, y + 1, 2, 4}, content::Mix(kCyan, kCyanPale, 0.3f));
  }
  for (int y : {6, 470}) PaintScrew(frame, 15, y);
  PaintSeamV(frame, 3, 20, 460);
  PaintSeamV(frame, 25, 40, 440);
}

void PaintTopAndBottomBars(Canvas& frame) {
  PaintSeamH(frame, 40, 410, 5);
  PaintSeamH(frame, 40, 410, 472);
  for (int x = 60; x < 400; x += 80) {
    PaintScrew(frame, x, 9);
    PaintScrew(frame, x, 472);
  }
  PaintLamp(frame, 396, 7, kOrange);
  PaintLamp(frame, 388, 7, kCyan);
}

void PaintPanelLetters(Canvas& frame, int x, int y, const char* text, Rgb colour) {
  const LetterStyle style{content::Mix(colour, kWhite, 0.5f), colour, content::Scale(colour, 0.6f), kOutline};
  PaintWord(frame, x, y, text, GlyphBox{1, 1, 5, 8, 1}, 7, style);
}

void PaintDifficultyDisplay(Canvas& frame) {
  PaintInsetGlass(frame, kDifficultyGlass);
  const int midY = kDifficultyGlass.y + kDifficultyGlass.height / 2;
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? kDifficultyGlass.x - 12 : kDifficultyGlass.Right() + 6;
    Mask arrow = content::MakeMask(8, 12);
    if (side == 0)
      content::AddPolygon(arrow, {{0, 0}, {6, 6}, {0, 12}});
    else
      content::AddPolygon(arrow, {{6, 0}, {0, 6}, {6, 12}});
    content::PaintMask(frame, x, midY - 6, arrow, kOrange);
    content::OutlineMask(frame, x, midY - 6, arrow, kOutline, 1);
  }
  PaintPanelLetters(frame, 424, 24, "LEVEL", kCyan);
}

void PaintDivider(Canvas& frame, Rect glass, int y) {
  for (int x = glass.x + 4; x < glass.Right() - 4; ++x) {
    const float edgeFade = std::min(1.0f, std::min(x - glass.x - 4, glass.Right() - 5 - x) / 24.0f);
    BlendPixel(frame, x, y, kCyanDim, 0.7f * edgeFade);
  }
}

void PaintScoreAndStatusDisplays(Canvas& frame) {
  PaintInsetGlass(frame, kScoreGlass);
  PaintDivider(frame, kScoreGlass, kScoreDivider);
  PaintInsetGlass(frame, kStatusGlass);
  PaintDivider(frame, kStatusGlass, kStatusDivider);
  // Between the two displays: a seam and an orange stripe with lamps.
  PaintSeamH(frame, 420, 637, 118);
  FillRect(frame, Rect{428, 124, 130, 3}, kOrangeDeep);
  FillRect(frame, Rect{428, 124, 130, 1}, kOrange);
  PaintLamp(frame, 572, 125, kCyan);
  PaintLamp(frame, 584, 125, kCyan);
  PaintLamp(frame, 596, 125, kOrange);
}

// A plan of the player's ship on a measuring grid, drawn like a maker's plate. The panel
// shows nothing that changes during play, so it must not look like a live display: no
// sweep, no blips, nothing that seems to wait for an update.
void PaintShipPlan(Canvas& frame) {
  PaintInsetGlass(frame, kPlanGlass);
  constexpr int kGridPitch = 12;
  const int left = kPlanGlass.x + 3, right = kPlanGlass.Right() - 4;
  const int top = kPlanGlass.y + 14, bottom = kPlanGlass.Bottom() - 4;
  for (int x = left + kGridPitch / 2; x < right; x += kGridPitch) DrawLine(frame, x, top, x, bottom, kCyanDim, 0.16f);
  for (int y = top + 2; y < bottom; y += kGridPitch) DrawLine(frame, left, y, right, y, kCyanDim, 0.16f);
  const float cx = kPlanGlass.x + kPlanGlass.width / 2.0f;
  const float cy = kPlanGlass.y + kPlanGlass.height / 2.0f + 6.0f;
  constexpr float kScale = 2.3f;
  const std::vector<Point> ship = {{0, -22}, {4, -10}, {4, -2},   {18, 10},  {18, 14}, {5, 11},  {3, 16},
                                   {-3, 16}, {-5, 11}, {-18, 14}, {-18, 10}, {-4, -2}, {-4, -10}};
  AddGlow(frame, cx, cy, 40.0f, kCyanDim, 0.25f);
  for (size_t i = 0; i < ship.size(); ++i) {
    const Point a = ship[i], b = ship[(i + 1) % ship.size()];
    DrawLine(frame, cx + a.x * kScale, cy + a.y * kScale, cx + b.x * kScale, cy + b.y * kScale, kCyanPale, 0.9f);
  }
  // The spine and the wing root, as on a plan.
  DrawLine(frame, cx, cy - 20 * kScale, cx, cy + 14 * kScale, kCyan, 0.35f);
  DrawLine(frame, cx - 16 * kScale, cy + 10 * kScale, cx + 16 * kScale, cy + 10 * kScale, kCyan, 0.35f);
  // Span and length marks beside the plan.
  const float spanY = kPlanGlass.Bottom() - 8.0f;
  DrawLine(frame, cx - 18 * kScale, spanY, cx + 18 * kScale, spanY, kOrange, 0.7f);
  for (float end : {-18.0f, 18.0f}) DrawLine(frame, cx + end * kScale, spanY - 3, cx + end * kScale, spanY + 3, kOrange, 0.7f);
  const float lengthX = cx + 28 * kScale;
  DrawLine(frame, lengthX, cy - 22 * kScale, lengthX, cy + 16 * kScale, kOrange, 0.7f);
  for (float end : {-22.0f, 16.0f}) DrawLine(frame, lengthX - 3, cy + end * kScale, lengthX + 3, cy + end * kScale, kOrange, 0.7f);
  PaintPanelLetters(frame, kPlanGlass.x + 4, kPlanGlass.y + 3, "VT-01", kCyan);
}

void PaintNamePlate(Canvas& frame) {
  PaintRaisedPlate(frame, kNamePlate, 6, kSteelLight, kSteel);
  const LetterStyle chrome{kWhite, Rgb{190, 220, 245}, Rgb{90, 130, 180}, kOutline};
  const int advance = 17;
  const int width = 7 * advance - 3;
  PaintWord(frame, kNamePlate.x + (kNamePlate.width - width) / 2 - 1, kNamePlate.y + 7, "VORTANE",
            GlyphBox{1, 1, 14, 19, 3}, advance, chrome);
}

void PaintLowerPanel(Canvas& frame) {
  PaintShipPlan(frame);
  PaintNamePlate(frame);
  PaintVents(frame, kVents, 4);
  PaintHazardStripes(frame, kHazard);
  for (int y : {214, 462}) {
    PaintScrew(frame, 426, y);
    PaintScrew(frame, 630, y);
  }
}

// Pure green, the transparent colour, over exactly the play field.
void CutPlayFieldHole(Canvas& frame) {
  for (int y = kPlayField.y; y < kPlayField.Bottom(); ++y) {
    for (int x = kPlayField.x; x < kPlayField.Right(); ++x) frame.At(x, y) = content::kKeyGreen;
  }
}

}  // namespace

content::Canvas MakeMainFrameSheet() {
  Canvas frame = content::MakeCanvas(kScreen.width, kScreen.height);
  ShadeRect(frame, kScreen, FrameSteel);
  CutPlayFieldHole(frame);
  DrawBevel(frame, Rect{0, 0, kScreen.width, kScreen.height}, kSteelLight, kOutline);
  PaintLeftRail(frame);
  PaintTopAndBottomBars(frame);
  PaintDifficultyDisplay(frame);
  PaintScoreAndStatusDisplays(frame);
  PaintLowerPanel(frame);
  PaintFieldRim(frame);
  PaintFieldCorners(frame);
  return frame;
}

}  // namespace screens
