// The select screen: a launch bay seen from above, the fighter waiting on its pad, and on
// the left a briefing display under the screen's captions (title at y 100 from x 80,
// choices at y 190 and 220 from x 100, the cursor at x 70). Across the foot of the screen a
// strip of glass holds the line that says what the choice under the cursor does (letters
// from y 421 to 443, at most 44 of them centred).
#include <cmath>

#include "facts/image_table.h"
#include "tools/screengen/hero_ship.h"
#include "tools/screengen/lettering.h"
#include "tools/screengen/panel_kit.h"
#include "tools/screengen/sheets.h"
#include "tools/screengen/ui_palette.h"

namespace screens {

namespace {

using namespace palette;

constexpr Rect kScreen{0, 0, 640, 480};
constexpr Rect kBriefing{44, 70, 304, 196};
constexpr int kBriefingHeaderBottom = 140;
constexpr Rect kSystemsDisplay{44, 292, 304, 96};
constexpr Rect kHelpStrip{24, 418, 592, 28};
constexpr Point kPadCentre{486, 262};
constexpr int kPlate = 80;

void PaintDeck(Canvas& screen) {
  ShadeRect(screen, kScreen, [](int x, int y) {
    const int plateX = x / kPlate, plateY = y / kPlate;
    const float tone = 0.85f + 0.25f * content::Hash01(plateX, plateY, 3u);
    const float grain = content::ValueNoise(x * 0.08f, y * 0.08f, 4u) * 0.1f + content::Hash01(x, y, 5u) * 0.06f;
    return content::Scale(Rgb{44, 54, 72}, tone + grain);
  });
  for (int x = 0; x < kScreen.width; x += kPlate) PaintSeamV(screen, x, 0, kScreen.height);
  for (int y = 0; y < kScreen.height; y += kPlate) PaintSeamH(screen, 0, kScreen.width, y);
  for (int y = 0; y <= kScreen.height; y += kPlate) {
    for (int x = 0; x <= kScreen.width; x += kPlate) {
      for (int dx : {-5, 5}) {
        for (int dy : {-5, 5}) PaintScrew(screen, x + dx, y + dy);
      }
    }
  }
}

// A ring of hazard stripes and range marks around the launch pad, and guide lines that
// lead off the pad up the bay.
void PaintLaunchPad(Canvas& screen) {
  for (int y = 80; y < 450; ++y) {
    for (int x = 330; x < 640; ++x) {
      const float distance = std::hypot(x + 0.5f - kPadCentre.x, y + 0.5f - kPadCentre.y);
      if (distance < 132.0f) {
        BlendPixel(screen, x, y, Rgb{20, 26, 40}, 0.55f);
      } else if (distance < 146.0f) {
        const float angle = std::atan2(y - kPadCentre.y, x - kPadCentre.x);
        const bool orange = static_cast<int>(std::floor((angle + 3.1416f) * 18.0f / 3.1416f)) % 2 == 0;
        BlendPixel(screen, x, y, orange ? Rgb{214, 124, 30} : Rgb{24, 22, 28}, 0.9f);
      } else if (distance < 148.0f) {
        BlendPixel(screen, x, y, kOutline, 0.9f);
      }
      if (distance > 129.0f && distance < 132.0f) BlendPixel(screen, x, y, kOutline, 0.9f);
      for (float ring : {60.0f, 100.0f}) {
        if (std::abs(distance - ring) < 0.8f) BlendPixel(screen, x, y, kCyanDim, 0.9f);
      }
    }
  }
  for (int step = 0; step < 48; ++step) {
    const float angle = step * 3.1415927f / 24.0f;
    const float inner = step % 4 == 0 ? 112.0f : 120.0f;
    DrawLine(screen, kPadCentre.x + inner * std::cos(angle), kPadCentre.y + inner * std::sin(angle),
             kPadCentre.x + 128.0f * std::cos(angle), kPadCentre.y + 128.0f * std::sin(angle), kCyan, 0.7f);
  }
  for (float x : {kPadCentre.x - 40.0f, kPadCentre.x + 40.0f}) {
    for (int y = 0; y < static_cast<int>(kPadCentre.y - 150.0f); y += 22) {
      FillRect(screen, Rect{static_cast<int>(x) - 2, y + 2, 4, 12}, Rgb{200, 150, 40});
    }
  }
}

// The fighter drawn alone on a transparent canvas gives its silhouette, which darkens
// the deck below and to the right as a soft shadow.
void PaintShipWithShadow(Canvas& screen, const ShipPose& pose) {
  Canvas alone = content::MakeCanvas(kScreen.width, kScreen.height);
  PaintHeroShip(alone, ShipPose{pose.cx, pose.cy, pose.scale, pose.angleDegrees, false});
  Mask silhouette = content::MakeMask(kScreen.width, kScreen.height);
  for (int y = 0; y < kScreen.height; ++y) {
    for (int x = 0; x < kScreen.width; ++x) silhouette.At(x, y) = alone.At(x, y) == content::kKeyGreen ? 0.0f : 1.0f;
  }
  const HeightField shadow = MakeHeightField(silhouette, 4);
  for (int y = 0; y < kScreen.height; ++y) {
    for (int x = 0; x < kScreen.width; ++x) BlendPixel(screen, x, y, Rgb{4, 6, 12}, 0.75f * shadow.At(x - 14, y - 18));
  }
  PaintHeroShip(screen, pose);
}

void PaintBayLights(Canvas& screen) {
  AddGlow(screen, kPadCentre.x, kPadCentre.y, 250.0f, Rgb{70, 110, 150}, 0.35f, 1.5f);
  for (int x = 380; x < 620; x += 60) PaintLamp(screen, x, 36, kCyan);
}

void PaintVignette(Canvas& screen) {
  for (int y = 0; y < kScreen.height; ++y) {
    for (int x = 0; x < kScreen.width; ++x) {
      const float dx = (x - 320.0f) / 320.0f, dy = (y - 240.0f) / 240.0f;
      BlendPixel(screen, x, y, Rgb{0, 0, 0}, SmoothStep(0.6f, 1.5f, dx * dx + dy * dy) * 0.7f);
    }
  }
}

void PaintSmallCaption(Canvas& screen, int x, int y, const char* text, Rgb colour) {
  const LetterStyle style{content::Mix(colour, kWhite, 0.5f), colour, content::Scale(colour, 0.6f), kOutline};
  PaintWord(screen, x, y, text, GlyphBox{1, 1, 5, 8, 1}, 7, style);
}

void PaintCornerBrackets(Canvas& screen, Rect rect, Rgb colour) {
  const int length = 14;
  for (int i = 0; i < length; ++i) {
    for (int t = 0; t < 2; ++t) {
      BlendPixel(screen, rect.x - 4 + i, rect.y - 4 + t, colour, 1.0f);
      BlendPixel(screen, rect.x - 4 + t, rect.y - 4 + i, colour, 1.0f);
      BlendPixel(screen, rect.Right() + 3 - i, rect.y - 4 + t, colour, 1.0f);
      BlendPixel(screen, rect.Right() + 2 + t, rect.y - 4 + i, colour, 1.0f);
      BlendPixel(screen, rect.x - 4 + i, rect.Bottom() + 2 + t, colour, 1.0f);
      BlendPixel(screen, rect.x - 4 + t, rect.Bottom() + 3 - i, colour, 1.0f);
      BlendPixel(screen, rect.Right() + 3 - i, rect.Bottom() + 2 + t, colour, 1.0f);
      BlendPixel(screen, rect.Right() + 2 + t, rect.Bottom() + 3 - i, colour, 1.0f);
    }
  }
}

// The display behind the captions: a header band for the page title, a divider, and a
// calm field for the two choices and the cursor.
void PaintBriefingDisplay(Canvas& screen) {
  const Rect plate{kBriefing.x - 10, kBriefing.y - 10, kBriefing.width + 20, kBriefing.height + 20};
  PaintRaisedPlate(screen, plate, 10, kSteel, kSteelDark);
  PaintInsetGlass(screen, kBriefing);
  for (int y = kBriefing.y; y < kBriefingHeaderBottom; ++y) {
    for (int x = kBriefing.x; x < kBriefing.Right(); ++x) BlendPixel(screen, x, y, Rgb{30, 70, 120}, 0.35f);
  }
  for (int x = kBriefing.x + 6; x < kBriefing.Right() - 6; ++x) {
    BlendPixel(screen, x, kBriefingHeaderBottom, kCyan, 0.8f);
    BlendPixel(screen, x, kBriefingHeaderBottom + 1, kCyanDim, 0.5f);
  }
  FillRect(screen, Rect{kBriefing.x + 6, kBriefingHeaderBottom - 3, 60, 2}, kOrange);
  PaintCornerBrackets(screen, kBriefing, kOrange);
  PaintSmallCaption(screen, kBriefing.x + 8, kBriefing.y + 6, "BRIEFING", kCyan);
  PaintSmallCaption(screen, kBriefing.Right() - 66, kBriefing.Bottom() - 14, "BAY 07", kCyanDim);
}

// A second display with the fighter's systems as bars and a trace, no captions of its own.
void PaintSystemsDisplay(Canvas& screen) {
  const Rect plate{kSystemsDisplay.x - 10, kSystemsDisplay.y - 10, kSystemsDisplay.width + 20,
                   kSystemsDisplay.height + 20};
  PaintRaisedPlate(screen, plate, 10, kSteel, kSteelDark);
  PaintInsetGlass(screen, kSystemsDisplay);
  PaintSmallCaption(screen, kSystemsDisplay.x + 8, kSystemsDisplay.y + 6, "SYSTEMS", kCyan);
  const char* names[] = {"BLADE", "BEAM", "SHOT", "SHIELD"};
  const float levels[] = {0.9f, 0.75f, 0.6f, 0.82f};
  for (int i = 0; i < 4; ++i) {
    const int y = kSystemsDisplay.y + 22 + i * 18;
    PaintSmallCaption(screen, kSystemsDisplay.x + 8, y, names[i], kCyanDim);
    const int length = static_cast<int>(150 * levels[i]);
    for (int x = 0; x < 150; x += 6) {
      const Rgb colour = x < length ? (i == 3 ? kOrange : kCyan) : kGlass;
      FillRect(screen, Rect{kSystemsDisplay.x + 70 + x, y + 2, 4, 8}, colour);
    }
  }
  const int traceLeft = kSystemsDisplay.x + 236, traceTop = kSystemsDisplay.y + 8;
  for (int x = 0; x < 56; ++x) {
    const float y0 = 40 + 26 * std::sin(x * 0.35f) * std::exp(-x * 0.03f);
    const float y1 = 40 + 26 * std::sin((x + 1) * 0.35f) * std::exp(-(x + 1) * 0.03f);
    DrawLine(screen, traceLeft + x, traceTop + y0, traceLeft + x + 1, traceTop + y1, kCyan, 0.9f);
  }
}

// A plain strip of glass, its rim lit in cyan, for the one line of help under the choices.
void PaintHelpStrip(Canvas& screen) {
  const Rect plate{kHelpStrip.x - 8, kHelpStrip.y - 8, kHelpStrip.width + 16, kHelpStrip.height + 16};
  PaintRaisedPlate(screen, plate, 8, kSteel, kSteelDark);
  PaintInsetGlass(screen, kHelpStrip);
  for (int x = kHelpStrip.x + 6; x < kHelpStrip.Right() - 6; ++x) BlendPixel(screen, x, kHelpStrip.y + 1, kCyanDim, 0.6f);
}

void PaintTopAndBottomBars(Canvas& screen) {
  PaintSteel(screen, Rect{0, 0, 640, 22}, kSteel, kSteelDark, 8u);
  PaintSeamH(screen, 0, 640, 22);
  PaintHazardStripes(screen, Rect{6, 6, 120, 10});
  PaintHazardStripes(screen, Rect{514, 6, 120, 10});
  PaintSmallCaption(screen, 268, 6, "LAUNCH  BAY", kCyan);
  PaintSteel(screen, Rect{0, 458, 640, 22}, kSteelDark, kSteelDeep, 9u);
  PaintSeamH(screen, 0, 640, 457);
  PaintHazardStripes(screen, Rect{6, 464, 628, 10});
}

}  // namespace

content::Canvas MakeWeaponStandSheet() {
  Canvas screen = content::MakeCanvas(kScreen.width, kScreen.height);
  PaintDeck(screen);
  PaintLaunchPad(screen);
  PaintBayLights(screen);
  PaintShipWithShadow(screen, ShipPose{kPadCentre.x, kPadCentre.y + 6, 2.1f, -12.0f, false});
  PaintVignette(screen);
  PaintBriefingDisplay(screen);
  PaintSystemsDisplay(screen);
  PaintHelpStrip(screen);
  PaintTopAndBottomBars(screen);
  return screen;
}

}  // namespace screens
